/*
 * Tests reading the options file, first through LoadOption alone and then through the whole
 * startupSequence. Each test writes its content to a new numbered file in a temporary directory,
 * loads it into a fresh State, and checks the count of fields read, the State values and the
 * messages handed to the callback. The file holds eleven fields in a fixed order: clight, omega1,
 * omega2, accel, dtime1, dtime2, dtime3, rmax1, rmax2, rmax3, then the quoted browser path.
 * startupSequence also fills defaults and the frame values, and reports any problem with the file
 * in a single message. missingOptionsRefusal then says which options a picture needs that the file
 * did not give.
 */
#include "Fixtures.h"
#include "core/Options.h"
#include "core/Parameters.h"
#include "core/Startup.h"
#include "surface/Surface.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace tolvane;

class TestOptions : public QObject {
    Q_OBJECT
  private slots:
    void reads_data();
    void reads();
    void partialFileKeepsTheRest();
    void garbageStopsReading();
    void missingFile();
    void startupDefaults_data();
    void startupDefaults();
    void missingFileAtStartup();
    void unreadableFileIsReported_data();
    void unreadableFileIsReported();
    void unreadableIsNotMissing();
    void notARegularFile();
    void optionsNotGivenRefused_data();
    void optionsNotGivenRefused();

  private:
    // n_ is raised before use, so the files are Option1.dat, Option2.dat and so on. No two rows or
    // tests share a file.
    QString write(const QByteArray& content) {
        return test::writeOptionsFile(dir_.path(), content,
                                      QStringLiteral("Option%1.dat").arg(++n_));
    }
    // The directory and the files written into it are removed when the test object is destroyed.
    QTemporaryDir dir_;
    int n_ = 0;
};

void TestOptions::reads_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("browser");
    const QByteArray path = "\"C:\\Program Files\\internet explorer\\iexplore.exe\"";
    // Commas and line ends both separate fields, so the same eleven values are read from three
    // lines, from one line or from one value per line. The browser path loses its double quotes
    // and may hold a comma. Text after the eleventh field is ignored.
    QTest::newRow("three lines") << QByteArray("20,12,40,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n" +
                                               path + "\r\n")
                                 << "C:\\Program Files\\internet explorer\\iexplore.exe";
    QTest::newRow("one line") << QByteArray("20,12,40,0.05,0.001,0.0005,0.5,250,185,180," + path)
                              << "C:\\Program Files\\internet explorer\\iexplore.exe";
    QTest::newRow("one per line")
        << QByteArray("20\n12\n40\n0.05\n0.001\n0.0005\n0.5\n250\n185\n180\n" + path + "\n")
        << "C:\\Program Files\\internet explorer\\iexplore.exe";
    QTest::newRow("leading period, exponent, blanks")
        << QByteArray(
               "20, "
               "12,40,5E-02\r\n.001,5e-4,.5,250,185,180\r\n\"/usr/bin/xdg-open\"\r\ntrailing,junk")
        << "/usr/bin/xdg-open";
    QTest::newRow("comma in path")
        << QByteArray("20,12,40,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n\"/opt/a,b/browser\"\r\n")
        << "/opt/a,b/browser";
}

void TestOptions::reads() {
    QFETCH(QByteArray, content);
    QFETCH(QString, browser);
    State st;
    const OptionLoad r = LoadOption(st, write(content));
    QVERIFY(r.found);
    // A fully read file counts all eleven fields, the browser path included.
    QCOMPARE(r.fields, 11);
    QCOMPARE(st.clight, 20.0);
    QCOMPARE(st.omega1, 12.0);
    QCOMPARE(st.omega2, 40.0);
    QCOMPARE(st.accel, 0.05);
    QCOMPARE(st.dtime1, 0.001);
    QCOMPARE(st.dtime2, 0.0005);
    QCOMPARE(st.dtime3, 0.5);
    QCOMPARE(st.rmax1, 250.0);
    QCOMPARE(st.rmax2, 185.0);
    QCOMPARE(st.rmax3, 180.0);
    QCOMPARE(st.browserPath, browser);
}

// A file that stops after four fields sets only those four. LoadOption does not reset the others,
// so the earlier dtime1, rmax3 and browserPath remain.
void TestOptions::partialFileKeepsTheRest() {
    State st;
    st.dtime1 = 7;
    st.rmax3 = 9;
    st.browserPath = QStringLiteral("old");
    const OptionLoad r = LoadOption(st, write("21,13,41,0.5\r\n"));
    QVERIFY(r.found);
    QCOMPARE(r.fields, 4);
    QCOMPARE(st.clight, 21.0);
    QCOMPARE(st.accel, 0.5);
    QCOMPARE(st.dtime1, 7.0);
    QCOMPARE(st.rmax3, 9.0);
    QCOMPARE(st.browserPath, QStringLiteral("old"));
}

// Reading stops at the first field that is not a number. The fields before it count, omega2 keeps
// its earlier 5, and accel keeps the 0 a fresh State starts with.
void TestOptions::garbageStopsReading() {
    State st;
    st.omega2 = 5;
    const OptionLoad r = LoadOption(st, write("30,14,abc,1\r\n\x01\x02\xff garbage"));
    QCOMPARE(r.fields, 2);
    QCOMPARE(st.clight, 30.0);
    QCOMPARE(st.omega1, 14.0);
    QCOMPARE(st.omega2, 5.0);
    QCOMPARE(st.accel, 0.0);

    // A file of NUL bytes reads no field, so clight keeps its starting 0.
    State bin;
    LoadOption(bin, write(QByteArray(4096, '\0')));
    QCOMPARE(bin.clight, 0.0);
}

void TestOptions::missingFile() {
    State st;
    st.clight = 3;
    // A missing file is reported as not found, and the State is left untouched.
    const OptionLoad r = LoadOption(st, dir_.filePath(QStringLiteral("nothing.dat")));
    QVERIFY(!r.found);
    QCOMPARE(st.clight, 3.0);
}

void TestOptions::startupDefaults_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<double>("clight");
    QTest::addColumn<double>("accel");
    QTest::addColumn<int>("wavelen");
    // wavelen fits 2π·clight/omega1, rounded half to even and clamped to int16. For example,
    // 2π·20/12 ≈ 10.47 gives 10, 2π·25/12.566368 = 12.5 gives 12, and a near-zero omega1
    // saturates. A light velocity of 0 ends with clight 20 and accel 2, the same values used when
    // there is no file.
    QTest::newRow("defaults 20/12") << QByteArray("20,12,40,0.05\n") << 20.0 << 0.05 << 10;
    QTest::newRow("light velocity 0") << QByteArray("0,12,40,0\n") << 20.0 << 2.0 << 10;
    QTest::newRow("omega1 10") << QByteArray("20,10,40,0.05\n") << 20.0 << 0.05 << 13;
    QTest::newRow("exact half to even") << QByteArray("25,12.566368,40,1\n") << 25.0 << 1.0 << 12;
    QTest::newRow("3.5 to four") << QByteArray("3.5,6.283184,40,1\n") << 3.5 << 1.0 << 4;
    QTest::newRow("saturates") << QByteArray("20,0.000001,40,1\n") << 20.0 << 1.0 << 32767;
    QTest::newRow("saturates negative")
        << QByteArray("20,-0.000001,40,1\n") << 20.0 << 1.0 << -32768;
}

void TestOptions::startupDefaults() {
    QFETCH(QByteArray, content);
    QFETCH(double, clight);
    QFETCH(double, accel);
    QFETCH(int, wavelen);
    State st;
    Surface surf(QSize(80, 50));
    int messages = 0;
    // The first line decides; the rest is there, so nothing is said.
    startupSequence(st, surf, write(content + "0.001,0.0005,0.5,250,185,180\n\"\"\n"),
                    [&](const QString&) { ++messages; });
    QCOMPARE(messages, 0);
    QCOMPARE(st.clight, clight);
    QCOMPARE(st.accel, accel);
    QCOMPARE(int(st.frm.wavelen), wavelen);
    // dt comes from dtime1 in the appended second line, 0.001.
    QCOMPARE(st.frm.dt, 0.001);
    QCOMPARE(st.frm.axisMode, int16_t(1));
    QCOMPARE(st.frm.colorTable[1], int16_t(9));
    QCOMPARE(st.frm.colorTable[8], int16_t(16));
    QCOMPARE(st.frm.colorTable[0], int16_t(0));
    QCOMPARE(surf.right(), 79.0);
    QCOMPARE(surf.bottom(), 24.0);
}

// With no file there is exactly one message. The first-line defaults 20, 12, 40 and 2 are set, and
// the time steps and radii stay 0, so wavelen is again 10 from 20 and 12.
void TestOptions::missingFileAtStartup() {
    State st;
    Surface surf(QSize(80, 50));
    QStringList messages;
    startupSequence(st, surf, dir_.filePath(QStringLiteral("none.dat")),
                    [&](const QString& m) { messages << m; });
    QCOMPARE(messages, QStringList{QStringLiteral("Option Data file not find.")});
    QCOMPARE(st.clight, 20.0);
    QCOMPARE(st.omega1, 12.0);
    QCOMPARE(st.omega2, 40.0);
    QCOMPARE(st.accel, 2.0);
    QCOMPARE(st.browserPath, defaultBrowserPath());
    QCOMPARE(st.dtime1, 0.0);
    QCOMPARE(st.dtime2, 0.0);
    QCOMPARE(st.dtime3, 0.0);
    QCOMPARE(st.rmax1, 0.0);
    QCOMPARE(st.rmax2, 0.0);
    QCOMPARE(st.rmax3, 0.0);
    QCOMPARE(st.jmode, int16_t(0));
    QCOMPARE(st.frm.wavelen, int16_t(10));
}

void TestOptions::unreadableFileIsReported_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("fieldsRead");
    QTest::addColumn<QStringList>("reasons"); // all in one message; none: no message
    const QByteArray line2 = "0.001,0.0005,0.5,250,185,180\r\n";
    // Unprintable bytes show as '?' in the quoted text. "nan" is not taken as a number, so only
    // clight counts.
    QTest::newRow("binary garbage")
        << QByteArray("\x01\x02\xff\x00garbage", 11) << 0
        << QStringList{"field 1 (clight) on: \"????garbage\" is not a number."};
    QTest::newRow("nan in a field") << QByteArray("20,nan,40,1\r\n") << 1
                                    << QStringList{"field 2 (omega1) on: \"nan\" is not a number."};
    QByteArray utf16;
    for (char c : QByteArray("20,12,40,0.05"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    // In UTF-16 with a byte-order mark, the bytes before the first digit are not a number, so
    // field 1 already fails.
    QTest::newRow("UTF-16") << (QByteArray("\xff\xfe", 2) + utf16) << 0
                            << QStringList{"field 1 (clight)"};
    QTest::newRow("unterminated quote")
        << QByteArray("20,12,40,0.05\r\n" + line2 + "\"/usr/bin/xdg-open\r\n") << 10
        << QStringList{"field 11 (browser) on: its opening double quote has no closing one."};
    // The file is just over 1 MiB. Startup refuses it by size, while LoadOption on its own still
    // counts two fields.
    QTest::newRow("first line past the reading limit")
        << (QByteArray("20,") + QByteArray(1 << 20, '5')) << 2 << QStringList{"larger than 1 MiB"};
    // The time steps and radii unread: said, where the pictures alone would
    // blame the time step.
    const QString firstLineOnly = QStringLiteral(
        "ends after its field 4 (accel): dtime1, dtime2, dtime3, rmax1, rmax2, rmax3, "
        "browser were not read.\r\nSet them in Tools > Option...");
    QTest::newRow("only the first line")
        << QByteArray("20,12,40,0.05\r\n") << 4 << QStringList{firstLineOnly};
    QTest::newRow("only the first line, no line end")
        << QByteArray("20,12,40,0.05") << 4 << QStringList{firstLineOnly};
    QTest::newRow("empty") << QByteArray() << 0
                           << QStringList{"is empty; no option was read from it."};
    QTest::newRow("ends inside the first line")
        << QByteArray("20,12") << 2
        << QStringList{"ends after its field 2 (omega1): omega2, accel, dtime1"};
    // An empty field between commas reads as 0 and still counts, so the line gives four fields.
    QTest::newRow("empty numeric field reads 0")
        << QByteArray("20,,40,1") << 4 << QStringList{"ends after its field 4 (accel)"};
    // An opening quote where a number belongs, with no closing quote, fails at field 1.
    QTest::newRow("unclosed quote in a number's place")
        << QByteArray("\"20,12,40,0.05\r\n" + line2) << 0
        << QStringList{"field 1 (clight) on: its opening double quote has no closing one."};
    // A cut file gave a one-step picture and no word.
    QTest::newRow("ends inside the second line")
        << QByteArray("20,12,40,0.05\r\n0.001") << 5
        << QStringList{"field 6 (dtime2) on: the file ends before it."};
    QTest::newRow("ends at a comma of the second line")
        << QByteArray("20,12,40,0.05\r\n0.001,0.0005,") << 6
        << QStringList{"field 7 (dtime3) on: the file ends before it."};
    QTest::newRow("ends after the second line")
        << QByteArray("20,12,40,0.05\r\n" + line2) << 10
        << QStringList{"field 11 (browser) on: the file ends before it."};
    // Read as infinite: kept and named, the reading goes on.
    QTest::newRow("radius too large")
        << QByteArray("20,12,40,0.05\r\n0.001,0.0005,0.5,.1e400,185,180\r\n\"/b\"\r\n") << 11
        << QStringList{"not a finite number in rmax1 (\".1e400\").",
                       "The pictures that use it are refused"};
    QTest::newRow("two fields too large")
        << QByteArray("20,.1e400,40,0.05\r\n0.001,0.0005,0.5,250,185,-1E999\r\n\"/b\"\r\n") << 11
        << QStringList{"omega1 (\".1e400\"), rmax3 (\"-1E999\")"};
    // An infinite field and a later failure are both reported in the same single message.
    QTest::newRow("too large, then not a number")
        << QByteArray("20,9e999,x") << 2
        << QStringList{"omega1 (\"9e999\")", "field 3 (omega2) on: \"x\" is not a number."};
    QTest::newRow("too large, then cut")
        << QByteArray("20,12,40,1e400\r\n0.001") << 5
        << QStringList{"accel (\"1e400\")", "field 6 (dtime2) on: the file ends before it."};
}

void TestOptions::unreadableFileIsReported() {
    // A file that holds something else where a number must stand is said
    // once, naming the file and the field; what was read before it stays.
    QFETCH(QByteArray, content);
    QFETCH(int, fieldsRead);
    QFETCH(QStringList, reasons);
    State st;
    Surface surf(QSize(80, 50));
    QStringList messages;
    const QString path = write(content);
    startupSequence(st, surf, path, [&](const QString& m) { messages << m; });
    if (reasons.isEmpty()) {
        QCOMPARE(messages, QStringList());
    } else {
        // Exactly one message, which must name the file and hold every listed reason.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QFileInfo(path).fileName()), qPrintable(messages[0]));
        for (const QString& reason : reasons)
            QVERIFY2(messages[0].contains(reason), qPrintable(messages[0]));
    }
    // Reading the file again into a fresh State checks the field count without startup's defaults
    // in the way.
    State again;
    QCOMPARE(LoadOption(again, path).fields, fieldsRead);
    // Where clight was read, startup must keep the file's 20 rather than replace it with a
    // default.
    if (fieldsRead >= 1 && !content.startsWith("\xff")) QCOMPARE(st.clight, 20.0);
}

void TestOptions::unreadableIsNotMissing() {
    // A file that is there but may not be read is not "not found".
    if (geteuid() == 0) QSKIP("the superuser reads any file");
    const QString path = write("20,12,40,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n\"\"\r\n");
    // Only the owner's write permission is left, so opening the file for reading fails while it
    // still exists.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    State st;
    Surface surf(QSize(80, 50));
    QStringList messages;
    startupSequence(st, surf, path, [&](const QString& m) { messages << m; });
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("The options file \"") +
                                    QFileInfo(path).fileName() +
                                    QStringLiteral("\" cannot be read: ")),
             qPrintable(messages[0]));
    // "ermission" matches both "Permission" and "permission".
    QVERIFY(messages[0].contains(QStringLiteral("ermission")));
}

// Passing the directory itself counts as found, but its problem is named and the State is left
// untouched.
void TestOptions::notARegularFile() {
    State st;
    st.clight = 3;
    const OptionLoad r = LoadOption(st, dir_.path());
    QVERIFY(r.found);
    QVERIFY(r.problem.contains(QStringLiteral("not a regular file")));
    QCOMPARE(st.clight, 3.0);
}

void TestOptions::optionsNotGivenRefused_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QString>("radius");     // the option a picture draws with; "" none
    QTest::addColumn<QString>("timeStep");
    QTest::addColumn<QString>("missing"); // named in the refusal; "" drawn
    const QByteArray line1 = "20,12,40,0.05\r\n";
    const QByteArray whole = line1 + "0.001,0.0005,0.5,250,185,180\r\n\"/b\"\r\n";
    // Each row gives the radius and time-step options one picture draws with. The refusal names
    // the ones the file did not give. The names come in the file's field order (dtime2 before
    // rmax2), not in the order the members are passed.
    QTest::newRow("whole file") << whole << "rmax2" << "dtime2" << "";
    QTest::newRow("cut after the fifth field, radius")
        << QByteArray(line1 + "0.001") << "rmax1" << "dtime1" << "rmax1";
    QTest::newRow("cut after the fifth field, both")
        << QByteArray(line1 + "0.001") << "rmax2" << "dtime2" << "dtime2, rmax2";
    QTest::newRow("cut after the fifth field, time step only")
        << QByteArray(line1 + "0.001") << "" << "dtime3" << "dtime3";
    // Once all ten numbers are read, a cut browser path refuses no picture.
    QTest::newRow("cut inside the third line")
        << QByteArray(line1 + "0.001,0.0005,0.5,250,185,180\r\n\"/b") << "rmax3" << "dtime1"
        << "";
    QTest::newRow("cut inside the second line, options read")
        << QByteArray(line1 + "0.001,0.0005,0.5,250,") << "rmax1" << "dtime1" << "";
    QTest::newRow("cut inside the second line, radius not read")
        << QByteArray(line1 + "0.001,0.0005,0.5,250,") << "rmax2" << "dtime1" << "rmax2";
    QTest::newRow("first line only") << line1 << "rmax3" << "" << "rmax3";
    // A file with only a line end gives neither option.
    QTest::newRow("empty") << QByteArray("\r\n") << "rmax1" << "dtime1" << "dtime1, rmax1";
    QTest::newRow("stops at a field that is no number")
        << QByteArray(line1 + "0.001,x") << "rmax2" << "dtime2" << "dtime2, rmax2";
    // The values the options file gave as 0 are its own: the engines say
    // what is wrong with them.
    QTest::newRow("a given 0") << QByteArray(line1 + "0,0.0005,0.5,0,185,180\r\n\"/b\"\r\n")
                               << "rmax1" << "dtime1" << "";
    // No file at all: the designed message, and the pictures as they were.
    QTest::newRow("no file") << QByteArray() << "rmax1" << "dtime1" << "";
}

void TestOptions::optionsNotGivenRefused() {
    QFETCH(QByteArray, content);
    QFETCH(QString, radius);
    QFETCH(QString, timeStep);
    QFETCH(QString, missing);
    State st;
    Surface surf(QSize(80, 50));
    startupSequence(st, surf,
                    content.isEmpty() ? dir_.filePath(QStringLiteral("none.dat")) : write(content),
                    [](const QString&) {});
    // Maps an option name to its State member through findParameter. A name it does not find
    // yields nullptr, which stands for an option the picture does not use.
    auto member = [](const QString& name) -> double State::* {
        const Parameter* p = findParameter(ParamHome::Option, name);
        return p ? p->number : nullptr;
    };
    const auto why = missingOptionsRefusal(st, {member(radius), member(timeStep)});
    if (missing.isEmpty()) {
        // A refusal is an optional message. Its absence means the picture may be drawn.
        QVERIFY2(!why, qPrintable(why.value_or(QString())));
        return;
    }
    QVERIFY(why);
    QVERIFY2(why->startsWith(QStringLiteral("The options file did not give ") + missing +
                             QStringLiteral(", which this picture needs")),
             qPrintable(*why));
    QVERIFY(why->contains(QStringLiteral("Tools > Option...")));
    // The options dialog sets them all; so does a value put in their place.
    State set = st;
    // Both ways to lift the refusal are checked: clearing frm.optionsNotRead, and putting a value
    // into each named member.
    set.frm.optionsNotRead = 0;
    QVERIFY(!missingOptionsRefusal(set, {member(radius), member(timeStep)}));
    State typed = st;
    for (const QString& name : missing.split(QStringLiteral(", ")))
        typed.*member(name) = 1;
    QVERIFY(!missingOptionsRefusal(typed, {member(radius), member(timeStep)}));
}

// Runs with a core application and no GUI.
QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
