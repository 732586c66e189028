#pragma once
// "Parameter Input": source location, angular velocity, node number, v/c with
// its velocity mode, and plotting radius. OK stores the fields into the
// shared state; Cancel or the close control sets cancelFlag to 1. The layout
// is kept in twips and shifted as rows are hidden or shown.
#include "dialogs/SourceFormModel.h"

#include <QCoreApplication>

namespace tolvane {

class FormIn2Model : public SourceFormModel {
  public:
    explicit FormIn2Model(State& st);

    // Event handlers.
    void Form_Load();
    void Combo1_Click(int index);
    bool Command1_Click(QString* refusal = nullptr); // false: a field was refused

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
    QString caption() const override {
        return QCoreApplication::translate("FormIn2", "Parameter Input");
    }
    void choose(const QString& control, int index) override;
    int choice(const QString& control) const override;
    QStringList items(const QString& control) const override;
    QList<DialogControl> controls() const override;
    int clientWidth() const override { return 4080; }
    int clientHeight() const override { return formHeight_ - kNonClientTwips; }
    bool accept(QString* refusal) override { return Command1_Click(refusal); }

  private:
    void setPresets() override;
    void moveRows(int shift);

    QStringList comboItems_;
    int comboIndex_ = -1;
    bool velocityBlock_ = true, coefficientRow_ = true;
    int radiusTop_ = 3240, buttonTop_ = 3720, formHeight_ = 4905;
};

} // namespace tolvane
