#include "render/SweepPool.h"

#include <QGuiApplication>
#include <QPalette>

#include <utility>

namespace tolvane {

SweepPool::SweepPool(int count, int threads, int ahead, Draw draw)
    : count_(count), ahead_(ahead), draw_(std::move(draw)), done_(size_t(count)) {
    if (threads <= 1) return;
    (void)QGuiApplication::palette(); // made once, before the threads read it
    for (int t = 0; t < threads; ++t)
        threads_.emplace_back([this] { work(); });
}

SweepPool::~SweepPool() {
    {
        const std::lock_guard held(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void SweepPool::work() {
    for (;;) {
        int i = 0;
        {
            std::unique_lock held(lock_);
            changed_.wait(held, [this] {
                return stopping_ || nextValue_ >= count_ || nextValue_ < taken_ + ahead_;
            });
            if (stopping_ || nextValue_ >= count_) return;
            i = nextValue_++;
        }
        SweepRun r = draw_(i);
        {
            const std::lock_guard held(lock_);
            done_[size_t(i)] = std::move(r);
        }
        changed_.notify_all();
    }
}

SweepRun SweepPool::take(int i) {
    if (threads_.empty()) return draw_(i);
    SweepRun r;
    {
        std::unique_lock held(lock_);
        changed_.wait(held, [this, i] { return done_[size_t(i)].has_value(); });
        r = std::move(*done_[size_t(i)]);
        done_[size_t(i)].reset();
        taken_ = i + 1;
    }
    changed_.notify_all();
    return r;
}

} // namespace tolvane
