// tolvane-render's file names are the bytes given: a name that is no UTF-8
// text is opened, written and told apart from others as those bytes, never
// as a text that would stand for several of them.
#include "Fixtures.h"
#include "app/Scene.h"
#include "output/PictureFormats.h"
#include "render/Renderer.h"

#include <QScopeGuard>
#include <QtTest>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using namespace tolvane;

// The process's environment, handed unchanged to the spawned program by posix_spawn.
extern char** environ;

namespace {

// A status of -1 means the program could not be started, did not end by exiting, or, in runHere,
// the folder could not be entered.
struct Result {
    int status = -1;
    QString out, err;
};

// What each fixture file holds.
QByteArray fixtureBytes(const QByteArray& kind) {
    // Returns the bytes for a fixture kind named in the data rows; the "folder" kind is made by
    // the caller with mkdir and never reaches this function.
    if (kind == "options") return test::kDefaultOptions;
    // Without its browser line: read, and its name told in the problem.
    if (kind == "cut options") return "20,12,40,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n";
    // One line past the forty the data maker reads: the name is told.
    if (kind == "velocity") {
        QByteArray lines;
        for (int i = 0; i < 41; ++i)
            lines += QByteArray::number(i % 2 ? 0.1 : i * 0.5) + "\r\n";
        return lines;
    }
    // Uses the scene text of the default rest-source scene, so a --scene run has a valid scene
    // file to read.
    if (kind == "scene") return sceneText(defaultScene(QStringLiteral("rest-source")));
    // The second line names an unknown command, and the expected message points at ":2:" of the
    // file.
    if (kind == "broken scene") return "format = 1\ncommand = warp-drive\n";
    // An unknown kind stops the whole test program, not just the current row.
    qFatal("no fixture %s", kind.constData());
}

// True only when stat succeeds, the entry is a regular file and it is not empty, so a zero-length
// output counts as not written.
bool isRegularFile(const QByteArray& name) {
    struct stat st {};
    return ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// The real program, started with the arguments' bytes as they are, in
// `folder`; its output goes through files of `scratch`.
Result runProgram(const QList<QByteArray>& args, const QByteArray& folder,
                  const QByteArray& scratch) {
    // The executable's path, as bytes, taken from the TOLVANE_RENDER_EXE macro; it becomes
    // argv[0].
    const QByteArray program = TOLVANE_RENDER_EXE;
    const QByteArray outName = scratch + "/stdout", errName = scratch + "/stderr";
    // argv points into the QByteArrays of `args` and `program`, which outlive the spawn.
    // posix_spawn needs a list of char* that ends in nullptr. The const_cast only fits that
    // signature.
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child changes into `folder` before exec, so relative names resolve there and the test
    // process keeps its own working directory; the _np call is a glibc extension.
    posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    // Standard output (fd 1) and standard error (fd 2) go to files in the separate scratch folder,
    // so they never appear in the listing of `folder` that is compared afterwards.
    posix_spawn_file_actions_addopen(&actions, 1, outName.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errName.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    // Freed whether or not the spawn succeeded; the actions are not needed after posix_spawn
    // returns.
    posix_spawn_file_actions_destroy(&actions);
    Result r;
    int status = 0;
    // Blocks until the child ends; a failed spawn or wait leaves the default status -1.
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid) return r;
    // A child killed by a signal also yields -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // decodeName turns the byte paths into QStrings for QFile. fromLocal8Bit decodes by the
    // locale; under a UTF-8 locale, bytes that are not UTF-8 become U+FFFD, as the expected
    // messages write them.
    QFile out(QFile::decodeName(outName)), err(QFile::decodeName(errName));
    if (out.open(QIODevice::ReadOnly)) r.out = QString::fromLocal8Bit(out.readAll());
    if (err.open(QIODevice::ReadOnly)) r.err = QString::fromLocal8Bit(err.readAll());
    return r;
}

// The same through the program's own entry point, in this process.
Result runHere(const QList<QByteArray>& args, const QByteArray& folder) {
    // Entered by raw bytes with chdir, since the folder name need not be text. The scope guard
    // restores the old directory on every return, including the early one.
    const QString before = QDir::currentPath();
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    if (::chdir(folder.constData()) != 0) return {};
    Result r;
    // The streams write into r.out and r.err. They are flushed before returning so the strings
    // hold all the text.
    QTextStream out(&r.out), err(&r.err);
    r.status = runRendererArgv(args, out, err);
    out.flush();
    err.flush();
    return r;
}

} // namespace

class TestFileNames : public QObject {
    Q_OBJECT
  private slots:
    void eachFileOptionTakesTheBytesGiven_data();
    void eachFileOptionTakesTheBytesGiven();
    void valueFormsGiveTheSameBytes_data();
    void valueFormsGiveTheSameBytes();
};

void TestFileNames::eachFileOptionTakesTheBytesGiven_data() {
    QTest::addColumn<QByteArrayList>("args");     // run in a fresh folder holding Option.dat
    QTest::addColumn<QByteArrayList>("fixtures"); // NAME=KIND, made before the run
    QTest::addColumn<QByteArrayList>("written");  // files the run makes, by their bytes
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // on standard error; empty: nothing
    QTest::addColumn<bool>("program"); // the real program, else its entry point here

    // Rows marked true start the built executable, so the bytes pass through exec and the
    // program's own start-up. The other rows call runRendererArgv in this process.
    QTest::newRow("--out, the program")
        << QByteArrayList{"rest-source", "--out", "bad\xff.png"} << QByteArrayList{}
        << QByteArrayList{"bad\xff.png"} << 0 << QString() << true;
    QTest::newRow("--out=, a vector picture")
        << QByteArrayList{"rest-source", "--out=vec\xfe.svg"} << QByteArrayList{}
        << QByteArrayList{"vec\xfe.svg"} << 0 << QString() << false;
    QTest::newRow("--points") << QByteArrayList{"rest-source", "--points", "pts\xc3(.txt"}
                              << QByteArrayList{} << QByteArrayList{"pts\xc3(.txt"} << 0
                              << QString() << false;
    QTest::newRow("--gif") << QByteArrayList{"rest-source", "--gif", "anim\x80.gif", "--frames",
                                             "3"}
                           << QByteArrayList{} << QByteArrayList{"anim\x80.gif"} << 0 << QString()
                           << false;
    QTest::newRow("--save-scene alone")
        << QByteArrayList{"rest-source", "--save-scene", "keep\xfe.scene"} << QByteArrayList{}
        << QByteArrayList{"keep\xfe.scene"} << 0 << QString() << false;
    // The cut options file lacks a line. The run still succeeds and writes o.png, but standard
    // error names the file with its bad byte shown as U+FFFD.
    QTest::newRow("--options, the program")
        << QByteArrayList{"rest-source", "--options", "opt\xfe.dat", "--out", "o.png"}
        << QByteArrayList{"opt\xfe.dat=cut options"} << QByteArrayList{"o.png"} << 0
        << QStringLiteral("The options file \"opt\uFFFD.dat\" could not be read from its field")
        << true;
    // A missing options file stops the run with kStatusStopped and a fixed message, and nothing is
    // written.
    QTest::newRow("--options missing")
        << QByteArrayList{"rest-source", "--options", "none\xfe.dat"} << QByteArrayList{}
        << QByteArrayList{} << int(kStatusStopped) << QStringLiteral("Option Data file not find.")
        << false;
    // The velocity fixture has 41 lines. The run warns, naming the file, yet still writes v.png.
    QTest::newRow("--velocity, the program")
        << QByteArrayList{"moving-source", "--set", "mode=file", "--velocity",
                          "v\xff.txt",     "--out", "v.png"}
        << QByteArrayList{"v\xff.txt=velocity"} << QByteArrayList{"v.png"} << 0
        << QStringLiteral("The velocity data file \"v\uFFFD.txt\" holds more than 40 lines")
        << true;
    QTest::newRow("--velocity missing")
        << QByteArrayList{"moving-source", "--velocity", "w\xff.txt"} << QByteArrayList{}
        << QByteArrayList{} << int(kStatusFile)
        << QStringLiteral("cannot read w\uFFFD.txt: No such file or directory") << false;
    QTest::newRow("--scene") << QByteArrayList{"--scene", "s\xfe.scene", "--out", "s.png"}
                             << QByteArrayList{"s\xfe.scene=scene"} << QByteArrayList{"s.png"} << 0
                             << QString() << false;
    QTest::newRow("--scene that is no scene")
        << QByteArrayList{"--scene", "b\xfe.scene"} << QByteArrayList{"b\xfe.scene=broken scene"}
        << QByteArrayList{} << int(kStatusUsage)
        << QStringLiteral("tolvane-render: --scene b\uFFFD.scene:2:") << false;
    QTest::newRow("--scene missing")
        << QByteArrayList{"--scene", "gone\xfe.scene"} << QByteArrayList{} << QByteArrayList{}
        << int(kStatusFile)
        << QStringLiteral("cannot read gone\uFFFD.scene: No such file or directory") << false;
    // The literal is split after \xff because a hex escape would otherwise swallow the following
    // digits "01". %02d yields the two numbered names listed.
    QTest::newRow("--sweep's numbered names, the program")
        << QByteArrayList{"moving-source", "--sweep", "vc=0:0.5:2", "--out", "run\xff%02d.png"}
        << QByteArrayList{}
        << QByteArrayList{"run\xff"
                          "01.png",
                          "run\xff"
                          "02.png"}
        << 0 << QString() << true;
    // As text both would read "two\uFFFD.png", and be one file.
    QTest::newRow("two names that read alike")
        << QByteArrayList{"rest-source", "--out", "two\xfe.png", "--points", "two\xff.png"}
        << QByteArrayList{} << QByteArrayList{"two\xfe.png", "two\xff.png"} << 0 << QString()
        << false;
    // "./one\xfe.png" and "one\xfe.png" lead to the same file. The run is refused with
    // kStatusUsage and writes neither.
    QTest::newRow("one file by two spellings")
        << QByteArrayList{"rest-source", "--out", "one\xfe.png", "--gif", "./one\xfe.png"}
        << QByteArrayList{} << QByteArrayList{} << int(kStatusUsage)
        << QStringLiteral("--out one\uFFFD.png and --gif ./one\uFFFD.png name one file") << false;
    QTest::newRow("a folder in the way")
        << QByteArrayList{"rest-source", "--out", "dir\xff.png"}
        << QByteArrayList{"dir\xff.png=folder"} << QByteArrayList{} << int(kStatusFile)
        << QStringLiteral("cannot write dir\uFFFD.png: dir\uFFFD.png is a folder, not a file.")
        << false;
    // The expected message ends with the list of endings from pictureEndings().
    QTest::newRow("no picture ending")
        << QByteArrayList{"rest-source", "--out", "pic\xff"} << QByteArrayList{} << QByteArrayList{}
        << int(kStatusUsage) << QStringLiteral("--out pic\uFFFD must end in ") + pictureEndings()
        << false;
}

void TestFileNames::eachFileOptionTakesTheBytesGiven() {
    QFETCH(QByteArrayList, args);
    QFETCH(QByteArrayList, fixtures);
    QFETCH(QByteArrayList, written);
    QFETCH(int, status);
    QFETCH(QString, said);
    QFETCH(bool, program);
    // `dir` is where the run happens and whose entries are checked. `scratch` only holds the
    // redirected output of the real program.
    const test::ByteFolder dir, scratch;
    QVERIFY(dir.isValid() && scratch.isValid());
    const QByteArray folder = dir.bytes();
    // Option.dat is present in every row, so the expected listing starts with it.
    test::writeOptionsFile(dir.path());
    QList<QByteArray> before{"Option.dat"};
    for (const QByteArray& fixture : fixtures) {
        // Splits NAME=KIND at the last '='. For example, "opt\xfe.dat=cut options" gives the name
        // "opt\xfe.dat" and the kind "cut options".
        const qsizetype eq = fixture.lastIndexOf('=');
        const QByteArray name = folder + '/' + fixture.left(eq), kind = fixture.mid(eq + 1);
        if (kind == "folder") {
            QCOMPARE(::mkdir(name.constData(), 0755), 0);
        } else {
            const QByteArray bytes = fixtureBytes(kind);
            // O_EXCL makes the open fail if the name already exists. The file is created by its
            // raw bytes.
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY(fd >= 0);
            // A short write fails the row, so each fixture holds exactly the bytes of its kind.
            QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
            ::close(fd);
        }
        before << fixture.left(eq);
    }

    const Result r = program ? runProgram(args, folder, scratch.bytes()) : runHere(args, folder);
    // On a wrong status, the failure message shows the status and all of standard error.
    QVERIFY2(r.status == status,
             qPrintable(QStringLiteral("status %1: %2").arg(r.status).arg(r.err)));
    // An empty `said` means standard error must stay empty; otherwise it must contain `said`.
    if (said.isEmpty())
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    else
        QVERIFY2(r.err.contains(said), qPrintable(r.err));

    // The failure message percent-encodes the name, so bytes that are not text still print
    // readably.
    for (const QByteArray& name : written)
        QVERIFY2(isRegularFile(folder + '/' + name), name.toPercentEncoding().constData());
    // The folder must hold exactly Option.dat, the fixtures and the written files, in sorted
    // order. No temporary file and no file under a decoded name may appear.
    QList<QByteArray> expected = before + written;
    std::sort(expected.begin(), expected.end());
    const QList<QByteArray> found = test::folderEntries(folder);
    QCOMPARE(found, expected);
    // "\xEF\xBF\xBD" is U+FFFD in UTF-8; such a name would mean a file was made from decoded text
    // instead of the given bytes.
    for (const QByteArray& name : found)
        QVERIFY2(!name.contains("\xEF\xBF\xBD"), name.constData());
}

void TestFileNames::valueFormsGiveTheSameBytes_data() {
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<QByteArray>("out"); // the --out file the parser takes
    QTest::addColumn<QByteArray>("points");
    QTest::newRow("--out NAME") << QByteArrayList{"rest-source", "--out", "a\xff.png"}
                                << QByteArray("a\xff.png") << QByteArray();
    QTest::newRow("--out=NAME") << QByteArrayList{"rest-source", "--out=a\xfe.png"}
                                << QByteArray("a\xfe.png") << QByteArray();
    QTest::newRow("-out NAME") << QByteArrayList{"rest-source", "-out", "b\xff.png"}
                               << QByteArray("b\xff.png") << QByteArray();
    // The value is split at the first '=' only, so "c=\xff.png" keeps its own '='.
    QTest::newRow("-out=NAME with an =") << QByteArrayList{"rest-source", "-out=c=\xff.png"}
                                         << QByteArray("c=\xff.png") << QByteArray();
    QTest::newRow("the last one given")
        << QByteArrayList{"rest-source", "--out", "first\xff.png", "--out=last\xfe.png"}
        << QByteArray("last\xfe.png") << QByteArray();
    // A value after --out is taken as the file name even when it starts with '-'.
    QTest::newRow("a value that looks like an option")
        << QByteArrayList{"rest-source", "--set", "x0=-40", "--out", "-\xff.png"}
        << QByteArray("-\xff.png") << QByteArray();
    // "-out" given as the --points value is a file name, not an option; the later --out still sets
    // out.
    QTest::newRow("a file named like an option")
        << QByteArrayList{"rest-source", "--points", "-out", "--out", "d\xfe.png"}
        << QByteArray("d\xfe.png") << QByteArray("-out");
    // Options may come before the command, and "--" ends the options, so "rest-source" is read as
    // the command.
    QTest::newRow("after --") << QByteArrayList{"--out", "e\xff.png", "--", "rest-source"}
                              << QByteArray("e\xff.png") << QByteArray();
}

void TestFileNames::valueFormsGiveTheSameBytes() {
    // The bytes come from walking the arguments beside the parser; every way
    // of giving a value must agree with what the parser took.
    QFETCH(QByteArrayList, args);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, points);
    RenderJob job;
    QString message;
    // Only parses the arguments; nothing is rendered. An option not given leaves its bytes empty,
    // as the empty `points` column expects.
    const ParseResult parsed = parseRenderArgv(args, job, message);
    QVERIFY2(parsed == ParseResult::Run, qPrintable(message));
    QCOMPARE(job.out.bytes(), out);
    QCOMPARE(job.points.bytes(), points);
}

QTEST_MAIN(TestFileNames)
#include "tst_filenames.moc"
