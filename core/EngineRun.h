#pragma once
// The run driver: one engine run around the engine's own loop body. The
// command owns it and hands it to the engine, which calls it for the plot
// coordinates, the yields, the step and point bound, the user's stop, the
// pace, and the end (shown, text grid, reported). The engine itself never
// reaches the host.
//
//   EngineRun run(ctx);                        // in the command
//   ... engine:
//   run.start("SPTrj");                        // plot coordinates set
//   for (;;) {
//       ... if (yieldStep(W)) run.yield(); ... plot ...
//       if (own stop test) { run.countFinalStep(); break; }
//       if (!run.next(t)) break;               // bound, stop, pace
//   }
//   run.finish(t, Y);                          // shown, text grid, reported
//   ... command: settle(ctx, run, outcome)     // tells the user of a bound
#include "core/Context.h"

#include <initializer_list>
#include <optional>

namespace tolvane {

// How an engine call ended, for the command to tell the user: it ran (and
// reported through the driver), it had nothing to draw, or it refused its
// input with a reason.
struct EngineOutcome {
    enum class Kind { Ran, Empty, Refused };
    Kind kind = Kind::Ran;
    QString engine;
    QString why; // Refused: what the user is told

    static EngineOutcome ran(const QString& engine) { return {Kind::Ran, engine, {}}; }
    static EngineOutcome empty(const QString& engine) { return {Kind::Empty, engine, {}}; }
    static EngineOutcome refused(const QString& engine, const QString& why) {
        return {Kind::Refused, engine, why};
    }
};

// A value an engine reads, by the name the user knows it under.
struct InputValue {
    const char* name;
    double value;
    bool option = false; // from Tools > Option..., not from the dialog
};

class EngineRun {
  public:
    explicit EngineRun(Context& ctx) : ctx_(ctx) {}

    // The run begins: plot coordinates on the command's canvas.
    void start(QString name);

    void yield() { ctx_.host.yieldEvents(); }
    // For engines whose one step can be long: repaint, hear the stop key.
    void keepAlive() { ctx_.host.keepAlive(); }
    bool stopRequested() const { return ctx_.run.stopRequested(); }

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
        if (steps_ >= ctx_.run.maxSteps || pointBoundReached()) {
            end_ = RunEnd::Limit;
            return false;
        }
        return true;
    }
    // Whether the run has plotted as many points as its bound allows, for an
    // engine whose one step can plot very many; next() ends the run then.
    bool pointBoundReached() const {
        return ctx_.canvas().pointCount() - startPoints_ >= ctx_.run.maxPoints;
    }
    int64_t steps() const { return steps_; }
    // After each time step, before the engine's own stop test, with the time
    // reached and the position and velocity the step gave: false when the
    // run must end here because its numbers no longer mean anything (one of
    // them not finite, or a step that no longer moves the time on). The run
    // then ends as refused; breakdownText() says why.
    bool holds(double t, std::initializer_list<InputValue> values);
    // The engine's own stop test ended the run after this step.
    void countFinalStep() { ++steps_; }

    // What the message of a bounded run names besides the time step, the
    // light velocity and the start position: omega1 and knode unless the
    // engine turns at another angular velocity or has no nodes.
    void setAngularVelocity(std::optional<double> omega) { omega_ = omega; }
    void setHasNodes(bool nodes) { nodes_ = nodes; }

    // Yields once more, shows what was drawn, sets the text grid again and
    // reports the run. `t` is the engine's time where it ended, `lastY` its
    // last plotted y, when it has one.
    void finish(double t, std::optional<double> lastY);

    RunEnd end() const { return end_; }
    // What the user is told of a run the bound stopped.
    QString limitText() const;
    // What the user is told of a run that holds() ended.
    QString breakdownText() const { return breakdown_; }

  private:
    QString valuesInThisRun() const;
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
    uint64_t startPoints_ = 0;
    RunEnd end_ = RunEnd::Radius;
    std::optional<double> omega_;
    bool nodes_ = true;
    double endT_ = 0;
    uint64_t endPoints_ = 0;
    std::optional<double> lastT_;
    QString breakdown_;
};

// Refusals of input that cannot give a picture; each the text the user is
// told, or none.

// A time step or light velocity that cannot move the flux outward.
std::optional<QString> timingRefusal(double dt, double clight);

// v/c without a Lorentz factor, for a relativistic run.
std::optional<QString> velocityRefusal(double vc);

// A value that is not a finite number (typed as "1e400", say).
std::optional<QString> unusableRefusal(std::initializer_list<InputValue> values);

// Reports an engine that was not run, or had nothing to draw (no node).
void reportRefused(RunControl& run, const QString& engine);
void reportEmpty(RunControl& run, const QString& engine);

} // namespace tolvane
