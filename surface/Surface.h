#pragma once
// The raster canvas: a persistent image with user coordinates, a text grid
// and the drawing operations every engine uses. It knows no widget; a window
// (or nothing at all, for tests and the renderer) shows the image.
//
// Coordinates to pixels: with coordinates (left, top)-(right, bottom) on an
// image W x H logical pixels, a point (x, y) lands in pixel column
//   floor((x - left) * W / (right - left))
// and row floor((y - top) * H / (bottom - top)). Under the plot coordinates
// (-319, -199)-(319, 199) on the default 624-pixel-wide area, x = 0 is
// exactly 312.0 and lands in column 312, the first column right of centre;
// y = 0 lands in row floor(H / 2). Points whose pixel falls outside the image,
// or whose coordinates are not finite, are skipped.
//
// At a device pixel ratio r the image holds round(W r) x round(H r) pixels:
// text, lines and circles are drawn at that resolution, and a point covers
// the device pixels of its one logical pixel.
#include "surface/Canvas.h"
#include "surface/Palette.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace tolvane {

struct PrintedText {
    QPointF at; // user coordinates of the first character's top-left corner
    QString text;
};

// The device pixels of a picture of logical size `logical` at `ratio`.
QSize devicePixels(QSize logical, double ratio);
// What the user is told when the pixels of such a picture cannot be had:
// its size in device pixels and the memory they need.
QString pictureMemoryText(QSize logical, double ratio);

class Surface : public Canvas {
  public:
    explicit Surface(QSize size = QSize(624, 392), double dpi = 96, double pixelRatio = 1);
    ~Surface() override;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // A new image of this logical size, holding what was drawn at its top
    // left and the background elsewhere; coordinates and colours are kept.
    // False when its pixels cannot be had: the surface then keeps its image
    // and size as they were (pictureMemoryText says why).
    bool resize(QSize size);
    // A new empty image (the background) of this logical size at this device
    // pixel ratio, to draw the picture again; coordinates, colours, font and
    // view are kept, and a painter kept open for a batch moves with it.
    // False, with everything kept as it was, when its pixels cannot be had.
    bool reset(QSize size, double pixelRatio);
    // Covers the whole image with `image`, scaled.
    void drawImage(const QImage& image);
    QSize size() const override { return logical_; }
    double dpi() const override { return dpi_; }
    double pixelRatio() const { return ratio_; }
    const QImage& image() const { return img_; }
    QImage snapshot() const { return img_.copy(); }

    void setBackColor(QColor c) override;
    QColor backColor() const override { return back_; }
    void setForeColor(QColor c) override {
        fore_ = c;
        showColours();
    }
    QColor foreColor() const override { return fore_; }
    void setFillColor(QColor c) override {
        fill_ = c;
        showColours();
    }
    // The theme the picture is shown in (Palette.h: ShownColours); the
    // colours given stay what the canvas reports. The image changes at the
    // next clear or drawing call, not at once.
    void setTheme(Theme theme) {
        theme_ = theme;
        showColours();
    }
    Theme theme() const { return theme_; }
    // The background as the theme shows it.
    QColor shownBackColor() const { return shown_.back; }
    void setFillSolid(bool solid) override { fillSolid_ = solid; }

    void setFont(const QFont& f) { font_ = f; }
    const QFont& font() const { return font_; }
    void setFontPointSize(double points) override;

    void clear() override;
    // What a clear shows instead of the background while it has the image's
    // device size (a pinned picture under the new one); null: the background.
    void setUnderlay(const QImage& underlay);
    const QImage& underlay() const { return underlay_; }
    void setCoordinates(double left, double top, double right, double bottom) override;
    double left() const override { return plot_.left; }
    double top() const override { return plot_.top; }
    double right() const override { return plot_.right; }
    double bottom() const override { return plot_.bottom; }

    void LOCATE(double x, double y) override;
    QPointF currentPosition() const override { return {cx_, cy_}; }
    void printText(const QString& text, Sep sep = Sep::None) override;

    void line(float x1, float y1, float x2, float y2, int palette) override;
    void circle(float x, float y, float radius, int palette) override;

    // The picture's legend, each colour's meaning once in the order said.
    // A clear keeps it, as the picture is drawn again from its calls at
    // every zoom; while `renewed` is set (a picture command runs), the next
    // clear or legend starts it anew.
    void legend(int palette, const QString& meaning) override;
    const std::vector<LegendEntry>& legendEntries() const { return legend_; }
    void setLegendRenewed(bool renewed) { legendRenewed_ = renewed; }
    void setLegend(std::vector<LegendEntry> entries) { legend_ = std::move(entries); }
    // The colour the picture shows for a palette index (-1: the foreground).
    QRgb shownColour(int palette) const;

    // Logical pixel rectangle changed since the last call, and forget it.
    QRect takeDirty();

    // Every text item printed, in order (for tests and tools that read it).
    void setTextLog(std::vector<PrintedText>* log) { textLog_ = log; }

    // Pixel position of a user coordinate (see the header comment).
    double pixelX(double x) const { return plot_.pixelX(x); }
    double pixelY(double y) const { return plot_.pixelY(y); }

    // Magnifies what is drawn in any coordinates but the text grid's by
    // `zoom` about the centre of those coordinates, then moves it by `pan`
    // logical pixels, from the coordinates in force on; the text rows stay
    // where they are. The coordinates the canvas reports stay
    // those that were set.
    void setView(double zoom, QPointF pan = {});
    void setZoom(double zoom) { setView(zoom); }
    double zoom() const { return plot_.zoom; }
    QPointF pan() const { return plot_.pan; }

  protected:
    void plot(float x, float y, int palette) override {
        cx_ = x;
        cy_ = y;
        if (palette < 0 || palette > 15) return;
        writePixel(x, y, shown_.palette[palette]);
    }
    void plotFore(float x, float y) override {
        cx_ = x;
        cy_ = y;
        writePixel(x, y, shown_.fore.rgb());
    }
    bool beginBatch() override;
    void endBatch() override;

  private:
    void writePixel(double x, double y, QRgb c) {
        const double px = plot_.pixelX(x);
        const double py = plot_.pixelY(y);
        // Written so that NaN fails every test.
        if (!(px >= 0 && px < w_ && py >= 0 && py < h_)) return;
        const int ix = int(px), iy = int(py);
        if (ratio_ == 1)
            bits_[qsizetype(iy) * stride_ + ix] = c;
        else
            writeBlock(ix, iy, c);
        if (ix < dx0_) dx0_ = ix;
        if (ix > dx1_) dx1_ = ix;
        if (iy < dy0_) dy0_ = iy;
        if (iy > dy1_) dy1_ = iy;
    }
    void writeBlock(int ix, int iy, QRgb c);
    void showColours() { shown_.update(theme_, back_, fore_, fill_); }
    void renewLegend();
    bool resizeImage(QSize size, double ratio);
    // Text of glyphs over 64 device pixels, which the painter draws as
    // paths every time, drawn once into a mask and stamped from then on.
    void stampText(QPointF baseline, const QString& text);
    void markDirty(const QRect& r);
    void refreshBits();

    QImage img_;
    QImage underlay_;
    QSize logical_;
    double dpi_;
    double ratio_;
    uint32_t* bits_ = nullptr;
    qsizetype stride_ = 0;
    double w_ = 0, h_ = 0;
    PlotMap plot_;
    float cx_ = 0, cy_ = 0;
    QColor back_ = Qt::black, fore_ = Qt::white, fill_ = Qt::white;
    bool fillSolid_ = false;
    QFont font_;
    Theme theme_ = Theme::Dark;
    ShownColours shown_;
    int dx0_ = INT32_MAX, dy0_ = INT32_MAX, dx1_ = -1, dy1_ = -1; // dirty pixels, inclusive
    std::vector<PrintedText>* textLog_ = nullptr;
    std::vector<LegendEntry> legend_;
    bool legendRenewed_ = false;
    std::unique_ptr<QPainter> batch_;
    struct Stamp {
        QImage mask;
        QPoint offset; // of the mask's corner from the baseline's device pixel
    };
    QHash<QString, Stamp> stamps_;
    qsizetype stampBytes_ = 0;
};

// The picture with every colour two thirds of the way to the theme's
// background: at one third of its brightness in the dark theme, paled toward
// white in the light one.
QImage dimmed(const QImage& image, Theme theme = Theme::Dark);

// The surface's text font at a point size for a given dpi.
QFont surfaceFont(double pointSize, double dpi);

} // namespace tolvane
