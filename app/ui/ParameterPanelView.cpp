/*
 * Shows the parameter panel's groups as a scrolled column of rows, each with a label, a text box
 * or a list, an optional slider and a refusal line, followed by the command line and its Copy and
 * Save Scene buttons. rebuild makes the widgets anew from the panel's groups; refresh copies field
 * values into them with signals blocked, so only user edits reach commitText. commitText hands
 * text to the panel, and only an accepted change refreshes the rows and emits edited. Event
 * filters keep the wheel scrolling the column and turn arrow and page keys in a box into steps of
 * its value.
 */
#include "app/ui/ParameterPanelView.h"

#include "dialogs/ui/ModelView.h"
#include "dialogs/ui/Readable.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtMath>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(ParameterPanelView)
};

// A wrapped label that keeps its height for the last width asked: every
// change of the panel (a new command line) lays out the whole column again,
// and a wrapped label lays out its text anew for each such question.
class WrappedLabel : public QLabel {
  public:
    explicit WrappedLabel(const QString& text = {}) : QLabel(text) { setWordWrap(true); }
    int heightForWidth(int width) const override {
        // Recomputed only when the width or the text differs from the cached one; repeated layout
        // questions for the same width return the cached height.
        if (width != width_ || text() != text_) {
            width_ = width;
            text_ = text();
            height_ = QLabel::heightForWidth(width);
        }
        return height_;
    }

  protected:
    // Setting width_ to -1 forces the next heightForWidth to measure again, since no real width is
    // -1.
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange ||
            e->type() == QEvent::ContentsRectChange)
            width_ = -1;
        QLabel::changeEvent(e);
    }

  private:
    mutable int width_ = -1, height_ = 0;
    mutable QString text_;
};

// A group whose frame and title are drawn once for their size and state: a
// changed value repaints its field, and the frame under the field comes
// from that copy (the style draws its frame from an image file each time).
class FramedGroup : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    // The cached frame is redrawn when missing, or when the size, the device pixel ratio or the
    // style state differs from what it was drawn for.
    void paintEvent(QPaintEvent*) override {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const qreal ratio = devicePixelRatioF();
        if (frame_.isNull() || frame_.deviceIndependentSize() != QSizeF(size()) ||
            frame_.devicePixelRatio() != ratio || option.state != state_) {
            // The pixmap is sized in device pixels and tagged with the ratio, so it draws sharply
            // at the widget's logical size.
            frame_ = QPixmap(size() * ratio);
            frame_.setDevicePixelRatio(ratio);
            frame_.fill(Qt::transparent);
            QStylePainter p(&frame_, this);
            p.drawComplexControl(QStyle::CC_GroupBox, option);
            state_ = option.state;
        }
        // Only the frame and title are painted here; the fields inside are child widgets that
        // paint themselves.
        QPainter(this).drawPixmap(0, 0, frame_);
    }
    // Any change event drops the cached frame, so the next paint draws it afresh.
    void changeEvent(QEvent* e) override {
        // Palette, font, style or enabled: drawn anew.
        frame_ = QPixmap();
        QGroupBox::changeEvent(e);
    }

  private:
    QPixmap frame_;
    QStyle::State state_;
};

} // namespace

// The command line: read-only text as tall as its lines. Its text changes
// with every picture; a label's new text lays out the whole column again,
// the box's only its own lines, and the column only when their height does.
class CommandLineBox : public QTextEdit {
  public:
    // Scroll bars off and a fixed vertical policy: the box is exactly as tall as its text, never
    // scrolled.
    CommandLineBox() {
        setReadOnly(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A new width wraps the lines again.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                this, [this](const QSizeF& size) {
                    // During setLine the intermediate sizes are ignored; setLine fits once at its
                    // end.
                    if (!replacing_) fit(size.height());
                });
        fit(document()->size().height());
    }
    void setLine(const QString& line) {
        // Emptied and filled: one new height, not two.
        replacing_ = true;
        setPlainText(line);
        replacing_ = false;
        fit(document()->size().height());
    }

  private:
    // Text height plus top and bottom margins, rounded up: 33.2 with margins 2 and 2 gives 38. The
    // height is set only when it differs, so an unchanged height leaves the column's layout alone.
    void fit(qreal textHeight) {
        const QMargins m = contentsMargins();
        const int h = qCeil(textHeight) + m.top() + m.bottom();
        if (h != minimumHeight() || h != maximumHeight()) setFixedHeight(h);
    }
    bool replacing_ = false;
};

// Content follows the area's width and never scrolls sideways, so wrapped labels fit the panel.
ParameterPanelView::ParameterPanelView(ParameterPanel& panel, QWidget* parent)
    : QScrollArea(parent), panel_(panel) {
    setObjectName(QStringLiteral("ParameterPanelView"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    rebuild();
}

// The new content widget replaces the old one at setWidget, which deletes the old widgets together
// with the rows cleared here.
void ParameterPanelView::rebuild() {
    rows_.clear();
    content_ = new QWidget;
    auto* outer = new QVBoxLayout(content_);
    outer->setContentsMargins(6, 6, 6, 6);
    const QList<PanelGroup>& groups = panel_.groups();
    // No command yet: a prompt; a command with no groups: a note that there is nothing to change.
    if (!panel_.command()) {
        auto* note = new QLabel(Txt::tr("Draw a picture: its values show here."));
        note->setWordWrap(true);
        outer->addWidget(note);
    } else if (groups.isEmpty()) {
        auto* note = new QLabel(Txt::tr("This picture has no values to change."));
        note->setWordWrap(true);
        outer->addWidget(note);
    }
    for (int g = 0; g < groups.size(); ++g) {
        auto* box = new FramedGroup(groups[g].title);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->setSpacing(2);
        for (int i = 0; i < groups[g].fields.size(); ++i) {
            const PanelField& f = groups[g].fields[i];
            // A row keeps its group and field indices, so its signals address the panel's field by
            // index.
            Row r{g, i, new QWidget};
            auto* rowLayout = new QVBoxLayout(r.frame);
            rowLayout->setContentsMargins(0, 2, 0, 2);
            rowLayout->setSpacing(1);
            auto* line = new QHBoxLayout;
            auto* label = new WrappedLabel(f.label);
            line->addWidget(label, 1);
            if (f.isList()) {
                r.list = new QComboBox;
                r.list->addItems(f.items);
                r.list->setObjectName(f.name);
                r.list->installEventFilter(this);
                line->addWidget(r.list);
                label->setBuddy(r.list);
                r.list->setAccessibleName(spokenLabel(f.label));
            } else {
                r.box = new QLineEdit(f.text);
                r.box->setObjectName(f.name);
                // The box is ten widths of the digit zero wide.
                r.box->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
                r.box->installEventFilter(this);
                line->addWidget(r.box);
                label->setBuddy(r.box);
                r.box->setAccessibleName(spokenLabel(f.label));
            }
            rowLayout->addLayout(line);
            // A slider appears only for fields with positions, ranging from 0 to that count.
            if (f.positions() > 0) {
                r.slider = new QSlider(Qt::Horizontal);
                r.slider->setRange(0, f.positions());
                r.slider->setObjectName(f.name + QStringLiteral("Slider"));
                r.slider->setAccessibleName(spokenLabel(f.label));
                r.slider->installEventFilter(this);
                rowLayout->addWidget(r.slider);
            }
            r.refusal = new WrappedLabel;
            // Red, lighter where the theme's background is dark.
            QPalette red = palette();
            red.setColor(QPalette::WindowText,
                         readableOn(QColor(0xc0, 0, 0), red.color(QPalette::Window)));
            r.refusal->setPalette(red);
            r.refusal->setObjectName(f.name + QStringLiteral("Refusal"));
            rowLayout->addWidget(r.refusal);
            layout->addWidget(r.frame);
            rows_ << r;
        }
        outer->addWidget(box);
    }
    lineArea_ = new QWidget;
    auto* lineLayout = new QVBoxLayout(lineArea_);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    auto* lineTitle = new QLabel(Txt::tr("The same picture from the command line:"));
    lineTitle->setWordWrap(true);
    commandLine_ = new CommandLineBox;
    commandLine_->setObjectName(QStringLiteral("commandLine"));
    lineTitle->setBuddy(commandLine_);
    commandLine_->setAccessibleName(spokenLabel(lineTitle->text()));
    lineLayout->addWidget(lineTitle);
    lineLayout->addWidget(commandLine_);
    auto* buttons = new QHBoxLayout;
    lineLayout->addLayout(buttons);
    copy_ = new QPushButton(Txt::tr("Copy"));
    copy_->setObjectName(QStringLiteral("copyCommandLine"));
    copy_->setToolTip(Txt::tr("Copies the command line"));
    saveScene_ = new QPushButton(Txt::tr("Save Scene..."));
    saveScene_->setObjectName(QStringLiteral("saveScene"));
    buttons->addWidget(copy_);
    buttons->addWidget(saveScene_);
    buttons->addStretch(1);
    // The command line survives a rebuild in line_; its area stays hidden while the line is empty.
    commandLine_->setLine(line_);
    lineArea_->setVisible(!line_.isEmpty());
    outer->addWidget(lineArea_);
    connect(copy_, &QPushButton::clicked, this, &ParameterPanelView::copyRequested);
    connect(saveScene_, &QPushButton::clicked, this, &ParameterPanelView::saveSceneRequested);
    outer->addStretch(1);
    // Connected once every row is in place: a row's signals find it by index.
    for (qsizetype k = 0; k < rows_.size(); ++k) {
        const Row& r = rows_[k];
        if (r.box)
            connect(r.box, &QLineEdit::editingFinished, this,
                    [this, k] { commitText(rows_[k], rows_[k].box->text()); });
        if (r.slider)
            connect(r.slider, &QSlider::valueChanged, this, [this, k](int position) {
                const Row& row = rows_[k];
                // The slider position is turned into text by the field itself and committed like
                // typed text.
                commitText(row, panel_.groups()[row.group].fields[row.field].textAt(position));
            });
        if (r.list)
            connect(r.list, &QComboBox::activated, this, [this, k](int index) {
                const Row& row = rows_[k];
                // choices.value gives an empty string for an index outside the choices.
                commitText(row, panel_.groups()[row.group].fields[row.field].choices.value(index));
            });
    }
    setWidget(content_);
    // Only now do the new widgets receive the panel's values.
    refresh();
}

void ParameterPanelView::refresh() {
    const QList<PanelGroup>& groups = panel_.groups();
    for (const Row& r : rows_) {
        // Rows whose group or field no longer exists in the panel are skipped.
        if (r.group >= groups.size() || r.field >= groups[r.group].fields.size()) continue;
        const PanelField& f = groups[r.group].fields[r.field];
        r.frame->setVisible(f.visible);
        // The text is set only when it differs, so a box already showing it keeps its cursor and
        // selection.
        if (r.box && r.box->text() != f.text) {
            const QSignalBlocker block(r.box);
            r.box->setText(f.text);
        }
        if (r.slider) {
            const QSignalBlocker block(r.slider);
            r.slider->setValue(f.position());
        }
        if (r.list) {
            const QSignalBlocker block(r.list);
            // A text not among the choices (indexOf -1) shows the first choice.
            r.list->setCurrentIndex(std::max<int>(0, f.choices.indexOf(f.text)));
        }
        r.refusal->setText(f.refusal);
        r.refusal->setVisible(!f.refusal.isEmpty());
    }
}

// Gives focus to the first visible row's box or list, selecting all of a box's text, and scrolls
// it into view; does nothing when no row is visible.
void ParameterPanelView::focusFirst() {
    for (const Row& r : rows_) {
        if (!r.frame->isVisibleTo(this)) continue;
        QWidget* w = r.box ? static_cast<QWidget*>(r.box) : static_cast<QWidget*>(r.list);
        w->setFocus(Qt::ShortcutFocusReason);
        if (r.box) r.box->selectAll();
        ensureWidgetVisible(w);
        return;
    }
}

void ParameterPanelView::copyCommandLine() const {
    // Copies only the part before the first newline followed by "(", or the whole line when there
    // is none.
    QGuiApplication::clipboard()->setText(line_.section(QStringLiteral("\n("), 0, 0));
}

void ParameterPanelView::setCommandLine(const QString& line) {
    // An unchanged line does nothing; an empty one hides the command line area.
    if (line == line_) return;
    commandLine_->setLine(line);
    lineArea_->setVisible(!line.isEmpty());
    line_ = line;
}

void ParameterPanelView::commitText(const Row& r, const QString& text) {
    // A text the panel refuses changes nothing here and emits nothing.
    if (!panel_.setText(r.group, r.field, text)) return;
    refresh();
    emit edited(r.group, r.field);
}

// Finds the row that owns obj; a focused value gets the wheel itself, any other value's wheel
// event is sent to the scroll bar and consumed.
bool ParameterPanelView::eventFilter(QObject* obj, QEvent* e) {
    // The wheel scrolls the panel, as in any scrolled form, unless the value
    // under it has the keyboard focus: a scroll to the command line must not
    // change values on its way.
    if (e->type() == QEvent::Wheel) {
        for (const Row& r : rows_) {
            QWidget* value = obj == r.box      ? static_cast<QWidget*>(r.box)
                             : obj == r.slider ? static_cast<QWidget*>(r.slider)
                             : obj == r.list   ? static_cast<QWidget*>(r.list)
                                               : nullptr;
            if (!value) continue;
            if (value->hasFocus()) break;
            QCoreApplication::sendEvent(verticalScrollBar(), e);
            return true;
        }
    }
    // In a text box, Up and Down step by 1 and -1, Page Up and Page Down by 10 and -10; sliders
    // and lists keep their own keys.
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int steps = k->key() == Qt::Key_Up         ? 1
                          : k->key() == Qt::Key_Down     ? -1
                          : k->key() == Qt::Key_PageUp   ? 10
                          : k->key() == Qt::Key_PageDown ? -10
                                                         : 0;
        if (steps != 0)
            for (const Row& r : rows_)
                if (r.box == obj) {
                    const PanelField& f = panel_.groups()[r.group].fields[r.field];
                    // What was typed and not yet entered moves too.
                    PanelField typed = f;
                    typed.text = r.box->text();
                    commitText(r, typed.stepped(steps));
                    // Selecting all lets the next key typed replace the stepped value.
                    r.box->selectAll();
                    return true;
                }
    }
    return QScrollArea::eventFilter(obj, e);
}

// Returns the first row whose field has that name, in the given group when group is 0 or more and
// in any group otherwise; null when none matches.
const ParameterPanelView::Row* ParameterPanelView::row(const QString& field, int group) const {
    const QList<PanelGroup>& groups = panel_.groups();
    for (const Row& r : rows_)
        if ((group < 0 || r.group == group) && r.group < groups.size() &&
            groups[r.group].fields.value(r.field).name == field)
            return &r;
    return nullptr;
}

// These lookups give null when no row matches or the row has no such control.
QLineEdit* ParameterPanelView::box(const QString& field, int group) const {
    const Row* r = row(field, group);
    return r ? r->box : nullptr;
}

QSlider* ParameterPanelView::slider(const QString& field, int group) const {
    const Row* r = row(field, group);
    return r ? r->slider : nullptr;
}

QComboBox* ParameterPanelView::list(const QString& field, int group) const {
    const Row* r = row(field, group);
    return r ? r->list : nullptr;
}

QLabel* ParameterPanelView::refusal(const QString& field, int group) const {
    const Row* r = row(field, group);
    return r ? r->refusal : nullptr;
}

} // namespace tolvane
