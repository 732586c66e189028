#pragma once
// What every picture is drawn through: user coordinates, a text grid with a
// cursor, points, lines and circles in palette colours. Engines and commands
// know only this; the raster `Surface`, the `CanvasRecorder` and the
// `VectorCanvas` (SVG, PDF) draw it.
#include <QColor>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace tolvane {

struct PlotPoint {
    float x, y;
    int palette; // palette index, -1 for the foreground colour
};

// What one colour of a picture stands for ("node 1"), as the engine that
// draws it says.
struct LegendEntry {
    int palette; // palette index, -1 for the foreground colour
    QString meaning;
    bool operator==(const LegendEntry&) const = default;
};

// How user coordinates (left, top)-(right, bottom) land on a picture of
// `size` logical pixels: pixel = (x - mapLeft) * sx. The plot is magnified by
// `zoom` about the centre of the coordinates and moved by `pan` pixels; the
// text grid (0, 0)-(79, 24) never is.
struct CoordinateMap {
    double mapLeft, mapTop, sx, sy;
};
CoordinateMap mapCoordinates(double left, double top, double right, double bottom, QSize size,
                             double zoom = 1, QPointF pan = {});

// The coordinates a canvas was given, the view (zoom and pan) they are seen
// through, and the map to pixels they make together: what the raster and the
// vector canvas keep alike.
struct PlotMap {
    double left = 0, top = 0, right = 79, bottom = 24;
    double zoom = 1;
    QPointF pan;
    CoordinateMap map{0, 0, 1, 1}; // the corner pixel 0 maps from, zoomed

    void setCoordinates(double l, double t, double r, double b, QSize size);
    // A zoom or pan that is not a finite magnification is no view change.
    void setView(double z, QPointF p, QSize size);
    // The map again, for a picture of another size.
    void remap(QSize size) { setCoordinates(left, top, right, bottom, size); }
    double pixelX(double x) const { return (x - map.mapLeft) * map.sx; }
    double pixelY(double y) const { return (y - map.mapTop) * map.sy; }
};

class Canvas {
  public:
    enum class Sep { None, Zone, EndLine };

    virtual ~Canvas() = default;

    // Logical size in pixels and the resolution text is measured at.
    virtual QSize size() const = 0;
    virtual double dpi() const = 0;

    virtual void setCoordinates(double left, double top, double right, double bottom) = 0;
    void setTextGrid() { setCoordinates(0, 0, 79, 24); }
    virtual double left() const = 0;
    virtual double top() const = 0;
    virtual double right() const = 0;
    virtual double bottom() const = 0;

    virtual void clear() = 0;
    virtual void setBackColor(QColor c) = 0; // clears, as a change of background does
    virtual QColor backColor() const = 0;
    virtual void setForeColor(QColor c) = 0;
    virtual QColor foreColor() const = 0;
    virtual void setFillColor(QColor c) = 0;
    virtual void setFillSolid(bool solid) = 0;
    // The text font at a point size (the graph scale changes it).
    virtual void setFontPointSize(double points) = 0;

    virtual void LOCATE(double x, double y) = 0;
    virtual QPointF currentPosition() const = 0;
    virtual void printText(const QString& text, Sep sep = Sep::None) = 0;
    void printNumber(double value, Sep sep = Sep::None);
    void Captions(const QString& title, double x, double y);

    // One point in palette colour `palette` (0..15; others count but draw
    // nothing), or in the foreground colour.
    void pset(float x, float y, int palette) {
        counted(x, y, palette);
        plot(x, y, palette);
    }
    void psetFore(float x, float y) {
        counted(x, y, -1);
        plotFore(x, y);
    }
    virtual void line(float x1, float y1, float x2, float y2, int palette) = 0;
    virtual void circle(float x, float y, float radius, int palette) = 0;

    // Says what a colour stands for; a canvas that keeps a picture's labels
    // keeps it (the raster surface), the others let it pass or go.
    virtual void legend(int palette, const QString& meaning) {
        (void)palette;
        (void)meaning;
    }

    // Lets a canvas keep one painter open for the lines, circles and text
    // drawn while it lives; the picture is the same. Nothing may clear or
    // resize the canvas meanwhile.
    class PaintBatch {
      public:
        explicit PaintBatch(Canvas& c) : c_(c), opened_(c.beginBatch()) {}
        ~PaintBatch() {
            if (opened_) c_.endBatch();
        }
        PaintBatch(const PaintBatch&) = delete;
        PaintBatch& operator=(const PaintBatch&) = delete;

      private:
        Canvas& c_;
        bool opened_;
    };

    // Point calls since the last reset, and an optional list of them.
    uint64_t pointCount() const { return points_; }
    void resetPointCount() { points_ = 0; }
    void setRecorder(std::vector<PlotPoint>* rec) { pointList_ = rec; }
    // Or each one handed on as it is plotted.
    void setPointSink(std::function<void(const PlotPoint&)> sink) { sink_ = std::move(sink); }

  protected:
    // The cursor after `text` printed at (cx, cy) under `sep`, for a font of
    // that advance, average character width and line height in pixels, and
    // the coordinate scale sx, sy (pixels per unit).
    static void advanceCursor(float& cx, float& cy, double advance, double charWidth,
                              double lineHeight, Sep sep, double left, double sx, double sy);

    virtual void plot(float x, float y, int palette) = 0;
    virtual void plotFore(float x, float y) = 0;
    // True when this call opened the batch (an outer one may be open).
    virtual bool beginBatch() { return false; }
    virtual void endBatch() {}

  private:
    void counted(float x, float y, int palette) {
        ++points_;
        if (pointList_) pointList_->push_back({x, y, palette});
        if (sink_) sink_({x, y, palette});
    }

    uint64_t points_ = 0;
    std::vector<PlotPoint>* pointList_ = nullptr;
    std::function<void(const PlotPoint&)> sink_;
};

} // namespace tolvane
