#pragma once
// One engine run around the engine's own loop body: the plot coordinates,
// the yields, the step and point bound, the user's stop, the last repaint,
// the return to the text grid and the report of how the run ended.
//
//   EngineRun run(ctx, "SPTrj");          // plot coordinates set
//   for (;;) {
//       ... if (yieldStep(W)) run.yield(); ... plot ...
//       if (own stop test) { run.countFinalStep(); break; }
//       if (!run.next(t)) break;          // bound, stop, pace
//   }
//   run.finish(t, Y);                      // shown, text grid, reported
#include "core/Context.h"

#include <initializer_list>
#include <optional>

namespace tolvane {

class EngineRun {
  public:
    EngineRun(Context& ctx, QString name);

    void yield() { ctx_.surf.yield(); }

    // After each time step, with the engine's time reached; false when the
    // run must end here.
    bool next(double t) {
        ++steps_;
        if (ctx_.run.onStep) ctx_.run.onStep(ctx_.run.commandTime + t);
        if (ctx_.run.paceRate > 0 || ctx_.run.paused) pace(t);
        if ((steps_ & 0xFFF) == 0) ctx_.host.keepAlive();
        if (ctx_.run.stopRequested()) {
            end_ = RunEnd::Stopped;
            return false;
        }
        if (steps_ >= ctx_.run.maxSteps ||
            ctx_.surf.pointCount() - startPoints_ >= ctx_.run.maxPoints) {
            end_ = RunEnd::Limit;
            return false;
        }
        return true;
    }
    int64_t steps() const { return steps_; }
    // The engine's own stop test ended the run after this step.
    void countFinalStep() { ++steps_; }

    // What the message of a bounded run names besides the time step, the
    // light velocity and the start position: omega1 and knode unless the
    // engine turns at another angular velocity or has no nodes.
    void setAngularVelocity(std::optional<double> omega) { omega_ = omega; }
    void setHasNodes(bool nodes) { nodes_ = nodes; }

    // Yields once more, shows what was drawn, sets the text grid again and
    // reports the run; a bounded run also tells the user. `t` is the engine's
    // time where it ended, `lastY` its last plotted y, when it has one.
    void finish(double t, std::optional<double> lastY);

  private:
    // Waits, showing what was drawn and handling events, until the wall clock
    // has caught up with engine time t at the pace (and while paused).
    void pace(double t);
    int64_t now() const;

    Context& ctx_;
    // Where the pace was last set: engine time and wall time.
    double paceT_ = 0;
    int64_t paceWall_ = -1;
    double paceRate_ = 0;
    QString name_;
    int64_t steps_ = 0;
    uint64_t startPoints_;
    RunEnd end_ = RunEnd::Radius;
    std::optional<double> omega_;
    bool nodes_ = true;
};

// Refuses a run whose time step or light velocity cannot move the flux
// outward: tells the user and reports the refusal. True when refused.
bool refuseTiming(Context& ctx, const QString& engine);

// A relativistic command checks this before its moving-source engine; false
// after telling the user that v/c has no Lorentz factor.
bool relativisticVelocityOk(Context& ctx, const QString& engine);

// A value an engine reads, by the name the user knows it under.
struct InputValue {
    const char* name;
    double value;
    bool option = false; // from Tools > Option..., not from the dialog
};

// Refuses a run when a value it reads is not a finite number (typed as
// "1e400", say): tells the user which and reports the refusal. True when
// refused.
bool refuseUnusable(Context& ctx, const QString& engine, std::initializer_list<InputValue> values);

// Reports an engine that was not run, after the message has been shown.
void reportRefused(Context& ctx, const QString& engine);

// Reports an engine that had nothing to draw (no node).
void reportEmpty(Context& ctx, const QString& engine);

} // namespace tolvane
