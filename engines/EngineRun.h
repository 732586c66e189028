#pragma once
// Book-keeping of one engine run: counts steps, applies the run bounds and the
// user's stop, and reports how the run ended.
#include "engines/Context.h"

namespace tolvane {

class EngineRun {
  public:
    EngineRun(Context& ctx, QString name);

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

    // Reports the run; a bounded run also tells the user.
    void finish(double t, double lastY, bool hasLastY);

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

// Reports an engine that was not run, after the message has been shown.
void reportRefused(Context& ctx, const QString& engine);

} // namespace tolvane
