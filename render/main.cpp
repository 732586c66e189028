#include "core/RuntimeFolder.h"
#include "render/OutputFiles.h"
#include "render/Renderer.h"

#include <QGuiApplication>
#include <QTextStream>

#include <clocale>
#include <cstdio>

namespace {

// What the program printed must have arrived: a full disk or a closed pipe
// under standard output is an error, as for any command-line tool.
int checkedOutput(int status, QTextStream& out, QTextStream& err) {
    QString why;
    if (tolvane::standardOutputWritten(out, why)) return status;
    err << "tolvane-render: cannot write standard output: " << why << Qt::endl;
    return tolvane::kStatusFile;
}

} // namespace

int main(int argc, char* argv[]) {
    QTextStream out(stdout), err(stderr);
    // Usage errors and --help are answered before any application object.
    // A file name is taken as the bytes given, whatever their encoding.
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    tolvane::RenderJob job;
    QString message;
    switch (tolvane::parseRenderArgv(args, job, message)) {
    case tolvane::ParseResult::Help:
    case tolvane::ParseResult::List:
    case tolvane::ParseResult::Version:
        out << message;
        return checkedOutput(0, out, err);
    case tolvane::ParseResult::Error:
        err << "tolvane-render: " << message << Qt::endl;
        return checkedOutput(tolvane::kStatusUsage, out, err);
    case tolvane::ParseResult::Run:
        break;
    }
    // Never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto runtime = tolvane::privateRuntimeFolder();
    QGuiApplication app(argc, argv);
    // Qt takes the user's locale; the system's reasons for a failed file
    // (strerror) would follow it, while everything else the renderer says is
    // English.
    std::setlocale(LC_MESSAGES, "C");
    tolvane::useDefaultOptions(job, QCoreApplication::applicationDirPath(), err);
    return checkedOutput(tolvane::runRenderJob(job, out, err), out, err);
}
