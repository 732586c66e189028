#pragma once
// "ｵﾌﾟｼｮﾝ": the eleven options on three tab pages. Opening shows the current
// values (numbers as number text); OK and "Renewal" store the texts into the
// shared state and rewrite the options file, OK then closes; Cancel (and Esc)
// closes with nothing applied. Ctrl+Tab selects the next tab. The page of the
// selected tab stands at left 210 twips and is enabled, the others stand far
// outside the dialog, disabled. wavelen keeps its start-up value.
#include "core/Context.h"

#include <array>

namespace tolvane {

class frmOptionsModel : public FormModel {
  public:
    explicit frmOptionsModel(Context& ctx);

    // Event handlers.
    void Form_Load();
    void tbsOptions_Click();
    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift); // true: used
    bool cmdOK_Click(QString* refusal = nullptr);            // false: refused, stays open
    bool cmdApply_Click(QString* refusal = nullptr);
    void cmdCancel_Click() {}
    // The texts into the state, then the file. False, with the reason, when
    // the browser path holds a double quote: nothing is stored or written.
    // A file that cannot be written is reported; the values stay applied.
    bool ApplyOptions(QString* refusal = nullptr);

    static constexpr int kTabs = 3;
    static constexpr int kShownLeft = 210, kHiddenLeft = -20000, kFirstPageLeft = 240;
    int selectedTab() const { return selected_; }
    // Selects tab `index` (0-based) as a click on it does.
    void selectTab(int index);
    int pageLeft(int page) const { return pageLeft_[size_t(page)]; }
    bool pageEnabled(int page) const { return pageEnabled_[size_t(page)]; }

    static const QList<DialogField>& fieldList();

    QString name() const override { return QStringLiteral("frmOptions"); }
    QString caption() const override;
    void choose(const QString& control, int index) override;
    int choice(const QString& control) const override;
    QStringList items(const QString& control) const override;
    QStringList toolTips(const QString& control) const override;
    QStringList keys(const QString& control) const override;
    bool keyDown(int key, Qt::KeyboardModifiers modifiers) override {
        return Form_KeyDown(key, modifiers);
    }
    QString cancelButton() const override { return QStringLiteral("cmdCancel"); }
    QString defaultButton() const override { return QStringLiteral("cmdOK"); }
    QList<DialogControl> controls() const override;
    QString accessibleName(const QString& control) const override;
    int clientWidth() const override { return 5895; }
    int clientHeight() const override { return 4455; }
    bool accept(QString* refusal) override { return cmdOK_Click(refusal); }
    void cancel() override { cmdCancel_Click(); }

  private:
    // The tab page a control stands on.
    int pageOf(const QString& control) const;

    Context& ctx_;
    int selected_ = 0;
    std::array<int, kTabs> pageLeft_{kFirstPageLeft, kHiddenLeft, kHiddenLeft};
    std::array<bool, kTabs> pageEnabled_{true, false, false};
};

// Tools > "Option(&O)...": the dialog, modally.
void Option_Click(Context& ctx);

} // namespace tolvane
