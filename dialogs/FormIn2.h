#pragma once
// "Parameter Input": source location, angular velocity, node number, v/c with
// its velocity mode, and plotting radius. OK (or Enter, whatever has the
// focus) stores the fields into the shared state; Cancel or the close control
// sets cancelFlag to 1. The layout is kept in twips and shifted as rows are
// hidden or shown.
#include "app/State.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvane {

class FormIn2 : public QDialog {
    Q_OBJECT
  public:
    explicit FormIn2(State& st, QWidget* parent = nullptr, double dpi = 0);

    // Event handlers, callable directly by tests and the renderer.
    void Form_Load();
    void Combo1_Click(int index);
    bool Command1_Click(); // false when a field was refused; the dialog stays open
    void Command2_Click();
    void Command3_Click();

    // Layout state, twips.
    int radiusTop() const { return radiusTop_; }
    int buttonTop() const { return buttonTop_; }
    int formHeight() const { return formHeight_; }
    double dpi() const { return dpi_; }

    // How a refused field is reported (a message box by default).
    std::function<void(const QString&)> warn;

    // Field by its control name ("Text1" .. "Text8"), for callers that fill it.
    QLineEdit* field(const QString& name) const;
    QComboBox* combo() const { return combo1_; }

    static constexpr int kNonClientTwips = 450; // title bar and frame of the design

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

  public slots:
    void reject() override; // close control: as Cancel

  private:
    struct Ctl {
        QWidget* w;
        int left, top, width, height; // twips; width/height 0 = natural size
    };
    void place(const Ctl& c);
    void applyLayout();
    void setPresets();
    void moveRows(int shift);
    bool coefficientRowVisible() const;

    State& st_;
    double dpi_;
    int radiusTop_ = 3240, buttonTop_ = 3720, formHeight_ = 4905;
    bool loaded_ = false;
    QList<Ctl> ctls_;
    QLabel *label4_, *label5_, *label8_, *label9_, *label10_, *label11_, *label14_;
    QLineEdit *text1_, *text2_, *text3_, *text4_, *text5_, *text6_, *text7_, *text8_;
    QComboBox* combo1_;
    QPushButton *command1_, *command2_, *command3_;
};

} // namespace tolvane
