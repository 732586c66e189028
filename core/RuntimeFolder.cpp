#include "core/RuntimeFolder.h"

#include <QDir>
#include <QFile>

namespace tolvane {

std::unique_ptr<QTemporaryDir> privateRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                               QStringLiteral("/tolvane-runtime-XXXXXX"));
    // mkdtemp makes it 0700 already; Qt refuses anything else, so make sure.
    if (!dir->isValid() ||
        !QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return nullptr;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir->path()));
    return dir;
}

} // namespace tolvane
