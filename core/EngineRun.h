#pragma once
// One engine run around the engine's own loop body: the plot coordinates,
// the yields, the step and point bound, the user's stop, the last repaint,
// the return to the text grid and the report of how the run ended.
//
//   EngineRun run(ctx, "SPTrj");          // plot coordinates set
//   for (;;) {
//       ... if (yieldStep(W)) run.yield(); ... plot ...
//       if (own stop test) { run.countFinalStep(); break; }
//       if (!run.next()) break;           // bound or stop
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

    // After each time step; false when the run must end here.
    bool next() {
        ++steps_;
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

    // Yields once more, shows what was drawn, sets the text grid again and
    // reports the run; a bounded run also tells the user. `t` is the engine's
    // time where it ended, `lastY` its last plotted y, when it has one.
    void finish(double t, std::optional<double> lastY);

  private:
    Context& ctx_;
    QString name_;
    int64_t steps_ = 0;
    uint64_t startPoints_;
    RunEnd end_ = RunEnd::Radius;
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
