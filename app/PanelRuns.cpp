#include "app/PanelRuns.h"

#include "core/Pace.h"

#include <QCoreApplication>

#include <algorithm>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(frmTolvane)
};
// What the panel's command line calls an options file holding its options.
const QString kPanelOptionsName = QStringLiteral("OPTIONS-FILE");
} // namespace

PanelRuns::PanelRuns(Context& ctx, ParameterPanel& panel, PictureRecorder& picture,
                     PictureView& view, Later later)
    : ctx_(ctx), panel_(panel), picture_(picture), view_(view), later_(std::move(later)) {}

void PanelRuns::edited(int group, int field) {
    lastGroup_ = group;
    lastField_ = field;
    schedule();
}

void PanelRuns::schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    later_([this] {
        if (scheduled_) run(pendingPaced_);
    });
}

void PanelRuns::pictureStarts(const Command& cmd, uint64_t seed) {
    panel_.begin(cmd, ctx_.st, seed);
    // Its values are the old picture's until the new one has its own.
    if (busy) busy();
    shownRefused_ = false;
    said_ = {};
}

bool PanelRuns::pictureEnds() {
    const bool took = panel_.end();
    lastGroup_ = lastField_ = -1;
    if (filled) filled();
    return took;
}

void PanelRuns::optionsChanged(const std::vector<double>& before) {
    if (before != optionsOf(ctx_.st) && panel_.takeOptions(ctx_.st) && ctx_.st.frm.panelShown)
        pending_ = true;
}

void PanelRuns::afterRun() {
    if (pending_) schedule();
}

void PanelRuns::run(bool paced) {
    scheduled_ = false;
    if (!panel_.command()) return;
    RunControl& rc = ctx_.run;
    if (rc.active()) {
        // A command from the menu runs on: the panel takes its values when
        // it ends.
        if (!running_) return;
        // The newest values are drawn once the run in progress has stopped;
        // values changed meanwhile are dropped, not queued.
        pending_ = true;
        pendingPaced_ = pendingPaced_ || paced;
        rc.requestStop();
        return;
    }
    pending_ = false;
    pendingPaced_ = false;
    panel_.clearRefusals();
    running_ = true;
    rc.beginCommand();
    if (begins) begins();
    // A changed value is drawn at once; Repeat at the pace chosen.
    rc.paceRate = paced ? paceRate(ctx_.st.frm.pace) : 0;
    // A refused value leaves the picture as it was.
    const bool wasComplete = picture_.complete();
    CanvasOps previous = picture_.takeOps();
    const QImage previousImage = wasComplete ? QImage() : ctx_.surf.snapshot();
    ctx_.random.seed(panel_.seed());
    const PanelOutcome out = runFromPanel(ctx_, panel_);
    shownRefused_ = out.refused;
    if (out.refused) {
        picture_.restoreOps(std::move(previous), wasComplete);
        if (wasComplete)
            view_.apply(true);
        else
            ctx_.surf.drawImage(previousImage);
    } else {
        // The picture shown is the panel's command's (Save proposes its name).
        ctx_.st.simKind = *panel_.command()->simKind;
        picture_.giveBack(std::move(previous));
        if (drawn) drawn(out.scene);
    }
    if (!out.why.isEmpty()) {
        int group = out.group, field = out.field;
        if (group < 0 && out.why == said_.why) {
            // Still refused: where it was said first.
            group = said_.group;
            field = said_.field;
        } else if (group < 0) {
            // The command did not say which value: the one changed last.
            group = std::max(lastGroup_, 0);
            field = lastGroup_ >= 0 ? lastField_ : 0;
        }
        panel_.setRefusal(group, field, out.why);
        said_ = {group, field, out.why};
    } else {
        said_ = {};
    }
    rc.paceRate = paceRate(ctx_.st.frm.pace);
    running_ = false;
    if (ended) ended();
}

QString PanelRuns::commandLine(QSize size) const {
    // A refused value left the picture of other values.
    if (shownRefused_) return {};
    const PlotView& v = view_.view();
    QStringList view{QStringLiteral("--size"),
                     QStringLiteral("%1x%2").arg(size.width()).arg(size.height())};
    if (v.zoom != 1 && v.pan.isNull())
        view << QStringLiteral("--zoom") << QString::number(v.zoom, 'g', 17);
    if (ctx_.surf.theme() == Theme::Light)
        view << QStringLiteral("--theme") << QStringLiteral("light");
    QString line = panel_.commandLine(ctx_.st, kPanelOptionsName, view);
    if (panel_.optionsChanged(ctx_.st))
        line += QStringLiteral("\n(") +
                Txt::tr("%1: an options file holding the values under Options.)")
                    .arg(kPanelOptionsName);
    return line;
}

} // namespace tolvane
