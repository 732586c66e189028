// cmake --install into a fresh folder: both programs, the launcher, the
// manual with its pictures, the manual pages, the default Option.dat, the
// icons, the desktop entry and the AppStream metadata where a Linux desktop
// looks for them, the licence and changelog where Debian keeps them; the
// entry passes desktop-file-validate, the metadata appstreamcli; the launcher
// makes the working folder, gives it a default Option.dat once, and starts
// the program there; --help and --version need no display.
#include "app/ui/AppIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Result of one child process; status stays -1 when the process timed out or did not exit
// normally, so a check for status 0 fails in both cases.
struct Run {
    int status = -1;
    QString out, err;
};

Run run(const QString& program, const QStringList& args,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
        const QString& cwd = QString()) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!cwd.isEmpty()) p.setWorkingDirectory(cwd);
    p.start(program, args);
    Run r;
    // Waits up to 120000 ms, two minutes; on timeout the process is killed and reaped before
    // returning, and err names the program and Qt's error string.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("%1 did not finish: %2").arg(program, p.errorString());
        return r;
    }
    // A crash gives -1 instead of the exit code Qt would report for it.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A missing or unreadable file gives an empty array, which then fails comparison with any expected
// non-empty contents.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Every test reads the single installation that initTestCase makes under tmp_, so the tests depend
// on it but not on each other.
class TestInstall : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void installedFiles_data();
    void installedFiles();
    void iconsAtTheUsualSizes_data();
    void iconsAtTheUsualSizes();
    void iconIsTheWindowsIcon();
    void scalableIcon();
    void defaultOptionsAreTheProjects();
    void manualWithItsPictures();
    void desktopEntryValidates();
    void desktopEntryStartsTheLauncher();
    void metainfoValidates();
    void manPageIsFound_data();
    void manPageIsFound();
    void helpWithoutDisplay_data();
    void helpWithoutDisplay();
    void helpFitsEightyColumns_data();
    void helpFitsEightyColumns();
    void launcher_data();
    void launcher();
    void launcherStartsTheProgram();

  private:
    // Paths are given relative to the prefix, as they appear in the data rows.
    QString installed(const QString& rel) const { return prefix_ + QLatin1Char('/') + rel; }
    QTemporaryDir tmp_;
    QString prefix_;
    QString build_ = QStringLiteral(TOLVANE_BUILD_DIR);
    const QString desktopEntry_ = QStringLiteral("share/applications/org.tolvane.tolvane.desktop");
};

// A failing install stops the whole test case, and cmake's output becomes the message.
void TestInstall::initTestCase() {
    QVERIFY(tmp_.isValid());
    prefix_ = tmp_.filePath(QStringLiteral("prefix"));
    const Run r = run(QStringLiteral(TOLVANE_CMAKE),
                      {QStringLiteral("--install"), build_, QStringLiteral("--prefix"), prefix_});
    QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
}

// program marks files that must be executable; every other listed file must not be. The window
// program has both a bin entry and its binary in libexec.
void TestInstall::installedFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("program");
    QTest::newRow("window program") << "bin/tolvane" << true;
    QTest::newRow("window program's binary") << "libexec/tolvane/tolvane" << true;
    QTest::newRow("renderer") << "bin/tolvane-render" << true;
    QTest::newRow("launcher") << "bin/tolvane-launcher" << true;
    QTest::newRow("manual") << "share/tolvane/tolvaneman.htm" << false;
    QTest::newRow("default options") << "share/tolvane/Option.dat" << false;
    QTest::newRow("manual page") << "share/man/man1/tolvane-render.1.gz" << false;
    QTest::newRow("program's manual page") << "share/man/man1/tolvane.1.gz" << false;
    QTest::newRow("launcher's manual page") << "share/man/man1/tolvane-launcher.1.gz" << false;
    QTest::newRow("desktop entry") << "share/applications/org.tolvane.tolvane.desktop" << false;
    QTest::newRow("AppStream metadata")
        << "share/metainfo/org.tolvane.tolvane.metainfo.xml" << false;
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/tolvane.svg" << false;
    QTest::newRow("licence") << "share/doc/tolvane/copyright" << false;
    QTest::newRow("changelog") << "share/doc/tolvane/changelog.Debian.gz" << false;
    QTest::newRow("bash completion") << "share/bash-completion/completions/tolvane-render" << false;
}

void TestInstall::installedFiles() {
    QFETCH(QString, path);
    QFETCH(bool, program);
    const QFileInfo fi(installed(path));
    QVERIFY2(fi.isFile(), qPrintable(path));
    QVERIFY(fi.size() > 0);
    QCOMPARE(fi.isExecutable(), program);
    // Nothing lands beside the programs but the programs.
    if (program && path.startsWith(QLatin1String("bin/"))) {
        // Exactly the three programs may sit in bin; the libexec binary must not be there.
        const QStringList bin = QDir(installed(QStringLiteral("bin"))).entryList(QDir::Files);
        QCOMPARE(bin, (QStringList{"tolvane", "tolvane-launcher", "tolvane-render"}));
    }
}

void TestInstall::iconsAtTheUsualSizes_data() {
    QTest::addColumn<int>("size");
    for (int n : {16, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

// Each PNG size is loaded and must match its folder's name, e.g. 48x48 holds a 48 by 48 image.
void TestInstall::iconsAtTheUsualSizes() {
    QFETCH(int, size);
    const QString path =
        installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/tolvane.png").arg(size));
    const QImage img(path);
    QVERIFY2(!img.isNull(), qPrintable(path));
    QCOMPARE(img.size(), QSize(size, size));
    // The picture, not an empty square: black, white, green and blue all there.
    QSet<QRgb> colours;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            colours.insert(img.pixel(x, y) & 0xffffff);
    // Black, white and pure blue must appear exactly; green is accepted as any colour with green
    // above 100 and red and blue below 60.
    for (QRgb c : {0x000000u, 0xffffffu, 0x0000ffu})
        QVERIFY2(colours.contains(c), qPrintable(QString::number(c, 16)));
    bool green = false;
    for (QRgb c : colours)
        green = green || (qGreen(c) > 100 && qRed(c) < 60 && qBlue(c) < 60);
    QVERIFY(green);
}

// Both images are converted to RGB32 before comparing, so the 32-pixel PNG must equal the window's
// icon pixel for pixel in colour.
void TestInstall::iconIsTheWindowsIcon() {
    const QImage window =
        tolvane::appIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage at32 =
        QImage(installed(QStringLiteral("share/icons/hicolor/32x32/apps/tolvane.png")))
            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(at32, window);
}

void TestInstall::scalableIcon() {
    const QString path = installed(QStringLiteral("share/icons/hicolor/scalable/apps/tolvane.svg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    // The root element must be svg with a 32 by 32 viewBox, the grid of the pixel icon it is
    // compared with.
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QLatin1String("svg"));
    QCOMPARE(xml.attributes().value(QLatin1String("viewBox")), QLatin1String("0 0 32 32"));
    QSvgRenderer svg(path);
    QVERIFY(svg.isValid());
    // At 32 pixels it is the window's icon: the same strip, blue squares and
    // cube edges. Only the four slanting lines differ, and the corners they
    // meet: the SVG joins the true corners of the cube's faces, smoothed,
    // where the pixel icon starts two of them a pixel short.
    const QImage window =
        tolvane::appIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
    QImage at32(32, 32, QImage::Format_RGB32);
    // Any pixel the SVG leaves unpainted keeps magenta and so counts as differing from the
    // window's icon.
    at32.fill(Qt::magenta);
    QPainter p(&at32);
    // Rendered without antialiasing, unlike the larger sizes below, so the straight lines land on
    // whole pixels.
    svg.render(&p, QRectF(0, 0, 32, 32));
    p.end();
    // True for pixels on the border of a 14-pixel square whose top-left is (left, top), corners
    // excluded; with left 3 and top 11, (3, 15) is on an edge while (3, 11) and (16, 24) are
    // corners.
    const auto onFaceEdge = [](int x, int y, int left, int top) {
        const bool corner = (x == left || x == left + 13) && (y == top || y == top + 13);
        const bool edge = ((x == left || x == left + 13) && y >= top && y <= top + 13) ||
                          ((y == top || y == top + 13) && x >= left && x <= left + 13);
        return edge && !corner;
    };
    int differ = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool same = at32.pixel(x, y) == window.pixel(x, y);
            differ += !same;
            // The slanting lines may differ only within x 3 to 22 and rows 4 to 12 or 16 to 25;
            // even there, the straight edges of the two faces at (3, 11) and (9, 5) must match.
            const bool slanting =
                x >= 3 && x <= 22 && ((y >= 4 && y <= 12) || (y >= 16 && y <= 25));
            const bool edge = onFaceEdge(x, y, 3, 11) || onFaceEdge(x, y, 9, 5);
            QVERIFY2(same || (slanting && !edge),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    // Seven rows a line, up to three pixels each.
    QVERIFY2(differ <= 4 * 7 * 3, qPrintable(QString::number(differ)));

    // The large PNGs are the SVG drawn at their size: the cube's lines stay
    // thin and smooth, not the window's pixels grown into blocks.
    for (int n : {128, 256}) {
        const QImage png =
            QImage(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/tolvane.png").arg(n)))
                .convertToFormat(QImage::Format_RGB32);
        // Drawn on black with antialiasing at full size, the SVG must give the installed PNG
        // exactly, so the PNGs are made the same way.
        QImage drawn(n, n, QImage::Format_RGB32);
        drawn.fill(Qt::black);
        QPainter q(&drawn);
        q.setRenderHint(QPainter::Antialiasing);
        svg.render(&q, QRectF(0, 0, n, n));
        q.end();
        QCOMPARE(png, drawn);
        // They must also differ from the 32-pixel icon scaled up.
        QVERIFY(png != window.scaled(n, n));
        // Smoothed edges: greens between the line's and the background's.
        bool between = false;
        for (int y = 0; y < n && !between; ++y)
            for (int x = 0; x < n && !between; ++x) {
                const QRgb c = png.pixel(x, y);
                // A pixel with no red or blue and green strictly between 20 and 235 counts as
                // smoothing; the search stops at the first one.
                between = qRed(c) == 0 && qBlue(c) == 0 && qGreen(c) > 20 && qGreen(c) < 235;
            }
        QVERIFY2(between, qPrintable(QString::number(n)));
    }
}

void TestInstall::defaultOptionsAreTheProjects() {
    const QByteArray shipped = contents(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/Option.dat"));
    QVERIFY(!shipped.isEmpty());
    // The installed Option.dat must be byte for byte the one in the source tree's resources.
    QCOMPARE(contents(installed(QStringLiteral("share/tolvane/Option.dat"))), shipped);
}

void TestInstall::manualWithItsPictures() {
    const QString manual = installed(QStringLiteral("share/tolvane/tolvaneman.htm"));
    const QByteArray html = contents(manual);
    // The installed manual must equal the copy in the build folder.
    QCOMPARE(html, contents(build_ + QStringLiteral("/tolvaneman.htm")));
    // Each img src is resolved against the manual's folder and must be a file; at least seven
    // references are expected, and the manual folder must hold as many png, svg and gif files as
    // there are references.
    static const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\""));
    int n = 0;
    for (auto it = img.globalMatch(QString::fromUtf8(html)); it.hasNext();) {
        const QString src = it.next().captured(1);
        ++n;
        QVERIFY2(QFileInfo(QFileInfo(manual).dir().filePath(src)).isFile(), qPrintable(src));
    }
    QVERIFY(n >= 7);
    QCOMPARE(
        QDir(installed(QStringLiteral("share/tolvane/manual")))
            .entryList({QStringLiteral("*.png"), QStringLiteral("*.svg"), QStringLiteral("*.gif")},
                       QDir::Files)
            .size(),
        n);
}

void TestInstall::desktopEntryValidates() {
    // The tool is found through PATH; exit 0 alone is not enough, since any output counts against
    // the entry.
    const Run r = run(QStringLiteral("desktop-file-validate"), {installed(desktopEntry_)});
    QVERIFY2(r.status == 0, qPrintable(QStringLiteral("desktop-file-validate: ") + r.err + r.out));
    QCOMPARE(r.out + r.err, QString()); // no hints either
}

void TestInstall::desktopEntryStartsTheLauncher() {
    // Read as INI, the entry's group and plain keys come back as strings, e.g. Terminal as
    // "false".
    QSettings entry(installed(desktopEntry_), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
    QCOMPARE(entry.value(QStringLiteral("Name")).toString(), QStringLiteral("Tolvane"));
    QCOMPARE(entry.value(QStringLiteral("Terminal")).toString(), QStringLiteral("false"));
    const QString exec = entry.value(QStringLiteral("Exec")).toString();
    // The program is the first space-separated word of Exec, so arguments after it do not matter;
    // TryExec must name the same program, and it must be executable in bin.
    const QString program = exec.section(QLatin1Char(' '), 0, 0);
    QCOMPARE(program, QStringLiteral("tolvane-launcher"));
    QCOMPARE(entry.value(QStringLiteral("TryExec")).toString(), program);
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + program)).isExecutable());
    // The Icon name must resolve to both the scalable SVG and the 48-pixel PNG.
    const QString icon = entry.value(QStringLiteral("Icon")).toString();
    QVERIFY(QFileInfo::exists(
        installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(icon))));
    QVERIFY(QFileInfo::exists(
        installed(QStringLiteral("share/icons/hicolor/48x48/apps/%1.png").arg(icon))));
}

void TestInstall::metainfoValidates() {
    // --pedantic reports even minor notes, and --no-net keeps the check off the network.
    const Run r =
        run(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--pedantic"), QStringLiteral("--no-net"),
             installed(QStringLiteral("share/metainfo/org.tolvane.tolvane.metainfo.xml"))});
    QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
    // Not even a pedantic note: only the line that says it passed.
    QCOMPARE(r.out.trimmed().split(QLatin1Char('\n')).size(), 1);
    // The one line left must be the success message.
    QVERIFY2(r.out.contains(QStringLiteral("Validation was successful")), qPrintable(r.out));
    // It names the installed desktop entry.
    QVERIFY(contents(installed(QStringLiteral("share/metainfo/org.tolvane.tolvane.metainfo.xml")))
                .contains("<launchable type=\"desktop-id\">org.tolvane.tolvane.desktop<"));
}

// Each row gives the page name, the NAME line as it reads once whitespace is collapsed, and a
// string the page must mention; tolvane and tolvane-launcher share the same NAME line.
void TestInstall::manPageIsFound_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("nameLine");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("tolvane-render") << "tolvane-render"
                                    << "tolvane-render - draw a picture of Tolvane"
                                    << "--max-steps";
    QTest::newRow("tolvane") << "tolvane"
                             << "tolvane, tolvane-launcher - draw how the field"
                             << "TOLVANE_HOME";
    QTest::newRow("tolvane-launcher") << "tolvane-launcher"
                                      << "tolvane, tolvane-launcher - draw how the field"
                                      << "/usr/libexec/tolvane/tolvane";
}

void TestInstall::manPageIsFound() {
    QFETCH(QString, page);
    QFETCH(QString, nameLine);
    QFETCH(QString, mentions);
    // As `man PAGE` finds it once the prefix is among the manual paths.
    const Run r = run(QStringLiteral("man"),
                      {QStringLiteral("-M"), installed(QStringLiteral("share/man")), page});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QString text = r.out;
    // Removes each character followed by a backspace, the overstrike pairs formatted output may
    // carry for bold and underline, so plain strings can be matched.
    text.remove(QRegularExpression(QStringLiteral(".\\x08")));
    QVERIFY2(text.simplified().contains(nameLine), qPrintable(text.left(400)));
    QVERIFY(text.contains(mentions));
    // Dated, as the build was told (the project's date without SOURCE_DATE_EPOCH).
    QVERIFY2(
        QRegularExpression(QStringLiteral("\\b\\d{4}-\\d{2}-\\d{2}\\b")).match(text).hasMatch(),
        qPrintable(text.right(200)));
}

void TestInstall::helpWithoutDisplay_data() {
    QTest::addColumn<QString>("program"); // under the prefix, or "build" for the build's binary
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // how standard output starts
    QTest::addColumn<QString>("err"); // what standard error holds
    // Each of the four programs gets nine rows. -v answers like --version though help does not
    // show it; unknown options, a file name, or --help with anything more exit with 2, print
    // nothing on standard output, and name the program "tolvane" on standard error.
    const QString usage = QStringLiteral("Usage: tolvane [--help | --version]\n");
    const QString version = QStringLiteral("tolvane " TOLVANE_VERSION "\n");
    for (const QString& program :
         QStringList{"build", "bin/tolvane", "bin/tolvane-launcher", "libexec/tolvane/tolvane"}) {
        const auto row = [&program](const char* name) {
            // newRow returns a reference, so its address is returned and the caller streams into
            // *row(...).
            return &QTest::newRow(qPrintable(program + QStringLiteral(": ") + QLatin1String(name)));
        };
        *row("--help") << program << QStringList{"--help"} << 0 << usage << "";
        *row("-h") << program << QStringList{"-h"} << 0 << usage << "";
        *row("--version") << program << QStringList{"--version"} << 0 << version << "";
        *row("-V") << program << QStringList{"-V"} << 0 << version << "";
        *row("-v, not shown") << program << QStringList{"-v"} << 0 << version << "";
        const QString tryHelp = QStringLiteral("Try 'tolvane --help' for more information.\n");
        *row("unknown option") << program << QStringList{"--platform"} << 2 << ""
                               << "tolvane: unknown option --platform\n" + tryHelp;
        *row("unknown short option") << program << QStringList{"-x"} << 2 << ""
                                     << "tolvane: unknown option -x\n" + tryHelp;
        *row("a file") << program << QStringList{"Option.dat"} << 2 << ""
                       << "tolvane: takes no arguments but --help or --version\n" + tryHelp;
        *row("help and more") << program << QStringList{"--help", "x"} << 2 << ""
                              << "tolvane: takes no arguments but --help or --version\n" + tryHelp;
    }
}

void TestInstall::helpWithoutDisplay() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // No display, no platform, no runtime folder, and any warning fatal: the
    // answer must come before Qt is started. No working folder is made.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "TOLVANE_HOME"})
        env.remove(QLatin1String(v));
    env.insert(QStringLiteral("QT_FATAL_WARNINGS"), QStringLiteral("1"));
    // HOME points to an empty temporary folder that is also the working folder, so the last check
    // can see whether a Tolvane folder appeared there.
    env.insert(QStringLiteral("HOME"), home.path());
    const QString exe = program == QLatin1String("build") ? build_ + QStringLiteral("/tolvane")
                                                          : installed(program);
    const Run r = run(exe, args, env, home.path());
    QCOMPARE(r.status, status);
    // An empty expected output means nothing at all on standard output; otherwise only the start
    // is compared.
    QVERIFY2(out.isEmpty() ? r.out.isEmpty() : r.out.startsWith(out), qPrintable(r.out));
    // A successful answer must end with a newline.
    if (status == 0) QVERIFY(r.out.endsWith(QLatin1Char('\n')));
    QCOMPARE(r.err, err);
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("Tolvane"))));
}

// Both the window program and the renderer are checked, each with the long and the short help
// option.
void TestInstall::helpFitsEightyColumns_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("shortVersion"); // how --help shows --version
    for (const char* program : {"bin/tolvane", "bin/tolvane-render"})
        for (const char* option : {"--help", "-h"})
            QTest::newRow(qPrintable(
                QStringLiteral("%1 %2").arg(QLatin1String(program), QLatin1String(option))))
                << program << option << "  -V, --version  ";
}

void TestInstall::helpFitsEightyColumns() {
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QString, shortVersion);
    const Run r = run(installed(program), {option});
    QCOMPARE(r.status, 0);
    // More than five lines, so a one-line usage alone would not pass.
    QVERIFY(r.out.count(QLatin1Char('\n')) > 5);
    // Each line, split at newlines, must fit in 80 characters; the message gives the width and the
    // line.
    for (const QString& line : r.out.split(QLatin1Char('\n')))
        QVERIFY2(
            line.size() <= 80,
            qPrintable(QStringLiteral("%1 columns: %2").arg(QString::number(line.size()), line)));
    QVERIFY2(r.out.contains(shortVersion), qPrintable(r.out));
    // -v still answers, but is not shown.
    QVERIFY(!r.out.contains(QStringLiteral("-v,")));
}

void TestInstall::launcher_data() {
    // setup is one of "missing", "own options", "empty", "dangling link" and "blocked".
    QTest::addColumn<QString>("setup");           // what the working folder holds before
    QTest::addColumn<bool>("useHomeVar");         // TOLVANE_HOME set, or only HOME
    QTest::addColumn<bool>("throughLink");        // started through a symbolic link
    QTest::addColumn<QString>("expectedOptions"); // "default", "mine", "none"
    QTest::addColumn<bool>("startsInFolder");
    QTest::addColumn<QString>("message");  // part of what it says on stderr
    QTest::addColumn<QStringList>("args"); // given to the launcher, handed on as they are
    QTest::newRow("first start makes the folder")
        << "missing" << true << false << "default" << true << "" << QStringList{};
    QTest::newRow("own options kept")
        << "own options" << true << false << "mine" << true << "" << QStringList{};
    QTest::newRow("folder without options")
        << "empty" << true << false << "default" << true << "" << QStringList{};
    QTest::newRow("~/Tolvane without TOLVANE_HOME")
        << "missing" << false << false << "default" << true << "" << QStringList{};
    QTest::newRow("through a link")
        << "missing" << true << true << "default" << true << "" << QStringList{};
    QTest::newRow("dangling link left alone")
        << "dangling link" << true << false << "none" << true << "" << QStringList{};
    QTest::newRow("folder cannot be made") << "blocked" << true << false << "none" << false
                                           << "cannot make the folder" << QStringList{};
    // Arguments (--help, --version, or what the program refuses) go straight
    // to the program: no folder, no options file.
    QTest::newRow("--version makes no folder")
        << "missing" << true << false << "none" << false << "" << QStringList{"--version"};
    QTest::newRow("arguments as they are") << "missing" << false << true << "none" << false << ""
                                           << QStringList{"--first", "two words"};
}

void TestInstall::launcher() {
    QFETCH(QString, setup);
    QFETCH(bool, useHomeVar);
    QFETCH(bool, throughLink);
    QFETCH(QString, expectedOptions);
    QFETCH(bool, startsInFolder);
    QFETCH(QString, message);
    QFETCH(QStringList, args);

    // The installed launcher in a tree of its own, beside a stand-in program
    // that writes down where it was started and with what.
    QTemporaryDir t;
    QVERIFY(t.isValid());
    const QDir root(t.path());
    // The tree has the same layout as under the prefix: the launcher in stub/bin, the program in
    // stub/libexec/tolvane, the default options in stub/share/tolvane.
    QVERIFY(root.mkpath(QStringLiteral("stub/bin")) &&
            root.mkpath(QStringLiteral("stub/libexec/tolvane")) &&
            root.mkpath(QStringLiteral("stub/share/tolvane")));
    QVERIFY(QFile::copy(installed(QStringLiteral("bin/tolvane-launcher")),
                        root.filePath(QStringLiteral("stub/bin/tolvane-launcher"))));
    QVERIFY(QFile::copy(installed(QStringLiteral("share/tolvane/Option.dat")),
                        root.filePath(QStringLiteral("stub/share/tolvane/Option.dat"))));
    const QString stub = root.filePath(QStringLiteral("stub/libexec/tolvane/tolvane"));
    // The stub writes its working folder, then each argument, one per line, to the file named by
    // STUB_OUT; with the final newline, splitting that file gives args.size() + 2 parts.
    QVERIFY(writeFile(stub, "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"$STUB_OUT\"\n"));
    // Owner read, write and execute are enough for the launcher to run the stub.
    QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = root.filePath(QStringLiteral("home"));
    QVERIFY(root.mkpath(QStringLiteral("home")));
    env.insert(QStringLiteral("HOME"), home);
    QString folder = home + QStringLiteral("/Tolvane");
    // With TOLVANE_HOME the folder lies two levels below folders that do not yet exist, so the
    // launcher must make the whole path; without it the folder is Tolvane under the temporary
    // HOME.
    if (useHomeVar) {
        folder = root.filePath(QStringLiteral("work/deeper/Tolvane"));
        env.insert(QStringLiteral("TOLVANE_HOME"), folder);
    } else {
        env.remove(QStringLiteral("TOLVANE_HOME"));
    }
    env.insert(QStringLiteral("STUB_OUT"), root.filePath(QStringLiteral("started")));
    const QString options = folder + QStringLiteral("/Option.dat");
    if (setup == QLatin1String("own options") || setup == QLatin1String("empty") ||
        setup == QLatin1String("dangling link"))
        QVERIFY(QDir().mkpath(folder));
    if (setup == QLatin1String("own options")) QVERIFY(writeFile(options, "mine"));
    // Option.dat is a symbolic link to a missing file; the launcher must neither write defaults
    // through it nor create its target.
    if (setup == QLatin1String("dangling link"))
        QVERIFY(QFile::link(root.filePath(QStringLiteral("nowhere")), options));
    if (setup == QLatin1String("blocked")) {
        // A file stands where a folder of the path would have to be.
        QVERIFY(writeFile(root.filePath(QStringLiteral("work")), "x"));
    }

    QString launcher = root.filePath(QStringLiteral("stub/bin/tolvane-launcher"));
    if (throughLink) {
        const QString link = root.filePath(QStringLiteral("elsewhere-launcher"));
        QVERIFY(QFile::link(launcher, link));
        launcher = link;
    }
    // Started from the home folder, so a program that was not moved reports that folder as its
    // working folder.
    const QString from = root.filePath(QStringLiteral("home"));
    const Run r = run(launcher, args, env, from);
    // Status 0 comes from the stub, so it is expected in every row, the blocked one included,
    // where the launcher reports the problem and still starts the program.
    QVERIFY2(r.status == 0, qPrintable(r.err));
    if (message.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.contains(message), qPrintable(r.err));

    const QStringList started =
        QString::fromUtf8(contents(root.filePath(QStringLiteral("started"))))
            .split(QLatin1Char('\n'));
    QVERIFY2(started.size() == args.size() + 2, "the program was not started");
    // The canonical path is compared because the temporary folder may be reached through links;
    // the blocked and argument rows stay in the folder they were started from.
    QCOMPARE(started.at(0), startsInFolder ? QDir(folder).canonicalPath() : from);
    QCOMPARE(started.mid(1, args.size()), args);
    // With arguments the launcher must not make the working folder at all.
    if (!args.isEmpty()) QVERIFY(!QFileInfo::exists(folder));

    // "default" means a copy of the installed Option.dat, "mine" the file left as written, and
    // "none" no regular file, which a dangling link also satisfies.
    if (expectedOptions == QLatin1String("default"))
        QCOMPARE(contents(options),
                 contents(installed(QStringLiteral("share/tolvane/Option.dat"))));
    else if (expectedOptions == QLatin1String("mine"))
        QCOMPARE(contents(options), QByteArray("mine"));
    else
        QVERIFY(!QFileInfo(options).isFile());
    // The link's target must still not exist, so nothing was written through the link.
    if (setup == QLatin1String("dangling link"))
        QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("nowhere"))));
}

void TestInstall::launcherStartsTheProgram() {
    // The real program, through the installed launcher: it finds the default
    // options in its new folder and keeps running.
    QTemporaryDir t;
    QVERIFY(t.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOLVANE_HOME"), t.filePath(QStringLiteral("Tolvane")));
    // The offscreen platform lets the real window program start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(installed(QStringLiteral("bin/tolvane-launcher")), {});
    QVERIFY(p.waitForStarted());
    // The program must still be running after 2.5 seconds; if it exits sooner, its standard error
    // becomes the message.
    QVERIFY2(!p.waitForFinished(2500), qPrintable(p.readAllStandardError()));
    // The default options were copied into the folder TOLVANE_HOME names.
    QCOMPARE(contents(t.filePath(QStringLiteral("Tolvane/Option.dat"))),
             contents(installed(QStringLiteral("share/tolvane/Option.dat"))));
    // The launcher became the program: the process is the window program.
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(p.processId())).canonicalFilePath(),
             QFileInfo(installed(QStringLiteral("libexec/tolvane/tolvane"))).canonicalFilePath());
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(p.processId())).canonicalFilePath(),
             QDir(t.filePath(QStringLiteral("Tolvane"))).canonicalPath());
    // Stops the program and waits up to ten seconds for it to end.
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
