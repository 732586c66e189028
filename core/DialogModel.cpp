#include "core/DialogModel.h"

namespace tolvane {

int numberedControl(const QString& control, const QString& prefix, int count) {
    if (!control.startsWith(prefix)) return -1;
    bool ok = false;
    const int n = control.mid(prefix.size()).toInt(&ok);
    return ok && n >= 1 && n <= count ? n - 1 : -1;
}

bool DialogModel::fill(const QString& name, const QString& fieldText, QString* error) {
    for (const DialogField& f : fields()) {
        if (f.name != name) continue;
        if (f.choices.isEmpty()) {
            setText(f.control, fieldText);
            return true;
        }
        const int index = int(f.choices.indexOf(fieldText));
        if (index < 0) {
            if (error)
                *error =
                    QStringLiteral("%1 must be %2").arg(name, f.choices.join(QStringLiteral(", ")));
            return false;
        }
        choose(f.control, index);
        return true;
    }
    if (error) *error = QStringLiteral("unknown field '%1'").arg(name);
    return false;
}

} // namespace tolvane
