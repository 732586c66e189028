// The main window's scenes: the history of pictures, Back and Forward, and
// scene files with the recent ones in the File menu.
#include "app/ui/DrawingArea.h"
#include "app/ui/ParameterPanelView.h"
#include "app/ui/frmTolvane.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(frmTolvane)
};
constexpr int kRecentScenes = 5;
const QString kRecentKey = QStringLiteral("recentScenes");
} // namespace

void frmTolvane::remember() {
    remember(panel_.scene(st_));
}

void frmTolvane::remember(Scene drawn) {
    // The menus follow when the run ends.
    drawn.size = pictureSize_;
    drawn.zoom = view_.zoom;
    drawn.pan = view_.pan;
    area_->setAccessibleDescription(describeScene(drawn));
    history_.push(std::move(drawn));
}

bool frmTolvane::drawSceneNow(const Scene& scene) {
    const Command* cmd = scene.picture();
    if (!cmd) return false;
    // The window keeps its size; the scene's zoom and pan are shown.
    const PlotView view{scene.zoom, scene.pan};
    if (view_ != view || surface_.zoom() != view.zoom || surface_.pan() != view.pan) {
        view_ = view;
        applyView(true);
    }
    Scene s = scene;
    if (!s.seed) s.seed = random_.seedFromClock();
    panel_.begin(*cmd, st_, *s.seed);
    panelView_->setEnabled(false);
    shownRefused_ = false;
    said_ = {};
    SceneDrawing how;
    how.answered = [this](int phase, const DialogModel& dialog, const State& st) {
        panel_.answered(phase, dialog, st);
    };
    const SceneOutcome out = drawScene(ctx_, s, how);
    area_->setAccessibleDescription(describeScene(s));
    panel_.end();
    lastGroup_ = lastField_ = -1;
    panelView_->rebuild();
    // A dialog's refusal (a node number past 16 bits) is told as the dialog
    // tells it; an engine's was told by its command.
    if (out.refused && out.phase >= 0)
        host_.message(out.why, kAppTitle, CommandHost::Icon::Exclamation);
    updateTitle();
    return true;
}

// These run as commands of the table do (runCommand): one at a time, the
// other commands off meanwhile.
void frmTolvane::goBack() {
    if (history_.canBack()) drawSceneNow(*history_.back());
}

void frmTolvane::goForward() {
    if (history_.canForward()) drawSceneNow(*history_.forward());
}

void frmTolvane::saveScene() {
    if (!history_.current()) return;
    // The picture shown, in the view it is shown in now.
    Scene scene = *history_.current();
    scene.size = pictureSize_;
    scene.zoom = view_.zoom;
    scene.pan = view_.pan;
    const QString picture = defaultImageName(st_.simKind, st_.frm.axisMode);
    const QString proposed =
        (picture.isEmpty() ? QStringLiteral("scene") : QFileInfo(picture).completeBaseName()) +
        QStringLiteral(".tolvane");
    const QString path = chooseSceneFile(ctx_, true, proposed);
    if (path.isEmpty()) return;
    QString why;
    if (!writeSceneFile(scene, path, &why)) {
        host_.message(Txt::tr("The scene could not be saved in %1: %2")
                          .arg(QDir::toNativeSeparators(path), why),
                      kAppTitle, CommandHost::Icon::Exclamation);
        return;
    }
    addRecent(path);
}

void frmTolvane::openScene(const QString& given) {
    const QString path = given.isEmpty() ? chooseSceneFile(ctx_, false, QString()) : given;
    if (path.isEmpty()) return;
    QString why;
    const std::optional<Scene> scene = readSceneFile(path, &why);
    if (!scene) {
        host_.message(Txt::tr("The scene could not be opened: %1").arg(why), kAppTitle,
                      CommandHost::Icon::Exclamation);
        return;
    }
    addRecent(path);
    drawSceneNow(*scene);
    if (panel_.command()) remember();
}

QStringList frmTolvane::recentScenes() const {
    return host_.textSetting(kRecentKey).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void frmTolvane::addRecent(const QString& path) {
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList recent = recentScenes();
    recent.removeAll(full);
    recent.prepend(full);
    while (recent.size() > kRecentScenes)
        recent.removeLast();
    host_.saveTextSetting(kRecentKey, recent.join(QLatin1Char('\n')));
    buildRecentMenu();
}

void frmTolvane::buildRecentMenu() {
    QMenu* file = menus_.value(QStringLiteral("M_file"));
    QAction* after = items_.value(QStringLiteral("M_copy"));
    if (!file || !after) return;
    qDeleteAll(recentItems_);
    recentItems_.clear();
    const QStringList recent = recentScenes();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // The name as a label, not a format or a mnemonic.
        QString name = QFileInfo(path).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* a = new QAction(QStringLiteral("&%1 ").arg(i + 1) + name, file);
        a->setObjectName(QStringLiteral("RecentScene%1").arg(i + 1));
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setStatusTip(QDir::toNativeSeparators(path));
        connect(a, &QAction::triggered, this, [this, path] {
            if (run_.active()) return;
            run_.beginCommand();
            setCommandsEnabled(false);
            openScene(path);
            endRun();
        });
        file->insertAction(after, a);
        recentItems_ << a;
    }
    if (!recent.isEmpty()) {
        auto* sep = new QAction(file);
        sep->setSeparator(true);
        file->insertAction(after, sep);
        recentItems_ << sep;
    }
}

} // namespace tolvane
