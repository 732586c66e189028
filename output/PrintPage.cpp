/*
 * Builds the printed page from the front end's state and draws it. pagePicture gathers the pinned
 * left panel and the surface's own panel, fitToPage places their combined logical size in the
 * printable area, and paintPage draws the panels into that rectangle.
 */
#include "output/PrintPage.h"

#include "surface/CanvasRecorder.h"

#include <QPainter>

#include <cmath>

namespace tolvane {

PagePicture pagePicture(const Context& ctx) {
    PagePicture page{.dpi = ctx.surf.dpi(), .theme = ctx.surf.theme()};
    // The pinned picture becomes a panel only when it has pixels, and it is pushed first so that
    // it lies at the left.
    if (ctx.left && !ctx.left->image.isNull()) page.panels.push_back(*ctx.left);
    const CanvasRecorder* rec = ctx.recording;
    // The recorded calls are passed only when the recording is complete; otherwise ops is null and
    // the panel has only its image.
    page.panels.push_back({.ops = rec && rec->complete() ? &rec->ops() : nullptr,
                           .image = ctx.surf.image(),
                           .logical = ctx.surf.size(),
                           .zoom = ctx.surf.zoom(),
                           .pan = ctx.surf.pan(),
                           .underlay = ctx.surf.underlay()});
    return page;
}

QRect fitToPage(QSize picture, const QRect& printable) {
    if (picture.isEmpty() || printable.isEmpty()) return {};
    // The smaller ratio makes both sides fit: a 600x800 picture in a 4000x4000 area gets min(6.67,
    // 5) = 5, so 3000x4000 at x = left + 500.
    const double scale = std::min(double(printable.width()) / picture.width(),
                                  double(printable.height()) / picture.height());
    // Flooring keeps the rectangle inside the area, and the minimum of 1 keeps a very small result
    // from vanishing.
    const int w = std::max(1, int(std::floor(picture.width() * scale)));
    const int h = std::max(1, int(std::floor(picture.height() * scale)));
    return {printable.left() + (printable.width() - w) / 2, printable.top(), w, h};
}

void paintPage(QPainter& painter, const QRect& printable, const PagePicture& page) {
    const QRect target = fitToPage(page.size(), printable);
    // An empty picture or area draws nothing.
    if (target.isEmpty()) return;
    paintPanels(painter, target, page.panels, page.dpi, page.theme);
}

} // namespace tolvane
