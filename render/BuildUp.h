#pragma once
// The build-up of a picture for --gif: snapshots of the surface at the
// steps StepMarks keeps, in the GIF's palette.
#include "core/StepMarks.h"
#include "surface/Palette.h"

#include <QHash>
#include <QImage>
#include <QList>

#include <vector>

namespace tolvane {

class BuildUp {
  public:
    // Its snapshots hold the colours a picture of `theme` may hold.
    BuildUp(int frames, Theme theme);

    void step(double t, const QImage& image);

    // `frames_` pictures at times total * i / frames, i = 1 .. frames; the
    // last one is the finished picture.
    std::vector<QImage> pick(double total, const QImage& finished) const;

  private:
    QImage indexed(const QImage& image);
    uchar indexOf(QRgb c);

    int frames_;
    StepMarks<QImage> shots_;
    QHash<QRgb, uchar> matched_;
    QList<QRgb> palette_;
};

} // namespace tolvane
