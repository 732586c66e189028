// From a changed value to the new picture on screen, as the parameter panel
// does it: each picture command drawn once from its menu item with its
// dialogs' presets in a window on the offscreen platform, the panel shown,
// then per iteration one value of the panel changed (two values in turn, so
// that every iteration draws a new picture), the command run again from the
// panel and the drawing area painted. A window of its own, so this is a
// program of its own: tolvane-bench stays free of widgets.
#include "app/CommandTable.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/frmTolvane.h"
#include "core/Pace.h"
#include "core/RuntimeFolder.h"
#include "dialogs/ui/ModelView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>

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
    w.panelAction(CommandHost::PanelAction::Toggle);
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
        w.runPanel();
        w.drawingArea()->repaint();
    }
    for (const PanelGroup& g : panel.groups())
        for (const PanelField& f : g.fields)
            if (!f.refusal.isEmpty()) {
                s.SkipWithError(f.refusal.toStdString().c_str());
                return;
            }
    if (panel.seed() != kSeed) s.SkipWithError("the panel's picture is not seeded with kSeed");
    // At least one paint of the drawing area per new picture.
    s.counters["paints"] = benchmark::Counter(double(paints.n), benchmark::Counter::kAvgIterations);
    s.counters["width"] = w.drawingArea()->width();
    s.counters["height"] = w.drawingArea()->height();
}

} // namespace

void registerPanelBenchmarks() {
    for (const Command* c : pictureCommands())
        benchmark::RegisterBenchmark(("BM_PanelChange/" + std::string(c->render)).c_str(),
                                     changedValueOnScreen, c)
            ->Unit(benchmark::kMillisecond);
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
