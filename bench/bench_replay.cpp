// Drawing a picture again from its recorded calls, as full screen does: each
// picture command with its dialogs' presets, recorded once at the window's
// 624 x 400, then replayed into the full-screen placement of a 1920 x 1080
// area at device pixel ratio 1 and 2. Beside it, the command drawn directly
// at 624 x 400 (dialogs, engine and text).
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
    }
}

} // namespace tolvane
