/*
 * Keeps the velocity grid as a 21 by 3 array of cell texts, with row 0 the headers and column 0
 * the row numbers, along with an in-place editor's text, caret and visibility and a picture
 * surface drawn through a recorder. FGridEdit opens the editor, and commit writes its text into
 * the current cell. Commit runs before a move to another cell, on grid focus, when the editor
 * loses focus, and on OK and Data Save. DataSet parses rows 1..20 into the shared State's timeData
 * and betaData, which DataPlot scales onto the picture. Focus wishes are kept as a control name
 * that the view takes on each sync.
 */
#include "velocity/FormGridModel.h"

#include "core/Twips.h"
#include "output/CopyPrint.h"
#include "output/FormfileModel.h"
#include "output/ImageFile.h"
#include "surface/NumberFormat.h"
#include "velocity/DataFile.h"
#include "velocity/Profile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace tolvane {

namespace {
// Gives tr() the context FormGrid, the same context the header's caption uses.
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(FormGrid)
};

// Picture1's background is the system's title-bar text colour, white; its
// text the window text colour, black.
const QColor kPlotBack(255, 255, 255);
const QColor kPlotText(0, 0, 0);
constexpr int kPlotBorderPx = 2; // the picture box's sunken border, each side

} // namespace

// The dialog has no DialogField entries, since its widgets come from controls(); the static list
// lets fields() return a reference that stays valid.
const QList<DialogField>& FormGridModel::fieldList() {
    static const QList<DialogField> list = {};
    return list;
}

// Picture1's design size of 2172 by 1932 twips in pixels, less the sunken border on both sides, so
// the surface fills only the inside of the frame; never below 1 pixel.
QSize FormGridModel::pictureSize(double dpi) {
    return {std::max(1, twipsToPx(2172, dpi) - 2 * kPlotBorderPx),
            std::max(1, twipsToPx(1932, dpi) - 2 * kPlotBorderPx)};
}

// picture_ is declared before plot_, so it already exists when plot_ is bound to it.
FormGridModel::FormGridModel(Context& ctx)
    : ctx_(ctx), picture_(pictureSize(ctx.surf.dpi()), ctx.surf.dpi()), plot_(picture_) {
    plot_.setForeColor(kPlotText);
    plot_.setBackColor(kPlotBack);
    Form_Load();
}

void FormGridModel::Form_Load() {
    // Column 0 shows 1..20; row 0 holds the column headers that DataPlot prints as axis labels.
    for (int n = kFixedRows; n < kRows; ++n)
        cells_[n][0] = QString::number(n);
    cells_[0][1] = QStringLiteral("time");
    cells_[0][2] = QStringLiteral("beta");
    editText_.clear();
}

// Out-of-range indexes give an empty text instead of reading outside the array.
QString FormGridModel::cell(int row, int col) const {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) return {};
    return cells_[row][col];
}

void FormGridModel::setCell(int row, int col, const QString& text) {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) return;
    cells_[row][col] = text;
}

// 40 texts: row 1 time, row 1 beta, row 2 time and so on, so row n's time lands at index 2(n-1),
// the layout CmdDRead_Click reads back.
QStringList FormGridModel::dataCells() const {
    QStringList cells;
    for (int n = 1; n < kRows; ++n)
        cells << cells_[n][1] << cells_[n][2];
    return cells;
}

// Code 32 is the space key, so a double click opens the editor on the cell's own text.
void FormGridModel::FGrid1_DblClick() {
    FGridEdit(32);
}

void FormGridModel::FGrid1_KeyPress(int keyAscii, const QString& typed) {
    FGridEdit(keyAscii, typed);
}

// Codes 0..32 open the editor with the current cell's text and the caret at its end, capped at
// 1000. Any other code starts the text afresh, so typing 7 on a cell holding 12.5 gives 7 with the
// caret after it. openings_ grows on each opening, and the view places the caret only when it
// changes.
void FormGridModel::FGridEdit(int keyCode, const QString& typed) {
    if (keyCode >= 0 && keyCode <= 32) {
        editText_ = cell(row_, col_);
        caret_ = std::min<int>(1000, int(editText_.size()));
    } else {
        // A printable character; negative codes stand for double-byte ones.
        editText_ = typed.isEmpty() ? QString(QChar(char16_t(keyCode))) : typed;
        caret_ = int(editText_.size());
    }
    editVisible_ = true;
    ++openings_;
    focusRequest_ = QStringLiteral("TextEdit");
}

// Does nothing once the editor is hidden; this is how Escape drops the text, by hiding the editor
// before the grid takes focus.
void FormGridModel::commit() {
    if (!editVisible_) return;
    setCell(row_, col_, editText_);
    editVisible_ = false;
}

void FormGridModel::FGrid1_GotFocus() {
    commit();
}

void FormGridModel::FGrid1_LeaveCell() {
    commit();
}

// Clamps to the data area, so moveTo(0, 0) lands on row 1, column 1. A move onto the same cell
// keeps the editor open; otherwise the editor's text goes into the old cell before row_ and col_
// change.
void FormGridModel::moveTo(int row, int col) {
    row = std::clamp(row, kFixedRows, kRows - 1);
    col = std::clamp(col, 1, kCols - 1);
    if (row == row_ && col == col_) return;
    FGrid1_LeaveCell();
    row_ = row;
    col_ = col;
}

// Each handled key gives the keyboard back to the grid. Up and Down commit first, let the host
// handle pending events, then move one row unless already at row 1 or 20.
bool FormGridModel::TextEdit_KeyDown(int keyCode) {
    switch (keyCode) {
    case kEnter:
        focusRequest_ = QStringLiteral("FGrid1");
        FGrid1_GotFocus();
        return true;
    case kEscape:
        editVisible_ = false;
        focusRequest_ = QStringLiteral("FGrid1");
        FGrid1_GotFocus();
        return true;
    case kUp:
    case kDown:
        focusRequest_ = QStringLiteral("FGrid1");
        FGrid1_GotFocus();
        ctx_.host.yieldEvents();
        if (keyCode == kUp && row_ > kFixedRows) moveTo(row_ - 1, col_);
        if (keyCode == kDown && row_ < kRows - 1) moveTo(row_ + 1, col_);
        return true;
    default:
        return false;
    }
}

// The caret is clamped because it may lie outside the text. It then moves past the insert, so
// typing "ab" at caret 1 of "xy" gives "xaby" with caret 3.
void FormGridModel::typeIntoEditor(const QString& text) {
    if (!editVisible_) return;
    caret_ = std::clamp(caret_, 0, int(editText_.size()));
    editText_.insert(caret_, text);
    caret_ += int(text.size());
}

// Clears the request as it returns it, so each request moves the focus once.
QString FormGridModel::takeFocusRequest() {
    return std::exchange(focusRequest_, QString());
}

// Only the open editor takes these keys; with the editor closed every key returns false and is
// left to the host.
bool FormGridModel::keyDown(int key, Qt::KeyboardModifiers) {
    if (!editVisible_) return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TextEdit_KeyDown(kEnter);
    case Qt::Key_Escape:
        return TextEdit_KeyDown(kEscape);
    case Qt::Key_Up:
        return TextEdit_KeyDown(kUp);
    case Qt::Key_Down:
        return TextEdit_KeyDown(kDown);
    default:
        return false;
    }
}

QString FormGridModel::text(const QString& control) const {
    if (control == QLatin1String("TextEdit")) return editText_;
    return {};
}

// Only the editor's text can be set, and the caret is cut back to the new length.
void FormGridModel::setText(const QString& control, const QString& text) {
    if (control != QLatin1String("TextEdit")) return;
    editText_ = text;
    caret_ = std::min(caret_, int(editText_.size()));
}

void FormGridModel::lostFocus(const QString& control) {
    // The editor left for a button: its text counts, as it would had the
    // grid taken the focus, so that OK or Data Save see what was typed.
    if (control == QLatin1String("TextEdit")) commit();
}

void FormGridModel::DataSet() {
    State& st = ctx_.st;
    ctx_.host.message(QStringLiteral("ymax=") + numfmt::numberText(st.rmax));
    for (int n = 1; n < kRows; ++n) {
        st.timeData[n] = numfmt::leadingNumber(cells_[n][1]);
        st.betaData[n] = numfmt::leadingNumber(cells_[n][2]);
    }
}

// Largest time in rows 1..count, with count capped at 20. It starts from 0, so a table with no
// positive time gives 0 and DataPlot draws no curve.
double FormGridModel::TimeMax(const State& st, int16_t count) {
    double m = 0;
    for (int n = 1; n <= std::min<int>(count, kRows - 1); ++n)
        if (st.timeData[n] > m) m = st.timeData[n];
    return m;
}

double FormGridModel::BetaMax(const State& st, int16_t count) {
    double m = 0;
    for (int n = 1; n <= std::min<int>(count, kRows - 1); ++n)
        if (st.betaData[n] > m) m = st.betaData[n];
    return m;
}

// Redraws the picture from the shared State. It draws two axes from the origin, 330 units along
// time and 300 along velocity, then a polyline from the origin through rows 1..count. count is
// only read.
void FormGridModel::DataPlot(int16_t& count) {
    State& st = ctx_.st;
    plot_.clear();
    plot_.setCoordinates(-40, 350, 360, -50);
    st.x0 = 0;
    st.y0 = 0;
    const float x0 = 0, y0 = 0;
    plot_.line(x0, y0, x0 + 330, y0, 0);
    plot_.line(x0, y0, x0, y0 + 300, 0);
    plotted_.clear();
    const double tmax = TimeMax(st, count);
    const double bmax = BetaMax(st, count);
    // Without a positive time or velocity there is no scale: axes and labels
    // only.
    if (tmax > 0 && bmax > 0) {
        // The largest values reach the ends of the axes: with tmax 10 and bmax 0.5, sx is 33 and
        // sy 600, so row (5, 0.25) plots at (165, 150).
        const double sy = 300 / bmax;
        const double sx = 330 / tmax;
        float cx = x0, cy = y0;
        plotted_ << QPointF(cx, cy);
        // Rows are joined in row order, so decreasing times make the line turn back.
        for (int n = 1; n <= std::min<int>(count, kRows - 1); ++n) {
            const float x = float(x0 + st.timeData[n] * sx);
            const float y = float(y0 + st.betaData[n] * sy);
            plot_.line(cx, cy, x, y, 0);
            cx = x;
            cy = y;
            plotted_ << QPointF(x, y);
        }
    }
    // Places the time header at (135, -10), near the middle of the time axis, and the beta header
    // at (-20, 335), past the end of the velocity axis.
    plot_.LOCATE(x0 + 330 * 0.5 - 30, y0 - 10);
    plot_.printText(cellText(Fgi(0, 1)), Surface::Sep::EndLine);
    plot_.LOCATE(x0 - 20, y0 + 300 + 35);
    plot_.printText(cellText(Fgi(0, 2)), Surface::Sep::EndLine);
    // A new version number tells the view to fetch the image again.
    ++pictureVersion_;
}

// Commits first so a value still in the editor becomes part of the profile.
void FormGridModel::Command1_Click() {
    commit();
    DataSet();
    tellProfileOrder({});
}

// Joins the given text and the order problem with CRLF into one message; when both are empty
// nothing is shown.
void FormGridModel::tellProfileOrder(const QString& before) {
    QStringList said;
    if (!before.isEmpty()) said << before;
    if (const auto problem = profileOrderProblem(VelocityTable{ctx_.st.timeData, ctx_.st.betaData}))
        said << *problem;
    if (!said.isEmpty())
        ctx_.host.message(said.join(QStringLiteral("\r\n")), kAppTitle,
                          CommandHost::Icon::Exclamation);
}

void FormGridModel::Command2_Click() {
    // The profile stays as it is, as with the close box: the maker opened
    // only to look at it must not lose a profile read from a file.
}

// True when a path was chosen; the callers then use ctx_.st.savePath as that path.
bool FormGridModel::chooseFile(FileUse use, const QString& defaultName) {
    return !tolvane::chooseFile(ctx_, use, defaultName).isEmpty();
}

// Commits first so the editor's text is saved; a cancelled choice writes nothing.
void FormGridModel::CmdDSave_Click() {
    commit();
    if (!chooseFile(FileUse::SaveData, QStringLiteral("test01.dat"))) return;
    QString why;
    if (!writeVelocityCells(ctx_.st.savePath, dataCells(), &why))
        ctx_.host.message(
            Txt::tr("Can not save the velocity data file\n%1\n%2").arg(ctx_.st.savePath, why));
}

void FormGridModel::CmdDRead_Click() {
    if (!chooseFile(FileUse::ReadData, QStringLiteral("test01.dat"))) return;
    QStringList cells;
    QString why, warning;
    // A failed read only reports the error, and the grid stays as it was.
    if (!readVelocityCells(ctx_.st.savePath, cells, &why, &warning)) {
        ctx_.host.message(
            Txt::tr("Can not read the velocity data file\n%1\n%2").arg(ctx_.st.savePath, why));
        return;
    }
    // The editor's text belongs to a cell the file is about to replace.
    editVisible_ = false;
    // Row n takes texts 2(n-1) and 2(n-1)+1; value() gives an empty text for indexes the list
    // lacks.
    for (int n = 1; n < kRows; ++n) {
        cells_[n][1] = cells.value(2 * (n - 1));
        cells_[n][2] = cells.value(2 * (n - 1) + 1);
    }
    DataSet();
    // The plot covers all 20 rows, and the read's warning joins the order problem in one message.
    int16_t count = 20;
    DataPlot(count);
    tellProfileOrder(warning);
}

void FormGridModel::CmdFileOut_Click() {
    if (!chooseFile(FileUse::SavePicture, QStringLiteral("dataimg0.bmp"))) return;
    const QString& path = ctx_.st.savePath;
    // Vector operations are passed only when the recorder holds the complete drawing; otherwise
    // only the image is written.
    const Picture picture{.image = picture_.image(),
                          .ops = plot_.complete() ? &plot_.ops() : nullptr,
                          .dpi = picture_.dpi(),
                          .title = QFileInfo(path).fileName()};
    QString why;
    if (!writePicture(picture, path, &why))
        ctx_.host.message(
            Txt::tr("Can not save the graph image as\n%1\n%2").arg(ctx_.st.savePath, why));
}

void FormGridModel::CmdPrint_Click() {
    // With a view attached the whole dialog is printed; otherwise only the plot is printed.
    const QImage image = dialogImage ? dialogImage() : picture_.snapshot();
    if (!ctx_.host.printImage(image)) ctx_.host.message(printFailedText());
}

// OK and Cancel close the dialog; the other buttons, and unknown names, keep it open.
DialogModel::Outcome FormGridModel::press(const QString& button, QString*) {
    if (button == QLatin1String("Command1")) {
        Command1_Click();
        return Outcome::Close;
    }
    if (button == QLatin1String("Command2")) {
        Command2_Click();
        return Outcome::Close;
    }
    if (button == QLatin1String("CmdDSave"))
        CmdDSave_Click();
    else if (button == QLatin1String("CmdDRead"))
        CmdDRead_Click();
    else if (button == QLatin1String("CmdFileOut"))
        CmdFileOut_Click();
    else if (button == QLatin1String("CmdPrint"))
        CmdPrint_Click();
    return Outcome::Stay;
}

// The editor's entry carries editVisible_, and Picture1's 2172 by 1932 matches the size
// pictureSize converts.
QList<DialogControl> FormGridModel::controls() const {
    using K = DialogControl::Kind;
    return {
        {QStringLiteral("FGrid1"), K::Grid, {}, 0, 0, 2652, 4092},
        {QStringLiteral("TextEdit"), K::Text, {}, 960, 360, 732, 180, editVisible_},
        {QStringLiteral("Picture1"), K::Picture, {}, 2880, 240, 2172, 1932},
        {QStringLiteral("Label1"), K::Label, Txt::tr("Output of Graph Plot"), 3120, 2400, 1692,
         252},
        {QStringLiteral("CmdFileOut"), K::Button, Txt::tr("Image File"), 2880, 2640, 1092, 252},
        {QStringLiteral("CmdPrint"), K::Button, Txt::tr("Print Out"), 4080, 2640, 972, 252},
        {QStringLiteral("Command1"), K::Button, Txt::tr("OK"), 3000, 4080, 852, 372},
        {QStringLiteral("Command2"), K::Button, Txt::tr("Cancel"), 4080, 4080, 852, 372},
        {QStringLiteral("CmdDRead"), K::Button, Txt::tr("Data Read"), 120, 4200, 1092, 252},
        {QStringLiteral("CmdDSave"), K::Button, Txt::tr("Data Save"), 1440, 4200, 1092, 252},
    };
}

void Data_Set_Click(Context& ctx) {
    // The model exists only on this stack frame, for the length of the runDialog call.
    FormGridModel dialog(ctx);
    ctx.host.runDialog(dialog);
}

// Gives names to the three controls without a caption; any other control gets an empty name.
QString FormGridModel::accessibleName(const QString& control) const {
    if (control == QLatin1String("FGrid1")) return Txt::tr("Velocity data");
    if (control == QLatin1String("TextEdit")) return Txt::tr("Cell");
    if (control == QLatin1String("Picture1")) return Txt::tr("Velocity graph");
    return {};
}

} // namespace tolvane
