#include "render/Renderer.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    if (args.isEmpty() || args.first() == QLatin1String("--help")) {
        (args.isEmpty() ? err : out) << tolvane::rendererUsage() << Qt::endl;
        return args.isEmpty() ? 2 : 0;
    }
    return tolvane::runRenderer(args, out, err);
}
