/*
 * Writes the --video file one frame at a time. frame opens the writer on the first picture and
 * adds each picture, framed when asked. step and finishBuildUp serve a build-up, and add serves a
 * sweep. hold repeats the last frame, and finish closes the file. Once failed_ is set, every later
 * call does nothing and returns false.
 */
#include "render/VideoOut.h"

#include "render/Outputs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolvane {

VideoOut::VideoOut(const RenderJob& job, QTextStream& err, double total)
    : job_(job), err_(err), total_(total) {}

// Drops the writer and sets failed_, so the error is printed only once.
void VideoOut::failed() {
    err_ << "cannot write " << job_.video.display() << ": "
         << (writer_ ? writer_->error() : QStringLiteral("the video could not be made"))
         << Qt::endl;
    writer_.reset();
    failed_ = true;
}

// The picture as one frame: opened with the first one, and centred in
// --frame's frame on the background.
bool VideoOut::frame(const QImage& shown, QRgb background) {
    if (failed_) return false;
    const QImage picture = band_ ? withBand(shown, *band_) : shown;
    // Opened once, at the size of --frame or else of the first picture, so every later picture
    // must fit that size.
    if (!opened_) {
        opened_ = true;
        const std::optional<VideoFormat> format = videoFormatOf(job_.video);
        if (!format) {
            failed();
            return false;
        }
        writer_.emplace(job_.video, *format);
        if (!writer_->open(job_.frame.isValid() ? job_.frame : picture.size(), job_.fps,
                           background)) {
            failed();
            return false;
        }
    }
    if (!job_.frame.isValid()) {
        if (writer_->addFrame(picture)) return true;
        failed();
        return false;
    }
    if (framed_.isNull()) {
        // One frame for every picture: the margins stay the background.
        framed_ = QImage(job_.frame, QImage::Format_RGB32);
        if (framed_.isNull()) {
            err_ << "cannot write " << job_.video.display()
                 << ": there is not the memory for a frame of " << job_.frame.width() << " x "
                 << job_.frame.height() << " pixels" << Qt::endl;
            writer_.reset();
            failed_ = true;
            return false;
        }
        // The background is made opaque for RGB32.
        framed_.fill(background | 0xff000000);
    }
    const QImage fitted = fittedPicture(picture, job_.frame);
    const QImage rgb = fitted.format() == QImage::Format_RGB32
                           ? fitted
                           : fitted.convertToFormat(QImage::Format_RGB32);
    // Clipped in case the fitted picture is larger than the frame.
    const int w = std::min(rgb.width(), framed_.width());
    const int h = std::min(rgb.height(), framed_.height());
    // A 600 x 400 picture in a 640 x 480 frame goes at x 20, y 40; each row is copied at 4 bytes a
    // pixel.
    const int x = (framed_.width() - w) / 2, y = (framed_.height() - h) / 2;
    for (int row = 0; row < h; ++row)
        std::memcpy(framed_.scanLine(y + row) + size_t(x) * 4, rgb.constScanLine(row),
                    size_t(w) * 4);
    if (writer_->addFrame(framed_)) return true;
    failed();
    return false;
}

bool VideoOut::hold() {
    // A hold of 2 s at 25 fps gives 50 repeats of the last frame.
    const int frames = int(std::lround(job_.hold * job_.fps));
    for (int i = 0; i < frames && !failed_; ++i)
        if (!writer_->repeatFrame()) failed();
    return !failed_;
}

void VideoOut::step(double t, const QImage& picture, QRgb background) {
    // Frame i (1 .. frames - 1) is the picture at the first step at or past
    // total * i / frames; the last one is the finished picture.
    int due = 0;
    // With frames 4 and total 10, the thresholds are 2.5, 5 and 7.5; a first step at t 6 makes due
    // 2, so one picture and one repeat, and taken_ becomes 2.
    while (taken_ + due < job_.frames - 1 && t >= total_ * (taken_ + due + 1) / job_.frames)
        ++due;
    if (due == 0 || failed_) return;
    if (!frame(picture, background)) return;
    for (int i = 1; i < due && !failed_; ++i)
        if (!writer_->repeatFrame()) failed();
    taken_ += due;
}

bool VideoOut::finishBuildUp(const QImage& finished, QRgb background) {
    if (!frame(finished, background)) return false;
    // The finished picture plus repeats up to the frame count, so the video always has exactly
    // frames frames before the hold.
    for (int i = taken_ + 1; i < job_.frames && !failed_; ++i)
        if (!writer_->repeatFrame()) failed();
    taken_ = job_.frames;
    return hold() && finish() == 0;
}

void VideoOut::add(const QImage& picture, QRgb background, bool last) {
    if (frame(picture, background) && last) hold();
}

int VideoOut::finish() {
    // The writer is only finished if nothing failed; it is released either way.
    if (!failed_ && writer_ && !writer_->finish()) failed();
    writer_.reset();
    return failed_ ? kStatusFile : 0;
}

} // namespace tolvane
