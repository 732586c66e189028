#pragma once
// Knows whether a run is in progress, lets the user stop it, and bounds it so
// that no input can keep an engine going for ever.
#include <QString>

#include <cstdint>
#include <functional>

namespace tolvane {

enum class RunEnd {
    Radius,  // the engine's own stop test
    Limit,   // the step or point bound
    Stopped, // the user stopped it
    Refused, // not started: input without a meaningful run
    Empty,   // nothing to draw: no node
};

QString runEndName(RunEnd end);

struct EngineReport {
    QString engine;
    int64_t steps = 0;
    uint64_t points = 0;
    double t = 0;
    double lastY = 0;
    bool hasLastY = false;
    RunEnd end = RunEnd::Radius;
};

class RunControl {
  public:
    // Far above what a designed picture takes (at most 18,767 steps and
    // 25,370 points a run), low enough that a run which cannot end ends
    // within seconds.
    static constexpr int64_t kMaxSteps = 10'000'000;
    static constexpr uint64_t kMaxPoints = 10'000'000;

    // A command is in progress between these (they nest).
    void beginCommand();
    void endCommand();
    bool active() const { return depth_ > 0; }

    void requestStop() { stop_ = true; }
    bool stopRequested() const { return stop_; }

    // Called once per engine run; the renderer prints these.
    std::function<void(const EngineReport&)> onReport;
    void report(const EngineReport& r) {
        if (onReport) onReport(r);
    }

    // Limits may be lowered by tests.
    int64_t maxSteps = kMaxSteps;
    uint64_t maxPoints = kMaxPoints;

    // Drawing pace: engine time per second of wall time, 0 for as fast as
    // possible. Read at every step, so a change takes effect at once.
    double paceRate = 0;
    // A paused run waits at its next step until this is false again.
    bool paused = false;
    // The wall clock the pace is measured by (tests give a fake one).
    std::function<int64_t()> nowNs;

    // Engine time of the command so far: the end times of its earlier engine
    // runs, so that the phases of a two-phase command follow each other.
    double commandTime = 0;
    // Called after every time step with the command's time (for recording the
    // picture's build-up).
    std::function<void(double)> onStep;

  private:
    int depth_ = 0;
    bool stop_ = false;
};

} // namespace tolvane
