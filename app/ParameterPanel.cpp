/*
 * Collects a picture command's dialog answers into groups while the command runs, and turns them
 * back into a scene, render arguments or a shell command line. begin() opens a pending record with
 * the options group, each answered() inserts a dialog group before it, and end() takes the record
 * only when every dialog was answered, so a cancelled command leaves the previous panel as it was.
 * Dialog groups therefore always precede the options group, and their index equals their phase,
 * which renderArguments, scene, updateVisibility and runFromPanel rely on. runFromPanel checks
 * every value first, then draws on a copy of the state through a host that captures messages.
 */
#include "app/ParameterPanel.h"

#include "core/ForwardingHost.h"
#include "core/Options.h"
#include "core/Parameters.h"
#include "core/Startup.h"
#include "surface/NumberFormat.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(ParameterPanel)
};

// Without a row the field keeps 0, 0, 0, so positions() is 0 and the field gets no slider.
void setRange(PanelField& f, const Parameter* row) {
    if (!row) return;
    f.minimum = row->minimum;
    f.maximum = row->maximum;
    f.step = row->step;
}

// Matches by pointer-to-member; null when no numeric option has `member`, which drops the time
// step or radius row for a command that names none.
const Parameter* optionRow(double State::*member) {
    for (const Parameter* p : numericOptions())
        if (p->number == member) return p;
    return nullptr;
}

// A control shows only if it and every parent up its chain are visible; a name missing from the
// list counts as hidden.
bool shown(const QList<DialogControl>& controls, const QString& control) {
    for (const DialogControl& c : controls) {
        if (c.name != control) continue;
        if (!c.visible) return false;
        return c.parent.isEmpty() || shown(controls, c.parent);
    }
    return false;
}

// Both phases of a two-phase command share a caption, so the input mode the dialog was answered in
// tells their groups apart.
QString groupTitle(const DialogModel& dialog, const State& st, bool twoPhase) {
    QString title = dialog.caption();
    if (!twoPhase) return title;
    return st.inputMode == InputMode::Moving ? Txt::tr("%1 (moving source)").arg(title)
                                             : Txt::tr("%1 (rest source)").arg(title);
}

PanelGroup optionsGroup(const Command& cmd, const State& st) {
    PanelGroup g{Txt::tr("Options"), DialogId::None, {}};
    QList<const Parameter*> rows{optionRow(&State::clight)};
    if (const Parameter* dt = optionRow(cmd.options.timeStep)) rows << dt;
    // The radius where no dialog of the command has a field for it.
    bool radiusField = false;
    for (DialogId id : cmd.dialogs)
        for (const DialogField& f : dialogFields(id))
            radiusField = radiusField || f.name == QLatin1String("rmax");
    if (const Parameter* r = optionRow(cmd.options.radius); r && !radiusField) rows << r;
    for (const Parameter* row : rows) {
        PanelField f;
        f.name = row->qname();
        f.label = QCoreApplication::translate("Parameters", row->label);
        // Written as optionNumber formats it, the same form takeOptions compares against later.
        f.text = optionNumber(st.*row->number);
        setRange(f, row);
        g.fields << f;
    }
    return g;
}

} // namespace

const Parameter* panelRow(DialogId dialog, const QString& name) {
    if (dialog == DialogId::None || dialog == DialogId::frmOptions)
        return findParameter(ParamHome::Option, name);
    return findParameter(paramHomeOf(dialog), name);
}

// Whole steps between the ends, rounded: minimum -40, maximum 40, step 0.5 gives 160. It is 0 for
// a list or a missing step, which textAt and stepped take as "no slider".
int PanelField::positions() const {
    if (isList() || step <= 0) return 0;
    return int(std::lround((maximum - minimum) / step));
}

int PanelField::position() const {
    const double v = numfmt::leadingNumber(text);
    // An unreadable or infinite value goes to the top end only when positive (infinity); NaN fails
    // v > 0 and gives 0.
    if (!std::isfinite(v) || step <= 0) return v > 0 ? positions() : 0;
    // Minimum 0, step 0.25, text "1.1": 1.1 / 0.25 = 4.4 rounds to 4, then it is clamped to the
    // slider's ends.
    const double p = std::round((v - minimum) / step);
    return int(std::clamp(p, 0.0, double(positions())));
}

namespace {

// A value at the precision of the step: "-40", "0.25", "0.00005".
QString atStep(double v, double step) {
    // Step 0.01 gives 2 decimals and 0.00005 gives 5; the small epsilon keeps an exact power of
    // ten from gaining an extra decimal, and steps of 1 or more give none.
    const int decimals = std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
    QString t = QString::number(v, 'f', decimals);
    // Trailing zeros go, so 1.50 at step 0.01 reads "1.5" and 2.00 reads "2".
    if (decimals > 0) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t;
}

} // namespace

// The position is clamped, so the result always lies on the step grid between the ends.
QString PanelField::textAt(int position) const {
    if (positions() == 0) return text;
    return atStep(minimum + std::clamp(position, 0, positions()) * step, step);
}

QString PanelField::stepped(int steps) const {
    const double v = numfmt::leadingNumber(text);
    if (positions() == 0 || !std::isfinite(v)) return text;
    // Moves from the typed value, not from the slider position: "0.3" at step 0.1 moved by -2
    // reads "0.1".
    return atStep(v + steps * step, step);
}

void ParameterPanel::begin(const Command& cmd, const State& st, uint64_t seed) {
    // Any earlier pending command is dropped, and a non-picture command leaves nothing pending, so
    // its end() returns false and the panel keeps its groups.
    pending_.reset();
    if (!cmd.isPicture()) return;
    Pending p;
    p.command = &cmd;
    p.seed = seed;
    // A picture without a dialog (the spin chart) takes no options either.
    if (cmd.dialogs[0] != DialogId::None) p.groups << optionsGroup(cmd, st);
    pending_ = p;
}

void ParameterPanel::answered(int phase, const DialogModel& dialog, const State& st) {
    // Answers count only in order: a phase other than the number answered so far, such as a
    // repeat, is ignored.
    if (!pending_ || phase != pending_->answered) return;
    const Command& cmd = *pending_->command;
    PanelGroup g{groupTitle(dialog, st, cmd.twoPhase()), cmd.dialogs[size_t(phase)], {}};
    const QList<DialogControl> controls = dialog.controls();
    for (const DialogField& df : dialog.fields()) {
        PanelField f;
        f.name = df.name;
        const Parameter* row = panelRow(cmd.dialogs[size_t(phase)], df.name);
        f.label = row ? QCoreApplication::translate("Parameters", row->label) : df.name;
        f.visible = shown(controls, df.control);
        if (!df.choices.isEmpty()) {
            f.choices = df.choices;
            f.items = dialog.items(df.control);
            // With no valid selection the text stays empty, which means nothing was picked.
            const int i = dialog.choice(df.control);
            if (i >= 0 && i < f.choices.size()) f.text = f.choices[i];
        } else {
            f.text = dialog.text(df.control);
            setRange(f, row);
        }
        g.fields << f;
    }
    // The options group stays last.
    pending_->groups.insert(pending_->groups.size() - 1, g);
    // One state per dialog group, in phase order, so updateVisibility can rebuild each dialog as
    // it was opened.
    pending_->opened << st;
    ++pending_->answered;
}

// Rewrites every numeric field of the options group; true as soon as any text differs from before.
bool ParameterPanel::takeOptions(const State& st) {
    bool changed = false;
    for (PanelGroup& g : groups_) {
        if (g.dialog != DialogId::None) continue;
        for (PanelField& f : g.fields) {
            const Parameter* row = findParameter(ParamHome::Option, f.name);
            if (!row || !row->number) continue;
            const QString text = optionNumber(st.*row->number);
            changed = changed || text != f.text;
            f.text = text;
        }
    }
    return changed;
}

bool ParameterPanel::end() {
    if (!pending_) return false;
    bool taken = false;
    const Command& cmd = *pending_->command;
    // Dialogs expected: 0 for a command without one, 2 for a two-phase command, else 1.
    const int dialogs = cmd.dialogs[0] == DialogId::None ? 0 : cmd.twoPhase() ? 2 : 1;
    if (pending_->answered == dialogs) {
        command_ = pending_->command;
        groups_ = pending_->groups;
        opened_ = pending_->opened;
        seed_ = pending_->seed;
        taken = true;
    }
    // Cleared whether taken or not, so a later end() without a begin() returns false.
    pending_.reset();
    return taken;
}

bool ParameterPanel::setText(int group, int field, const QString& text) {
    if (group < 0 || group >= groups_.size()) return false;
    QList<PanelField>& fields = groups_[group].fields;
    if (field < 0 || field >= fields.size() || fields[field].text == text) return false;
    fields[field].text = text;
    // Only a list's change can show or hide other fields, and only in its own group.
    if (fields[field].isList()) updateVisibility(group);
    return true;
}

void ParameterPanel::setRefusal(int group, int field, const QString& why) {
    if (group < 0 || group >= groups_.size()) return;
    if (field < 0 || field >= groups_[group].fields.size()) return;
    groups_[group].fields[field].refusal = why;
}

void ParameterPanel::clearRefusals() {
    for (PanelGroup& g : groups_)
        for (PanelField& f : g.fields)
            f.refusal.clear();
}

void ParameterPanel::updateVisibility(int group) {
    // The options group sits last, past the states kept, so an index at or beyond their count is
    // it.
    if (group >= opened_.size()) return; // the options show all
    State st = opened_[group];
    // Built on a copy, so the stored opened state stays as answered.
    const std::unique_ptr<DialogModel> dialog = makeDialogModel(groups_[group].dialog, st);
    if (!dialog) return;
    for (const PanelField& f : groups_[group].fields)
        if (!f.isList() || !f.text.isEmpty()) dialog->fill(f.name, f.text);
    const QList<DialogControl> controls = dialog->controls();
    for (PanelField& f : groups_[group].fields)
        for (const DialogField& df : dialog->fields())
            if (df.name == f.name) f.visible = shown(controls, df.control);
}

namespace {

// The options the panel shows, as numbers the options file holds exactly;
// the others stay the window's.
void applyOptions(State& st, const QList<PanelGroup>& groups) {
    for (const PanelGroup& g : groups) {
        if (g.dialog != DialogId::None) continue;
        for (const PanelField& f : g.fields)
            if (const Parameter* row = findParameter(ParamHome::Option, f.name); row && row->number)
                st.*row->number = optionNumber(numfmt::leadingNumber(f.text)).toDouble();
    }
}

} // namespace

QByteArray ParameterPanel::optionsBytes(const State& st) const {
    State o = st;
    applyOptions(o, groups_);
    // The format cannot hold a double quote; the browser is not drawn with.
    o.browserPath.remove(QLatin1Char('"'));
    return optionFileBytes(o);
}

State ParameterPanel::runState(const State& st) const {
    State r = st;
    applyOptions(r, groups_);
    // Compared before settleOptions, so the line after settling can put back the wave length it
    // set.
    const bool sameLight = r.clight == st.clight;
    settleOptions(r);
    if (sameLight) r.frm.wavelen = st.frm.wavelen;
    return r;
}

QStringList ParameterPanel::renderArguments(const State& st) const {
    if (!command_) return {};
    QStringList args{QLatin1String(command_->render)};
    if (st.frm.axisMode == AxisMode::XMinus)
        args << QStringLiteral("--axis") << QStringLiteral("x");
    if (st.frm.monoMode == MonoMode::Mono) args << QStringLiteral("--mono");
    int phase = 0;
    for (const PanelGroup& g : groups_) {
        // The options group is skipped and does not advance phase, so the first dialog group goes
        // as --set and the second as --second.
        if (g.dialog == DialogId::None) continue;
        for (const PanelField& f : g.fields) {
            if (f.isList() && f.text.isEmpty()) continue;
            args << (phase == 0 ? QStringLiteral("--set") : QStringLiteral("--second"))
                 << f.name + QLatin1Char('=') + f.text;
        }
        ++phase;
    }
    return args;
}

bool ParameterPanel::optionsChanged(const State& st) const {
    State o = st;
    // Compares the applied numbers, so text that reads as the option's own number is no change.
    applyOptions(o, groups_);
    for (const PanelGroup& g : groups_)
        for (const PanelField& f : g.fields) {
            const Parameter* row = findParameter(ParamHome::Option, f.name);
            if (g.dialog == DialogId::None && row && row->number &&
                !(o.*row->number == st.*row->number))
                return true;
        }
    return false;
}

QString ParameterPanel::commandLine(const State& st, const QString& optionsFile,
                                    const QStringList& view) const {
    if (!command_) return {};
    QStringList args = renderArguments(st) + view;
    // The options file is named only when an option differs; the seed always follows.
    if (optionsChanged(st)) args << QStringLiteral("--options") << optionsFile;
    args << QStringLiteral("--seed") << QString::number(seed_);
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z0-9_=.,+/:@%-]+\\z"));
    for (QString& a : args)
        if (!plain.match(a).hasMatch())
            a = QLatin1Char('\'') + a.replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
                QLatin1Char('\'');
    return QStringLiteral("tolvane-render ") + args.join(QLatin1Char(' '));
}

Scene ParameterPanel::scene(const State& st) const {
    if (!command_) return {};
    const State r = runState(st);
    Scene s = defaultScene(QLatin1String(command_->render));
    s.options = optionsOf(r);
    s.optionsNotRead = r.frm.optionsNotRead;
    // The wave length is set on the scene only where it differs from what its options give.
    if (r.frm.wavelen != waveLengthOf(r)) s.waveLength = r.frm.wavelen;
    s.timeData = r.timeData;
    s.betaData = r.betaData;
    s.axis = r.frm.axisMode;
    s.mono = r.frm.monoMode == MonoMode::Mono;
    s.seed = seed_;
    int phase = 0;
    for (const PanelGroup& g : groups_) {
        if (g.dialog == DialogId::None) continue;
        for (const PanelField& f : g.fields) {
            if (f.isList()) {
                if (!f.text.isEmpty()) s.set(phase, f.name, f.text);
                continue;
            }
            const QString text = f.text.trimmed();
            // A strict number stays as typed, trimmed; other text stands as its leading number, so
            // a text that only begins with 12 sets 12.
            s.set(phase, f.name,
                  strictNumber(text) ? text : optionNumber(numfmt::leadingNumber(text)));
        }
        ++phase;
    }
    return s;
}

std::optional<ParameterPanel::Refused> ParameterPanel::refusedValue() const {
    for (int g = 0; g < groups_.size(); ++g) {
        const PanelGroup& group = groups_[g];
        for (int i = 0; i < group.fields.size(); ++i) {
            const PanelField& f = group.fields[i];
            // Groups, then fields, in order: the first refusal found is the one reported; unpicked
            // lists and fields without a row pass.
            if (f.isList() && f.text.isEmpty()) continue;
            const Parameter* row = panelRow(group.dialog, f.name);
            if (!row) continue;
            if (QString why = valueRefusal(*row, f.text); !why.isEmpty()) return Refused{g, i, why};
        }
    }
    return std::nullopt;
}

namespace {

// Keeps what the command would say instead of showing it.
class PanelHost : public ForwardingHost {
  public:
    PanelHost(CommandHost& inner, PanelOutcome& out) : ForwardingHost(inner), out_(out) {}

    void message(const QString& text, const QString&, Icon) override {
        // During drawing `refused` is still false, so each message replaces the last one kept.
        if (!out_.refused) out_.why = text;
    }
    bool confirm(const QString& text, const QString& title, Icon icon) override {
        message(text, title, icon);
        // A question is answered yes so the run goes on, and its text is kept like a message.
        return true;
    }

  private:
    PanelOutcome& out_;
};

} // namespace

PanelOutcome runFromPanel(Context& ctx, const ParameterPanel& panel) {
    PanelOutcome out;
    // Before any picture the outcome is empty and not refused.
    if (!panel.command()) return out;
    if (const auto bad = panel.refusedValue()) {
        out.refused = true;
        out.group = bad->group;
        out.field = bad->field;
        out.why = bad->why;
        return out;
    }
    State st = ctx.st;
    PanelHost host(ctx.host, out);
    // The state is a copy; the surface and the rest are ctx's, so the drawing reaches its canvas
    // while ctx.st is left as it was.
    Context c{st, ctx.surf, host, ctx.run, ctx.random, ctx.drawOn, ctx.recording, ctx.left};
    out.scene = panel.scene(ctx.st);
    const SceneOutcome drawn = drawScene(c, out.scene);
    if (drawn.refused) {
        out.refused = true;
        // A phase is a group index because dialog groups come first in phase order; with no
        // matching name the field stays 0, and with no phase `why` keeps the last message.
        if (drawn.phase >= 0) {
            out.group = drawn.phase;
            out.field = 0;
            const QList<PanelField>& fields = panel.groups().value(drawn.phase).fields;
            for (int i = 0; i < fields.size(); ++i)
                if (fields[i].name == drawn.field) out.field = i;
            out.why = drawn.why;
        }
    }
    return out;
}

} // namespace tolvane
