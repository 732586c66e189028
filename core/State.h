#pragma once
// The one set of named values that commands, dialogs and engines share.
// Doubles start at 0 (unset counts as 0), 16-bit values at 0, strings empty.
// Each front end (the window, the renderer, a test) owns one State.
#include <QString>
#include <array>
#include <cstdint>

namespace tolvane {

// Number of the simulation started last; the default image names read it.
enum class SimKind : int16_t {
    CoulombRest = 0,
    CoulombMoving = 1,
    CoulombRestAndMove = 2,
    FrontStatic = 3,
    FrontNonRelativistic = 4,
    FrontRelativistic = 5,
    RestSource = 10,
    MovingSource = 11,
    RestAndMoving = 12,
    SpinDistribution = 13,
    Gravity = 14,
    GravityAndNonG = 15,
    Dragging = 20,
    NonRelDragging = 21,
    Aberration = 22,
    Schrodinger = 30,
    NonRelTrajectory = 31,
};

// Velocity mode of a moving source.
struct JMode {
    enum : int16_t { Constant = 0, FileData = 1, Linear = 2, Type2 = 3 };
};

// Which fields the next parameter dialog offers.
struct InputMode {
    enum : int16_t { Static = 0, Rest = 1, Moving = 2 };
};

struct AxisMode {
    enum : int16_t { ZPlus = 1, XMinus = 2 };
};

struct MonoMode {
    enum : int16_t { Colour = 0, Mono = 7 };
};

// Palette index per node or curve; entries 1..8 are used.
using ColorTable = std::array<int16_t, 9>;

// Values owned by the main window. They live here, not in the widget, so that
// engines and the command-line renderer can run without any window.
struct WindowValues {
    ColorTable colorTable{};
    double dt = 0;           // time step of the current run
    int16_t monoMode = 0;    // MonoMode
    int16_t wavelen = 0;     // 2*pi*clight/omega1, rounded once at start-up
    int16_t axisMode = 0;    // AxisMode
    int16_t pace = 0;        // Pace: how fast the window draws
    bool panelShown = false; // the parameter panel beside the picture
    bool pinned = false;     // a picture kept under the next ones
    bool sideBySide = false; // the pinned picture shown at the left instead
    bool light = false;      // the pictures shown on white (Display > Light Background)
    bool labels = false;     // the band of labels under the picture (Display > Labels)
    // The timeline under the picture (Display > Timeline).
    bool timelineShown = false;
    // Bit i: the numeric option numericOptions()[i] was not given by the
    // options file read at start-up (it ended or stopped before it). The
    // pictures that need such an option without a start-up default refuse.
    uint16_t optionsNotRead = 0;
    // The propagation fronts of the last run, slots 1..50: the moved source's
    // x, and the x and y of each front's point in the 225-degree direction.
    std::array<double, 51> propSrcX{}, propPtX{}, propPtY{};
};

struct State {
    double x0 = 0, y0 = 0;
    double rmax1 = 0, rmax2 = 0, rmax3 = 0, rmax = 0;
    double dtime1 = 0, dtime2 = 0, dtime3 = 0;
    double accel = 0;
    double vc = 0;
    double gamma = 0;
    double clight = 0;
    double omega1 = 0, omega2 = 0;
    SimKind simKind = SimKind::CoulombRest; // 0, as every 16-bit value starts
    int16_t inputMode = 0;                  // InputMode
    int16_t knode = 0;
    int16_t jmode = 0; // JMode
    int16_t cancelFlag = 0;
    QString browserPath;
    QString savePath;
    // Presets of the file chooser: drive, folder and proposed name.
    QString saveDrive, saveDir, saveName;
    // Graph size in centimetres from the scale dialog.
    double graphWidth = 0, graphHeight = 0;
    std::array<double, 21> timeData{}; // velocity profile, rows 1..20
    std::array<double, 21> betaData{};
    QString commentText;     // the comment the front dialog shows
    double rxz = 0, ryz = 0; // Coulomb node plane: revolution ratios about y and x
    double xq = 0, yq = 0;   // Coulomb: in-plane position of the node last computed

    WindowValues frm;
};

} // namespace tolvane
