#include "app/ui/WindowHost.h"

#include "app/ui/DrawingArea.h"
#include "app/ui/Views.h"
#include "core/WindowGeometry.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace tolvane {

namespace {
// Repaints during a run are limited to about 30 a second: an engine may yield
// at every step, and painting each time would slow it down.
constexpr qint64 kPaintIntervalMs = 33;
constexpr qint64 kKeepAliveMs = 100;
// An engine that yields at every step (a source that does not turn) would
// spend nearly all its time in the event loop; events are looked at no more
// than every 2 ms, which nobody can tell apart from every step.
constexpr qint64 kYieldIntervalNs = 2'000'000;
// A run shows itself busy (the hourglass, commands disabled) once it has
// lasted this long: shorter ones would only flicker. Commands given meanwhile
// are not taken, as while they show disabled.
constexpr qint64 kNoticedMs = 100;
} // namespace

WindowHost::WindowHost(QWidget* window, DrawingArea* area, QString optionPath)
    : window_(window), area_(area), optionPath_(std::move(optionPath)) {
    sincePaint_.start();
    sinceYield_.start();
}

WindowHost::~WindowHost() {
    closeModeless();
}

std::function<bool(const QString&, const QString&)>& WindowHost::messageHook() {
    static std::function<bool(const QString&, const QString&)> hook;
    return hook;
}

namespace {

// The hourglass of a run would otherwise stay over a box or dialog that waits
// for the user.
class ArrowWhileAsking {
  public:
    explicit ArrowWhileAsking(bool busy) : busy_(busy) {
        if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking() {
        if (busy_) QApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

  private:
    bool busy_;
};

} // namespace

QWidget* WindowHost::ownerNow() const {
    // A box or dialog opened from a dialog belongs to that dialog, so that it
    // comes up over it.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return window_;
}

void WindowHost::beginRun(std::function<void()> shown) {
    runShown_ = std::move(shown);
    sinceYield_.restart();
    sinceRun_.start();
}

void WindowHost::beforeEvents(bool asking) {
    if (runShown_ && (asking || sinceRun_.elapsed() >= kNoticedMs))
        std::exchange(runShown_, nullptr)();
    if (busyWanted_ && !busy_ && (asking || sinceBusy_.elapsed() >= kNoticedMs)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busy_ = true;
    }
}

int WindowHost::showBox(int icon, const QString& title, const QString& text, int buttons) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(QMessageBox::Icon(icon), title, shown, QMessageBox::StandardButtons(buttons),
                    ownerNow());
    return box.exec();
}

void WindowHost::message(const QString& text, const QString& title, Icon icon) {
    beforeEvents(true);
    const ArrowWhileAsking arrow(busy_);
    if (messageHook()) {
        messageHook()(text, title);
        return;
    }
    showBox(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title, text,
            QMessageBox::Ok);
}

bool WindowHost::confirm(const QString& text, const QString& title, Icon icon) {
    beforeEvents(true);
    const ArrowWhileAsking arrow(busy_);
    if (messageHook()) return messageHook()(text, title);
    return showBox(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title,
                   text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool WindowHost::askYesNo(const QString& text, const QString& title) {
    beforeEvents(true);
    const ArrowWhileAsking arrow(busy_);
    if (messageHook()) return messageHook()(text, title);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    ownerNow());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void WindowHost::runDialog(DialogModel& dialog) {
    const std::unique_ptr<ModelView> view = makeView(dialog, ownerNow());
    if (!view) {
        dialog.cancel();
        return;
    }
    beforeEvents(true);
    const ArrowWhileAsking arrow(busy_);
    view->exec();
}

void WindowHost::showModeless(std::unique_ptr<DialogModel> dialog) {
    std::erase_if(modeless_, [](const QPointer<ModelView>& v) { return v.isNull(); });
    for (ModelView* open : modeless())
        if (open->objectName() == dialog->name()) {
            open->raise();
            open->activateWindow();
            return;
        }
    std::unique_ptr<ModelView> view = makeView(*dialog, window_);
    if (!view) return;
    beforeEvents(true);
    ModelView* v = view.release();
    // The model lives as long as its view: both go when the dialog closes.
    DialogModel* model = dialog.release();
    QObject::connect(v, &QObject::destroyed, [model] { delete model; });
    QObject::connect(v, &QDialog::finished, v, &QObject::deleteLater);
    v->setModal(false);
    modeless_.emplace_back(v);
    v->show();
}

std::vector<ModelView*> WindowHost::modeless() const {
    std::vector<ModelView*> open;
    for (const QPointer<ModelView>& v : modeless_)
        if (v && v->isVisible()) open.push_back(v);
    return open;
}

void WindowHost::closeModeless() {
    for (QPointer<ModelView>& v : modeless_)
        delete v.data();
    modeless_.clear();
}

void WindowHost::setWindowOuterSize(double widthTwips, double heightTwips) {
    const QScreen* s = window_->screen();
    const QSize screen = s ? s->availableGeometry().size() : QSize(1024, 768);
    const QSize outer = outerSizeFromTwips(widthTwips, heightTwips, screenDpi(), screen);
    if (resizeWindow) resizeWindow(outer);
}

void WindowHost::setBusyPointer(bool busy) {
    if (busy && !busyWanted_) sinceBusy_.start();
    busyWanted_ = busy;
    if (!busy && busy_) {
        QApplication::restoreOverrideCursor();
        busy_ = false;
    }
}

void WindowHost::yieldEvents() {
    if (sinceYield_.nsecsElapsed() < kYieldIntervalNs) return;
    if (sincePaint_.elapsed() >= kPaintIntervalMs) {
        area_->updateDrawn();
        sincePaint_.restart();
    }
    beforeEvents(false);
    QApplication::processEvents();
    sinceYield_.restart();
}

void WindowHost::showDrawn() {
    // Painted with whatever else changed when events are next handled: at
    // the run's next yield or wait, or once it has ended.
    area_->updateDrawn();
    sincePaint_.restart();
}

void WindowHost::keepAlive() {
    if (sinceYield_.elapsed() >= kKeepAliveMs) yieldEvents();
}

bool WindowHost::copyToClipboard(const QImage& image) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return false;
    cb->clear();
    cb->setImage(image);
    return true;
}

bool WindowHost::printImage(const QImage& image) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid() || printer.printerName().isEmpty()) return false;
    QPainter p;
    if (!p.begin(&printer)) return false;
    const QRect page = p.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(page.topLeft(), size), image);
    return p.end();
}

bool WindowHost::startProgram(const QString& program, const QStringList& args) {
    return QProcess::startDetached(program, args);
}

bool WindowHost::openWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void WindowHost::waitPaced(int64_t ns) {
    // Events are handled about every millisecond while the run waits.
    beforeEvents(false);
    QElapsedTimer waited;
    waited.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
        if (waited.nsecsElapsed() + 1'000'000 < ns) QThread::msleep(1);
    } while (waited.nsecsElapsed() < ns);
    sinceYield_.restart();
}

void WindowHost::saveSetting(const QString& key, int value) {
    QSettings().setValue(key, value);
}

void WindowHost::saveTextSetting(const QString& key, const QString& value) {
    QSettings().setValue(key, value);
}

QString WindowHost::textSetting(const QString& key) const {
    return QSettings().value(key).toString();
}

void WindowHost::quit() {
    QApplication::closeAllWindows();
    QApplication::quit();
}

} // namespace tolvane
