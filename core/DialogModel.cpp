/*
 * Shared behaviour of widgetless dialogs. fill finds a field by its short name, then either sets
 * its control's text or picks the list item that matches the text exactly. FormModel holds its
 * text boxes as a string list indexed by numbered or named controls, and runs buttons by name.
 */
#include "core/DialogModel.h"

#include "core/Parameters.h"

#include <QCoreApplication>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(DialogModel)
};
} // namespace

int numberedControl(const QString& control, const QString& prefix, int count) {
    if (!control.startsWith(prefix)) return -1;
    bool ok = false;
    const int n = control.mid(prefix.size()).toInt(&ok);
    // The suffix is parsed as a number, not matched as text. With prefix "Text" and count 5,
    // "Text03" gives 2, while "Text6" and "TextA" give -1.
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
            if (error) *error = Txt::tr("%1 must be %2").arg(name, f.choices.join(Txt::tr(", ")));
            return false;
        }
        choose(f.control, index);
        return true;
    }
    if (error) *error = Txt::tr("unknown field '%1'").arg(name);
    return false;
}

FormModel::FormModel(const QList<DialogField>& fields, const QString& prefix, int count)
    : fields_(&fields), prefix_(prefix) {
    for (int i = 1; i <= count; ++i)
        names_ << prefix + QString::number(i);
    texts_.resize(count);
}

FormModel::FormModel(const QList<DialogField>& fields, const QStringList& boxNames)
    : fields_(&fields), names_(boxNames) {
    texts_.resize(boxNames.size());
}

int FormModel::boxIndex(const QString& control) const {
    // Numbered boxes take the number as a number ("Text01" is "Text1").
    if (!prefix_.isEmpty()) return numberedControl(control, prefix_, int(names_.size()));
    return int(names_.indexOf(control));
}

void FormModel::presetFromTable(ParamHome home) {
    for (const Parameter* p : parametersOf(home)) {
        const int i = boxIndex(QLatin1String(p->control));
        if (p->preset && i >= 0) texts_[i] = QLatin1String(p->preset);
    }
}

QString FormModel::text(const QString& control) const {
    const int i = boxIndex(control);
    return i < 0 ? QString() : texts_[i];
}

void FormModel::setText(const QString& control, const QString& text) {
    const int i = boxIndex(control);
    // An unknown control or an unchanged text is ignored, so boxChanged runs only on a real
    // change.
    if (i < 0 || texts_[i] == text) return;
    texts_[i] = text;
    boxChanged(i);
}

DialogModel::Outcome FormModel::press(const QString& button, QString* refusal) {
    for (const Button& b : buttons_)
        if (b.name == button) return b.act(refusal) ? b.after : Outcome::Refused;
    return Outcome::Stay;
}

} // namespace tolvane
