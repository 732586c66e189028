#pragma once
// The picture pinned for comparison: kept as it was drawn and shown dimmed
// under the pictures after it, without its text rows (which would run into
// theirs), drawn again whenever they are; or, side by side, at their left as
// it was drawn.
#include "surface/CanvasRecorder.h"
#include "surface/LabelBand.h"
#include "surface/Surface.h"
#include "surface/VectorCanvas.h"

#include <QImage>
#include <QSize>

namespace tolvane {

class PinnedPicture {
  public:
    // `pinned` is the state's flag (the menu's check mark and the title
    // read it).
    explicit PinnedPicture(bool& pinned) : pinned_(pinned) {}

    // Pins the picture shown, or lets go of the pinned one.
    void toggle(const PictureRecorder& picture, Surface& surface);
    bool pinned() const { return pinned_; }
    // The pinned picture's scene in a sentence (describeScene), for the
    // labels' comparison; empty when not known.
    void describe(const QString& scene) { described_ = scene; }
    const QString& described() const { return described_; }
    // Its labels as they stood when it was pinned, and the legend its
    // surface kept, for its band beside the picture.
    void keepLabels(LabelBand band, std::vector<LegendEntry> legend) {
        labels_ = std::move(band);
        legend_ = std::move(legend);
    }
    const LabelBand& labels() const { return labels_; }
    const std::vector<LegendEntry>& legend() const { return legend_; }
    // Before the picture is drawn again at `size` and `ratio`: the pinned
    // one under it, drawn the same way without its text (or its pixels
    // scaled, text and all, when it was too large to keep). False when the
    // pixels cannot be had.
    bool drawUnder(Surface& surface, QSize size, double ratio) const;
    // The pinned picture as it was drawn, at `size` and `ratio` in the
    // surface's view and theme, for showing beside the picture: its image
    // and its calls (none when it was too large to keep; its pixels scaled
    // then). A null image when the pixels cannot be had.
    VectorPanel alone(const Surface& surface, QSize size, double ratio) const;

  private:
    bool& pinned_;
    CanvasOps ops_;
    bool complete_ = false;
    QImage image_;  // dimmed, as it was pinned
    QImage pixels_; // as it was pinned
    QString described_;
    LabelBand labels_;
    std::vector<LegendEntry> legend_;
};

} // namespace tolvane
