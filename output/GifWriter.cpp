/*
 * Encodes frames into a GIF through giflib, whose output callback keeps the bytes in memory or,
 * when a file is attached, passes them on in chunks of a megabyte. Each frame becomes palette
 * indices in current_, is compared with previous_ to find the changed rectangle, and only that
 * rectangle is written over the frame before; then the two buffers swap. The first error is kept
 * in the Encoder, and each later step returns early once it is set.
 */
#include "output/GifWriter.h"

#include "core/WholeFile.h"
#include "surface/Palette.h"

#include <QHash>

#include <gif_lib.h>

#include <algorithm>
#include <array>

namespace tolvane {

namespace {
// Not one of giflib's codes: a frame that held no picture.
constexpr int kEmptyFrame = -1;
} // namespace

struct GifWriter::Encoder {
    QByteArray bytes;
    WholeFile* file = nullptr; // bytes go on to it a chunk at a time
    bool writeFailed = false;
    GifFileType* gif = nullptr;
    int error = 0;
    QHash<QRgb, uint8_t> cache;

    static constexpr qsizetype kChunk = 1 << 20;

    // Output callback: appends, and once a megabyte is pending pushes it to the file; returning 0
    // on a failed write makes giflib report a write error.
    static int put(GifFileType* g, const GifByteType* data, int n) {
        auto* e = static_cast<Encoder*>(g->UserData);
        e->bytes.append(reinterpret_cast<const char*>(data), n);
        if (e->bytes.size() >= kChunk && !e->flush()) return 0; // giflib stops on a short write
        return n;
    }
    bool flush() {
        // Without a file the bytes stay in memory for finish(); with nothing pending it only
        // reports whether an earlier write failed.
        if (!file || bytes.isEmpty()) return !writeFailed;
        writeFailed = writeFailed || !file->write(bytes);
        bytes.clear();
        return !writeFailed;
    }
    bool ok(int r) {
        // Only the first failure is kept; with no encoder handle there is no error field to read,
        // so a write failure is recorded.
        if (r != GIF_OK && error == 0) error = gif ? gif->Error : E_GIF_ERR_WRITE_FAILED;
        return error == 0;
    }
};

GifWriter::GifWriter(QSize size, WholeFile& file, Theme theme) : GifWriter(size, theme) {
    enc_->file = &file;
    // The delegating constructor wrote the header into memory while no file was set, so it is sent
    // on now.
    enc_->flush();
}

GifWriter::GifWriter(QSize size, Theme theme)
    : size_(size.expandedTo(QSize(1, 1))), colours_(gifColours(theme)), enc_(new Encoder) {
    int err = 0;
    enc_->gif = EGifOpen(enc_.get(), &Encoder::put, &err);
    // The error is recorded and the frame buffers stay empty; addFrame returns on the error before
    // touching them.
    if (!enc_->gif) {
        enc_->error = err ? err : E_GIF_ERR_NOT_ENOUGH_MEM;
        return;
    }
    EGifSetGifVersion(enc_->gif, true);
    std::vector<GifColorType> colours;
    for (const QRgb c : colours_)
        colours.push_back({GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    const int bits = colours.size() > 16 ? 5 : 4;
    enc_->ok(EGifPutScreenDesc(enc_->gif, size_.width(), size_.height(), bits, 0, map));
    GifFreeMapObject(map);
    // Loop for ever.
    static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    enc_->ok(EGifPutExtensionLeader(enc_->gif, APPLICATION_EXT_FUNC_CODE)) &&
        enc_->ok(EGifPutExtensionBlock(enc_->gif, sizeof app, app)) &&
        enc_->ok(EGifPutExtensionBlock(enc_->gif, sizeof loop, loop)) &&
        enc_->ok(EGifPutExtensionTrailer(enc_->gif));
    previous_.assign(size_t(size_.width()) * size_.height(), 0);
    current_ = previous_;
}

GifWriter::~GifWriter() {
    if (enc_->gif) EGifCloseFile(enc_->gif, nullptr);
}

uint8_t GifWriter::indexOf(QRgb c) {
    // Alpha is forced opaque, so colours that differ only in alpha share one cache entry.
    c |= 0xFF000000;
    const auto it = enc_->cache.constFind(c);
    if (it != enc_->cache.constEnd()) return *it;
    int best = 0;
    long bestD = -1;
    for (size_t i = 0; i < colours_.size(); ++i) {
        const QRgb p = colours_[i];
        const long dr = qRed(p) - qRed(c), dg = qGreen(p) - qGreen(c), db = qBlue(p) - qBlue(c);
        const long d = dr * dr + dg * dg + db * db;
        // Squared RGB distance, ties going to the lower index: for (10,0,0) against black and
        // (255,0,0), 100 beats 60025, so black wins.
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = int(i);
        }
    }
    enc_->cache.insert(c, uint8_t(best));
    return uint8_t(best);
}

void GifWriter::addFrame(const QImage& image, int delayCs) {
    if (enc_->error) return;
    if (image.isNull()) {
        enc_->error = kEmptyFrame;
        return;
    }
    const int w = size_.width(), h = size_.height();
    // A frame of palette indices (the renderer's build-up keeps its frames
    // so) is mapped through its colour table, as its RGB pixels would be,
    // without making them.
    const bool indexed = image.format() == QImage::Format_Indexed8 && image.size() == size_ &&
                         !image.colorTable().isEmpty();
    // Any other image is converted to RGB32 and cut to the GIF's size from the top left.
    const QImage img =
        indexed || (image.size() == size_ && image.format() == QImage::Format_RGB32)
            ? image
            : image.convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(0, 0), size_));
    // All 256 possible indices are resolved once per frame, so the row loop is a plain table read.
    std::array<uint8_t, 256> lut{};
    if (indexed) {
        const QList<QRgb> table = img.colorTable();
        // Indices past the table read as opaque black, as in Qt's conversion.
        for (int i = 0; i < 256; ++i)
            lut[size_t(i)] = indexOf(i < table.size() ? table[i] : 0xFF000000);
    }
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        uint8_t* cur = &current_[size_t(y) * w];
        const uint8_t* prev = &previous_[size_t(y) * w];
        if (indexed) {
            const uchar* line = img.constScanLine(y);
            for (int x = 0; x < w; ++x)
                cur[x] = lut[line[x]];
        } else {
            // Runs of one colour are the rule: the last one is looked up once.
            const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            QRgb last = 0;
            uint8_t lastIndex = 0;
            bool known = false;
            for (int x = 0; x < w; ++x) {
                if (!known || line[x] != last) {
                    last = line[x];
                    lastIndex = indexOf(last);
                    known = true;
                }
                cur[x] = lastIndex;
            }
        }
        // The first frame has nothing to compare with, so every row counts in full.
        if (frames_ == 0) {
            x0 = 0;
            x1 = w - 1;
            y0 = std::min(y0, y);
            y1 = y;
            continue;
        }
        int first = 0;
        while (first < w && cur[first] == prev[first])
            ++first;
        if (first == w) continue;
        int lastX = w - 1;
        // Needs no bound: a differing pixel exists at or after `first`, so the scan stops there at
        // the latest.
        while (cur[lastX] == prev[lastX])
            --lastX;
        // The rectangle is the union of the rows' changed spans, and rows come in order, so y1
        // ends as the last changed row. Example: only x 3..5 of row 7 differ, giving a 3×1
        // rectangle at (3,7).
        x0 = std::min(x0, first);
        x1 = std::max(x1, lastX);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0; // nothing changed: one pixel carries the delay

    GraphicsControlBlock gcb{};
    // The earlier frame is left in place, so the small rectangle is drawn over it.
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = std::clamp(delayCs, 0, 65535);
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    const size_t len = EGifGCBToExtension(&gcb, ext);
    if (!enc_->ok(EGifPutExtension(enc_->gif, GRAPHICS_EXT_FUNC_CODE, int(len), ext))) return;
    const int rw = x1 - x0 + 1, rh = y1 - y0 + 1;
    // No local colour map: the global palette from the screen description applies.
    if (!enc_->ok(EGifPutImageDesc(enc_->gif, x0, y0, rw, rh, false, nullptr))) return;
    for (int y = y0; y <= y1; ++y)
        if (!enc_->ok(EGifPutLine(enc_->gif, &current_[size_t(y) * w + x0], rw))) return;
    // The new frame becomes the reference; the old buffer is reused, and each of its rows is
    // overwritten by the next frame.
    std::swap(previous_, current_);
    ++frames_;
}

bool GifWriter::finishFile(QString* error) {
    WholeFile* file = enc_->file;
    if (!file) {
        if (error) *error = QStringLiteral("the GIF is not written into a file");
        return false;
    }
    QString why;
    finish(&why);
    // Flushing comes after closing so the trailer written on close reaches the file too.
    const bool written = enc_->flush();
    if (!written || !why.isEmpty()) {
        file->abandon(why); // a short write keeps the file's own reason
        if (error) *error = file->error();
        return false;
    }
    if (!file->commit()) {
        if (error) *error = file->error();
        return false;
    }
    return true;
}

QByteArray GifWriter::finish(QString* error) {
    int err = 0;
    // Closing writes the trailer; a close error is kept only if nothing failed before.
    if (enc_->gif && EGifCloseFile(enc_->gif, &err) != GIF_OK && enc_->error == 0)
        enc_->error = err;
    // Cleared so the destructor does not close it a second time.
    enc_->gif = nullptr;
    // A short write of the file is told by the file, not as encoding.
    if (enc_->error && !enc_->writeFailed) {
        if (error)
            *error = QStringLiteral("the GIF could not be encoded (%1)")
                         .arg(enc_->error == kEmptyFrame
                                  ? QStringLiteral("a frame holds no picture")
                                  : QString::fromLatin1(GifErrorString(enc_->error)));
        return {};
    }
    // In file mode only the unflushed tail is left here, which finishFile then writes.
    return enc_->bytes;
}

} // namespace tolvane
