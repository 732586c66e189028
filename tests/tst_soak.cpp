// Hostile parameters: tolvane-render runs every picture command with zeros,
// negatives, huge and tiny values, v/c at and beyond 1, text that is no
// number, node counts at and past the 16-bit limits, and hostile options and
// velocity files, GIF build-ups and sweeps (with runs that fail among their
// values) at hostile frame counts, rates and sizes; first each class at
// least once for every command, then random mixtures until the time budget
// is spent; then runs at the program's own bounds: vector pictures of the most
// nodes, two outputs naming one file, standard output on a full disk, values
// that make the numbers non-finite or the time stand still, and the largest
// sizes on several jobs. Every run must end by itself, exit 0, 1, 2 or 3,
// stay within 1.5 GiB of memory, and leave no sanitizer report; the longest
// run is named. The seed and every failing
// command line are printed, so a failure can be replayed:
//   TOLVANE_SOAK_SEED=N TOLVANE_SOAK_SECONDS=S tst_soak
#include "Sanitizers.h"
#include "app/CommandTable.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <map>
#include <random>

using namespace tolvane;

namespace {

// Values that are ordinary for one field and hostile for another.
const QStringList kOrdinary = {"0.0", "2", "0.1", "12", "250", "-40", "0.5", "3", "180"};
const QStringList kZero = {"0", "0.0", "-0", ".0"};
const QStringList kNegative = {"-1", "-250", "-0.001", "-12", "-1e5"};
const QStringList kHuge = {"1e300", "1e400", "9e18", "1e15", "-1e400"};
const QStringList kTiny = {"1e-300", "1e-400", "0.000001", "-1e-320"};
const QStringList kVcEdge = {"1", "-1", "1.5", "0.9999999999", "-7"};
const QStringList kText = {"abc", "", " ", "nan", "inf", "--", "1,5", "0x10", "1e", "\xe2\x88\x9e"};
const QStringList kNodes = {"32767", "32768", "-32768", "-32769", "0", "-3", "1", "100", "2.5"};

const QList<QByteArray> kOptionFiles = {
    "",
    "0,0,0,0\r\n0,0,0,0,0,0\r\n\"\"\r\n",
    "-20,-12,-40,-1\r\n-0.001,-1,-0.5,-250,-185,-180\r\n\"x\"\r\n",
    "1e400,1e400,1e400,1e400\r\n1e400,1e400,1e400,1e400,1e400,1e400\r\n\"y\"\r\n",
    "20,12,40,0.05\r\n1e-9,1e-9,1e-9,250,185,180\r\n\"/usr/bin/xdg-open\"\r\n",
    QByteArray("\x01\x02\xff\x00garbage\r\n", 12),
    "20,nan,40,0.05\r\n",
    "20,12,40,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n\"unterminated\r\n",
    "20,0.000001,40,1e300\r\n0.001,0.0005,0.5,1e300,-185,0\r\n\"\"\r\n",
};

const QList<QByteArray> kVelocityFiles = {
    "",
    "0\r\n0.3\r\n1\r\n0.5\r\n",
    "abc\r\n1e400\r\n-1e400\r\nnan\r\n\r\n\r\n2,5\r\n0.99\r\n",
    QByteArray(4000, '9'),
    "0\r\n1\r\n0\r\n-1\r\n0\r\n2\r\n0\r\n-5\r\n",
};

// --frames, --fps and --size: ordinary, at the ends of their range, past it.
const QStringList kFrames = {"1", "2", "60", "300", "1000", "0", "1001", "-3", "x"};
const QStringList kFps = {"0.5", "20", "100", "0.4", "101", "nan", "1e400", "x"};
const QStringList kSizes = {"1x1",       "3x2",   "624x400", "1500x1000", "8000x1",
                            "4000x4000", "0x400", "20001x1", "400",       "axb"};
// A video encodes every frame (and draws its command twice): few frames and
// small sizes, so that the runs covering every class leave time for random
// ones, beside values the parser refuses.
const QStringList kVideoFrames = {"1", "2", "5", "12", "0", "1001", "x"};
const QStringList kVideoSizes = {"1x1", "3x2", "320x200", "1001x3", "8000x1", "0x400", "axb"};
const QStringList kFrameSizes = {"2x2", "320x240", "641x359", "3x1000", "1x1", "0x5", "big"};
const QStringList kHolds = {"0", "0.5", "1", "-1", "61", "nan", "x"};
const QStringList kVideoEndings = {".mp4", ".webm", ".gif", ".MP4", ".avi", ""};
// Sweep ends and counts: every value drawn, some refused (v/c past 1, no
// node), ranges near the largest double, and counts the parser refuses.
const QStringList kSweepEnds = {"0",  "0.5",   "1",      "1.5",    "-1",  "40",
                                "-3", "1e308", "-1e308", "1e-300", "nan", "x"};
const QStringList kSweepCounts = {"2", "3", "5", "1", "1001", "x"};

// The largest resident size of the children ended so far, in bytes.
qint64 childrenPeak() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return qint64(u.ru_maxrss) * 1024;
}

// 1.5 GiB; AddressSanitizer's shadow memory and freed-memory quarantine come
// on top of what the program itself holds.
#ifdef TOLVANE_ASAN
constexpr qint64 kMemoryLimit = qint64(3) << 30;
#else
constexpr qint64 kMemoryLimit = qint64(3) << 29;
#endif

struct Run {
    QStringList args;
    QString classes;
    bool ownBounds = false;  // the program's step and point bounds, not the soak's
    bool fullOutput = false; // standard output on a full disk
};

class Soak {
  public:
    explicit Soak(quint64 seed) : rng_(seed) {}

    QString pick(const QStringList& from) {
        return from[int(std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(rng_))];
    }
    template <typename T> const T& pick(const QList<T>& from) {
        return from[std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(rng_)];
    }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    // Field values of one dialog: `hostile` for the fields it suits, the rest
    // ordinary or drawn from every class.
    QStringList fieldArgs(const QString& option, DialogId id, const QString& hostile, bool mixed) {
        QStringList out;
        for (const DialogField& f : dialogFields(id)) {
            QString value;
            if (!f.choices.isEmpty()) {
                value = pick(f.choices);
            } else if (hostile == QLatin1String("vc")) {
                value = f.name == QLatin1String("vc") ? pick(kVcEdge) : pick(kOrdinary);
            } else if (hostile == QLatin1String("nodes")) {
                value = f.name == QLatin1String("knode") ? pick(kNodes) : pick(kOrdinary);
            } else if (!hostile.isEmpty()) {
                value = pick(classValues(hostile));
            } else if (mixed) {
                static const QStringList all =
                    kOrdinary + kZero + kNegative + kHuge + kTiny + kVcEdge + kText + kNodes;
                value = chance(0.5) ? pick(kOrdinary) : pick(all);
            } else {
                continue;
            }
            out << option << f.name + QLatin1Char('=') + value;
        }
        return out;
    }

    // --gif or --video with its frames, rate and hold, or a sweep of one
    // number field of the first dialog into either or numbered files;
    // sometimes a size, and for a video a frame to fit.
    QStringList animation(const Command& c, const QString& dir, bool sweep) {
        if (chance(0.5)) return video(c, dir, sweep);
        QStringList a;
        const QList<DialogField>& fields = dialogFields(c.dialogs[0]);
        QStringList numbers;
        for (const DialogField& f : fields)
            if (f.choices.isEmpty()) numbers << f.name;
        if (sweep && !numbers.isEmpty()) {
            a << "--sweep"
              << QStringLiteral("%1=%2:%3:%4")
                     .arg(pick(numbers), pick(kSweepEnds), pick(kSweepEnds), pick(kSweepCounts));
            if (chance(0.6)) a << "--gif" << dir + QStringLiteral("/sweep.gif");
            if (chance(0.6)) a << "--out" << dir + QStringLiteral("/sweep-%02d.png");
        } else {
            a << "--gif" << dir + QStringLiteral("/soak.gif");
        }
        if (a.contains(QStringLiteral("--gif"))) {
            if (chance(0.5)) a << "--frames" << pick(kFrames);
            if (chance(0.3)) a << "--fps" << pick(kFps);
        }
        if (chance(0.4)) a << "--size" << pick(kSizes);
        return a;
    }

    QStringList video(const Command& c, const QString& dir, bool sweep) {
        QStringList a;
        QStringList numbers;
        for (const DialogField& f : dialogFields(c.dialogs[0]))
            if (f.choices.isEmpty()) numbers << f.name;
        if (sweep && !numbers.isEmpty()) {
            a << "--sweep"
              << QStringLiteral("%1=%2:%3:%4")
                     .arg(pick(numbers), pick(kSweepEnds), pick(kSweepEnds), pick(kSweepCounts));
            if (chance(0.3)) a << "--out" << dir + QStringLiteral("/sweep-%02d.png");
        }
        a << "--video" << dir + QStringLiteral("/soak") + pick(kVideoEndings);
        a << "--frames" << pick(kVideoFrames);
        if (chance(0.3)) a << "--fps" << pick(kFps);
        a << "--hold" << pick(kHolds);
        if (chance(0.3))
            a << "--frame" << pick(kFrameSizes);
        else if (chance(0.4))
            a << "--size" << pick(kVideoSizes);
        return a;
    }

    static const QStringList& classValues(const QString& c) {
        static const std::map<QString, QStringList> m = {{"zero", kZero},
                                                         {"negative", kNegative},
                                                         {"huge", kHuge},
                                                         {"tiny", kTiny},
                                                         {"text", kText}};
        return m.at(c);
    }

    std::mt19937_64 rng_;
};

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
  private slots:
    void hostileParameters();
};

void TestSoak::hostileParameters() {
    const quint64 seed = qEnvironmentVariableIsSet("TOLVANE_SOAK_SEED")
                             ? qEnvironmentVariable("TOLVANE_SOAK_SEED").toULongLong()
                             : quint64(QDateTime::currentMSecsSinceEpoch());
    const int seconds = qEnvironmentVariableIsSet("TOLVANE_SOAK_SECONDS")
                            ? qEnvironmentVariableIntValue("TOLVANE_SOAK_SECONDS")
                            : 60;
    qInfo("soak seed %llu, budget %d s", seed, seconds);
    Soak soak(seed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto file = [&](const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    };
    const QString goodOptions = file(QStringLiteral("Option.dat"),
                                     "20,12,40,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n\"\"\r\n");

    // Every command with every hostile class, then random mixtures.
    QList<Run> runs;
    const QStringList fieldClasses = {"zero", "negative", "huge", "tiny", "vc", "text", "nodes"};
    for (const Command* c : pictureCommands()) {
        const QString name = QLatin1String(c->render);
        auto withDialogs = [&](const QString& hostile, bool mixed) {
            QStringList a{name};
            if (c->dialogs[0] != DialogId::None)
                a += soak.fieldArgs(QStringLiteral("--set"), c->dialogs[0], hostile, mixed);
            if (c->twoPhase() && soak.chance(0.5))
                a += soak.fieldArgs(QStringLiteral("--second"), c->dialogs[1], hostile, mixed);
            return a;
        };
        for (const QString& cls : fieldClasses)
            runs.append({withDialogs(cls, false) << "--options" << goodOptions, cls});
        for (int i = 0; i < kOptionFiles.size(); ++i)
            runs.append({withDialogs({}, false)
                             << "--options"
                             << file(QStringLiteral("opt%1.dat").arg(i), kOptionFiles[i]),
                         QStringLiteral("options file %1").arg(i)});
        for (int i = 0; i < kVelocityFiles.size(); ++i) {
            QStringList a = withDialogs({}, false);
            if (c->dialogs[0] == DialogId::FormIn2)
                a << "--set"
                  << "mode=file";
            runs.append({a << "--options" << goodOptions << "--velocity"
                           << file(QStringLiteral("vel%1.dat").arg(i), kVelocityFiles[i]),
                         QStringLiteral("velocity file %1").arg(i)});
        }
        runs.append({QStringList{name, "--options", dir.filePath(QStringLiteral("none.dat"))},
                     QStringLiteral("no options file")});
        runs.append({withDialogs({}, false)
                         << soak.animation(*c, dir.path(), false) << "--options" << goodOptions,
                     QStringLiteral("GIF")});
        if (c->dialogs[0] != DialogId::None) {
            // Values of v/c past 1 and node counts of 0 among the runs.
            QStringList a = withDialogs({}, false) << soak.animation(*c, dir.path(), true);
            if (c->dialogs[0] == DialogId::FormIn2 && soak.chance(0.3))
                a << "--set"
                  << "mode=file"
                  << "--velocity" << dir.filePath(QStringLiteral("none.dat"));
            runs.append({a << "--options" << goodOptions, QStringLiteral("sweep")});
        }
    }

    // At the program's own bounds.
    const QString out = dir.filePath(QStringLiteral("same.png"));
    const QList<Run> bounds = {
        {{"rest-source", "--set", "knode=32767", "--out", dir.filePath("c.svg")}, "vector", true},
        {{"aberration", "--set", "knode=32767", "--out", dir.filePath("a.pdf")}, "vector", true},
        {{"coulomb-rest", "--set", "knode=32767", "--out", dir.filePath("q.svg")}, "vector", true},
        {{"rest-source", "--out", out, "--points", out}, "one file"},
        {{"rest-source", "--out", out, "--gif", out}, "one file"},
        {{"moving-source", "--sweep", "vc=0:0.5:2", "--out", dir.filePath("s%d.gif"), "--gif",
          dir.filePath("s1.gif")},
         "one file"},
        {{"rest-source", "--out", dir.filePath("full.png")}, "full output", false, true},
        {{"--list"}, "full output", false, true},
        {{"--help"}, "full output", false, true},
        {{"front-static", "--sweep", "x0=0:10:8", "--size", "16000x16000", "--jobs", "8", "--out",
          dir.filePath("h%d.png")},
         "huge on jobs"},
        {{"front-static", "--sweep", "x0=0:10:4", "--size", "4000x4000", "--jobs", "8", "--out",
          dir.filePath("h%d.png")},
         "huge on jobs"},
        {{"rest-source", "--size", "16000x16000", "--gif", dir.filePath("h.gif"), "--frames", "1"},
         "huge"},
        {{"rest-source", "--size", "11585x11585", "--out", dir.filePath("h.png")}, "huge", true},
    };
    for (const char* picture : {"dragging", "non-rel-dragging", "aberration", "schrodinger"})
        for (const char* omega : {"omega=1e-300", "omega=1e300", "omega=1e10", "omega=1e6"})
            runs.append({{picture, "--set", omega}, "non-finite or standing", true});
    for (const char* picture : {"rest-source", "gravity", "coulomb-rest"})
        runs.append({{picture, "--set", "omega=0", "--set", "knode=1"}, "never ends", true});
    runs.append({{"gravity", "--options",
                  file(QStringLiteral("accel.dat"),
                       "20,12,40,1e300\r\n0.001,0.0005,0.5,250,185,180\r\n\"\"\r\n")},
                 "non-finite or standing",
                 true});
    for (Run r : bounds) {
        if (!r.args.first().startsWith(QLatin1String("--"))) r.args << "--options" << goodOptions;
        runs.append(r);
    }

    std::map<QString, int> endings, statuses;
    int done = 0, failures = 0;
    qint64 peak = 0;
    qint64 longest = 0;
    QString longestRun;
    QElapsedTimer clock;
    clock.start();
    auto runOne = [&](const Run& r) {
        QStringList args = r.args;
        const bool info = args.first().startsWith(QLatin1String("--"));
        if (!r.ownBounds && !info)
            args << "--max-steps"
                 << "50000"
                 << "--max-points"
                 << "1000000";
        if (!info) args << "--seed" << QString::number(soak.rng_() % 1000);
        if (!info && soak.chance(0.3)) args << "--mono";
        if (!info && soak.chance(0.3)) args << "--axis" << soak.pick(QStringList{"z", "x"});
        // A sweep takes neither; it has its own --out.
        const bool sweep = args.contains(QStringLiteral("--sweep"));
        const bool own = args.contains(QStringLiteral("--out")) || info || r.ownBounds;
        if (!sweep && !own && soak.chance(0.3))
            args << "--out" << dir.filePath(QStringLiteral("soak.bmp"));
        if (!sweep && !own && soak.chance(0.2))
            args << "--points" << dir.filePath(QStringLiteral("soak.txt"));
        QProcess p;
        p.setWorkingDirectory(dir.path());
        if (r.fullOutput) p.setStandardOutputFile(QStringLiteral("/dev/full"));
        QElapsedTimer runClock;
        runClock.start();
        p.start(QStringLiteral(TOLVANE_RENDER_EXE), args);
        const bool ended = p.waitForFinished(120000);
        if (runClock.elapsed() > longest) {
            longest = runClock.elapsed();
            longestRun = args.join(QLatin1Char(' '));
        }
        if (!ended) p.kill(), p.waitForFinished();
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        const int code = p.exitCode();
        const bool crashed = p.exitStatus() != QProcess::NormalExit;
        const bool report = err.contains(QLatin1String("runtime error")) ||
                            err.contains(QLatin1String("Sanitizer"));
        // The children's peak only grows: a rise past the limit is this run.
        const qint64 before = peak;
        peak = std::max(peak, childrenPeak());
        const bool memory = peak > kMemoryLimit && before <= kMemoryLimit;
        // Standard output on a full disk is an error of its own.
        const bool unsaid = r.fullOutput && (code != 1 || !err.contains("standard output"));
        ++done;
        ++statuses[QString::number(code)];
        static const QRegularExpression endRe(QStringLiteral("end=(\\w+)"));
        for (auto it = endRe.globalMatch(out); it.hasNext();)
            ++endings[it.next().captured(1)];
        if (!ended || crashed || report || memory || unsaid || code < 0 || code > 3) {
            ++failures;
            qWarning().noquote() << "FAILED (" << r.classes << "):"
                                 << (!ended    ? "did not end"
                                     : crashed ? "crashed"
                                     : report  ? "sanitizer report"
                                     : memory  ? "more than 1.5 GiB of memory"
                                     : unsaid  ? "a full standard output not told"
                                               : "exit status")
                                 << code << "\n  tolvane-render" << args.join(QLatin1Char(' '))
                                 << "\n"
                                 << err.left(4000);
        }
    };
    for (const Run& r : runs)
        runOne(r);
    const int fixed = done;
    const std::vector<const Command*> commands = pictureCommands();
    const QList<const Command*> all(commands.begin(), commands.end());
    while (clock.elapsed() < qint64(seconds) * 1000) {
        const Command* c = soak.pick(all);
        QStringList a{QLatin1String(c->render)};
        if (c->dialogs[0] != DialogId::None)
            a += soak.fieldArgs(QStringLiteral("--set"), c->dialogs[0], {}, true);
        if (c->twoPhase() && soak.chance(0.5))
            a += soak.fieldArgs(QStringLiteral("--second"), c->dialogs[1], {}, true);
        if (c->twoPhase() && soak.chance(0.1)) a << "--cancel-second";
        a << "--options"
          << (soak.chance(0.7) ? goodOptions
                               : file(QStringLiteral("r.dat"), soak.pick(kOptionFiles)));
        if (soak.chance(0.2))
            a << "--velocity" << file(QStringLiteral("v.dat"), soak.pick(kVelocityFiles));
        if (soak.chance(0.2))
            a << soak.animation(*c, dir.path(),
                                c->dialogs[0] != DialogId::None && soak.chance(0.5));
        runOne({a, QStringLiteral("random")});
    }

    QStringList e, s;
    for (const auto& [k, v] : endings)
        e << QStringLiteral("%1 %2").arg(k).arg(v);
    for (const auto& [k, v] : statuses)
        s << QStringLiteral("exit %1: %2").arg(k).arg(v);
    qInfo().noquote() << QStringLiteral("soak seed %1: %2 runs (%3 covering every class, %4 "
                                        "random) in %5 s; engine endings: %6; %7; largest run "
                                        "%8 MiB; longest run %9 ms (%10); failures %11")
                             .arg(seed)
                             .arg(done)
                             .arg(fixed)
                             .arg(done - fixed)
                             .arg(clock.elapsed() / 1000)
                             .arg(e.join(QStringLiteral(", ")), s.join(QStringLiteral(", ")))
                             .arg(peak >> 20)
                             .arg(longest)
                             .arg(longestRun)
                             .arg(failures);
    QCOMPARE(failures, 0);
}

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
