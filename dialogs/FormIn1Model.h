#pragma once
// "Data Input" of the propagation fronts: the command's comment, the source
// location and, for a moving source, v/c. OK stores the three fields; Cancel,
// or the close control, empties them and sets cancelFlag to 1.
#include "core/DialogModel.h"
#include "core/State.h"

#include <array>

namespace tolvane {

class FormIn1Model : public DialogModel {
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
    QString caption() const override { return QStringLiteral("Data Input"); }
    const QList<DialogField>& fields() const override { return fieldList(); }
    QString text(const QString& control) const override;
    void setText(const QString& control, const QString& text) override;
    void choose(const QString&, int) override {}
    int choice(const QString&) const override { return -1; }
    QStringList items(const QString&) const override { return {}; }
    QList<DialogControl> controls() const override;
    int clientWidth() const override { return 4605; }
    int clientHeight() const override { return 3420; }
    bool accept(QString*) override {
        Command1_Click();
        return true;
    }
    void cancel() override { Command2_Click(); }
    Outcome press(const QString& button, QString* refusal) override;

  private:
    int textIndex(const QString& control) const;

    State& st_;
    std::array<QString, 3> texts_; // Text1 .. Text3
    QString comment_;
    int commentHeight_ = 975;
    bool velocityRow_ = true;
};

} // namespace tolvane
