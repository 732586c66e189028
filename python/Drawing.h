#pragma once
// One picture drawn from a scene, as tolvane-render draws it, kept in memory
// for the Python module: the image, the points as plotted, the engines'
// reports, what the command said, and the drawing calls for the vector
// formats. No Python here: the module calls it with the GIL released.
#include "app/Scene.h"
#include "surface/Canvas.h"
#include "surface/CanvasRecorder.h"

#include <QImage>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tolvane::py {

struct Drawing {
    Scene scene; // with the seed the clock gave when it had none
    QImage image;
    std::vector<PlotPoint> points;
    std::vector<EngineReport> reports;
    QStringList messages;
    std::optional<CanvasOps> ops; // none: past the vector formats' bound
    double scale = 1;
    SceneOutcome outcome;
    bool stopped = false; // `stop` answered true during the run

    Drawing() = default;
    Drawing(Drawing&&) = default;
    Drawing& operator=(Drawing&&) = default;
    // Hands the memory of its points and calls on to the next picture: fresh
    // pages cost more than a small picture's whole drawing.
    ~Drawing();
};

struct DrawLimits {
    double scale = 1;
    std::optional<int64_t> maxSteps;
    std::optional<uint64_t> maxPoints;
};

// Makes the application object the pictures need when there is none (on the
// offscreen platform unless QT_QPA_PLATFORM names another), with the
// process's C locale kept. Returns an empty text, or why it cannot.
QString ensureApplication();

// The state right after start-up with the options of `optionsFile`, read as
// tolvane-render --options reads it; `told` gets what start-up says.
State startedWith(const FileName& optionsFile, QStringList* told);

// Draws `scene`; `stop` is asked now and then while it runs and ends the
// run when it answers true. Thread-safe: each call has its own state,
// canvas and random source. Empty image: its memory could not be had.
Drawing drawPicture(const Scene& scene, const DrawLimits& limits,
                    const std::function<bool()>& stop = {});

// The picture as an image file of the format of `path`'s ending, written
// whole or not at all; false with `why` on failure.
bool savePicture(const Drawing& d, const FileName& path, QString* why);

// PNG bytes, for a notebook.
QByteArray pngBytes(const QImage& image);

} // namespace tolvane::py
