// tolvane-panel-picture: at build time, the manual's picture of the parameter
// panel: the window on the offscreen platform, the rest source drawn from its
// menu item with the dialog's presets, the panel shown beside it, and the
// whole window grabbed; in the interface's language LANGUAGE when one is
// given (as TOLVANE_LANG takes it), in its source texts otherwise. With
// --compare, the manual's comparison instead: the rest source pinned, the
// moving source drawn beside it, with the labels under both, the drawing
// area grabbed.
//
//   tolvane-panel-picture [--compare] OPTIONS OUT.png [LANGUAGE]
#include "app/CommandTable.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/WindowHost.h"
#include "app/ui/frmTolvane.h"
#include "core/Pace.h"
#include "core/RuntimeFolder.h"
#include "core/Translations.h"
#include "dialogs/ui/ModelView.h"

#include <QApplication>
#include <QBuffer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace tolvane;

namespace {

// The offscreen platform has no window manager to tell a fixed size to, and
// says so at every one.
QtMessageHandler qtHandler = nullptr;
void quietSizeHints(QtMsgType type, const QMessageLogContext& where, const QString& text) {
    if (text == QLatin1String("This plugin does not support propagateSizeHints()")) return;
    if (qtHandler) qtHandler(type, where, text);
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool compare = argc > 1 && std::strcmp(argv[1], "--compare") == 0;
    if (compare) {
        --argc;
        ++argv;
    }
    if (argc != 3 && argc != 4) {
        std::fputs("usage: tolvane-panel-picture [--compare] OPTIONS OUT.png [LANGUAGE]\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The builder's own language never decides.
    qputenv("TOLVANE_LANG", argc == 4 ? argv[3] : "C");
    // The window reads its drawing pace from the desktop's settings: none of
    // the builder's, and nothing written there.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const auto runtime = privateRuntimeFolder();
    qtHandler = qInstallMessageHandler(quietSizeHints);
    QApplication app(argc, argv);
    // A text cursor that does not blink: the same picture at every build.
    QApplication::setCursorFlashTime(0);
    if (argc == 4 && (interfaceLanguage().isEmpty() || !installTranslations(app))) {
        err() << "tolvane-panel-picture: no translation for " << argv[3] << Qt::endl;
        return 1;
    }
    const QString options = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);

    // A message box would wait for a person: the build has none.
    QStringList messages;
    WindowHost::messageHook() = [&messages](const QString& text, const QString&) {
        messages << text;
        return true;
    };
    State st;
    frmTolvane w(st, options);
    w.state().frm.pace = Pace::AtOnce;
    w.runControl().paceRate = paceRate(Pace::AtOnce);
    w.show();
    QApplication::processEvents();

    const Command* rest = findCommand(QStringLiteral("RS_start"));
    QTimer answer; // OK on the dialog, its presets as they stand
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* view = qobject_cast<ModelView*>(QApplication::activeModalWidget()))
            view->press(QStringLiteral("Command1"));
    });
    answer.start();
    w.runCommand(*rest);
    if (!messages.isEmpty() || w.parameterPanel().command() != rest) {
        err() << "tolvane-panel-picture: the rest source was not drawn from " << options << ": "
              << messages.join(QLatin1Char(' ')) << Qt::endl;
        return 1;
    }
    if (compare) {
        w.item(QStringLiteral("Pin"))->trigger();
        const Command* moving = findCommand(QStringLiteral("MV_start"));
        w.runCommand(*moving);
        w.item(QStringLiteral("SideBySide"))->trigger();
        w.item(QStringLiteral("Labels"))->trigger();
        if (!messages.isEmpty() || w.parameterPanel().command() != moving ||
            !w.item(QStringLiteral("SideBySide"))->isChecked() || !w.labels()) {
            err() << "tolvane-panel-picture: the comparison was not drawn: "
                  << messages.join(QLatin1Char(' ')) << Qt::endl;
            return 1;
        }
    } else {
        w.item(QStringLiteral("ParameterPanel"))->trigger();
    }
    answer.stop();
    QApplication::processEvents();

    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QSaveFile f(out);
    const QImage shot = compare ? w.drawingArea()->grab().toImage() : w.grab().toImage();
    if (!shot.save(&buf, "PNG") || !f.open(QIODevice::WriteOnly) ||
        f.write(bytes) != bytes.size() || !f.commit()) {
        err() << "tolvane-panel-picture: cannot write " << out << ": " << f.errorString()
              << Qt::endl;
        return 1;
    }
    return 0;
}
