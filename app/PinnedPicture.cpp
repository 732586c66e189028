/*
 * Keeps a pinned picture's recorded calls and pixels and brings it back for each later drawing.
 * toggle takes both from the recorder and surface, or drops every kept value. drawUnder replays
 * the calls dimmed into the surface's underlay before the picture is drawn again. alone replays
 * them on a separate surface for the side-by-side panel. When the recording was not complete, both
 * use the kept pixels scaled to the device size instead.
 */
#include "app/PinnedPicture.h"

namespace tolvane {

void PinnedPicture::toggle(const PictureRecorder& picture, Surface& surface) {
    pinned_ = !pinned_;
    if (pinned_) {
        ops_ = picture.ops();
        complete_ = picture.complete();
        pixels_ = surface.snapshot();
        image_ = dimmed(pixels_, surface.theme());
        surface.setUnderlay(image_);
    } else {
        ops_ = CanvasOps();
        described_.clear();
        labels_ = {};
        legend_.clear();
        complete_ = false;
        image_ = pixels_ = QImage();
        surface.setUnderlay({});
    }
}

bool PinnedPicture::drawUnder(Surface& surface, QSize size, double ratio) const {
    if (!pinned_) return true;
    if (!complete_) {
        // Too large a picture to keep: its pixels, scaled (none when they
        // cannot be had). Its text is in them and stays.
        surface.setUnderlay(image_.scaled(devicePixels(size, ratio)));
        return true;
    }
    surface.setUnderlay({});
    // The underlay is cleared first, so a failed reset returns false with no underlay left and
    // nothing replayed.
    if (!surface.reset(size, ratio)) return false;
    replay(ops_, surface, ReplayText::Skipped);
    surface.setUnderlay(dimmed(surface.image(), surface.theme()));
    return true;
}

VectorPanel PinnedPicture::alone(const Surface& surface, QSize size, double ratio) const {
    VectorPanel panel{.logical = size, .zoom = surface.zoom(), .pan = surface.pan()};
    if (!pinned_) return panel;
    if (!complete_) {
        panel.image = pixels_.scaled(devicePixels(size, ratio));
        panel.image.setDevicePixelRatio(ratio);
        return panel;
    }
    // A separate surface, so the shown surface keeps its own image and underlay while the pinned
    // calls are replayed.
    Surface own(size, surface.dpi(), ratio);
    if (own.image().isNull()) return panel;
    own.setView(surface.zoom(), surface.pan());
    own.setTheme(surface.theme());
    own.setForeColor(surface.foreColor());
    own.setTextGrid();
    replay(ops_, own);
    panel.image = own.image();
    panel.ops = &ops_;
    return panel;
}

} // namespace tolvane
