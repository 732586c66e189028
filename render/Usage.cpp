/*
 * Holds the help hint and checks the dialog fields typed on the command line. parseFields splits
 * each value at its first '=' and checks the name against the fields of the phase's dialog. It
 * then checks the text against that name's parameter row, and throws a UsageError at the first bad
 * value.
 */
#include "render/Usage.h"

#include "app/CommandTable.h"
#include "core/Parameters.h"

#include <algorithm>

namespace tolvane {

QString tryHelpLine() {
    return QStringLiteral("Try '%1 --help' for more information.").arg(QLatin1String(kProgram));
}

Fields parseFields(const QStringList& values, const Command& cmd, int phase) {
    Fields fields;
    const QList<DialogField>& known = dialogFields(cmd.dialogs[size_t(phase)]);
    for (const QString& v : values) {
        const qsizetype eq = v.indexOf(QLatin1Char('='));
        // eq is -1 with no '=' and 0 for an empty name such as "=5"; both are refused.
        if (eq <= 0) throw UsageError(QStringLiteral("--set and --second take NAME=TEXT"));
        const QString name = v.left(eq);
        const bool ok = std::any_of(known.begin(), known.end(),
                                    [&](const DialogField& f) { return f.name == name; });
        if (!ok)
            throw UsageError(QStringLiteral("unknown field '") + name + QStringLiteral("' for ") +
                             QLatin1String(cmd.render));
        // Text that is no number is refused here, not read as 0 the way the
        // dialogs read what is typed into them.
        const Parameter* row = findParameter(paramHomeOf(cmd.dialogs[size_t(phase)]), name);
        // A field with no row in the parameter table is kept unchecked; "a=b=c" gives name "a" and
        // text "b=c".
        if (const QString why = row ? valueRefusal(*row, v.mid(eq + 1)) : QString(); !why.isEmpty())
            throw UsageError(QStringLiteral("--") +
                             (phase ? QStringLiteral("second ") : QStringLiteral("set ")) + why);
        fields.append({name, v.mid(eq + 1)});
    }
    return fields;
}

} // namespace tolvane
