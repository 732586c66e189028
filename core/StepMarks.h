#pragma once
// Which moments of a run's build-up stand for its times: a mark at least
// every `interval` of engine time, thinned to every other one (and the
// interval doubled) whenever they pass twice the frames wanted, since a
// run's end time is known only when it ends. The picture at time T is the
// first mark at or after T. The renderer's --gif (BuildUp, marks holding
// snapshots) and the window's timeline (marks holding the number of calls
// recorded) both read the build-up by this one rule.
#include <algorithm>
#include <utility>
#include <vector>

namespace tolvane {

template <class T> class StepMarks {
  public:
    struct Mark {
        double t;
        T value;
    };

    explicit StepMarks(int frames) : frames_(frames) {}

    int frames() const { return frames_; }
    const std::vector<Mark>& marks() const { return marks_; }
    void clear() {
        marks_.clear();
        interval_ = kFirstInterval;
        next_ = 0;
    }

    // A step at engine time `t`: keeps make()'s value when a mark is due
    // (make is not called otherwise).
    template <class Make> void step(double t, Make&& make) {
        if (t < next_) return;
        marks_.push_back({t, std::forward<Make>(make)()});
        next_ = t + interval_;
        if (int(marks_.size()) > 2 * frames_) {
            std::vector<Mark> kept;
            kept.reserve(marks_.size() / 2 + 1);
            for (size_t i = 0; i < marks_.size(); i += 2)
                kept.push_back(std::move(marks_[i]));
            marks_ = std::move(kept);
            interval_ *= 2;
            next_ = marks_.back().t + interval_;
        }
    }

    // The first mark at or after `t`; nullptr past the last one (the
    // finished picture stands there).
    const Mark* at(double t) const {
        const auto it = std::lower_bound(marks_.begin(), marks_.end(), t,
                                         [](const Mark& m, double x) { return m.t < x; });
        return it == marks_.end() ? nullptr : &*it;
    }

  private:
    static constexpr double kFirstInterval = 0.001;
    int frames_;
    double interval_ = kFirstInterval, next_ = 0;
    std::vector<Mark> marks_;
};

} // namespace tolvane
