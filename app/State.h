#pragma once
// The one set of named values that commands, dialogs and engines share.
// Doubles start at 0 (unset counts as 0), 16-bit values at 0, strings empty.
#include <QString>
#include <array>
#include <cstdint>

namespace tolvane {

// Values owned by the main window. They live here, not in the widget, so that
// engines and the command-line renderer can run without any window.
struct WindowValues {
    std::array<int16_t, 9> colorTable{}; // palette index per node/curve; entries 1..8 used
    double dt = 0;                       // time step of the current run
    int16_t monoMode = 0;                // 0 colour, 7 black-and-white
    int16_t wavelen = 0;                 // 2*pi*clight/omega1, rounded once at start-up
    int16_t axisMode = 0;                // Coulomb axis mode: 1 Z+, 2 X-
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
    int16_t simKind = 0;
    int16_t inputMode = 0;
    int16_t knode = 0;
    int16_t jmode = 0;
    int16_t cancelFlag = 0;
    QString browserPath;
    QString savePath;
    std::array<double, 21> timeData{}; // velocity profile, rows 1..20
    std::array<double, 21> betaData{};

    WindowValues frm;
};

// The application's single instance.
State& state();

// Back to the start values (used by tests and by the renderer before a run).
void resetState();

} // namespace tolvane
