#pragma once
// A dialog without its widgets: field texts with their presets, list
// choices, the layout in twips, and the accept / cancel rules that write the
// shared state. The window shows a model through a thin view; the renderer
// and the tests fill its fields and press OK or Cancel themselves.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

#include <functional>
#include <type_traits>

namespace tolvane {

enum class ParamHome; // core/Parameters.h

// A field that callers outside the dialog may fill, by a short name (the
// renderer's --set names). A field with choices is a list: its text picks
// the choice at the same index.
struct DialogField {
    QString name;    // "x0"
    QString control; // "Text1"
    QStringList choices;
};

// One control of a dialog's layout, in twips; width or height 0 means the
// control's natural size. A control inside a panel is placed relative to it
// and moves, hides and is disabled with it.
struct DialogControl {
    // List: a drop-down choice; ListBox: a list that is always open; Tabs: a
    // tab strip (items are the tab captions); Panel: a borderless page; Grid
    // and Picture: a table and an image that the dialog's own view builds.
    enum class Kind { Label, Text, List, Button, ListBox, Check, Tabs, Panel, Grid, Picture };
    QString name;
    Kind kind;
    QString caption;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    QString parent = {}; // the panel it stands on; empty: the dialog
};

// The index of a numbered control among "Text1" .. "Text<count>" (0 for
// "Text1"), or -1 for any other name.
int numberedControl(const QString& control, const QString& prefix, int count);

class DialogModel {
  public:
    virtual ~DialogModel() = default;

    // The dialog's object name ("FormIn2") and caption.
    virtual QString name() const = 0;
    virtual QString caption() const = 0;

    virtual const QList<DialogField>& fields() const = 0;
    virtual QString text(const QString& control) const = 0;
    virtual void setText(const QString& control, const QString& text) = 0;
    // A list's choice, as the user picking item `index` (-1: none).
    virtual void choose(const QString& control, int index) = 0;
    virtual int choice(const QString& control) const = 0;
    virtual QStringList items(const QString& control) const = 0;
    // A tab strip's tooltips and keys, one per tab.
    virtual QStringList toolTips(const QString& /*control*/) const { return {}; }
    virtual QStringList keys(const QString& /*control*/) const { return {}; }
    // A check box, as the user ticking or clearing it.
    virtual void setChecked(const QString& /*control*/, bool /*on*/) {}
    virtual bool checked(const QString& /*control*/) const { return false; }
    // A text box lost the focus to another control of the dialog.
    virtual void lostFocus(const QString& /*control*/) {}
    // A key, seen by the dialog before any of its controls; true when the
    // dialog used it.
    virtual bool keyDown(int /*key*/, Qt::KeyboardModifiers /*modifiers*/) { return false; }
    // The button that Esc presses; empty: Esc does nothing.
    virtual QString cancelButton() const { return {}; }
    // The button that Enter in a text box presses; empty: the dialog's own
    // keys decide.
    virtual QString defaultButton() const { return {}; }

    virtual QList<DialogControl> controls() const = 0;
    // The name a screen reader says for a control that no label of the
    // dialog names (a table, a picture, a tab strip); empty: none.
    virtual QString accessibleName(const QString& /*control*/) const { return {}; }
    virtual int clientWidth() const = 0;  // twips
    virtual int clientHeight() const = 0; // twips

    // OK. False when a field was refused: `refusal` says why, `focus()` names
    // the control to correct, and the dialog stays open.
    virtual bool accept(QString* refusal) = 0;
    virtual void cancel() = 0;
    // The window frame's close control.
    virtual void close() { cancel(); }
    virtual QString focus() const { return {}; }

    // A button pressed: whether the dialog closes, stays open, or refused a
    // field (`refusal` says why).
    enum class Outcome { Close, Stay, Refused };
    virtual Outcome press(const QString& button, QString* refusal) = 0;

    // Fills field `name` with `text` as a user would; false when the name is
    // unknown or a list has no such choice.
    bool fill(const QString& name, const QString& text, QString* error = nullptr);
};

// A dialog whose text boxes and buttons are a table by control name: the
// derived model keeps only its handlers, presets and layout. Text boxes are
// "Text1" .. "Text<count>" or a list of names; a button runs its handler and
// then closes the dialog or leaves it open, unless the handler refused.
class FormModel : public DialogModel {
  public:
    const QList<DialogField>& fields() const override { return *fields_; }
    QString text(const QString& control) const override;
    void setText(const QString& control, const QString& text) override;
    void choose(const QString& /*control*/, int /*index*/) override {}
    int choice(const QString& /*control*/) const override { return -1; }
    QStringList items(const QString& /*control*/) const override { return {}; }
    QString focus() const override { return focus_; }
    Outcome press(const QString& button, QString* refusal) override;

  protected:
    // Numbered text boxes; `fields` must outlive the model (a static list).
    FormModel(const QList<DialogField>& fields, const QString& prefix, int count);
    // Text boxes by name, in this order.
    FormModel(const QList<DialogField>& fields, const QStringList& boxNames);

    // The box at `index` (0 for the first).
    QString& box(int index) { return texts_[index]; }
    const QString& box(int index) const { return texts_[index]; }
    QStringList& boxes() { return texts_; }
    // A box's index, or -1 when the dialog has no such box.
    int boxIndex(const QString& control) const;
    // The boxes whose parameter rows hold a preset take it.
    void presetFromTable(ParamHome home);
    // setText changed the box at `index`: the dialog's Change handler.
    virtual void boxChanged(int /*index*/) {}
    // The control a refused field sends the user back to.
    void setFocusTo(const QString& control) { focus_ = control; }

    // Button `name` runs `handler` and ends in `after`; a handler that takes
    // the refusal text and returns false refuses, and the dialog stays open.
    template <typename Handler> void onPress(const QString& name, Outcome after, Handler handler) {
        if constexpr (std::is_invocable_r_v<bool, Handler, QString*>)
            buttons_.append({name, after, std::function<bool(QString*)>(handler)});
        else
            buttons_.append({name, after, [handler](QString*) {
                                 handler();
                                 return true;
                             }});
    }

  private:
    struct Button {
        QString name;
        Outcome after;
        std::function<bool(QString*)> act;
    };

    const QList<DialogField>* fields_;
    QString prefix_; // numbered boxes: their prefix; empty: boxes by name
    QStringList names_;
    QStringList texts_;
    QList<Button> buttons_;
    QString focus_;
};

} // namespace tolvane
