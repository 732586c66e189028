#pragma once
// A picture command drawn bare, without a window: its dialogs answered with
// their presets, the engine, the text and the recording, at the window's
// 624 x 400. tolvane-bench times it as BM_Draw; tolvane-bench-panel times it
// beside the panel's path, so that both come from the same run.
#include "app/CommandTable.h"
#include "core/Startup.h"
#include "surface/CanvasRecorder.h"

#include <benchmark/benchmark.h>

namespace tolvane::bench {

class PresetHost : public CommandHost {
  public:
    void message(const QString&, const QString&, Icon) override {}
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    void runDialog(DialogModel& d) override { d.accept(nullptr); }
    void setBusyPointer(bool) override {}
    void yieldEvents() override {}
};

inline const QSize kPicture(624, 400);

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

inline void drawDirectly(benchmark::State& s, const Command* c) {
    Drawn d(*c);
    for (auto _ : s) {
        d.draw();
        benchmark::DoNotOptimize(d.surf.image().constBits());
    }
}

} // namespace tolvane::bench
