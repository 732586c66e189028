#include "render/CheckRequest.h"

#include "app/CommandTable.h"
#include "core/DialogModel.h"
#include "output/PictureFormats.h"
#include "render/MemoryBudget.h"
#include "render/OutputFiles.h"
#include "render/RunPattern.h"
#include "render/Usage.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tolvane {

namespace {

// Built by concatenation: QString::arg would take the rule's "%0" for a marker.
QString patternRule() {
    return QStringLiteral("a %d pattern such as vc-%02d.png: one %d or %0Nd (N from 1 to 9) and "
                          "no other %");
}

void checkSweepField(const RenderJob& job) {
    const Command& cmd = *job.command;
    if (cmd.dialogs[0] == DialogId::None)
        throw UsageError(
            QStringLiteral("%1 has no dialog to sweep").arg(QLatin1String(cmd.render)));
    const QList<DialogField>& known = dialogFields(cmd.dialogs[0]);
    const auto f = std::find_if(known.begin(), known.end(),
                                [&](const DialogField& d) { return d.name == job.sweepField; });
    if (f == known.end() || !f->choices.isEmpty())
        throw UsageError(QStringLiteral("--sweep: %1 is not a number field of %2")
                             .arg(job.sweepField, QLatin1String(cmd.render)));
}

// Different names can still be one file ("run%d/../a.png"); each run's
// picture would replace the one before, or --gif the last.
void checkSweepFiles(const RenderJob& job) {
    QString why;
    if (!parseRunPattern(job.out.bytes(), &why))
        throw UsageError(QStringLiteral("--sweep: --out ") + job.out.display() + QLatin1Char(' ') +
                         why + QStringLiteral("; in a sweep it takes ") + patternRule());
    QHash<QByteArray, int> runOf;
    const QList<FileName> names = sweepOutNames(job);
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray file = cleanAbsoluteName(names[i]);
        const auto it = runOf.constFind(file);
        if (it != runOf.constEnd())
            throw UsageError(
                QStringLiteral("--sweep: --out ") + job.out.display() +
                QStringLiteral(" gives runs %1 and %2 the same file %3")
                    .arg(QString::number(it.value()), QString::number(i + 1), names[i].display()));
        runOf.insert(file, i + 1);
    }
    const std::pair<const char*, const FileName*> animations[] = {{"--gif", &job.gif},
                                                                  {"--video", &job.video}};
    for (const auto& [option, name] : animations) {
        if (name->isEmpty()) continue;
        const auto it = runOf.constFind(cleanAbsoluteName(*name));
        if (it != runOf.constEnd())
            throw UsageError(
                QStringLiteral("--sweep: %1 %2 is also the --out file of run %3")
                    .arg(QLatin1String(option), name->display(), QString::number(it.value())));
    }
}

// The first --set fields with the sweep's field typed as `value`.
QStringList sweepFields(const RenderJob& job, const QString& value) {
    QStringList fields;
    const QString prefix = job.sweepField + QLatin1Char('=');
    for (const QString& f : job.first)
        if (!f.startsWith(prefix)) fields << f;
    return fields << prefix + value;
}

void checkSweepValues(const RenderJob& job) {
    const Command& cmd = *job.command;
    for (const QString& v : job.sweepValues) {
        State st;
        st.inputMode = cmd.dialogs[0] == DialogId::FormIn2 ? InputMode::Moving : InputMode::Static;
        const std::unique_ptr<DialogModel> model = makeDialogModel(cmd.dialogs[0], st);
        for (const QString& field : sweepFields(job, v)) {
            const qsizetype eq = field.indexOf(QLatin1Char('='));
            QString why;
            if (!model->fill(field.left(eq), field.mid(eq + 1), &why)) throw UsageError(why);
        }
        QString refused;
        if (!model->accept(&refused))
            throw UsageError(QStringLiteral("--sweep value %1: %2").arg(v, refused));
    }
}

// Every file the run writes, by the option that names it.
QList<OutputFile> outputFiles(const RenderJob& job) {
    QList<OutputFile> files;
    if (!job.sweepField.isEmpty() && !job.out.isEmpty()) {
        const QList<FileName> names = sweepOutNames(job);
        for (qsizetype i = 0; i < names.size(); ++i)
            files.append({QStringLiteral("--out of run ") + QString::number(i + 1), names[i]});
    } else if (!job.out.isEmpty()) {
        files.append({QStringLiteral("--out"), job.out});
    }
    if (!job.points.isEmpty()) files.append({QStringLiteral("--points"), job.points});
    if (!job.gif.isEmpty()) files.append({QStringLiteral("--gif"), job.gif});
    if (!job.video.isEmpty()) files.append({QStringLiteral("--video"), job.video});
    if (!job.saveScene.isEmpty()) files.append({QStringLiteral("--save-scene"), job.saveScene});
    return files;
}

// Refuses before any run what cannot be drawn: a picture larger than one
// image can hold, or more held at once than the memory budget allows even
// with one job (more jobs are lowered to what fits when the sweep starts).
void checkHeldPictures(const RenderJob& job) {
    const QSize logical = pictureSize(job);
    const QSize size(int(std::lround(logical.width() * job.scale)),
                     int(std::lround(logical.height() * job.scale)));
    // One image is at most what an image can hold.
    if (uint64_t(size.width()) * uint64_t(size.height()) * 4 > uint64_t(INT32_MAX))
        throw UsageError(QStringLiteral("--size %1x%2 at --scale %3 makes a picture of %4 x %5 "
                                        "pixels, more than one image can hold")
                             .arg(QString::number(logical.width()),
                                  QString::number(logical.height()), formatNumber(job.scale),
                                  QString::number(size.width()), QString::number(size.height())));
    if (const auto why = budgetRefusal(job)) throw UsageError(*why);
}

// A value the dialog itself refuses (a node number outside 16 bits) makes
// the whole sweep a usage error before any run.
void checkSweep(const RenderJob& job) {
    checkSweepField(job);
    if (job.out.isEmpty() && job.gif.isEmpty() && job.video.isEmpty())
        throw UsageError(
            QStringLiteral("--sweep writes into --gif or --video, or into --out with ") +
            patternRule());
    if (!job.out.isEmpty()) checkSweepFiles(job);
    if (!job.points.isEmpty()) throw UsageError(QStringLiteral("--sweep takes no --points"));
    // Each value's band has a height of its own; an animation's frames share one size.
    if (job.labels && (!job.gif.isEmpty() || !job.video.isEmpty()))
        throw UsageError(QStringLiteral("--sweep with --labels writes --out pictures, not --gif or "
                                        "--video: each value's labels take a height of their own"));
    checkSweepValues(job);
}

} // namespace

void checkRequest(const RenderJob& job) {
    const Command& cmd = *job.command;
    if (!cmd.twoPhase() && (!job.second.isEmpty() || job.cancelSecond))
        throw UsageError(QStringLiteral("%1 has no second dialog").arg(QLatin1String(cmd.render)));
    if (cmd.dialogs[0] == DialogId::None && job.cancel)
        throw UsageError(QStringLiteral("%1 has no dialog").arg(QLatin1String(cmd.render)));
    parseFields(job.first, cmd, 0);
    if (cmd.twoPhase()) parseFields(job.second, cmd, 1);
    if (!job.sweepField.isEmpty()) checkSweep(job);
    if (const auto shared = sharedOutputFile(outputFiles(job))) throw UsageError(*shared);
    if (!job.out.isEmpty() && !pictureFormatOf(job.out))
        throw UsageError(QStringLiteral("--out ") + job.out.display() +
                         QStringLiteral(" must end in ") + pictureEndings());
    checkHeldPictures(job);
}

} // namespace tolvane
