#pragma once
// What the renderer's parts share: its name in messages, the usage error,
// the fields typed into a dialog, and numbers as it prints them.
#include "render/Renderer.h"

#include <QList>
#include <QPair>
#include <QString>

#include <stdexcept>

namespace tolvane {

inline constexpr char kProgram[] = "tolvane-render";

// A usage error; `pointToHelp` for one in the command line's shape (an
// unknown option or command, a missing value or command), which --help
// answers.
struct UsageError : std::runtime_error {
    explicit UsageError(const QString& why, bool pointToHelp = false)
        : std::runtime_error(why.toStdString()), pointToHelp(pointToHelp) {}
    bool pointToHelp;
};

QString tryHelpLine();

// NAME=TEXT values for the dialog of `phase` (0 or 1), checked against its
// fields and the parameter table; a UsageError otherwise.
using Fields = QList<QPair<QString, QString>>;
Fields parseFields(const QStringList& values, const Command& cmd, int phase);

inline QString formatNumber(double v) {
    return QString::number(v, 'g', 12);
}

} // namespace tolvane
