/*
 * Keeps a picture as an RGB32 image sized in device pixels (the logical size times the device
 * pixel ratio). It draws lines, circles, text and images into it in palette colours, mapping
 * drawing coordinates to logical pixels through plot_. Each drawing call either uses the batch
 * painter that beginBatch opened or opens its own painter and ends it before returning; after a
 * painter ends, refreshBits re-reads the raw pixel pointer that writeBlock and stampText write
 * through. Every change widens a dirty rectangle in logical pixels, which takeDirty hands out and
 * resets. Resizing and resetting end any open batch, replace the image, reopen the batch, and keep
 * the old image when the new one cannot be made.
 */
#include "surface/Surface.h"

#include "surface/NumberFormat.h"
#include "surface/Palette.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace tolvane {

namespace {
// Gives tr() under the Surface translation context.
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(Surface)
};
// The painter caches glyphs up to this many device pixels, and draws larger
// ones as paths each time.
constexpr int kLargestCachedGlyph = 64;
// What the stamps of large text may hold at once.
constexpr qsizetype kStampBudget = 64 << 20;
} // namespace

QFont surfaceFont(double pointSize, double dpi) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // The pixel size comes from points at the surface's dpi: 9 pt at 96 dpi gives round(12.0) = 12
    // px. It is never below 1 px.
    f.setPixelSize(std::max(1, int(std::lround(pointSize * dpi / 72.0))));
    // Crisp, palette-coloured glyphs that look the same in every output.
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QSize devicePixels(QSize logical, double ratio) {
    // Past the largest int a side cannot be had anyway.
    auto side = [ratio](int n) {
        // Each side is rounded and held in 1..INT_MAX: 100 x 50 at ratio 1.5 gives 150 x 75, and a
        // zero side still gives 1.
        return int(std::clamp(std::round(n * ratio), 1.0, double(INT_MAX)));
    };
    return QSize(side(logical.width()), side(logical.height()));
}

QString pictureMemoryText(QSize logical, double ratio) {
    const QSize device = devicePixels(logical, ratio);
    // Four bytes a pixel, as for RGB32, computed in 64 bits so large sides do not overflow. The
    // MiB figure rounds up, so 150 x 75 (45000 bytes) shows as 1 MiB.
    const uint64_t bytes = uint64_t(device.width()) * uint64_t(device.height()) * 4;
    return Txt::tr("cannot make a picture of %1 x %2 pixels: there is not the memory for it (%3 "
                   "bytes, about %4 MiB)")
        .arg(QString::number(device.width()), QString::number(device.height()),
             QString::number(bytes), QString::number((bytes + (1 << 20) - 1) >> 20));
}

Surface::Surface(QSize size, double dpi, double pixelRatio)
    : dpi_(dpi), ratio_(pixelRatio > 0 && std::isfinite(pixelRatio) ? pixelRatio : 1),
      font_(surfaceFont(9, dpi)) {
    // Called before resize, which fills the new image with shown_.back.
    showColours();
    // Without the memory the image stays null; the caller asks image().
    resize(size);
}

Surface::~Surface() = default;

bool Surface::resize(QSize size) {
    // A painter kept open for a batch belongs to the image being replaced.
    const bool batched = batch_ != nullptr;
    endBatch();
    const bool made = resizeImage(size, ratio_);
    // The batch is reopened even when the new image could not be made; it then opens on the old
    // image that was kept.
    if (batched) beginBatch();
    return made;
}

bool Surface::resizeImage(QSize size, double ratio) {
    // The logical size is at least 1 x 1. The new image is allocated before anything changes, so a
    // failed allocation leaves the old image, size and ratio as they were.
    const QSize logical = size.expandedTo(QSize(1, 1));
    QImage made(devicePixels(logical, ratio), QImage::Format_RGB32);
    if (made.isNull()) return false; // the picture there is stays whole
    const QImage old = std::exchange(img_, std::move(made));
    logical_ = logical;
    ratio_ = ratio;
    // Dots per metre of the device pixels: 96 dpi at ratio 2 gives round(192 / 0.0254) = 7559.
    const int dpm = int(std::lround(dpi_ * ratio_ / 0.0254));
    img_.setDotsPerMeterX(dpm);
    img_.setDotsPerMeterY(dpm);
    img_.setDevicePixelRatio(ratio_);
    img_.fill(shown_.back);
    // The old picture is drawn at the top-left at its own device pixel ratio; any area beyond it
    // keeps the background fill.
    if (!old.isNull()) {
        QPainter p(&img_);
        p.drawImage(0, 0, old);
    }
    // The pointer must be read from the new image before any direct pixel write.
    refreshBits();
    // plot_ is given the new logical size so its mapping follows it.
    plot_.remap(logical_);
    takeDirty(); // what was changed in the old image is all in the new one
    markDirty(QRect(QPoint(0, 0), logical_));
    return true;
}

void Surface::stampText(QPointF baseline, const QString& text) {
    refreshBits();
    // The device position is split into a whole pixel and a fraction. The fraction is part of the
    // cache key, so the same text at another sub-pixel offset gets its own mask.
    const double X = baseline.x() * ratio_, Y = baseline.y() * ratio_;
    const double ix = std::floor(X), iy = std::floor(Y);
    const double fx = X - ix, fy = Y - iy;
    // NUL separators keep the fields from running into each other, and 17 significant digits keep
    // distinct doubles distinct in the key.
    const QString key = text + QChar(0) + font_.key() + QChar(0) +
                        QString::number(ratio_, 'g', 17) + QChar(0) + QString::number(fx, 'g', 17) +
                        QChar(0) + QString::number(fy, 'g', 17);
    auto it = stamps_.constFind(key);
    if (it == stamps_.constEnd()) {
        // The budget is checked only on a miss and before adding, so the cache may pass the budget
        // by one mask. When it does, the whole cache is dropped at once on the next miss.
        if (stampBytes_ > kStampBudget) {
            stamps_.clear();
            stampBytes_ = 0;
        }
        const QRectF b = QFontMetricsF(font_).boundingRect(text);
        // The mask covers the text's bounding box in device pixels, plus a margin of 2 +
        // ceil(ratio) on each side and one more pixel for rounding.
        const int margin = 2 + int(std::ceil(ratio_));
        const QPoint offset(int(std::floor(b.left() * ratio_)) - margin,
                            int(std::floor(b.top() * ratio_)) - margin);
        const QSize size(int(std::ceil(b.width() * ratio_)) + 2 * margin + 1,
                         int(std::ceil(b.height() * ratio_)) + 2 * margin + 1);
        QImage mask(size, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        mask.setDevicePixelRatio(ratio_);
        {
            QPainter p(&mask);
            // Crisp and in the palette colour, as the smaller text is.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(font_);
            p.setPen(Qt::white);
            // The text is drawn in white on transparent at the fraction, shifted by the mask's
            // offset, so the baseline lands at (ix, iy) + offset inside the mask. The mask's ratio
            // turns these logical coordinates back into device pixels.
            p.drawText(QPointF((fx - offset.x()) / ratio_, (fy - offset.y()) / ratio_), text);
        }
        stampBytes_ += mask.sizeInBytes();
        it = stamps_.insert(key, Stamp{mask, offset});
    }
    const QImage& mask = it->mask;
    // The mask is copied straight into bits_, and each pixel with alpha of at least 128 is set to
    // the foreground colour. Rows and columns outside the image are skipped, so text may hang over
    // any edge.
    const int x0 = int(ix) + it->offset.x(), y0 = int(iy) + it->offset.y();
    const QRgb c = shown_.fore.rgb();
    const int maxX = img_.width(), maxY = img_.height();
    for (int y = std::max(0, -y0); y < mask.height() && y0 + y < maxY; ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        uint32_t* row = bits_ + qsizetype(y0 + y) * stride_;
        for (int x = std::max(0, -x0); x < mask.width() && x0 + x < maxX; ++x)
            if (qAlpha(m[x]) >= 128) row[x0 + x] = c;
    }
}

bool Surface::reset(QSize size, double pixelRatio) {
    const bool batched = batch_ != nullptr;
    endBatch();
    const double ratio = pixelRatio > 0 && std::isfinite(pixelRatio) ? pixelRatio : 1;
    const QSize logical = size.expandedTo(QSize(1, 1));
    bool made = true;
    // With the same ratio and logical size and an image present, the dirty area is emptied and the
    // image is cleared in place, which marks all of it dirty again.
    if (ratio == ratio_ && logical == logical_ && !img_.isNull()) {
        // The same image again (a zoom, a pan): its memory is reused.
        takeDirty();
        clear();
        plot_.remap(logical_);
    } else {
        // Nothing of the old picture is kept: its memory is given up before
        // the new image is made, and taken back when that cannot be.
        QImage old = std::exchange(img_, QImage());
        made = resizeImage(logical, ratio);
        if (made) {
            stamps_.clear(); // drawn for the old ratio
            stampBytes_ = 0;
        } else {
            // On failure the old image comes back with its logical size and ratio, which
            // resizeImage leaves untouched when it fails.
            img_ = std::move(old);
            refreshBits();
        }
    }
    if (batched) beginBatch();
    return made;
}

void Surface::drawImage(const QImage& image) {
    std::optional<QPainter> own;
    QPainter& p = batch_ ? *batch_ : own.emplace(&img_);
    // The whole image is scaled into the logical rectangle, whatever its own size.
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(logical_)), image, QRectF(image.rect()));
    if (own) {
        own->end();
        refreshBits();
    }
    markDirty(QRect(QPoint(0, 0), logical_));
}

void Surface::setView(double zoom, QPointF pan) {
    plot_.setView(zoom, pan, logical_);
}

void Surface::writeBlock(int ix, int iy, QRgb c) {
    // Below a ratio of 1 several logical pixels share a device pixel; a point
    // still takes one.
    const int x0 = int(std::floor(ix * ratio_));
    // The block of device pixels a logical pixel covers, at least one in each direction. At ratio
    // 1.5, ix 1 covers columns 1 and 2; at ratio 0.5, ix 3 covers column 1 alone.
    const int x1 = std::max(x0 + 1, int(std::floor((ix + 1) * ratio_)));
    const int y0 = int(std::floor(iy * ratio_));
    const int y1 = std::max(y0 + 1, int(std::floor((iy + 1) * ratio_)));
    const int maxX = img_.width(), maxY = img_.height();
    // Writes past the right or bottom edge are dropped.
    for (int y = y0; y < y1 && y < maxY; ++y)
        for (int x = x0; x < x1 && x < maxX; ++x)
            bits_[qsizetype(y) * stride_ + x] = c;
}

void Surface::setFontPointSize(double points) {
    // Only the font changes. Text already drawn stays, and cached stamps remain valid because the
    // font's key is part of each stamp's key.
    font_ = surfaceFont(points, dpi_);
}

void Surface::markDirty(const QRect& r) {
    // Kept in logical pixels, clipped to the picture, with inclusive right and bottom edges; an
    // area wholly outside changes nothing.
    const QRect c = r.intersected(QRect(QPoint(0, 0), logical_));
    if (c.isEmpty()) return;
    dx0_ = std::min(dx0_, c.left());
    dy0_ = std::min(dy0_, c.top());
    dx1_ = std::max(dx1_, c.right());
    dy1_ = std::max(dy1_, c.bottom());
}

QRect Surface::takeDirty() {
    // The reset state (left INT32_MAX, right -1) reads as empty, so a second call in a row gives
    // an empty rectangle.
    if (dx1_ < dx0_ || dy1_ < dy0_) return {};
    const QRect r(QPoint(dx0_, dy0_), QPoint(dx1_, dy1_));
    dx0_ = dy0_ = INT32_MAX;
    dx1_ = dy1_ = -1;
    return r;
}

void Surface::refreshBits() {
    bits_ = reinterpret_cast<uint32_t*>(img_.bits());
    stride_ = img_.bytesPerLine() / 4;
    w_ = logical_.width();
    h_ = logical_.height();
}

void Surface::setBackColor(QColor c) {
    back_ = c;
    showColours();
    // Setting the background clears the picture, so it shows in the new colour at once.
    clear();
}

void Surface::clear() {
    renewLegend();
    // An underlay of the image's exact device size is copied byte for byte; both are RGB32 of
    // equal size, so their byte counts match. Otherwise the image is filled with the background
    // colour.
    if (!underlay_.isNull() && underlay_.size() == img_.size())
        std::memcpy(img_.bits(), underlay_.constBits(), size_t(img_.sizeInBytes()));
    else
        img_.fill(shown_.back);
    refreshBits();
    markDirty(QRect(QPoint(0, 0), logical_));
    // Clearing also sends the text cursor back to 0,0.
    cx_ = 0;
    cy_ = 0;
}

void Surface::renewLegend() {
    // The list is emptied once, by whichever of clear or legend comes first after the flag is set.
    if (!legendRenewed_) return;
    legendRenewed_ = false;
    legend_.clear();
}

void Surface::legend(int palette, const QString& meaning) {
    renewLegend();
    const LegendEntry entry{palette, meaning};
    // An entry with the same palette and meaning is not added again, so repeated calls keep one
    // entry.
    if (std::find(legend_.begin(), legend_.end(), entry) == legend_.end()) legend_.push_back(entry);
}

QRgb Surface::shownColour(int palette) const {
    // Indices outside 0..15 show in the foreground colour.
    if (palette < 0 || palette > 15) return shown_.fore.rgb();
    return shown_.palette[palette];
}

void Surface::setUnderlay(const QImage& underlay) {
    underlay_ = underlay.isNull() ? QImage() : underlay.convertToFormat(QImage::Format_RGB32);
}

QImage dimmed(const QImage& image, Theme theme) {
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    // Each channel moves two thirds of the way to the theme's background. In Light, 0 becomes 255
    // + (0 - 255) / 3 = 170; in Dark, 255 becomes 85.
    const int to = theme == Theme::Light ? 255 : 0;
    const auto dim = [to](int c) { return to + (c - to) / 3; };
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = qRgb(dim(qRed(row[x])), dim(qGreen(row[x])), dim(qBlue(row[x])));
    }
    return out;
}

void Surface::setCoordinates(double left, double top, double right, double bottom) {
    plot_.setCoordinates(left, top, right, bottom, logical_);
}

void Surface::LOCATE(double x, double y) {
    cx_ = float(x);
    cy_ = float(y);
}

void Surface::printText(const QString& text, Sep sep) {
    const QFontMetrics fm(font_);
    // The text is logged at the cursor in drawing coordinates, before any check of whether it
    // lands on the image.
    if (textLog_) textLog_->push_back({QPointF(cx_, cy_), text});
    const double px = std::floor(pixelX(cx_));
    const double py = std::floor(pixelY(cy_));
    // Drawing is skipped for empty text and for positions that are not finite or lie beyond a
    // million pixels, which keeps them within int range. The cursor still advances below.
    if (!text.isEmpty() && std::isfinite(px) && std::isfinite(py) && px > -1e6 && px < 1e6 &&
        py > -1e6 && py < 1e6) {
        std::optional<QPainter> own;
        QPainter& p = batch_ ? *batch_ : own.emplace(&img_);
        // Above the glyph cache size the text is stamped from a cached mask instead. Any painter
        // opened by this call is closed first, so the direct pixel writes come after it.
        if (font_.pixelSize() * ratio_ > kLargestCachedGlyph) {
            own.reset();
            stampText(QPointF(px, py + fm.ascent()), text);
        } else {
            p.setFont(font_);
            p.setPen(shown_.fore);
            p.drawText(QPointF(px, py + fm.ascent()), text);
        }
        if (own) {
            own->end();
            refreshBits();
        }
        // The dirty width is the advance plus one average character, grown by a pixel each way.
        markDirty(
            QRect(int(px), int(py), fm.horizontalAdvance(text) + fm.averageCharWidth(), fm.height())
                .adjusted(-1, -1, 1, 1));
    }
    // The cursor advance uses the text's width and the font's height in logical pixels, with the
    // map's current scale and left edge.
    advanceCursor(cx_, cy_, fm.horizontalAdvance(text), fm.averageCharWidth(), fm.height(), sep,
                  plot_.map.mapLeft, plot_.map.sx, plot_.map.sy);
}

namespace {

// Cohen-Sutherland clipping of a segment to a rectangle, in pixel space. Each
// cut puts one coordinate exactly on the border and takes the other from the
// slope, which stays accurate for end points far outside the image.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin,
                 double xmax, double ymax) {
    // Outcode bits: 1 left, 2 right, 4 above, 8 below.
    auto code = [&](double x, double y) {
        int c = 0;
        if (x < xmin)
            c |= 1;
        else if (x > xmax)
            c |= 2;
        if (y < ymin)
            c |= 4;
        else if (y > ymax)
            c |= 8;
        return c;
    };
    int c1 = code(x1, y1), c2 = code(x2, y2);
    // Each cut leaves its end point on a border, so an end needs at most two cuts; eight rounds
    // bound the loop.
    for (int guard = 0; guard < 8; ++guard) {
        if (!(c1 | c2)) return true;
        if (c1 & c2) return false;
        const int out = c1 ? c1 : c2;
        double x, y;
        if (out & 8) {
            x = x1 + (x2 - x1) * ((ymax - y1) / (y2 - y1));
            y = ymax;
        } else if (out & 4) {
            x = x1 + (x2 - x1) * ((ymin - y1) / (y2 - y1));
            y = ymin;
        } else if (out & 2) {
            y = y1 + (y2 - y1) * ((xmax - x1) / (x2 - x1));
            x = xmax;
        } else {
            y = y1 + (y2 - y1) * ((xmin - x1) / (x2 - x1));
            x = xmin;
        }
        // A cut that gives a non-finite coordinate rejects the segment.
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        if (out == c1) {
            x1 = x;
            y1 = y;
            c1 = code(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = code(x2, y2);
        }
    }
    return !(c1 | c2);
}

} // namespace

void Surface::line(float x1, float y1, float x2, float y2, int palette) {
    // The cursor moves to the end point even when the palette index is bad or nothing is drawn.
    cx_ = x2;
    cy_ = y2;
    if (!isPaletteIndex(palette)) return;
    double ax = pixelX(x1), ay = pixelY(y1), bx = pixelX(x2), by = pixelY(y2);
    if (!(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by))) return;
    // The segment is clipped to one pixel beyond each side, so a line running off the image still
    // reaches its edge pixels after flooring.
    if (!clipSegment(ax, ay, bx, by, -1, -1, w_, h_)) return;
    std::optional<QPainter> own;
    QPainter& p = batch_ ? *batch_ : own.emplace(&img_);
    // Width 0 gives a one-pixel cosmetic pen.
    p.setPen(QPen(QColor(shown_.palette[palette]), 0));
    const QPoint a(int(std::floor(ax)), int(std::floor(ay)));
    const QPoint b(int(std::floor(bx)), int(std::floor(by)));
    p.drawLine(a, b);
    if (own) {
        own->end();
        refreshBits();
    }
    // The dirty area is the segment's bounding box grown by a pixel.
    markDirty(QRect(a, b).normalized().adjusted(-1, -1, 1, 1));
}

void Surface::circle(float x, float y, float radius, int palette) {
    cx_ = x;
    cy_ = y;
    if (!isPaletteIndex(palette)) return;
    const double px = pixelX(x), py = pixelY(y);
    // The radius uses the horizontal scale only.
    const double pr = std::fabs(double(radius) * plot_.map.sx);
    if (!(std::isfinite(px) && std::isfinite(py) && std::isfinite(pr))) return;
    // Skip a circle whose outline and (solid) interior miss the image.
    const double nx = std::clamp(px, 0.0, w_), ny = std::clamp(py, 0.0, h_);
    const double nearest = std::hypot(px - nx, py - ny);
    const double fx = std::max(std::fabs(px), std::fabs(px - w_));
    const double fy = std::max(std::fabs(py), std::fabs(py - h_));
    const double farthest = std::hypot(fx, fy);
    // Example: in a 100 x 100 picture, a circle at (50, 50) of radius 200 has nearest 0 and
    // farthest about 70.7. Its outline lies wholly outside, so it is drawn only when filled solid.
    if (nearest > pr + 1) return;
    if (pr > farthest + 1 && !fillSolid_) return;
    // Radii past ten million pixels are not drawn at all.
    if (pr > 1e7) return;
    std::optional<QPainter> own;
    QPainter& p = batch_ ? *batch_ : own.emplace(&img_);
    p.setPen(QPen(QColor(shown_.palette[palette]), 0));
    p.setBrush(fillSolid_ ? QBrush(shown_.fill) : QBrush(Qt::NoBrush));
    // The circle is centred on the middle of the floored pixel.
    const QPointF c(std::floor(px) + 0.5, std::floor(py) + 0.5);
    p.drawEllipse(c, pr, pr);
    if (own) {
        own->end();
        refreshBits();
    }
    const double reach = pr + 2;
    markDirty(QRectF(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach).toAlignedRect());
}

bool Surface::beginBatch() {
    // Batches do not nest: a second call keeps the open painter and returns false.
    if (batch_) return false; // an outer batch is open already
    batch_ = std::make_unique<QPainter>(&img_);
    refreshBits();
    return true;
}

void Surface::endBatch() {
    // A second call does nothing.
    if (!batch_) return;
    batch_->end();
    batch_.reset();
    refreshBits();
}

} // namespace tolvane
