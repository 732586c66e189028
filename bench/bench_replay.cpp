// Drawing a picture again from its recorded calls, as full screen does: each
// picture command with its dialogs' presets, recorded once at the window's
// 624 x 400, then replayed into the full-screen placement of a 1920 x 1080
// area at device pixel ratio 1 and 2. Beside it, the command drawn directly
// at 624 x 400 (dialogs, engine and text).
#include "app/CommandTable.h"
#include "core/Startup.h"
#include "core/View.h"
#include "surface/CanvasRecorder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace tolvane {

namespace {

class PresetHost : public CommandHost {
  public:
    void message(const QString&, const QString&, Icon) override {}
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    void runDialog(DialogModel& d) override { d.accept(nullptr); }
    void setBusyPointer(bool) override {}
    void yieldEvents() override {}
};

const QSize kPicture(624, 400);

// A window's picture, without the window: the command draws through a
// picture recorder that lives from one picture to the next.
struct Drawn {
    State st;
    Surface surf{kPicture, 96};
    PictureRecorder recorder{surf};
    PresetHost host;
    RunControl run;
    RandomSource random{1};
    Context ctx{st, surf, host, run, random, &recorder, &recorder};
    const Command& command;

    explicit Drawn(const Command& c) : command(c) {
        startupSequence(st, surf, QStringLiteral(TOLVANE_DEFAULT_OPTIONS), [](const QString&) {});
        draw();
    }
    void draw() {
        surf.setTextGrid();
        recorder.clear();
        run.beginCommand();
        execute(ctx, command);
        run.endCommand();
    }
};

void drawDirectly(benchmark::State& s, const Command* c) {
    Drawn d(*c);
    for (auto _ : s) {
        d.draw();
        benchmark::DoNotOptimize(d.surf.image().constBits());
    }
}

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
        benchmark::RegisterBenchmark(("BM_Draw/" + name).c_str(), drawDirectly, c)
            ->Unit(benchmark::kMillisecond);
        for (const double ratio : {1.0, 2.0})
            benchmark::RegisterBenchmark(
                ("BM_Replay1080/" + name + (ratio == 1 ? "/ratio1" : "/ratio2")).c_str(),
                replayFullScreen, c, ratio)
                ->Unit(benchmark::kMillisecond);
    }
}

} // namespace tolvane
