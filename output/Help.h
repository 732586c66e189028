#pragma once
// Help > "Simulation Menu(&M)" (F1): the manual "tolvaneman.htm" in the
// browser that the options name. The manual lies beside the executable in a
// build tree, and under the installed data folder once installed
// (<prefix>/share/tolvane, seen from <prefix>/bin or from the window
// program's <prefix>/libexec/tolvane); the first that exists is opened.
#include "core/Context.h"

#include <QCoreApplication>

namespace tolvane {

inline const QString kManualName = QStringLiteral("tolvaneman.htm");
inline QString browserFailedText() {
    return QCoreApplication::translate(
        "Help", "Option Setting of Web browser will be missed. Please check it");
}

// Where the manual is looked for, in turn, for an executable in `appDir`.
QStringList manualCandidates(const QString& appDir);

// Starts browserPath as it stands (no shell, no splitting at blanks) with the
// manual's full path as its one argument.
void openManual(Context& ctx, const QString& appDir);

void mnSim_Click(Context& ctx);

} // namespace tolvane
