#pragma once
// Values 0..count-1 made by threads and taken in order, so that what a
// sweep writes comes as with one thread. The threads live until the pool
// stops (each keeps what it built, such as fonts) and run at most `ahead`
// values beyond the one taken, so that only those results are held.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace tolvane {

template <typename T> class OrderedPool {
  public:
    using Make = std::function<T(int value)>;

    // `threads` of 1 or fewer makes each value when it is taken, on the
    // caller's thread.
    OrderedPool(int count, int threads, int ahead, Make make)
        : count_(count), ahead_(ahead), make_(std::move(make)), done_(size_t(count)) {
        if (threads <= 1) return;
        for (int t = 0; t < threads; ++t)
            threads_.emplace_back([this] { work(); });
    }
    ~OrderedPool() { stop(); }
    OrderedPool(const OrderedPool&) = delete;
    OrderedPool& operator=(const OrderedPool&) = delete;

    // Value `i` once made; values are taken in order from 0.
    T take(int i) {
        if (threads_.empty()) return make_(i);
        std::unique_lock held(lock_);
        changed_.wait(held, [this, i] { return done_[size_t(i)].has_value(); });
        return taken(i, held);
    }

    // As take, but waits at most `wait`: nothing when value `i` is not made
    // by then.
    std::optional<T> takeWithin(int i, std::chrono::milliseconds wait) {
        if (threads_.empty()) return make_(i);
        std::unique_lock held(lock_);
        if (!changed_.wait_for(held, wait, [this, i] { return done_[size_t(i)].has_value(); }))
            return std::nullopt;
        return taken(i, held);
    }

    // No value starts after this; waits for the ones being made.
    void stop() {
        {
            const std::lock_guard held(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
    }

  private:
    T taken(int i, std::unique_lock<std::mutex>& held) {
        T r = std::move(*done_[size_t(i)]);
        done_[size_t(i)].reset();
        taken_ = i + 1;
        held.unlock();
        changed_.notify_all();
        return r;
    }

    void work() {
        for (;;) {
            int i = 0;
            {
                std::unique_lock held(lock_);
                changed_.wait(held, [this] {
                    return stopping_ || next_ >= count_ || next_ < taken_ + ahead_;
                });
                if (stopping_ || next_ >= count_) return;
                i = next_++;
            }
            T r = make_(i);
            {
                const std::lock_guard held(lock_);
                done_[size_t(i)] = std::move(r);
            }
            changed_.notify_all();
        }
    }

    const int count_, ahead_;
    const Make make_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::optional<T>> done_;
    int next_ = 0, taken_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace tolvane
