/*
 * Model of the Coulomb pictures' six-box "Parameter Input" dialog. Form_Load presets the boxes
 * from the parameter table, then sets the v/c box and its visibility from the input mode. OK
 * stores the location, node number, v/c and both revolution ratios. controls() returns a fixed
 * layout in which only the relative-velocity label, caption and box depend on the mode.
 */
#include "dialogs/FormIn3Model.h"

#include "core/Parameters.h"
#include "surface/NumberFormat.h"

#include <QCoreApplication>

namespace tolvane {

namespace {
// Gives tr() the translation context "FormIn3", matching caption().
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(FormIn3)
};
} // namespace

const QList<DialogField>& FormIn3Model::fieldList() {
    static const QList<DialogField> list = dialogFieldsOf(ParamHome::FormIn3);
    return list;
}

// Six boxes, Text1..Text6. Form_Load runs here, so the model is ready as soon as it is built.
FormIn3Model::FormIn3Model(State& st) : SourceFormModel(fieldList(), 6, st) {
    Form_Load();
}

void FormIn3Model::setPresets() {
    // Every box but the velocity, which the source's kind sets.
    presetFromTable(ParamHome::FormIn3);
}

// The v/c box is set after the presets. Defalt calls only setPresets, so it does not set that box
// again. An input mode other than Rest or Moving keeps the table's box and the previous velocity_.
void FormIn3Model::Form_Load() {
    setPresets();
    if (st_.inputMode == InputMode::Rest) {
        // Hidden but still read: a source at rest always gets v/c 0.
        box(2) = QStringLiteral("0.0");
        velocity_ = false;
    } else if (st_.inputMode == InputMode::Moving) {
        box(2) = QStringLiteral("0.25");
        velocity_ = true;
    }
}

// Box 2 is read even while it is hidden, which is why Form_Load puts "0.0" there for a source at
// rest. Boxes 4 and 5 are Text5 and Text6.
bool FormIn3Model::Command1_Click(QString* refusal) {
    using numfmt::leadingNumber;
    if (!acceptSource(refusal)) return false;
    st_.vc = leadingNumber(box(2));
    st_.rxz = leadingNumber(box(4));
    st_.ryz = leadingNumber(box(5));
    st_.cancelFlag = 0;
    return true;
}

// Positions and the client size stay fixed. A hidden velocity row simply leaves its place empty.
QList<DialogControl> FormIn3Model::controls() const {
    using K = DialogControl::Kind;
    // Labels take their natural size: in the faces available here the designed
    // widths would cut some captions.
    const bool v = velocity_;
    return {
        {QStringLiteral("Label1"), K::Label, Txt::tr("Source Location "), 240, 240, 0, 0},
        {QStringLiteral("Label2"), K::Label, Txt::tr("x0:"), 720, 480, 0, 0},
        {QStringLiteral("Text1"), K::Text, {}, 1080, 480, 852, 264},
        {QStringLiteral("Label3"), K::Label, Txt::tr("y0:"), 2160, 480, 0, 0},
        {QStringLiteral("Text2"), K::Text, {}, 2520, 480, 972, 264},
        {QStringLiteral("Label6"), K::Label, Txt::tr("Node Number "), 240, 960, 0, 0},
        {QStringLiteral("Label4"), K::Label, Txt::tr("Relative Velocity"), 1920, 960, 0, 0, v},
        {QStringLiteral("Label7"), K::Label, Txt::tr("knode:"), 720, 1200, 0, 0},
        {QStringLiteral("Text4"), K::Text, {}, 1440, 1200, 372, 264},
        {QStringLiteral("Label5"), K::Label, Txt::tr("v/c:"), 1920, 1200, 0, 0, v},
        {QStringLiteral("Text3"), K::Text, {}, 2520, 1200, 975, 264, v},
        {QStringLiteral("Label8"), K::Label, Txt::tr("Revolution Ratio"), 240, 1560, 0, 0},
        {QStringLiteral("Label9"), K::Label, Txt::tr("rxz:"), 600, 1800, 0, 0},
        {QStringLiteral("Text5"), K::Text, {}, 1080, 1800, 855, 264},
        {QStringLiteral("Label10"), K::Label, Txt::tr("ryz:"), 2040, 1800, 0, 0},
        {QStringLiteral("Text6"), K::Text, {}, 2520, 1800, 975, 276},
        {QStringLiteral("Command1"), K::Button, Txt::tr("OK"), 360, 2280, 975, 372},
        {QStringLiteral("Command2"), K::Button, Txt::tr("Cancel"), 1560, 2280, 855, 372},
        {QStringLiteral("Command3"), K::Button, Txt::tr("Defalt"), 2640, 2280, 810, 372},
    };
}

} // namespace tolvane
