/*
 * Styles a mouse-transparent, centred label with a single-shot timer that hides it. viewChanged
 * shows a new zoom above the picture and restarts that timer each time it shows.
 */
#include "app/ui/ZoomNote.h"

#include "core/View.h"

#include <QCoreApplication>
#include <QTimer>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(ZoomNote)
};
} // namespace

ZoomNote::ZoomNote(QWidget* over, QWidget* parent)
    : QLabel(parent), over_(over), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("zoomNote"));
    setAccessibleName(Txt::tr("Magnification"));
    // Mouse events pass through to the drawing area, so zooming and panning keep working under the
    // note.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    // White on a dark veil reads on any picture, the light ones too.
    setStyleSheet(QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 170);"
                                 " border-radius: 8px; padding: 6px 18px; }"));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 2);
    f.setBold(true);
    setFont(f);
    timer_->setSingleShot(true);
    timer_->setInterval(kShownMs);
    connect(timer_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void ZoomNote::viewChanged(double zoom, bool fullScreen, QRect placement) {
    if (!fullScreen) {
        timer_->stop();
        hide();
        // The zoom is recorded even out of full screen, so entering full screen at the same zoom
        // shows no note.
        zoom_ = zoom;
        return;
    }
    if (zoom == zoom_) return;
    zoom_ = zoom;
    setText(zoomText(zoom));
    adjustSize();
    // Near the top of the picture, in the middle.
    const QRect shown = placement.isEmpty() ? over_->rect() : placement;
    const QPoint top = over_->mapTo(parentWidget(), shown.topLeft());
    // The note is centred across the picture and placed half its own height below the top; for
    // example, a 600-wide picture and a 200 by 40 note sit at x+200, y+20.
    move(top.x() + (shown.width() - width()) / 2, top.y() + height() / 2);
    raise();
    show();
    // Each new zoom restarts the timer, so the note stays up until kShownMs after the last change.
    timer_->start();
}

} // namespace tolvane
