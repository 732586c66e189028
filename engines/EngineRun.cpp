/*
 * Reports how a picture's run ended. EngineRun counts the points drawn since it was made and hands
 * the steps, time, last Y and kind of end to the run controller, warning the user when a limit
 * stopped the run. reportRefused records a run that never started, and refuseTiming checks dt and
 * clight before a run.
 */
#include "engines/EngineRun.h"

#include "surface/NumberFormat.h"

#include <cmath>

namespace tolvane {

// Records the surface's point count now, so that finish counts only this run's points.
EngineRun::EngineRun(Context& ctx, QString name)
    : ctx_(ctx), name_(std::move(name)), startPoints_(ctx.surf.pointCount()) {}

void EngineRun::finish(double t, double lastY, bool hasLastY) {
    EngineReport r;
    r.engine = name_;
    r.steps = steps_;
    r.points = ctx_.surf.pointCount() - startPoints_;
    r.t = t;
    r.lastY = lastY;
    r.hasLastY = hasLastY;
    r.end = end_;
    ctx_.run.report(r);
    // The report is always sent first, and only a run stopped at its limit also gets a message.
    if (end_ == RunEnd::Limit) {
        ctx_.host.message(
            QStringLiteral("The picture was stopped after %1 time steps and %2 points without "
                           "reaching the plotting radius.\r\nCheck the time step and the light "
                           "velocity (Tools > Option(&O)...) and the angular velocity.")
                .arg(r.steps)
                .arg(r.points),
            kAppTitle, CommandHost::Icon::Exclamation);
    }
}

void reportRefused(Context& ctx, const QString& engine) {
    EngineReport r;
    r.engine = engine;
    r.end = RunEnd::Refused;
    ctx.run.report(r);
}

bool refuseTiming(Context& ctx, const QString& engine) {
    const double dt = ctx.st.frm.dt;
    const double c = ctx.st.clight;
    QString text;
    // Written as !(dt > 0) so that NaN is refused as well as zero and negative values. dt is
    // checked first, so a bad dt hides a bad c.
    if (!(dt > 0) || !std::isfinite(dt)) {
        text = QStringLiteral("The time step dt =%1 must be a number greater than 0.\r\n"
                              "Set the time interval in Tools > Option(&O)..., page "
                              "\"Calculation Parameters\".")
                   .arg(numfmt::numberText(dt));
    } else if (!(c > 0) || !std::isfinite(c)) {
        text = QStringLiteral("The light velocity c =%1 must be a number greater than 0.\r\n"
                              "Set it in Tools > Option(&O)..., page \"physics constant\".")
                   .arg(numfmt::numberText(c));
    } else {
        // Both values are usable, so nothing is shown or reported and the caller goes on.
        return false;
    }
    // A refusal both shows the message and reports the run as refused, and returning true tells
    // the caller to stop.
    ctx.host.message(text, kAppTitle, CommandHost::Icon::Exclamation);
    reportRefused(ctx, engine);
    return true;
}

} // namespace tolvane
