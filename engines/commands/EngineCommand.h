#pragma once
// What every picture command does around its engine: it owns the run
// driver, calls the engine and tells the user how the call ended (a refusal,
// a run the bound stopped); a run that never started is reported here.
#include "core/Context.h"
#include "core/EngineRun.h"
#include "velocity/Profile.h"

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

// The velocity profile's table as the engines take it.
inline VelocityTable velocityTable(const State& st) {
    return {st.timeData, st.betaData};
}

// A relativistic command checks this before its moving-source engine; false
// after telling the user that v/c has no Lorentz factor.
bool relativisticVelocityOk(Context& ctx, const QString& engine);

} // namespace tolvane
