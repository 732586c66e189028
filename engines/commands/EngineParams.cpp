/*
 * Builds each engine's parameter struct from State at the moment of the call, so a command must
 * set gamma, v/c and the rest before the engine's parameters are made. The time step, colour table
 * and other display values come from st.frm, the window's values, and the physical ones from State
 * itself. frontTrace and keepFrontTrace move the three propagation values out of st.frm and back,
 * so what one front run leaves is where the next one starts.
 */
#include "engines/commands/EngineParams.h"

namespace tolvane {

namespace {

VelocityTable velocityTable(const State& st) {
    return {st.timeData, st.betaData};
}

} // namespace

TrajectoryParams trajectoryParams(const State& st, int16_t mode) {
    return {.x0 = st.x0,
            .y0 = st.y0,
            .rmax = st.rmax,
            .clight = st.clight,
            .omega1 = st.omega1,
            .dt = st.frm.dt,
            .accel = st.accel,
            .knode = st.knode,
            .mode = mode,
            .table = velocityTable(st),
            .colors = st.frm.colorTable};
}

CoulombParams coulombParams(const State& st) {
    return {.x0 = st.x0,
            .y0 = st.y0,
            .vc = st.vc,
            .clight = st.clight,
            .dt = st.frm.dt,
            .rmax = st.rmax,
            .omega2 = st.omega2,
            .rxz = st.rxz,
            .ryz = st.ryz,
            .knode = st.knode,
            .inputMode = st.inputMode,
            .axisMode = st.frm.axisMode,
            .colors = st.frm.colorTable};
}

FrontParams frontParams(const State& st) {
    return {.x0 = st.x0,
            .y0 = st.y0,
            .vc = st.vc,
            .clight = st.clight,
            .gamma = st.gamma,
            .dt = st.frm.dt,
            .inputMode = st.inputMode,
            .colors = st.frm.colorTable};
}

FrontTrace frontTrace(const WindowValues& w) {
    return {w.propSrcX, w.propPtX, w.propPtY};
}

void keepFrontTrace(const FrontTrace& trace, WindowValues& w) {
    w.propSrcX = trace.propSrcX;
    w.propPtX = trace.propPtX;
    w.propPtY = trace.propPtY;
}

SpiralParams spiralParams(const State& st) {
    return {.clight = st.clight,
            .gamma = st.gamma,
            .omega1 = st.omega1,
            .knode = st.knode,
            .wavelen = st.frm.wavelen};
}

LinePulseParams linePulseParams(const State& st) {
    // The spiral's values sit inside the line pulse's, so LPDist sees the gamma and wavelength
    // that spiralParams gives.
    return {.spiral = spiralParams(st),
            .x0 = st.x0,
            .y0 = st.y0,
            .rmax = st.rmax,
            .vc = st.vc,
            .picture = st.simKind,
            .jmode = st.jmode,
            .monoMode = st.frm.monoMode,
            .table = velocityTable(st),
            .colors = st.frm.colorTable};
}

} // namespace tolvane
