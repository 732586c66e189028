#pragma once
// "Velocity Data Maker": a grid of 20 rows of time and velocity, edited in
// place through a text box laid over the current cell, copied into the
// shared velocity profile by OK, written to and read from velocity data
// files, plotted in its picture box, and saved or printed from there.
//
// The grid's cells are not editable themselves: a key typed on the grid
// opens the editor with that character (typing replaces the text), Enter,
// space, Escape and the other control keys or a double click open it with
// the cell's text and the caret after it. In the editor Enter keeps the text,
// Escape drops it, Up and Down keep it and move one row within rows 1..20.
#include "core/Context.h"
#include "output/FormfileModel.h"
#include "surface/CanvasRecorder.h"

#include <QCoreApplication>
#include <functional>

namespace tolvane {

class FormGridModel : public DialogModel {
  public:
    static constexpr int kRows = 21; // row 0 holds the headers
    static constexpr int kCols = 3;  // column 0 holds the row numbers
    static constexpr int kFixedRows = 1;

    // Key codes the editor reacts to.
    static constexpr int kEnter = 13, kEscape = 27, kUp = 38, kDown = 40;

    explicit FormGridModel(Context& ctx);

    // Event handlers.
    void Form_Load();
    void FGrid1_DblClick();
    // A character typed on the grid; its code decides (0..32: control keys,
    // Enter, Escape, space). `typed` is the character itself.
    void FGrid1_KeyPress(int keyAscii, const QString& typed = {});
    void FGrid1_GotFocus();
    void FGrid1_LeaveCell();
    // True when the editor used the key.
    bool TextEdit_KeyDown(int keyCode);
    // A carriage return becomes 0: it is swallowed.
    static int TextEdit_KeyPress(int keyAscii) { return keyAscii == kEnter ? 0 : keyAscii; }
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel
    void CmdDSave_Click();
    void CmdDRead_Click();
    void CmdFileOut_Click();
    void CmdPrint_Click();

    // Procedures.
    void FGridEdit(int keyCode, const QString& typed = {});
    void DataSet();
    void DataPlot(int16_t& count);
    static double TimeMax(const State& st, int16_t count);
    static double BetaMax(const State& st, int16_t count);
    // Index of a cell in row-major order.
    static int16_t Fgi(int row, int col) { return int16_t(col + kCols * row); }

    // The grid.
    QString cell(int row, int col) const;
    QString cellText(int16_t index) const { return cell(index / kCols, index % kCols); }
    void setCell(int row, int col, const QString& text);
    int row() const { return row_; }
    int col() const { return col_; }
    // The user moves the current cell (a click, the grid's arrow keys): the
    // cell being left gets the editor's text first.
    void moveTo(int row, int col);
    // Rows 1..20, time then velocity: what a data file holds.
    QStringList dataCells() const;

    // The editor over the current cell.
    bool editing() const { return editVisible_; }
    QString editText() const { return editText_; }
    int caret() const { return caret_; }
    // Typing into the open editor at its caret, as a person does.
    void typeIntoEditor(const QString& text);
    // Counts the openings of the editor, so that a view places the caret
    // only when the editor was opened anew.
    int editOpenings() const { return openings_; }
    // The control that asked for the keyboard last, once.
    QString takeFocusRequest();

    // The plot in Picture1 and how often it changed.
    const Surface& picture() const { return picture_; }
    int pictureVersion() const { return pictureVersion_; }
    // The plotted polyline, from the origin, in the picture's coordinates.
    const QList<QPointF>& plotted() const { return plotted_; }
    static QSize pictureSize(double dpi);

    // The whole dialog as it looks, for printing; without a view the plot.
    std::function<QImage()> dialogImage;

    static const QList<DialogField>& fieldList();

    QString name() const override { return QStringLiteral("FormGrid"); }
    QString caption() const override {
        return QCoreApplication::translate("FormGrid", "Velocity Data Maker");
    }
    const QList<DialogField>& fields() const override { return fieldList(); }
    QString text(const QString& control) const override;
    void setText(const QString& control, const QString& text) override;
    void choose(const QString&, int) override {}
    int choice(const QString&) const override { return -1; }
    QStringList items(const QString&) const override { return {}; }
    void lostFocus(const QString& control) override;
    bool keyDown(int key, Qt::KeyboardModifiers modifiers) override;
    QList<DialogControl> controls() const override;
    QString accessibleName(const QString& control) const override;
    int clientWidth() const override { return 5265; }
    int clientHeight() const override { return 4590; }
    bool accept(QString*) override {
        Command1_Click();
        return true;
    }
    void cancel() override { Command2_Click(); }
    // Its in-place editor keeps Esc while it is open (keyDown).
    QString cancelButton() const override { return QStringLiteral("Command2"); }
    // The close control runs neither OK nor Cancel: the profile stays.
    void close() override {}
    Outcome press(const QString& button, QString* refusal) override;

  private:
    void commit();
    // After DataSet: a profile whose times decrease, with `before` (what the
    // file read held that is not a number), in one message.
    void tellProfileOrder(const QString& before);
    bool chooseFile(FileUse use, const QString& defaultName);

    Context& ctx_;
    QString cells_[kRows][kCols];
    int row_ = 1, col_ = 1;
    bool editVisible_ = false;
    QString editText_;
    int caret_ = 0;
    int openings_ = 0;
    QString focusRequest_;
    Surface picture_;
    PictureRecorder plot_; // what is drawn on picture_, for the vector formats
    int pictureVersion_ = 0;
    QList<QPointF> plotted_;
};

// Tools > "Data(&D)...": the velocity data maker, modal.
void Data_Set_Click(Context& ctx);

} // namespace tolvane
