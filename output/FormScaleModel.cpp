#include "output/FormScaleModel.h"

#include "surface/NumberFormat.h"

#include <QCoreApplication>

namespace tolvane {

namespace {
// Gives tr() the "FormScale" context, the same one the caption is translated in.
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(FormScale)
};
} // namespace

// Maps the field names width and height to the boxes Text1 and Text2. The list is built once, on
// the first call.
const QList<DialogField>& FormScaleModel::fieldList() {
    static const QList<DialogField> list = {
        {QStringLiteral("width"), QStringLiteral("Text1"), {}},
        {QStringLiteral("height"), QStringLiteral("Text2"), {}},
    };
    return list;
}

FormScaleModel::FormScaleModel(Context& ctx) : ctx_(ctx) {
    Form_Load();
}

// The starting values ignore State. 12.5 / 1.6 is 7.8125, so the pair shown is already close to
// the ratio.
void FormScaleModel::Form_Load() {
    text1_ = QStringLiteral("12.5");
    text2_ = QStringLiteral("7.8");
}

// Does nothing with the ratio off. Otherwise the height becomes the number read from the width's
// text divided by 1.6; for example a width of "16" gives a height of 10.
void FormScaleModel::chkRatio_Click() {
    if (!ratio_) return;
    text2_ = numfmt::numberText(numfmt::leadingNumber(text1_) / kRatio);
}

void FormScaleModel::Text1_LostFocus() {
    chkRatio_Click();
}

// The reverse of chkRatio_Click: a height of "10" gives a width of 16.
void FormScaleModel::Text2_LostFocus() {
    if (!ratio_) return;
    text1_ = numfmt::numberText(kRatio * numfmt::leadingNumber(text2_));
}

// Both numbers are read from the texts again here, so a box edited without losing the focus still
// counts. For example, 12.5 x 7.8 gives outer sizes of 90 + 567 x 12.5 = 7177.5 and 840 + 567 x
// 7.8 = 5262.6 twips, with an 8 point font.
bool FormScaleModel::Command1_Click() {
    if (ctx_.run.active()) return false;
    State& st = ctx_.st;
    st.graphWidth = numfmt::leadingNumber(text1_);
    st.graphHeight = numfmt::leadingNumber(text2_);
    // The font first: the window draws the picture again at its new size.
    ctx_.canvas().setFontPointSize(fontPointSize(st.graphWidth));
    ctx_.host.setWindowOuterSize(outerWidthTwips(st.graphWidth), outerHeightTwips(st.graphHeight));
    return true;
}

QString FormScaleModel::text(const QString& control) const {
    if (control == QLatin1String("Text1")) return text1_;
    if (control == QLatin1String("Text2")) return text2_;
    return {};
}

void FormScaleModel::setText(const QString& control, const QString& text) {
    if (control == QLatin1String("Text1"))
        text1_ = text;
    else if (control == QLatin1String("Text2"))
        text2_ = text;
}

// Ticking the box rewrites the height at once from the width. Unticking changes neither box.
void FormScaleModel::setChecked(const QString& control, bool on) {
    if (control != QLatin1String("chkRatio")) return;
    ratio_ = on;
    chkRatio_Click();
}

bool FormScaleModel::checked(const QString& control) const {
    return control == QLatin1String("chkRatio") && ratio_;
}

void FormScaleModel::lostFocus(const QString& control) {
    if (control == QLatin1String("Text1"))
        Text1_LostFocus();
    else if (control == QLatin1String("Text2"))
        Text2_LostFocus();
}

// A refusal, with its message, happens only while a picture is being drawn.
bool FormScaleModel::accept(QString* refusal) {
    if (Command1_Click()) return true;
    if (refusal) *refusal = Txt::tr("A picture is being drawn.");
    return false;
}

// The refusal text is not filled here, so OK pressed while drawing leaves the dialog open without
// a message. Unknown buttons keep it open too.
DialogModel::Outcome FormScaleModel::press(const QString& button, QString*) {
    if (button == QLatin1String("Command1"))
        return Command1_Click() ? Outcome::Close : Outcome::Stay;
    if (button == QLatin1String("Command2")) {
        Command2_Click();
        return Outcome::Close;
    }
    return Outcome::Stay;
}

// Positions and sizes are in twips, the same unit as clientWidth and clientHeight.
QList<DialogControl> FormScaleModel::controls() const {
    using K = DialogControl::Kind;
    return {
        {QStringLiteral("chkRatio"), K::Check, Txt::tr("Holds the ratio of width/height. as 1.6"),
         480, 240, 3615, 255},
        {QStringLiteral("Label2"), K::Label, Txt::tr("Width"), 1680, 600, 735, 255},
        {QStringLiteral("Label3"), K::Label, Txt::tr("Height"), 3240, 600, 495, 255},
        {QStringLiteral("Label1"), K::Label, Txt::tr("Graph Size:"), 240, 840, 1215, 255},
        {QStringLiteral("Text1"), K::Text, {}, 1440, 840, 855, 270},
        {QStringLiteral("Label4"), K::Label, Txt::tr("(cm)  X"), 2400, 840, 735, 255},
        {QStringLiteral("Text2"), K::Text, {}, 3120, 840, 855, 270},
        {QStringLiteral("Label5"), K::Label, Txt::tr("(cm)"), 4080, 840, 495, 255},
        {QStringLiteral("Command1"), K::Button, Txt::tr("OK"), 960, 1440, 1215, 375},
        {QStringLiteral("Command2"), K::Button, Txt::tr("Cancel"), 2760, 1440, 1095, 375},
    };
}

// The host takes ownership of the model and shows it without waiting for it to close.
void ScaleChange_Click(Context& ctx) {
    ctx.host.showModeless(std::make_unique<FormScaleModel>(ctx));
}

QString FormScaleModel::accessibleName(const QString& control) const {
    // The labels stand above (width, height) and beside (the units).
    if (control == QLatin1String("Text1")) return Txt::tr("Width (cm)");
    if (control == QLatin1String("Text2")) return Txt::tr("Height (cm)");
    return {};
}

} // namespace tolvane
