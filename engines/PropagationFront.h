#pragma once
// Propagation fronts of the field of a point source at (x0, y0) moving at
// v = vc*clight: at t = dt, 2dt, ... up to 9 (t accumulated by addition) the
// front is the circle of radius R = clight*t, stretched by gamma in x and
// moved with the source:
//   X = x0 + gamma*(R cos theta - v t),  Y = -y0 - R sin theta,
// drawn as a ring of 629 points (theta = 0, 0.01, ... by repeated addition).
// Each front's moved source x, gamma*(x0 - v t), and its point at 225 degrees
// are kept for the first 50 fronts; PropLine joins them and crosses the last.
#include "core/EngineRun.h"

namespace tolvane {

// Slots of the front arrays (1..50).
constexpr int16_t kFrontSlots = 50;

struct FrontParams {
    double x0 = 0, y0 = 0;
    double vc = 0;
    double clight = 0;
    double gamma = 0;
    double dt = 0;
    int16_t inputMode = 0; // InputMode: where the source label goes
    ColorTable colors{};
};

// The stored fronts, slots 1..50; a run writes the slots of its fronts and
// leaves the others as they were.
struct FrontTrace {
    std::array<double, 51> propSrcX{}, propPtX{}, propPtY{};
};

EngineOutcome FPFrontP(const FrontParams& p, FrontTrace& trace, Canvas& s, EngineRun& run);

// Markers and propagation lines of the stored fronts, and the cross lines
// through the last one's point. `imax` is lowered to 50 when larger.
void PropLine(const FrontTrace& trace, const ColorTable& colors, Canvas& s, const double& y,
              int16_t& imax);

} // namespace tolvane
