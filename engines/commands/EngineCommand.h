#pragma once
// What every picture command does around its engine: it owns the run
// driver, calls the engine and tells the user how the call ended (a refusal,
// a run the bound stopped); a run that never started is reported here.
#include "core/EngineRun.h"
#include "engines/commands/EngineParams.h"

#include <utility>

namespace tolvane {

void settle(Context& ctx, const EngineRun& run, const EngineOutcome& outcome);

// engine(State&, Canvas&, EngineRun&) -> EngineOutcome, on the command's
// state and canvas with a driver of its own.
template <typename Engine> EngineOutcome runEngine(Context& ctx, Engine&& engine) {
    EngineRun run(ctx);
    const EngineOutcome outcome = std::forward<Engine>(engine)(ctx.st, ctx.canvas(), run);
    settle(ctx, run, outcome);
    return outcome;
}

// A trajectory engine(params, motion) on the state's values; the gamma and
// v/c it leaves go back into st.gamma and `velocity`.
template <typename Engine>
EngineOutcome runTrajectory(State& st, int16_t mode, double& velocity, Engine&& engine) {
    TrajectoryMotion motion{st.gamma, velocity};
    const EngineOutcome outcome = std::forward<Engine>(engine)(trajectoryParams(st, mode), motion);
    st.gamma = motion.gamma;
    velocity = motion.velocity;
    return outcome;
}

// A relativistic command checks this before its moving-source engine; false
// after telling the user that v/c has no Lorentz factor.
bool relativisticVelocityOk(Context& ctx, const QString& engine);

} // namespace tolvane
