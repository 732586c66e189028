/*
 * Model of the trajectories' "Parameter Input" dialog. Construction runs Form_Load, which picks
 * constant velocity mode, presets the boxes and collapses the rows the source's input mode hides.
 * Choosing a combo item sets jmode, and the linear item also brings back the coefficient row. OK
 * stores the location and node number through acceptSource, then the velocity fields as jmode
 * directs. controls() lays out every control in twips, placing the plotting-radius row and the
 * buttons at the current shifted tops.
 */
#include "dialogs/FormIn2Model.h"

#include "core/Parameters.h"
#include "surface/NumberFormat.h"

#include <QCoreApplication>
#include <cmath>

namespace tolvane {

namespace {
// Gives tr() the translation context "FormIn2", the same context caption() uses.
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(FormIn2)
};
// Designed heights that the layout shifts are made of (twips).
constexpr int kLabel4H = 255, kText3H = 264, kLabel5H = 255, kCombo1H = 300;
// The shifts are sums of these heights: the velocity block is 255+264+255+300 = 1074 twips, and
// the coefficient row is 255+270 = 525.
constexpr int kLabel9H = 255, kText5H = 270;
} // namespace

// Built once, on the first call, from the parameter table's FormIn2 rows, then shared by every
// model.
const QList<DialogField>& FormIn2Model::fieldList() {
    static const QList<DialogField> list = dialogFieldsOf(ParamHome::FormIn2);
    return list;
}

// Eight boxes, Text1..Text8, where box(i) is Text(i+1). Form_Load runs here, so a new model
// already holds its presets and its collapsed layout.
FormIn2Model::FormIn2Model(State& st) : SourceFormModel(fieldList(), 8, st) {
    Form_Load();
}

// An index outside the three items is recorded as no choice (-1). Combo1_Click still receives the
// index as given.
void FormIn2Model::choose(const QString& control, int index) {
    if (control != QLatin1String("Combo1")) return;
    comboIndex_ = index >= 0 && index < comboItems_.size() ? index : -1;
    Combo1_Click(index);
}

int FormIn2Model::choice(const QString& control) const {
    return control == QLatin1String("Combo1") ? comboIndex_ : -1;
}

QStringList FormIn2Model::items(const QString& control) const {
    return control == QLatin1String("Combo1") ? comboItems_ : QStringList();
}

// The table presets come first. Text7 and Text8 are then overwritten so they start from the
// state's current omega1 and rmax.
void FormIn2Model::setPresets() {
    presetFromTable(ParamHome::FormIn2);
    box(boxIndex(QStringLiteral("Text7"))) = numfmt::numberText(st_.omega1);
    box(boxIndex(QStringLiteral("Text8"))) = numfmt::numberText(st_.rmax);
}

// Moves the radius row, the buttons and the form height by the same amount. Rows above them keep
// their places.
void FormIn2Model::moveRows(int shift) {
    radiusTop_ += shift;
    buttonTop_ += shift;
    formHeight_ += shift;
}

// Form_Load resets jmode and the choice, and restores the designed tops before any shift, so
// calling it again does not add up shifts.
void FormIn2Model::Form_Load() {
    st_.jmode = JMode::Constant;
    comboItems_ = {Txt::tr("constant"), Txt::tr("file data"), Txt::tr("Variable(Type 1)")};
    comboIndex_ = -1;
    setPresets();
    radiusTop_ = 3240;
    buttonTop_ = 3720;
    formHeight_ = 4905;
    // Worked example for a source at rest: 3240/3720/4905 minus 1074 gives 2166/2646/3831. The
    // coefficient row's 525 below then gives 1641/2121/3306. A moving source gets only the 525
    // shift, giving 2715/3195/4380. Any other input mode leaves velocityBlock_ as it was.
    if (st_.inputMode == InputMode::Rest) {
        velocityBlock_ = false;
        moveRows(-int(std::lround(double(kLabel4H + kText3H + kLabel5H + kCombo1H))));
    } else if (st_.inputMode == InputMode::Moving) {
        velocityBlock_ = true;
    }
    // The coefficient row starts hidden in every input mode.
    coefficientRow_ = false;
    moveRows(-int(std::lround(double(kLabel9H + kText5H))));
}

// Only the linear item changes the layout. The guard adds the 525 twips once, so picking Linear
// again moves nothing. Picking another item afterwards leaves the row shown.
void FormIn2Model::Combo1_Click(int index) {
    switch (index) {
    case 0:
        st_.jmode = JMode::Constant;
        break;
    case 1:
        st_.jmode = JMode::FileData;
        break;
    case 2:
        st_.jmode = JMode::Linear;
        if (!coefficientRow_) {
            coefficientRow_ = true;
            moveRows(int(std::lround(double(kLabel9H + kText5H))));
        }
        break;
    case 3:
        st_.jmode = JMode::Type2;
        break;
    default:
        st_.jmode = JMode::Constant;
        break;
    }
}

// acceptSource runs first, so a refused node number stores nothing at all. Boxes 6 and 7 are Text7
// and Text8. Box 2 (Text3) is the v/c. Boxes 4 and 5 (Text5, Text6) are the linear A and B, and A
// also becomes the initial v/c. File-data mode takes v/c from betaData[1] in the state rather than
// from a box.
bool FormIn2Model::Command1_Click(QString* refusal) {
    using numfmt::leadingNumber;
    if (!acceptSource(refusal)) return false;
    // An options value too large for a double shows as " Inf", which reads
    // back as 0 (a one-step picture, a run only the bound ends). Left as it
    // is, the box keeps the value, and the run refuses it by name.
    const auto presetOr = [this](int i, double preset) {
        return !std::isfinite(preset) && box(i) == numfmt::numberText(preset)
                   ? preset
                   : numfmt::leadingNumber(box(i));
    };
    st_.omega1 = presetOr(6, st_.omega1);
    st_.rmax = presetOr(7, st_.rmax);
    switch (st_.jmode) {
    case JMode::Constant:
        st_.vc = leadingNumber(box(2));
        break;
    case JMode::FileData:
        st_.vc = st_.betaData[1];
        break;
    case JMode::Linear:
        st_.betaData[1] = leadingNumber(box(4));
        st_.betaData[2] = leadingNumber(box(5));
        st_.vc = st_.betaData[1];
        break;
    default:
        st_.vc = leadingNumber(box(2));
        break;
    }
    // A zero cancelFlag marks the dialog as accepted.
    st_.cancelFlag = 0;
    return true;
}

// v hides the velocity block and c hides the coefficient row. Their heights use the same constants
// as the shifts, so the rows below close up exactly. r and b carry the shifted tops.
QList<DialogControl> FormIn2Model::controls() const {
    using K = DialogControl::Kind;
    const bool v = velocityBlock_, c = coefficientRow_;
    const int r = radiusTop_, b = buttonTop_;
    return {
        {QStringLiteral("Label1"), K::Label, Txt::tr("Source Location "), 240, 120, 0, 0},
        {QStringLiteral("Label2"), K::Label, Txt::tr("x0:"), 360, 360, 0, 0},
        {QStringLiteral("Text1"), K::Text, {}, 720, 360, 852, 264},
        {QStringLiteral("Label3"), K::Label, Txt::tr("y0:"), 1800, 360, 0, 0},
        {QStringLiteral("Text2"), K::Text, {}, 2160, 360, 972, 264},
        {QStringLiteral("Label12"), K::Label, Txt::tr("Angular Velocity"), 240, 720, 0, 0},
        {QStringLiteral("Label13"), K::Label, QString::fromUtf16(u"\u03C90"), 360, 960, 0, 0},
        {QStringLiteral("Text7"), K::Text, {}, 720, 960, 855, 270},
        {QStringLiteral("Label6"), K::Label, Txt::tr("Node Number "), 2280, 720, 0, 0},
        {QStringLiteral("Label7"), K::Label, Txt::tr("knode:"), 2280, 960, 0, 0},
        {QStringLiteral("Text4"), K::Text, {}, 3000, 960, 492, 264},
        {QStringLiteral("Label4"), K::Label, Txt::tr("Initial Relative Velocity"), 240, 1320, 0,
         kLabel4H, v},
        {QStringLiteral("Label5"), K::Label, Txt::tr("v/c:"), 720, 1560, 0, kLabel5H, v},
        {QStringLiteral("Text3"), K::Text, {}, 1320, 1560, 1092, kText3H, v},
        {QStringLiteral("Label8"), K::Label, Txt::tr("Velocity Mode"), 240, 1920, 0, 0, v},
        {QStringLiteral("Combo1"), K::List, {}, 960, 2160, 2175, kCombo1H, v},
        {QStringLiteral("Label9"), K::Label, Txt::tr("Type 1: Linear (v(t)=A+Bt)"), 240, 2520, 0,
         kLabel9H, c},
        {QStringLiteral("Label10"), K::Label, Txt::tr("A:"), 600, 2880, 0, 0, c},
        {QStringLiteral("Text5"), K::Text, {}, 840, 2880, 735, kText5H, c},
        {QStringLiteral("Label11"), K::Label, Txt::tr("B:"), 1920, 2880, 0, 0, c},
        {QStringLiteral("Text6"), K::Text, {}, 2160, 2880, 855, 270, c},
        {QStringLiteral("Label14"), K::Label, Txt::tr("Plotting Radius(dots)"), 240, r, 0, 0},
        {QStringLiteral("Text8"), K::Text, {}, 2760, r, 855, 270},
        {QStringLiteral("Command1"), K::Button, Txt::tr("OK"), 360, b, 975, 372},
        {QStringLiteral("Command2"), K::Button, Txt::tr("Cancel"), 1560, b, 975, 372},
        {QStringLiteral("Command3"), K::Button, Txt::tr("Defalt"), 2760, b, 975, 375},
    };
}

} // namespace tolvane
