#include "core/RuntimeFolder.h"
#include "render/Renderer.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    QTextStream out(stdout), err(stderr);
    // Usage errors and --help are answered before any application object.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    tolvane::RenderJob job;
    QString message;
    switch (tolvane::parseRenderArgs(args, job, message)) {
    case tolvane::ParseResult::Help:
    case tolvane::ParseResult::Version:
        out << message;
        return 0;
    case tolvane::ParseResult::Error:
        err << "tolvane-render: " << message << Qt::endl;
        return tolvane::kStatusUsage;
    case tolvane::ParseResult::Run:
        break;
    }
    // Never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto runtime = tolvane::privateRuntimeFolder();
    QGuiApplication app(argc, argv);
    tolvane::useDefaultOptions(job, QCoreApplication::applicationDirPath(), err);
    return tolvane::runRenderJob(job, out, err);
}
