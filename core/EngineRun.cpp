/*
 * Tracks one engine's run over the canvas. start notes the name, the points already drawn and the
 * first angular velocity. holds checks each step and, on failure, records a refused end and a
 * breakdown text. pace delays steps to the run control's rate or pause. finish reports the run and
 * adds its time to the command's total. The free functions report runs that never drew and build
 * refusal texts.
 */
#include "core/EngineRun.h"

#include "core/Physics.h"
#include "surface/NumberFormat.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace tolvane {

using numfmt::numberText;

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(EngineRun)
};
} // namespace

void EngineRun::start(QString name) {
    name_ = std::move(name);
    // Points drawn before this engine are subtracted in finish, so the report counts only this
    // run's points.
    startPoints_ = ctx_.canvas().pointCount();
    omega_ = ctx_.st.omega1;
    setPlotCoordinates(ctx_.canvas());
}

int64_t EngineRun::now() const {
    // When the run control supplies a clock, it replaces the steady clock, so a test can drive
    // pacing.
    if (ctx_.run.nowNs) return ctx_.run.nowNs();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void EngineRun::pace(double t) {
    RunControl& rc = ctx_.run;
    for (;;) {
        const int64_t wall = now();
        if (paceWall_ < 0 || rc.paceRate != paceRate_ || rc.paused) {
            // A new pace, or a pause, starts measuring again from here.
            paceT_ = t;
            paceWall_ = wall;
            paceRate_ = rc.paceRate;
        }
        if (rc.stopRequested()) return;
        int64_t due = 0;
        if (!rc.paused) {
            if (!(paceRate_ > 0)) return;
            // Nanoseconds until step time t is due. With paceRate 0.5 and t lying 0.2 past the
            // mark, the step is due 0.4 s after the mark, minus the time already spent.
            due = paceWall_ + int64_t((t - paceT_) / paceRate_ * 1e9) - wall;
            if (due <= 0) return;
        }
        ctx_.host.showDrawn();
        // Each wait lasts at most 20 ms, after which the loop rechecks pause, rate and stop. A
        // rate not above zero, NaN included, runs unpaced.
        ctx_.host.waitPaced(rc.paused ? 20'000'000 : std::min<int64_t>(due, 20'000'000));
    }
}

void EngineRun::finish(double t, std::optional<double> lastY) {
    Canvas& canvas = ctx_.canvas();
    ctx_.host.yieldEvents();
    canvas.setTextGrid();
    ctx_.host.showDrawn();
    EngineReport r;
    r.engine = name_;
    r.steps = steps_;
    r.points = canvas.pointCount() - startPoints_;
    r.t = t;
    r.lastY = lastY.value_or(0);
    r.hasLastY = lastY.has_value();
    r.end = end_;
    endT_ = t;
    endPoints_ = r.points;
    // Each engine's end time adds to the command's total, so a command that runs several engines
    // reports their sum.
    ctx_.run.commandTime += t;
    ctx_.run.report(r);
}

QString EngineRun::valuesInThisRun() const {
    const State& st = ctx_.st;
    QStringList values{Txt::tr("time step dt =%1").arg(numberText(st.frm.dt)),
                       Txt::tr("light velocity c =%1").arg(numberText(st.clight))};
    if (omega_) values << Txt::tr("angular velocity =%1").arg(numberText(*omega_));
    if (nodes_) values << Txt::tr("node number =%1").arg(numberText(st.knode));
    // Angular velocity and node number are listed only when this run holds them.
    values
        << Txt::tr("start position (x0, y0) = (%1,%2)").arg(numberText(st.x0), numberText(st.y0));
    return Txt::tr("In this run: %1.\r\nChange them in Tools > Option... or in the parameter "
                   "dialog.")
        .arg(values.join(Txt::tr(", ")));
}

QString EngineRun::limitText() const {
    return Txt::tr("The picture was stopped at time step %1 (t =%2) after %3 points "
                   "without reaching the plotting radius.\r\n")
               .arg(steps_)
               .arg(numberText(endT_))
               .arg(endPoints_) +
           valuesInThisRun();
}

// A non-finite t is reported before any input; otherwise the first non-finite input, in list
// order, is named.
bool EngineRun::holds(double t, std::initializer_list<InputValue> values) {
    QString what;
    if (!std::isfinite(t)) {
        what = Txt::tr("the time t =%1 is no longer a finite number").arg(numberText(t));
    } else {
        for (const InputValue& v : values) {
            if (std::isfinite(v.value)) continue;
            what = Txt::tr("%1 =%2 is no longer a finite number")
                       .arg(QLatin1String(v.name), numberText(v.value));
            break;
        }
    }
    // A step too small for the time's precision leaves t as it was, and the
    // run would go on to its bound without drawing anything new.
    if (what.isEmpty() && lastT_ && t == *lastT_)
        what = Txt::tr("a time step no longer changes the time (t + dt = t at t =%1), so the "
                       "picture cannot grow")
                   .arg(numberText(t));
    lastT_ = t;
    if (what.isEmpty()) return true;
    // The refused step is counted before it is named in the breakdown.
    ++steps_;
    end_ = RunEnd::Refused;
    breakdown_ = Txt::tr("The picture was stopped at time step %1: %2.\r\n")
                     .arg(QString::number(steps_), what) +
                 valuesInThisRun();
    return false;
}

void reportRefused(RunControl& run, const QString& engine) {
    EngineReport r;
    r.engine = engine;
    r.end = RunEnd::Refused;
    run.report(r);
}

void reportEmpty(RunControl& run, const QString& engine) {
    EngineReport r;
    r.engine = engine;
    r.end = RunEnd::Empty;
    run.report(r);
}

std::optional<QString> unusableRefusal(std::initializer_list<InputValue> values) {
    for (const InputValue& v : values) {
        if (std::isfinite(v.value)) continue;
        // The hint depends on where the value is set: an option points to the options dialog,
        // anything else to the parameter dialog.
        return Txt::tr("%1 =%2 is not a number the picture can be drawn with.\r\n%3")
            .arg(QLatin1String(v.name), numberText(v.value),
                 v.option ? Txt::tr("Set it in Tools > Option...")
                          : Txt::tr("Type a smaller value in the parameter dialog."));
    }
    return std::nullopt;
}

std::optional<QString> timingRefusal(double dt, double c) {
    // The negated comparisons catch NaN as well as zero and negatives. dt is checked first, so
    // only its refusal shows when both values are bad.
    if (!(dt > 0) || !std::isfinite(dt))
        return Txt::tr("The time step dt =%1 must be a number greater than 0.\r\n"
                       "Set the time interval in Tools > Option..., page "
                       "\"Calculation Parameters\".")
            .arg(numberText(dt));
    if (!(c > 0) || !std::isfinite(c))
        return Txt::tr("The light velocity c =%1 must be a number greater than 0.\r\n"
                       "Set it in Tools > Option..., page \"physics constant\".")
            .arg(numberText(c));
    return std::nullopt;
}

std::optional<QString> velocityRefusal(double vc) {
    double g;
    // The Lorentz factor itself is discarded; only whether lorentzFactor accepts vc matters.
    if (lorentzFactor(vc, g)) return std::nullopt;
    return Txt::tr("v/c must lie between -1 and 1 for a relativistic run.");
}

} // namespace tolvane
