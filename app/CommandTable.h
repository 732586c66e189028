#pragma once
// Every command of the application, once: its menu item (object name, the
// menu it stands under, caption, shortcut), its handler, the simKind it sets,
// its name in tolvane-render, the default name of its saved picture and the
// dialogs it asks. The window builds its menu tree from this table, the
// renderer its commands and --help; saving proposes the picture's name.
#include "core/Context.h"
#include "dialogs/Dialogs.h"
#include "dialogs/RunProtocol.h"

#include <array>
#include <optional>
#include <vector>

namespace tolvane {

// The window's own items: the window handles them itself, no command runs.
enum class WindowItem {
    None,
    Panel,
    Timeline,
    ExportAnimation,
    Repeat,
    Pin,
    SideBySide,
    PrintPreview,
    SaveScene,
    OpenScene,
    Back,
    Forward,
    LightBackground,
    Labels,
    FullScreen,
    ZoomIn,
    ZoomOut,
    ZoomReset
};

struct Command {
    enum class Kind { Menu, Item, Separator };
    Kind kind = Kind::Item;
    const char* object = "";     // "RS_start"
    const char* under = nullptr; // object name of its menu; nullptr: the menu bar
    const char* caption = "";    // "Rest Source(&R) ..."
    const char* shortcut = "";   // "Ctrl+R", "F1" or ""
    void (*handler)(Context&) = nullptr;
    WindowItem window = WindowItem::None;          // an item of the window's instead of a handler
    std::optional<SimKind> simKind = std::nullopt; // none: sets none
    const char* render = nullptr;                  // tolvane-render's name; nullptr: not a picture
    // The proposed name of its saved picture; '@' stands for the axis mode's
    // letter (z or x).
    const char* image = nullptr;
    // The dialogs it asks, in turn (a two-phase command asks two).
    std::array<DialogId, 2> dialogs{DialogId::None, DialogId::None};
    // The option radius and time step it draws with.
    ProtocolOptions options{};
    // Whether its menu item shows a check mark now; nullptr: never.
    bool (*checked)(const State&) = nullptr;
    // Whether its menu item may be chosen now; nullptr: always.
    bool (*enabled)(const State&) = nullptr;
    // Stays enabled while a picture is being drawn.
    bool duringRun = false;

    bool isPicture() const { return render != nullptr; }
    bool twoPhase() const { return dialogs[1] != DialogId::None; }
};

// In menu order: each menu before its items.
const std::vector<Command>& commandTable();

const Command* findCommand(const QString& object);
const Command* findPicture(const QString& renderName);
std::vector<const Command*> pictureCommands();

// A caption as plain words: without its accelerator ("(&R)", "&") and the
// "..." of an item that asks more ("Rest Source(&R) ..." is "Rest Source").
QString plainCaption(QString caption);

// Sets the command's simKind, then runs its handler.
void execute(Context& ctx, const Command& cmd);

// File > "Save Window Image to File(&S)...", proposing the name below.
void M_save_Click(Context& ctx);

// The proposed file name of the picture a simKind draws, in an axis mode;
// empty for a simKind no picture command sets.
QString defaultImageName(SimKind simKind, int16_t axisMode);

} // namespace tolvane
