/*
 * Turns a DialogModel's control list into Qt widgets and keeps them in step with the model.
 * build() creates one widget per control, wires its user signal to a model call followed by
 * sync(), and filters its keys and focus. sync() copies captions, texts, items, choices, geometry
 * in twips converted at the view's dpi, visibility and enabled state out of the model. The
 * syncing_ flag keeps the widget changes sync() makes from being fed back. Button presses go
 * through press(), which closes, warns or stays according to the model's answer.
 */
#include "dialogs/ui/ModelView.h"

#include "core/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>

#include <algorithm>

namespace tolvane {

// A dpi of zero or less means the screen's own. warn can be replaced; press() calls it only when
// it is set.
ModelView::ModelView(DialogModel& model, QWidget* parent, double dpi)
    : QDialog(parent), model_(model), dpi_(dpi > 0 ? dpi : screenDpi()) {
    setObjectName(model.name());
    setWindowTitle(model.caption());
    setModal(true);
    warn = [this](const QString& text) {
        QMessageBox::warning(this, QStringLiteral("Tolvane"), text);
    };
}

void ModelView::build() {
    using K = DialogControl::Kind;
    for (const DialogControl& c : model_.controls()) {
        // A parent that is named but not yet built falls back to the dialog, so a child must come
        // after its parent in controls().
        QWidget* on = c.parent.isEmpty() ? this : widgets_.value(c.parent, this);
        QWidget* w = nullptr;
        switch (c.kind) {
        case K::Label:
            w = new QLabel(c.caption, on);
            break;
        case K::Text: {
            auto* e = new QLineEdit(on);
            // Only user edits reach the model; while sync() sets the text, syncing_ stops the
            // echo.
            connect(e, &QLineEdit::textChanged, this, [this, name = c.name](const QString& t) {
                if (syncing_) return;
                model_.setText(name, t);
                sync(); // a change handler may show it elsewhere
            });
            w = e;
            break;
        }
        case K::List: {
            auto* box = new QComboBox(on);
            box->setEditable(false);
            // activated fires only on a user choice, so sync()'s setCurrentIndex does not loop
            // back here.
            connect(box, &QComboBox::activated, this, [this, name = c.name](int i) {
                model_.choose(name, i);
                sync();
            });
            w = box;
            break;
        }
        case K::Button: {
            auto* b = new QPushButton(c.caption, on);
            // No button becomes default on focus; Enter is handled by the model's defaultButton in
            // eventFilter instead.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, name = c.name] { press(name); });
            w = b;
            break;
        }
        case K::ListBox: {
            auto* list = new QListWidget(on);
            // A choice may refill the list, which must not happen inside the
            // list's own click handling. A click that a refill has overtaken
            // (the second half of a double click on a folder) is dropped.
            auto chosen = [this, list, name = c.name](QListWidgetItem* item) {
                const int row = list->row(item);
                const QStringList seen = model_.items(name);
                QMetaObject::invokeMethod(
                    this,
                    [this, name, row, seen] {
                        // Any change to the items since the click, even in order alone, drops it.
                        if (model_.items(name) != seen) return;
                        model_.choose(name, row);
                        sync();
                    },
                    Qt::QueuedConnection);
            };
            // A click and an activation share one handler.
            connect(list, &QListWidget::itemClicked, this, chosen);
            connect(list, &QListWidget::itemActivated, this, chosen);
            w = list;
            break;
        }
        case K::Check: {
            auto* box = new QCheckBox(c.caption, on);
            connect(box, &QCheckBox::clicked, this, [this, name = c.name](bool ticked) {
                model_.setChecked(name, ticked);
                sync();
            });
            w = box;
            break;
        }
        case K::Tabs: {
            // The frame is a sibling of the bar, not its child, and is kept under the control's
            // name so that sync() can place it below the strip.
            auto* frame = new QFrame(on);
            frame->setFrameShape(QFrame::StyledPanel);
            tabFrames_.insert(c.name, frame);
            auto* bar = new QTabBar(on);
            bar->setExpanding(false);
            connect(bar, &QTabBar::currentChanged, this, [this, name = c.name](int i) {
                // i is -1 when the bar empties. syncing_ also skips the indices that sync() sets
                // itself.
                if (syncing_ || i < 0) return;
                model_.choose(name, i);
                sync();
            });
            w = bar;
            break;
        }
        case K::Panel:
            w = new QWidget(on);
            break;
        case K::Grid:
        case K::Picture:
            // Grid and Picture widgets come from makeCustom, which subclasses override.
            w = makeCustom(c, on);
            break;
        }
        w->setObjectName(c.name);
        w->setFont(fontFor(c));
        // Every control's key presses and focus losses pass through eventFilter below.
        w->installEventFilter(this);
        widgets_.insert(c.name, w);
    }
    // Runs after all widgets exist, since a label may be built before or after its field.
    nameControls();
    sync();
}

// Strips an accelerator written either as "(&X)" or as '&' before a word character, then any
// trailing ':' or U+FF1A characters and surrounding spaces. Example: "File name(&N):" becomes
// "File name", and "&Name :" becomes "Name".
QString spokenLabel(QString caption) {
    static const QRegularExpression accelerator(QStringLiteral("\\(&\\w\\)|&(?=\\w)"));
    caption.remove(accelerator);
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QChar(0xFF1A)))
        caption.chop(1);
    return caption.trimmed();
}

// Gives each field an accessible name; labels, buttons, check boxes and panels get none here. The
// model's own name wins. Otherwise the nearest label to the left on the same row is used, and
// failing that the lowest label above that overlaps the field horizontally. A QLabel found this
// way also becomes the field's buddy.
void ModelView::nameControls() {
    using K = DialogControl::Kind;
    const QList<DialogControl> controls = model_.controls();
    // Twips; a natural size counts as one line of a label's usual width.
    auto height = [](const DialogControl& c) { return c.height > 0 ? c.height : 255; };
    auto width = [](const DialogControl& c) { return c.width > 0 ? c.width : 2400; };
    for (const DialogControl& c : controls) {
        if (c.kind == K::Label || c.kind == K::Button || c.kind == K::Check || c.kind == K::Panel)
            continue;
        QWidget* w = widgets_.value(c.name);
        const DialogControl* beside = nullptr;
        const DialogControl* above = nullptr;
        for (const DialogControl& l : controls) {
            // A hidden label names only a hidden field (a row shown or
            // hidden as one).
            if (l.kind != K::Label || (!l.visible && c.visible) || l.parent != c.parent ||
                l.caption.trimmed().isEmpty())
                continue;
            // Rows by their middles: a label just above a field may overlap
            // its top by a few twips.
            const int middleL = l.top + height(l) / 2, middleC = c.top + height(c) / 2;
            // Example: a 255-twip label at top 100 has its middle at 227, and a 285-twip field at
            // top 90 has its middle at 232. The gap of 5 is within 142, so they share a row.
            const bool sameRow = std::abs(middleL - middleC) <= std::max(height(l), height(c)) / 2;
            // Of the labels to the left on the row, the rightmost, and so the nearest, is kept.
            if (sameRow && l.left < c.left && (!beside || l.left > beside->left)) beside = &l;
            const bool overlaps = l.left < c.left + width(c) && c.left < l.left + width(l);
            if (!sameRow && overlaps && l.top < c.top && (!above || l.top > above->top)) above = &l;
        }
        // A label beside the field is preferred over one above it.
        const DialogControl* label = beside ? beside : above;
        const QString own = model_.accessibleName(c.name);
        if (!own.isEmpty()) {
            w->setAccessibleName(own);
        } else if (label) {
            // The buddy lets the label's accelerator move focus to the field.
            if (auto* l = qobject_cast<QLabel*>(widgets_.value(label->name))) l->setBuddy(w);
            w->setAccessibleName(spokenLabel(label->caption));
        }
    }
}

QFont ModelView::fontFor(const DialogControl&) const {
    return font();
}

QWidget* ModelView::makeCustom(const DialogControl&, QWidget* parent) {
    return new QWidget(parent);
}

// Returns at once if already syncing. For each control that has a widget, it pushes out the
// model's state and rebuilds list contents only when they differ. It then sets geometry,
// visibility and enabled state, and resizes the dialog to the model's client size.
void ModelView::sync() {
    if (syncing_) return;
    syncing_ = true;
    if (windowTitle() != model_.caption()) setWindowTitle(model_.caption());
    for (const DialogControl& c : model_.controls()) {
        QWidget* w = widgets_.value(c.name);
        if (!w) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString t = model_.text(c.name);
            // Set only when different, since setText moves the edit's cursor to the end.
            if (e->text() != t) e->setText(t);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text() != c.caption) label->setText(c.caption);
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            if (box->text() != c.caption) box->setText(c.caption);
            box->setChecked(model_.checked(c.name));
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            if (button->text() != c.caption) button->setText(c.caption);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QStringList items = model_.items(c.name);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i)
                shown << combo->itemText(i);
            if (shown != items) {
                combo->clear();
                combo->addItems(items);
            }
            // A choice of -1 clears the combo's selection.
            combo->setCurrentIndex(model_.choice(c.name));
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            const QStringList items = model_.items(c.name);
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            if (shown != items) {
                list->clear();
                list->addItems(items);
            }
            const int row = model_.choice(c.name);
            list->setCurrentRow(row);
            // -1 means no row, so there is nothing to scroll to.
            if (row >= 0) list->scrollToItem(list->item(row));
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            const QStringList items = model_.items(c.name);
            QStringList shown;
            for (int i = 0; i < bar->count(); ++i)
                shown << bar->tabText(i);
            if (shown != items) {
                // removeTab may emit currentChanged; the bar's handler ignores it because syncing_
                // is set.
                while (bar->count() > 0)
                    bar->removeTab(0);
                for (const QString& t : items)
                    bar->addTab(t);
            }
            const QStringList tips = model_.toolTips(c.name);
            const QStringList keys = model_.keys(c.name);
            for (int i = 0; i < bar->count(); ++i) {
                bar->setTabToolTip(i, tips.value(i));
                // Tabs beyond the model's tip or key lists get an empty string.
                bar->setTabData(i, keys.value(i));
            }
            bar->setCurrentIndex(model_.choice(c.name));
        }
        const int left = twipsToPx(c.left, dpi_), top = twipsToPx(c.top, dpi_);
        // A width or height of 0 takes the widget's own size hint.
        int width = c.width ? twipsToPx(c.width, dpi_) : w->sizeHint().width();
        // A caption is never cut short where the design's font was narrower.
        if (c.kind == DialogControl::Kind::Label || c.kind == DialogControl::Kind::Check)
            width = std::max(width, w->sizeHint().width());
        int height = c.height ? twipsToPx(c.height, dpi_) : w->sizeHint().height();
        if (qobject_cast<QTabBar*>(w)) {
            // The strip's tabs on top, its page area framed below them.
            const int tabs = w->sizeHint().height();
            if (QWidget* frame = tabFrames_.value(c.name)) {
                // The frame overlaps the strip by one pixel and ends where the design height ends.
                // Example: with a height of 200 and a 25-pixel strip, the frame starts at top+24
                // and is 176 high. max keeps it at least 1 pixel high.
                frame->setGeometry(left, top + tabs - 1, width, std::max(1, height - tabs + 1));
                frame->setVisible(c.visible);
            }
            // The bar itself gets only the strip's height.
            height = tabs;
        }
        w->setGeometry(left, top, width, height);
        w->setVisible(c.visible);
        w->setEnabled(c.enabled);
    }
    resize(twipsToPx(model_.clientWidth(), dpi_), twipsToPx(model_.clientHeight(), dpi_));
    // Hook for subclasses' custom widgets, still run with syncing_ set.
    syncCustom();
    syncing_ = false;
}

// Asks the model what pressing the named button does. Close ends the dialog Accepted with no sync.
// Refused shows the reason, if any, and focuses the control the model names. Stay only resyncs.
void ModelView::press(const QString& button) {
    QString refusal;
    switch (model_.press(button, &refusal)) {
    case DialogModel::Outcome::Close:
        done(QDialog::Accepted);
        return;
    case DialogModel::Outcome::Refused:
        // An empty reason: the dialog stays open without a word (a question
        // already answered "No").
        if (warn && !refusal.isEmpty()) warn(refusal);
        if (QWidget* w = widgets_.value(model_.focus())) w->setFocus();
        break;
    case DialogModel::Outcome::Stay:
        break;
    }
    sync();
}

// Also reached from the window's close button. The model is told first, then the dialog ends
// Rejected with no chance to refuse.
void ModelView::reject() {
    model_.close();
    done(QDialog::Rejected);
}

void ModelView::keyPressEvent(QKeyEvent* e) {
    // The model sees each key first; a key it uses is consumed and the view resynced.
    if (model_.keyDown(e->key(), e->modifiers())) {
        sync();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Only a dialog with a cancel button answers Esc.
        const QString cancel = model_.cancelButton();
        if (!cancel.isEmpty()) press(cancel);
        return;
    }
    // Other keys go to QDialog's own handling.
    QDialog::keyPressEvent(e);
}

// Key presses reach the model before the control. Esc presses the cancel button when the dialog
// has one. Enter presses the default button only in a line edit, so other controls keep their own
// Enter.
bool ModelView::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (model_.keyDown(k->key(), k->modifiers())) {
            sync();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            const QString cancel = model_.cancelButton();
            if (!cancel.isEmpty()) {
                press(cancel);
                return true;
            }
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            qobject_cast<QLineEdit*>(obj)) {
            const QString ok = model_.defaultButton();
            if (!ok.isEmpty()) {
                press(ok);
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(obj)) {
        // Switching to another window or opening a menu is no move to
        // another control of the dialog.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // The syncing_ check keeps a focus loss caused by sync() itself from being reported in the
        // middle of it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !syncing_) {
            // The model hears of each real move away from an edit, by the edit's name, and the
            // resync shows any change it makes.
            model_.lostFocus(obj->objectName());
            sync();
        }
    }
    return QDialog::eventFilter(obj, e);
}

// Converts the twips position and clamps it so that the dialog lies within the primary screen's
// available area. A dialog wider or taller than that area is pinned to its left or top edge.
// Example: with an area of 0 to 1919 and a width of 600, x 1500 becomes 1319. The size is read, so
// call this after build().
void ModelView::placeClientAt(int leftTwips, int topTwips) {
    QPoint pos(twipsToPx(leftTwips, dpi_), twipsToPx(topTwips, dpi_));
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect avail = s->availableGeometry();
        pos.setX(
            std::clamp(pos.x(), avail.left(), std::max(avail.left(), avail.right() - width())));
        pos.setY(
            std::clamp(pos.y(), avail.top(), std::max(avail.top(), avail.bottom() - height())));
    }
    // setGeometry places the client area; move() would place the frame.
    setGeometry(QRect(pos, size()));
}

// Uses the whole screen rather than the available area, and move() places the frame, so the result
// can differ from placeClientAt's.
void ModelView::centreOnScreen() {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect screen = s->geometry();
        move(screen.left() + (screen.width() - width()) / 2,
             screen.top() + (screen.height() - height()) / 2);
    }
}

} // namespace tolvane
