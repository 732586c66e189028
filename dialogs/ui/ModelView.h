#pragma once
// A thin view of a dialog model: builds the model's controls at their twips
// positions, forwards typing, list choices, check boxes, tab selections,
// lost focus and button presses to the model and shows the model again
// afterwards. The dialog sees keys before its controls and offers them to
// the model; Esc presses the model's cancel button, if it has one.
// Subclasses choose fonts and add keys of their own.
#include "core/DialogModel.h"

#include <QDialog>
#include <QHash>
#include <functional>

namespace tolvane {

// A label's text as a screen reader should say it: no accelerator marks, no
// trailing colon.
QString spokenLabel(QString caption);

class ModelView : public QDialog {
    Q_OBJECT
  public:
    ModelView(DialogModel& model, QWidget* parent = nullptr, double dpi = 0);

    DialogModel& model() const { return model_; }
    QWidget* control(const QString& name) const { return widgets_.value(name); }
    double dpi() const { return dpi_; }

    // Forwards a button press, as a click on it does.
    void press(const QString& button);
    // Shows the model's texts, choices, captions, visibility and layout.
    void sync();

    // How a refused field is reported (a message box by default).
    std::function<void(const QString&)> warn;

  public slots:
    void reject() override; // the close control: the model's close

  protected:
    // Builds the widgets; call from the subclass's constructor.
    void build();
    // Gives every control a screen reader's name: a label's, a button's or a
    // check box's own caption; a field the label it stands beside (at its
    // left on its row, else the nearest above it), which becomes the label's
    // buddy; else the model's name for it.
    void nameControls();
    virtual QFont fontFor(const DialogControl& c) const;
    // The widget of a Grid or Picture control, which only the dialog's own
    // view knows how to show.
    virtual QWidget* makeCustom(const DialogControl& c, QWidget* parent);
    // Called at the end of sync(), for what the generic controls do not show.
    virtual void syncCustom() {}
    bool syncing() const { return syncing_; }
    // Moves the dialog so that its client area starts at this screen point
    // (twips), kept on the screen.
    void placeClientAt(int leftTwips, int topTwips);
    // Moves the dialog to the middle of the screen.
    void centreOnScreen();
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    DialogModel& model_;
    double dpi_;
    QHash<QString, QWidget*> widgets_;
    QHash<QString, QWidget*> tabFrames_; // the page area below a tab strip's tabs
    bool syncing_ = false;
};

} // namespace tolvane
