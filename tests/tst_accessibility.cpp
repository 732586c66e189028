// What a screen reader and a reader on any theme get: every control of every
// dialog and of the parameter panel has a name (a field its label's), the
// drawing area says which picture it shows with which values, and every text
// keeps a contrast of 4.5:1 on a light and on a dark palette.
#include "Fixtures.h"
#include "TestHost.h"
#include "app/Scene.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/ParameterPanelView.h"
#include "app/ui/Views.h"
#include "app/ui/frmTolvane.h"
#include "dialogs/FormIn1Model.h"
#include "dialogs/FormIn2Model.h"
#include "dialogs/FormIn3Model.h"
#include "dialogs/frmOptionsModel.h"
#include "dialogs/ui/Readable.h"
#include "output/ExportAnimationModel.h"
#include "output/FormScaleModel.h"
#include "output/FormfileModel.h"
#include "velocity/FormGridModel.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace tolvane;

namespace {

// A dialog's model over a state and context of its own, and its view.
struct Dialog : test::ContextRig {
    // Null when `which` matches none of the names below; the view then stays null too, which
    // everyDialogControlIsNamed catches with QVERIFY(d.view).
    std::unique_ptr<DialogModel> model;
    // Declared after `model`, so it is destroyed first, before the model it was made from.
    std::unique_ptr<ModelView> view;

    // The comment and the values set first are in the state before any model is built from it. For
    // the FormIn dialogs, the input mode is also chosen before the model is built.
    explicit Dialog(const QString& which) {
        st.omega1 = 12;
        st.rmax = 250;
        st.commentText = QStringLiteral("Calculation for static particle.");
        // FormIn2 is built once per input mode, so both modes' controls get checked.
        // fieldsSayTheirLabels looks up Text8 under "rest" and Text1 to Text7 under "moving".
        if (which == QLatin1String("FormIn2 rest")) {
            st.inputMode = InputMode::Rest;
            model = std::make_unique<FormIn2Model>(st);
        } else if (which == QLatin1String("FormIn2 moving")) {
            st.inputMode = InputMode::Moving;
            model = std::make_unique<FormIn2Model>(st);
        } else if (which == QLatin1String("FormIn1")) {
            st.inputMode = InputMode::Static;
            model = std::make_unique<FormIn1Model>(st);
        } else if (which == QLatin1String("FormIn3")) {
            st.inputMode = InputMode::Moving;
            model = std::make_unique<FormIn3Model>(st);
        } else if (which == QLatin1String("options")) {
            // The options, scale and velocity data maker models take the whole context rather than
            // the state alone.
            model = std::make_unique<frmOptionsModel>(ctx);
        } else if (which == QLatin1String("scale")) {
            model = std::make_unique<FormScaleModel>(ctx);
        } else if (which == QLatin1String("save as")) {
            model = std::make_unique<FormfileModel>(st);
        } else if (which == QLatin1String("export animation")) {
            // Built from a file name and a picture size alone; neither the state nor the context
            // is involved.
            model =
                std::make_unique<ExportAnimationModel>(QStringLiteral("a.mp4"), QSize(624, 400));
        } else if (which == QLatin1String("velocity data maker")) {
            model = std::make_unique<FormGridModel>(ctx);
        }
        // With no parent the view is a top-level widget owned here. It is never shown, so the
        // checks read names and palettes off an unshown widget.
        if (model) view = makeView(*model, nullptr);
    }
};

// The name a screen reader reads out. It is empty when Qt gives no accessible interface for the
// widget.
QString spokenName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The controls a person uses among `root`'s children: what must be named.
QList<QWidget*> controlsOf(QWidget* root) {
    QList<QWidget*> found;
    // findChildren searches recursively, so controls nested in inner widgets and layouts are found
    // too.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // A combo box's and a tab strip's own parts, and the scroll bars of
        // lists and panes, are named by Qt through what they belong to.
        if (qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QTabBar*>(w->parentWidget()) ||
            qobject_cast<QAbstractItemView*>(w->parentWidget()) || qobject_cast<QScrollBar*>(w) ||
            qobject_cast<QHeaderView*>(w))
            continue;
        // Only these kinds count. Labels are not among them, so textsAreReadable adds the labels
        // that have text itself.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractButton*>(w) || qobject_cast<QListWidget*>(w) ||
            qobject_cast<QAbstractSlider*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractItemView*>(w))
            found << w;
    }
    return found;
}

// The nine names Dialog's constructor knows. Both everyDialogControlIsNamed and textsAreReadable
// take their rows from this list.
const QStringList kDialogs{QStringLiteral("FormIn2 rest"),    QStringLiteral("FormIn2 moving"),
                           QStringLiteral("FormIn1"),         QStringLiteral("FormIn3"),
                           QStringLiteral("options"),         QStringLiteral("scale"),
                           QStringLiteral("save as"),         QStringLiteral("velocity data maker"),
                           QStringLiteral("export animation")};

// A minimal light or dark theme. Window text stands on Window and field text on Base, with
// near-white against near-black in the dark case.
QPalette themePalette(bool dark) {
    QPalette p;
    const QColor window = dark ? QColor(0x35, 0x35, 0x35) : QColor(0xef, 0xef, 0xef);
    const QColor base = dark ? QColor(0x2a, 0x2a, 0x2a) : QColor(Qt::white);
    const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);
    // Only the Active and Inactive groups are set. The Disabled group keeps QPalette's defaults,
    // and textsAreReadable skips disabled widgets.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::Text, text);
        // Button is the same colour as Window, so measuring a button's text against Window, as
        // colours() does, gives the same ratio as measuring it against Button.
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
    }
    return p;
}

// A text widget's own colours: what it is written in and what it stands on.
std::pair<QColor, QColor> colours(const QWidget* w) {
    // Labels and buttons draw their text in their foreground role over Window; fields, lists and
    // combos draw Text over Base.
    const QPalette& p = w->palette();
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w))
        return {p.color(w->foregroundRole()), p.color(QPalette::Window)};
    return {p.color(QPalette::Text), p.color(QPalette::Base)};
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
  private slots:
    void contrast_data();
    void contrast();
    void everyDialogControlIsNamed_data();
    void everyDialogControlIsNamed();
    void fieldsSayTheirLabels_data();
    void fieldsSayTheirLabels();
    void panelAndPictureAreNamed();
    void textsAreReadable_data();
    void textsAreReadable();
};

// Black on white and a colour on itself are the two ends of the scale, 21 and 1. The last two rows
// are low ratios that readableOn must move.
void TestAccessibility::contrast_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same colour") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
    // The designed colours where they were read from outside.
    QTest::newRow("light grey on white") << QColor(192, 192, 192) << QColor(Qt::white) << 1.8;
    QTest::newRow("dark blue on dark grey")
        << QColor(0, 0, 192) << QColor(0x35, 0x35, 0x35) << 1.03;
}

void TestAccessibility::contrast() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The expected ratios are given to two places (1.8, 1.03), hence the 0.05 tolerance; on
    // failure the message shows the measured ratio.
    QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.05,
             qPrintable(QString::number(contrastRatio(a, b))));
    // The ratio must not depend on which colour is passed first.
    QCOMPARE(contrastRatio(b, a), contrastRatio(a, b));
    // Moved until readable, and left alone when it already is.
    const QColor fixed = readableOn(a, b);
    QVERIFY(contrastRatio(fixed, b) >= kReadableContrast);
    if (contrastRatio(a, b) >= kReadableContrast) QCOMPARE(fixed, a);
}

void TestAccessibility::everyDialogControlIsNamed_data() {
    QTest::addColumn<QString>("dialog");
    for (const QString& d : kDialogs)
        QTest::newRow(qPrintable(d)) << d;
}

void TestAccessibility::everyDialogControlIsNamed() {
    QFETCH(QString, dialog);
    Dialog d(dialog);
    // Fails for a name the Dialog constructor does not know.
    QVERIFY(d.view);
    const QList<QWidget*> controls = controlsOf(d.view.get());
    // Without this, a view that made no controls would pass the loop below with nothing checked.
    QVERIFY(!controls.isEmpty());
    // Trimmed, so a name made only of blanks counts as none.
    for (QWidget* w : controls)
        QVERIFY2(!spokenName(w).trimmed().isEmpty(),
                 qPrintable(
                     QStringLiteral("%1 %2 has no name")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())));
    // The model's pictures and tables too, whatever widget shows them.
    for (const DialogControl& c : d.model->controls())
        if (c.kind == DialogControl::Kind::Grid || c.kind == DialogControl::Kind::Picture)
            QVERIFY2(!spokenName(d.view->control(c.name)).isEmpty(), qPrintable(c.name));
}

void TestAccessibility::fieldsSayTheirLabels_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // The check is exact both ways. A true row needs some QLabel in the view with this widget as
    // its buddy; a false row must have none and still get its name elsewhere.
    QTest::addColumn<bool>("buddy"); // named by a label of the dialog
    QTest::newRow("x0") << "FormIn2 moving"
                        << "Text1"
                        << "x0" << true;
    QTest::newRow("angular velocity") << "FormIn2 moving"
                                      << "Text7" << QStringLiteral("\u03C90") << true;
    QTest::newRow("knode") << "FormIn2 moving"
                           << "Text4"
                           << "knode" << true;
    QTest::newRow("v/c") << "FormIn2 moving"
                         << "Text3"
                         << "v/c" << true;
    QTest::newRow("velocity mode") << "FormIn2 moving"
                                   << "Combo1"
                                   << "Velocity Mode" << true;
    QTest::newRow("plotting radius") << "FormIn2 rest"
                                     << "Text8"
                                     << "Plotting Radius(dots)" << true;
    QTest::newRow("fronts' velocity") << "FormIn1"
                                      << "Text3"
                                      << "Relative Velocity, v/c" << true;
    QTest::newRow("revolution ratio") << "FormIn3"
                                      << "Text5"
                                      << "rxz" << true;
    QTest::newRow("light velocity") << "options"
                                    << "txtLightVel"
                                    << "Light velocity, c" << true;
    QTest::newRow("browser") << "options"
                             << "txtBrowser"
                             << "Internet Browser path name" << true;
    QTest::newRow("graph width") << "scale"
                                 << "Text1"
                                 << "Width (cm)" << false;
    QTest::newRow("file name") << "save as"
                               << "Text1"
                               << "File name" << false;
    QTest::newRow("folders") << "save as"
                             << "Dir1"
                             << "Directry" << true;
    QTest::newRow("animation frames") << "export animation"
                                      << "txtFrames"
                                      << "Frames" << true;
    QTest::newRow("animation hold") << "export animation"
                                    << "txtHold"
                                    << "Hold at the end (s)" << true;
    QTest::newRow("velocity table") << "velocity data maker"
                                    << "FGrid1"
                                    << "Velocity data" << false;
}

void TestAccessibility::fieldsSayTheirLabels() {
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(bool, buddy);
    Dialog d(dialog);
    QWidget* w = d.view->control(control);
    QVERIFY(w);
    QCOMPARE(spokenName(w), name);
    bool labelled = false;
    // Every label of the view is scanned; one buddy match is enough.
    for (QLabel* l : d.view->findChildren<QLabel*>())
        labelled = labelled || l->buddy() == w;
    QCOMPARE(labelled, buddy);
}

// A real window over an options file in a temporary folder of its own. It is never shown; the
// names are read from its widgets.
void TestAccessibility::panelAndPictureAreNamed() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    State st;
    frmTolvane w(st, test::writeOptionsFile(dir.path()));
    QCOMPARE(spokenName(w.drawingArea()), QStringLiteral("Picture"));
    // A scene with two first values and a fixed seed. Drawing it must succeed before the area's
    // description can name it.
    Scene s;
    s.command = QStringLiteral("moving-source");
    s.first = {{QStringLiteral("x0"), QStringLiteral("40")},
               {QStringLiteral("vc"), QStringLiteral("0.3")}};
    s.seed = 1;
    QVERIFY(w.scenes().draw(s));
    const QString description = w.drawingArea()->accessibleDescription();
    // The description opens with the command's shown name, "Moving Source", and gives each value
    // as "name = value".
    QVERIFY2(description.startsWith(QLatin1String("Moving Source with ")), qPrintable(description));
    QVERIFY2(description.contains(QLatin1String("x0 = 40")), qPrintable(description));
    QVERIFY2(description.contains(QLatin1String("vc = 0.3")), qPrintable(description));
    // The panel, showing that picture's values.
    w.item(QStringLiteral("ParameterPanel"))->trigger();
    const QList<QWidget*> controls = controlsOf(w.panelView());
    // More than ten, so a panel built nearly empty does not pass.
    QVERIFY(controls.size() > 10);
    for (QWidget* c : controls)
        QVERIFY2(!spokenName(c).trimmed().isEmpty(), qPrintable(c->objectName()));
    // The x0 field and its slider both have to be read out as "x0".
    auto* x0 = w.panelView()->findChild<QLineEdit*>(QStringLiteral("x0"));
    QVERIFY(x0);
    QCOMPARE(spokenName(x0), QStringLiteral("x0"));
    auto* x0Slider = w.panelView()->findChild<QAbstractSlider*>(QStringLiteral("x0Slider"));
    QVERIFY(x0Slider);
    QCOMPARE(spokenName(x0Slider), QStringLiteral("x0"));
    // A refusal's red stays readable on either theme.
    const QPalette before = QApplication::palette();
    for (bool dark : {false, true}) {
        QApplication::setPalette(themePalette(dark));
        QApplication::processEvents();
        // Rebuilt after the palette change, so the refusal label is made under the new theme's
        // colours.
        w.panelView()->rebuild();
        auto* refusal = w.panelView()->findChild<QLabel*>(QStringLiteral("x0Refusal"));
        QVERIFY(refusal);
        const auto [ink, ground] = colours(refusal);
        QVERIFY2(contrastRatio(ink, ground) >= kReadableContrast,
                 qPrintable(ink.name() + QStringLiteral(" on ") + ground.name()));
    }
    QApplication::setPalette(before);
}

void TestAccessibility::textsAreReadable_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("dark");
    for (bool dark : {false, true})
        for (const QString& d : kDialogs)
            QTest::addRow("%s, %s", dark ? "dark" : "light", qPrintable(d)) << d << dark;
}

// The palette is set before the dialog is built, so its widgets are made under the theme. The
// ensurePolished calls let the style apply it before colours are read.
void TestAccessibility::textsAreReadable() {
    QFETCH(QString, dialog);
    QFETCH(bool, dark);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(themePalette(dark));
    Dialog d(dialog);
    d.view->ensurePolished();
    QList<QWidget*> texts = controlsOf(d.view.get());
    // Labels with text are added, since controlsOf does not list labels. Empty labels have no text
    // to read.
    for (QLabel* l : d.view->findChildren<QLabel*>())
        if (!l->text().isEmpty()) texts << l;
    for (QWidget* w : texts) {
        // A disabled control is greyed on purpose (and exempt from the rule).
        if (!w->isEnabled()) continue;
        w->ensurePolished();
        const auto [ink, ground] = colours(w);
        QVERIFY2(contrastRatio(ink, ground) >= kReadableContrast,
                 qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                .arg(w->objectName(), ink.name(), ground.name())
                                .arg(contrastRatio(ink, ground), 0, 'f', 2)));
    }
    QApplication::setPalette(before);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
