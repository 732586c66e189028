#pragma once
// The page File > Print Preview shows and prints: the picture shown (side by
// side, both) fitted to the page's printable area, keeping its proportions;
// drawn from its recorded calls, so that text stays text, where they were
// kept, else from its pixels.
#include "core/Context.h"
#include "surface/VectorCanvas.h"

#include <QRect>
#include <QSize>

#include <vector>

class QPainter;

namespace tolvane {

// What a page prints: its pictures left to right.
struct PagePicture {
    std::vector<VectorPanel> panels = {};
    double dpi = 96;
    Theme theme = Theme::Dark;
    // Their logical size together.
    QSize size() const { return panelsSize(panels); }
};

// The picture shown by the front end of `ctx`, as the page prints it. It
// refers to the recordings it was made from, which must outlive it.
PagePicture pagePicture(const Context& ctx);

// Where a picture of `picture` size lies on a page whose printable area is
// `printable`: as large as fits, its proportions kept, centred across and at
// the top. Empty for an empty picture or area.
QRect fitToPage(QSize picture, const QRect& printable);

// Draws the page through `painter`, whose printable area is `printable`.
void paintPage(QPainter& painter, const QRect& printable, const PagePicture& page);

} // namespace tolvane
