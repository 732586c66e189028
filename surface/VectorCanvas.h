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

#include <span>
#include <unordered_set>
#include <vector>

class QPaintDevice;

namespace tolvane {

class CanvasOps;
struct LabelBand;

class VectorCanvas : public Canvas {
  public:
    // Draws on `device`, whose whole area shows the logical size, in the
    // colours `theme` shows (Palette.h: ShownColours).
    VectorCanvas(QPaintDevice& device, QSize logical, double dpi = 96, Theme theme = Theme::Dark);
    // Draws through a painter already begun (a page, a picture beside
    // another), into `target` in its coordinates; finish leaves it as it was.
    VectorCanvas(QPainter& painter, const QRect& target, QSize logical, double dpi = 96,
                 Theme theme = Theme::Dark);
    ~VectorCanvas() override;
    VectorCanvas(const VectorCanvas&) = delete;
    VectorCanvas& operator=(const VectorCanvas&) = delete;

    // Draws what is pending and ends the painter; nothing may follow.
    void finish();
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

    QPainter own_;
    QPainter& painter_;
    bool borrowed_ = false, finished_ = false;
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

// The recorded picture as an SVG document or a one-page PDF of its logical
// size (at `dpi`); `title` names the document.
// A plot magnified by `zoom` and moved by `pan` as the raster canvas shows it,
// in the colours of `theme`.
// One picture of a vector file: its calls (or, where they were not kept, its
// pixels) at its logical size, view and underlay. A file of two shows them
// side by side, the first at the left.
struct VectorPanel {
    const CanvasOps* ops = nullptr;
    QImage image = {};
    QSize logical = {};
    double zoom = 1;
    QPointF pan = {};
    QImage underlay = {};
    const LabelBand* band = nullptr; // the labels under it; null: none
};

// The panels side by side, top-aligned, no gap, each with its labels under
// it: their logical size.
QSize panelsSize(std::span<const VectorPanel> panels);
// Draws the panels through `painter` into `target`, which shows their
// logical size (`panelsSize`): the calls as vectors, text as text.
void paintPanels(QPainter& painter, const QRect& target, std::span<const VectorPanel> panels,
                 double dpi, Theme theme);
QByteArray svgBytes(std::span<const VectorPanel> panels, const QString& title, double dpi,
                    Theme theme);
QByteArray pdfBytes(std::span<const VectorPanel> panels, const QString& title, double dpi,
                    Theme theme);

QByteArray svgBytes(const CanvasOps& ops, QSize logical, const QString& title, double dpi = 96,
                    double zoom = 1, QPointF pan = {}, const QImage& underlay = {},
                    Theme theme = Theme::Dark);
QByteArray pdfBytes(const CanvasOps& ops, QSize logical, const QString& title, double dpi = 96,
                    double zoom = 1, QPointF pan = {}, const QImage& underlay = {},
                    Theme theme = Theme::Dark);

} // namespace tolvane
