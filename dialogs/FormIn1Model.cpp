/*
 * Models the source-location input dialog as a form. The constructor binds the OK and Cancel
 * presses to handlers that close the dialog, then Form_Load presets the three boxes from the
 * parameter table and the input mode. OK parses the boxes into State's x0, y0 and vc and clears
 * cancelFlag; Cancel empties them and sets it. controls() gives the designed layout in twips, with
 * the velocity row hidden for static input.
 */
#include "dialogs/FormIn1Model.h"

#include "core/Parameters.h"
#include "surface/NumberFormat.h"

#include <QCoreApplication>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(FormIn1)
};
} // namespace

const QList<DialogField>& FormIn1Model::fieldList() {
    static const QList<DialogField> list = dialogFieldsOf(ParamHome::FormIn1);
    return list;
}

FormIn1Model::FormIn1Model(State& st) : FormModel(fieldList(), QStringLiteral("Text"), 3), st_(st) {
    onPress(QStringLiteral("Command1"), Outcome::Close, [this] { Command1_Click(); });
    onPress(QStringLiteral("Command2"), Outcome::Close, [this] { Command2_Click(); });
    Form_Load();
}

void FormIn1Model::Form_Load() {
    // The comment label grows with the comment; 90 characters or more keep
    // the designed height.
    const qsizetype n = st_.commentText.size();
    // For example, a 45-character comment gets 855 twips; one of 95 characters gets 975, which is
    // less than the 1215 of the 60 to 89 band.
    commentHeight_ = n < 30 ? 500 : n < 60 ? 855 : n < 90 ? 1215 : 975;
    // The comment is looked up in the FormIn1 translation context, so a translated comment
    // replaces the stored text.
    comment_ = QCoreApplication::translate("FormIn1", st_.commentText.toUtf8().constData());
    presetFromTable(ParamHome::FormIn1);
    // These presets override the table's: static input forces v/c to 0.0 and hides its row, and a
    // front-static simulation also puts -90.0 in x0.
    if (st_.inputMode == InputMode::Static) {
        if (st_.simKind == SimKind::FrontStatic) box(0) = QStringLiteral("-90.0");
        box(2) = QStringLiteral("0.0");
        velocityRow_ = false;
    } else {
        box(2) = QStringLiteral("0.4");
        velocityRow_ = true;
    }
}

void FormIn1Model::Command1_Click() {
    using numfmt::leadingNumber;
    st_.x0 = leadingNumber(box(0));
    st_.y0 = leadingNumber(box(1));
    st_.vc = leadingNumber(box(2));
    st_.cancelFlag = 0;
}

void FormIn1Model::Command2_Click() {
    // Cancel only empties the boxes and flags; State's x0, y0 and vc keep whatever they held.
    for (QString& t : boxes())
        t.clear();
    st_.cancelFlag = 1;
}

QList<DialogControl> FormIn1Model::controls() const {
    using K = DialogControl::Kind;
    // Labels take their natural size: in the faces available here the designed
    // widths would cut some captions.
    const bool v = velocityRow_;
    return {
        // The comment wraps inside its designed box.
        {QStringLiteral("Label6"), K::Label, comment_, 240, 120, 4095, commentHeight_},
        {QStringLiteral("Label1"), K::Label, Txt::tr("Source Location (x0,y0)"), 480, 1200, 0, 0},
        {QStringLiteral("Label2"), K::Label, Txt::tr("x0:"), 720, 1560, 0, 0},
        {QStringLiteral("Text1"), K::Text, {}, 1200, 1560, 1095, 345},
        {QStringLiteral("Label3"), K::Label, Txt::tr("y0:"), 2520, 1560, 0, 0},
        {QStringLiteral("Text2"), K::Text, {}, 3000, 1560, 1095, 345},
        {QStringLiteral("Label4"), K::Label, Txt::tr("Relative Velocity, v/c:"), 480, 2160, 0, 0,
         v},
        {QStringLiteral("Text3"), K::Text, {}, 3000, 2160, 1095, 360, v},
        {QStringLiteral("Command1"), K::Button, Txt::tr("OK"), 840, 2760, 1095, 375},
        {QStringLiteral("Command2"), K::Button, Txt::tr("Cancel"), 2520, 2760, 1095, 375},
    };
}

} // namespace tolvane
