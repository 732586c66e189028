/*
 * A hand-built parameter-input dialog. The constructor creates each control at its designed twips
 * position, records it in ctls_, wires the buttons and the velocity combo, filters the key presses
 * of every child, then runs Form_Load. Form_Load presets the boxes and, from the input mode, hides
 * rows and lifts the radius row, the buttons and the form height by the hidden heights;
 * applyLayout then turns all positions into pixels at dpi_. Picking the third velocity mode shows
 * the coefficient row and moves those rows down. OK validates the node number and stores the
 * fields into State by jmode.
 */
#include "dialogs/FormIn2.h"

#include "dialogs/Fonts.h"
#include "dialogs/Twips.h"
#include "surface/NumberFormat.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace tolvane {

namespace {
// Designed heights that the layout shifts are made of (twips).
constexpr int kLabel4H = 255, kText3H = 264, kLabel5H = 255, kCombo1H = 300;
// The coefficient row's heights; hiding that row lifts the rows below it by 255 + 270 = 525 twips.
constexpr int kLabel9H = 255, kText5H = 270;
} // namespace

FormIn2::FormIn2(State& st, QWidget* parent, double dpi)
    : QDialog(parent), st_(st), dpi_(dpi > 0 ? dpi : screenDpi()) {
    setObjectName(QStringLiteral("FormIn2"));
    setWindowTitle(QStringLiteral("Parameter Input"));
    setModal(true);
    // Warnings go through warn, which by default shows a warning box over this dialog.
    warn = [this](const QString& text) {
        QMessageBox::warning(this, QStringLiteral("Tolvane"), text);
    };

    // Labels always get width 0, so they take their natural width; a zero height takes the size
    // hint, and a zero point size keeps the dialog's own font instead of the gothic face.
    auto label = [&](const char* name, const QString& text, int l, int t, int h = 0,
                     double pt = 11.25) {
        auto* w = new QLabel(text, this);
        w->setObjectName(QString::fromLatin1(name));
        w->setFont(pt > 0 ? gothicFont(true, pt) : font());
        ctls_.append({w, l, t, 0, h});
        return w;
    };
    // Only when gothic is set does the box get the 10.5-point gothic face; otherwise the dialog's
    // font stays.
    auto text = [&](const char* name, int l, int t, int wd, int h, bool gothic) {
        auto* w = new QLineEdit(this);
        w->setObjectName(QString::fromLatin1(name));
        if (gothic) w->setFont(gothicFont(false, 10.5));
        ctls_.append({w, l, t, wd, h});
        return w;
    };
    label("Label1", QStringLiteral("Source Location "), 240, 120);
    label("Label2", QStringLiteral("x0:"), 360, 360);
    text1_ = text("Text1", 720, 360, 852, 264, true);
    label("Label3", QStringLiteral("y0:"), 1800, 360);
    text2_ = text("Text2", 2160, 360, 972, 264, true);
    label("Label12", QStringLiteral("Angular Velocity"), 240, 720);
    label("Label13", QString::fromUtf16(u"\u03C90"), 360, 960, 0, 9.75);
    text7_ = text("Text7", 720, 960, 855, 270, false);
    label("Label6", QStringLiteral("Node Number "), 2280, 720);
    label("Label7", QStringLiteral("knode:"), 2280, 960);
    text4_ = text("Text4", 3000, 960, 492, 264, true);
    label4_ = label("Label4", QStringLiteral("Initial Relative Velocity"), 240, 1320, kLabel4H);
    label5_ = label("Label5", QStringLiteral("v/c:"), 720, 1560, kLabel5H);
    text3_ = text("Text3", 1320, 1560, 1092, kText3H, true);
    label8_ = label("Label8", QStringLiteral("Velocity Mode"), 240, 1920, 0, 10.5);
    // Not editable, so only the three listed items can be chosen.
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(false);
    ctls_.append({combo1_, 960, 2160, 2175, kCombo1H});
    label9_ = label("Label9", QStringLiteral("Type 1: Linear (v(t)=A+Bt)"), 240, 2520, kLabel9H);
    label10_ = label("Label10", QStringLiteral("A:"), 600, 2880, 0, 0);
    text5_ = text("Text5", 840, 2880, 735, kText5H, false);
    label11_ = label("Label11", QStringLiteral("B:"), 1920, 2880, 0, 0);
    text6_ = text("Text6", 2160, 2880, 855, 270, false);
    label14_ = label("Label14", QStringLiteral("Plotting Radius(dots)"), 240, 3240);
    text8_ = text("Text8", 2760, 3240, 855, 270, false);
    auto button = [&](const char* name, const QString& caption, int l, int h) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // No button becomes the default; Enter is handled by eventFilter and keyPressEvent
        // instead.
        b->setAutoDefault(false);
        ctls_.append({b, l, 3720, 975, h});
        return b;
    };
    command1_ = button("Command1", QStringLiteral("OK"), 360, 372);
    command2_ = button("Command2", QStringLiteral("Cancel"), 1560, 372);
    command3_ = button("Command3", QStringLiteral("Defalt"), 2760, 375);

    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // activated fires only on a user's choice, not on the setCurrentIndex in Form_Load, so loading
    // does not change jmode through this path.
    connect(combo1_, &QComboBox::activated, this, [this](int i) { Combo1_Click(i); });
    // Only the children that exist at this point get the filter.
    for (QObject* child : children())
        if (child->isWidgetType()) child->installEventFilter(this);

    Form_Load();
}

// Finds a line edit among the direct children by object name, such as "Text4"; null when there is
// none.
QLineEdit* FormIn2::field(const QString& name) const {
    return findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
}

void FormIn2::place(const Ctl& c) {
    QWidget* w = c.w;
    // A zero width or height takes the widget's size hint, which is already in pixels and is not
    // converted from twips.
    int width = c.width ? twipsToPx(c.width, dpi_) : w->sizeHint().width();
    int height = c.height ? twipsToPx(c.height, dpi_) : w->sizeHint().height();
    w->setGeometry(twipsToPx(c.left, dpi_), twipsToPx(c.top, dpi_), width, height);
}

void FormIn2::setPresets() {
    text1_->setText(QStringLiteral("0.0"));
    text2_->setText(QStringLiteral("0.0"));
    text3_->setText(QStringLiteral("0.1"));
    text4_->setText(QStringLiteral("2"));
    text5_->setText(QStringLiteral("0.15"));
    text6_->setText(QStringLiteral("0.015"));
    // ω0 and the radius come from State, so the third button restores the last values OK accepted
    // rather than fixed presets.
    text7_->setText(numfmt::numberText(st_.omega1));
    text8_->setText(numfmt::numberText(st_.rmax));
}

// The rows below the optional ones move together: the radius row, the buttons and the form height
// all by the same shift.
void FormIn2::moveRows(int shift) {
    radiusTop_ += shift;
    buttonTop_ += shift;
    formHeight_ += shift;
}

void FormIn2::Form_Load() {
    // Each load starts at constant velocity, with no combo item shown as selected.
    st_.jmode = 0;
    combo1_->clear();
    combo1_->addItems({QStringLiteral("constant"), QStringLiteral("file data"),
                       QStringLiteral("Variable(Type 1)")});
    combo1_->setCurrentIndex(-1);
    setPresets();
    radiusTop_ = 3240;
    buttonTop_ = 3720;
    formHeight_ = 4905;
    // Mode 1 hides the velocity rows and lifts the lower rows by 255 + 264 + 255 + 300 = 1074
    // twips; mode 2 shows them; any other mode leaves their visibility as it was.
    if (st_.inputMode == 1) {
        for (QWidget* w : {(QWidget*)label4_, (QWidget*)label5_, (QWidget*)text3_,
                           (QWidget*)combo1_, (QWidget*)label8_})
            w->setVisible(false);
        moveRows(-int(std::lround(double(kLabel4H + kText3H + kLabel5H + kCombo1H))));
    } else if (st_.inputMode == 2) {
        for (QWidget* w : {(QWidget*)label4_, (QWidget*)label5_, (QWidget*)text3_,
                           (QWidget*)combo1_, (QWidget*)label8_})
            w->setVisible(true);
    }
    for (QWidget* w : {(QWidget*)label9_, (QWidget*)label10_, (QWidget*)label11_, (QWidget*)text5_,
                       (QWidget*)text6_})
        w->setVisible(false);
    // The coefficient row always starts hidden: in mode 1 the radius row ends at 3240 - 1599 =
    // 1641, the buttons at 2121 and the form height at 3306 twips.
    moveRows(-int(std::lround(double(kLabel9H + kText5H))));
    applyLayout();
    // Only the first load places the dialog on the screen.
    if (!loaded_) {
        // First shown with the client area at 5700, 3780 twips, kept on screen.
        QPoint pos(twipsToPx(5700, dpi_), twipsToPx(3780, dpi_));
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect avail = s->availableGeometry();
            // The inner max keeps clamp's upper bound at least its lower one when the dialog is
            // wider than the available area; the same holds for the height below.
            pos.setX(
                std::clamp(pos.x(), avail.left(), std::max(avail.left(), avail.right() - width())));
            pos.setY(
                std::clamp(pos.y(), avail.top(), std::max(avail.top(), avail.bottom() - height())));
        }
        move(pos);
        loaded_ = true;
    }
}

void FormIn2::applyLayout() {
    for (Ctl& c : ctls_) {
        // The tops of the shifting rows are refreshed from the running offsets before each control
        // is placed.
        if (c.w == label14_ || c.w == text8_) c.top = radiusTop_;
        if (c.w == command1_ || c.w == command2_ || c.w == command3_) c.top = buttonTop_;
        place(c);
    }
    // formHeight_ includes the non-client part, so kNonClientTwips is taken off before sizing; the
    // width is fixed at 4080 twips.
    resize(twipsToPx(4080, dpi_), twipsToPx(formHeight_ - kNonClientTwips, dpi_));
}

bool FormIn2::coefficientRowVisible() const {
    // isHidden rather than isVisible, so the answer is right before the dialog is shown.
    return !label9_->isHidden();
}

void FormIn2::Combo1_Click(int index) {
    switch (index) {
    case 0:
        st_.jmode = 0;
        break;
    case 1:
        st_.jmode = 1;
        break;
    case 2:
        st_.jmode = 2;
        // The row is shown and the rows below are moved only once, however often the third mode is
        // picked again.
        if (!coefficientRowVisible()) {
            for (QWidget* w : {(QWidget*)label9_, (QWidget*)label10_, (QWidget*)label11_,
                               (QWidget*)text5_, (QWidget*)text6_})
                w->setVisible(true);
            moveRows(int(std::lround(double(kLabel9H + kText5H))));
            applyLayout();
        }
        break;
    case 3:
        st_.jmode = 3;
        break;
    default:
        st_.jmode = 0;
        break;
    }
}

bool FormIn2::Command1_Click() {
    const double k = numfmt::leadingNumber(text4_->text());
    // toInt16 yields no value for a number outside the range the message names, such as 40000; the
    // message then shows the number as read.
    const auto knode = numfmt::toInt16(k);
    if (!knode) {
        warn(QStringLiteral("The node number%1 does not lie between -32768 and 32767.")
                 .arg(numfmt::numberText(k)));
        text4_->setFocus();
        // Returning before any field is stored leaves State unchanged and the dialog open, with
        // focus on the node box.
        return false;
    }
    st_.x0 = numfmt::leadingNumber(text1_->text());
    st_.y0 = numfmt::leadingNumber(text2_->text());
    st_.knode = *knode;
    st_.omega1 = numfmt::leadingNumber(text7_->text());
    st_.rmax = numfmt::leadingNumber(text8_->text());
    // Mode 0 and any unlisted mode read v/c from its box, mode 1 takes betaData[1], and mode 2
    // stores A and B into betaData[1] and [2] and starts from A.
    switch (st_.jmode) {
    case 0:
        st_.vc = numfmt::leadingNumber(text3_->text());
        break;
    case 1:
        st_.vc = st_.betaData[1];
        break;
    case 2:
        st_.betaData[1] = numfmt::leadingNumber(text5_->text());
        st_.betaData[2] = numfmt::leadingNumber(text6_->text());
        st_.vc = st_.betaData[1];
        break;
    default:
        st_.vc = numfmt::leadingNumber(text3_->text());
        break;
    }
    st_.cancelFlag = 0;
    QDialog::accept();
    return true;
}

void FormIn2::Command2_Click() {
    st_.cancelFlag = 1;
    QDialog::reject();
}

// The close control and reject() both go through Cancel, so cancelFlag is set whichever way the
// dialog is dismissed.
void FormIn2::reject() {
    Command2_Click();
}

void FormIn2::Command3_Click() {
    setPresets();
}

// Enter presses OK and Esc is swallowed instead of rejecting the dialog.
void FormIn2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Command1_Click();
        return;
    }
    if (e->key() == Qt::Key_Escape) return; // no button answers Esc
    QDialog::keyPressEvent(e);
}

// Returning true keeps the key from the child, so a focused line edit or button never acts on
// Enter or Esc itself.
bool FormIn2::eventFilter(QObject* obj, QEvent* e) {
    // The dialog sees Enter before any control, buttons included.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Command1_Click();
            return true;
        }
        if (k->key() == Qt::Key_Escape) return true;
    }
    return QDialog::eventFilter(obj, e);
}

} // namespace tolvane
