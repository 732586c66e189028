/*
 * Records marks during a run, settles the status when the run ends, and turns slider positions
 * into recorded call counts. step collects the marks, and runEnds picks Ready, Empty or TooLarge
 * from the marks, the total time and whether the recording is complete. Playback advances a
 * fractional position from wall time and shows the picture at each whole position it reaches.
 */
#include "app/Timeline.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(Timeline)
};
} // namespace

// The number of drawing calls recorded so far; it is the value stored with each mark.
void Timeline::step(double t) {
    const size_t calls = picture_.ops().size();
    // A new run, or the recording started again (a clear): a new build-up.
    const auto& m = marks_.marks();
    // The first step after anything but Drawing starts a new build-up, showing the whole picture
    // until there are marks.
    if (status_ != Status::Drawing) {
        marks_.clear();
        playing_ = false;
        position_ = kPositions;
        playAt_ = kPositions;
        if (show) show(std::nullopt);
        setStatus(Status::Drawing);
    } else if (!m.empty() && (t < m.back().t || calls < m.back().value)) {
        marks_.clear();
    }
    marks_.step(t, [calls] { return calls; });
}

void Timeline::runEnds(double total) {
    if (status_ != Status::Drawing) {
        // A picture changed without a run's steps has no build-up.
        if (status_ != Status::Empty && picture_.ops().size() != calls_) {
            marks_.clear();
            setStatus(Status::Empty);
        }
        return;
    }
    total_ = total;
    calls_ = picture_.ops().size();
    // The picture kept is not the one the steps drew (a refused panel run
    // puts the one before back).
    if (!marks_.marks().empty() && marks_.marks().back().value > calls_) marks_.clear();
    position_ = kPositions;
    playAt_ = kPositions;
    // Checked in this order: an incomplete recording is TooLarge even when it has marks; otherwise
    // no marks or no time is Empty.
    setStatus(!picture_.complete()                   ? Status::TooLarge
              : marks_.marks().empty() || total <= 0 ? Status::Empty
                                                     : Status::Ready);
}

void Timeline::setStatus(Status s) {
    status_ = s;
    // Playing makes sense only while Ready, so any other status stops it.
    if (s != Status::Ready) playing_ = false;
    if (changed) changed();
}

QString Timeline::note() const {
    switch (status_) {
    case Status::Ready:
        return {};
    case Status::Drawing:
        return Txt::tr("The picture is being drawn.");
    case Status::Empty:
        return Txt::tr("No build-up to show: draw a picture first.");
    case Status::TooLarge:
        return Txt::tr("The picture needs more than %1 drawing calls, more than are kept; "
                       "only the finished picture is shown.")
            .arg(QLocale().toString(qulonglong(PictureRecorder::kDefaultLimit)));
    }
    return {};
}

double Timeline::timeAt(int position) const {
    // With total 3.0, position 120 of 240 gives 1.5, and position 240 gives the whole total.
    return total_ * position / kPositions;
}

std::optional<size_t> Timeline::callsAt(int position) const {
    // The end position, or a timeline that is not Ready, shows the whole picture.
    if (status_ != Status::Ready || position >= kPositions) return std::nullopt;
    const auto* mark = marks_.at(timeAt(position));
    if (!mark) return std::nullopt;
    return mark->value;
}

void Timeline::moveTo(int position) {
    // Clamped to 0..kPositions (0..240).
    position_ = std::clamp(position, 0, kPositions);
    if (show) show(callsAt(position_));
    if (changed) changed();
}

void Timeline::setPosition(int position) {
    if (!usable()) return;
    playAt_ = std::clamp(position, 0, kPositions);
    moveTo(position);
}

void Timeline::stepBy(int steps) {
    // per is 4: with position 10, one step forward goes from step 2 to position 12, and one step
    // back rounds up to step 3 and lands on 8.
    constexpr int per = kPositions / kSteps;
    // Onto the step before or after, from between two.
    const int from = steps > 0 ? position_ / per : (position_ + per - 1) / per;
    pause();
    setPosition((from + steps) * per);
}

void Timeline::play() {
    if (!usable() || playing_) return;
    if (position_ >= kPositions) {
        // Playing from the end starts over at the beginning.
        playAt_ = 0;
        moveTo(0);
    }
    playing_ = true;
    if (changed) changed();
}

void Timeline::pause() {
    if (!playing_) return;
    playing_ = false;
    if (changed) changed();
}

void Timeline::togglePlay() {
    if (playing_)
        pause();
    else
        play();
}

void Timeline::setSpeed(int index) {
    speed_ = std::clamp(index, 0, int(kSpeeds.size()) - 1);
}

void Timeline::advance(double ms) {
    if (!playing_) return;
    constexpr double perStep = double(kPositions) / kSteps;
    playAt_ = std::min(double(kPositions),
                       playAt_ + ms / 1000 * kStepsPerSecond * kSpeeds[size_t(speed_)] * perStep);
    const int to = int(std::floor(playAt_));
    if (to >= kPositions) playing_ = false;
    // The picture is redrawn only when the whole position changes, and once more when playing
    // stops at the end.
    if (to != position_ || !playing_) moveTo(to);
}

} // namespace tolvane
