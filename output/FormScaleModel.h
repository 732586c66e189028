#pragma once
// "Graphic Scale Setting": the graph size in centimetres; OK makes the main
// window 90 + 567 x width by 840 + 567 x height twips and its text font 8
// point below a width of 15 cm, 9 point from there. With the ratio box ticked
// a width that loses the focus sets the height to width / 1.6, and a height
// the width to 1.6 x height. The dialog is modeless; its OK does nothing
// while a picture is being drawn, since the engines draw on a surface that
// must not change size under them.
#include "core/Context.h"

#include <QCoreApplication>

namespace tolvane {

class FormScaleModel : public DialogModel {
  public:
    explicit FormScaleModel(Context& ctx);

    // Event handlers.
    void Form_Load();
    void chkRatio_Click();
    void Text1_LostFocus();
    void Text2_LostFocus();
    bool Command1_Click(); // false: a picture is being drawn, nothing done
    void Command2_Click() {}

    static constexpr double kRatio = 1.6;
    static constexpr double kTwipsPerCm = 567;
    // Frame, title bar and menu bar, whatever the window system draws.
    static constexpr double kExtraWidthTwips = 90, kExtraHeightTwips = 840;
    static float outerWidthTwips(double widthCm) {
        return float(kExtraWidthTwips + kTwipsPerCm * widthCm);
    }
    static float outerHeightTwips(double heightCm) {
        return float(kExtraHeightTwips + kTwipsPerCm * heightCm);
    }
    static double fontPointSize(double widthCm) { return widthCm < 15 ? 8 : 9; }

    static const QList<DialogField>& fieldList();

    QString name() const override { return QStringLiteral("FormScale"); }
    QString caption() const override {
        return QCoreApplication::translate("FormScale", "Graphic Scale Setting");
    }
    const QList<DialogField>& fields() const override { return fieldList(); }
    QString text(const QString& control) const override;
    void setText(const QString& control, const QString& text) override;
    void choose(const QString&, int) override {}
    int choice(const QString&) const override { return -1; }
    QStringList items(const QString&) const override { return {}; }
    void setChecked(const QString& control, bool on) override;
    bool checked(const QString& control) const override;
    void lostFocus(const QString& control) override;
    QList<DialogControl> controls() const override;
    QString accessibleName(const QString& control) const override;
    int clientWidth() const override { return 4680; }
    int clientHeight() const override { return 1980; }
    bool accept(QString* refusal) override;
    void cancel() override { Command2_Click(); }
    QString defaultButton() const override { return QStringLiteral("Command1"); }
    QString cancelButton() const override { return QStringLiteral("Command2"); }
    Outcome press(const QString& button, QString* refusal) override;

  private:
    Context& ctx_;
    QString text1_, text2_;
    bool ratio_ = false;
};

// Display > "Scale Change(&S)": opens the dialog without blocking.
void ScaleChange_Click(Context& ctx);

} // namespace tolvane
