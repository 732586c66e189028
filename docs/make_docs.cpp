// tolvane-docs: at build time, asks tolvane-render for its --help, --version,
// --list and --list-formats, draws the manual's pictures with it, takes the window's pictures
// made before it, and writes the HTML manual and the manual page from their
// templates.
#include "docs/HelpText.h"
#include "docs/ManPage.h"
#include "docs/ManualHtml.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSize>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <optional>

using namespace tolvane::docs;

namespace {

// All error messages share one stream, made on first use, so they reach standard error in the
// order they were written.
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// status stays -1 unless the program ended normally, when it holds the exit code. A crash, a
// timeout or a failed start therefore all fail the callers' status != 0 test.
struct Run {
    int status = -1;
    QString out, err;
};

// Runs program to completion in workDir with env and returns both outputs decoded as UTF-8.
Run run(const QString& program, const QStringList& args, const QString& workDir,
        const QProcessEnvironment& env) {
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    // A run that has not finished after 120000 ms (two minutes), or that never started, ends up
    // here. It keeps QProcess's error text and is killed and waited for, so it cannot outlive the
    // build.
    if (!p.waitForFinished(120000)) {
        r.err = p.errorString();
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A process ended by a crash gives -1 instead of an exit code that would mean nothing.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Reads the whole file as UTF-8 into text. On failure it prints why and leaves text untouched, so
// callers only need to return 1.
bool readText(const QString& path, QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        err() << "tolvane-docs: cannot read " << path << ": " << f.errorString() << Qt::endl;
        return false;
    }
    text = QString::fromUtf8(f.readAll());
    return true;
}

// QSaveFile replaces path only on commit, so a short write or a failed commit leaves any earlier
// file at path as it was. Every failure prints the file's error text.
bool writeText(const QString& path, const QString& text) {
    QSaveFile f(path);
    const QByteArray bytes = text.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        err() << "tolvane-docs: cannot write " << path << ": " << f.errorString() << Qt::endl;
        return false;
    }
    return true;
}

// Width and height from a PNG's header.
std::optional<QSize> pngSize(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // The first 24 bytes hold the 8-byte signature, then the IHDR chunk's length, then its type at
    // offset 12. Width and height follow at 16 and 20 as big-endian 32-bit numbers, so bytes 00 00
    // 02 80 give 640.
    const QByteArray h = f.read(24);
    if (h.size() < 24 || !h.startsWith("\x89PNG\r\n\x1a\n") || h.mid(12, 4) != "IHDR")
        return std::nullopt;
    auto be = [&h](int at) {
        return (uint32_t(uint8_t(h[at])) << 24) | (uint32_t(uint8_t(h[at + 1])) << 16) |
               (uint32_t(uint8_t(h[at + 2])) << 8) | uint32_t(uint8_t(h[at + 3]));
    };
    return QSize(int(be(16)), int(be(20)));
}

// The drawing's size in pixels: its view box.
std::optional<QSize> svgSize(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Only the first 4096 bytes are searched, and only a view box of whole numbers starting at 0 0
    // matches. viewBox="0 0 640 480" gives 640 by 480, while "0 0 640.5 480" gives nothing.
    static const QRegularExpression box(QStringLiteral("<svg[^>]*viewBox=\"0 0 (\\d+) (\\d+)\""));
    const QRegularExpressionMatch m = box.match(QString::fromUtf8(f.read(4096)));
    if (!m.hasMatch()) return std::nullopt;
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Writes Tolvane's manual and manual page."));
    // Every option takes exactly one value, shown as X in --help.
    const auto opt = [&p](const char* name, const char* help) {
        p.addOption({QString::fromLatin1(name), QString::fromLatin1(help), QStringLiteral("X")});
    };
    opt("render", "tolvane-render");
    opt("options", "the default options file the pictures are drawn with");
    opt("html-template", "the manual's template");
    opt("html", "the manual to write");
    opt("pictures", "the folder for the manual's pictures");
    opt("man-template", "the manual page's template");
    opt("man", "the manual page to write");
    opt("page-template", "the template of a page with only a version and a date");
    opt("page", "that page, to write");
    opt("date", "the pages' date when SOURCE_DATE_EPOCH is not set (YYYY-MM-DD)");
    p.addHelpOption();
    p.process(app);
    // page-template, page and date are optional, and every other option must be non-empty. A
    // missing option exits with 2, which is kept apart from the 1 used for failures below.
    for (const char* required :
         {"render", "options", "html-template", "html", "pictures", "man-template", "man"})
        if (p.value(QString::fromLatin1(required)).isEmpty()) {
            err() << "tolvane-docs: --" << required << " is required" << Qt::endl;
            return 2;
        }
    const QString render = p.value(QStringLiteral("render"));
    // Made absolute because the renderer runs in the temporary folder, where a relative path would
    // point somewhere else.
    const QString options = QFileInfo(p.value(QStringLiteral("options"))).absoluteFilePath();

    // The renderer runs in a folder of its own, with a runtime folder of its own.
    QTemporaryDir work;
    if (!work.isValid()) {
        err() << "tolvane-docs: no temporary folder: " << work.errorString() << Qt::endl;
        return 1;
    }
    QDir(work.path()).mkdir(QStringLiteral("runtime"));
    QFile::setPermissions(work.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every renderer run gets this environment, so its runtime files go to the owner-only folder
    // above and not to the builder's own.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.filePath(QStringLiteral("runtime")));

    const Run help = run(render, {QStringLiteral("--help")}, work.path(), env);
    const Run version = run(render, {QStringLiteral("--version")}, work.path(), env);
    const Run list = run(render, {QStringLiteral("--list")}, work.path(), env);
    const Run formats = run(render, {QStringLiteral("--list-formats")}, work.path(), env);
    // All four queries must succeed before anything is written. The first one that fails has its
    // standard error printed.
    for (const Run* r : {&help, &version, &list, &formats})
        if (r->status != 0) {
            err() << "tolvane-docs: " << render << " failed: " << r->err << Qt::endl;
            return 1;
        }
    ManualInput in;
    QString why;
    if (!parseHelp(help.out, in.help, &why)) {
        err() << "tolvane-docs: " << why << Qt::endl;
        return 1;
    }
    // Keeps everything after the first space of the trimmed output, which drops a leading program
    // name.
    in.version = version.out.trimmed().section(QLatin1Char(' '), 1);
    in.renderNames = renderNames(list.out);
    in.pictureFormats = formats.out;

    QString manTemplate, htmlTemplate;
    if (!readText(p.value(QStringLiteral("man-template")), manTemplate) ||
        !readText(p.value(QStringLiteral("html-template")), htmlTemplate))
        return 1;
    // SOURCE_DATE_EPOCH, when set, decides the date over --date, so the same source gives the same
    // pages.
    const QString date = pageDate(qgetenv("SOURCE_DATE_EPOCH"), p.value(QStringLiteral("date")));
    // The manual page needs only the help text, the version and the date. It is therefore written
    // before any picture is drawn, and a failure here stops before the pictures folder is touched.
    if (!writeText(p.value(QStringLiteral("man")), manPage(manTemplate, in.help, in.version, date)))
        return 1;
    // The extra page is written only when its template is given, and it goes to the path in
    // --page.
    if (p.isSet(QStringLiteral("page-template"))) {
        QString pageTemplate;
        if (!readText(p.value(QStringLiteral("page-template")), pageTemplate) ||
            !writeText(p.value(QStringLiteral("page")),
                       simpleManPage(pageTemplate, in.version, date)))
            return 1;
    }

    const QString html = QFileInfo(p.value(QStringLiteral("html"))).absoluteFilePath();
    const QDir pictures(QFileInfo(p.value(QStringLiteral("pictures"))).absoluteFilePath());
    if (!QDir().mkpath(pictures.path())) {
        err() << "tolvane-docs: cannot make " << pictures.path() << Qt::endl;
        return 1;
    }
    // Pictures are referred to relative to the manual's folder.
    const QDir htmlDir = QFileInfo(html).absoluteDir();
    QSet<QString> drawn;
    bool failed = false;
    // fillManual calls this for each picture the template asks for. The fixed seed 1 and the given
    // options make the same picture at every build. A failure is printed and recorded in failed
    // but only returns no picture, so filling goes on and every failing picture is reported before
    // the exit.
    in.draw = [&](const QString& name, const QStringList& args) -> std::optional<Picture> {
        const QString file = pictureFile(name, args);
        const QString path = pictures.filePath(file);
        QFile::remove(path); // an earlier build's picture must not pass for this one
        QStringList renderArgs = args;
        // The vector marker is not passed to the renderer. It is removed from the arguments, and
        // its presence makes the size be read from an SVG rather than a PNG.
        const bool vector = renderArgs.removeAll(kVectorPicture) > 0;
        const Run r = run(render,
                          QStringList{name} + renderArgs +
                              QStringList{QStringLiteral("--seed"), QStringLiteral("1"),
                                          QStringLiteral("--options"), options,
                                          QStringLiteral("--out"), path},
                          work.path(), env);
        // Reading the new file's size as well as the exit status catches a run that reports
        // success but leaves no readable picture.
        const std::optional<QSize> size = vector ? svgSize(path) : pngSize(path);
        if (r.status != 0 || !size) {
            err() << "tolvane-docs: tolvane-render " << name << ' ' << args.join(QLatin1Char(' '))
                  << " failed: " << r.err << Qt::endl;
            failed = true;
            return std::nullopt;
        }
        // Only names recorded in drawn survive the clean-up at the end.
        drawn.insert(file);
        return Picture{htmlDir.relativeFilePath(path), size->width(), size->height()};
    };
    // The window's pictures, made before the manual into the same folder.
    in.imageSize = [&](const QString& src) -> std::optional<QSize> {
        // src is relative to the manual's folder, as the HTML refers to it.
        const QString path = htmlDir.absoluteFilePath(src);
        const std::optional<QSize> size = pngSize(path);
        if (!size) {
            err() << "tolvane-docs: " << path << " is not a PNG picture" << Qt::endl;
            failed = true;
            return std::nullopt;
        }
        // A picture outside the pictures folder is only measured, while one inside it is also kept
        // from the clean-up.
        if (QDir(QFileInfo(path).absolutePath()) == pictures)
            drawn.insert(QFileInfo(path).fileName());
        return size;
    };
    QStringList notes;
    const QString manual = fillManual(htmlTemplate, in, &notes);
    // Stops before the manual is written and before stale pictures are removed, so no manual with
    // missing pictures is ever written.
    if (failed) return 1;
    // Notes from filling go to standard output and do not fail the build.
    for (const QString& n : notes)
        QTextStream(stdout) << "tolvaneman.htm: " << n << Qt::endl;
    // Pictures of an earlier build that the manual no longer shows.
    for (const QString& old :
         pictures.entryList({QStringLiteral("*.png"), QStringLiteral("*.svg")}, QDir::Files))
        if (!drawn.contains(old)) QFile::remove(pictures.filePath(old));
    // The manual is written last, after stale pictures are removed, so its write alone decides the
    // exit code.
    return writeText(html, manual) ? 0 : 1;
}
