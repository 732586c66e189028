#pragma once
// The timeline of the picture shown: its build-up in the engines' time,
// marked at the run's steps by the rule of the renderer's --gif (StepMarks,
// kSteps frames) with the number of calls recorded by then, and shown again
// from the recording at any moment (no engine runs). It plays the build-up
// at a chosen speed; the end is the finished picture. The widgets show its
// position and ask for changes.
#include "core/StepMarks.h"
#include "surface/CanvasRecorder.h"

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace tolvane {

class Timeline {
  public:
    // A step of the buttons is a sixtieth of the build-up, as --gif's
    // frames are by default; the slider has four positions a step.
    static constexpr int kSteps = 60;
    static constexpr int kPositions = kSteps * 4;
    // At 1x the build-up plays in three seconds: 20 steps a second, the
    // pace of an exported animation's defaults.
    static constexpr double kStepsPerSecond = 20;
    static constexpr std::array<double, 5> kSpeeds{0.25, 0.5, 1, 2, 4};
    static constexpr int kNormalSpeed = 2;

    enum class Status {
        Empty,    // no picture drawn by a run yet, or one without steps
        Drawing,  // a run is drawing: the strip follows its end
        Ready,    // the build-up can be shown
        TooLarge, // past the recorder's limit: only the finished picture
    };

    explicit Timeline(const PictureRecorder& picture) : picture_(picture) {}

    // The picture at the first `calls` recorded calls, or whole (nullopt).
    std::function<void(std::optional<size_t>)> show;
    // The status, position or playing changed.
    std::function<void()> changed;

    // RunControl::onStep: a step at the command's engine time `t`. The
    // first step of a run starts a new build-up.
    void step(double t);
    // Every run's end (`total`: the command's engine time).
    void runEnds(double total);

    Status status() const { return status_; }
    bool usable() const { return status_ == Status::Ready; }
    // Why the timeline cannot be used now; empty when it can.
    QString note() const;
    double total() const { return total_; }
    int position() const { return position_; }
    // The engine time of a slider position: total * position / kPositions
    // (at position kPositions * i / kSteps the time of --gif's frame i).
    double timeAt(int position) const;
    // The calls the picture at `position` shows; nullopt: all of them.
    std::optional<size_t> callsAt(int position) const;

    void setPosition(int position);
    // By `steps` sixtieths, onto the nearest step.
    void stepBy(int steps);
    bool playing() const { return playing_; }
    // From the start again when at the end.
    void play();
    void pause();
    void togglePlay();
    int speed() const { return speed_; }
    void setSpeed(int index);
    // `ms` of wall time went by while playing.
    void advance(double ms);

  private:
    void setStatus(Status s);
    void moveTo(int position);

    const PictureRecorder& picture_;
    StepMarks<size_t> marks_{kSteps};
    Status status_ = Status::Empty;
    double total_ = 0;
    size_t calls_ = 0; // the finished picture's
    int position_ = kPositions;
    double playAt_ = kPositions; // the position playing reached, between whole ones
    bool playing_ = false;
    int speed_ = kNormalSpeed;
};

} // namespace tolvane
