#pragma once
// The parameter panel beside the picture: the fields of the last picture
// command's dialogs, as they were answered, and the options that shape its
// picture. Its values are its own: the command runs again from them without
// a dialog, and neither the dialogs' presets nor the options file change.
#include "app/CommandTable.h"
#include "app/Scene.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct Parameter;

struct PanelField {
    QString name;  // the dialog's field ("x0") or the option's ("clight")
    QString label; // the dialog's own label ("x0:")
    QString text;  // as typed; a list's: one of `choices`, empty when none was picked
    // A list: the dialog's items, and the field's choices at the same index.
    QStringList items, choices;
    // The slider: from minimum to maximum in steps; a typed value may go
    // beyond it.
    double minimum = 0, maximum = 0, step = 0;
    bool visible = true; // the dialog shows it as the values stand
    QString refusal;     // why the command refused the value; empty: nothing

    bool isList() const { return !choices.isEmpty(); }
    int positions() const; // slider positions, 0 for a list
    // The slider position nearest the value typed (clamped to the ends).
    int position() const;
    // The text of a slider position, at the step's precision ("-40", "0.25").
    QString textAt(int position) const;
    // The value typed, read as the dialog reads it, moved by `steps` slider
    // steps (the arrow keys); not held to the slider's range.
    QString stepped(int steps) const;
};

struct PanelGroup {
    QString title;
    DialogId dialog = DialogId::None; // None: the options group
    QList<PanelField> fields;
};

// The parameter row of a field of a group showing `dialog` (None: the
// options).
const Parameter* panelRow(DialogId dialog, const QString& name);

class ParameterPanel {
  public:
    // A picture command starts from the menu on `st` with the random seed
    // `seed`: the panel waits for its dialogs' answers.
    void begin(const Command& cmd, const State& st, uint64_t seed);
    // Dialog `phase` of it was answered with OK (`st` as the dialog left it).
    void answered(int phase, const DialogModel& dialog, const State& st);
    // The command ended: the panel takes it when every dialog was answered,
    // else keeps what it held. True when it took it.
    bool end();
    // The options group shows `st`'s options again (the options dialog
    // changed them); true when a value it shows changed.
    bool takeOptions(const State& st);

    // The command the panel runs; null before any picture.
    const Command* command() const { return command_; }
    // The random seed of its picture: the panel draws it again with it.
    uint64_t seed() const { return seed_; }
    const QList<PanelGroup>& groups() const { return groups_; }
    // Sets a value as typed or picked; false when it did not change. A list
    // changes which fields its dialog shows.
    bool setText(int group, int field, const QString& text);
    void setRefusal(int group, int field, const QString& why);
    void clearRefusals();

    // The options file that holds the panel's options and `st`'s others.
    QByteArray optionsBytes(const State& st) const;
    // The state a run starts from: `st` with the panel's options read as
    // start-up reads an options file. The wave length stays `st`'s, as every
    // run of the window keeps the one of start-up, unless the panel's light
    // velocity differs from `st`'s: then it follows as start-up would.
    State runState(const State& st) const;
    // tolvane-render's arguments for the same picture on `st`: the command,
    // its fields (--set, --second), the axis and black-and-white modes; the
    // options file and seed are the caller's.
    QStringList renderArguments(const State& st) const;
    // The command line that draws the same picture, as a shell takes it
    // (each argument quoted where it needs to be), with `view` (the front
    // end's size and zoom) and the seed; empty before any picture.
    // `optionsFile` is named with --options when the panel's options differ
    // from `st`'s.
    QString commandLine(const State& st, const QString& optionsFile,
                        const QStringList& view = {}) const;
    // Whether the options the panel shows differ from `st`'s.
    bool optionsChanged(const State& st) const;
    // The scene the panel draws on `st`: its command, values and seed, the
    // panel's options over `st`'s, and `st`'s velocity profile, axis and
    // colour modes. A text the dialog would read as a number it only begins
    // with stands as that number.
    Scene scene(const State& st) const;
    // The first value that is not what its row takes (text that is no
    // number, a list item it does not have): its group, field and why.
    struct Refused {
        int group = -1, field = -1;
        QString why;
    };
    std::optional<Refused> refusedValue() const;

  private:
    struct Pending {
        const Command* command = nullptr;
        uint64_t seed = 0;
        QList<PanelGroup> groups;
        QList<State> opened; // the state of each dialog as answered (its input mode, kind)
        int answered = 0;
    };
    void updateVisibility(int group);

    const Command* command_ = nullptr;
    QList<PanelGroup> groups_;
    QList<State> opened_;
    uint64_t seed_ = 0;
    std::optional<Pending> pending_;
};

// How a run from the panel went. A refusal leaves the picture to the caller
// to restore; `group`/`field` name the value refused where the command said
// which (a dialog's refusal), else -1.
struct PanelOutcome {
    bool refused = false;
    int group = -1, field = -1;
    QString why; // the refusal, or what the command told of its run
    Scene scene; // what was drawn, unless refused before drawing
};

// Draws the panel's scene: no dialog or message box shows, and what the
// command would say goes into the outcome. A value that is no number is
// refused before anything is drawn. The command draws on `ctx`'s canvas on
// a copy of `ctx.st`, which is left as it was.
PanelOutcome runFromPanel(Context& ctx, const ParameterPanel& panel);

} // namespace tolvane
