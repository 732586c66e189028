/*
 * Paints the surface image, or that image composed beside a left picture, from the placement's
 * corner at one image device pixel per screen device pixel, fills the rest with the surface's
 * shown background, and draws an optional band below. The placement's width over the picture's
 * logical width gives the scale that maps mouse positions and drags back to picture pixels.
 * updateDrawn repaints only the rectangle the surface reports as changed, mapped the same way.
 */
#include "app/ui/DrawingArea.h"

#include "output/SideBySide.h"
#include "surface/Surface.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(DrawingArea)
};
} // namespace

DrawingArea::DrawingArea(Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    setObjectName(QStringLiteral("drawingArea"));
    setAccessibleName(Txt::tr("Picture"));
    setAccessibleDescription(Txt::tr("No picture drawn yet."));
    // Allowed because paintEvent covers every pixel of the event rectangle with margins, band or
    // image, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QSize DrawingArea::sizeHint() const {
    return surface_.size() + QSize(leftWidth(), 0);
}

void DrawingArea::setLeft(const QImage& left) {
    left_ = left;
    update();
}

int DrawingArea::leftWidth() const {
    return left_.isNull() ? 0 : int(std::lround(left_.deviceIndependentSize().width()));
}

void DrawingArea::setBand(const QImage& band) {
    band_ = band;
    update();
}

void DrawingArea::setPlacement(QRect placement) {
    if (placement == placement_) return;
    placement_ = placement;
    update();
}

// A placement 1248 wide over a 624-wide surface with no left picture gives 2.0; an empty placement
// or zero width gives 1.0.
double DrawingArea::pictureScale() const {
    const int w = surface_.size().width() + leftWidth();
    return placement_.isEmpty() || w <= 0 ? 1.0 : double(placement_.width()) / w;
}

// Points over the left picture come out with negative x, since the surface's picture starts after
// it.
QPointF DrawingArea::toPicture(QPointF widgetPos) const {
    return (widgetPos - QPointF(placement_.topLeft())) / pictureScale() - QPointF(leftWidth(), 0);
}

void DrawingArea::updateDrawn() {
    // The changed rectangle is shifted past the left picture, scaled into the widget, and grown by
    // a pixel each way to cover rounding.
    const QRect r = surface_.takeDirty();
    if (r.isEmpty()) return;
    const double f = pictureScale();
    const QRectF shown(placement_.left() + (r.left() + leftWidth()) * f,
                       placement_.top() + r.top() * f, r.width() * f, r.height() * f);
    update(shown.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void DrawingArea::paintEvent(QPaintEvent* e) {
    // paintedRatio_ of 0 marks the first paint, which records the ratio without signalling a view
    // change.
    if (devicePixelRatioF() != paintedRatio_) {
        // Moved to a screen of another density: the window draws again.
        if (paintedRatio_ != 0) QTimer::singleShot(0, this, &DrawingArea::viewChanged);
        paintedRatio_ = devicePixelRatioF();
    }
    QPainter p(this);
    // Side by side, both composed as saving composes them; else the
    // surface's own image, not a copy of it.
    QImage composed;
    // The composed image is made only when a left picture is set; otherwise img refers to the
    // surface's image itself.
    if (!left_.isNull()) composed = sideBySide(left_, surface_.image(), surface_.shownBackColor());
    const QImage& img = left_.isNull() ? surface_.image() : composed;
    // The image's device pixels onto the screen's, from the placement's
    // corner (its size in logical pixels may round the other way).
    const QRectF target(QPointF(placement_.topLeft()), QSizeF(img.size()) / devicePixelRatioF());
    const QRectF below(target.bottomLeft(), QSizeF(band_.size()) / devicePixelRatioF());
    // Margins are the event area outside the picture and outside the band, if there is one.
    QRegion margins = QRegion(e->rect()).subtracted(target.toAlignedRect());
    if (!band_.isNull()) margins = margins.subtracted(below.toAlignedRect());
    for (const QRect& m : margins)
        p.fillRect(m, surface_.shownBackColor());
    if (!band_.isNull() && e->rect().intersects(below.toAlignedRect()))
        p.drawImage(below, band_, QRectF(band_.rect()));
    const QRect r = e->rect().intersected(target.toAlignedRect());
    if (r.isEmpty()) return;
    p.setClipRect(r);
    p.drawImage(target, img, QRectF(img.rect()));
}

void DrawingArea::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    emit viewChanged();
}

void DrawingArea::wheelEvent(QWheelEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(e);
        return;
    }
    // A notch is 120; finer wheels add up to one.
    wheelAngle_ += e->angleDelta().y();
    // One notch (120) zooms by 1.25, -240 by 1/1.5625. Two half-notches of 60 add up to one notch.
    // Division truncates toward zero, so -150 gives -1 notch and keeps -30.
    const int notches = wheelAngle_ / 120;
    wheelAngle_ -= notches * 120;
    if (notches != 0) emit zoomRequested(std::pow(1.25, notches), toPicture(e->position()));
    e->accept();
}

void DrawingArea::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    dragging_ = true;
    dragFrom_ = e->position();
}

void DrawingArea::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(e);
    // The move is divided by the scale into picture pixels, and dragFrom_ moves with it, so each
    // signal carries only the step since the last.
    const QPointF by = (e->position() - dragFrom_) / pictureScale();
    dragFrom_ = e->position();
    if (!by.isNull()) emit panRequested(by);
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) dragging_ = false;
    QWidget::mouseReleaseEvent(e);
}

} // namespace tolvane
