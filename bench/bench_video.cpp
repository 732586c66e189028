// Video frames at 1280 x 720: the encoders alone (the frames made
// beforehand), and the drawing that makes them. The frames are the default
// rest source's build-up as --video --frame 1280x720 takes it: the command
// drawn at the scale that fits (1.8), 60 frames evenly spaced in engine
// time, each centred on the background.
#include "bench/BareDraw.h"
#include "core/View.h"
#include "output/VideoWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace tolvane {

namespace {

using bench::kPicture;

constexpr int kFrames = 60;
const QSize kFrame(1280, 720);

// The rest source drawn at the frame's scale, its frames taken as the run
// reaches their times (the total from a first drawing) and centred in a
// frame; `keep` receives them.
struct BuildUpFrames {
    State st;
    Surface surf{kPicture, 96, fitPicture(kFrame, kPicture).scale};
    bench::PresetHost host;
    RunControl run;
    RandomSource random{1};
    Context ctx{st, surf, host, run, random};
    const Command& command;
    QImage frame{kFrame, QImage::Format_RGB32};
    double total = 0;

    explicit BuildUpFrames(const Command& c) : command(c) {
        startupSequence(st, surf, QStringLiteral(TOLVANE_DEFAULT_OPTIONS), [](const QString&) {});
        draw(nullptr);
        total = run.commandTime;
        frame.fill(surf.backColor());
    }
    void take(std::vector<QImage>* keep) {
        const QImage& p = surf.image();
        const int x = (kFrame.width() - p.width()) / 2, y = (kFrame.height() - p.height()) / 2;
        for (int row = 0; row < p.height(); ++row)
            std::memcpy(frame.scanLine(y + row) + x * 4, p.constScanLine(row),
                        size_t(p.width()) * 4);
        if (keep) keep->push_back(frame.copy());
    }
    void draw(std::vector<QImage>* keep) {
        int taken = 0;
        run.onStep = [&](double t) {
            if (total > 0 && taken < kFrames - 1 && t >= total * (taken + 1) / kFrames) {
                ++taken;
                take(keep);
            }
        };
        surf.setTextGrid();
        run.beginCommand();
        execute(ctx, command);
        run.endCommand();
        run.onStep = nullptr;
        while (taken++ < kFrames)
            take(keep);
    }
};

const Command& restSource() {
    return *findPicture(QStringLiteral("rest-source"));
}

// The drawing of a build-up with its frames taken and centred; a frame's
// share is the time over kFrames.
void drawFrames(benchmark::State& s) {
    BuildUpFrames b(restSource());
    for (auto _ : s) {
        b.draw(nullptr);
        benchmark::DoNotOptimize(b.frame.constBits());
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * kFrames);
}

// The encoder alone: the 60 frames into a file (opened, encoded, finished,
// put in place), per iteration.
void encodeFrames(benchmark::State& s, VideoFormat format) {
    std::vector<QImage> frames;
    BuildUpFrames(restSource()).draw(&frames);
    QTemporaryDir dir;
    const FileName file = FileName::fromQString(dir.filePath(
        format == VideoFormat::Mp4 ? QStringLiteral("v.mp4") : QStringLiteral("v.webm")));
    for (auto _ : s) {
        VideoWriter w(file, format);
        bool ok = w.open(kFrame, 20, 0xff000000);
        for (const QImage& f : frames)
            ok = ok && w.addFrame(f);
        if (!ok || !w.finish()) s.SkipWithError(qPrintable(w.error()));
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * kFrames);
    s.counters["bytes"] = double(QFileInfo(QString::fromLocal8Bit(file.bytes())).size());
}

} // namespace

void registerVideoBenchmarks() {
    benchmark::RegisterBenchmark("BM_VideoDraw/rest-source", drawFrames)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_VideoEncode/mp4", encodeFrames, VideoFormat::Mp4)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_VideoEncode/webm", encodeFrames, VideoFormat::WebM)
        ->Unit(benchmark::kMillisecond);
}

} // namespace tolvane
