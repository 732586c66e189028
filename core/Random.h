#pragma once
// The random numbers of a run: uniform in [0, 1). The window seeds it from the
// clock at every run, the renderer from --seed, tests with a fixed number, so
// the same seed gives the same picture everywhere.
#include <chrono>
#include <cstdint>
#include <random>

namespace tolvane {

class RandomSource {
  public:
    explicit RandomSource(uint64_t seed = 0) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // The seed taken, so that the same picture can be drawn again.
    uint64_t seedFromClock() {
        const auto s = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
        seed(s);
        return s;
    }
    // 53 random bits scaled into [0, 1): the same numbers with every library.
    double uniform() { return double(gen_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 gen_;
};

} // namespace tolvane
