#pragma once
// A canvas that keeps every drawing call in order, and hands each on to a
// canvas behind it (which answers the questions: cursor, coordinates).
// Replaying the list into a raster canvas of the same size gives the same
// pixels as drawing directly; into another canvas it draws the same picture
// there (another size or resolution, a vector file).
#include "surface/Canvas.h"

#include <QString>

#include <cstddef>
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

// The calls of a picture, kept small: a point takes 12 bytes, a line or a
// circle 24; the few calls that carry colours, sizes or text are kept whole
// beside them. Read back in order as CanvasOp values.
class CanvasOps {
  public:
    class const_iterator {
      public:
        using value_type = CanvasOp;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        CanvasOp operator*() const { return ops_->at(i_); }
        const_iterator& operator++() {
            i_ += ops_->length(i_);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

      private:
        friend class CanvasOps;
        const_iterator(const CanvasOps* ops, size_t i) : ops_(ops), i_(i) {}
        const CanvasOps* ops_ = nullptr;
        size_t i_ = 0;
    };

    void push_back(const CanvasOp& op);
    // At the front, before every call kept (a whole call only).
    void push_front(const CanvasOp& op);
    // The calls kept whole, to be changed in place.
    std::vector<CanvasOp>& wholeCalls() { return whole_; }
    size_t size() const { return calls_; }
    bool empty() const { return calls_ == 0; }
    // Keeps the memory, for the next picture.
    void clear() {
        records_.clear();
        whole_.clear();
        calls_ = textBytes_ = 0;
    }
    size_t capacity() const { return records_.capacity(); }
    // The memory the calls take (not counting room to grow).
    size_t bytes() const {
        return records_.size() * sizeof(Record) + whole_.size() * sizeof(CanvasOp) + textBytes_;
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, records_.size()}; }

  private:
    enum class Form : uint8_t {
        One,   // the call in one record
        Two,   // a second record follows (a line's end, a radius)
        Whole, // the call is kept whole: its index in whole_, in x's bits
    };
    struct Record {
        float x = 0, y = 0;
        int16_t palette = 0;
        CanvasOp::Kind kind{};
        Form form = Form::One;
    };
    static_assert(sizeof(Record) == 12);
    CanvasOp at(size_t i) const;
    size_t length(size_t i) const { return records_[i].form == Form::Two ? 2 : 1; }
    Record wholeRecord(const CanvasOp& op);

    std::vector<Record> records_;
    std::vector<CanvasOp> whole_;
    size_t calls_ = 0, textBytes_ = 0;
};

class CanvasRecorder : public Canvas {
  public:
    explicit CanvasRecorder(Canvas& target) : target_(target) {}

    const CanvasOps& ops() const { return ops_; }
    // Past `limit` calls, or kBytesLimit of them, the recorder drops what it
    // kept and keeps nothing more until it starts again: complete() says
    // whether ops() is whole.
    void setLimit(size_t limit) { limit_ = limit; }
    // 2,000,000 points take 24 MB; calls with text take more each.
    static constexpr size_t kBytesLimit = size_t(32) << 20;
    bool complete() const { return complete_; }
    // The list handed out (the recorder then holds none), and back: a
    // picture drawn over, then kept after all. The recorder goes on in a
    // list handed back before, so that it does not grow one from nothing
    // for every picture drawn over.
    CanvasOps takeOps() {
        CanvasOps ops = std::exchange(ops_, std::exchange(spare_, {}));
        ops_.clear();
        return ops;
    }
    void restoreOps(CanvasOps ops, bool complete) {
        giveBack(std::exchange(ops_, std::move(ops)));
        complete_ = complete;
    }
    // A list handed out and no longer wanted: kept for the next takeOps
    // unless it is large (a picture's list can be 32 MB).
    void giveBack(CanvasOps ops) {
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
    // Handed on, not kept: the legend is the picture's, not a drawing call.
    void legend(int palette, const QString& meaning) override { target_.legend(palette, meaning); }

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
    CanvasOps& recorded() { return ops_; }

  private:
    Canvas& target_;
    CanvasOps ops_, spare_;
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
    // 24 MB for as many points; a bigger picture stays a raster image only.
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

// Whether a replay draws the text rows: a pinned picture under another is
// drawn without its own, which would run into the other's.
enum class ReplayText { Drawn, Skipped };

// Draws the recorded calls into `canvas`, in order; the first `calls` of
// them only (the picture as it stood then: a batch still open is closed).
void replay(const CanvasOps& ops, Canvas& canvas, ReplayText text = ReplayText::Drawn,
            size_t calls = SIZE_MAX);

} // namespace tolvane
