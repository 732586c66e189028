// Each engine drawing into the surface against its physical limit: a bare
// loop computing the same coordinates and writing the same pixels into a
// plain pixel array. Prints both and their ratio.
#include "engines/Gravity.h"
#include "engines/SpinDistribution.h"
#include "engines/Trajectory.h"
#include "surface/Palette.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace tolvane;

namespace {

class NullHost : public CommandHost {
  public:
    void message(const QString&, const QString&, Icon) override {}
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    void runDialog(DialogModel&) override {}
    void setBusyPointer(bool) override {}
    void yieldEvents() override {}
};

constexpr int W = 624, H = 397;

struct Setup {
    State st;
    Surface surf{QSize(W, H), 96};
    NullHost host;
    RunControl run;
    RandomSource random{1};
    Context ctx{st, surf, host, run, random};
    Setup(double vc = 0) {
        st.clight = 20;
        st.omega1 = 12;
        st.accel = 0.05;
        st.rmax = 250;
        st.frm.dt = 0.001;
        st.knode = 2;
        st.vc = vc;
        st.gamma = vc == 0 ? 1 : 1 / std::sqrt(1 - vc * vc);
        for (int i = 1; i <= 8; ++i)
            st.frm.colorTable[i] = int16_t(i + 8);
        surf.setTextGrid();
    }
};

// The limit: same arithmetic, one pixel store per point, nothing else.
struct Pixels {
    std::vector<uint32_t> px = std::vector<uint32_t>(size_t(W) * H);
    void put(double x, double y, uint32_t c) {
        const double fx = (x + 319) * (W / 638.0), fy = (y + 199) * (H / 398.0);
        if (fx >= 0 && fx < W && fy >= 0 && fy < H) px[size_t(fy) * W + size_t(fx)] = c;
    }
};

void limitTrajectory(Pixels& p, double vc, double gamma) {
    const int knode = 2;
    const double delta = kTwoPi / knode, c = 20, om = 12, dt = 0.001, rmax = 250;
    double t = 0, Y = 0;
    do {
        const double R = c * t, W_ = om * t, P = c * vc;
        for (int i = 1; i <= knode; ++i) {
            const double th = W_ + (i - 1) * delta;
            const double X = gamma * (R * std::cos(th) - P * t);
            Y = -R * std::sin(th);
            p.put(float(X), float(Y), paletteColor(i + 10));
        }
        t += dt;
    } while (Y < rmax);
}

void limitGravity(Pixels& p) {
    const int knode = 2;
    const double delta = kTwoPi / knode, c = 20, om = 12, dt = 0.001, rmax = 250, a = 0.05;
    double t = 0, Y = 0;
    do {
        const double W_ = om * t;
        for (int i = 1; i <= knode; ++i) {
            const double th = W_ + (i - 1) * delta, s = std::sin(th), as = a * s;
            const double r = std::fabs(as) < 1e-6 ? c * t : c * (std::exp(as * t) - 1) / as;
            Y = -r * s;
            p.put(float(r * std::cos(th)), float(Y), paletteColor(i + 10));
        }
        t += dt;
    } while (std::fabs(Y) < rmax);
}

void limitSpin(Pixels& p) {
    std::fill(p.px.begin(), p.px.end(), 0u); // the chart clears the area first
    const double om = 1 / kTwoPi, cw = 1 / om;
    for (int i = 1; i <= 300; ++i) {
        const double r = i, Lz = (10 * r / om) / std::sqrt(cw * cw + r * r);
        p.put(float(-200 + r), float(100 - Lz), paletteColor(12));
    }
}

void BM_Engine_rest(benchmark::State& s) {
    Setup u;
    for (auto _ : s) {
        double v = 0;
        const int16_t m = 0;
        SPTrj(u.ctx, m, v);
    }
}
void BM_Limit_rest(benchmark::State& s) {
    Pixels p;
    for (auto _ : s) {
        limitTrajectory(p, 0, 1);
        benchmark::DoNotOptimize(p.px.data());
    }
}
void BM_Engine_moving(benchmark::State& s) {
    Setup u(0.1);
    for (auto _ : s)
        SPTrj(u.ctx, u.st.jmode, u.st.vc);
}
void BM_Limit_moving(benchmark::State& s) {
    Pixels p;
    for (auto _ : s) {
        limitTrajectory(p, 0.1, 1 / std::sqrt(0.99));
        benchmark::DoNotOptimize(p.px.data());
    }
}
void BM_Engine_gravity(benchmark::State& s) {
    Setup u;
    for (auto _ : s) {
        double v = 0;
        const int16_t m = 0;
        GrTrj(u.ctx, m, v);
    }
}
void BM_Limit_gravity(benchmark::State& s) {
    Pixels p;
    for (auto _ : s) {
        limitGravity(p);
        benchmark::DoNotOptimize(p.px.data());
    }
}
void BM_Engine_spin(benchmark::State& s) {
    Setup u;
    for (auto _ : s)
        SpinDis_Click(u.ctx);
}
void BM_Limit_spin(benchmark::State& s) {
    Pixels p;
    for (auto _ : s) {
        limitSpin(p);
        benchmark::DoNotOptimize(p.px.data());
    }
}

BENCHMARK(BM_Engine_rest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Limit_rest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_moving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Limit_moving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_gravity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Limit_gravity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_spin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Limit_spin)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the text of the spin chart
    benchmark::Initialize(&argc, argv);
    RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    std::printf("\n%-10s %12s %12s %7s\n", "engine", "engine us", "limit us", "ratio");
    for (const char* e : {"rest", "moving", "gravity", "spin"}) {
        const auto a = rep.times.find(std::string("BM_Engine_") + e);
        const auto b = rep.times.find(std::string("BM_Limit_") + e);
        if (a == rep.times.end() || b == rep.times.end()) continue;
        std::printf("%-10s %12.1f %12.1f %7.2f\n", e, a->second, b->second, a->second / b->second);
    }
    return 0;
}
