#pragma once
// Every value a picture command takes, once: the fields of the parameter
// dialogs and the options of the options file. The dialogs' field lists, the
// options file's reader and writer, the options dialog, start-up's defaults,
// the parameter panel, scenes and tolvane-render's --set and --help all read
// this table; a new value is one row here (and its place in a dialog's
// layout).
#include "core/DialogModel.h"
#include "core/State.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tolvane {

// Where a value lives: a field of one of the parameter dialogs, or an option
// of the options file.
enum class ParamHome { FormIn2, FormIn1, FormIn3, Option };

// Number: any decimal; Whole: a decimal the dialog takes as a whole number;
// List: one of `choices`; Text: free text (the browser path).
enum class ParamKind { Number, Whole, List, Text };

struct Parameter {
    const char* name; // "x0": --set, the scene file and the panel name it so
    ParamHome home;
    const char* control; // the dialog's control ("Text1", "Combo1", "txtLightVel")
    const char* label;   // how the dialog labels it
    const char* unit;    // "" where it has none
    ParamKind kind;
    // The panel's slider; a typed value may lie beyond it.
    double minimum, maximum, step;
    // The preset: what the dialog shows before anything is typed, or the
    // installed default of an option. nullptr: the dialog takes it from the
    // state as it opens (omega from omega1, rmax from the command's radius,
    // the velocity from the command), or it is the list's first item.
    const char* preset;
    // A list's names, blank-separated ("constant file linear"), in the order
    // of the dialog's items.
    const char* choices = "";
    // An option: its value in the state, and the value start-up puts in
    // place of a 0 read from the file (0: none).
    double State::*number = nullptr;
    double ifZero = 0;

    QString qname() const { return QLatin1String(name); }
    QStringList choiceList() const;
    bool isOption() const { return home == ParamHome::Option; }
    // The option rows' place in the options file, 0 for the first.
    int filePlace() const;
};

const std::vector<Parameter>& parameterTable();

// The rows of one dialog or of the options, in table order (for the options
// the order of the options file: the ten numbers, then the browser path).
std::vector<const Parameter*> parametersOf(ParamHome home);
const Parameter* findParameter(ParamHome home, const QString& name);
// The numeric options (the options file's first ten fields).
std::vector<const Parameter*> numericOptions();

// A dialog's fields as callers outside it fill them (DialogField).
QList<DialogField> dialogFieldsOf(ParamHome home);

// A text that is wholly a decimal number: an optional sign, digits with at
// most one point, an optional exponent, blanks around it; no nan, inf or
// hex. Its value, or nothing.
std::optional<double> strictNumber(const QString& text);

// Why `text` does not fit the row's kind (not a number, not one of the
// list's items); empty when it fits. Names the value.
QString valueRefusal(const Parameter& p, const QString& text);

} // namespace tolvane
