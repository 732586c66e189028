#pragma once
// "Parameter Input" of the Coulomb pictures: source location, node number,
// v/c (hidden, and 0, for a source at rest) and the two revolution ratios of
// the node plane. OK stores all six fields; Cancel, or the close control,
// sets cancelFlag to 1 and stores nothing.
#include "dialogs/SourceFormModel.h"

#include <QCoreApplication>

namespace tolvane {

class FormIn3Model : public SourceFormModel {
  public:
    explicit FormIn3Model(State& st);

    // Event handlers.
    void Form_Load();
    bool Command1_Click(QString* refusal = nullptr); // false: a field was refused

    bool velocityVisible() const { return velocity_; }

    static const QList<DialogField>& fieldList();

    QString name() const override { return QStringLiteral("FormIn3"); }
    QString caption() const override {
        return QCoreApplication::translate("FormIn3", "Parameter Input");
    }
    QList<DialogControl> controls() const override;
    int clientWidth() const override { return 3870; }
    int clientHeight() const override { return 2820; }
    bool accept(QString* refusal) override { return Command1_Click(refusal); }
    QString defaultButton() const override { return QStringLiteral("Command1"); }
    QString cancelButton() const override { return QStringLiteral("Command2"); }

  private:
    void setPresets() override;

    bool velocity_ = true;
};

} // namespace tolvane
