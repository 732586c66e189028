/*
 * Shared part of the two source dialogs. The constructor binds the three buttons: OK closes only
 * when the model's accept succeeds, Cancel closes, and Defalt stays open. acceptSource checks and
 * stores the location and node number.
 */
#include "dialogs/SourceFormModel.h"

#include "surface/NumberFormat.h"

#include <QCoreApplication>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(SourceForm)
};
} // namespace

// accept is virtual and called from the lambda at press time, so the subclass's Command1_Click
// runs.
SourceFormModel::SourceFormModel(const QList<DialogField>& fields, int count, State& st)
    : FormModel(fields, QStringLiteral("Text"), count), st_(st) {
    onPress(QStringLiteral("Command1"), Outcome::Close,
            [this](QString* refusal) { return accept(refusal); });
    onPress(QStringLiteral("Command2"), Outcome::Close, [this] { Command2_Click(); });
    onPress(QStringLiteral("Command3"), Outcome::Stay, [this] { Command3_Click(); });
}

// The node number in box 3 (Text4) is checked before anything is stored. For example, "40000" does
// not fit toInt16, so x0 and y0 stay untouched and the focus goes to Text4.
bool SourceFormModel::acceptSource(QString* refusal) {
    using numfmt::leadingNumber;
    const double k = leadingNumber(box(3));
    const auto knode = numfmt::toInt16(k);
    if (!knode) {
        if (refusal)
            *refusal = Txt::tr("The node number%1 does not lie between -32768 and 32767.")
                           .arg(numfmt::numberText(k));
        setFocusTo(QStringLiteral("Text4"));
        return false;
    }
    st_.x0 = leadingNumber(box(0));
    st_.y0 = leadingNumber(box(1));
    st_.knode = *knode;
    return true;
}

} // namespace tolvane
