// Each engine drawing into the surface against its physical limit: a bare
// loop computing the same coordinates and writing the same pixels into a
// plain pixel array. Prints both and their ratio.
#include "engines/Aberration.h"
#include "engines/Gravity.h"
#include "engines/LinePulse.h"
#include "engines/SpinDistribution.h"
#include "engines/Trajectory.h"
#include "surface/Palette.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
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
    bool confirm(const QString&, const QString&) override { return true; }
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

// The line-pulse pictures with their defaults: v/c 0.1, rmax 180, 987 steps.
struct LineSetup : Setup {
    explicit LineSetup(int16_t picture)
        : Setup(picture == SimKind::Dragging || picture == SimKind::Aberration ? 0.1 : 0) {
        st.simKind = picture;
        st.vc = 0.1;
        st.rmax = 180;
        st.frm.wavelen = 10;
    }
};

// The limit of a line-pulse picture: the same steps, weights, random draws
// and coordinates, one pixel store per point.
void limitLinePulse(Pixels& p, RandomSource& rnd, const State& st) {
    const double c = st.clight, om = st.omega1, lambda = (kTwoPi * c) / om;
    const double v = st.vc * c, k = (om * v) / (c * c);
    const int16_t picture = st.simKind;
    const double weight = picture == SimKind::Aberration    ? 200
                          : picture == SimKind::Schrodinger ? 20
                                                            : 8;
    auto uniform = [&rnd] { return double(float(uint32_t(rnd.uniform() * 0x1p24)) * 0x1p-24f); };
    double t = 0.01, Y = 0;
    do {
        const double R = c * t, Phi = om * t, dth = lambda * lambda / (R + 0.5 * lambda) / lambda;
        for (int l = 1; l <= 2; ++l) {
            const double ph = kPi * (l - 1) + Phi;
            const double X = R * std::cos(ph);
            Y = -R * std::sin(ph);
            double w;
            if (picture == SimKind::Aberration) {
                w = Aberr(st, v, ph);
            } else if (picture == SimKind::Schrodinger) {
                const double cs = std::cos(X * k);
                w = cs * cs;
            } else {
                w = DeltaR(st, v, R, ph);
            }
            const double n = w * weight;
            const int count = std::isfinite(n) ? int(std::clamp(n, -32768.0, 32767.0)) : 0;
            const uint32_t colour = paletteColor(l + 10);
            for (int i = 1; i <= count; ++i) {
                const double A = (uniform() - 0.5) * dth;
                const double S = (uniform() * lambda + R) + (c * A) / om;
                p.put(float(std::cos(ph + A) * S), float(-std::sin(ph + A) * S), colour);
            }
        }
        t += dth / om;
    } while (Y < st.rmax);
}

template <int16_t Picture> void BM_Engine_line(benchmark::State& s) {
    LineSetup u(Picture);
    for (auto _ : s)
        LPDist(u.ctx, u.st.jmode);
}
template <int16_t Picture> void BM_Limit_line(benchmark::State& s) {
    const LineSetup u(Picture);
    Pixels p;
    RandomSource rnd(1);
    for (auto _ : s) {
        limitLinePulse(p, rnd, u.st);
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
BENCHMARK(BM_Engine_line<SimKind::Dragging>)
    ->Name("BM_Engine_dragging")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Limit_line<SimKind::Dragging>)
    ->Name("BM_Limit_dragging")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_line<SimKind::NonRelDragging>)
    ->Name("BM_Engine_nonreldrag")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Limit_line<SimKind::NonRelDragging>)
    ->Name("BM_Limit_nonreldrag")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_line<SimKind::Aberration>)
    ->Name("BM_Engine_aberration")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Limit_line<SimKind::Aberration>)
    ->Name("BM_Limit_aberration")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_line<SimKind::Schrodinger>)
    ->Name("BM_Engine_schrodinger")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Limit_line<SimKind::Schrodinger>)
    ->Name("BM_Limit_schrodinger")
    ->Unit(benchmark::kMicrosecond);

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
    std::printf("\n%-12s %12s %12s %7s\n", "engine", "engine us", "limit us", "ratio");
    for (const char* e : {"rest", "moving", "gravity", "spin", "dragging", "nonreldrag",
                          "aberration", "schrodinger"}) {
        const auto a = rep.times.find(std::string("BM_Engine_") + e);
        const auto b = rep.times.find(std::string("BM_Limit_") + e);
        if (a == rep.times.end() || b == rep.times.end()) continue;
        std::printf("%-12s %12.1f %12.1f %7.2f\n", e, a->second, b->second, a->second / b->second);
    }
    return 0;
}
