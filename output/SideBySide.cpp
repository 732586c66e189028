/*
 * Composes the pinned left picture and the surface's picture into one RGB32 image. shownImage
 * first adds each picture's label band, if it has one. sideBySide then brings the left picture to
 * the right one's device pixel ratio, fills the background and copies both pictures pixel for
 * pixel.
 */
#include "output/SideBySide.h"

#include "surface/LabelBand.h"
#include "surface/VectorCanvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tolvane {

QImage sideBySide(const QImage& left, const QImage& right, QColor background) {
    const double ratio = right.devicePixelRatio();
    QImage l = left;
    if (!l.isNull() && l.devicePixelRatio() != ratio) {
        // Its logical size at the right one's resolution.
        const QSizeF logical = l.deviceIndependentSize();
        // For example, a 400x300 left image at ratio 1 beside a right image at ratio 2 becomes
        // 800x600.
        l = l.scaled(int(std::lround(logical.width() * ratio)),
                     int(std::lround(logical.height() * ratio)), Qt::IgnoreAspectRatio,
                     Qt::SmoothTransformation);
    }
    // The width is the sum and the height the taller one: 800x600 beside 1000x700 gives 1800x700,
    // leaving 100 background rows under the left.
    QImage out(l.width() + right.width(), std::max(l.height(), right.height()),
               QImage::Format_RGB32);
    // A null image, for example when its memory could not be had, is returned without painting.
    if (out.isNull()) return out;
    out.fill(background);
    // Pixels onto pixels: each taken at ratio 1, which the painter of `out`
    // (still at 1) would otherwise scale.
    const auto pixels = [](const QImage& image) {
        QImage copy = image.convertToFormat(QImage::Format_RGB32);
        copy.setDevicePixelRatio(1);
        return copy;
    };
    {
        QPainter p(&out);
        // Source mode replaces the background pixels instead of blending onto them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (!l.isNull()) p.drawImage(QPoint(0, 0), pixels(l));
        p.drawImage(QPoint(l.width(), 0), pixels(right));
    }
    // The ratio is set only after painting, so the painter above worked in plain pixels.
    out.setDevicePixelRatio(ratio);
    return out;
}

QImage shownImage(const Context& ctx) {
    // Without a band, the surface's snapshot is used.
    const QImage right = ctx.band ? withBand(ctx.surf.image(), *ctx.band) : ctx.surf.snapshot();
    // With no pinned picture, or an empty one, the right image is returned alone.
    if (!ctx.left || ctx.left->image.isNull()) return right;
    const QImage left =
        ctx.left->band ? withBand(ctx.left->image, *ctx.left->band) : ctx.left->image;
    return sideBySide(left, right, ctx.surf.shownBackColor());
}

} // namespace tolvane
