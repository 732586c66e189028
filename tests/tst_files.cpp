// Files written whole or not at all, with the system's reason on failure, and
// never over something that is not a regular file.
#include "core/WholeFile.h"
#include "output/ImageFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tolvane;

namespace {

QImage picture() {
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 128));
    return img;
}

// Lowers the largest file this process may write, as a full disk would stop it.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

  private:
    rlimit old_{};
};

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
  private slots:
    void writesWhole();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void failedWriteKeepsOldFileAndSaysWhy();
    void missingFolder();
};

void TestFiles::writesWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bmp"));
    QString why;
    QVERIFY(writeImage(picture(), path, &why));
    QCOMPARE(QImage(path).size(), QSize(200, 100));
    // Over an existing file too; no temporary file is left behind.
    QVERIFY(writeImage(picture().scaled(20, 10), path, &why));
    QCOMPARE(QImage(path).size(), QSize(20, 10));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bmp"});
}

void TestFiles::refusesWhatIsNotARegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("device") << "device";
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("folder") << "folder";
}

void TestFiles::refusesWhatIsNotARegularFile() {
    // Replacing a device or a pipe by a regular file would be reported as
    // success; writing into a pipe with no reader would wait for ever.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString target = QStringLiteral("/dev/null");
    if (kind == QLatin1String("pipe")) {
        target = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        target = dir.filePath(QStringLiteral("sub"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    }
    QString why;
    QVERIFY(!writeImage(picture(), target, &why));
    QVERIFY2(why.contains(target), qPrintable(why));
    QVERIFY(!QFileInfo(target).isFile());

    WholeFile f(target);
    QVERIFY(!f.open());
    QVERIFY(f.error().contains(target));
}

void TestFiles::failedWriteKeepsOldFileAndSaysWhy() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.bmp"));
    QVERIFY(writeImage(picture().scaled(10, 10), path));
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QString why;
    {
        const FileSizeLimit limit(4096);
        QVERIFY(!writeImage(picture().scaled(400, 400), path, &why));
    }
    QCOMPARE(why, QStringLiteral("File too large")); // the system's words
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.bmp"});

    WholeFile w(dir.filePath(QStringLiteral("data.txt")));
    {
        const FileSizeLimit limit(1000);
        QVERIFY(w.open());
        w.write(QByteArray(600, 'a'));
        w.write(QByteArray(600, 'b'));
        QVERIFY(!w.commit());
    }
    QCOMPARE(w.error(), QStringLiteral("File too large"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("data.txt"))));
}

void TestFiles::missingFolder() {
    QTemporaryDir dir;
    QString why;
    QVERIFY(!writeImage(picture(), dir.filePath(QStringLiteral("none/x.bmp")), &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(!why.contains(QStringLiteral("Unknown error")));
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
