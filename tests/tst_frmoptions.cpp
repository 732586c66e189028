// The options dialog's model and the options file it writes: number text,
// tab pages, Ctrl+Tab, OK / "Renewal" / Cancel, the quote refusal, a file
// that cannot be written, and every value back through LoadOption.
#include "Fixtures.h"
#include "TestHost.h"
#include "app/CommandTable.h"
#include "core/Options.h"
#include "core/Startup.h"
#include "dialogs/frmOptionsModel.h"
#include "surface/NumberFormat.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace tolvane;

namespace {

// The browser path gives the OK test a known value to compare. wavelen 10 lets okStoresAndWrites
// show that OK leaves that field alone.
struct Bench : test::OptionsRig {
    Bench() {
        st.browserPath = QStringLiteral("/usr/bin/xdg-open");
        st.frm.wavelen = 10;
    }
    // Returns an empty array when the file cannot be opened, so a file that was never written
    // compares as empty.
    QByteArray file() const {
        QFile f(host.options);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Index i names the box whose value is at index i of values(), so loops can pair each box with its
// State field.
const QStringList kNumeric = {"txtLightVel", "txtOmega1", "txtOmega2", "txtAccel", "txtDtime1",
                              "txtRmax1",    "txtDtime2", "txtRmax2",  "txtRmax3", "txtDtime3"};

// Uses the same order as kNumeric, not the order in which the fields are written to the file.
std::array<double, 10> values(const State& st) {
    return {st.clight, st.omega1, st.omega2, st.accel, st.dtime1,
            st.rmax1,  st.dtime2, st.rmax2,  st.rmax3, st.dtime3};
}

const DialogControl& control(const QList<DialogControl>& all, const QString& name) {
    for (const DialogControl& c : all)
        if (c.name == name) return c;
    qFatal("no control %s", qPrintable(name));
}

} // namespace

class TestFrmOptions : public QObject {
    Q_OBJECT
  private slots:
    void opensWithNumberText();
    void designTexts();
    void tabsPlacePages_data();
    void tabsPlacePages();
    void ctrlTab_data();
    void ctrlTab();
    void okStoresAndWrites();
    void roundTrip_data();
    void roundTrip();
    void renewalThenCancel();
    void storedOptionsAreGiven_data();
    void storedOptionsAreGiven();
    void quoteRefused_data();
    void quoteRefused();
    void notANumberRefused_data();
    void notANumberRefused();
    void unwritableFile();
    void zeroLightVelocity();
    void writerFormat();
    void optionCommand();
};

// Number text has a leading space for non-negative values and drops the leading zero (" .05").
// Small values take exponent form (1e-5 becomes " 1E-05"), and a negative value puts its minus
// sign where the space would be.
void TestFrmOptions::opensWithNumberText() {
    Bench b;
    b.st.dtime3 = -1.5;
    b.st.rmax3 = 1e-5;
    frmOptionsModel m(b.ctx);
    const QStringList expected = {" 20",  " 12",    " 40",  " .05",   " .001",
                                  " 250", " .0005", " 185", " 1E-05", "-1.5"};
    for (int i = 0; i < kNumeric.size(); ++i)
        QCOMPARE(m.text(kNumeric[i]), expected[i]);
    QCOMPARE(m.text(QStringLiteral("txtBrowser")), QStringLiteral("/usr/bin/xdg-open"));
    QCOMPARE(m.selectedTab(), 0);
}

// Each label names the page panel it lies on through parent; the three buttons have an empty
// parent because they lie outside the tab pages.
void TestFrmOptions::designTexts() {
    Bench b;
    frmOptionsModel m(b.ctx);
    QCOMPARE(m.caption(), QString::fromUtf16(u"\uFF75\uFF8C\uFF9F\uFF7C\uFF6E\uFF9D"));
    QCOMPARE(m.items(QStringLiteral("tbsOptions")),
             QStringList({"physics constant", "Calculation Parameters", "Browser"}));
    QCOMPARE(m.keys(QStringLiteral("tbsOptions")), QStringList({"Group1", "Group2", "Group3"}));
    QCOMPARE(m.toolTips(QStringLiteral("tbsOptions")),
             QStringList({"physics constant setting", "Simulation Parameter dt, etc.",
                          "Blowser program folder option"}));
    QCOMPARE(m.cancelButton(), QStringLiteral("cmdCancel"));
    const QList<DialogControl> all = m.controls();
    const struct {
        const char* name;
        const char* caption;
        const char* page;
    } texts[] = {
        {"lblLightVel", "Light velocity, c:", "picOptions(0)"},
        {"lblOmega1", "Angular velocity for line-pulse trajectory caluculation:", "picOptions(0)"},
        {"lblOmega2",
         "Angular velocity for the Coulomb distribution computation:", "picOptions(0)"},
        {"lblAccel",
         "Acceleration constant for Line-pulse computation under gravity:", "picOptions(0)"},
        {"lblHead1", "Field Propagation Calculations", "picOptions(1)"},
        {"lblDtime1", "Time interval, dt", "picOptions(1)"},
        {"lblRmax1", "Plotting radius rmax1:", "picOptions(1)"},
        {"lblHead2", "Coulomb Distribution Claculations", "picOptions(1)"},
        {"lblDtime2", "Time interval, dt:", "picOptions(1)"},
        {"lblRmax2", "Plotting radius, rmax2:", "picOptions(1)"},
        {"lblHead3", "Dragging, Aberration, Schredinger, etc.", "picOptions(1)"},
        {"lblRmax3", "Plotting radius, rmax3:", "picOptions(1)"},
        {"lblHead4", "Field Propagation Front Calculations", "picOptions(1)"},
        {"lblDtime3", "Tme interval, dt:", "picOptions(1)"},
        {"lblBrowser", "Internet Browser path name", "picOptions(2)"},
        {"cmdOK", "OK", ""},
        {"cmdCancel", "Cancel", ""},
        {"cmdApply", "Renewal", ""},
    };
    for (const auto& t : texts) {
        const DialogControl& c = control(all, QLatin1String(t.name));
        QCOMPARE(c.caption, QLatin1String(t.caption));
        QCOMPARE(c.parent, QLatin1String(t.page));
    }
    // Text boxes 855 by 270 twips, the browser's 4575 wide; buttons along the bottom.
    for (const QString& n : kNumeric) {
        QCOMPARE(control(all, n).width, 855);
        QCOMPARE(control(all, n).height, 270);
    }
    QCOMPARE(control(all, QStringLiteral("txtBrowser")).width, 4575);
    QCOMPARE(control(all, QStringLiteral("cmdOK")).left, 1080);
    QCOMPARE(control(all, QStringLiteral("cmdCancel")).left, 2400);
    QCOMPARE(control(all, QStringLiteral("cmdApply")).left, 3720);
    QCOMPARE(control(all, QStringLiteral("cmdApply")).top, 3960);
    const DialogControl& strip = control(all, QStringLiteral("tbsOptions"));
    QCOMPARE(QRect(strip.left, strip.top, strip.width, strip.height), QRect(120, 120, 5655, 3645));
}

void TestFrmOptions::tabsPlacePages_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
    QTest::newRow("third") << 2;
}

// A page placed by a choice sits at 210, not at the 240 it opens at, so tab 0 also moves once it
// is chosen. Pages that are not shown sit at -20000 and are disabled.
void TestFrmOptions::tabsPlacePages() {
    QFETCH(int, tab);
    Bench b;
    frmOptionsModel m(b.ctx);
    // On opening: the first page at 240, the others outside and disabled.
    QCOMPARE(m.pageLeft(0), 240);
    QVERIFY(m.pageEnabled(0));
    for (int i : {1, 2}) {
        QCOMPARE(m.pageLeft(i), -20000);
        QVERIFY(!m.pageEnabled(i));
    }
    m.choose(QStringLiteral("tbsOptions"), tab);
    QCOMPARE(m.choice(QStringLiteral("tbsOptions")), tab);
    const QList<DialogControl> all = m.controls();
    for (int i = 0; i < 3; ++i) {
        const DialogControl& page = control(all, QStringLiteral("picOptions(%1)").arg(i));
        QCOMPARE(page.kind, DialogControl::Kind::Panel);
        QCOMPARE(page.left, i == tab ? 210 : -20000);
        QCOMPARE(page.enabled, i == tab);
        QCOMPARE(m.pageLeft(i), page.left);
    }
    // A choice that is no tab changes nothing.
    m.choose(QStringLiteral("tbsOptions"), 3);
    QCOMPARE(m.selectedTab(), tab);
}

// Only Ctrl with no other modifier, on Tab, advances the tab, wrapping from the third to the
// first. Qt may report Shift+Tab as Key_Backtab or as Key_Tab, so both are checked. Every
// combination that goes unused leaves the tab where it was.
void TestFrmOptions::ctrlTab_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("used");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab on the first") << 0 << int(Qt::Key_Tab) << ctrl << 1 << true;
    QTest::newRow("Ctrl+Tab on the second") << 1 << int(Qt::Key_Tab) << ctrl << 2 << true;
    QTest::newRow("Ctrl+Tab on the third") << 2 << int(Qt::Key_Tab) << ctrl << 0 << true;
    QTest::newRow("Ctrl+Shift+Tab") << 1 << int(Qt::Key_Backtab) << (ctrl | shift) << 1 << false;
    QTest::newRow("Ctrl+Shift+Tab as Tab") << 1 << int(Qt::Key_Tab) << (ctrl | shift) << 1 << false;
    QTest::newRow("Tab") << 0 << int(Qt::Key_Tab) << 0 << 0 << false;
    QTest::newRow("Ctrl+Alt+Tab") << 0 << int(Qt::Key_Tab) << (ctrl | int(Qt::AltModifier)) << 0
                                  << false;
    QTest::newRow("Ctrl+A") << 0 << int(Qt::Key_A) << ctrl << 0 << false;
}

void TestFrmOptions::ctrlTab() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    QFETCH(bool, used);
    Bench b;
    frmOptionsModel m(b.ctx);
    m.selectTab(from);
    QCOMPARE(m.keyDown(key, Qt::KeyboardModifiers(modifiers)), used);
    QCOMPARE(m.selectedTab(), to);
    // selectTab places its page like a choice, so the page is at 210 even when the key goes
    // unused.
    QCOMPARE(m.pageLeft(to), 210);
    QCOMPARE(m.pageEnabled(to), true);
}

// Each box stores the number its text begins with, so "0 per s" gives 0 and " 3.5 m/s" gives 3.5.
// The browser path is stored exactly as typed, outer spaces included.
void TestFrmOptions::okStoresAndWrites() {
    Bench b;
    frmOptionsModel m(b.ctx);
    m.setText(QStringLiteral("txtLightVel"), QStringLiteral(" 25"));
    m.setText(QStringLiteral("txtOmega1"), QStringLiteral("0 per s")); // begins with 0
    m.setText(QStringLiteral("txtAccel"), QStringLiteral(" 3.5 m/s")); // the number it begins with
    m.setText(QStringLiteral("txtRmax2"), QStringLiteral("5E-02"));
    m.setText(QStringLiteral("txtBrowser"), QStringLiteral(" /opt/a b/browser "));
    QCOMPARE(m.press(QStringLiteral("cmdOK"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(b.st.clight, 25.0);
    QCOMPARE(b.st.omega1, 0.0);
    QCOMPARE(b.st.accel, 3.5);
    QCOMPARE(b.st.rmax2, 0.05);
    QCOMPARE(b.st.rmax1, 250.0);
    QCOMPARE(b.st.browserPath, QStringLiteral(" /opt/a b/browser "));
    QCOMPARE(b.st.frm.wavelen, int16_t(10)); // not recomputed
    // The file has three CRLF lines. The first holds clight, omega1, omega2 and accel. The second
    // holds dtime1, dtime2, dtime3, rmax1, rmax2 and rmax3, so 5E-02 is written as 0.05. The third
    // holds the browser path between double quotes. The numbers are written without the boxes'
    // leading space.
    QCOMPARE(b.file(), QByteArray("25,0,40,3.5\r\n0.001,0.0005,0.5,250,0.05,180\r\n"
                                  "\" /opt/a b/browser \"\r\n"));
    QVERIFY(b.host.messages.isEmpty());
}

// The last entry is the browser path; the comma row shows that a comma inside the quoted path
// survives reading back. 1E999 and -1E999 overflow to infinity, which optionNumber writes as
// 1E+999.
void TestFrmOptions::roundTrip_data() {
    QTest::addColumn<QStringList>("texts"); // the ten numbers, then the browser
    QTest::newRow("defaults") << QStringList{
        "20", "12", "40", "0.05", ".001", "250", ".0005", "185", "180", ".5", "/usr/bin/xdg-open"};
    QTest::newRow("comma in the browser path") << QStringList{"20",
                                                              "12",
                                                              "40",
                                                              "0.05",
                                                              ".001",
                                                              "250",
                                                              ".0005",
                                                              "185",
                                                              "180",
                                                              ".5",
                                                              "/opt/web, browser/bin/run,it"};
    QTest::newRow("awkward numbers")
        << QStringList{"0.1",
                       "-0.25",
                       "1E-300",
                       "1.2345678901234567",
                       "6.02E+23",
                       "2.5E-308",
                       "-0",
                       "1E999",
                       "-1E999",
                       "123456789012345678",
                       "C:\\Program Files\\internet explorer\\iexplore.exe"};
    QTest::newRow("empty browser")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", ""};
}

void TestFrmOptions::roundTrip() {
    QFETCH(QStringList, texts);
    Bench b;
    frmOptionsModel m(b.ctx);
    for (int i = 0; i < kNumeric.size(); ++i)
        m.setText(kNumeric[i], texts[i]);
    m.setText(QStringLiteral("txtBrowser"), texts[10]);
    QCOMPARE(m.press(QStringLiteral("cmdOK"), nullptr), DialogModel::Outcome::Close);
    State back;
    // Reading back gives 11 fields: the ten numbers and the browser path.
    const OptionLoad load = LoadOption(back, b.host.options);
    QVERIFY(load.found);
    QCOMPARE(load.fields, 11);
    const auto stored = values(b.st), read = values(back);
    for (size_t i = 0; i < stored.size(); ++i) {
        // What OK stored must equal what numfmt::leadingNumber makes of the typed text.
        QCOMPARE(stored[i], numfmt::leadingNumber(texts[int(i)]));
        // The same double, bit for bit (sign of zero included).
        QCOMPARE(std::signbit(read[i]), std::signbit(stored[i]));
        QCOMPARE(read[i], stored[i]);
    }
    QCOMPARE(back.browserPath, texts[10]);
}

void TestFrmOptions::storedOptionsAreGiven_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("given");
    QTest::newRow("OK") << "cmdOK" << true;
    QTest::newRow("Apply") << "cmdApply" << true;
    QTest::newRow("Cancel") << "cmdCancel" << false;
}

// In file order the fields are clight 0, omega1 1, omega2 2, accel 3, dtime1 4, dtime2 5, dtime3
// 6, rmax1 7, rmax2 8, rmax3 9 and browser 10. The mask 0x3E0 sets bits 5 to 9, which covers
// dtime2 through rmax3. OK and Renewal clear the whole mask; Cancel leaves it.
void TestFrmOptions::storedOptionsAreGiven() {
    // After a cut options file the pictures refuse the radii and time steps
    // it left out, until the dialog stores them.
    QFETCH(QString, button);
    QFETCH(bool, given);
    Bench b;
    b.st.rmax2 = 0;
    b.st.dtime2 = 0;
    b.st.frm.optionsNotRead = 0x3E0; // from dtime2 on
    QVERIFY(missingOptionsRefusal(b.st, {&State::rmax2, &State::dtime2}));
    frmOptionsModel m(b.ctx);
    m.setText(QStringLiteral("txtRmax2"), QStringLiteral("185"));
    m.setText(QStringLiteral("txtDtime2"), QStringLiteral("0.0005"));
    m.press(button, nullptr);
    QCOMPARE(b.st.frm.optionsNotRead == 0, given);
    QCOMPARE(!missingOptionsRefusal(b.st, {&State::rmax2, &State::dtime2}), given);
}

// Renewal stores and writes the file but keeps the dialog open. A later Cancel, or the close
// control on a new dialog, leaves both the State and the file as Renewal left them.
void TestFrmOptions::renewalThenCancel() {
    Bench b;
    frmOptionsModel m(b.ctx);
    m.setText(QStringLiteral("txtOmega2"), QStringLiteral("33"));
    QCOMPARE(m.press(QStringLiteral("cmdApply"), nullptr), DialogModel::Outcome::Stay);
    QCOMPARE(b.st.omega2, 33.0);
    const QByteArray renewed = b.file();
    QVERIFY(renewed.startsWith("20,12,33,0.05\r\n"));
    m.setText(QStringLiteral("txtOmega2"), QStringLiteral("44"));
    m.setText(QStringLiteral("txtBrowser"), QStringLiteral("/bin/other"));
    QCOMPARE(m.press(QStringLiteral("cmdCancel"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(b.st.omega2, 33.0);
    QCOMPARE(b.st.browserPath, QStringLiteral("/usr/bin/xdg-open"));
    QCOMPARE(b.file(), renewed);
    // The close control applies nothing either.
    frmOptionsModel m2(b.ctx);
    m2.setText(QStringLiteral("txtOmega2"), QStringLiteral("55"));
    m2.close();
    QCOMPARE(b.st.omega2, 33.0);
    QCOMPARE(b.file(), renewed);
}

void TestFrmOptions::quoteRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("OK") << "cmdOK";
    QTest::newRow("Renewal") << "cmdApply";
}

// The path is written between double quotes, and a path that holds one is refused as a whole:
// neither the numbers nor the path are stored, and the file is not rewritten.
void TestFrmOptions::quoteRefused() {
    QFETCH(QString, button);
    Bench b;
    QVERIFY(writeOptionFile(b.st, b.host.options));
    const QByteArray before = b.file();
    frmOptionsModel m(b.ctx);
    m.setText(QStringLiteral("txtLightVel"), QStringLiteral("99"));
    m.setText(QStringLiteral("txtBrowser"), QStringLiteral("/opt/\"quoted\"/browser"));
    QString why;
    QCOMPARE(m.press(button, &why), DialogModel::Outcome::Refused);
    QVERIFY(why.contains(QLatin1Char('"')));
    QCOMPARE(b.st.clight, 20.0);
    QCOMPARE(b.st.browserPath, QStringLiteral("/usr/bin/xdg-open"));
    QCOMPARE(b.file(), before);
    // The dialog still holds what was typed; without the quote it goes through.
    QCOMPARE(m.text(QStringLiteral("txtLightVel")), QStringLiteral("99"));
    m.setText(QStringLiteral("txtBrowser"), QStringLiteral("/opt/quoted/browser"));
    // OK closes while Renewal stays, so the check only rules out a second refusal.
    QVERIFY(m.press(button, nullptr) != DialogModel::Outcome::Refused);
    QCOMPARE(b.st.clight, 99.0);
}

// The named text is the label's caption without its colon. Two boxes carry the same "Time
// interval, dt" caption, so txtDtime2 is named with its group heading in brackets. No text in
// these rows begins with a number, empty included. The page column gives the tab that holds the
// box.
void TestFrmOptions::notANumberRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("named");
    QTest::newRow("OK, letters") << "cmdOK"
                                 << "txtLightVel"
                                 << "abc" << 0 << "Light velocity, c";
    QTest::newRow("Renewal, emptied")
        << "cmdApply"
        << "txtDtime2"
        << "" << 1 << "Time interval, dt (Coulomb Distribution Claculations)";
    QTest::newRow("OK, a sign alone") << "cmdOK"
                                      << "txtRmax3"
                                      << " -" << 1 << "Plotting radius, rmax3";
    QTest::newRow("OK, a point alone") << "cmdOK"
                                       << "txtOmega2"
                                       << "." << 0
                                       << "Angular velocity for the Coulomb distribution "
                                          "computation";
}

void TestFrmOptions::notANumberRefused() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(QString, named);
    Bench b;
    QVERIFY(writeOptionFile(b.st, b.host.options));
    const QByteArray before = b.file();
    const State old = b.st;
    frmOptionsModel m(b.ctx);
    // Starting on the third tab makes the move to the refused box's page visible.
    m.selectTab(2);
    // Holds a valid value, to show that a box that reads correctly is not stored either when
    // another box is refused.
    m.setText(QStringLiteral("txtOmega1"), QStringLiteral("7"));
    m.setText(box, text);
    QString why;
    QCOMPARE(m.press(button, &why), DialogModel::Outcome::Refused);
    QVERIFY2(why.startsWith(QLatin1Char('"') + named + QStringLiteral("\" is \"") + text +
                            QLatin1Char('"')),
             qPrintable(why));
    QVERIFY(why.contains(QStringLiteral("Nothing was stored.")));
    // Nothing stored, in memory or in the file; the box's page is shown.
    QCOMPARE(b.st.omega1, old.omega1);
    QCOMPARE(b.st.clight, old.clight);
    QCOMPARE(b.st.dtime2, old.dtime2);
    QCOMPARE(b.file(), before);
    QCOMPARE(m.selectedTab(), page);
    // A text that begins with a number goes through, as before.
    m.setText(box, QStringLiteral(" 12abc"));
    QVERIFY(m.press(button, nullptr) != DialogModel::Outcome::Refused);
    QCOMPARE(b.st.omega1, 7.0);
    QVERIFY(b.file() != before);
}

// The options path points into a folder that does not exist, so the file cannot be created.
void TestFrmOptions::unwritableFile() {
    Bench b;
    b.host.options = b.dir.filePath(QStringLiteral("no such folder/Option.dat"));
    frmOptionsModel m(b.ctx);
    m.setText(QStringLiteral("txtRmax1"), QStringLiteral("300"));
    QCOMPARE(m.press(QStringLiteral("cmdApply"), nullptr), DialogModel::Outcome::Stay);
    // Applied in memory; the message names the file and says it was not written.
    QCOMPARE(b.st.rmax1, 300.0);
    QCOMPARE(b.host.messages.size(), 1);
    QVERIFY(b.host.messages[0].contains(QDir::toNativeSeparators(b.host.options)));
    QVERIFY(b.host.messages[0].contains(QStringLiteral("not written")));
    QVERIFY(!QFile::exists(b.host.options));
    // Each press that fails to write adds a new message; OK still closes.
    QCOMPARE(m.press(QStringLiteral("cmdOK"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(b.host.messages.size(), 2);
}

// A light velocity of 0 is accepted, stored and written.
void TestFrmOptions::zeroLightVelocity() {
    Bench b;
    frmOptionsModel m(b.ctx);
    m.setText(QStringLiteral("txtLightVel"), QStringLiteral("0"));
    m.press(QStringLiteral("cmdOK"), nullptr);
    QCOMPARE(b.st.clight, 0.0);
    QVERIFY(b.file().startsWith("0,12,40,0.05\r\n"));
    // The next start-up gives it its default again.
    State next;
    Surface s(QSize(80, 50), 96);
    startupSequence(next, s, b.host.options, nullptr);
    QCOMPARE(next.clight, 20.0);
    QCOMPARE(next.rmax1, 250.0);
}

// The default State must give exactly the bytes of test::kDefaultOptions. optionNumber writes 1e-5
// in fixed form but 1e-6 and -2.5e20 in exponent form. Infinity is written as "1E+999", which
// overflows back to infinity when read.
void TestFrmOptions::writerFormat() {
    State st;
    test::defaultOptions(st);
    st.browserPath = QStringLiteral("/usr/bin/xdg-open");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Option.dat"));
    QVERIFY(writeOptionFile(st, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), test::kDefaultOptions);
    QCOMPARE(optionNumber(std::numeric_limits<double>::infinity()), QStringLiteral("1E+999"));
    QCOMPARE(optionNumber(1e-5), QStringLiteral("0.00001"));
    QCOMPARE(optionNumber(1e-6), QStringLiteral("1e-06"));
    QCOMPARE(optionNumber(0.1), QStringLiteral("0.1"));
    QCOMPARE(optionNumber(-2.5e20), QStringLiteral("-2.5e+20"));
    // A folder where the file should be: not written, with a reason.
    QString why;
    // The path of an existing folder cannot be opened as a file, so the write fails and fills in a
    // reason.
    QVERIFY(!writeOptionFile(st, dir.path(), &why));
    QVERIFY(!why.isEmpty());
}

void TestFrmOptions::optionCommand() {
    Bench b;
    QString opened;
    // The host runs this callback on the dialog the command opens, and it types and presses OK as
    // a user would.
    b.host.answer = [&](DialogModel& m) {
        opened = m.name();
        m.setText(QStringLiteral("txtDtime3"), QStringLiteral("0.25"));
        QCOMPARE(m.press(QStringLiteral("cmdOK"), nullptr), DialogModel::Outcome::Close);
    };
    // simKind is set beforehand, so the test can check that the Option command leaves it
    // unchanged.
    const SimKind simKind = b.st.simKind = SimKind::Gravity;
    execute(b.ctx, *findCommand(QStringLiteral("Option")));
    QCOMPARE(opened, QStringLiteral("frmOptions"));
    QCOMPARE(b.st.dtime3, 0.25);
    QCOMPARE(int(b.st.simKind), int(simKind));
    // The field list has one entry for each of the ten numbers and the browser path.
    QCOMPARE(dialogFields(DialogId::frmOptions).size(), 11);
    // The renderer's field names fill the dialog as typing does.
    frmOptionsModel m(b.ctx);
    // "browser" is the renderer's field name for txtBrowser; fill returns true when the name maps
    // to a box.
    QVERIFY(m.fill(QStringLiteral("browser"), QStringLiteral("/bin/x")));
    QCOMPARE(m.text(QStringLiteral("txtBrowser")), QStringLiteral("/bin/x"));
}

QTEST_MAIN(TestFrmOptions)
#include "tst_frmoptions.moc"
