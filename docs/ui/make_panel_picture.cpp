// tolvane-panel-picture: at build time, the manual's picture of the parameter
// panel: the window on the offscreen platform, the rest source drawn from its
// menu item with the dialog's presets, the panel shown beside it, and the
// whole window grabbed; in the interface's language LANGUAGE when one is
// given (as TOLVANE_LANG takes it), in its source texts otherwise.
//
//   tolvane-panel-picture OPTIONS OUT.png [LANGUAGE]
#include "app/CommandTable.h"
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
    if (argc != 3 && argc != 4) {
        std::fputs("usage: tolvane-panel-picture OPTIONS OUT.png [LANGUAGE]\n", stderr);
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
    answer.stop();
    if (!messages.isEmpty() || w.parameterPanel().command() != rest) {
        err() << "tolvane-panel-picture: the rest source was not drawn from " << options << ": "
              << messages.join(QLatin1Char(' ')) << Qt::endl;
        return 1;
    }
    w.item(QStringLiteral("ParameterPanel"))->trigger();
    QApplication::processEvents();

    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QSaveFile f(out);
    if (!w.grab().toImage().save(&buf, "PNG") || !f.open(QIODevice::WriteOnly) ||
        f.write(bytes) != bytes.size() || !f.commit()) {
        err() << "tolvane-panel-picture: cannot write " << out << ": " << f.errorString()
              << Qt::endl;
        return 1;
    }
    return 0;
}
