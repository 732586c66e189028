#pragma once
// A canvas drawn with a painter onto a vector device (an SVG generator, a PDF
// writer): the same picture as the raster canvas of the same logical size,
// scalable. Text stays text; the points of one colour between two other
// drawing calls go out as one path of one-pixel squares, not one element
// each.
#include "surface/Canvas.h"
#include "surface/Palette.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <unordered_set>
#include <vector>

class QPaintDevice;

namespace tolvane {

class CanvasOps;
struct LabelBand;

class VectorCanvas : public Canvas {
  public:
    // Draws on `device`, whose whole area shows the logical size, in the
    // colours `theme` shows (Palette.h: ShownColours). A page taller than
    // the picture (`pageHeight`) holds the picture at its top.
    VectorCanvas(QPaintDevice& device, QSize logical, double dpi = 96, Theme theme = Theme::Dark,
                 int pageHeight = 0);
    ~VectorCanvas() override;
    VectorCanvas(const VectorCanvas&) = delete;
    VectorCanvas& operator=(const VectorCanvas&) = delete;

    // Draws what is pending and ends the painter; nothing may follow.
    void finish();
    // The band under the picture, on a page made tall enough for it; drawn
    // over anything of the picture's that went past its bottom.
    void drawBand(const LabelBand& band);
    // The plot's magnification and pan, as the raster canvas takes them.
    void setView(double zoom, QPointF pan);
    // What a clear shows instead of the background (a pinned picture),
    // covering the whole area; null: the background.
    void setUnderlay(const QImage& underlay) { underlay_ = underlay; }

    QSize size() const override { return logical_; }
    double dpi() const override { return dpi_; }
    void setCoordinates(double left, double top, double right, double bottom) override;
    double left() const override { return plot_.left; }
    double top() const override { return plot_.top; }
    double right() const override { return plot_.right; }
    double bottom() const override { return plot_.bottom; }
    void clear() override;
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
    void setFillSolid(bool solid) override { fillSolid_ = solid; }
    void setFontPointSize(double points) override;
    void LOCATE(double x, double y) override;
    QPointF currentPosition() const override { return {cx_, cy_}; }
    void printText(const QString& text, Sep sep = Sep::None) override;
    void line(float x1, float y1, float x2, float y2, int palette) override;
    void circle(float x, float y, float radius, int palette) override;

  protected:
    void plot(float x, float y, int palette) override;
    void plotFore(float x, float y) override;

  private:
    void addPoint(float x, float y, QRgb colour);
    void flushPoints();
    double pixelX(double x) const { return plot_.pixelX(x); }
    double pixelY(double y) const { return plot_.pixelY(y); }
    void showColours() { shown_.update(theme_, back_, fore_, fill_); }

    QPainter painter_;
    QSize logical_;
    double dpi_;
    PlotMap plot_;
    float cx_ = 0, cy_ = 0;
    QColor back_ = Qt::black, fore_ = Qt::white, fill_ = Qt::white;
    Theme theme_;
    ShownColours shown_;
    QImage underlay_;
    bool fillSolid_ = false;
    QFont font_;
    // Points not yet drawn, per colour in the order first used: one path each.
    struct Pending {
        QRgb colour;
        std::unordered_set<quint64> pixels; // row << 32 | column
    };
    std::vector<Pending> pending_;
};

// A recorded picture as a page of a vector file: its logical size (at
// `dpi`), the title that names the document, the plot magnified by `zoom`
// and moved by `pan` as the raster canvas shows it, the underlay, the
// colours of `theme`, and the band under it (the page as much taller).
struct VectorPage {
    const CanvasOps& ops;
    QSize logical;
    QString title;
    double dpi = 96;
    double zoom = 1;
    QPointF pan = {};
    QImage underlay = {};
    Theme theme = Theme::Dark;
    const LabelBand* band = nullptr;
};

// The page as an SVG document or a one-page PDF.
QByteArray svgBytes(const VectorPage& page);
QByteArray pdfBytes(const VectorPage& page);

} // namespace tolvane
