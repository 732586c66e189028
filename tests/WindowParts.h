#pragma once
// The window's widget-free parts wired as the window wires them, with the
// widgets' side recorded instead of shown and the zero timer a queue the test
// drains: the state read from a default options file, a surface drawn
// through a picture recorder, dialogs accepted on their presets.
#include "Fixtures.h"
#include "TestHost.h"
#include "app/WindowCommands.h"
#include "core/Startup.h"

#include <QGuiApplication>
#include <QPalette>

#include <deque>
#include <functional>

namespace tolvane::test {

// A scene's value by its name; empty when it has none.
inline QString valueIn(const QList<SceneValue>& values, const QString& name) {
    for (const SceneValue& v : values)
        if (v.name == name) return v.text;
    return {};
}

struct WindowParts {
    QTemporaryDir dir;
    State st;
    Surface surf{QSize(624, 400), 96};
    PictureRecorder picture;
    TestHost host;
    RunControl run;
    RandomSource random;
    Context ctx{st, surf, host, run, random, &picture, &picture};
    ParameterPanel panel;
    std::deque<std::function<void()>> queued; // the zero timer
    PinnedPicture pin{st.frm.pinned};
    PictureView view{surf, picture, pin, host, later()};
    WindowTitle title{run, st, view};
    PanelRuns runs{ctx, panel, picture, view, later()};
    WindowScenes scenes{ctx, panel, runs, view};
    WindowCommands commands{{ctx, picture, panel, pin, view, title, runs, scenes}};

    // The widgets' side, as it was asked.
    QSize area{624, 400};
    double ratio = 1;
    QList<QRect> placements;
    QStringList titles, described;
    QList<bool> enabled; // the items that may not run during a run
    int checks = 0, ends = 0, panelToggles = 0, fullScreenToggles = 0, panelRunsBegun = 0;

    explicit WindowParts(size_t recorderLimit = PictureRecorder::kDefaultLimit)
        : picture(surf, recorderLimit) {
        ctx.left = &view.left(); // as the window shows it
        host.st = &st;
        host.options = writeOptionsFile(dir.path());
        picture.setForeColor(QGuiApplication::palette().color(QPalette::HighlightedText));
        startupSequence(st, surf, host.options,
                        [this](const QString& text) { host.messages << text; });
        surf.setTextGrid();
        picture.clear();
        view.setPictureSize(surf.size());
        view.areaSize = [this] { return area; };
        view.screenRatio = [this] { return ratio; };
        view.placed = [this](QRect r) {
            placements << r;
            title.update();
        };
        view.changed = [this] { title.update(); };
        title.show = [this](const QString& t) { titles << t; };
        runs.begins = [this] { ++panelRunsBegun; };
        runs.ended = [this] { commands.endRun(); };
        runs.drawn = [this](Scene s) { scenes.remember(std::move(s)); };
        scenes.described = [this](const QString& d) { described << d; };
        commands.enableCommands = [this](bool on) { enabled << on; };
        commands.updateChecks = [this] { ++checks; };
        commands.runEnds = [this] { ++ends; };
        commands.togglePanel = [this] {
            ++panelToggles;
            st.frm.panelShown = !st.frm.panelShown;
        };
        commands.toggleFullScreen = [this] {
            ++fullScreenToggles;
            view.setFullScreen(!view.fullScreen());
            view.apply(true);
        };
    }

    std::function<void(std::function<void()>)> later() {
        return [this](std::function<void()> f) { queued.push_back(std::move(f)); };
    }
    // Handles what waits on the zero timer, as the event loop would; how
    // many ran.
    int drain() {
        int n = 0;
        while (!queued.empty()) {
            auto f = std::move(queued.front());
            queued.pop_front();
            f();
            ++n;
        }
        return n;
    }
    void command(const char* object) { commands.run(*findCommand(QString::fromLatin1(object))); }
    QImage image() const { return surf.image().convertToFormat(QImage::Format_RGB32); }
};

} // namespace tolvane::test
