#pragma once
// How the window shows its picture: the picture's logical size, the zoom and
// pan, full screen, and drawing the picture again from what was recorded
// (the pinned one under it, or beside it at its left) whenever one of them
// or the screen's resolution changes. The widgets say how large the area is
// and show what is placed.
#include "app/PinnedPicture.h"
#include "core/Context.h"
#include "core/View.h"

#include <QPointF>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <utility>

namespace tolvane {

class PictureView {
  public:
    using Later = std::function<void(std::function<void()>)>;
    PictureView(Surface& surface, const PictureRecorder& picture, const PinnedPicture& pin,
                AskHost& ask, Later later);

    // The drawing area's size and device pixel ratio.
    std::function<QSize()> areaSize;
    std::function<double()> screenRatio;
    // Where the area shows the picture now; the view may have changed.
    std::function<void(QRect)> placed;
    // The zoom or pan changed (the title shows the zoom at once).
    std::function<void()> changed;
    // The height of the labels under the picture, in its logical pixels (0:
    // none): full screen fits the two together.
    std::function<int()> bandHeight;

    QSize pictureSize() const { return pictureSize_; }
    // What the area shows: the picture, and side by side the pinned one at
    // its left, as large.
    QSize shownSize() const;
    bool sideBySide() const { return sideBySide_; }
    // The pinned picture shown at the left (a null image: none), at the
    // picture's size and resolution.
    const VectorPanel& left() const { return left_; }
    // The labels under the picture at the left (until it is drawn again).
    void setLeftBand(const LabelBand* band) { left_.band = band; }
    const PlotView& view() const { return view_; }
    bool fullScreen() const { return fullScreen_; }

    // A new logical size (the graph scale, the window fitted), shown at
    // the next apply.
    void setPictureSize(QSize size) { pictureSize_ = size; }
    void setFullScreen(bool on) { fullScreen_ = on; }
    // The pinned picture beside this one instead of under it; drawn at once.
    void setSideBySide(bool on);
    // Places the picture for the area as it is now and draws it again when
    // its size, resolution or view changed (or always, when `force`).
    void apply(bool force = false);
    // Applies once pending events are handled; many asks, one apply.
    void schedule();

    // The user's zoom and pan; nothing happens without a recording to draw
    // again from.
    void setView(const PlotView& v);
    void zoomBy(double factor); // about the picture's centre
    void zoomAt(double factor, QPointF at);
    void panBy(QPointF by);
    // A picture is about to be drawn in `v` (a new one at its own size, a
    // scene in its own): the surface is set to it first.
    void startAt(const PlotView& v);
    // The picture as it stood after its first `calls` recorded calls (the
    // timeline), or whole (nullopt); kept through zoom, pan and full screen.
    void showCalls(std::optional<size_t> calls);
    std::optional<size_t> shownCalls() const { return calls_; }

  private:
    void tellNoPixels(double ratio);

    Surface& surface_;
    const PictureRecorder& picture_;
    const PinnedPicture& pin_;
    AskHost& ask_;
    Later later_;
    QSize pictureSize_;
    PlotView view_;
    bool fullScreen_ = false;
    bool sideBySide_ = false;
    VectorPanel left_;
    bool pending_ = false;
    std::optional<size_t> calls_;
    // The size and ratio whose pixels could not be had, last told.
    std::optional<std::pair<QSize, double>> refused_;
};

} // namespace tolvane
