#pragma once
// A sweep's values drawn by `--jobs` threads and taken in value order, so
// that the output, the files and a GIF's frames come as with one job.
#include "core/OrderedPool.h"

#include <QImage>
#include <QString>

namespace tolvane {

// One value of a sweep, run on its own: what it printed, its status and its
// picture.
struct SweepRun {
    int status = 0;
    QString out, err;
    QImage picture;
    QRgb background = 0xff000000;
};

class SweepPool : public OrderedPool<SweepRun> {
  public:
    SweepPool(int count, int threads, int ahead, Make draw);
};

} // namespace tolvane
