/*
 * Shows a FormGridModel as widgets. The QTableWidget holds 20 by 2 data cells whose row r and
 * column k are the model's r+1 and k+1, and the model's header row and number column become the
 * table's header labels. The table never edits its own cells: key presses and focus on its
 * viewport go to the model, and a QLineEdit laid over the current cell shows the model's editor.
 * After each forwarded event, syncCustom copies cells, the current cell, the editor's place, the
 * plot and focus requests from the model.
 */
#include "velocity/ui/FormGrid.h"

#include "core/Twips.h"
#include "dialogs/ui/ButtonKeys.h"
#include "dialogs/ui/Fonts.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableWidget>

#include <algorithm>

namespace tolvane {

FormGrid::FormGrid(FormGridModel& model, QWidget* parent, double dpi)
    : ModelView(model, parent, dpi) {
    build();
    editor_ = qobject_cast<QLineEdit*>(control(QStringLiteral("TextEdit")));
    if (editor_) editor_->setFrame(false);
    enterPressesFocusedButton(*this);
    // The hook captures this, so the destructor clears it to keep the model from grabbing a
    // destroyed view.
    model.dialogImage = [this] { return grab().toImage(); };
    sync();
    placeClientAt(7650, 1665);
    if (grid_) grid_->setFocus();
}

FormGrid::~FormGrid() {
    gridModel().dialogImage = nullptr;
}

QFont FormGrid::fontFor(const DialogControl& c) const {
    if (c.name == QLatin1String("TextEdit")) return gothicFont(true, 9);
    return font();
}

// Picture1 becomes a label with a 2-pixel sunken frame, the border pictureSize takes off; any
// other custom control becomes the grid.
QWidget* FormGrid::makeCustom(const DialogControl& c, QWidget* parent) {
    if (c.kind == DialogControl::Kind::Picture) {
        picture_ = new QLabel(parent);
        picture_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture_->setLineWidth(2);
        picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return picture_;
    }
    grid_ = new QTableWidget(FormGridModel::kRows - 1, FormGridModel::kCols - 1, parent);
    // The table never edits; all editing goes through the model's editor.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(false);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->verticalHeader()->setSectionsClickable(false);
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->verticalHeader()->setFixedWidth(twipsToPx(420, dpi()));
    // Rows as high as the design's 240 twips allow for the text.
    const int rowHeight = std::max(twipsToPx(240, dpi()), grid_->fontMetrics().height() + 4);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid_->verticalHeader()->setMinimumSectionSize(rowHeight);
    // Every cell gets an item here, so syncCustom can use item() without a null check.
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int k = 0; k < grid_->columnCount(); ++k)
            grid_->setItem(r, k, new QTableWidgetItem);
    // Routes key presses and focus on the viewport to eventFilter.
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        // Skipped while syncing, so setCurrentCell in syncCustom does not call moveTo again; -1
        // means there is no current cell.
        if (syncing() || row < 0 || col < 0) return;
        gridModel().moveTo(row + 1, col + 1);
        sync();
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] {
        gridModel().FGrid1_DblClick();
        sync();
    });
    return grid_;
}

// Changes widgets only where they differ from the model. The caret is set only when editOpenings
// changed, so later syncs leave it where the user put it. shownPicture_ starts at -1, so the first
// sync also shows version 0.
void FormGrid::syncCustom() {
    FormGridModel& m = gridModel();
    if (grid_) {
        QStringList heads, rows;
        for (int k = 1; k < FormGridModel::kCols; ++k)
            heads << m.cell(0, k);
        for (int r = 1; r < FormGridModel::kRows; ++r)
            rows << m.cell(r, 0);
        grid_->setHorizontalHeaderLabels(heads);
        grid_->setVerticalHeaderLabels(rows);
        for (int r = 1; r < FormGridModel::kRows; ++r)
            for (int k = 1; k < FormGridModel::kCols; ++k)
                if (QTableWidgetItem* item = grid_->item(r - 1, k - 1);
                    item->text() != m.cell(r, k))
                    item->setText(m.cell(r, k));
        if (grid_->currentRow() != m.row() - 1 || grid_->currentColumn() != m.col() - 1)
            grid_->setCurrentCell(m.row() - 1, m.col() - 1);
        if (editor_ && m.editing()) {
            const QModelIndex index = grid_->model()->index(m.row() - 1, m.col() - 1);
            grid_->scrollTo(index);
            QRect r = grid_->visualRect(index);
            // visualRect is in viewport coordinates, and the editor is placed in this widget's
            // coordinates.
            r.moveTopLeft(grid_->viewport()->mapTo(this, r.topLeft()));
            editor_->setGeometry(r);
            editor_->raise();
            if (m.editOpenings() != shownOpenings_) editor_->setCursorPosition(m.caret());
        }
        shownOpenings_ = m.editOpenings();
    }
    if (picture_ && m.pictureVersion() != shownPicture_) {
        picture_->setPixmap(QPixmap::fromImage(m.picture().image()));
        shownPicture_ = m.pictureVersion();
    }
    // The request is taken once, so the next sync leaves the focus alone.
    const QString focus = m.takeFocusRequest();
    if (focus == QLatin1String("TextEdit") && editor_)
        editor_->setFocus(Qt::OtherFocusReason);
    else if (focus == QLatin1String("FGrid1") && grid_)
        grid_->setFocus(Qt::OtherFocusReason);
}

bool FormGrid::eventFilter(QObject* obj, QEvent* e) {
    const bool onGrid = grid_ && (obj == grid_ || obj == grid_->viewport());
    // Focus returning to the grid commits an open editor.
    if (onGrid && e->type() == QEvent::FocusIn) {
        gridModel().FGrid1_GotFocus();
        sync();
    } else if (onGrid && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString typed = k->text();
        // Tab leaves the grid; arrows and the other keys without a character
        // move the current cell as the grid does.
        if (!typed.isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab &&
            k->key() != Qt::Key_Delete) {
            const int code = typed.at(0).unicode();
            gridModel().FGrid1_KeyPress(code, code > 32 ? typed : QString());
            sync();
            return true;
        }
        return false;
    }
    return ModelView::eventFilter(obj, e);
}

} // namespace tolvane
