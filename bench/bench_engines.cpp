// Each engine drawing into the surface against its physical limit: a bare
// loop computing the same coordinates and writing the same pixels into a
// plain pixel array. Prints both and their ratio.
#include "engines/Aberration.h"
#include "engines/Coulomb.h"
#include "engines/Gravity.h"
#include "engines/LinePulse.h"
#include "engines/PropagationFront.h"
#include "engines/SpinDistribution.h"
#include "engines/Trajectory.h"
#include "engines/commands/CoulombCommands.h"
#include "engines/commands/LinePulseCommands.h"
#include "engines/commands/PropagationFrontCommands.h"
#include "engines/commands/TrajectoryCommands.h"
#include "surface/CanvasRecorder.h"
#include "surface/Palette.h"
#include "surface/VectorCanvas.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace tolvane;

namespace {

// Engines are called directly here, so no dialog needs answering: messages are dropped, both
// questions are answered yes, and runDialog leaves the dialog as it is.
class NullHost : public CommandHost {
  public:
    void message(const QString&, const QString&, Icon) override {}
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    bool askYesNo(const QString&, const QString&) override { return true; }
    void runDialog(DialogModel&) override {}
    void setBusyPointer(bool) override {}
    void yieldEvents() override {}
};

// One size for the engine's surface and the limit's pixel array, so that both write the same
// number of pixels.
constexpr int W = 624, H = 397;

struct Setup {
    State st;
    Surface surf{QSize(W, H), 96};
    NullHost host;
    RunControl run;
    RandomSource random{1};
    Context ctx{st, surf, host, run, random};
    // gamma follows from vc: 0 gives 1, and 0.1 gives 1/sqrt(0.99), about 1.005, the value
    // BM_Limit_moving passes as a literal.
    Setup(double vc = 0) {
        st.clight = 20;
        st.omega1 = 12;
        st.accel = 0.05;
        st.rmax = 250;
        st.frm.dt = 0.001;
        st.knode = 2;
        st.vc = vc;
        st.gamma = vc == 0 ? 1 : 1 / std::sqrt(1 - vc * vc);
        // Colour entries 1 to 8 are set to 9 to 16. Entry 0 is left as the state has it.
        for (int i = 1; i <= 8; ++i)
            st.frm.colorTable[i] = int16_t(i + 8);
        surf.setTextGrid();
    }
};

// The limit: same arithmetic, one pixel store per point, nothing else.
struct Pixels {
    // One pixel per element, row by row, starting at zero and never cleared between iterations, so
    // later passes overwrite the same cells.
    std::vector<uint32_t> px = std::vector<uint32_t>(size_t(W) * H);
    void put(double x, double y, uint32_t c) {
        // Maps plot x from -319 to 319 and y from -199 to 199 onto the array. For example, x = 0
        // gives column 312 and y = 0 gives row 198. The edges x = 319 and y = 199 land on W and H
        // and are dropped.
        const double fx = (x + 319) * (W / 638.0), fy = (y + 199) * (H / 398.0);
        if (fx >= 0 && fx < W && fy >= 0 && fy < H) px[size_t(fy) * W + size_t(fx)] = c;
    }
};

// With knode 2 the nodes are pi apart. Only the last node's Y ends the loop, which stops once it
// reaches rmax. Each coordinate is rounded to float before the pixel mapping.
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

// When a*sin(th) is within 1e-6 of zero, the radius c(e^(as t) - 1)/as is replaced by its limit
// c*t, so the division never goes near zero. The loop stops on |Y| of the last node.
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

// om is 1/(2 pi), so cw is 2 pi. For r = 1, Lz = 62.83 / sqrt(39.48 + 1), about 9.88, which puts
// the first point at (-199, 90.12).
void limitSpin(Pixels& p) {
    std::fill(p.px.begin(), p.px.end(), 0u); // the chart clears the area first
    const double om = 1 / kTwoPi, cw = 1 / om;
    for (int i = 1; i <= 300; ++i) {
        const double r = i, Lz = (10 * r / om) / std::sqrt(cw * cw + r * r);
        p.put(float(-200 + r), float(100 - Lz), paletteColor(12));
    }
}

// Pixels of text printed on the surface, found once outside the timing: the
// limit only stores them.
using TextPixels = std::vector<std::pair<size_t, uint32_t>>;
// Prints on a fresh surface and keeps every pixel that is not black, together with its index y*W +
// x. A black text pixel would therefore be lost.
TextPixels textPixels(const std::function<void(Surface&)>& print) {
    Surface s(QSize(W, H), 96);
    s.setTextGrid();
    print(s);
    TextPixels out;
    const QImage& img = s.image();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (img.pixel(x, y) != qRgb(0, 0, 0))
                out.push_back({size_t(y) * W + x, img.pixel(x, y)});
    return out;
}

// Plain stores, no blending: whatever was drawn there before is replaced.
void putText(Pixels& p, const TextPixels& text) {
    for (const auto& [i, c] : text)
        p.px[i] = c;
}

// A line between two plot points, one pixel per step along the longer axis.
void putLine(Pixels& p, double x1, double y1, double x2, double y2, uint32_t c) {
    const double ax = (x1 + 319) * (W / 638.0), ay = (y1 + 199) * (H / 398.0);
    const double bx = (x2 + 319) * (W / 638.0), by = (y2 + 199) * (H / 398.0);
    // The step count is the longer span in pixels plus one, and the loop stores n + 1 points. For
    // example, plot (0,0) to (10,0) spans about 9.8 columns, so n is 10.
    const int n = int(std::max(std::fabs(bx - ax), std::fabs(by - ay))) + 1;
    for (int k = 0; k <= n; ++k) {
        const double fx = ax + (bx - ax) * k / n, fy = ay + (by - ay) * k / n;
        if (fx >= 0 && fx < W && fy >= 0 && fy < H) p.px[size_t(fy) * W + size_t(fx)] = c;
    }
}

// A circle outline of radius 2 pixels around a plot point.
void putMarker(Pixels& p, double x, double y, uint32_t c) {
    // The twelve cells at distance 2 on the longer axis with the other offset at most 1. The four
    // corners are left out.
    static const int ring[][2] = {{-2, -1}, {-2, 0}, {-2, 1}, {2, -1}, {2, 0}, {2, 1},
                                  {-1, -2}, {0, -2}, {1, -2}, {-1, 2}, {0, 2}, {1, 2}};
    const int cx = int((x + 319) * (W / 638.0)), cy = int((y + 199) * (H / 398.0));
    for (const auto& d : ring) {
        const int px = cx + d[0], py = cy + d[1];
        if (px >= 0 && px < W && py >= 0 && py < H) p.px[size_t(py) * W + size_t(px)] = c;
    }
}

// The relativistic front with the dialog's v/c 0.4 and dt 0.5: 18 rings of
// 629 points, the markers, propagation and cross lines, and the location line.
void limitFront(Pixels& p, const TextPixels& text) {
    // g = 1/sqrt(0.84), about 1.091. t runs 0.5, 1.0, ... 9.0, which gives 18 rings. Steps of 0.5
    // add exactly in binary, so 9 is reached. Each ring has th from 0 to 6.28 in steps of 0.01,
    // which is 629 points.
    const double c = 20, v = 0.4 * c, g = 1 / std::sqrt(1 - 0.16), dt = 0.5;
    // The direction 5 pi / 4 picks the point on each ring that gets a marker and a line back to
    // that ring's source.
    const double cosP = std::cos(5 * kPi / 4), sinP = std::sin(5 * kPi / 4);
    // Indexed from 1, so 19 slots hold the 18 rings.
    double srcX[19], ptX[19], ptY[19];
    int n = 0;
    p.put(0, 0, paletteColor(10));
    for (double t = dt; t <= 9; t += dt) {
        const double R = c * t;
        for (double th = 0; th <= kTwoPi; th += 0.01)
            p.put(float(g * (R * std::cos(th) - v * t)), float(-R * std::sin(th)),
                  paletteColor(10));
        ++n;
        srcX[n] = -g * v * t;
        ptX[n] = g * (R * cosP - v * t);
        ptY[n] = -R * sinP;
    }
    // Markers and lines come after all the rings, so they overwrite ring pixels where they cross.
    for (int i = 1; i <= n; ++i) {
        putMarker(p, srcX[i], 0, paletteColor(11));
        putMarker(p, ptX[i], ptY[i], paletteColor(13));
        putLine(p, srcX[i], 0, ptX[i], ptY[i], paletteColor(15));
    }
    // The cross lines run through the last ring's point across the whole plot.
    putLine(p, -319, ptY[n], 319, ptY[n], paletteColor(11));
    putLine(p, ptX[n], -199, ptX[n], 199, paletteColor(11));
    putText(p, text);
}

// The Coulomb rest source with the dialog's presets: 18,767 steps of two
// nodes in Z+ mode, and its labels.
void limitCoulomb(Pixels& p, const TextPixels& text) {
    // The labels are stored before the curve here, so the curve's pixels win where they overlap.
    // limitFront stores its text last instead.
    putText(p, text);
    const int knode = 2;
    const double c = 20, om = 40, dt = 0.0005, rmax = 185, rxz = 0.065, ryz = 0.05;
    const double dphi = kTwoPi / knode;
    double t = 0, Y = 0;
    do {
        // Both tilt angles grow with the phase, at rates rxz and ryz.
        const double r = c * t, th = om * t, px = rxz * th, py = ryz * th;
        const double cx = std::cos(px), sx = std::sin(px), cy = std::cos(py), sy = std::sin(py);
        for (int i = 1; i <= knode; ++i) {
            const double phi = th + (i - 1) * dphi;
            const double xq = r * std::cos(phi), yq = r * std::sin(phi);
            const double a = xq * cx, b = xq * sx;
            Y = yq * cy - b * sy;
            // A point is stored only when its rotated depth yq*sin(py) + b*cos(py) is not
            // negative. Y is flipped for the screen, and the last node's Y ends the loop at rmax.
            if (yq * sy + b * cy >= 0) p.put(float(a), float(-Y), paletteColor(i + 10));
        }
        t += dt;
    } while (Y < rmax);
}

// The parameters are built once, outside the timing. The motion and the EngineRun are made anew
// inside every iteration, so their cost is timed.
void BM_Engine_rest(benchmark::State& s) {
    Setup u;
    const TrajectoryParams p = trajectoryParams(u.st, JMode::Constant);
    for (auto _ : s) {
        TrajectoryMotion motion{u.st.gamma, 0};
        EngineRun run(u.ctx);
        SPTrj(p, motion, u.surf, run);
    }
}
// Writing the rest source's picture as a vector file, from its recorded
// drawing calls; `bytes` is the file's size.
template <bool Pdf> void BM_Vector(benchmark::State& s) {
    // The drawing calls are recorded once, before the loop, so only the writing of the file is
    // timed.
    Setup u;
    PictureRecorder recorder(u.surf);
    u.ctx.drawOn = &recorder; // the driver's coordinates are recorded too
    {
        EngineRun run(u.ctx);
        TrajectoryMotion motion{1, 0};
        SPTrj(trajectoryParams(u.st, JMode::Constant), motion, recorder, run);
    }
    const QSize size = u.surf.size();
    QByteArray bytes;
    for (auto _ : s) {
        bytes = Pdf ? pdfBytes(recorder.ops(), size, QStringLiteral("rest"))
                    : svgBytes(recorder.ops(), size, QStringLiteral("rest"));
        benchmark::DoNotOptimize(bytes.data());
    }
    // The size of the file from the last iteration, and the number of recorded calls the file was
    // written from.
    s.counters["bytes"] = double(bytes.size());
    s.counters["calls"] = double(recorder.ops().size());
}

void BM_Limit_rest(benchmark::State& s) {
    Pixels p;
    for (auto _ : s) {
        limitTrajectory(p, 0, 1);
        benchmark::DoNotOptimize(p.px.data());
    }
}
void BM_Engine_moving(benchmark::State& s) {
    // With vc 0.1, the parameters use the state's jmode, not JMode::Constant as the rest and
    // gravity pictures do.
    Setup u(0.1);
    const TrajectoryParams p = trajectoryParams(u.st, u.st.jmode);
    for (auto _ : s) {
        TrajectoryMotion motion{u.st.gamma, u.st.vc};
        EngineRun run(u.ctx);
        SPTrj(p, motion, u.surf, run);
    }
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
    const TrajectoryParams p = trajectoryParams(u.st, JMode::Constant);
    for (auto _ : s) {
        TrajectoryMotion motion{u.st.gamma, 0};
        EngineRun run(u.ctx);
        GrTrj(p, motion, u.surf, run);
    }
}
void BM_Limit_gravity(benchmark::State& s) {
    Pixels p;
    for (auto _ : s) {
        limitGravity(p);
        benchmark::DoNotOptimize(p.px.data());
    }
}
// No EngineRun here: the chart draws straight from the colour table onto the surface.
void BM_Engine_spin(benchmark::State& s) {
    Setup u;
    for (auto _ : s)
        SpinChart(u.st.frm.colorTable, u.surf);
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
    explicit LineSetup(SimKind picture)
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
    // With c 20 and om 12, lambda = 40 pi / 12, about 10.47. v is 2, and k = 24/400 = 0.06.
    const double c = st.clight, om = st.omega1, lambda = (kTwoPi * c) / om;
    const double v = st.vc * c, k = (om * v) / (c * c);
    const SimKind picture = st.simKind;
    const double weight = picture == SimKind::Aberration    ? 200
                          : picture == SimKind::Schrodinger ? 20
                                                            : 8;
    // Each draw is truncated to a multiple of 2^-24 and goes through float before it is used.
    auto uniform = [&rnd] { return double(float(uint32_t(rnd.uniform() * 0x1p24)) * 0x1p-24f); };
    double t = 0.01, Y = 0;
    do {
        // dth = lambda / (R + lambda/2). At t = 0.01, R = 0.2 and dth is about 10.47/5.44, or
        // 1.93. The time then steps by dth/om, so the phase advances by dth.
        const double R = c * t, Phi = om * t, dth = lambda * lambda / (R + 0.5 * lambda) / lambda;
        for (int l = 1; l <= 2; ++l) {
            const double ph = kPi * (l - 1) + Phi;
            const double X = R * std::cos(ph);
            Y = -R * std::sin(ph);
            double w;
            if (picture == SimKind::Aberration) {
                w = Aberr(spiralParams(st), v, ph);
            } else if (picture == SimKind::Schrodinger) {
                const double cs = std::cos(X * k);
                w = cs * cs;
            } else {
                w = DeltaR(spiralParams(st), v, R, ph);
            }
            const double n = w * weight;
            // The weight times the picture's factor gives the number of points. A non-finite value
            // gives none, the value is clamped to the 16-bit range, and a count of zero or less
            // stores nothing.
            const int count = std::isfinite(n) ? int(std::clamp(n, -32768.0, 32767.0)) : 0;
            const uint32_t colour = paletteColor(l + 10);
            for (int i = 1; i <= count; ++i) {
                const double A = (uniform() - 0.5) * dth;
                // The radius is R plus a random part of a wavelength, shifted by c*A/om.
                const double S = (uniform() * lambda + R) + (c * A) / om;
                p.put(float(std::cos(ph + A) * S), float(-std::sin(ph + A) * S), colour);
            }
        }
        t += dth / om;
    } while (Y < st.rmax);
}

template <SimKind Picture> void BM_Engine_line(benchmark::State& s) {
    LineSetup u(Picture);
    const LinePulseParams p = linePulseParams(u.st);
    // The engine draws from u.random, which is not reseeded, so each iteration draws different
    // points. The limit's own RandomSource(1) advances the same way.
    for (auto _ : s) {
        EngineRun run(u.ctx);
        LPDist(p, u.surf, run, u.random);
    }
}
template <SimKind Picture> void BM_Limit_line(benchmark::State& s) {
    const LineSetup u(Picture);
    Pixels p;
    RandomSource rnd(1);
    for (auto _ : s) {
        limitLinePulse(p, rnd, u.st);
        benchmark::DoNotOptimize(p.px.data());
    }
}

// v/c 0.4, dt 0.5 and moving input, matching limitFront. The trace is made once and reused by
// every iteration.
void BM_Engine_front(benchmark::State& s) {
    Setup u(0.4);
    u.st.frm.dt = 0.5;
    u.st.inputMode = InputMode::Moving;
    const FrontParams p = frontParams(u.st);
    FrontTrace trace;
    for (auto _ : s) {
        EngineRun run(u.ctx);
        FPFrontP(p, trace, u.surf, run);
    }
}
void BM_Limit_front(benchmark::State& s) {
    Pixels p;
    // The location label as the front picture prints it at text cell (56, 1). Its pixels are found
    // once, before the timing.
    const TextPixels text = textPixels([](Surface& surf) {
        surf.LOCATE(56, 1);
        surf.printText(QStringLiteral("(x0 y0)=(00.0, 00.0)"));
    });
    for (auto _ : s) {
        limitFront(p, text);
        benchmark::DoNotOptimize(p.px.data());
    }
}
void BM_Engine_coulomb(benchmark::State& s) {
    // The values are set to limitCoulomb's constants: omega2 40, rmax 185, dt 0.0005, rxz 0.065
    // and ryz 0.05, at rest in Z+ mode.
    Setup u;
    u.st.omega2 = 40;
    u.st.rmax = 185;
    u.st.frm.dt = 0.0005;
    u.st.rxz = 0.065;
    u.st.ryz = 0.05;
    u.st.inputMode = InputMode::Rest;
    u.st.frm.axisMode = AxisMode::ZPlus;
    u.st.vc = 0;
    const CoulombParams p = coulombParams(u.st);
    for (auto _ : s) {
        CoulombLeft left;
        EngineRun run(u.ctx);
        CLTrj(p, left, u.surf, run);
    }
}
void BM_Limit_coulomb(benchmark::State& s) {
    Pixels p;
    const TextPixels text = textPixels([](Surface& surf) {
        // The labels and text cells the Coulomb rest picture prints, found once outside the
        // timing.
        const std::pair<const char*, QPoint> labels[] = {{"source location", {5, 0}},
                                                         {"(x0,y0)=( 0 , 0 )", {5, 1}},
                                                         {"knode= 2 ", {5, 2}},
                                                         {"relative velocity", {55, 0}},
                                                         {"v/c =  0 ", {55, 1}}};
        for (const auto& [text, at] : labels) {
            surf.LOCATE(at.x(), at.y());
            surf.printText(QLatin1String(text));
        }
    });
    for (auto _ : s) {
        limitCoulomb(p, text);
        benchmark::DoNotOptimize(p.px.data());
    }
}

BENCHMARK(BM_Engine_rest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Vector<false>)->Name("BM_Vector_svg_rest")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vector<true>)->Name("BM_Vector_pdf_rest")->Unit(benchmark::kMillisecond);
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
BENCHMARK(BM_Engine_front)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Limit_front)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_coulomb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Limit_coulomb)->Unit(benchmark::kMicrosecond);

// Keeps each run's adjusted real time under its full name, with a later run of the same name
// replacing an earlier one, and then passes the runs on to the console report.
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

namespace tolvane {
void registerReplayBenchmarks();
void registerVideoBenchmarks();
} // namespace tolvane

int main(int argc, char** argv) {
    // Set before the QGuiApplication exists, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the text of the spin chart
    benchmark::Initialize(&argc, argv);
    // The benchmarks registered by these two functions run with this file's own, under the same
    // filter and reporter.
    tolvane::registerReplayBenchmarks();
    tolvane::registerVideoBenchmarks();
    RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    // The times are in each benchmark's own unit, microseconds for every pair compared. The ratio
    // is the engine's time over the limit's.
    std::printf("\n%-12s %12s %12s %7s\n", "engine", "engine us", "limit us", "ratio");
    for (const char* e : {"rest", "moving", "gravity", "spin", "dragging", "nonreldrag",
                          "aberration", "schrodinger", "front", "coulomb"}) {
        const auto a = rep.times.find(std::string("BM_Engine_") + e);
        const auto b = rep.times.find(std::string("BM_Limit_") + e);
        // A pair is skipped when either benchmark did not run, for example because a filter left
        // it out.
        if (a == rep.times.end() || b == rep.times.end()) continue;
        std::printf("%-12s %12.1f %12.1f %7.2f\n", e, a->second, b->second, a->second / b->second);
    }
    return 0;
}
