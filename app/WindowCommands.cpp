/*
 * Runs the table's commands for the main window. begin refuses a second command while one is
 * active and turns the other commands off. run sends a command one of three ways: a picture
 * command goes through a Context whose host passes its dialog answers to the panel, a window item
 * goes to windowItem, and any other command runs directly. endRun turns the commands back on.
 * Commands marked duringRun skip this begin/endRun bracket. start reads the options file and
 * brings back the pace, background and labels from the saved settings.
 */
#include "app/WindowCommands.h"

#include "app/PictureLabels.h"
#include "core/ForwardingHost.h"
#include "core/Pace.h"
#include "core/Startup.h"

#include <QSettings>

#include <string_view>

namespace tolvane {

namespace {

// Hands each dialog's answer to the parameter panel.
class AnswerRecorder : public ForwardingHost {
  public:
    AnswerRecorder(CommandHost& inner, ParameterPanel& panel, const State& st)
        : ForwardingHost(inner), panel_(panel), st_(st) {}
    // The inner host runs the dialog first. A nonzero cancelFlag afterwards means it was
    // cancelled, so only accepted answers reach the panel. The phase still counts cancelled
    // dialogs, so a command's second dialog is always phase 1.
    void runDialog(DialogModel& dialog) override {
        ForwardingHost::runDialog(dialog);
        if (st_.cancelFlag == 0) panel_.answered(phase_, dialog, st_);
        ++phase_;
    }

  private:
    ParameterPanel& panel_;
    const State& st_;
    int phase_ = 0;
};

// The same keys are written by the toggles and read back in start, so each start restores the last
// choice.
const QString kLightKey = QStringLiteral("lightBackground");
const QString kLabelsKey = QStringLiteral("labels");

} // namespace

void WindowCommands::start(const QString& optionPath) {
    Context& ctx = p_.ctx;
    startupSequence(ctx.st, ctx.surf, optionPath, [&ctx](const QString& text) {
        ctx.host.message(text, kAppTitle, AskHost::Icon::None);
    });
    // The drawing pace of the last start; watching is the first start's.
    const int pace = QSettings().value(QStringLiteral("pace"), int(Pace::Watch)).toInt();
    // A stored value outside AtOnce..Slowly falls back to Watch, so paceRate only ever gets a
    // known pace.
    ctx.st.frm.pace = int16_t(pace >= Pace::AtOnce && pace <= Pace::Slowly ? pace : Pace::Watch);
    ctx.run.paceRate = paceRate(ctx.st.frm.pace);
    ctx.st.frm.light = QSettings().value(kLightKey, false).toBool();
    ctx.surf.setTheme(ctx.st.frm.light ? Theme::Light : Theme::Dark);
    ctx.st.frm.labels = QSettings().value(kLabelsKey, false).toBool();
    // Lets the window show or hide labels to match the restored setting.
    if (labelsChanged) labelsChanged();
    updateChecks();
    ctx.surf.setTextGrid();
    // The recorded picture starts from the blank area in its text grid.
    p_.picture.clear();
}

bool WindowCommands::begin() {
    if (p_.ctx.run.active()) return false; // one command at a time
    // beginCommand comes before the commands are turned off; endRun undoes both in reverse order.
    p_.ctx.run.beginCommand();
    enableCommands(false);
    return true;
}

void WindowCommands::run(const Command& cmd) {
    // These skip begin and endRun, so they work while another command's run is active.
    if (cmd.duringRun) {
        if (cmd.window != WindowItem::None)
            windowItem(cmd.window);
        else
            execute(p_.ctx, cmd);
        updateChecks();
        return;
    }
    if (!begin()) return;
    Context& ctx = p_.ctx;
    // A new picture starts at its own size.
    if (cmd.isPicture()) p_.view.startAt({});
    // The seed is taken before the run and handed to pictureStarts along with the command.
    const uint64_t seed = ctx.random.seedFromClock();
    if (cmd.isPicture()) {
        p_.runs.pictureStarts(cmd, seed);
        AnswerRecorder answers(ctx.host, p_.panel, ctx.st);
        // A copy of the context with only the host swapped, so every dialog of this command passes
        // through the recorder; the recorder lives only for this call.
        Context answered{ctx.st,     ctx.surf,   answers,       ctx.run,
                         ctx.random, ctx.drawOn, ctx.recording, ctx.left};
        execute(answered, cmd);
        // The scene is added to the history only when pictureEnds returns true.
        if (p_.runs.pictureEnds()) p_.scenes.remember();
    } else if (cmd.window != WindowItem::None) {
        windowItem(cmd.window);
    } else {
        // Taken before execute, so optionsChanged gets the options as they were before the
        // command.
        const std::vector<double> options = optionsOf(ctx.st);
        execute(ctx, cmd);
        // The options dialog's OK: the panel shows the new options, and a
        // panel in view draws its picture with them.
        if (cmd.object == std::string_view("Option")) p_.runs.optionsChanged(options);
    }
    // Every path past begin ends here, balancing beginCommand and enableCommands(false).
    endRun();
}

void WindowCommands::openRecent(const QString& path) {
    if (!begin()) return;
    // Bracketed by begin and endRun like a table command; a run already active makes this do
    // nothing.
    p_.scenes.open(path);
    endRun();
}

void WindowCommands::endRun() {
    runEnds();
    enableCommands(true);
    p_.ctx.run.endCommand();
    p_.title.setPaused(false);
    updateChecks();
    p_.runs.afterRun();
}

void WindowCommands::toggleLight() {
    Context& ctx = p_.ctx;
    ctx.st.frm.light = !ctx.st.frm.light;
    // Stored as 1 or 0, which start reads back with toBool.
    ctx.host.saveSetting(kLightKey, ctx.st.frm.light ? 1 : 0);
    ctx.surf.setTheme(ctx.st.frm.light ? Theme::Light : Theme::Dark);
    // The picture shown, drawn again in the new colours; one past the
    // recorder's limit keeps its own until the next picture.
    if (p_.picture.complete()) p_.view.apply(true);
}

void WindowCommands::toggleLabels() {
    Context& ctx = p_.ctx;
    ctx.st.frm.labels = !ctx.st.frm.labels;
    ctx.host.saveSetting(kLabelsKey, ctx.st.frm.labels ? 1 : 0);
    if (labelsChanged) labelsChanged();
}

void WindowCommands::setSideBySide(bool on) {
    // The state flag and the view change together; then the window hears that the shown size
    // changed.
    p_.ctx.st.frm.sideBySide = on;
    p_.view.setSideBySide(on);
    if (shownSizeChanged) shownSizeChanged();
}

void WindowCommands::windowItem(WindowItem item) {
    using W = WindowItem;
    switch (item) {
    case W::None:
        break;
    case W::Panel:
        togglePanel();
        break;
    case W::Timeline:
        if (toggleTimeline) toggleTimeline();
        break;
    case W::ExportAnimation:
        if (exportAnimation) exportAnimation();
        break;
    case W::Repeat:
        // Repeat is handed to the panel runs with true.
        p_.runs.run(true);
        break;
    case W::Pin:
        // Unpinned, nothing stands beside the picture either.
        if (p_.pin.pinned() && p_.ctx.st.frm.sideBySide) setSideBySide(false);
        p_.pin.toggle(p_.picture, p_.ctx.surf);
        // Only on becoming pinned: the pin gets the panel's scene in words, the current band
        // labels and the legend entries.
        if (p_.pin.pinned()) {
            p_.pin.describe(describeScene(p_.panel.scene(p_.ctx.st)));
            p_.pin.keepLabels(pictureBand(p_.panel, p_.ctx.surf), p_.ctx.surf.legendEntries());
        }
        // The picture shown loses its underlay, or has its own under it.
        if (p_.picture.complete()) p_.view.apply(true);
        p_.title.update();
        break;
    case W::SideBySide:
        // Side by side can only be switched while a picture is pinned.
        if (p_.pin.pinned()) setSideBySide(!p_.ctx.st.frm.sideBySide);
        break;
    case W::PrintPreview:
        if (printPreview) printPreview();
        break;
    case W::SaveScene:
        p_.scenes.save();
        break;
    case W::OpenScene:
        p_.scenes.open();
        break;
    case W::Back:
        p_.scenes.back();
        break;
    case W::Forward:
        p_.scenes.forward();
        break;
    case W::LightBackground:
        toggleLight();
        break;
    case W::Labels:
        toggleLabels();
        break;
    case W::FullScreen:
        toggleFullScreen();
        break;
    case W::ZoomIn:
        // Zooming in doubles the zoom and zooming out halves it; ZoomReset sets a default-built
        // view.
        p_.view.zoomBy(2);
        break;
    case W::ZoomOut:
        p_.view.zoomBy(0.5);
        break;
    case W::ZoomReset:
        p_.view.setView({});
        break;
    }
}

} // namespace tolvane
