#include "app/PictureView.h"

#include <QCoreApplication>

#include <algorithm>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(frmTolvane)
};
} // namespace

PictureView::PictureView(Surface& surface, const PictureRecorder& picture, const PinnedPicture& pin,
                         AskHost& ask, Later later)
    : surface_(surface), picture_(picture), pin_(pin), ask_(ask), later_(std::move(later)),
      pictureSize_(surface.size()) {}

QSize PictureView::shownSize() const {
    return sideBySide_ ? QSize(2 * pictureSize_.width(), pictureSize_.height()) : pictureSize_;
}

void PictureView::setSideBySide(bool on) {
    sideBySide_ = on;
    if (!on) left_ = {};
    // A new picture's clear shows no pinned one under it meanwhile.
    if (on) surface_.setUnderlay({});
    apply(true);
}

void PictureView::apply(bool force) {
    pending_ = false;
    const double screenRatio = this->screenRatio ? this->screenRatio() : 1.0;
    QRect place(QPoint(0, 0), shownSize());
    double ratio = screenRatio;
    if (fullScreen_ && areaSize) {
        // Side by side, both fitted together; the labels under them.
        const int band = bandHeight ? std::max(0, bandHeight()) : 0;
        const FitPlacement fit = fitPicture(areaSize(), shownSize() + QSize(0, band));
        place = fit.rect;
        ratio = fit.scale * screenRatio;
    }
    const bool same = surface_.size() == pictureSize_ && surface_.pixelRatio() == ratio &&
                      surface_.zoom() == view_.zoom && surface_.pan() == view_.pan;
    if (force || !same) {
        // Where the pixels of the new image cannot be had, the picture
        // shown stays as it is and the user is told.
        bool made = true;
        if (picture_.complete()) {
            const double zoom = surface_.zoom();
            const QPointF pan = surface_.pan();
            surface_.setView(view_.zoom, view_.pan);
            // Beside it, the pinned picture is not under it too.
            if (sideBySide_) surface_.setUnderlay({});
            made = (sideBySide_ || pin_.drawUnder(surface_, pictureSize_, ratio)) &&
                   surface_.reset(pictureSize_, ratio);
            if (made)
                replay(picture_.ops(), surface_, ReplayText::Drawn, calls_.value_or(SIZE_MAX));
            else
                surface_.setView(zoom, pan);
        } else {
            // Too large a picture to keep: its pixels, as they are drawn,
            // are all there is (cut off or widened at a new size, as the
            // design has it, or scaled at a new resolution).
            view_ = {surface_.zoom(), surface_.pan()};
            if (surface_.pixelRatio() == ratio) {
                if (surface_.size() != pictureSize_) made = surface_.resize(pictureSize_);
            } else {
                const QImage kept = surface_.image();
                made = surface_.reset(pictureSize_, ratio);
                if (made) surface_.drawImage(kept);
            }
        }
        if (sideBySide_) {
            left_ = pin_.alone(surface_, pictureSize_, ratio);
            if (left_.image.isNull()) made = false;
        }
        if (made)
            refused_.reset();
        else
            tellNoPixels(ratio);
        surface_.takeDirty();
    }
    if (placed) placed(place);
}

void PictureView::tellNoPixels(double ratio) {
    // Said once for a size and resolution, however often the view is
    // placed again meanwhile; after the event that asked for it.
    const std::pair<QSize, double> request{pictureSize_, ratio};
    if (refused_ == request) return;
    refused_ = request;
    QString text = pictureMemoryText(pictureSize_, ratio);
    text[0] = text[0].toUpper();
    text += QStringLiteral(".\r\n") + Txt::tr("The picture shown is kept.");
    later_([&ask = ask_, text] { ask.message(text, kAppTitle, AskHost::Icon::Exclamation); });
}

void PictureView::schedule() {
    if (pending_) return;
    pending_ = true;
    later_([this] {
        if (pending_) apply();
    });
}

void PictureView::setView(const PlotView& v) {
    if (v == view_) return;
    if (!picture_.complete()) return; // nothing to draw again from
    view_ = v;
    schedule();
    if (changed) changed();
}

void PictureView::zoomBy(double factor) {
    const QPointF centre(pictureSize_.width() / 2.0, pictureSize_.height() / 2.0);
    zoomAt(factor, centre);
}

void PictureView::zoomAt(double factor, QPointF at) {
    setView(zoomAbout(view_, factor, at, pictureSize_));
}

void PictureView::panBy(QPointF by) {
    if (view_.zoom == 1) return; // a picture at its own size stays put
    setView({view_.zoom, view_.pan + by});
}

void PictureView::showCalls(std::optional<size_t> calls) {
    if (calls == calls_) return;
    calls_ = calls;
    if (picture_.complete()) apply(true);
}

void PictureView::startAt(const PlotView& v) {
    if (view_ == v && surface_.zoom() == v.zoom && surface_.pan() == v.pan) return;
    view_ = v;
    apply(true);
}

} // namespace tolvane
