#pragma once
// The main window as the real-window tests open it: a folder and options
// file of its own, drawn at once, shown, active and fitted to its frame;
// and what tolvane-render draws to compare it with.
#include "Fixtures.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/frmTolvane.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace tolvane::test {

// Runs `act` on the next modal widget of type T once it is up, looking for
// at most ten seconds and never after `guard` is gone.
template <typename T>
void onNextModal(QObject* guard, std::function<void(T*)> act, int triesLeft = 1000) {
    QTimer::singleShot(10, guard, [guard, act, triesLeft] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            if (!QTest::qWaitForWindowExposed(w)) qWarning("the dialog was not shown");
            act(w);
        } else if (triesLeft > 0) {
            onNextModal<T>(guard, act, triesLeft - 1);
        }
    });
}

struct WindowRig {
    std::unique_ptr<QTemporaryDir> dir;
    State st;
    std::unique_ptr<frmTolvane> w;

    // A new window (call from a test's init; check QTest::currentTestFailed).
    void open() {
        w.reset();
        st = State();
        drawAtOnce();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        const QString options = writeOptionsFile(dir->path());
        QVERIFY(QDir::setCurrent(dir->path()));
        w = std::make_unique<frmTolvane>(st, options);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The window manager's frame is known and the area fitted to it.
        QTRY_COMPARE(w->drawingArea()->size(), w->pictureSize());
    }

    // What tolvane-render draws for these arguments, from the window's folder.
    QImage rendered(const QStringList& args) const {
        const QString out = dir->filePath(QStringLiteral("rendered.png"));
        QFile::remove(out);
        QProcess p;
        p.setWorkingDirectory(dir->path());
        p.start(QStringLiteral(TOLVANE_RENDER_EXE),
                args + QStringList{QStringLiteral("--out"), out});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace tolvane::test
