// Files written whole or not at all, with the system's reason on failure, and
// never over something that is not a regular file.
#include "Fixtures.h"
#include "core/FileRead.h"
#include "core/WholeFile.h"
#include "output/ImageFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tolvane;

namespace {

// A 200×100 picture in one solid colour, small enough to write quickly and easy to tell apart once
// rescaled.
QImage picture() {
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 128));
    return img;
}

// Lowers the largest file this process may write, as a full disk would stop it.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored, so writing past the limit makes write fail with EFBIG ("File too large")
    // instead of killing the process. Only the soft limit is lowered, and the destructor puts the
    // old one back.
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

// Sets the process's umask while it lives.
class Umask {
  public:
    // umask returns the previous mask, which the destructor restores.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

  private:
    mode_t old_;
};

// Creates or truncates the file. The new file's mode is filtered by the umask. Returns true only
// if every byte was written and close succeeded.
bool writeBytes(const QByteArray& name, const QByteArray& bytes, mode_t mode = 0644) {
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && ok;
}

// Reads up to 1 MiB. "(unread)" stands in for content when the read fails, so a comparison with
// the expected text then fails.
QByteArray readBytes(const QByteArray& name) {
    const FileRead r = readFileStart(FileName(name), 1 << 20);
    return r.read() ? r.bytes : QByteArray("(unread)");
}

// Keeps the permission bits together with setuid, setgid and sticky. mode_t(-1) when stat fails
// matches no expected mode.
mode_t modeOf(const QByteArray& name) {
    struct stat st {};
    return ::stat(name.constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
  private slots:
    void writesWhole();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void failedWriteKeepsOldFileAndSaysWhy();
    void missingFolder();
    void keptWholeOnFailure_data();
    void keptWholeOnFailure();
    void permissionsOfTheFileWritten_data();
    void permissionsOfTheFileWritten();
    void writesThroughALink_data();
    void writesThroughALink();
    void readsByBytes_data();
    void readsByBytes();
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
    // The device row keeps /dev/null. The pipe row makes a fifo and the folder row a subfolder in
    // the temporary folder.
    QString target = QStringLiteral("/dev/null");
    if (kind == QLatin1String("pipe")) {
        target = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        target = dir.filePath(QStringLiteral("sub"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    }
    QString why;
    // The write must fail with a message that names the target, and the target must still not be a
    // regular file afterwards.
    QVERIFY(!writeImage(picture(), target, &why));
    QVERIFY2(why.contains(target), qPrintable(why));
    QVERIFY(!QFileInfo(target).isFile());

    // WholeFile refuses the same targets already at open, before anything is written.
    WholeFile f(target);
    QVERIFY(!f.open());
    QVERIFY(f.error().contains(target));
}

void TestFiles::failedWriteKeepsOldFileAndSaysWhy() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.bmp"));
    QVERIFY(writeImage(picture().scaled(10, 10), path));
    // The bytes of the 10×10 picture, to compare after the failed write.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QString why;
    {
        // The 400×400 picture is far larger than 4096 bytes. The limit ends with the block, before
        // the old file is read back.
        const FileSizeLimit limit(4096);
        QVERIFY(!writeImage(picture().scaled(400, 400), path, &why));
    }
    QCOMPARE(why, QStringLiteral("File too large")); // the system's words
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.bmp"});

    // The two writes total 1200 bytes against a limit of 1000. commit reports the failure, and
    // data.txt never appears under its own name.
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

void TestFiles::keptWholeOnFailure_data() {
    QTest::addColumn<QByteArray>("name"); // in a fresh folder that holds "old\xff"
    QTest::addColumn<QString>("how");     // what goes wrong
    QTest::addColumn<QString>("why");     // in the error
    QTest::newRow("folder not writable") << QByteArray("old\xff") << "read-only folder"
                                         << "Permission denied";
    QTest::newRow("a folder in the way") << QByteArray("sub\xfe") << ""
                                         << "is a folder, not a file.";
    QTest::newRow("no such folder") << QByteArray("none\xfe/new\xff") << ""
                                    << "No such file or directory";
    QTest::newRow("a file as the folder") << QByteArray("old\xff/new") << ""
                                          << "Not a directory";
    QTest::newRow("full while writing") << QByteArray("old\xff") << "file size limit"
                                        << "File too large";
}

void TestFiles::keptWholeOnFailure() {
    // The old file as it was, nothing beside it, and the system's reason.
    QFETCH(QByteArray, name);
    QFETCH(QString, how);
    QFETCH(QString, why);
    const test::ByteFolder dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = dir.bytes();
    // Every row starts with the file old\xff and the empty folder sub\xfe. `before` is the listing
    // the failed write must leave unchanged.
    QVERIFY(writeBytes(folder + "/old\xff", "the old file"));
    QCOMPARE(::mkdir((folder + "/sub\xfe").constData(), 0755), 0);
    const QList<QByteArray> before = test::folderEntries(folder);
    if (how == QLatin1String("read-only folder")) {
        // The superuser ignores permission bits, so a read-only folder would not make the write
        // fail.
        if (geteuid() == 0) QSKIP("the superuser writes into any folder");
        QCOMPARE(::chmod(folder.constData(), 0555), 0);
    }
    {
        // Restores 0755 on every exit from the block, including an early return from a failed
        // QVERIFY.
        const auto writable = qScopeGuard([&] { ::chmod(folder.constData(), 0755); });
        WholeFile f(FileName(folder + '/' + name));
        // The size limit exists only for the "full while writing" row and ends with the block.
        std::optional<FileSizeLimit> limit;
        if (how == QLatin1String("file size limit")) limit.emplace(1000);
        // && stops at the first step that fails. `error()` must then name the system's reason,
        // such as "Not a directory" for a path through old\xff.
        const bool done = f.open() && f.write(QByteArray(600, 'a')) &&
                          f.write(QByteArray(600, 'b')) && f.commit();
        QVERIFY(!done);
        QVERIFY2(f.error().contains(why), qPrintable(f.error()));
    }
    // The old file must be intact, the folder listing unchanged and sub\xfe still empty, so no
    // partial or temporary file is left anywhere.
    QCOMPARE(readBytes(folder + "/old\xff"), QByteArray("the old file"));
    QCOMPARE(test::folderEntries(folder), before);
    QCOMPARE(test::folderEntries(folder + "/sub\xfe"), QList<QByteArray>());
}

void TestFiles::permissionsOfTheFileWritten_data() {
    QTest::addColumn<int>("old");  // the replaced file's mode; -1: none
    QTest::addColumn<int>("mask"); // the umask while writing
    QTest::addColumn<int>("mode"); // the written file's
    // A new file gets 0666 less the umask: 022 gives 0644, 077 gives 0600 and 002 gives 0664. A
    // replaced file keeps its old mode, so 0640 stays 0640 even under 077.
    QTest::newRow("new, umask 022") << -1 << 022 << 0644;
    QTest::newRow("new, umask 077") << -1 << 077 << 0600;
    QTest::newRow("new, umask 002") << -1 << 002 << 0664;
    QTest::newRow("replaced 0600") << 0600 << 022 << 0600;
    QTest::newRow("replaced 0640 under umask 077") << 0640 << 077 << 0640;
    QTest::newRow("replaced 0755") << 0755 << 022 << 0755;
}

void TestFiles::permissionsOfTheFileWritten() {
    // As QSaveFile does: a replaced file keeps its mode, a new one is made
    // as any program makes a file.
    QFETCH(int, old);
    QFETCH(int, mask);
    QFETCH(int, mode);
    const test::ByteFolder dir;
    QVERIFY(dir.isValid());
    const QByteArray name = dir.bytes() + "/mode\xfe";
    if (old >= 0) {
        QVERIFY(writeBytes(name, "old"));
        QCOMPARE(::chmod(name.constData(), mode_t(old)), 0);
    }
    {
        // The umask applies only during open, write and commit, and is restored before the mode is
        // read.
        const Umask masked(static_cast<mode_t>(mask));
        WholeFile f(FileName{name});
        QVERIFY(f.open());
        QVERIFY(f.write("new"));
        QVERIFY2(f.commit(), qPrintable(f.error()));
    }
    QCOMPARE(readBytes(name), QByteArray("new"));
    QCOMPARE(int(modeOf(name)), mode);
}

void TestFiles::writesThroughALink_data() {
    QTest::addColumn<QByteArray>("link");   // its target, as the link holds it
    QTest::addColumn<QByteArray>("target"); // the file written, in the folder
    QTest::addColumn<bool>("exists");       // the target is there before
    QTest::newRow("relative") << QByteArray("t\xff") << QByteArray("t\xff") << true;
    QTest::newRow("into a subfolder")
        << QByteArray("sub\xfe/t\xff") << QByteArray("sub\xfe/t\xff") << true;
    // "@" is replaced by the folder's path below, so this link holds an absolute path.
    QTest::newRow("absolute") << QByteArray("@/sub\xfe/t\xff") << QByteArray("sub\xfe/t\xff")
                              << true;
    QTest::newRow("leading nowhere yet") << QByteArray("new\xff") << QByteArray("new\xff") << false;
    // link\xff leads to hop\xfe, which leads to t\xff, so the write must follow both links.
    QTest::newRow("to another link") << QByteArray("hop\xfe") << QByteArray("t\xff") << true;
}

void TestFiles::writesThroughALink() {
    // The link stays a link, and the file it leads to is replaced whole.
    QFETCH(QByteArray, link);
    QFETCH(QByteArray, target);
    QFETCH(bool, exists);
    const test::ByteFolder dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = dir.bytes();
    QCOMPARE(::mkdir((folder + "/sub\xfe").constData(), 0755), 0);
    // hop\xfe is made in every row, pointing at t\xff.
    QCOMPARE(::symlink("t\xff", (folder + "/hop\xfe").constData()), 0);
    if (exists) QVERIFY(writeBytes(folder + '/' + target, "old"));
    link.replace("@", folder);
    const QByteArray name = folder + "/link\xff";
    QCOMPARE(::symlink(link.constData(), name.constData()), 0);
    // Listings of both folders taken before the write, so any extra entry made by the write shows.
    const QList<QByteArray> top = test::folderEntries(folder),
                            sub = test::folderEntries(folder + "/sub\xfe");

    WholeFile f(FileName{name});
    QVERIFY(f.open());
    QVERIFY(f.write("through the link"));
    QVERIFY2(f.commit(), qPrintable(f.error()));

    struct stat st {};
    // lstat does not follow the link, so this checks that link\xff itself is still a link and was
    // not replaced by a file.
    QCOMPARE(::lstat(name.constData(), &st), 0);
    QVERIFY(S_ISLNK(st.st_mode));
    QCOMPARE(readBytes(folder + '/' + target), QByteArray("through the link"));
    // The folder holding the target may gain only the target's own name, as in "leading nowhere
    // yet", and the other folder must stay as it was. For example, "new\xff" is added to the top
    // folder's listing.
    QList<QByteArray> made = target.contains('/') ? sub : top;
    const QByteArray file = target.mid(target.lastIndexOf('/') + 1);
    if (!made.contains(file)) made << file;
    std::sort(made.begin(), made.end());
    QCOMPARE(target.contains('/') ? test::folderEntries(folder + "/sub\xfe")
                                  : test::folderEntries(folder),
             made);
    QCOMPARE(target.contains('/') ? test::folderEntries(folder)
                                  : test::folderEntries(folder + "/sub\xfe"),
             target.contains('/') ? top : sub);
}

void TestFiles::readsByBytes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("reason");
    using S = FileRead::Status;
    // `limit` caps the bytes read. "abcde" with limit 4 gives "abcd" with whole false, while
    // exactly 4 bytes gives whole true.
    QTest::newRow("a file") << "file" << QByteArray("1,2,3\r\n") << qint64(100) << int(S::Read)
                            << QByteArray("1,2,3\r\n") << true << "";
    QTest::newRow("an empty file")
        << "file" << QByteArray() << qint64(100) << int(S::Read) << QByteArray() << true << "";
    QTest::newRow("as long as the limit") << "file" << QByteArray("abcd") << qint64(4)
                                          << int(S::Read) << QByteArray("abcd") << true << "";
    QTest::newRow("longer than the limit") << "file" << QByteArray("abcde") << qint64(4)
                                           << int(S::Read) << QByteArray("abcd") << false << "";
    // Only the missing and unreadable cases carry the system's reason text; a folder, a pipe or a
    // device gives an empty reason.
    QTest::newRow("missing") << "missing" << QByteArray() << qint64(100) << int(S::Missing)
                             << QByteArray() << true << "No such file or directory";
    QTest::newRow("a folder") << "folder" << QByteArray() << qint64(100) << int(S::Folder)
                              << QByteArray() << true << "";
    // Opening a pipe without a writer must not wait.
    QTest::newRow("a pipe") << "pipe" << QByteArray() << qint64(100) << int(S::NotRegular)
                            << QByteArray() << true << "";
    QTest::newRow("a device") << "device" << QByteArray() << qint64(100) << int(S::NotRegular)
                              << QByteArray() << true << "";
    QTest::newRow("not for us") << "unreadable" << QByteArray("x") << qint64(100)
                                << int(S::Unreadable) << QByteArray() << true
                                << "Permission denied";
}

void TestFiles::readsByBytes() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(qint64, limit);
    QFETCH(int, status);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, whole);
    QFETCH(QString, reason);
    const test::ByteFolder dir;
    QVERIFY(dir.isValid());
    // The name ends in two bytes that are not UTF-8, so the file is reached only by its bytes.
    QByteArray name = dir.bytes() + "/in\xff\xfe";
    if (kind == QLatin1String("file") || kind == QLatin1String("unreadable"))
        QVERIFY(writeBytes(name, content));
    if (kind == QLatin1String("unreadable")) {
        if (geteuid() == 0) QSKIP("the superuser reads any file");
        // Mode 0200 lets the owner write but not read, so opening for reading fails with
        // "Permission denied".
        QCOMPARE(::chmod(name.constData(), 0200), 0);
    }
    if (kind == QLatin1String("folder")) QCOMPARE(::mkdir(name.constData(), 0755), 0);
    if (kind == QLatin1String("pipe")) QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    // The device row reads /dev/null instead of a file in the folder.
    if (kind == QLatin1String("device")) name = "/dev/null";

    const FileRead r = readFileStart(FileName(name), limit);
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.bytes, bytes);
    QCOMPARE(r.whole, whole);
    QCOMPARE(r.reason, reason);
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
