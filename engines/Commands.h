#pragma once
// The picture commands by name, for the window's menu and the renderer, and
// the display-mode commands.
#include "engines/Context.h"

#include <vector>

namespace tolvane {

enum class DialogKind { None, FormIn2 };

struct CommandInfo {
    const char* name; // renderer name, e.g. "rest-source"
    int16_t simKind;  // number the command sets
    void (*run)(Context&);
    DialogKind dialog; // which dialog its phases ask
    bool twoPhase;     // asks the dialog twice
};

// Every picture command that exists today.
const std::vector<CommandInfo>& pictureCommands();
const CommandInfo* findCommand(const QString& name);

void Color_Set_Click(Context& ctx);
void Mono_Set_Click(Context& ctx);

} // namespace tolvane
