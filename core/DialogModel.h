#pragma once
// A dialog without its widgets: field texts with their presets, list
// choices, the layout in twips, and the accept / cancel rules that write the
// shared state. The window shows a model through a thin view; the renderer
// and the tests fill its fields and press OK or Cancel themselves.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

namespace tolvane {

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

    virtual QList<DialogControl> controls() const = 0;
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

} // namespace tolvane
