/*
 * Keeps drawing calls compactly and replays them. CanvasOps packs a point into one 12-byte record
 * and a line or circle into two, and keeps every other call whole in a side vector whose index
 * rides in the record's x bits; at() and the iterator's length() undo this. CanvasRecorder appends
 * each call through add() and then hands it to its target, dropping the whole list once a count or
 * byte limit is passed. PictureRecorder restarts the list with a prelude of the target's state on
 * each clear or new background, and replay() feeds a list into any canvas.
 */
#include "surface/CanvasRecorder.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <optional>

namespace tolvane {

using K = CanvasOp::Kind;

// The index is bit_cast into the float x rather than converted, so it comes back exactly in at().
// The text is tallied as two bytes per QChar for bytes(): a 5-character text adds 10.
CanvasOps::Record CanvasOps::wholeRecord(const CanvasOp& op) {
    const auto index = uint32_t(whole_.size());
    whole_.push_back(op);
    textBytes_ += size_t(op.text.size()) * sizeof(QChar);
    Record r{.kind = op.kind, .form = Form::Whole};
    r.x = std::bit_cast<float>(index);
    return r;
}

void CanvasOps::push_back(const CanvasOp& op) {
    ++calls_;
    // The record's palette is 16 bits, so a palette such as 70000 sends the call whole.
    if (op.palette < INT16_MIN || op.palette > INT16_MAX) {
        records_.push_back(wholeRecord(op));
        return;
    }
    const auto palette = int16_t(op.palette);
    // The small calls' coordinates came as floats: kept as such, exactly.
    switch (op.kind) {
    case K::Point:
    case K::PointFore:
        records_.push_back({float(op.a), float(op.b), palette, op.kind, Form::One});
        return;
    case K::Line:
        records_.push_back({float(op.a), float(op.b), palette, op.kind, Form::Two});
        // The second record carries only the end point; at() reads its x and y and ignores its
        // palette and form.
        records_.push_back({float(op.c), float(op.d), 0, op.kind, Form::One});
        return;
    case K::Circle:
        records_.push_back({float(op.a), float(op.b), palette, op.kind, Form::Two});
        records_.push_back({float(op.c), 0, 0, op.kind, Form::One});
        return;
    // Every other kind carries doubles, a colour or text, so it is kept whole.
    default:
        records_.push_back(wholeRecord(op));
    }
}

// The op still goes to the end of whole_, so the indices already stored in records stay valid;
// only the record moves to the front.
void CanvasOps::push_front(const CanvasOp& op) {
    ++calls_;
    records_.insert(records_.begin(), wholeRecord(op));
}

// i must be the first record of a call, as the iterator keeps it; a circle reads only x from the
// second record, so its d stays 0.
CanvasOp CanvasOps::at(size_t i) const {
    const Record& r = records_[i];
    if (r.form == Form::Whole) return whole_[std::bit_cast<uint32_t>(r.x)];
    CanvasOp op{.kind = r.kind, .palette = r.palette, .a = r.x, .b = r.y};
    if (r.form == Form::Two) {
        op.c = records_[i + 1].x;
        if (r.kind == K::Line) op.d = records_[i + 1].y;
    }
    return op;
}

void CanvasRecorder::add(CanvasOp op) {
    if (!complete_) return;
    // The check comes before the push: with limit 3, the fourth call finds size 3 and drops
    // everything. Until restart(), later calls are not kept but still reach the target, and the
    // new CanvasOps frees the memory, which clear() would keep.
    if (ops_.size() >= limit_ || ops_.bytes() >= kBytesLimit) {
        // Half a picture would draw a different one: keep none.
        complete_ = false;
        ops_ = CanvasOps();
        return;
    }
    ops_.push_back(std::move(op));
}

void CanvasRecorder::restart() {
    ops_.clear();
    complete_ = true;
}

void CanvasRecorder::setCoordinates(double left, double top, double right, double bottom) {
    add({.kind = K::Coordinates, .a = left, .b = top, .c = right, .d = bottom});
    target_.setCoordinates(left, top, right, bottom);
}

void CanvasRecorder::clear() {
    add({.kind = K::Clear});
    target_.clear();
}

void CanvasRecorder::setBackColor(QColor c) {
    add({.kind = K::BackColor, .rgb = c.rgba()});
    target_.setBackColor(c);
}

void CanvasRecorder::setForeColor(QColor c) {
    add({.kind = K::ForeColor, .rgb = c.rgba()});
    target_.setForeColor(c);
}

void CanvasRecorder::setFillColor(QColor c) {
    add({.kind = K::FillColor, .rgb = c.rgba()});
    target_.setFillColor(c);
}

void CanvasRecorder::setFillSolid(bool solid) {
    add({.kind = K::FillSolid, .palette = solid ? 1 : 0});
    target_.setFillSolid(solid);
}

void CanvasRecorder::setFontPointSize(double points) {
    add({.kind = K::FontSize, .a = points});
    target_.setFontPointSize(points);
}

void CanvasRecorder::LOCATE(double x, double y) {
    add({.kind = K::Locate, .a = x, .b = y});
    target_.LOCATE(x, y);
}

void CanvasRecorder::printText(const QString& text, Sep sep) {
    add({.kind = K::Text, .palette = int(sep), .text = text});
    target_.printText(text, sep);
}

void CanvasRecorder::line(float x1, float y1, float x2, float y2, int palette) {
    add({.kind = K::Line, .palette = palette, .a = x1, .b = y1, .c = x2, .d = y2});
    target_.line(x1, y1, x2, y2, palette);
}

void CanvasRecorder::circle(float x, float y, float radius, int palette) {
    add({.kind = K::Circle, .palette = palette, .a = x, .b = y, .c = radius});
    target_.circle(x, y, radius, palette);
}

// Going through target_.pset lets the target count and hand on the point as well; this recorder
// counted it in Canvas::pset before plot.
void CanvasRecorder::plot(float x, float y, int palette) {
    add({.kind = K::Point, .palette = palette, .a = x, .b = y});
    target_.pset(x, y, palette);
}

void CanvasRecorder::plotFore(float x, float y) {
    add({.kind = K::PointFore, .a = x, .b = y});
    target_.psetFore(x, y);
}

// The target's own batch opens with the outermost one recorded here.
bool CanvasRecorder::beginBatch() {
    // Only the outermost batch records BatchBegin and opens the target's batch; returning true
    // every time makes each PaintBatch call endBatch, which keeps the depth balanced.
    if (batchDepth_++ > 0) return true;
    add({.kind = K::BatchBegin});
    targetBatch_.emplace(target_);
    return true;
}

void CanvasRecorder::endBatch() {
    if (--batchDepth_ > 0) return;
    targetBatch_.reset();
    add({.kind = K::BatchEnd});
}

PictureRecorder::PictureRecorder(Canvas& target, size_t limit) : CanvasRecorder(target) {
    setLimit(limit);
    startPicture();
}

void PictureRecorder::startPicture() {
    restart();
    Canvas& t = target();
    add({.kind = K::Coordinates, .a = t.left(), .b = t.top(), .c = t.right(), .d = t.bottom()});
    add({.kind = K::ForeColor, .rgb = t.foreColor().rgba()});
    add({.kind = K::FillColor, .rgb = fill_.rgba()});
    add({.kind = K::FillSolid, .palette = fillSolid_ ? 1 : 0});
    if (font_) add({.kind = K::FontSize, .a = *font_});
    // A new background clears, as the canvas does: the picture starts here.
    add({.kind = K::BackColor, .rgb = t.backColor().rgba()});
    if (batchDepth() > 0) add({.kind = K::BatchBegin});
}

// The Clear is not recorded: the target is cleared and the new prelude stands for it.
void PictureRecorder::clear() {
    target().clear();
    startPicture();
}

void PictureRecorder::setBackColor(QColor c) {
    target().setBackColor(c);
    startPicture();
}

// Remembered because a canvas cannot be asked for its fill, and startPicture needs it.
void PictureRecorder::setFillColor(QColor c) {
    fill_ = c;
    CanvasRecorder::setFillColor(c);
}

void PictureRecorder::setFillSolid(bool solid) {
    fillSolid_ = solid;
    CanvasRecorder::setFillSolid(solid);
}

// The target gets the size at once, but it is never recorded as a call of its own.
void PictureRecorder::setFontPointSize(double points) {
    target().setFontPointSize(points);
    // An incomplete list keeps nothing, so only font_ is kept, for the next prelude.
    if (!complete()) {
        font_ = points;
        return;
    }
    CanvasOps& ops = recorded();
    if (!font_) {
        // The list starts with the font, before the prelude's background.
        ops.push_front(CanvasOp{.kind = K::FontSize, .a = points});
    }
    font_ = points;
    // FontSize always goes to the default branch of push_back and is kept whole, so this finds
    // every one, the prelude's and the front one, and sets them all to the new size.
    for (CanvasOp& op : ops.wholeCalls())
        if (op.kind == K::FontSize) op.a = points;
}

// Counts calls, not records, so a limit of `calls` never splits a line from its end; text that is
// skipped still counts. A batch left open when the loop stops is closed as `batch` goes out of
// scope.
void replay(const CanvasOps& ops, Canvas& canvas, ReplayText text, size_t calls) {
    std::optional<Canvas::PaintBatch> batch;
    size_t done = 0;
    for (auto it = ops.begin(); it != ops.end() && done < calls; ++it, ++done) {
        const CanvasOp op = *it;
        switch (op.kind) {
        case K::Coordinates:
            canvas.setCoordinates(op.a, op.b, op.c, op.d);
            break;
        case K::Clear:
            canvas.clear();
            break;
        case K::BackColor:
            canvas.setBackColor(QColor::fromRgba(op.rgb));
            break;
        case K::ForeColor:
            canvas.setForeColor(QColor::fromRgba(op.rgb));
            break;
        case K::FillColor:
            canvas.setFillColor(QColor::fromRgba(op.rgb));
            break;
        case K::FillSolid:
            canvas.setFillSolid(op.palette != 0);
            break;
        case K::FontSize:
            canvas.setFontPointSize(op.a);
            break;
        case K::Locate:
            canvas.LOCATE(op.a, op.b);
            break;
        case K::Text:
            if (text == ReplayText::Drawn) canvas.printText(op.text, Canvas::Sep(op.palette));
            break;
        case K::Point:
            // Through pset, so the receiving canvas counts the points and feeds its own recorder
            // or sink.
            canvas.pset(float(op.a), float(op.b), op.palette);
            break;
        case K::PointFore:
            canvas.psetFore(float(op.a), float(op.b));
            break;
        case K::Line:
            canvas.line(float(op.a), float(op.b), float(op.c), float(op.d), op.palette);
            break;
        case K::Circle:
            canvas.circle(float(op.a), float(op.b), float(op.c), op.palette);
            break;
        case K::BatchBegin:
            batch.emplace(canvas);
            break;
        case K::BatchEnd:
            batch.reset();
            break;
        }
    }
}

} // namespace tolvane
