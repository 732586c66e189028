/*
 * Finds the manual among fixed places relative to the executable and opens it with the browser
 * named in the options, or failing that with the desktop's program for web pages, telling each
 * failure in a message.
 */
#include "output/Help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tolvane {

namespace {
struct Txt {
    // Gives the messages the translation context Help.
    Q_DECLARE_TR_FUNCTIONS(Help)
};
} // namespace

QStringList manualCandidates(const QString& appDir) {
    // Tried in order: beside the executable, then the data folder as seen from <prefix>/bin;
    // cleanPath folds the '..' parts.
    return {QDir::cleanPath(appDir + QLatin1Char('/') + kManualName),
            QDir::cleanPath(appDir + QStringLiteral("/../share/tolvane/") + kManualName),
            // The window program installed in <prefix>/libexec/tolvane.
            QDir::cleanPath(appDir + QStringLiteral("/../../share/tolvane/") + kManualName)};
}

void openManual(Context& ctx, const QString& appDir) {
    const QStringList candidates = manualCandidates(appDir);
    QString manual;
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile()) {
            manual = c;
            break;
        }
    if (manual.isEmpty()) {
        QStringList looked;
        for (const QString& c : candidates)
            looked << QDir::toNativeSeparators(c);
        ctx.host.message(Txt::tr("The manual %1 was not found. Looked for:\n%2")
                             .arg(kManualName, looked.join(QLatin1Char('\n'))));
        return;
    }
    if (ctx.host.startProgram(ctx.st.browserPath, {QDir::toNativeSeparators(manual)})) return;
    // The browser's failure is told even though the desktop may still show the manual.
    ctx.host.message(browserFailedText());
    // The manual is still wanted: the desktop's own program for HTML shows it.
    if (!ctx.host.openWithDesktop(manual))
        ctx.host.message(Txt::tr("The manual %1 could not be opened with the desktop's program for "
                                 "web pages either.")
                             .arg(QDir::toNativeSeparators(manual)));
}

void mnSim_Click(Context& ctx) {
    openManual(ctx, QCoreApplication::applicationDirPath());
}

} // namespace tolvane
