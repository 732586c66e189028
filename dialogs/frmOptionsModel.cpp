/*
 * Model of the options dialog. It has three tab pages holding one box per option row of the
 * parameter table. Form_Load fills the boxes from the state. Choosing a tab, by click, by choose()
 * or by Ctrl+Tab, shows and enables only that page. OK and Renewal both run ApplyOptions, which
 * checks every box before storing any, then writes the options file.
 */
#include "dialogs/frmOptionsModel.h"

#include "core/Options.h"
#include "core/Parameters.h"
#include "surface/NumberFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tolvane {

namespace {
// Gives tr() the translation context "frmOptions".
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(frmOptions)
};

// The boxes are the option rows of the parameter table, in its order: the
// ten numbers, then the browser path.
const std::vector<const Parameter*>& rows() {
    // Built once on first use. Row i belongs to box i and to textNames()[i].
    static const std::vector<const Parameter*> r = parametersOf(ParamHome::Option);
    return r;
}

// Box names come from each row's control name, in row order, so the three lists stay aligned.
const QStringList& textNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const Parameter* p : rows())
            n << QLatin1String(p->control);
        return n;
    }();
    return names;
}
// The browser path's box, after the numbers; asked when used, since the
// parameter table may not be made yet while this file's statics are.
int browserBox() {
    return int(rows().size()) - 1;
}

// For example, page 1's panel is named "picOptions(1)". Controls on a page name it as their
// parent.
QString pageName(int i) {
    return QStringLiteral("picOptions(%1)").arg(i);
}

// Pages stand below the tab captions, inside the strip.
constexpr int kPageTop = 540, kPageWidth = 5415, kPageHeight = 3180;

} // namespace

// Built once and shared by every dialog of this kind.
const QList<DialogField>& frmOptionsModel::fieldList() {
    static const QList<DialogField> list = dialogFieldsOf(ParamHome::Option);
    return list;
}

// Rebuilds the whole control list on each call. Gives 0 for a control that is not found or has no
// page.
int frmOptionsModel::pageOf(const QString& control) const {
    for (const DialogControl& c : controls())
        if (c.name == control)
            for (int i = 0; i < kTabs; ++i)
                if (c.parent == pageName(i)) return i;
    return 0;
}

// Cancel closes through cmdCancel_Click. Form_Load fills the boxes before the dialog is shown.
frmOptionsModel::frmOptionsModel(Context& ctx) : FormModel(fieldList(), textNames()), ctx_(ctx) {
    onPress(QStringLiteral("cmdOK"), Outcome::Close,
            [this](QString* refusal) { return cmdOK_Click(refusal); });
    onPress(QStringLiteral("cmdApply"), Outcome::Stay,
            [this](QString* refusal) { return cmdApply_Click(refusal); });
    onPress(QStringLiteral("cmdCancel"), Outcome::Close, [this] { cmdCancel_Click(); });
    Form_Load();
}

QString frmOptionsModel::caption() const {
    return Txt::tr("ｵﾌﾟｼｮﾝ");
}

// Each number box shows its option through the row's member pointer. The browser box takes the
// path unchanged.
void frmOptionsModel::Form_Load() {
    State& st = ctx_.st;
    for (int i = 0; i < browserBox(); ++i)
        box(i) = numfmt::numberText(st.*rows()[size_t(i)]->number);
    box(browserBox()) = st.browserPath;
}

// The selected page moves to the shown position and is enabled. Every other page moves to the
// hidden position and is disabled.
void frmOptionsModel::tbsOptions_Click() {
    for (int i = 0; i < kTabs; ++i) {
        const bool on = i == selected_;
        pageLeft_[size_t(i)] = on ? kShownLeft : kHiddenLeft;
        pageEnabled_[size_t(i)] = on;
    }
}

// An index outside the tabs is ignored, so selected_ keeps its page.
void frmOptionsModel::selectTab(int index) {
    if (index < 0 || index >= kTabs) return;
    selected_ = index;
    tbsOptions_Click();
}

// Only Tab with Ctrl alone matches, since the modifiers are compared for equality. The selection
// wraps from the last page to the first. True tells the caller that the key was handled.
bool frmOptionsModel::Form_KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key != Qt::Key_Tab || shift != Qt::ControlModifier) return false;
    selectTab((selected_ + 1) % kTabs);
    return true;
}

// A first pass checks every box, and only a second pass stores. A refusal therefore leaves the
// state and the options file as they were.
bool frmOptionsModel::ApplyOptions(QString* refusal) {
    // A box that holds no number would be stored as 0 and refuse every
    // picture that reads it afterwards: refuse it here, storing nothing.
    for (int i = 0; i < browserBox(); ++i) {
        // The first box that does not begin with a number is refused. Its tab is brought forward,
        // its box gets the focus, and the refusal quotes the row's label translated in the
        // "Parameters" context.
        if (numfmt::beginsWithNumber(box(i))) continue;
        if (refusal)
            *refusal = Txt::tr("\"%1\" is \"%2\", which does not begin with a number.\nNothing "
                               "was stored.")
                           .arg(QCoreApplication::translate("Parameters", rows()[size_t(i)]->label),
                                box(i));
        selectTab(pageOf(textNames()[i]));
        setFocusTo(textNames()[i]);
        return false;
    }
    const QString& browser = box(browserBox());
    // A double quote is refused before storing, and no focus moves.
    if (browser.contains(QLatin1Char('"'))) {
        if (refusal)
            *refusal = Txt::tr(
                "The browser path holds a double quote (\"), which the options file can not "
                "hold.\nNothing was stored.");
        return false;
    }
    State& st = ctx_.st;
    for (int i = 0; i < browserBox(); ++i)
        st.*rows()[size_t(i)]->number = numfmt::leadingNumber(box(i));
    // Every option is now the user's, whatever the options file left out.
    st.frm.optionsNotRead = 0;
    st.browserPath = browser;
    // A failed write is only reported. The new options stay in force and true is returned, so OK
    // still closes.
    const QString path = ctx_.host.optionPath();
    QString why;
    if (!writeOptionFile(st, path, &why))
        ctx_.host.message(
            Txt::tr("The options are in force, but the options file\n%1\nwas not "
                    "written: %2")
                .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), why));
    return true;
}

// OK and Renewal differ only in their bound outcome: OK closes, Renewal stays open.
bool frmOptionsModel::cmdOK_Click(QString* refusal) {
    return ApplyOptions(refusal);
}

bool frmOptionsModel::cmdApply_Click(QString* refusal) {
    return ApplyOptions(refusal);
}

// Only the tab strip takes a choice. Other controls are ignored.
void frmOptionsModel::choose(const QString& control, int index) {
    if (control == QLatin1String("tbsOptions")) selectTab(index);
}

int frmOptionsModel::choice(const QString& control) const {
    return control == QLatin1String("tbsOptions") ? selected_ : -1;
}

// Items, tool tips and keys give one entry per page, in page order.
QStringList frmOptionsModel::items(const QString& control) const {
    if (control != QLatin1String("tbsOptions")) return {};
    return {Txt::tr("physics constant"), Txt::tr("Calculation Parameters"), Txt::tr("Browser")};
}

QStringList frmOptionsModel::toolTips(const QString& control) const {
    if (control != QLatin1String("tbsOptions")) return {};
    return {Txt::tr("physics constant setting"), Txt::tr("Simulation Parameter dt, etc."),
            Txt::tr("Blowser program folder option")};
}

QStringList frmOptionsModel::keys(const QString& control) const {
    if (control != QLatin1String("tbsOptions")) return {};
    return {QStringLiteral("Group1"), QStringLiteral("Group2"), QStringLiteral("Group3")};
}

// Each page's left edge and enabled flag come from the last tab selection. on() attaches a control
// to its page.
QList<DialogControl> frmOptionsModel::controls() const {
    using K = DialogControl::Kind;
    auto page = [this](int i) {
        DialogControl c{pageName(i), K::Panel,   {},         pageLeft_[size_t(i)],
                        kPageTop,    kPageWidth, kPageHeight};
        c.enabled = pageEnabled_[size_t(i)];
        return c;
    };
    auto on = [](int i, DialogControl c) {
        c.parent = pageName(i);
        return c;
    };
    const QString p0 = pageName(0), p1 = pageName(1), p2 = pageName(2);
    // 5415 - 240 = 5175 twips across the page.
    constexpr int wide = kPageWidth - 240; // a label across the page
    constexpr int head = 2040, lbl = 1920; // page 1: heading and label columns
    return {
        {QStringLiteral("tbsOptions"), K::Tabs, {}, 120, 120, 5655, 3645},
        page(0),
        on(0, {QStringLiteral("lblLightVel"), K::Label, Txt::tr("Light velocity, c:"), 120, 60,
               wide, 255}),
        on(0, {QStringLiteral("txtLightVel"), K::Text, {}, 120, 330, 855, 270}),
        on(0, {QStringLiteral("lblOmega1"), K::Label,
               Txt::tr("Angular velocity for line-pulse trajectory caluculation:"), 120, 780, wide,
               255}),
        on(0, {QStringLiteral("txtOmega1"), K::Text, {}, 120, 1050, 855, 270}),
        on(0, {QStringLiteral("lblOmega2"), K::Label,
               Txt::tr("Angular velocity for the Coulomb distribution computation:"), 120, 1500,
               wide, 255}),
        on(0, {QStringLiteral("txtOmega2"), K::Text, {}, 120, 1770, 855, 270}),
        on(0, {QStringLiteral("lblAccel"), K::Label,
               Txt::tr("Acceleration constant for Line-pulse computation under gravity:"), 120,
               2220, wide, 255}),
        on(0, {QStringLiteral("txtAccel"), K::Text, {}, 120, 2490, 855, 270}),
        page(1),
        on(1, {QStringLiteral("lblHead1"), K::Label, Txt::tr("Field Propagation Calculations"), 120,
               120, head, 510}),
        on(1, {QStringLiteral("lblDtime1"), K::Label, Txt::tr("Time interval, dt"), 2280, 150, lbl,
               255}),
        on(1, {QStringLiteral("txtDtime1"), K::Text, {}, 4320, 120, 855, 270}),
        on(1, {QStringLiteral("lblRmax1"), K::Label, Txt::tr("Plotting radius rmax1:"), 2280, 540,
               lbl, 255}),
        on(1, {QStringLiteral("txtRmax1"), K::Text, {}, 4320, 510, 855, 270}),
        on(1, {QStringLiteral("lblHead2"), K::Label, Txt::tr("Coulomb Distribution Claculations"),
               120, 1020, head, 510}),
        on(1, {QStringLiteral("lblDtime2"), K::Label, Txt::tr("Time interval, dt:"), 2280, 1050,
               lbl, 255}),
        on(1, {QStringLiteral("txtDtime2"), K::Text, {}, 4320, 1020, 855, 270}),
        on(1, {QStringLiteral("lblRmax2"), K::Label, Txt::tr("Plotting radius, rmax2:"), 2280, 1440,
               lbl, 255}),
        on(1, {QStringLiteral("txtRmax2"), K::Text, {}, 4320, 1410, 855, 270}),
        on(1, {QStringLiteral("lblHead3"), K::Label,
               Txt::tr("Dragging, Aberration, Schredinger, etc."), 120, 1920, head, 510}),
        on(1, {QStringLiteral("lblRmax3"), K::Label, Txt::tr("Plotting radius, rmax3:"), 2280, 1950,
               lbl, 255}),
        on(1, {QStringLiteral("txtRmax3"), K::Text, {}, 4320, 1920, 855, 270}),
        on(1, {QStringLiteral("lblHead4"), K::Label,
               Txt::tr("Field Propagation Front Calculations"), 120, 2520, head, 510}),
        on(1, {QStringLiteral("lblDtime3"), K::Label, Txt::tr("Tme interval, dt:"), 2280, 2550, lbl,
               255}),
        on(1, {QStringLiteral("txtDtime3"), K::Text, {}, 4320, 2520, 855, 270}),
        page(2),
        on(2, {QStringLiteral("lblBrowser"), K::Label, Txt::tr("Internet Browser path name"), 120,
               240, 4575, 255}),
        on(2, {QStringLiteral("txtBrowser"), K::Text, {}, 120, 540, 4575, 270}),
        {QStringLiteral("cmdOK"), K::Button, Txt::tr("OK"), 1080, 3960, 1095, 375},
        {QStringLiteral("cmdCancel"), K::Button, Txt::tr("Cancel"), 2400, 3960, 1095, 375},
        {QStringLiteral("cmdApply"), K::Button, Txt::tr("Renewal"), 3720, 3960, 1095, 375},
    };
}

// The dialog model lives only while the dialog runs.
void Option_Click(Context& ctx) {
    frmOptionsModel dialog(ctx);
    ctx.host.runDialog(dialog);
}

// Only the tab strip has an accessible name. Every other control gets an empty one.
QString frmOptionsModel::accessibleName(const QString& control) const {
    if (control == QLatin1String("tbsOptions")) return Txt::tr("Option pages");
    return {};
}

} // namespace tolvane
