#pragma once
// A canvas that keeps every drawing call in order, and hands each on to a
// canvas behind it (which answers the questions: cursor, coordinates).
// Replaying the list into a raster canvas of the same size gives the same
// pixels as drawing directly; into another canvas it draws the same picture
// there (another size or resolution, a vector file).
#include "surface/Canvas.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tolvane {

struct CanvasOp {
    enum class Kind : uint8_t {
        Coordinates,
        Clear,
        BackColor,
        ForeColor,
        FillColor,
        FillSolid,
        FontSize,
        Locate,
        Text,
        Point,
        PointFore,
        Line,
        Circle,
        BatchBegin,
        BatchEnd,
    };
    Kind kind;
    int palette = 0;     // Point, Line, Circle; Text: its Sep; FillSolid: 0 or 1
    double a = 0, b = 0; // coordinates, positions, sizes
    double c = 0, d = 0;
    QRgb rgb = 0; // colours
    QString text{};
};

class CanvasRecorder : public Canvas {
  public:
    explicit CanvasRecorder(Canvas& target) : target_(target) {}

    const std::vector<CanvasOp>& ops() const { return ops_; }
    // Past `limit` calls the recorder drops what it kept and keeps nothing
    // more until it starts again: complete() says whether ops() is whole.
    void setLimit(size_t limit) { limit_ = limit; }
    bool complete() const { return complete_; }
    // The list handed out (the recorder then holds none), and back: a
    // picture drawn over, then kept after all. The recorder goes on in a
    // list handed back before, so that it does not grow one from nothing
    // for every picture drawn over.
    std::vector<CanvasOp> takeOps() {
        std::vector<CanvasOp> ops = std::exchange(ops_, std::exchange(spare_, {}));
        ops_.clear();
        return ops;
    }
    void restoreOps(std::vector<CanvasOp> ops, bool complete) {
        giveBack(std::exchange(ops_, std::move(ops)));
        complete_ = complete;
    }
    // A list handed out and no longer wanted: kept for the next takeOps
    // unless it is large (a picture's list can be 140 MB).
    void giveBack(std::vector<CanvasOp> ops) {
        ops.clear();
        if (ops.capacity() <= kSpareLimit) spare_ = std::move(ops);
    }
    static constexpr size_t kSpareLimit = 1u << 18;

    QSize size() const override { return target_.size(); }
    double dpi() const override { return target_.dpi(); }
    void setCoordinates(double left, double top, double right, double bottom) override;
    double left() const override { return target_.left(); }
    double top() const override { return target_.top(); }
    double right() const override { return target_.right(); }
    double bottom() const override { return target_.bottom(); }
    void clear() override;
    void setBackColor(QColor c) override;
    QColor backColor() const override { return target_.backColor(); }
    void setForeColor(QColor c) override;
    QColor foreColor() const override { return target_.foreColor(); }
    void setFillColor(QColor c) override;
    void setFillSolid(bool solid) override;
    void setFontPointSize(double points) override;
    void LOCATE(double x, double y) override;
    QPointF currentPosition() const override { return target_.currentPosition(); }
    void printText(const QString& text, Sep sep = Sep::None) override;
    void line(float x1, float y1, float x2, float y2, int palette) override;
    void circle(float x, float y, float radius, int palette) override;

  protected:
    void plot(float x, float y, int palette) override;
    void plotFore(float x, float y) override;
    bool beginBatch() override;
    void endBatch() override;

  protected:
    void add(CanvasOp op);
    void restart();
    Canvas& target() const { return target_; }
    int batchDepth() const { return batchDepth_; }
    std::vector<CanvasOp>& recorded() { return ops_; }

  private:
    Canvas& target_;
    std::vector<CanvasOp> ops_, spare_;
    size_t limit_ = SIZE_MAX;
    bool complete_ = true;
    int batchDepth_ = 0;
    std::optional<PaintBatch> targetBatch_;
};

// Keeps the one picture its target shows: a clear or a new background
// starts the list again from the state the target is in, so that the list
// alone draws the picture again (at another size, into a vector file).
class PictureRecorder : public CanvasRecorder {
  public:
    // About 140 MB of calls; a bigger picture stays a raster image only.
    static constexpr size_t kDefaultLimit = 2'000'000;
    explicit PictureRecorder(Canvas& target, size_t limit = kDefaultLimit);

    void clear() override;
    void setBackColor(QColor c) override;
    void setFillColor(QColor c) override;
    void setFillSolid(bool solid) override;
    // The font is the whole picture's (the graph scale sets it): the text
    // drawn so far takes it too when the list is drawn again.
    void setFontPointSize(double points) override;

  private:
    void startPicture();

    // What the target cannot be asked for.
    QColor fill_ = Qt::white;
    bool fillSolid_ = false;
    std::optional<double> font_;
};

// Draws the recorded calls into `canvas`, in order.
void replay(const std::vector<CanvasOp>& ops, Canvas& canvas);

} // namespace tolvane
