#pragma once
// The view of "Velocity Data Maker": the grid, its in-place editor and the
// plot. Keys typed on the grid, double clicks, moves of the current cell and
// the editor's keys go to the model, which decides what the editor shows.
#include "dialogs/ui/ModelView.h"
#include "velocity/FormGridModel.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace tolvane {

class FormGrid : public ModelView {
    Q_OBJECT
  public:
    explicit FormGrid(FormGridModel& model, QWidget* parent = nullptr, double dpi = 0);
    ~FormGrid() override;

    QTableWidget* grid() const { return grid_; }
    QLineEdit* editor() const { return editor_; }
    QLabel* picture() const { return picture_; }

  protected:
    QFont fontFor(const DialogControl& c) const override;
    QWidget* makeCustom(const DialogControl& c, QWidget* parent) override;
    void syncCustom() override;
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    FormGridModel& gridModel() { return static_cast<FormGridModel&>(model()); }

    QTableWidget* grid_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QLabel* picture_ = nullptr;
    int shownOpenings_ = 0;
    int shownPicture_ = -1;
};

} // namespace tolvane
