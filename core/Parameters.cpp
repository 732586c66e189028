/*
 * Holds one table row for each value a dialog field or an option takes, and answers every lookup
 * by walking that table in order. Rows are found by home and name, listed per dialog or for the
 * options, and turned into dialog fields. An option's place in the options file is counted from
 * the option rows before it. Typed text is checked against a row's kind: numbers by a strict
 * whole-text pattern, list items against the row's blank-separated choices.
 */
#include "core/Parameters.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace tolvane {

namespace {
// Gives this file tr() in the Parameters context, the same context the labels are marked with
// through QT_TRANSLATE_NOOP, so refusals and labels share one translation context.
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(Parameters)
};

using H = ParamHome;
using K = ParamKind;

// Labels are marked for translation and translated where they are shown.
// Dialog rows in the order the dialogs are filled and shown in the panel;
// option rows in the order of the options file.
const std::vector<Parameter> kTable = {
    // The trajectory, gravity and line-pulse dialog.
    {"x0", H::FormIn2, "Text1", "x0:", "dots", K::Number, -300, 300, 1, "0.0"},
    {"y0", H::FormIn2, "Text2", "y0:", "dots", K::Number, -300, 300, 1, "0.0"},
    {"omega", H::FormIn2, "Text7",
     "\xCF\x89"
     "0",
     "rad/s", K::Number, -100, 100, 1, nullptr},
    {"knode", H::FormIn2, "Text4", "knode:", "", K::Whole, 1, 64, 1, "2"},
    {"vc", H::FormIn2, "Text3", "v/c:", "", K::Number, -0.99, 0.99, 0.01, "0.1"},
    {"mode", H::FormIn2, "Combo1", QT_TRANSLATE_NOOP("Parameters", "Velocity Mode"), "", K::List, 0,
     0, 0, nullptr, "constant file linear"},
    {"A", H::FormIn2, "Text5", "A:", "", K::Number, -1, 1, 0.001, "0.15"},
    {"B", H::FormIn2, "Text6", "B:", "1/s", K::Number, -1, 1, 0.001, "0.015"},
    {"rmax", H::FormIn2, "Text8", QT_TRANSLATE_NOOP("Parameters", "Plotting Radius(dots)"), "dots",
     K::Number, 10, 1000, 1, nullptr},
    // The fronts' dialog.
    {"x0", H::FormIn1, "Text1", "x0:", "dots", K::Number, -300, 300, 1, "0.0"},
    {"y0", H::FormIn1, "Text2", "y0:", "dots", K::Number, -300, 300, 1, "0.0"},
    {"vc", H::FormIn1, "Text3", QT_TRANSLATE_NOOP("Parameters", "Relative Velocity, v/c:"), "",
     K::Number, -0.99, 0.99, 0.01, nullptr},
    // The Coulomb dialog.
    {"x0", H::FormIn3, "Text1", "x0:", "dots", K::Number, -300, 300, 1, "0.0"},
    {"y0", H::FormIn3, "Text2", "y0:", "dots", K::Number, -300, 300, 1, "0.0"},
    {"knode", H::FormIn3, "Text4", "knode:", "", K::Whole, 1, 64, 1, "2"},
    {"vc", H::FormIn3, "Text3", "v/c:", "", K::Number, -0.99, 0.99, 0.01, nullptr},
    {"rxz", H::FormIn3, "Text5", "rxz:", "", K::Number, -1, 1, 0.01, "0.065"},
    {"ryz", H::FormIn3, "Text6", "ryz:", "", K::Number, -1, 1, 0.01, "0.05"},
    // The options file, in its order.
    {"clight", H::Option, "txtLightVel", QT_TRANSLATE_NOOP("Parameters", "Light velocity, c"),
     "dots/s", K::Number, 1, 100, 1, "20", "", &State::clight, 20},
    {"omega1", H::Option, "txtOmega1",
     QT_TRANSLATE_NOOP("Parameters", "Angular velocity for line-pulse trajectory caluculation"),
     "rad/s", K::Number, -100, 100, 1, "12", "", &State::omega1, 12},
    {"omega2", H::Option, "txtOmega2",
     QT_TRANSLATE_NOOP("Parameters", "Angular velocity for the Coulomb distribution computation"),
     "rad/s", K::Number, -100, 100, 1, "40", "", &State::omega2, 40},
    {"accel", H::Option, "txtAccel",
     QT_TRANSLATE_NOOP("Parameters",
                       "Acceleration constant for Line-pulse computation under gravity"),
     "", K::Number, -1, 1, 0.01, "0.05", "", &State::accel, 2},
    {"dtime1", H::Option, "txtDtime1",
     QT_TRANSLATE_NOOP("Parameters", "Time interval, dt (Field Propagation Calculations)"), "s",
     K::Number, 0.0001, 0.01, 0.0001, "0.001", "", &State::dtime1},
    {"dtime2", H::Option, "txtDtime2",
     QT_TRANSLATE_NOOP("Parameters", "Time interval, dt (Coulomb Distribution Claculations)"), "s",
     K::Number, 0.00005, 0.005, 0.00005, "0.0005", "", &State::dtime2},
    {"dtime3", H::Option, "txtDtime3",
     QT_TRANSLATE_NOOP("Parameters", "Tme interval, dt (Field Propagation Front Calculations)"),
     "s", K::Number, 0.05, 5, 0.05, "0.5", "", &State::dtime3},
    {"rmax1", H::Option, "txtRmax1", QT_TRANSLATE_NOOP("Parameters", "Plotting radius rmax1"),
     "dots", K::Number, 10, 1000, 1, "250", "", &State::rmax1},
    {"rmax2", H::Option, "txtRmax2", QT_TRANSLATE_NOOP("Parameters", "Plotting radius, rmax2"),
     "dots", K::Number, 10, 1000, 1, "185", "", &State::rmax2},
    {"rmax3", H::Option, "txtRmax3", QT_TRANSLATE_NOOP("Parameters", "Plotting radius, rmax3"),
     "dots", K::Number, 10, 1000, 1, "180", "", &State::rmax3},
    {"browser", H::Option, "txtBrowser",
     QT_TRANSLATE_NOOP("Parameters", "Internet Browser path name"), "", K::Text, 0, 0, 0,
     "/usr/bin/xdg-open"},
};

} // namespace

QStringList Parameter::choiceList() const {
    // Empty choices give an empty list, and repeated blanks yield no empty names.
    return QString::fromLatin1(choices).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Counts the option rows that come before this one, comparing addresses. It only works on a row of
// the table itself: a copy is never found and gets -1. Example: clight is 0, dtime1 is 4, browser
// is 10.
int Parameter::filePlace() const {
    if (!isOption()) return -1;
    int place = 0;
    for (const Parameter& p : kTable) {
        if (&p == this) return place;
        if (p.isOption()) ++place;
    }
    return -1;
}

const std::vector<Parameter>& parameterTable() {
    return kTable;
}

std::vector<const Parameter*> parametersOf(ParamHome home) {
    std::vector<const Parameter*> rows;
    for (const Parameter& p : kTable)
        if (p.home == home) rows.push_back(&p);
    return rows;
}

// The same name occurs in several dialogs (x0 in three), so the home is part of the key. The first
// match in table order is returned, or null when none matches.
const Parameter* findParameter(ParamHome home, const QString& name) {
    for (const Parameter& p : kTable)
        if (p.home == home && name == QLatin1String(p.name)) return &p;
    return nullptr;
}

// Picks the rows that carry a state member. Only the ten numeric option rows set one; the browser
// row and all dialog rows keep the nullptr default.
std::vector<const Parameter*> numericOptions() {
    std::vector<const Parameter*> rows;
    for (const Parameter& p : kTable)
        if (p.number) rows.push_back(&p);
    return rows;
}

std::optional<double> strictNumber(const QString& text) {
    // Anchored with \A and \z, so the whole text must match. It accepts "3", "3.", ".5" and
    // "-1.2e-3" with blanks or tabs around them, and rejects "nan", "inf", hex and a lone ".".
    static const QRegularExpression re(
        QStringLiteral("\\A[ \\t]*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?[ \\t]*\\z"));
    if (!re.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // An exponent past the double's range is still a decimal number: read as
    // infinite, as the options file reads it, and refused by the runs that
    // cannot use it.
    if (!ok) {
        const QString t = text.trimmed();
        const bool negative = t.startsWith(QLatin1Char('-'));
        // Example: "-2e999" has a leading minus and a positive exponent, giving negative infinity;
        // "5e-999" has a negative exponent, giving 0.0.
        const qsizetype e = t.indexOf(QRegularExpression(QStringLiteral("[eE]")));
        // Without an exponent there is no range to blame, so the text is refused.
        if (e < 0) return std::nullopt;
        const bool tiny = t.mid(e + 1).startsWith(QLatin1Char('-'));
        // The mantissa's sign is kept on the zero.
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return v;
}

// Each field carries the row's name, its control and its list items (empty for rows that are not
// lists), in the dialog's table order.
QList<DialogField> dialogFieldsOf(ParamHome home) {
    QList<DialogField> fields;
    for (const Parameter* p : parametersOf(home))
        fields.append({p->qname(), QLatin1String(p->control), p->choiceList()});
    return fields;
}

// Number and Whole are checked alike, so a Whole row accepts 2.5 here. List compares the trimmed
// text with the choices exactly, case included. Text rows accept anything.
QString valueRefusal(const Parameter& p, const QString& text) {
    switch (p.kind) {
    case ParamKind::Number:
    case ParamKind::Whole:
        if (strictNumber(text)) return {};
        // Example for x0 and "abc": x0 must be a decimal number, not "abc".
        return Txt::tr("%1 must be a decimal number, not \"%2\"").arg(p.qname(), text);
    case ParamKind::List:
        if (p.choiceList().contains(text.trimmed())) return {};
        // Lists the choices joined by commas, such as "constant, file, linear", and quotes the
        // text as typed, untrimmed.
        return Txt::tr("%1 must be one of %2, not \"%3\"")
            .arg(p.qname(), p.choiceList().join(QStringLiteral(", ")), text);
    case ParamKind::Text:
        break;
    }
    return {};
}

} // namespace tolvane
