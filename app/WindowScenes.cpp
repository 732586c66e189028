#include "app/WindowScenes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(frmTolvane)
};
constexpr int kRecentScenes = 5;
const QString kRecentKey = QStringLiteral("recentScenes");
} // namespace

void WindowScenes::remember() {
    remember(panel_.scene(ctx_.st));
}

void WindowScenes::remember(Scene drawn) {
    // The menus follow when the run ends.
    drawn.size = view_.pictureSize();
    drawn.zoom = view_.view().zoom;
    drawn.pan = view_.view().pan;
    drawn.theme = ctx_.surf.theme();
    if (described) described(describeScene(drawn));
    history_.push(std::move(drawn));
}

bool WindowScenes::draw(const Scene& scene) {
    const Command* cmd = scene.picture();
    if (!cmd) return false;
    // The window keeps its size and background; the scene's zoom and pan
    // are shown.
    view_.startAt({scene.zoom, scene.pan});
    Scene s = scene;
    if (!s.seed) s.seed = ctx_.random.seedFromClock();
    runs_.pictureStarts(*cmd, *s.seed);
    SceneDrawing how;
    how.answered = [this](int phase, const DialogModel& dialog, const State& st) {
        panel_.answered(phase, dialog, st);
    };
    const SceneOutcome out = drawScene(ctx_, s, how);
    if (described) described(describeScene(s));
    runs_.pictureEnds();
    // A dialog's refusal (a node number past 16 bits) is told as the dialog
    // tells it; an engine's was told by its command.
    if (out.refused && out.phase >= 0)
        ctx_.host.message(out.why, kAppTitle, AskHost::Icon::Exclamation);
    if (view_.changed) view_.changed();
    return true;
}

// These run as commands of the table do: one at a time, the other commands
// off meanwhile.
void WindowScenes::back() {
    if (history_.canBack()) draw(*history_.back());
}

void WindowScenes::forward() {
    if (history_.canForward()) draw(*history_.forward());
}

std::optional<Scene> WindowScenes::shown() const {
    if (!history_.current()) return std::nullopt;
    Scene scene = *history_.current();
    scene.size = view_.pictureSize();
    scene.zoom = view_.view().zoom;
    scene.pan = view_.view().pan;
    scene.theme = ctx_.surf.theme();
    return scene;
}

void WindowScenes::save() {
    if (!history_.current()) return;
    // The picture shown, in the view it is shown in now.
    const Scene scene = *shown();
    const QString picture = defaultImageName(ctx_.st.simKind, ctx_.st.frm.axisMode);
    const QString proposed =
        (picture.isEmpty() ? QStringLiteral("scene") : QFileInfo(picture).completeBaseName()) +
        QStringLiteral(".tolvane");
    const QString path = chooseSceneFile(ctx_, true, proposed);
    if (path.isEmpty()) return;
    QString why;
    if (!writeSceneFile(scene, path, &why)) {
        ctx_.host.message(Txt::tr("The scene could not be saved in %1: %2")
                              .arg(QDir::toNativeSeparators(path), why),
                          kAppTitle, AskHost::Icon::Exclamation);
        return;
    }
    addRecent(path);
}

void WindowScenes::open(const QString& given) {
    const QString path = given.isEmpty() ? chooseSceneFile(ctx_, false, QString()) : given;
    if (path.isEmpty()) return;
    QString why;
    const std::optional<Scene> scene = readSceneFile(path, &why);
    if (!scene) {
        ctx_.host.message(Txt::tr("The scene could not be opened: %1").arg(why), kAppTitle,
                          AskHost::Icon::Exclamation);
        return;
    }
    addRecent(path);
    draw(*scene);
    if (panel_.command()) remember();
}

QStringList WindowScenes::recent() const {
    return ctx_.host.textSetting(kRecentKey).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void WindowScenes::addRecent(const QString& path) {
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList list = recent();
    list.removeAll(full);
    list.prepend(full);
    while (list.size() > kRecentScenes)
        list.removeLast();
    ctx_.host.saveTextSetting(kRecentKey, list.join(QLatin1Char('\n')));
    if (recentChanged) recentChanged();
}

} // namespace tolvane
