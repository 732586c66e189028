#include "app/ui/frmTolvane.h"
#include "core/RuntimeFolder.h"
#include "core/Translations.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kHelp =
    "Usage: tolvane [--help | --version]\n"
    "Draws how the field of a rotating point source propagates, in a window: pick a\n"
    "picture command from the menus and answer its dialog.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Shows this help.\n"
    "  -V, --version  Shows the version.\n"
    "\n"
    "The program reads its options from Option.dat in the working folder. Started as\n"
    "tolvane or tolvane-launcher, or from the desktop menu, it runs in ~/Tolvane (or\n"
    "$TOLVANE_HOME) and puts the default Option.dat there when there is none.\n"
    "Pictures without a window: tolvane-render --help. The manual: man tolvane.\n"
    "Exit status: 0 done, 2 usage error.\n";

} // namespace

int main(int argc, char* argv[]) {
    // Answered before anything needs a display. The program takes no other
    // arguments, Qt's own included.
    if (argc > 1) {
        const char* a = argv[1];
        if (argc == 2 && (!std::strcmp(a, "--help") || !std::strcmp(a, "-h"))) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        // -v as well: the short form before -V, no longer shown.
        if (argc == 2 &&
            (!std::strcmp(a, "--version") || !std::strcmp(a, "-V") || !std::strcmp(a, "-v"))) {
            std::fputs("tolvane " TOLVANE_VERSION "\n", stdout);
            return 0;
        }
        if (argc == 2 && a[0] == '-')
            std::fprintf(stderr, "tolvane: unknown option %s\n", a);
        else
            std::fputs("tolvane: takes no arguments but --help or --version\n", stderr);
        std::fputs("Try 'tolvane --help' for more information.\n", stderr);
        return 2;
    }
    const auto runtime = tolvane::privateRuntimeFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setOrganizationName(QStringLiteral("Tolvane"));
    // The desktop entry's name, so that a dock ties the window to its
    // launcher; on X11 the window's class is the application's name, which
    // the entry's StartupWMClass repeats.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tolvane.tolvane"));
    tolvane::installTranslations(app);
    tolvane::State state;
    tolvane::frmTolvane w(state);
    w.restoreState();
    w.show();
    return QApplication::exec();
}
