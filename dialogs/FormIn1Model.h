#pragma once
// "Data Input" of the propagation fronts: the command's comment, the source
// location and, for a moving source, v/c. OK stores the three fields; Cancel,
// or the close control, empties them and sets cancelFlag to 1.
#include "core/DialogModel.h"
#include "core/State.h"

#include <QCoreApplication>

namespace tolvane {

class FormIn1Model : public FormModel {
  public:
    explicit FormIn1Model(State& st);

    // Event handlers.
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    // Height of the comment label (twips), set from the comment's length.
    int commentHeight() const { return commentHeight_; }
    bool velocityRowVisible() const { return velocityRow_; }

    static const QList<DialogField>& fieldList();

    QString name() const override { return QStringLiteral("FormIn1"); }
    QString caption() const override {
        return QCoreApplication::translate("FormIn1", "Data Input");
    }
    QList<DialogControl> controls() const override;
    int clientWidth() const override { return 4605; }
    int clientHeight() const override { return 3420; }
    bool accept(QString*) override {
        Command1_Click();
        return true;
    }
    void cancel() override { Command2_Click(); }
    QString defaultButton() const override { return QStringLiteral("Command1"); }
    QString cancelButton() const override { return QStringLiteral("Command2"); }

  private:
    State& st_;
    QString comment_;
    int commentHeight_ = 975;
    bool velocityRow_ = true;
};

} // namespace tolvane
