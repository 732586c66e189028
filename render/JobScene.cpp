#include "render/JobScene.h"

#include "app/CommandTable.h"
#include "core/Startup.h"
#include "core/WindowGeometry.h"
#include "render/Usage.h"
#include "velocity/DataFile.h"
#include "velocity/Profile.h"

namespace tolvane {

namespace {

// The velocity file into the profile, and what the data maker says of the
// same file and table, one line each.
bool readVelocity(const FileName& path, State& st, QTextStream& err) {
    QStringList cells;
    QString why, warning;
    if (!readVelocityCells(path, cells, &why, &warning)) {
        err << "cannot read " << path.display() << ": " << why << Qt::endl;
        return false;
    }
    setProfileFromCells(st, cells);
    QStringList said{warning};
    if (const auto problem = profileOrderProblem(VelocityTable{st.timeData, st.betaData}))
        said << *problem;
    for (QString text : said) {
        if (text.isEmpty()) continue;
        err << text.replace(QLatin1String("\r\n"), QLatin1String(" ")) << Qt::endl;
    }
    return true;
}

// The dialogs' fields of the command line over the scene's.
void typeFields(const RenderJob& job, Scene& s) {
    const Command& cmd = *job.command;
    for (const auto& [name, text] : parseFields(job.first, cmd, 0))
        s.set(0, name, text);
    if (!cmd.twoPhase()) return;
    for (const auto& [name, text] : parseFields(job.second, cmd, 1))
        s.set(1, name, text);
    // Without --second (and without a scene) the second dialog is typed
    // into as the first.
    if (!job.scene && job.second.isEmpty()) s.second = s.first;
    s.secondCancelled = s.secondCancelled || job.cancelSecond;
}

} // namespace

bool startState(const RenderJob& job, State& st, QTextStream& err) {
    Surface scratch(QSize(1, 1), 96);
    // A scene holds its options: no options file is read unless --options
    // names one.
    if (job.scene && !job.optionsGiven)
        startupSequence(st, scratch, QString(), nullptr);
    else
        startupSequence(st, scratch, job.options,
                        [&err](const QString& text) { err << text << Qt::endl; });
    st.frm.axisMode = job.axis;
    return job.velocity.isEmpty() || readVelocity(job.velocity, st, err);
}

Scene jobScene(const RenderJob& job, const State& start) {
    Scene s = job.scene ? *job.scene : defaultScene(QLatin1String(job.command->render));
    if (!job.scene || job.optionsGiven) {
        s.options = optionsOf(start);
        s.optionsNotRead = start.frm.optionsNotRead;
    }
    if (!job.scene || !job.velocity.isEmpty()) {
        s.timeData = start.timeData;
        s.betaData = start.betaData;
    }
    if (!job.scene || job.axisGiven) s.axis = job.axis;
    s.mono = s.mono || job.mono;
    if (job.seed) s.seed = job.seed;
    if (job.size.isValid()) s.size = job.size;
    if (!s.size.isValid()) s.size = defaultDrawingAreaSize(96);
    if (!job.scene || job.zoomGiven) s.zoom = job.zoom;
    if (job.theme) s.theme = *job.theme;
    typeFields(job, s);
    return s;
}

Scene sweepScene(const RenderJob& job, const State& start, int i) {
    Scene scene = jobScene(job, start);
    scene.set(0, job.sweepField, job.sweepValues[i]);
    if (!job.scene && job.second.isEmpty() && job.command->twoPhase()) scene.second = scene.first;
    return scene;
}

} // namespace tolvane
