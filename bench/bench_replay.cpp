// Drawing a picture again from its recorded calls, as full screen does: each
// picture command with its dialogs' presets, recorded once at the window's
// 624 x 400, then replayed into the full-screen placement of a 1920 x 1080
// area at device pixel ratio 1 and 2. Beside it, the command drawn directly
// at 624 x 400 (dialogs, engine and text), and the timeline's slider moved
// (BM_Seek: the picture of a moment drawn again at 624 x 400).
#include "app/Timeline.h"
#include "bench/BareDraw.h"
#include "core/View.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace tolvane {

namespace {

using bench::Drawn;
using bench::kPicture;

void replayFullScreen(benchmark::State& s, const Command* c, double ratio) {
    const Drawn d(*c);
    const double scale = fitPicture(QSize(1920, 1080), kPicture).scale * ratio;
    // As the window does: the full-screen image made once, then cleared
    // and drawn again for each change of view.
    Surface big(kPicture, 96, scale);
    for (auto _ : s) {
        big.reset(kPicture, scale);
        replay(d.recorder.ops(), big);
        benchmark::DoNotOptimize(big.image().constBits());
    }
    const QSize device = big.image().size();
    s.counters["calls"] = double(d.recorder.ops().size());
    s.counters["width"] = device.width();
}

// The timeline's slider moved to `position`: the picture of that moment
// drawn again from the recording into the window's 624 x 400 image, as
// PictureView does (the image cleared, the calls up to the mark replayed).
void seek(benchmark::State& s, const Command* c, int position) {
    Drawn d(*c);
    Timeline timeline(d.recorder);
    d.run.onStep = [&timeline](double t) { timeline.step(t); };
    d.draw();
    timeline.runEnds(d.run.commandTime);
    if (!timeline.usable()) {
        s.SkipWithError("no timeline");
        return;
    }
    const std::optional<size_t> calls = timeline.callsAt(position);
    Surface shown(kPicture, 96);
    for (auto _ : s) {
        shown.reset(kPicture, 1);
        replay(d.recorder.ops(), shown, ReplayText::Drawn, calls.value_or(SIZE_MAX));
        benchmark::DoNotOptimize(shown.image().constBits());
    }
    s.counters["calls"] = double(calls.value_or(d.recorder.ops().size()));
}

} // namespace

void registerReplayBenchmarks() {
    for (const Command* c : pictureCommands()) {
        const std::string name = c->render;
        benchmark::RegisterBenchmark(("BM_Draw/" + name).c_str(), bench::drawDirectly, c)
            ->Unit(benchmark::kMillisecond);
        for (const double ratio : {1.0, 2.0})
            benchmark::RegisterBenchmark(
                ("BM_Replay1080/" + name + (ratio == 1 ? "/ratio1" : "/ratio2")).c_str(),
                replayFullScreen, c, ratio)
                ->Unit(benchmark::kMillisecond);
        for (const int position : {Timeline::kPositions / 2, Timeline::kPositions})
            benchmark::RegisterBenchmark(
                ("BM_Seek/" + name + (position == Timeline::kPositions ? "/end" : "/middle"))
                    .c_str(),
                seek, c, position)
                ->Unit(benchmark::kMillisecond);
    }
}

} // namespace tolvane
