// The parameter panel in a real window on an X server with a window manager
// (openbox, started by tests/with_wm.sh), driven from the keyboard: each
// picture shown is compared with what tolvane-render draws for the same
// values.
#include "WindowRig.h"
#include "app/ui/DrawingArea.h"
#include "app/ui/ParameterPanelView.h"
#include "app/ui/frmTolvane.h"
#include "core/View.h"
#include "dialogs/ui/FormIn2.h"
#include "output/ui/Formfile.h"
#include "surface/Surface.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using namespace tolvane;

namespace {

// Long enough for any run of these pictures on a machine under load; only a
// hang reaches it.
constexpr int kSettleMs = 60'000;

// Types into whatever has the keyboard focus, as a person does.
void typeKeys(const QString& text) {
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

// The words a POSIX shell makes of a line of plain words, single quotes and
// backslashes.
QStringList shellWords(const QString& line) {
    QStringList words;
    QString word;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('\''))
                quoted = false;
            else
                word += c;
        } else if (c == QLatin1Char('\'')) {
            quoted = any = true;
        } else if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            word += line[++i];
            any = true;
        } else if (c == QLatin1Char(' ')) {
            if (any) words << word;
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words << word;
    return words;
}

} // namespace

class TestExplore : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void typedValueDrawsTheRenderersPicture();
    void pinnedPictureUnderTheNext();
    void fullScreenLeavesThePanelItsShare();
    void backForwardAndASceneAcrossARestart();

  private:
    // Answers the next file chooser: `name` typed over its proposal, Enter.
    void chooseFile(const QString& name, int key);
    // The command from its key, its dialog answered with Enter.
    void drawWithEnter(int key, SimKind kind);
    QImage shown() const;
    QImage rendered(const QStringList& args) const;
    QString sizeArg() const {
        return QStringLiteral("%1x%2")
            .arg(r_.w->pictureSize().width())
            .arg(r_.w->pictureSize().height());
    }

    test::WindowRig r_;
};

void TestExplore::init() {
    r_.open();
}

void TestExplore::cleanup() {
    r_.w.reset();
}

void TestExplore::drawWithEnter(int key, SimKind kind) {
    bool entered = false;
    test::onNextModal<FormIn2>(r_.w.get(), [&entered](FormIn2* d) {
        // Enter where the dialog puts the focus, once it has put it there.
        const auto inDialog = [d] {
            return QApplication::focusWidget() && d->isAncestorOf(QApplication::focusWidget());
        };
        for (int i = 0; i < 500 && !inDialog(); ++i)
            QTest::qWait(10);
        if (inDialog()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        entered = !d->isVisible();
        // Never left open: the command would wait for it for ever.
        if (!entered) d->press(QStringLiteral("Command1"));
    });
    QTest::keyClick(r_.w.get(), Qt::Key(key), Qt::ControlModifier);
    QVERIFY2(entered, "Enter did not answer the dialog");
    QTRY_COMPARE_WITH_TIMEOUT(int(r_.st.simKind), int(kind), kSettleMs);
    QTRY_VERIFY_WITH_TIMEOUT(!r_.w->runControl().active(), kSettleMs);
    r_.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(r_.w.get()));
}

QImage TestExplore::shown() const {
    QApplication::processEvents();
    return r_.w->drawingArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage TestExplore::rendered(const QStringList& args) const {
    return r_.rendered(args + QStringList{QStringLiteral("--size"), sizeArg()});
}

void TestExplore::typedValueDrawsTheRenderersPicture() {
    drawWithEnter(Qt::Key_R, SimKind::RestSource);
    QVERIFY(!QTest::currentTestFailed());
    const QSize area = r_.w->drawingArea()->size();
    const int width = r_.w->width();

    QTest::keyClick(r_.w.get(), Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(r_.w->panelDock()->isVisible(), kSettleMs);
    // The window grows by the panel; the drawing area keeps its size.
    QTRY_VERIFY_WITH_TIMEOUT(r_.w->width() > width, kSettleMs);
    QCOMPARE(r_.w->drawingArea()->size(), area);
    QLineEdit* x0 = r_.w->panelView()->box(QStringLiteral("x0"));
    QVERIFY(x0);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), x0, kSettleMs);
    QCOMPARE(x0->text(), QStringLiteral("0.0")); // as the dialog was answered

    QTest::keyClick(x0, Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("-40"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!r_.w->runControl().active(), kSettleMs);
    const QImage moved = rendered(
        {QStringLiteral("rest-source"), QStringLiteral("--set"), QStringLiteral("x0=-40")});
    QVERIFY(!moved.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(shown() == moved, kSettleMs);
    QVERIFY(moved != rendered({QStringLiteral("rest-source")}));
    // The panel's command line draws what is shown.
    const auto* line = r_.w->panelView()->findChild<QTextEdit*>(QStringLiteral("commandLine"));
    QVERIFY(line);
    // It follows once the values rest.
    QTRY_VERIFY_WITH_TIMEOUT(
        line->isVisible() && line->toPlainText().contains(QLatin1String("x0=-40")), kSettleMs);
    const QString command = line->toPlainText().section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(command.startsWith(QLatin1String("tolvane-render rest-source --set x0=-40 ")),
             qPrintable(command));
    QVERIFY2(rendered(shellWords(command).mid(1)) == moved, qPrintable(command));

    // F5: the same picture again, and no dialog.
    bool dialogOpened = false;
    test::onNextModal<QDialog>(r_.w.get(), [&](QDialog* d) {
        dialogOpened = true;
        d->reject();
    });
    r_.w->surface().setBackColor(Qt::black); // wiped, so that a redraw shows
    QVERIFY(shown() != moved);
    QTest::keyClick(r_.w.get(), Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(shown() == moved, kSettleMs);
    QTest::qWait(200);
    QVERIFY(!dialogOpened);
}

void TestExplore::pinnedPictureUnderTheNext() {
    drawWithEnter(Qt::Key_R, SimKind::RestSource);
    QVERIFY(!QTest::currentTestFailed());
    const QImage rest = shown();
    QTest::keyClick(r_.w.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(r_.w->windowTitle().endsWith(QLatin1String(" - pinned")), kSettleMs);

    drawWithEnter(Qt::Key_T, SimKind::MovingSource);
    QVERIFY(!QTest::currentTestFailed());
    const QImage both = shown();
    const QImage moving = rendered({QStringLiteral("moving-source")});
    QVERIFY(!moving.isNull());
    QCOMPARE(both.size(), moving.size());
    // Dimmed without its text rows, which would run into the new picture's.
    const QImage dim = r_.w->surface().underlay().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(dim.size(), rest.size());
    QVERIFY(dim != dimmed(rest).convertToFormat(QImage::Format_RGB32));
    const QRgb background = qRgb(0, 0, 0);
    int underlay = 0, lit = 0;
    for (int y = 0; y < both.height(); ++y)
        for (int x = 0; x < both.width(); ++x) {
            const QRgb m = moving.pixel(x, y);
            const QRgb expected = m == background ? dim.pixel(x, y) : m;
            if (both.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            if (m == background && dim.pixel(x, y) != background) ++underlay;
            if (m != background) ++lit;
        }
    // Both pictures show: the dimmed one where the new one left the background.
    QVERIFY(underlay > 1000);
    QVERIFY(lit > 1000);

    // Chosen again: the new picture alone.
    QTest::keyClick(r_.w.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(r_.w->windowTitle(), QStringLiteral("Tolvane"), kSettleMs);
    QTRY_VERIFY_WITH_TIMEOUT(shown() == moving, kSettleMs);
}

void TestExplore::fullScreenLeavesThePanelItsShare() {
    drawWithEnter(Qt::Key_R, SimKind::RestSource);
    QVERIFY(!QTest::currentTestFailed());
    QTest::keyClick(r_.w.get(), Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(r_.w->panelDock()->isVisible(), kSettleMs);
    QTRY_VERIFY_WITH_TIMEOUT(r_.w->panelDock()->width() > 0, kSettleMs);
    const int normalWidth = r_.w->panelDock()->width();
    QTest::keyClick(r_.w.get(), Qt::Key_F11);
    const QSize screen = r_.w->screen()->geometry().size();
    QTRY_COMPARE_WITH_TIMEOUT(r_.w->geometry().size(), screen, kSettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(r_.w->panelDock()->width(), std::max(normalWidth, screen.width() / 5),
                              kSettleMs);
    // The drawing area takes what the panel leaves, and the picture is
    // drawn again to fit it.
    QTRY_VERIFY_WITH_TIMEOUT(
        r_.w->drawingArea()->width() + r_.w->panelDock()->width() <= screen.width(), kSettleMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        r_.w->drawingArea()->width() >= screen.width() - screen.width() / 5 - 16, kSettleMs);
    const QSize area = r_.w->drawingArea()->size();
    QTRY_COMPARE_WITH_TIMEOUT(r_.w->drawingArea()->placement(),
                              fitPicture(area, r_.w->pictureSize()).rect, kSettleMs);
    QVERIFY(r_.w->drawingArea()->placement().width() > r_.w->pictureSize().width());

    QTest::keyClick(r_.w.get(), Qt::Key_F11);
    QTRY_COMPARE_WITH_TIMEOUT(r_.w->drawingArea()->size(), r_.w->pictureSize(), kSettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(r_.w->panelDock()->width(), normalWidth, kSettleMs);
}

void TestExplore::chooseFile(const QString& name, int key) {
    bool chosen = false;
    test::onNextModal<Formfile>(r_.w.get(), [&](Formfile* d) {
        auto* box = d->findChild<QLineEdit*>(QStringLiteral("Text1"));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), box, kSettleMs);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        typeKeys(name);
        QTest::keyClick(box, Qt::Key_Return);
        chosen = !d->isVisible();
        if (!chosen) d->reject();
    });
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : r_.w.get(),
                    Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(chosen, "the file chooser did not take the name");
    QTRY_VERIFY_WITH_TIMEOUT(!r_.w->runControl().active(), kSettleMs);
    r_.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(r_.w.get()));
}

void TestExplore::backForwardAndASceneAcrossARestart() {
    drawWithEnter(Qt::Key_R, SimKind::RestSource);
    QVERIFY(!QTest::currentTestFailed());
    const QImage rest = rendered({QStringLiteral("rest-source")});
    QVERIFY(!rest.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(shown() == rest, kSettleMs);
    QTest::keyClick(r_.w.get(), Qt::Key_F9);
    QLineEdit* x0 = r_.w->panelView()->box(QStringLiteral("x0"));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), x0, kSettleMs);
    QTest::keyClick(x0, Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("-40"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!r_.w->runControl().active(), kSettleMs);
    const QImage moved = rendered(
        {QStringLiteral("rest-source"), QStringLiteral("--set"), QStringLiteral("x0=-40")});
    QTRY_VERIFY_WITH_TIMEOUT(shown() == moved, kSettleMs);

    // Back and Forward from where the keyboard is, the panel's box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(shown() == rest, kSettleMs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(shown() == moved, kSettleMs);

    chooseFile(QStringLiteral("lecture"), Qt::Key_S);
    QVERIFY(!QTest::currentTestFailed());
    const QString scene = r_.dir->filePath(QStringLiteral("lecture.tolvane"));
    QVERIFY(QFileInfo::exists(scene));

    // The program started again in the same folder: the scene opened.
    r_.w.reset();
    r_.st = State();
    r_.w = std::make_unique<frmTolvane>(r_.st, r_.dir->filePath(QStringLiteral("Option.dat")));
    r_.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(r_.w.get()));
    r_.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(r_.w.get()));
    QTRY_COMPARE_WITH_TIMEOUT(r_.w->drawingArea()->size(), r_.w->pictureSize(), kSettleMs);
    QVERIFY(shown() != moved);
    chooseFile(QStringLiteral("lecture.tolvane"), Qt::Key_O);
    QVERIFY(!QTest::currentTestFailed());
    QTRY_VERIFY_WITH_TIMEOUT(shown() == moved, kSettleMs);
    QCOMPARE(r_.st.x0, -40.0);
}

QTEST_MAIN(TestExplore)
#include "tst_explore.moc"
