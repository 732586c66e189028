/*
 * Holds the application's single command table, a static vector built on first use, and the
 * functions that read it. The check-mark and enabled tests are plain functions over State, stored
 * by pointer in the entries. The dialog pairs near the top say which input forms a command asks
 * and whether it has two phases. Lookups scan the table in order and return pointers into it, or
 * nullptr. execute applies a command's simKind and brackets its handler with legend renewal.
 * defaultImageName turns a simKind's image entry into a file name for the current axis mode.
 */
#include "app/CommandTable.h"

#include "core/ColorModes.h"
#include "core/Pace.h"
#include "dialogs/frmOptionsModel.h"
#include "engines/commands/CoulombCommands.h"
#include "engines/commands/GravityCommands.h"
#include "engines/commands/LinePulseCommands.h"
#include "engines/commands/PropagationFrontCommands.h"
#include "engines/commands/SpinDistributionCommands.h"
#include "engines/commands/TrajectoryCommands.h"
#include "output/CopyPrint.h"
#include "output/FormScaleModel.h"
#include "output/Help.h"
#include "output/Quit.h"
#include "output/SaveImage.h"
#include "velocity/FormGridModel.h"

#include <QRegularExpression>

namespace tolvane {

namespace {

using K = Command::Kind;
// A None second slot makes a command one-phase, so twoPhase() is true only for kTwo and
// kCoulombTwo. kOne serves the single-source trajectory, gravity, line pulse and Schrodinger wave
// entries; kTwo serves rest-and-moving and the non-relativistic trajectory.
constexpr std::array<DialogId, 2> kOne{DialogId::FormIn2, DialogId::None};
constexpr std::array<DialogId, 2> kTwo{DialogId::FormIn2, DialogId::FormIn2};
// The three front propagation entries ask FormIn1 once.
constexpr std::array<DialogId, 2> kFront{DialogId::FormIn1, DialogId::None};
// The Coulomb rest and moving sources ask FormIn3 once; rest and move asks it twice, through
// kCoulombTwo.
constexpr std::array<DialogId, 2> kCoulomb{DialogId::FormIn3, DialogId::None};
constexpr std::array<DialogId, 2> kCoulombTwo{DialogId::FormIn3, DialogId::FormIn3};

// Check-mark tests for the two Axis Mode items; both read one field, so at most one of them is
// checked.
bool zPlus(const State& st) {
    return st.frm.axisMode == AxisMode::ZPlus;
}
// Entries hold these as plain function pointers, so each must have the form bool(const State&) and
// can capture nothing.
bool xMinus(const State& st) {
    return st.frm.axisMode == AxisMode::XMinus;
}
// Check-mark tests for the three pace items; all read the single pace field, so at most one pace
// item shows a check.
bool paceAtOnce(const State& st) {
    return st.frm.pace == Pace::AtOnce;
}
bool paceWatch(const State& st) {
    return st.frm.pace == Pace::Watch;
}
bool paceSlowly(const State& st) {
    return st.frm.pace == Pace::Slowly;
}
// Parameter Panel and Timeline check marks follow the panelShown and timelineShown flags of frm.
bool panelShown(const State& st) {
    return st.frm.panelShown;
}
bool timelineShown(const State& st) {
    return st.frm.timelineShown;
}
// Used twice: as the Pin item's check mark and as the enabled test of Side by Side, which can be
// chosen only while pinned is set.
bool pinned(const State& st) {
    return st.frm.pinned;
}
// Side by Side takes its check and its enabled state from two separate flags.
bool sideBySide(const State& st) {
    return st.frm.sideBySide;
}
// Check marks of Light Background and Labels; both entries are window items, so no handler here
// toggles these flags.
bool lightShown(const State& st) {
    return st.frm.light;
}

bool labelsShown(const State& st) {
    return st.frm.labels;
}

} // namespace

// Example: "Save Window Image to File(&S)..." loses "(&S)" and "...", giving "Save Window Image to
// File"; "File(&F)" gives "File".
QString plainCaption(QString caption) {
    // Built once. The scan reaches the "(" of a "(&X)" group before its "&", so the whole group
    // goes with its parentheses; the "." inside takes exactly one character.
    static const QRegularExpression marks(QStringLiteral("\\(&.\\)|\\.\\.\\.|&"));
    // remove deletes every match, not only the first, so a caption with several marks loses all of
    // them.
    caption.remove(marks);
    // Trimmed because removing "..." after a space, as in "Rest Source(&R) ...", leaves a trailing
    // space.
    return caption.trimmed();
}

void M_save_Click(Context& ctx) {
    // Example: a Coulomb rest picture in X- mode proposes "coulm00x.bmp" and in Z+ mode
    // "coulm00z.bmp"; a simKind without a picture command proposes an empty name.
    saveWindowImage(ctx, defaultImageName(ctx.st.simKind, ctx.st.frm.axisMode));
}

// A function-local static, so the table is built once on the first call, the language guards that
// initialisation against concurrent first calls, and it lives until exit. Entries with a render
// name are the 17 picture commands. Each has its own simKind, render name and image, so the
// lookups below find at most one, and each object name appears only once.
const std::vector<Command>& commandTable() {
    // Menus with no under sit on the menu bar; FPFMove and AxisMode are menus under menus, giving
    // submenus. Each item sets either a handler or a window item, never both, while menus and
    // separators set neither. SpinDis is a picture that asks no dialog and keeps the default
    // options; Option asks a dialog but is no picture. Only Quit and the pace, full screen, zoom,
    // panel, timeline, repeat, pin and side-by-side items carry duringRun. Captions are marked for
    // translation in the Menu context, while the table keeps the source text.
    static const std::vector<Command> table = {
        {.kind = K::Menu, .object = "M_file", .caption = QT_TRANSLATE_NOOP("Menu", "File(&F)")},
        {.kind = K::Item,
         .object = "M_save",
         .under = "M_file",
         .caption = QT_TRANSLATE_NOOP("Menu", "Save Window Image to File(&S)..."),
         .shortcut = "Ctrl+S",
         .handler = M_save_Click},
        {.kind = K::Item,
         .object = "M_saveScene",
         .under = "M_file",
         .caption = QT_TRANSLATE_NOOP("Menu", "Save Scene..."),
         .shortcut = "Ctrl+Shift+S",
         .window = WindowItem::SaveScene},
        {.kind = K::Item,
         .object = "M_openScene",
         .under = "M_file",
         .caption = QT_TRANSLATE_NOOP("Menu", "Open Scene..."),
         .shortcut = "Ctrl+Shift+O",
         .window = WindowItem::OpenScene},
        {.kind = K::Item,
         .object = "M_exportAnimation",
         .under = "M_file",
         .caption = QT_TRANSLATE_NOOP("Menu", "Export Animation..."),
         .shortcut = "Ctrl+Shift+E",
         .window = WindowItem::ExportAnimation},
        {.kind = K::Item,
         .object = "M_copy",
         .under = "M_file",
         .caption = QT_TRANSLATE_NOOP("Menu", "Copy Window Image to Clip boad(&C)"),
         .shortcut = "Ctrl+C",
         .handler = M_copy_Click},
        {.kind = K::Item,
         .object = "ImagePrint",
         .under = "M_file",
         .caption = QT_TRANSLATE_NOOP("Menu", "Print Out of Window Image(&P)"),
         .shortcut = "Ctrl+P",
         .handler = ImagePrint_Click},
        {.kind = K::Item,
         .object = "PrintPreview",
         .under = "M_file",
         .caption = QT_TRANSLATE_NOOP("Menu", "Print Preview..."),
         .shortcut = "Ctrl+Shift+V",
         .window = WindowItem::PrintPreview},
        {.kind = K::Item,
         .object = "M_quit",
         .under = "M_file",
         .caption = QT_TRANSLATE_NOOP("Menu", "Quit(&Q)"),
         .shortcut = "Ctrl+Q",
         .handler = M_quit_Click,
         .duringRun = true},

        {.kind = K::Menu,
         .object = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Display(&L)")},
        {.kind = K::Item,
         .object = "Color_Set",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Color mode(&N)"),
         .shortcut = "Ctrl+N",
         .handler = Color_Set_Click},
        {.kind = K::Item,
         .object = "Mono_Set",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "B - W mode(&M)"),
         .shortcut = "Ctrl+M",
         .handler = Mono_Set_Click},
        {.kind = K::Item,
         .object = "ScaleChange",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Scale Change(&S)"),
         .handler = ScaleChange_Click},
        {.kind = K::Item,
         .object = "LightBackground",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Light Background"),
         .shortcut = "Ctrl+Shift+B",
         .window = WindowItem::LightBackground,
         .checked = lightShown},
        {.kind = K::Item,
         .object = "Labels",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Labels"),
         .shortcut = "Ctrl+Shift+L",
         .window = WindowItem::Labels,
         .checked = labelsShown},
        {.kind = K::Separator, .object = "PaceSeparator", .under = "Dist_color"},
        {.kind = K::Item,
         .object = "DrawAtOnce",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Draw at Once"),
         .shortcut = "Ctrl+1",
         .handler = DrawAtOnce_Click,
         .checked = paceAtOnce,
         .duringRun = true},
        {.kind = K::Item,
         .object = "DrawToWatch",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Draw to Watch"),
         .shortcut = "Ctrl+2",
         .handler = DrawToWatch_Click,
         .checked = paceWatch,
         .duringRun = true},
        {.kind = K::Item,
         .object = "DrawSlowly",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Draw Slowly"),
         .shortcut = "Ctrl+3",
         .handler = DrawSlowly_Click,
         .checked = paceSlowly,
         .duringRun = true},
        {.kind = K::Separator, .object = "ViewSeparator", .under = "Dist_color"},
        {.kind = K::Item,
         .object = "FullScreen",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Full Screen"),
         .shortcut = "F11",
         .window = WindowItem::FullScreen,
         .duringRun = true},
        {.kind = K::Item,
         .object = "ZoomIn",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Zoom In"),
         .shortcut = "Ctrl++",
         .window = WindowItem::ZoomIn,
         .duringRun = true},
        {.kind = K::Item,
         .object = "ZoomOut",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Zoom Out"),
         .shortcut = "Ctrl+-",
         .window = WindowItem::ZoomOut,
         .duringRun = true},
        {.kind = K::Item,
         .object = "ZoomReset",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Zoom 1x"),
         .shortcut = "Ctrl+0",
         .window = WindowItem::ZoomReset,
         .duringRun = true},
        {.kind = K::Separator, .object = "PanelSeparator", .under = "Dist_color"},
        {.kind = K::Item,
         .object = "ParameterPanel",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Parameter Panel"),
         .shortcut = "F9",
         .window = WindowItem::Panel,
         .checked = panelShown,
         .duringRun = true},
        {.kind = K::Item,
         .object = "Timeline",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Timeline"),
         .shortcut = "Ctrl+Shift+T",
         .window = WindowItem::Timeline,
         .checked = timelineShown,
         .duringRun = true},
        {.kind = K::Item,
         .object = "RepeatLast",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Repeat Last Picture"),
         .shortcut = "F5",
         .window = WindowItem::Repeat,
         .duringRun = true},
        {.kind = K::Item,
         .object = "Pin",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Pin for Comparison"),
         .shortcut = "Ctrl+Shift+P",
         .window = WindowItem::Pin,
         .checked = pinned,
         .duringRun = true},
        {.kind = K::Item,
         .object = "SideBySide",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Side by Side"),
         .shortcut = "Ctrl+Shift+D",
         .window = WindowItem::SideBySide,
         .checked = sideBySide,
         .enabled = pinned,
         .duringRun = true},
        {.kind = K::Item,
         .object = "Back",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Back"),
         .shortcut = "Alt+Left",
         .window = WindowItem::Back},
        {.kind = K::Item,
         .object = "Forward",
         .under = "Dist_color",
         .caption = QT_TRANSLATE_NOOP("Menu", "Forward"),
         .shortcut = "Alt+Right",
         .window = WindowItem::Forward},

        {.kind = K::Menu,
         .object = "FPFront",
         .caption = QT_TRANSLATE_NOOP("Menu", "F.P.Front(&P)")},
        {.kind = K::Item,
         .object = "FPFStat",
         .under = "FPFront",
         .caption = QT_TRANSLATE_NOOP("Menu", "Static Case(&S)"),
         .shortcut = "Ctrl+I",
         .handler = FPFStat_Click,
         .simKind = SimKind::FrontStatic,
         .render = "front-static",
         .image = "fpropa00.bmp",
         .dialogs = kFront,
         .options = kFrontOptions},
        {.kind = K::Menu,
         .object = "FPFMove",
         .under = "FPFront",
         .caption = QT_TRANSLATE_NOOP("Menu", "Moving Case(&M)")},
        {.kind = K::Item,
         .object = "FPFRel",
         .under = "FPFMove",
         .caption = QT_TRANSLATE_NOOP("Menu", "Relativitistic Case(&R)"),
         .handler = FPFRel_Click,
         .simKind = SimKind::FrontRelativistic,
         .render = "front-relativistic",
         .image = "fpropa02.bmp",
         .dialogs = kFront,
         .options = kFrontOptions},
        {.kind = K::Item,
         .object = "FPFNonRel",
         .under = "FPFMove",
         .caption = QT_TRANSLATE_NOOP("Menu", "Non-relativitistic(&N)"),
         .handler = FPFNonRel_Click,
         .simKind = SimKind::FrontNonRelativistic,
         .render = "front-non-relativistic",
         .image = "fpropa01.bmp",
         .dialogs = kFront,
         .options = kFrontOptions},

        {.kind = K::Menu,
         .object = "Traject",
         .caption = QT_TRANSLATE_NOOP("Menu", "Trajectry(&R)")},
        {.kind = K::Item,
         .object = "RS_start",
         .under = "Traject",
         .caption = QT_TRANSLATE_NOOP("Menu", "Rest Source(&R) ..."),
         .shortcut = "Ctrl+R",
         .handler = RS_start_Click,
         .simKind = SimKind::RestSource,
         .render = "rest-source",
         .image = "restsrce.bmp",
         .dialogs = kOne,
         .options = kTrajectoryOptions},
        {.kind = K::Item,
         .object = "MV_start",
         .under = "Traject",
         .caption = QT_TRANSLATE_NOOP("Menu", "Moving Source(&M)..."),
         .shortcut = "Ctrl+T",
         .handler = MV_start_Click,
         .simKind = SimKind::MovingSource,
         .render = "moving-source",
         .image = "movesrce.bmp",
         .dialogs = kOne,
         .options = kTrajectoryOptions},
        {.kind = K::Item,
         .object = "RM_start",
         .under = "Traject",
         .caption = QT_TRANSLATE_NOOP("Menu", "Rest and Moving Source(&D)..."),
         .shortcut = "Ctrl+D",
         .handler = RM_start_Click,
         .simKind = SimKind::RestAndMoving,
         .render = "rest-and-moving",
         .image = "rstmvsrc.bmp",
         .dialogs = kTwo,
         .options = kTrajectoryOptions},
        {.kind = K::Item,
         .object = "Gravity",
         .under = "Traject",
         .caption = QT_TRANSLATE_NOOP("Menu", "Gravitational Line Pulse(&G)..."),
         .shortcut = "Ctrl+G",
         .handler = Gravity_Click,
         .simKind = SimKind::Gravity,
         .render = "gravity",
         .image = "gravitat.bmp",
         .dialogs = kOne,
         .options = kTrajectoryOptions},
        {.kind = K::Item,
         .object = "GandNoG",
         .under = "Traject",
         .caption = QT_TRANSLATE_NOOP("Menu", "Gravitational and Non_G(&N)..."),
         .shortcut = "Ctrl+J",
         .handler = GandNoG_Click,
         .simKind = SimKind::GravityAndNonG,
         .render = "gravity-and-non-g",
         .image = "nongravt.bmp",
         .dialogs = kOne,
         .options = kTrajectoryOptions},

        {.kind = K::Menu, .object = "QDis", .caption = QT_TRANSLATE_NOOP("Menu", "Coulomb(&Q)")},
        {.kind = K::Menu,
         .object = "AxisMode",
         .under = "QDis",
         .caption = QT_TRANSLATE_NOOP("Menu", "Axis Mode(&A)")},
        {.kind = K::Item,
         .object = "ZPlus",
         .under = "AxisMode",
         .caption = QT_TRANSLATE_NOOP("Menu", "Z+ Mode(&Z)"),
         .shortcut = "Ctrl+Z",
         .handler = Zplus_Click,
         .checked = zPlus},
        {.kind = K::Item,
         .object = "Xminus",
         .under = "AxisMode",
         .caption = QT_TRANSLATE_NOOP("Menu", "X- Mode(&X)"),
         .shortcut = "Ctrl+X",
         .handler = Xminus_Click,
         .checked = xMinus},
        {.kind = K::Item,
         .object = "QRs_Start",
         .under = "QDis",
         .caption = QT_TRANSLATE_NOOP("Menu", "Rest Source(&R)..."),
         .shortcut = "Ctrl+E",
         .handler = QRs_Start_Click,
         .simKind = SimKind::CoulombRest,
         .render = "coulomb-rest",
         .image = "coulm00@.bmp",
         .dialogs = kCoulomb,
         .options = kCoulombOptions},
        {.kind = K::Item,
         .object = "QMv_Start",
         .under = "QDis",
         .caption = QT_TRANSLATE_NOOP("Menu", "Moving Source(&M)..."),
         .shortcut = "Ctrl+V",
         .handler = QMv_Start_Click,
         .simKind = SimKind::CoulombMoving,
         .render = "coulomb-moving",
         .image = "coulm01@.bmp",
         .dialogs = kCoulomb,
         .options = kCoulombOptions},
        {.kind = K::Item,
         .object = "QRM_Start",
         .under = "QDis",
         .caption = QT_TRANSLATE_NOOP("Menu", "Rest and Move(&D)..."),
         .shortcut = "Ctrl+U",
         .handler = QRM_Start_Click,
         .simKind = SimKind::CoulombRestAndMove,
         .render = "coulomb-rest-and-move",
         .image = "coulm02@.bmp",
         .dialogs = kCoulombTwo,
         .options = kCoulombOptions},

        {.kind = K::Menu,
         .object = "MK_Thory",
         .caption = QT_TRANSLATE_NOOP("Menu", "L.P.Dist.(&M)")},
        {.kind = K::Item,
         .object = "Drag_start",
         .under = "MK_Thory",
         .caption = QT_TRANSLATE_NOOP("Menu", "Dragging(&R)..."),
         .shortcut = "Ctrl+F",
         .handler = Drag_start_Click,
         .simKind = SimKind::Dragging,
         .render = "dragging",
         .image = "pulsedrg.bmp",
         .dialogs = kOne,
         .options = kLinePulseOptions},
        {.kind = K::Item,
         .object = "Non_Rel_Drag",
         .under = "MK_Thory",
         .caption = QT_TRANSLATE_NOOP("Menu", "Non-Rel Dragging(&N)..."),
         .shortcut = "Ctrl+L",
         .handler = Non_Rel_Drag_Click,
         .simKind = SimKind::NonRelDragging,
         .render = "non-rel-dragging",
         .image = "nonreldg.bmp",
         .dialogs = kOne,
         .options = kLinePulseOptions},
        {.kind = K::Item,
         .object = "Aber_Start",
         .under = "MK_Thory",
         .caption = QT_TRANSLATE_NOOP("Menu", "Aberration(&B)..."),
         .shortcut = "Ctrl+B",
         .handler = Aber_Start_Click,
         .simKind = SimKind::Aberration,
         .render = "aberration",
         .image = "aberrplt.bmp",
         .dialogs = kOne,
         .options = kLinePulseOptions},
        {.kind = K::Item,
         .object = "SpinDis",
         .under = "MK_Thory",
         .caption = QT_TRANSLATE_NOOP("Menu", "Spin Distribution(&D)"),
         .shortcut = "Ctrl+H",
         .handler = SpinDis_Click,
         .simKind = SimKind::SpinDistribution,
         .render = "spin-distribution",
         .image = "spindist.bmp"},

        {.kind = K::Menu,
         .object = "Schrdngr",
         .caption = QT_TRANSLATE_NOOP("Menu", "Schrodinger(&S)")},
        {.kind = K::Item,
         .object = "SCHR_start",
         .under = "Schrdngr",
         .caption = QT_TRANSLATE_NOOP("Menu", "Schrodinger Wave(&W)..."),
         .shortcut = "Ctrl+W",
         .handler = SCHR_start_Click,
         .simKind = SimKind::Schrodinger,
         .render = "schrodinger",
         .image = "schrdngr.bmp",
         .dialogs = kOne,
         .options = kLinePulseOptions},
        {.kind = K::Item,
         .object = "Non_Rel_Traj",
         .under = "Schrdngr",
         .caption = QT_TRANSLATE_NOOP("Menu", "Non Relativity Trajectry(&T)..."),
         .shortcut = "Ctrl+K",
         .handler = Non_Rel_Traj_Click,
         .simKind = SimKind::NonRelTrajectory,
         .render = "non-rel-trajectory",
         .image = "nonrelpl.bmp",
         .dialogs = kTwo,
         .options = kNonRelTrajectoryOptions},

        {.kind = K::Menu, .object = "Tools", .caption = QT_TRANSLATE_NOOP("Menu", "Tools(&T)")},
        {.kind = K::Item,
         .object = "Data_Set",
         .under = "Tools",
         .caption = QT_TRANSLATE_NOOP("Menu", "Data(&D)..."),
         .handler = Data_Set_Click},
        {.kind = K::Item,
         .object = "Option",
         .under = "Tools",
         .caption = QT_TRANSLATE_NOOP("Menu", "Option(&O)..."),
         .shortcut = "Ctrl+O",
         .handler = Option_Click,
         .dialogs = {DialogId::frmOptions, DialogId::None}},

        {.kind = K::Menu, .object = "mnHelp", .caption = QT_TRANSLATE_NOOP("Menu", "Help(&H)")},
        {.kind = K::Item,
         .object = "mnSim",
         .under = "mnHelp",
         .caption = QT_TRANSLATE_NOOP("Menu", "Simulation Menu(&M)"),
         .shortcut = "F1",
         .handler = mnSim_Click},

    };
    // A reference to the static, so every Command pointer handed out below stays valid until exit.
    return table;
}

// A linear scan against the Latin-1 object name; for example, "M_save" returns the Save Window
// Image entry. A misspelt name returns nullptr, which callers must check.
const Command* findCommand(const QString& object) {
    for (const Command& c : commandTable())
        if (object == QLatin1String(c.object)) return &c;
    return nullptr;
}

const Command* findPicture(const QString& renderName) {
    // isPicture is tested first, so entries whose render is nullptr are skipped before any
    // comparison; for example, "coulomb-rest" finds the QRs_Start entry.
    for (const Command& c : commandTable())
        if (c.isPicture() && renderName == QLatin1String(c.render)) return &c;
    return nullptr;
}

// All picture commands in table order, from FPFStat to Non_Rel_Traj. Menus, separators and plain
// items are left out. The vector is new on each call, but its pointers refer to the static
// entries.
std::vector<const Command*> pictureCommands() {
    std::vector<const Command*> list;
    for (const Command& c : commandTable())
        if (c.isPicture()) list.push_back(&c);
    return list;
}

void execute(Context& ctx, const Command& cmd) {
    // Set before the handler so the handler already sees the new kind; a command without simKind,
    // such as Zplus or Color_Set, leaves the current one.
    if (cmd.simKind) ctx.st.simKind = *cmd.simKind;
    // A picture's legend is its command's: the first clear or legend of the
    // command starts it anew, a command cancelled before drawing keeps it.
    if (cmd.isPicture()) ctx.surf.setLegendRenewed(true);
    // Example: RS_start sets SimKind::RestSource, turns renewal on, runs RS_start_Click and turns
    // it off; for entries without a handler, such as window items, nothing runs here.
    if (cmd.handler) cmd.handler(ctx);
    // Cleared after every command, picture or not, so the flag is on only while a picture's
    // handler runs.
    ctx.surf.setLegendRenewed(false);
}

QString defaultImageName(SimKind simKind, int16_t axisMode) {
    // The first match wins; with one picture per simKind in this table there is only one
    // candidate.
    for (const Command& c : commandTable()) {
        // Entries with another simKind or no image are skipped; an entry with no simKind never
        // equals the given one.
        if (c.simKind != simKind || !c.image) continue;
        // fromLatin1 makes a new string, so the replace below leaves the table's text untouched.
        QString name = QString::fromLatin1(c.image);
        // Any axis mode other than X- gives 'z', and names without '@' pass unchanged. Example:
        // "coulm02@.bmp" in X- mode gives "coulm02x.bmp".
        name.replace(QLatin1Char('@'),
                     axisMode == AxisMode::XMinus ? QLatin1Char('x') : QLatin1Char('z'));
        return name;
    }
    // Reached for simKinds that no picture command sets; askAnimation then proposes
    // "animation.mp4".
    return {};
}

} // namespace tolvane
