/*
 * Turns an engine's outcome into what the user sees. A refusal gets a warning box and a refused
 * report, an empty run gets only an empty report, and a run that ended at its limit or was refused
 * midway shows the run's own text. Also holds the v/c check that relativistic commands make first.
 */
#include "engines/commands/EngineCommand.h"

namespace tolvane {

void settle(Context& ctx, const EngineRun& run, const EngineOutcome& outcome) {
    switch (outcome.kind) {
    case EngineOutcome::Kind::Refused:
        ctx.host.message(outcome.why, kAppTitle, CommandHost::Icon::Exclamation);
        reportRefused(ctx.run, outcome.engine);
        break;
    case EngineOutcome::Kind::Empty:
        reportEmpty(ctx.run, outcome.engine);
        break;
    case EngineOutcome::Kind::Ran:
        // Any other end of a run that ran shows nothing.
        if (run.end() == RunEnd::Limit)
            ctx.host.message(run.limitText(), kAppTitle, CommandHost::Icon::Exclamation);
        else if (run.end() == RunEnd::Refused)
            ctx.host.message(run.breakdownText(), kAppTitle, CommandHost::Icon::Exclamation);
        break;
    }
}

bool relativisticVelocityOk(Context& ctx, const QString& engine) {
    const auto why = velocityRefusal(ctx.st.vc);
    if (!why) return true;
    ctx.host.message(*why, kAppTitle, CommandHost::Icon::Exclamation);
    reportRefused(ctx.run, engine);
    return false;
}

} // namespace tolvane
