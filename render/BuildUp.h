#pragma once
// The build-up of a picture for --gif: snapshots of the surface at least every
// `interval_` of the command's engine time, thinned to every other one (and
// the interval doubled) whenever they pass twice the frames wanted, since a
// run's end time is known only when it ends.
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

    struct Shot {
        double t;
        QImage image;
    };
    int frames_;
    double interval_ = 0.001, next_ = 0;
    std::vector<Shot> shots_;
    QHash<QRgb, uchar> matched_;
    QList<QRgb> palette_;
};

} // namespace tolvane
