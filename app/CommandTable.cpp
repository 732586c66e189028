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

namespace tolvane {

namespace {

using K = Command::Kind;
constexpr std::array<DialogId, 2> kOne{DialogId::FormIn2, DialogId::None};
constexpr std::array<DialogId, 2> kTwo{DialogId::FormIn2, DialogId::FormIn2};
constexpr std::array<DialogId, 2> kNone{DialogId::None, DialogId::None};
constexpr std::array<DialogId, 2> kFront{DialogId::FormIn1, DialogId::None};
constexpr std::array<DialogId, 2> kCoulomb{DialogId::FormIn3, DialogId::None};
constexpr std::array<DialogId, 2> kCoulombTwo{DialogId::FormIn3, DialogId::FormIn3};

bool zPlus(const State& st) {
    return st.frm.axisMode == AxisMode::ZPlus;
}
bool xMinus(const State& st) {
    return st.frm.axisMode == AxisMode::XMinus;
}
bool paceAtOnce(const State& st) {
    return st.frm.pace == Pace::AtOnce;
}
bool paceWatch(const State& st) {
    return st.frm.pace == Pace::Watch;
}
bool paceSlowly(const State& st) {
    return st.frm.pace == Pace::Slowly;
}

} // namespace

const std::vector<Command>& commandTable() {
    // clang-format off
    static const std::vector<Command> table = {
        {K::Menu, "M_file", nullptr, "File(&F)", ""},
        {K::Item, "M_save", "M_file", "Save Window Image to File(&S)...", "Ctrl+S", M_save_Click},
        {K::Item, "M_copy", "M_file", "Copy Window Image to Clip boad(&C)", "Ctrl+C",
         M_copy_Click},
        {K::Item, "ImagePrint", "M_file", "Print Out of Window Image(&P)", "Ctrl+P",
         ImagePrint_Click},
        {K::Item, "M_quit", "M_file", "Quit(&Q)", "Ctrl+Q", M_quit_Click, -1, nullptr, kNone,
         nullptr, true},

        {K::Menu, "Dist_color", nullptr, "Display(&L)", ""},
        {K::Item, "Color_Set", "Dist_color", "Color mode(&N)", "Ctrl+N", Color_Set_Click},
        {K::Item, "Mono_Set", "Dist_color", "B - W mode(&M)", "Ctrl+M", Mono_Set_Click},
        {K::Item, "ScaleChange", "Dist_color", "Scale Change(&S)", "", ScaleChange_Click},
        {K::Separator, "PaceSeparator", "Dist_color", "", ""},
        {K::Item, "DrawAtOnce", "Dist_color", "Draw at Once", "Ctrl+1", DrawAtOnce_Click, -1,
         nullptr, kNone, paceAtOnce, true},
        {K::Item, "DrawToWatch", "Dist_color", "Draw to Watch", "Ctrl+2", DrawToWatch_Click, -1,
         nullptr, kNone, paceWatch, true},
        {K::Item, "DrawSlowly", "Dist_color", "Draw Slowly", "Ctrl+3", DrawSlowly_Click, -1,
         nullptr, kNone, paceSlowly, true},

        {K::Menu, "FPFront", nullptr, "F.P.Front(&P)", ""},
        {K::Item, "FPFStat", "FPFront", "Static Case(&S)", "Ctrl+I", FPFStat_Click,
         SimKind::FrontStatic, "front-static", kFront},
        {K::Menu, "FPFMove", "FPFront", "Moving Case(&M)", ""},
        {K::Item, "FPFRel", "FPFMove", "Relativitistic Case(&R)", "", FPFRel_Click,
         SimKind::FrontRelativistic, "front-relativistic", kFront},
        {K::Item, "FPFNonRel", "FPFMove", "Non-relativitistic(&N)", "", FPFNonRel_Click,
         SimKind::FrontNonRelativistic, "front-non-relativistic", kFront},

        {K::Menu, "Traject", nullptr, "Trajectry(&R)", ""},
        {K::Item, "RS_start", "Traject", "Rest Source(&R) ...", "Ctrl+R", RS_start_Click,
         SimKind::RestSource, "rest-source", kOne},
        {K::Item, "MV_start", "Traject", "Moving Source(&M)...", "Ctrl+T", MV_start_Click,
         SimKind::MovingSource, "moving-source", kOne},
        {K::Item, "RM_start", "Traject", "Rest and Moving Source(&D)...", "Ctrl+D", RM_start_Click,
         SimKind::RestAndMoving, "rest-and-moving", kTwo},
        {K::Item, "Gravity", "Traject", "Gravitational Line Pulse(&G)...", "Ctrl+G", Gravity_Click,
         SimKind::Gravity, "gravity", kOne},
        {K::Item, "GandNoG", "Traject", "Gravitational and Non_G(&N)...", "Ctrl+J", GandNoG_Click,
         SimKind::GravityAndNonG, "gravity-and-non-g", kOne},

        {K::Menu, "QDis", nullptr, "Coulomb(&Q)", ""},
        {K::Menu, "AxisMode", "QDis", "Axis Mode(&A)", ""},
        {K::Item, "ZPlus", "AxisMode", "Z+ Mode(&Z)", "Ctrl+Z", Zplus_Click, -1, nullptr, kNone,
         zPlus},
        {K::Item, "Xminus", "AxisMode", "X- Mode(&X)", "Ctrl+X", Xminus_Click, -1, nullptr, kNone,
         xMinus},
        {K::Item, "QRs_Start", "QDis", "Rest Source(&R)...", "Ctrl+E", QRs_Start_Click,
         SimKind::CoulombRest, "coulomb-rest", kCoulomb},
        {K::Item, "QMv_Start", "QDis", "Moving Source(&M)...", "Ctrl+V", QMv_Start_Click,
         SimKind::CoulombMoving, "coulomb-moving", kCoulomb},
        {K::Item, "QRM_Start", "QDis", "Rest and Move(&D)...", "Ctrl+U", QRM_Start_Click,
         SimKind::CoulombRestAndMove, "coulomb-rest-and-move", kCoulombTwo},

        {K::Menu, "MK_Thory", nullptr, "L.P.Dist.(&M)", ""},
        {K::Item, "Drag_start", "MK_Thory", "Dragging(&R)...", "Ctrl+F", Drag_start_Click,
         SimKind::Dragging, "dragging", kOne},
        {K::Item, "Non_Rel_Drag", "MK_Thory", "Non-Rel Dragging(&N)...", "Ctrl+L",
         Non_Rel_Drag_Click, SimKind::NonRelDragging, "non-rel-dragging", kOne},
        {K::Item, "Aber_Start", "MK_Thory", "Aberration(&B)...", "Ctrl+B", Aber_Start_Click,
         SimKind::Aberration, "aberration", kOne},
        {K::Item, "SpinDis", "MK_Thory", "Spin Distribution(&D)", "Ctrl+H", SpinDis_Click,
         SimKind::SpinDistribution, "spin-distribution", kNone},

        {K::Menu, "Schrdngr", nullptr, "Schrodinger(&S)", ""},
        {K::Item, "SCHR_start", "Schrdngr", "Schrodinger Wave(&W)...", "Ctrl+W", SCHR_start_Click,
         SimKind::Schrodinger, "schrodinger", kOne},
        {K::Item, "Non_Rel_Traj", "Schrdngr", "Non Relativity Trajectry(&T)...", "Ctrl+K",
         Non_Rel_Traj_Click, SimKind::NonRelTrajectory, "non-rel-trajectory", kTwo},

        {K::Menu, "Tools", nullptr, "Tools(&T)", ""},
        {K::Item, "Data_Set", "Tools", "Data(&D)...", "", Data_Set_Click},
        {K::Item, "Option", "Tools", "Option(&O)...", "Ctrl+O", Option_Click, -1, nullptr,
         {DialogId::frmOptions, DialogId::None}},

        {K::Menu, "mnHelp", nullptr, "Help(&H)", ""},
        {K::Item, "mnSim", "mnHelp", "Simulation Menu(&M)", "F1", mnSim_Click},
    };
    // clang-format on
    return table;
}

const Command* findCommand(const QString& object) {
    for (const Command& c : commandTable())
        if (object == QLatin1String(c.object)) return &c;
    return nullptr;
}

const Command* findPicture(const QString& renderName) {
    for (const Command& c : commandTable())
        if (c.isPicture() && renderName == QLatin1String(c.render)) return &c;
    return nullptr;
}

std::vector<const Command*> pictureCommands() {
    std::vector<const Command*> list;
    for (const Command& c : commandTable())
        if (c.isPicture()) list.push_back(&c);
    return list;
}

void execute(Context& ctx, const Command& cmd) {
    if (cmd.simKind >= 0) ctx.st.simKind = cmd.simKind;
    if (cmd.handler) cmd.handler(ctx);
}

} // namespace tolvane
