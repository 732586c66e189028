#pragma once
// How the window shows the picture: full screen at the largest scale that
// keeps its proportions, and the plot's magnification and pan. Only the
// arithmetic lives here; the window applies it by drawing the recorded
// picture again.
#include "core/Context.h"

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

namespace tolvane {

// The picture of logical size `picture` at the largest scale F that fits
// `area`, centred: F = AH / h when AW h >= AH w, else AW / w; the rectangle
// is round(w F) x round(h F) at ((AW - width) div 2, (AH - height) div 2).
struct FitPlacement {
    double scale = 1;
    QRect rect;
};
FitPlacement fitPicture(QSize area, QSize picture);

// The plot's magnification about the centre of the picture, then moved by
// `pan` logical pixels (what Surface::setView takes).
struct PlotView {
    double zoom = 1;
    QPointF pan;
    bool operator==(const PlotView&) const = default;
};

constexpr double kMinZoom = 1.0 / 64, kMaxZoom = 1024;
// Pixels of a picture drawn for a file per logical pixel (--scale).
constexpr double kMinScale = 0.25, kMaxScale = 16;

// Magnifies by `factor` keeping the plot point under `at` (logical pixels of
// a picture of `size`) where it is; the magnification stays within
// kMinZoom..kMaxZoom, and at 1 the plot is where it started.
PlotView zoomAbout(const PlotView& v, double factor, QPointF at, QSize size);

// "Tolvane", then " - Paused", " - 4x", " - pinned" for the states that hold.
QString stateTitle(bool paused, double zoom, bool pinned = false);
// A magnification as the title and full screen's note show it ("2x", "1x").
QString zoomText(double zoom);

} // namespace tolvane
