#pragma once
// The drawing surface: a persistent image with user coordinates, a text grid
// and the drawing operations every engine uses. It knows no widget; a window
// (or nothing at all, for tests and the renderer) shows the image through a
// SurfaceHost.
//
// Coordinates to pixels: with coordinates (left, top)-(right, bottom) on an
// image W x H pixels, a point (x, y) lands in pixel column
//   floor((x - left) * W / (right - left))
// and row floor((y - top) * H / (bottom - top)). Under the plot coordinates
// (-319, -199)-(319, 199) on the default 624-pixel-wide area, x = 0 is
// exactly 312.0 and lands in column 312, the first column right of centre;
// y = 0 lands in row floor(H / 2). Points whose pixel falls outside the image,
// or whose coordinates are not finite, are skipped.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace tolvane {

class SurfaceHost {
  public:
    virtual ~SurfaceHost() = default;
    virtual void setBusyPointer(bool busy) = 0;
    // Let the window system handle pending events, repainting included.
    virtual void yieldEvents() = 0;
    // Show at once what has been drawn (an engine has ended; a dialog may
    // follow and would otherwise cover a picture not yet on screen).
    virtual void showDrawn() {}
};

struct PrintedText {
    QPointF at; // user coordinates of the first character's top-left corner
    QString text;
};

struct PlotPoint {
    float x, y;
    int palette; // palette index, -1 for the foreground colour
};

class Surface {
  public:
    enum class Sep { None, Zone, EndLine };

    explicit Surface(QSize size = QSize(624, 392), double dpi = 96);

    // A new image of this size, holding what was drawn at its top left and
    // the background elsewhere; coordinates and colours are kept.
    void resize(QSize size);
    QSize size() const { return img_.size(); }
    double dpi() const { return dpi_; }
    const QImage& image() const { return img_; }
    QImage snapshot() const { return img_.copy(); }

    void setHost(SurfaceHost* host) { host_ = host; }

    void setBackColor(QColor c); // clears, as a change of background does
    QColor backColor() const { return back_; }
    void setForeColor(QColor c) { fore_ = c; }
    QColor foreColor() const { return fore_; }
    void setFillColor(QColor c) { fill_ = c; }
    void setFillSolid(bool solid) { fillSolid_ = solid; }

    void setFont(const QFont& f) { font_ = f; }
    const QFont& font() const { return font_; }
    // The text font at a point size (the graph scale changes it).
    void setFontPointSize(double points);

    void clear();
    void setCoordinates(double left, double top, double right, double bottom);
    void setTextGrid() { setCoordinates(0, 0, 79, 24); }
    double left() const { return left_; }
    double top() const { return top_; }
    double right() const { return right_; }
    double bottom() const { return bottom_; }

    void LOCATE(double x, double y);
    QPointF currentPosition() const { return {cx_, cy_}; }

    void printText(const QString& text, Sep sep = Sep::None);
    void printNumber(double value, Sep sep = Sep::None);
    void Captions(const QString& title, double x, double y);

    // One pixel in palette colour `palette` (0..15); no repaint.
    void pset(float x, float y, int palette) {
        ++points_;
        if (recorder_) recorder_->push_back({x, y, palette});
        if (sink_) sink_({x, y, palette});
        cx_ = x;
        cy_ = y;
        if (palette < 0 || palette > 15) return;
        writePixel(x, y, paletteRgb_[palette]);
    }
    // One pixel in the foreground colour.
    void psetFore(float x, float y);
    void line(float x1, float y1, float x2, float y2, int palette);
    void circle(float x, float y, float radius, int palette);

    // Keeps one painter open for the lines, circles and text drawn while it
    // lives, which would otherwise open one each; the pixels are the same.
    // Nothing may clear or resize the surface meanwhile.
    class PaintBatch {
      public:
        explicit PaintBatch(Surface& s);
        ~PaintBatch();
        PaintBatch(const PaintBatch&) = delete;
        PaintBatch& operator=(const PaintBatch&) = delete;

      private:
        Surface& s_;
        std::unique_ptr<QPainter> painter_;
    };

    void setBusyPointer();
    void setNormalPointer();
    void yield();

    // Pixel rectangle changed since the last call, and forget it.
    QRect takeDirty();

    // Plot-point calls since the last reset, and an optional list of them.
    uint64_t pointCount() const { return points_; }
    void resetPointCount() { points_ = 0; }
    void setRecorder(std::vector<PlotPoint>* rec) { recorder_ = rec; }
    // Or each one handed on as it is plotted.
    void setPointSink(std::function<void(const PlotPoint&)> sink) { sink_ = std::move(sink); }
    // Every text item printed, in order (for tests and tools that read it).
    void setTextLog(std::vector<PrintedText>* log) { textLog_ = log; }

    // Pixel position of a user coordinate (see the header comment).
    double pixelX(double x) const { return (x - left_) * sx_; }
    double pixelY(double y) const { return (y - top_) * sy_; }

  private:
    void writePixel(double x, double y, QRgb c) {
        const double px = (x - left_) * sx_;
        const double py = (y - top_) * sy_;
        // Written so that NaN fails every test.
        if (!(px >= 0 && px < w_ && py >= 0 && py < h_)) return;
        const int ix = int(px), iy = int(py);
        bits_[qsizetype(iy) * stride_ + ix] = c;
        if (ix < dx0_) dx0_ = ix;
        if (ix > dx1_) dx1_ = ix;
        if (iy < dy0_) dy0_ = iy;
        if (iy > dy1_) dy1_ = iy;
    }
    void markDirty(const QRect& r);
    void printItem(const QString& text, Sep sep);
    void refreshBits();

    QImage img_;
    double dpi_;
    uint32_t* bits_ = nullptr;
    qsizetype stride_ = 0;
    double w_ = 0, h_ = 0;
    double left_ = 0, top_ = 0, right_ = 79, bottom_ = 24;
    double sx_ = 1, sy_ = 1;
    float cx_ = 0, cy_ = 0;
    QColor back_ = Qt::black, fore_ = Qt::white, fill_ = Qt::white;
    bool fillSolid_ = false;
    QFont font_;
    QRgb paletteRgb_[16];
    SurfaceHost* host_ = nullptr;
    uint64_t points_ = 0;
    int dx0_ = INT32_MAX, dy0_ = INT32_MAX, dx1_ = -1, dy1_ = -1; // dirty pixels, inclusive
    std::vector<PlotPoint>* recorder_ = nullptr;
    std::function<void(const PlotPoint&)> sink_;
    std::vector<PrintedText>* textLog_ = nullptr;
    QPainter* batch_ = nullptr;
};

// The surface's text font at a point size for a given dpi.
QFont surfaceFont(double pointSize, double dpi);

} // namespace tolvane
