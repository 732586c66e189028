#include "dialogs/ui/ModelView.h"

#include "core/Twips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace tolvane {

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
        QWidget* w = nullptr;
        switch (c.kind) {
        case K::Label:
            w = new QLabel(c.caption, this);
            break;
        case K::Text: {
            auto* e = new QLineEdit(this);
            connect(e, &QLineEdit::textChanged, this, [this, name = c.name](const QString& t) {
                if (!syncing_) model_.setText(name, t);
            });
            w = e;
            break;
        }
        case K::List: {
            auto* box = new QComboBox(this);
            box->setEditable(false);
            connect(box, &QComboBox::activated, this, [this, name = c.name](int i) {
                model_.choose(name, i);
                sync();
            });
            w = box;
            break;
        }
        case K::Button: {
            auto* b = new QPushButton(c.caption, this);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, name = c.name] { press(name); });
            w = b;
            break;
        }
        }
        w->setObjectName(c.name);
        w->setFont(fontFor(c));
        widgets_.insert(c.name, w);
    }
    sync();
}

QFont ModelView::fontFor(const DialogControl&) const {
    return font();
}

void ModelView::sync() {
    syncing_ = true;
    for (const DialogControl& c : model_.controls()) {
        QWidget* w = widgets_.value(c.name);
        if (!w) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString t = model_.text(c.name);
            if (e->text() != t) e->setText(t);
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            const QStringList items = model_.items(c.name);
            QStringList shown;
            for (int i = 0; i < box->count(); ++i)
                shown << box->itemText(i);
            if (shown != items) {
                box->clear();
                box->addItems(items);
            }
            box->setCurrentIndex(model_.choice(c.name));
        }
        const int width = c.width ? twipsToPx(c.width, dpi_) : w->sizeHint().width();
        const int height = c.height ? twipsToPx(c.height, dpi_) : w->sizeHint().height();
        w->setGeometry(twipsToPx(c.left, dpi_), twipsToPx(c.top, dpi_), width, height);
        w->setVisible(c.visible);
    }
    resize(twipsToPx(model_.clientWidth(), dpi_), twipsToPx(model_.clientHeight(), dpi_));
    syncing_ = false;
}

void ModelView::press(const QString& button) {
    QString refusal;
    switch (model_.press(button, &refusal)) {
    case DialogModel::Outcome::Close:
        done(QDialog::Accepted);
        return;
    case DialogModel::Outcome::Refused:
        if (warn) warn(refusal);
        if (QWidget* w = widgets_.value(model_.focus())) w->setFocus();
        break;
    case DialogModel::Outcome::Stay:
        break;
    }
    sync();
}

void ModelView::reject() {
    model_.close();
    done(QDialog::Rejected);
}

void ModelView::keyPressEvent(QKeyEvent* e) {
    // No button of these dialogs answers Esc.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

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

} // namespace tolvane
