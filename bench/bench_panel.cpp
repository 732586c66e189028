// From a changed value to the new picture on screen, as the parameter panel
// does it: each picture command drawn once from its menu item with its
// dialogs' presets in a window on the offscreen platform, the panel shown,
// then per iteration one value of the panel changed (two values in turn, so
// that every iteration draws a new picture), the command run again from the
// panel and the events it leaves handled, its paint among them. Beside each, the same command's
// bare draw (BM_Draw, as in tolvane-bench), so that the two are compared within one run. A window
// of its own, so this is a program of its own: tolvane-bench stays free of widgets.
#include "app/CommandTable.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/frmTolvane.h"
#include "bench/BareDraw.h"
#include "core/Pace.h"
#include "core/RuntimeFolder.h"
#include "dialogs/ui/ModelView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace tolvane {

namespace {

// The offscreen platform has no window manager to tell a fixed size to, and
// says so at every one.
QtMessageHandler qtHandler = nullptr;
void quietSizeHints(QtMsgType type, const QMessageLogContext& where, const QString& text) {
    if (text == QLatin1String("This plugin does not support propagateSizeHints()")) return;
    if (qtHandler) qtHandler(type, where, text);
}

// The random pictures are drawn from this seed, as `tolvane-render --seed 1`
// draws them, so that every run of the benchmark times the same points.
constexpr uint64_t kSeed = 1;

// Draws `cmd` from its menu item, each dialog answered with its presets. The
// panel's record of the command is begun again with kSeed while the first
// dialog is open: the window seeded it from the clock.
bool drawWithPresets(frmTolvane& w, const Command& cmd) {
    const State before = w.state();
    bool first = true;
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* view = qobject_cast<ModelView*>(QApplication::activeModalWidget());
        if (!view) return;
        if (first) w.parameterPanel().begin(cmd, before, kSeed);
        first = false;
        const QString ok = view->model().defaultButton();
        view->press(ok.isEmpty() ? QStringLiteral("Command1") : ok);
    });
    answer.start();
    w.runCommand(cmd);
    answer.stop();
    if (cmd.dialogs[0] == DialogId::None) {
        w.parameterPanel().begin(cmd, before, kSeed);
        w.parameterPanel().end();
    }
    return w.parameterPanel().command() == &cmd;
}

// The window, drawing at once.
struct Window {
    State st;
    frmTolvane w{st, QStringLiteral(TOLVANE_DEFAULT_OPTIONS)};
    Window() {
        w.state().frm.pace = Pace::AtOnce;
        w.runControl().paceRate = paceRate(Pace::AtOnce);
        w.show();
        QApplication::processEvents(); // framed and fitted
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
};

// Counts the paints of the widget it watches.
class PaintCount : public QObject {
  public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        n += e->type() == QEvent::Paint;
        return false;
    }
};

void changedValueOnScreen(benchmark::State& s, const Command* c) {
    Window window;
    frmTolvane& w = window.w;
    if (!drawWithPresets(w, *c)) {
        s.SkipWithError("the command did not draw from its presets");
        return;
    }
    w.item(QStringLiteral("ParameterPanel"))->trigger();
    QApplication::processEvents();
    ParameterPanel& panel = w.parameterPanel();

    // The first value of the first dialog, and one slider step from it. The
    // spin chart has no dialog: its picture is only drawn again.
    int field = -1;
    QString values[2];
    if (!panel.groups().isEmpty() && panel.groups().first().dialog != DialogId::None) {
        const QList<PanelField>& fields = panel.groups().first().fields;
        for (int i = 0; i < fields.size() && field < 0; ++i)
            if (!fields[i].isList() && fields[i].positions() > 0) {
                field = i;
                values[0] = fields[i].text;
                values[1] = fields[i].stepped(1);
            }
    }
    PaintCount paints;
    w.drawingArea()->installEventFilter(&paints);
    int turn = 0;
    for (auto _ : s) {
        turn ^= 1;
        if (field >= 0) panel.setText(0, field, values[turn]);
        w.panelRuns().run();
        // The new picture painted, with the panel's new values.
        QApplication::processEvents();
    }
    for (const PanelGroup& g : panel.groups())
        for (const PanelField& f : g.fields)
            if (!f.refusal.isEmpty()) {
                s.SkipWithError(f.refusal.toStdString().c_str());
                return;
            }
    if (panel.seed() != kSeed) s.SkipWithError("the panel's picture is not seeded with kSeed");
    if (paints.n < s.iterations()) s.SkipWithError("a new picture was not painted");
    // At least one paint of the drawing area per new picture.
    s.counters["paints"] = benchmark::Counter(double(paints.n), benchmark::Counter::kAvgIterations);
    s.counters["width"] = w.drawingArea()->width();
    s.counters["height"] = w.drawingArea()->height();
}

} // namespace

// The console's report, and each benchmark's median real time (its only
// time when it ran once) kept for the comparison at the end.
class MedianKeeper : public benchmark::ConsoleReporter {
  public:
    // In colour on a terminal only, as the library's own report.
    MedianKeeper() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (median || single) ms[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The panel's path may take 1.3 times the bare draw, or the bare draw and
// 0.3 ms where that is more. Returns whether every picture timed meets it.
bool printComparison(const std::map<std::string, double>& ms) {
    std::printf("\n%-24s %10s %10s %7s  %s\n", "picture", "bare (ms)", "panel (ms)", "ratio",
                "<= max(1.3 x bare, bare + 0.3 ms)");
    bool all = true;
    for (const Command* c : pictureCommands()) {
        const auto bare = ms.find("BM_Draw/" + std::string(c->render));
        const auto panel = ms.find("BM_PanelChange/" + std::string(c->render));
        if (bare == ms.end() || panel == ms.end()) continue;
        const double b = bare->second, p = panel->second;
        const bool meets = p <= std::max(1.3 * b, b + 0.3);
        all = all && meets;
        std::printf("%-24s %10.2f %10.2f %7.2f  %s\n", c->render, b, p, p / b,
                    meets ? "yes" : "NO");
    }
    return all;
}

void registerPanelBenchmarks() {
    // Each command's two benchmarks one after the other, so that a change in
    // the machine's load between commands hits both alike.
    for (const Command* c : pictureCommands()) {
        const std::string name = c->render;
        benchmark::RegisterBenchmark(("BM_Draw/" + name).c_str(), bench::drawDirectly, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_PanelChange/" + name).c_str(), changedValueOnScreen, c)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace tolvane

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads the drawing pace from the desktop's settings: none of
    // the user's here, and nothing written there.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const auto runtime = tolvane::privateRuntimeFolder();
    tolvane::qtHandler = qInstallMessageHandler(tolvane::quietSizeHints);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    tolvane::registerPanelBenchmarks();
    tolvane::MedianKeeper report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    return tolvane::printComparison(report.ms) ? 0 : 1;
}
