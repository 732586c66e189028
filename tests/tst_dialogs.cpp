// What every dialog model does alike, one row per dialog as its command
// opens it: opening writes nothing; OK accepts the presets and writes the
// state; Cancel, the close box and cancel() write nothing but their own
// flag; Esc's button; each named field is filled by its renderer name and a
// wrong name or choice is refused; the shown controls lie in the client area.
#include "TestHost.h"
#include "dialogs/FormIn1Model.h"
#include "dialogs/FormIn2Model.h"
#include "dialogs/FormIn3Model.h"
#include "dialogs/frmOptionsModel.h"
#include "output/FormfileModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace tolvane;

namespace {

// Bench adds only a path helper to test::OptionsRig; every test builds a fresh one so that no case
// sees another's writes.
struct Bench : test::OptionsRig {
    // A path in the bench's folder, as the file chooser joins it.
    QString path(const QString& name) const {
        // The folder and the name are joined with '/' and then converted to the platform's
        // separator, so the expected path has the same form as the one the dialog writes.
        return QDir::toNativeSeparators(dir.path() + QLatin1Char('/') + name);
    }
};

// The values the parameter dialogs may write, and a few they must not.
QStringList parameters(const Bench& b) {
    // Each entry is printed as "key=value" with QString::arg's default 'g' format. This makes 1.5
    // print as "1.5" and 250 as "250", matching the literals in kUnchanged.
    const State& s = b.st;
    QStringList out;
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, double>>{{"x0", s.x0},
                                                               {"y0", s.y0},
                                                               {"vc", s.vc},
                                                               {"knode", s.knode},
                                                               {"rxz", s.rxz},
                                                               {"ryz", s.ryz},
                                                               {"omega1", s.omega1},
                                                               {"rmax", s.rmax},
                                                               {"jmode", s.jmode},
                                                               {"beta1", s.betaData[1]},
                                                               {"beta2", s.betaData[2]}})
        out << QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value);
    // cancelFlag is appended last, so OK and Cancel can be told apart by this one entry, even when
    // no value changes.
    return out << QStringLiteral("cancelFlag=%1").arg(s.cancelFlag);
}

// The options in the state and the options file as it stands.
QStringList optionValues(const Bench& b) {
    // The ten numbers are listed in the order the rows' expected lists use, which differs from the
    // order in the options file.
    const State& s = b.st;
    QStringList out;
    for (double v : {s.clight, s.omega1, s.omega2, s.accel, s.dtime1, s.rmax1, s.dtime2, s.rmax2,
                     s.rmax3, s.dtime3})
        out << QString::number(v);
    out << s.browserPath;
    QFile f(b.host.options);
    // A file that cannot be opened is reported as "no file", so a missing file is kept apart from
    // an empty one. The frmOptions cancel row relies on this.
    return out << QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll() : "no file");
}

// For Formfile the only observable effect is the save path the dialog leaves in the state.
QStringList savePath(const Bench& b) {
    return {b.st.savePath};
}

// The fixed jmode and beta values give parameters() known output before any dialog runs.
void parameterState(Bench& b, int16_t inputMode, SimKind simKind) {
    State& s = b.st;
    test::setSourceValues(s, inputMode, simKind, "Calculation for static particle.");
    s.jmode = JMode::Constant;
    s.betaData[1] = 0.42;
    s.betaData[2] = 0.5;
}

// A Case is one table row: how to prepare and open the dialog, the names it must report, and what
// written() must return after each way of leaving it.
struct Case {
    const char* row;
    std::function<void(Bench&)> prepare; // the state its command opens it on
    std::function<std::unique_ptr<DialogModel>(Bench&)> open;
    QString name, caption;
    QString ok, cancel, escape; // button names; escape: empty for none
    QStringList fields;         // "name=control", in order
    QStringList fills;          // "name=text" for every field
    // The projection of bench state that each test compares before and after the dialog.
    std::function<QStringList(const Bench&)> written;
    // Bench::path of a file name is written "@name".
    QStringList accepted;  // after OK on the presets
    QStringList filled;    // after OK on the fills
    QStringList cancelled; // after Cancel or the close box
};

// Most models are built straight on the bench's state; frmOptions is built on the bench's ctx
// instead.
template <typename Model> std::function<std::unique_ptr<DialogModel>(Bench&)> onState() {
    return [](Bench& b) { return std::make_unique<Model>(b.st); };
}

// Each change replaces the entry whose key matches, up to and including '='. The '=' keeps "x0"
// from matching a key such as "x0x". A change whose key is absent is dropped, and order is kept.
// Example: with({"x0=7","y0=8"}, {"x0=-12"}) gives {"x0=-12","y0=8"}.
QStringList with(QStringList values, const QStringList& changes) {
    for (const QString& c : changes) {
        const QString key = c.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        for (QString& v : values)
            if (v.startsWith(key)) v = c;
    }
    return values;
}

// This is what parameters() reports for the state parameterState prepares. Cancel is expected to
// leave exactly this with cancelFlag=1, and the other rows name only the entries a dialog changes.
const QStringList kUnchanged = {"x0=7",    "y0=8",       "vc=0.9",    "knode=9",
                                "rxz=1.5", "ryz=2.5",    "omega1=12", "rmax=250",
                                "jmode=0", "beta1=0.42", "beta2=0.5", "cancelFlag=0"};

const QList<Case>& cases() {
    // The table is built once per process and indexed by the integer each data row carries. The
    // helper lambdas capture the local lists by reference, which holds only because they are all
    // called before this initializer returns.
    static const QList<Case> all = [] {
        const QStringList formIn1Fields = {"x0=Text1", "y0=Text2", "vc=Text3"};
        const QStringList formIn1Fills = {"x0=-12", "y0=3", "vc=0.6"};
        // Besides the typed values, OK clears cancelFlag, since kUnchanged has cancelFlag=0 while
        // every test sets it to 1 before pressing OK.
        const QStringList formIn1Filled = with(kUnchanged, {"x0=-12", "y0=3", "vc=0.6"});
        const QStringList formIn2Fields = {"x0=Text1",    "y0=Text2", "omega=Text7",
                                           "knode=Text4", "vc=Text3", "mode=Combo1",
                                           "A=Text5",     "B=Text6",  "rmax=Text8"};
        // "mode=linear" is a choice in Combo1, and the model sets jmode 2 for it. "omega" is the
        // field's name, but the value lands in omega1.
        const QStringList formIn2Fills = {"x0=-40",      "y0=5",  "omega=3", "knode=4", "vc=0.7",
                                          "mode=linear", "A=0.3", "B=0.02",  "rmax=120"};
        // Linear mode takes v/c from A.
        const QStringList formIn2Filled =
            with(kUnchanged, {"x0=-40", "y0=5", "omega1=3", "knode=4", "vc=0.3", "rmax=120",
                              "jmode=2", "beta1=0.3", "beta2=0.02"});
        // FormIn2's presets are the same for the rest, moving and static rows, so one list serves
        // all three.
        const QStringList formIn2Accepted = with(kUnchanged, {"x0=0", "y0=0", "knode=2", "vc=0.1"});
        const QStringList formIn3Fields = {"x0=Text1", "y0=Text2",  "knode=Text4",
                                           "vc=Text3", "rxz=Text5", "ryz=Text6"};
        const QStringList formIn3Fills = {"x0=4",   "y0=-5",   "knode=3",
                                          "vc=0.5", "rxz=0.1", "ryz=-0.2"};
        const QStringList formIn3Filled =
            with(kUnchanged, {"x0=4", "y0=-5", "knode=3", "vc=0.5", "rxz=0.1", "ryz=-0.2"});
        // Cancel's only write is cancelFlag=1; every other entry keeps its prepared value.
        const QStringList cancelled = with(kUnchanged, {"cancelFlag=1"});
        const QString parameterInput = QStringLiteral("Parameter Input");

        // The prepare lambda copies mode and kind by value, because it runs later in each test,
        // after these locals are gone.
        auto formIn1 = [&](const char* row, int16_t mode, SimKind kind, QStringList accepted) {
            return Case{row,
                        [mode, kind](Bench& b) { parameterState(b, mode, kind); },
                        onState<FormIn1Model>(),
                        QStringLiteral("FormIn1"),
                        QStringLiteral("Data Input"),
                        QStringLiteral("Command1"),
                        QStringLiteral("Command2"),
                        QStringLiteral("Command2"),
                        formIn1Fields,
                        formIn1Fills,
                        parameters,
                        accepted,
                        formIn1Filled,
                        cancelled};
        };
        // FormIn2 passes an empty escape button, so the test expects no cancel button and no
        // default button for it.
        auto formIn2 = [&](const char* row, int16_t mode) {
            return Case{row,
                        [mode](Bench& b) { parameterState(b, mode, SimKind::RestSource); },
                        onState<FormIn2Model>(),
                        QStringLiteral("FormIn2"),
                        parameterInput,
                        QStringLiteral("Command1"),
                        QStringLiteral("Command2"),
                        {},
                        formIn2Fields,
                        formIn2Fills,
                        parameters,
                        formIn2Accepted,
                        formIn2Filled,
                        cancelled};
        };
        // FormIn3's preset v/c differs by input mode, so each row passes its own "vc=" entry,
        // which is merged into the accepted list.
        auto formIn3 = [&](const char* row, int16_t mode, const char* vc) {
            return Case{row,
                        [mode](Bench& b) { parameterState(b, mode, SimKind::RestSource); },
                        onState<FormIn3Model>(),
                        QStringLiteral("FormIn3"),
                        parameterInput,
                        QStringLiteral("Command1"),
                        QStringLiteral("Command2"),
                        QStringLiteral("Command2"),
                        formIn3Fields,
                        formIn3Fills,
                        parameters,
                        with(kUnchanged, {"x0=0", "y0=0", "knode=2", "rxz=0.065", "ryz=0.05",
                                          QLatin1String(vc)}),
                        formIn3Filled,
                        cancelled};
        };

        // This is the file OK writes on the defaults: CRLF line endings, the browser path in
        // quotes, and six numbers on the second line. In that line dtime1, dtime2, dtime3, rmax1,
        // rmax2 and rmax3 come in that order, so 0.001, 0.0005 and 0.5 come before 250, 185 and
        // 180.
        const QString defaultFile = QStringLiteral(
            "20,12,40,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n\"/usr/bin/xdg-open\"\r\n");
        // These are in optionValues' order: clight 20, omega1 12, omega2 40, accel 0.05, dtime1
        // 0.001, rmax1 250, dtime2 0.0005, rmax2 185, rmax3 180, dtime3 0.5, then the browser.
        const QStringList defaults = {"20",
                                      "12",
                                      "40",
                                      "0.05",
                                      "0.001",
                                      "250",
                                      "0.0005",
                                      "185",
                                      "180",
                                      "0.5",
                                      "/usr/bin/xdg-open"};
        // After OK on the fills, the state shows QString::number's forms: ".002" becomes "0.002"
        // and "7.5E-04" becomes "0.00075". The file instead writes accel as "0.00001". Cancel must
        // leave the defaults and no options file.
        const Case frmOptions{
            "frmOptions",
            [](Bench& b) {
                // The browser path is set here so that the state and the written file agree on it
                // in the accepted row.
                test::defaultOptions(b.st);
                b.st.browserPath = QStringLiteral("/usr/bin/xdg-open");
            },
            [](Bench& b) { return std::make_unique<frmOptionsModel>(b.ctx); },
            QStringLiteral("frmOptions"),
            QString::fromUtf16(u"\uFF75\uFF8C\uFF9F\uFF7C\uFF6E\uFF9D"),
            QStringLiteral("cmdOK"),
            QStringLiteral("cmdCancel"),
            QStringLiteral("cmdCancel"),
            {"clight=txtLightVel", "omega1=txtOmega1", "omega2=txtOmega2", "accel=txtAccel",
             "dtime1=txtDtime1", "dtime2=txtDtime2", "dtime3=txtDtime3", "rmax1=txtRmax1",
             "rmax2=txtRmax2", "rmax3=txtRmax3", "browser=txtBrowser"},
            {"clight=25", "omega1=0.5", "omega2=3", "accel=1E-05", "dtime1=.002", "dtime2=7.5E-04",
             "dtime3=0.25", "rmax1=260", "rmax2=190", "rmax3=2", "browser=/opt/b b/run"},
            optionValues,
            defaults + QStringList{defaultFile},
            QStringList{"25", "0.5", "3", "1e-05", "0.002", "260", "0.00075", "190", "2", "0.25",
                        "/opt/b b/run",
                        "25,0.5,3,0.00001\r\n0.002,0.00075,0.25,260,190,2\r\n\"/opt/b b/run\"\r\n"},
            defaults + QStringList{"no file"}};

        // OK on the presets joins saveDir with saveName, giving "@restsrce.bmp". OK on the fill
        // gives "@picture.bmp". Cancel is expected to leave an empty save path, not the earlier
        // "earlier.bmp".
        const Case formfile{"Formfile",
                            [](Bench& b) {
                                b.st.saveDir = b.dir.path();
                                b.st.saveName = QStringLiteral("restsrce.bmp");
                                b.st.savePath = QStringLiteral("earlier.bmp");
                            },
                            onState<FormfileModel>(),
                            QStringLiteral("Formfile"),
                            QStringLiteral("Save As"),
                            QStringLiteral("Command1"),
                            QStringLiteral("Command2"),
                            QStringLiteral("Command2"),
                            {"name=Text1"},
                            {"name=picture.bmp"},
                            savePath,
                            {"@restsrce.bmp"},
                            {"@picture.bmp"},
                            {""}};

        // The nine rows take their indices from this order, and every data function and QFETCH
        // refers to a row by that index.
        return QList<Case>{
            formIn1("FormIn1 static case", InputMode::Static, SimKind::FrontStatic,
                    with(kUnchanged, {"x0=-90", "y0=0", "vc=0"})),
            formIn1("FormIn1 moving source", InputMode::Moving, SimKind::FrontRelativistic,
                    with(kUnchanged, {"x0=0", "y0=0", "vc=0.4"})),
            formIn2("FormIn2 rest source", InputMode::Rest),
            formIn2("FormIn2 moving source", InputMode::Moving),
            formIn2("FormIn2 static source", InputMode::Static),
            formIn3("FormIn3 rest source", InputMode::Rest, "vc=0"),
            formIn3("FormIn3 moving source", InputMode::Moving, "vc=0.25"),
            frmOptions,
            formfile,
        };
    }();
    return all;
}

// "@name" stands for the bench's path of that file.
QStringList expected(const Bench& b, QStringList values) {
    // Only entries that begin with '@' are rewritten; "@picture.bmp" becomes
    // b.path("picture.bmp"), and other entries pass through unchanged.
    for (QString& v : values)
        if (v.startsWith(QLatin1Char('@'))) v = b.path(v.mid(1));
    return values;
}

// The index column is the row's position in cases(), and the row label is its Case::row text.
void addRows() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].row) << i;
}

// The first control with the name is returned as a pointer into the given list, so it is valid
// only while that list lives. A missing name gives nullptr.
const DialogControl* findControl(const QList<DialogControl>& all, const QString& name) {
    for (const DialogControl& c : all)
        if (c.name == name) return &c;
    return nullptr;
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
  private slots:
    void opensWithoutWriting_data() { addRows(); }
    void opensWithoutWriting();
    void okAcceptsPresets_data() { addRows(); }
    void okAcceptsPresets();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void fieldsByRendererName_data() { addRows(); }
    void fieldsByRendererName();
    void controlsInsideClientArea_data() { addRows(); }
    void controlsInsideClientArea();
};

// written() is sampled after prepare and before open, so anything the model's constructor writes
// shows up as a difference.
void TestDialogs::opensWithoutWriting() {
    QFETCH(int, index);
    const Case& c = cases()[index];
    Bench b;
    c.prepare(b);
    const QStringList before = c.written(b);
    const auto d = c.open(b);
    QCOMPARE(d->name(), c.name);
    QCOMPARE(d->caption(), c.caption);
    QCOMPARE(d->cancelButton(), c.escape);
    // Enter in a text box accepts wherever Esc cancels; the trajectory
    // dialog keeps its own keys for both.
    QCOMPARE(d->defaultButton(), c.escape.isEmpty() ? QString() : c.ok);
    // Reading the name, caption and buttons must not write either.
    QCOMPARE(c.written(b), before);
    // A button the dialog does not have does nothing.
    QCOMPARE(d->press(QStringLiteral("NoSuchButton"), nullptr), DialogModel::Outcome::Stay);
    QCOMPARE(c.written(b), before);
}

// Each pass uses a fresh bench, so accept() is not judged on state that the button pass already
// wrote.
void TestDialogs::okAcceptsPresets() {
    QFETCH(int, index);
    const Case& c = cases()[index];
    // By the OK button, and by accept() as the renderer and the tests' host do.
    for (const bool button : {true, false}) {
        Bench b;
        c.prepare(b);
        // cancelFlag starts at 1 so that the accepted lists, which hold cancelFlag=0, prove OK
        // clears it.
        b.st.cancelFlag = 1;
        const auto d = c.open(b);
        QString why;
        if (button)
            QCOMPARE(d->press(c.ok, &why), DialogModel::Outcome::Close);
        else
            QVERIFY(d->accept(&why));
        // A successful OK must leave the reason string empty.
        QCOMPARE(why, QString());
        QCOMPARE(c.written(b), expected(b, c.accepted));
    }
}

// Each case gets three rows; way 0 presses the cancel button, 1 uses close() and 2 uses cancel().
void TestDialogs::cancelWritesNothing_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("way");
    for (int i = 0; i < cases().size(); ++i) {
        QTest::addRow("%s, Cancel", cases()[i].row) << i << 0;
        QTest::addRow("%s, close box", cases()[i].row) << i << 1;
        QTest::addRow("%s, cancel()", cases()[i].row) << i << 2;
    }
}

void TestDialogs::cancelWritesNothing() {
    // The close box acts as Cancel: a run never starts on unconfirmed values.
    QFETCH(int, index);
    QFETCH(int, way);
    const Case& c = cases()[index];
    Bench b;
    c.prepare(b);
    // cancelFlag starts at 0 so that the expected cancelFlag=1 proves the dialog set it.
    b.st.cancelFlag = 0;
    const auto d = c.open(b);
    // Typed but not confirmed (a list's choice may act at once, as FormIn2's
    // velocity mode does, so only the text boxes).
    for (int i = 0; i < d->fields().size(); ++i)
        if (d->fields()[i].choices.isEmpty())
            QVERIFY(d->fill(d->fields()[i].name, c.fills[i].section(QLatin1Char('='), 1)));
    // Only the button path returns an Outcome; close() and cancel() are checked by their effect on
    // the state alone.
    if (way == 0)
        QCOMPARE(d->press(c.cancel, nullptr), DialogModel::Outcome::Close);
    else if (way == 1)
        d->close();
    else
        d->cancel();
    // The typed text must leave the state exactly as the cancelled list says, including any file
    // or save path.
    QCOMPARE(c.written(b), expected(b, c.cancelled));
}

void TestDialogs::fieldsByRendererName() {
    QFETCH(int, index);
    const Case& c = cases()[index];
    Bench b;
    c.prepare(b);
    b.st.cancelFlag = 1;
    const auto d = c.open(b);
    QStringList names, fieldNames;
    // The names come from the model, so this checks the model's field order against the table.
    // cancelWritesNothing indexes fills by that same order.
    for (const DialogField& f : d->fields()) {
        names << f.name + QLatin1Char('=') + f.control;
        fieldNames << f.name;
    }
    QCOMPARE(names, c.fields);
    // Every field is in the table of fills, in order.
    QStringList fillNames;
    for (const QString& f : c.fills)
        fillNames << f.section(QLatin1Char('='), 0, 0);
    QCOMPARE(fillNames, fieldNames);

    QString why;
    // The refusal reason names the unknown field in quotes.
    QVERIFY(!d->fill(QStringLiteral("nosuch"), QStringLiteral("3"), &why));
    QCOMPARE(why, QStringLiteral("unknown field 'nosuch'"));
    // A wrong choice is refused with "name must be" followed by the allowed choices joined by ",
    // ". The control must still report no selection (-1), which also shows that nothing is
    // selected on opening.
    for (const DialogField& f : d->fields()) {
        if (f.choices.isEmpty()) continue;
        QVERIFY(!d->fill(f.name, QStringLiteral("nosuch"), &why));
        QCOMPARE(why, f.name + QStringLiteral(" must be ") + f.choices.join(QStringLiteral(", ")));
        QCOMPARE(d->choice(f.control), -1);
    }

    // A text box must echo the typed text as given, such as ".002", even where the state will hold
    // a normalized number. A list must select the index of the text in its choices.
    for (int i = 0; i < d->fields().size(); ++i) {
        const DialogField& f = d->fields()[i];
        const QString text = c.fills[i].section(QLatin1Char('='), 1);
        QVERIFY2(d->fill(f.name, text, &why), qPrintable(f.name + QLatin1String(": ") + why));
        if (f.choices.isEmpty())
            QCOMPARE(d->text(f.control), text);
        else
            QCOMPARE(d->choice(f.control), int(f.choices.indexOf(text)));
    }
    QCOMPARE(d->press(c.ok, &why), DialogModel::Outcome::Close);
    QCOMPARE(c.written(b), expected(b, c.filled));
}

void TestDialogs::controlsInsideClientArea() {
    QFETCH(int, index);
    const Case& c = cases()[index];
    Bench b;
    c.prepare(b);
    const auto d = c.open(b);
    const QList<DialogControl> all = d->controls();
    // The client rectangle starts at the origin, so control coordinates are taken as client
    // coordinates.
    const QRect client(0, 0, d->clientWidth(), d->clientHeight());
    QVERIFY(!client.isEmpty());
    for (const DialogControl& ctl : all) {
        // A control on a panel stands, shows and works with it.
        QPoint at(ctl.left, ctl.top);
        bool shown = ctl.visible && ctl.enabled;
        // A parent's position is added once, and the control counts as shown only if the panel is
        // both visible and enabled. A named parent that is missing fails the test.
        if (!ctl.parent.isEmpty()) {
            const DialogControl* panel = findControl(all, ctl.parent);
            QVERIFY2(panel, qPrintable(ctl.name));
            at += QPoint(panel->left, panel->top);
            shown = shown && panel->visible && panel->enabled;
        }
        // Hidden or disabled controls are not placed and may lie anywhere.
        if (!shown) continue;
        // Zero width or height is raised to 1, because QRect::contains returns false for an empty
        // rectangle.
        const QRect r(at, QSize(qMax(ctl.width, 1), qMax(ctl.height, 1)));
        QVERIFY2(client.contains(r), qPrintable(ctl.name));
    }
    // The buttons pressed by name and the fields' controls are in the layout.
    for (const QString& button : {c.ok, c.cancel}) {
        const DialogControl* ctl = findControl(all, button);
        QVERIFY2(ctl && ctl->kind == DialogControl::Kind::Button, qPrintable(button));
    }
    // A field with choices must map to a list control, and any other field to a text control.
    for (const DialogField& f : d->fields()) {
        const DialogControl* ctl = findControl(all, f.control);
        QVERIFY2(ctl, qPrintable(f.control));
        QCOMPARE(ctl->kind,
                 f.choices.isEmpty() ? DialogControl::Kind::Text : DialogControl::Kind::List);
    }
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
