#pragma once
// The picture pinned for comparison: kept as it was drawn and shown dimmed
// under the pictures after it, drawn again whenever they are.
#include "surface/CanvasRecorder.h"
#include "surface/Surface.h"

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
    // Before the picture is drawn again at `size` and `ratio`: the pinned
    // one under it, drawn the same way (or its pixels scaled, when it was
    // too large to keep). False when the pixels cannot be had.
    bool drawUnder(Surface& surface, QSize size, double ratio) const;

  private:
    bool& pinned_;
    CanvasOps ops_;
    bool complete_ = false;
    QImage image_; // dimmed, as it was pinned
    QString described_;
};

} // namespace tolvane
