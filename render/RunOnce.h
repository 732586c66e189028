#pragma once
// One run of the command, as the window runs it, from the start-up state:
// the surface and its recorder set up, the scene drawn, the engines' reports
// printed, and the run's own outputs written.
#include "render/Renderer.h"

#include "surface/VectorCanvas.h"

#include <QImage>

namespace tolvane {

class BuildUp;
class CanvasOps;
struct LabelBand;
class VideoOut;

struct RunWants {
    BuildUp* buildUp = nullptr;       // records the picture's growth, written as --gif
    QImage* finished = nullptr;       // receives the finished picture
    CanvasOps* finishedOps = nullptr; // and its drawing calls, for a vector --out
    VideoOut* video = nullptr;        // takes the build-up's frames as they come, for --video
    double* commandTime = nullptr;    // receives the command's engine time
    QRgb* background = nullptr;       // receives the picture's background colour
    LabelBand* band = nullptr;        // receives the finished picture's labels (--labels)
    // A run of a sweep: a refusal's message also goes onto the picture's
    // last text row, and --out is written by the sweep.
    bool sweep = false;
    // The drawing calls kept whatever --out is (a picture to pin or to show
    // beside another).
    bool record = false;
    // --pin: the calls of a picture drawn dimmed under this one, without its
    // text; --beside: a picture written at the left of this one.
    const CanvasOps* pinned = nullptr;
    const VectorPanel* left = nullptr;
    // --pin with --labels: the pinned scene, named in the labels.
    const Scene* pinnedScene = nullptr;
};

// The run's status: 0, kStatusFile, kStatusUsage or kStatusStopped.
int runOnce(const RenderJob& job, const State& start, const Scene& scene, QTextStream& out,
            QTextStream& err, const RunWants& wants);

} // namespace tolvane
