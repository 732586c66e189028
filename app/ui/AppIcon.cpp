/*
 * Draws the program icon at run time into a 32 by 32 image, with antialiasing off, and wraps it as
 * an icon.
 */
#include "app/ui/AppIcon.h"

#include <QPainter>
#include <QPixmap>

namespace tolvane {

QIcon appIcon() {
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // White strip of blue squares on the right.
    p.fillRect(QRect(24, 0, 8, 32), Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    // Squares start at y = 2, 9, 16, 23 and 30; the last is cut to two rows by the image's bottom
    // edge.
    for (int y = 2; y < 32; y += 7)
        p.drawRect(26, y, 4, 4);
    // Green wire-frame cube.
    p.setPen(QColor(0, 255, 0));
    p.setBrush(Qt::NoBrush);
    const QRect front(3, 11, 13, 13);
    // The back face is the front one moved 6 right and 6 up; four lines join matching corners.
    const QPoint d(6, -6);
    p.drawRect(front);
    p.drawRect(front.translated(d));
    p.drawLine(front.topLeft(), front.topLeft() + d);
    p.drawLine(front.topRight(), front.topRight() + d);
    p.drawLine(front.bottomLeft(), front.bottomLeft() + d);
    p.drawLine(front.bottomRight(), front.bottomRight() + d);
    p.end();
    return QIcon(QPixmap::fromImage(img));
}

} // namespace tolvane
