#include "app/ui/DrawingArea.h"

#include "surface/Surface.h"

#include <QPaintEvent>
#include <QPainter>

namespace tolvane {

DrawingArea::DrawingArea(Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    setObjectName(QStringLiteral("drawingArea"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::StrongFocus);
}

QSize DrawingArea::sizeHint() const {
    return surface_.size();
}

void DrawingArea::updateDrawn() {
    const QRect r = surface_.takeDirty();
    if (!r.isEmpty()) update(r);
}

void DrawingArea::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawImage(e->rect(), surface_.image(), e->rect());
}

} // namespace tolvane
