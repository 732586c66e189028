#include "app/WindowHost.h"

#include "dialogs/FormIn2.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace tolvane {

namespace {
// Repaints during a run are limited to about 30 a second: an engine may yield
// at every step, and painting the whole area each time would slow it down.
constexpr qint64 kPaintIntervalMs = 33;
constexpr qint64 kKeepAliveMs = 100;
// An engine that yields at every step (a source that does not turn) would
// spend nearly all its time in the event loop; events are looked at no more
// than every 2 ms, which nobody can tell apart from every step.
constexpr qint64 kYieldIntervalNs = 2'000'000;
} // namespace

WindowHost::WindowHost(State& st, QWidget* window, QWidget* area)
    : st_(st), window_(window), area_(area) {
    sincePaint_.start();
    sinceYield_.start();
}

std::function<bool(const QString&, const QString&)>& WindowHost::messageHook() {
    static std::function<bool(const QString&, const QString&)> hook;
    return hook;
}

void WindowHost::message(const QString& text, const QString& title, Icon icon) {
    if (messageHook()) {
        messageHook()(text, title);
        return;
    }
    QMessageBox box(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title,
                    text, QMessageBox::Ok, window_);
    box.exec();
}

bool WindowHost::confirm(const QString& text, const QString& title) {
    if (messageHook()) return messageHook()(text, title);
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    window_);
    return box.exec() == QMessageBox::Ok;
}

void WindowHost::showFormIn2() {
    FormIn2 dlg(st_, window_);
    dlg.exec();
}

void WindowHost::setBusyPointer(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WindowHost::yieldEvents() {
    if (sinceYield_.nsecsElapsed() < kYieldIntervalNs) return;
    if (sincePaint_.elapsed() >= kPaintIntervalMs) {
        area_->update();
        sincePaint_.restart();
    }
    QApplication::processEvents();
    sinceYield_.restart();
}

void WindowHost::keepAlive() {
    if (sinceYield_.elapsed() >= kKeepAliveMs) yieldEvents();
}

} // namespace tolvane
