#include "app/PinnedPicture.h"

namespace tolvane {

void PinnedPicture::toggle(const PictureRecorder& picture, Surface& surface) {
    pinned_ = !pinned_;
    if (pinned_) {
        ops_ = picture.ops();
        complete_ = picture.complete();
        image_ = dimmed(surface.image(), surface.theme());
        surface.setUnderlay(image_);
    } else {
        ops_ = CanvasOps();
        described_.clear();
        complete_ = false;
        image_ = QImage();
        surface.setUnderlay({});
    }
}

bool PinnedPicture::drawUnder(Surface& surface, QSize size, double ratio) const {
    if (!pinned_) return true;
    if (!complete_) {
        // Too large a picture to keep: its pixels, scaled (none when they
        // cannot be had).
        surface.setUnderlay(image_.scaled(devicePixels(size, ratio)));
        return true;
    }
    surface.setUnderlay({});
    if (!surface.reset(size, ratio)) return false;
    replay(ops_, surface);
    surface.setUnderlay(dimmed(surface.image(), surface.theme()));
    return true;
}

} // namespace tolvane
