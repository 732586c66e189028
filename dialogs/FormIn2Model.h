#pragma once
// "Parameter Input": source location, angular velocity, node number, v/c with
// its velocity mode, and plotting radius. OK stores the fields into the
// shared state; Cancel or the close control sets cancelFlag to 1. The layout
// is kept in twips and shifted as rows are hidden or shown.
#include "core/DialogModel.h"
#include "core/State.h"

#include <array>

namespace tolvane {

class FormIn2Model : public DialogModel {
  public:
    explicit FormIn2Model(State& st);

    // Event handlers.
    void Form_Load();
    void Combo1_Click(int index);
    bool Command1_Click(QString* refusal = nullptr); // false: a field was refused
    void Command2_Click();
    void Command3_Click();

    // Layout state, twips.
    int radiusTop() const { return radiusTop_; }
    int buttonTop() const { return buttonTop_; }
    int formHeight() const { return formHeight_; }
    bool velocityBlockVisible() const { return velocityBlock_; }
    bool coefficientRowVisible() const { return coefficientRow_; }

    // The design's outer height includes a title bar and frame of this height.
    static constexpr int kNonClientTwips = 450;
    static const QList<DialogField>& fieldList();

    QString name() const override { return QStringLiteral("FormIn2"); }
    QString caption() const override { return QStringLiteral("Parameter Input"); }
    const QList<DialogField>& fields() const override { return fieldList(); }
    QString text(const QString& control) const override;
    void setText(const QString& control, const QString& text) override;
    void choose(const QString& control, int index) override;
    int choice(const QString& control) const override;
    QStringList items(const QString& control) const override;
    QList<DialogControl> controls() const override;
    int clientWidth() const override { return 4080; }
    int clientHeight() const override { return formHeight_ - kNonClientTwips; }
    bool accept(QString* refusal) override { return Command1_Click(refusal); }
    void cancel() override { Command2_Click(); }
    QString focus() const override { return focus_; }
    Outcome press(const QString& button, QString* refusal) override;

  private:
    void setPresets();
    void moveRows(int shift);
    int textIndex(const QString& control) const;

    State& st_;
    std::array<QString, 8> texts_; // Text1 .. Text8
    QStringList comboItems_;
    int comboIndex_ = -1;
    bool velocityBlock_ = true, coefficientRow_ = true;
    int radiusTop_ = 3240, buttonTop_ = 3720, formHeight_ = 4905;
    QString focus_;
};

} // namespace tolvane
