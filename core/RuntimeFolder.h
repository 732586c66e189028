#pragma once
// A runtime folder for a process started without XDG_RUNTIME_DIR (su, sudo,
// a bare container). Qt would otherwise warn on standard error and fall back
// to /tmp/runtime-USER, a name anyone could have made first.
#include <QTemporaryDir>

#include <memory>

namespace tolvane {

// When XDG_RUNTIME_DIR is unset or empty, makes a folder of random name that
// only this user may enter (0700) and points XDG_RUNTIME_DIR at it. Call it
// before the application object; the folder goes when the result does. Null
// when the variable was set, or no folder could be made (Qt then says why).
std::unique_ptr<QTemporaryDir> privateRuntimeFolder();

} // namespace tolvane
