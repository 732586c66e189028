#include "dialogs/FormIn3Model.h"

#include "surface/NumberFormat.h"

namespace tolvane {

const QList<DialogField>& FormIn3Model::fieldList() {
    static const QList<DialogField> list = {
        {QStringLiteral("x0"), QStringLiteral("Text1"), {}},
        {QStringLiteral("y0"), QStringLiteral("Text2"), {}},
        {QStringLiteral("knode"), QStringLiteral("Text4"), {}},
        {QStringLiteral("vc"), QStringLiteral("Text3"), {}},
        {QStringLiteral("rxz"), QStringLiteral("Text5"), {}},
        {QStringLiteral("ryz"), QStringLiteral("Text6"), {}},
    };
    return list;
}

FormIn3Model::FormIn3Model(State& st) : st_(st) {
    Form_Load();
}

int FormIn3Model::textIndex(const QString& control) const {
    return numberedControl(control, QStringLiteral("Text"), 6);
}

QString FormIn3Model::text(const QString& control) const {
    const int i = textIndex(control);
    return i < 0 ? QString() : texts_[size_t(i)];
}

void FormIn3Model::setText(const QString& control, const QString& text) {
    const int i = textIndex(control);
    if (i >= 0) texts_[size_t(i)] = text;
}

void FormIn3Model::setPresets() {
    // Every box but the velocity.
    texts_[0] = QStringLiteral("0.0");
    texts_[1] = QStringLiteral("0.0");
    texts_[3] = QStringLiteral("2");
    texts_[4] = QStringLiteral("0.065");
    texts_[5] = QStringLiteral("0.05");
}

void FormIn3Model::Form_Load() {
    setPresets();
    if (st_.inputMode == InputMode::Rest) {
        // Hidden but still read: a source at rest always gets v/c 0.
        texts_[2] = QStringLiteral("0.0");
        velocity_ = false;
    } else if (st_.inputMode == InputMode::Moving) {
        texts_[2] = QStringLiteral("0.25");
        velocity_ = true;
    }
}

bool FormIn3Model::Command1_Click(QString* refusal) {
    using numfmt::leadingNumber;
    const double k = leadingNumber(texts_[3]);
    const auto knode = numfmt::toInt16(k);
    if (!knode) {
        if (refusal)
            *refusal = QStringLiteral("The node number%1 does not lie between -32768 and 32767.")
                           .arg(numfmt::numberText(k));
        focus_ = QStringLiteral("Text4");
        return false;
    }
    st_.x0 = leadingNumber(texts_[0]);
    st_.y0 = leadingNumber(texts_[1]);
    st_.vc = leadingNumber(texts_[2]);
    st_.knode = *knode;
    st_.rxz = leadingNumber(texts_[4]);
    st_.ryz = leadingNumber(texts_[5]);
    st_.cancelFlag = 0;
    return true;
}

void FormIn3Model::Command2_Click() {
    st_.cancelFlag = 1;
}

void FormIn3Model::Command3_Click() {
    setPresets();
}

DialogModel::Outcome FormIn3Model::press(const QString& button, QString* refusal) {
    if (button == QLatin1String("Command1"))
        return Command1_Click(refusal) ? Outcome::Close : Outcome::Refused;
    if (button == QLatin1String("Command2")) {
        Command2_Click();
        return Outcome::Close;
    }
    if (button == QLatin1String("Command3")) Command3_Click();
    return Outcome::Stay;
}

QList<DialogControl> FormIn3Model::controls() const {
    using K = DialogControl::Kind;
    // Labels take their natural size: in the faces available here the designed
    // widths would cut some captions.
    const bool v = velocity_;
    return {
        {QStringLiteral("Label1"), K::Label, QStringLiteral("Source Location "), 240, 240, 0, 0},
        {QStringLiteral("Label2"), K::Label, QStringLiteral("x0:"), 720, 480, 0, 0},
        {QStringLiteral("Text1"), K::Text, {}, 1080, 480, 852, 264},
        {QStringLiteral("Label3"), K::Label, QStringLiteral("y0:"), 2160, 480, 0, 0},
        {QStringLiteral("Text2"), K::Text, {}, 2520, 480, 972, 264},
        {QStringLiteral("Label6"), K::Label, QStringLiteral("Node Number "), 240, 960, 0, 0},
        {QStringLiteral("Label4"), K::Label, QStringLiteral("Relative Velocity"), 1920, 960, 0, 0,
         v},
        {QStringLiteral("Label7"), K::Label, QStringLiteral("knode:"), 720, 1200, 0, 0},
        {QStringLiteral("Text4"), K::Text, {}, 1440, 1200, 372, 264},
        {QStringLiteral("Label5"), K::Label, QStringLiteral("v/c:"), 1920, 1200, 0, 0, v},
        {QStringLiteral("Text3"), K::Text, {}, 2520, 1200, 975, 264, v},
        {QStringLiteral("Label8"), K::Label, QStringLiteral("Revolution Ratio"), 240, 1560, 0, 0},
        {QStringLiteral("Label9"), K::Label, QStringLiteral("rxz:"), 600, 1800, 0, 0},
        {QStringLiteral("Text5"), K::Text, {}, 1080, 1800, 855, 264},
        {QStringLiteral("Label10"), K::Label, QStringLiteral("ryz:"), 2040, 1800, 0, 0},
        {QStringLiteral("Text6"), K::Text, {}, 2520, 1800, 975, 276},
        {QStringLiteral("Command1"), K::Button, QStringLiteral("OK"), 360, 2280, 975, 372},
        {QStringLiteral("Command2"), K::Button, QStringLiteral("Cancel"), 1560, 2280, 855, 372},
        {QStringLiteral("Command3"), K::Button, QStringLiteral("Defalt"), 2640, 2280, 810, 372},
    };
}

} // namespace tolvane
