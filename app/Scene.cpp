/*
 * Saves, reads and replays scenes: a command with its dialog answers, numeric options, velocity
 * table and view settings. sceneText writes them as NAME = VALUE lines, led by format and command.
 * parseScene reads that text back, checking UTF-8, duplicate names and each value against its
 * parameter row, and reports the first refusal as file:line: reason. drawScene applies the scene
 * to the state and then runs the command through a SceneHost, which fills each dialog from the
 * scene's values and records any refusal in the outcome.
 */
#include "app/Scene.h"

#include "app/CommandTable.h"
#include "core/ColorModes.h"
#include "core/FileRead.h"
#include "core/ForwardingHost.h"
#include "core/Options.h"
#include "core/Parameters.h"
#include "core/Startup.h"
#include "core/View.h"
#include "core/WholeFile.h"
#include "output/FormfileModel.h"
#include "surface/NumberFormat.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <cmath>

namespace tolvane {

namespace {
// Gives Txt::tr the Scene translation context, so the messages here are translated as Scene's.
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(Scene)
};

// The format version that is written, and the newest one parseScene accepts.
constexpr int kFormat = 1;
// Velocity rows are indexed from 1 up to this; index 0 is never written or read here.
constexpr int kVelocityRows = 20;

QString number(double v) {
    return optionNumber(v);
}

} // namespace

const Command* Scene::picture() const {
    return findPicture(command);
}

// Phase 0 searches the first dialog's values and any other phase the second's; the first match by
// name wins, and null means the value was not given.
const QString* Scene::value(int phase, const QString& name) const {
    for (const SceneValue& v : phase == 0 ? first : second)
        if (v.name == name) return &v.text;
    return nullptr;
}

// An existing name gets its text replaced in place, so the order is kept; a new name is appended.
void Scene::set(int phase, const QString& name, const QString& text) {
    QList<SceneValue>& values = phase == 0 ? first : second;
    for (SceneValue& v : values)
        if (v.name == name) {
            v.text = text;
            return;
        }
    values.append({name, text});
}

// Uses the order of numericOptions, which is the same order defaultScene, sceneText and
// applySceneState index options by.
std::vector<double> optionsOf(const State& st) {
    std::vector<double> values;
    for (const Parameter* p : numericOptions())
        values.push_back(st.*p->number);
    return values;
}

Scene defaultScene(const QString& command) {
    Scene s;
    s.command = command;
    for (const Parameter* p : numericOptions())
        s.options.push_back(QString::fromLatin1(p->preset).toDouble());
    return s;
}

// A choice field gives its chosen text, or nothing when the index is out of range. A strict number
// is kept exactly as typed. Any other text is stored as the number the dialog takes from it,
// written with number().
QList<SceneValue> answersOf(const DialogModel& dialog) {
    QList<SceneValue> values;
    for (const DialogField& f : dialog.fields()) {
        if (!f.choices.isEmpty()) {
            const int i = dialog.choice(f.control);
            if (i >= 0 && i < f.choices.size()) values.append({f.name, f.choices[i]});
            continue;
        }
        const QString text = dialog.text(f.control).trimmed();
        if (strictNumber(text)) {
            values.append({f.name, text});
            continue;
        }
        // What the dialog read from it: the number it begins with, or an
        // infinite preset it shows as "Inf".
        double v = numfmt::leadingNumber(text);
        // These override whatever leadingNumber returned for the text.
        if (text == QLatin1String("Inf")) v = HUGE_VAL;
        if (text == QLatin1String("-Inf")) v = -HUGE_VAL;
        values.append({f.name, number(v)});
    }
    return values;
}

// Format and command come first; parseScene requires format as the first entry and resolves
// command before checking anything else.
QByteArray sceneText(const Scene& s) {
    QString t = QStringLiteral("# Tolvane scene\nformat = %1\ncommand = ").arg(kFormat) +
                s.command + QLatin1Char('\n');
    for (const SceneValue& v : s.first)
        t += v.name + QStringLiteral(" = ") + v.text + QLatin1Char('\n');
    // Written ahead of the second-phase values, but parseScene accepts the entries in any order
    // and refuses only repeated names.
    if (s.secondCancelled) t += QStringLiteral("second = cancelled\n");
    for (const SceneValue& v : s.second)
        t +=
            QStringLiteral("second.") + v.name + QStringLiteral(" = ") + v.text + QLatin1Char('\n');
    const std::vector<const Parameter*> options = numericOptions();
    // Stops at the shorter list, so a scene holding fewer options writes only those.
    for (size_t i = 0; i < options.size() && i < s.options.size(); ++i)
        t += QStringLiteral("option.") + options[i]->qname() + QStringLiteral(" = ") +
             number(s.options[i]) + QLatin1Char('\n');
    // rows becomes the last row with a non-zero time or beta, so trailing zero rows are dropped.
    // For example, with rows 1 and 3 set, rows is 3 and row 2 is written as zeros, six cells in
    // all.
    int rows = 0;
    for (int i = 1; i <= kVelocityRows; ++i)
        if (s.timeData[size_t(i)] != 0 || s.betaData[size_t(i)] != 0) rows = i;
    if (rows > 0) {
        QStringList cells;
        for (int i = 1; i <= rows; ++i)
            cells << number(s.timeData[size_t(i)]) << number(s.betaData[size_t(i)]);
        t += QStringLiteral("velocity.table = ") + cells.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    // Wavelength, seed, size and pan are written only when set; axis, colour and zoom are always
    // written.
    if (s.waveLength)
        t += QStringLiteral("wavelength = ") + QString::number(*s.waveLength) + QLatin1Char('\n');
    t += QStringLiteral("axis = ") +
         (s.axis == AxisMode::XMinus ? QStringLiteral("x") : QStringLiteral("z")) +
         QStringLiteral("\ncolour = ") +
         (s.mono ? QStringLiteral("mono") : QStringLiteral("colour")) + QLatin1Char('\n');
    if (s.seed) t += QStringLiteral("seed = ") + QString::number(*s.seed) + QLatin1Char('\n');
    if (s.size.isValid())
        t += QStringLiteral("size = %1x%2\n").arg(s.size.width()).arg(s.size.height());
    t += QStringLiteral("zoom = ") + number(s.zoom) + QLatin1Char('\n');
    if (!s.pan.isNull())
        t += QStringLiteral("pan = ") + number(s.pan.x()) + QLatin1Char(' ') + number(s.pan.y()) +
             QLatin1Char('\n');
    // Only light is written; when theme is absent, reading leaves the theme at the scene's
    // default.
    if (s.theme == Theme::Light) t += QStringLiteral("theme = light\n");
    return t.toUtf8();
}

namespace {

// Thrown by the checks inside parseScene's loop and turned into a single error message by its
// catch.
struct Refusal {
    int line;
    QString why;
};

// Refuses anything strictNumber rejects, naming the field and quoting the text.
double numberOr(const QString& text, const QString& name, int line) {
    const std::optional<double> v = strictNumber(text);
    if (!v) throw Refusal{line, Txt::tr("%1 must be a decimal number, not \"%2\"").arg(name, text)};
    return *v;
}

// Checks a dialog value against its row and the command's dialog.
void checkValue(const Command& cmd, int phase, const QString& name, const QString& text, int line) {
    // dialogs is indexed by phase. A phase with no dialog has no row to look up, so every value
    // given for it is refused.
    const DialogId id = cmd.dialogs[size_t(phase)];
    const Parameter* row = id == DialogId::None ? nullptr : findParameter(paramHomeOf(id), name);
    if (!row)
        throw Refusal{line, Txt::tr("%1 has no value %2")
                                .arg(QLatin1String(cmd.render),
                                     (phase ? QStringLiteral("second.") : QString()) + name)};
    // A row that is found can still refuse the text; a non-empty reason is the refusal.
    if (const QString why = valueRefusal(*row, text); !why.isEmpty()) throw Refusal{line, why};
}

} // namespace

// Starts from the defaults, so any key that is not given keeps its default value. error, when
// given, receives only the first refusal.
std::optional<Scene> parseScene(const QByteArray& bytes, const QString& fileName, QString* error) {
    Scene s = defaultScene({});
    // The lambda's nullopt becomes the function's result. A line of 0 leaves the line number out
    // of the message.
    auto fail = [&](int line, const QString& why) {
        if (error)
            *error = fileName + (line > 0 ? QLatin1Char(':') + QString::number(line) : QString()) +
                     QStringLiteral(": ") + why;
        return std::nullopt;
    };
    // Checked before anything is decoded.
    if (bytes.size() > kSceneFileLimit) return fail(0, Txt::tr("a scene file is at most 1 MB"));
    // Stateless: a character cut short at the end is an error too, not
    // dropped.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(bytes);
    if (decode.hasError()) {
        // Named by its line: a line feed is never part of a longer
        // character, so each line decodes on its own.
        int line = 1;
        for (const QByteArray& l : bytes.split('\n')) {
            QStringDecoder one(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = one(l); // decoding happens as it becomes a string
            if (one.hasError()) break;
            ++line;
        }
        return fail(line, Txt::tr("the file is not UTF-8 text"));
    }

    struct Entry {
        int line;
        QString name, value;
    };
    QList<Entry> entries;
    QSet<QString> seen;
    // Lines are split on line feeds only; a carriage return at the end of a line is removed by
    // trimmed.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString l = lines[i];
        // A # starts a comment anywhere on a line, so no value can contain #.
        if (const qsizetype hash = l.indexOf(QLatin1Char('#')); hash >= 0) l.truncate(hash);
        l = l.trimmed();
        if (l.isEmpty()) continue;
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        // eq <= 0 refuses both a line with no = and a line that begins with =, whose name would be
        // empty.
        if (eq <= 0) return fail(i + 1, Txt::tr("a line holds NAME = VALUE"));
        const QString name = l.left(eq).trimmed(), value = l.mid(eq + 1).trimmed();
        // Repeats are refused by exact name before any value is checked, so a second format or
        // command line fails here.
        if (seen.contains(name)) return fail(i + 1, Txt::tr("%1 is given twice").arg(name));
        seen.insert(name);
        entries.append({i + 1, name, value});
    }
    // format must be the first line that is neither blank nor only a comment.
    if (entries.isEmpty() || entries.first().name != QLatin1String("format"))
        return fail(entries.isEmpty() ? 0 : entries.first().line,
                    Txt::tr("the first line must be format = %1").arg(kFormat));
    const Entry& format = entries.first();
    const std::optional<double> version = strictNumber(format.value);
    // Rejects fractions, zero and negatives: 1.5 and 0 fail, 1 passes, and 2 passes this check but
    // then fails the newer-than check.
    if (!version || *version != std::floor(*version) || *version < 1)
        return fail(format.line, Txt::tr("format takes a whole number"));
    if (*version > kFormat)
        return fail(format.line, Txt::tr("format %1 is newer than this program reads (%2)")
                                     .arg(format.value)
                                     .arg(kFormat));
    // command may stand on any line; it is resolved first because the other values are checked
    // against its dialogs.
    const auto command = std::find_if(entries.begin(), entries.end(), [](const Entry& e) {
        return e.name == QLatin1String("command");
    });
    if (command == entries.end()) return fail(0, Txt::tr("the scene names no command"));
    const Command* cmd = findPicture(command->value);
    if (!cmd) return fail(command->line, Txt::tr("unknown command \"%1\"").arg(command->value));
    s.command = command->value;

    // Entries are handled in file order, and the first check that throws ends parsing at its line.
    try {
        static const QRegularExpression sizeRe(QStringLiteral("\\A(\\d{1,5})x(\\d{1,5})\\z"));
        const std::vector<const Parameter*> options = numericOptions();
        for (const Entry& e : entries) {
            const QString& n = e.name;
            const QString& v = e.value;
            if (n == QLatin1String("format") || n == QLatin1String("command")) continue;
            if (n.startsWith(QLatin1String("option."))) {
                // 7 is the length of both "option." and "second.", so mid(7) strips the prefix.
                const QString o = n.mid(7);
                const Parameter* row = findParameter(ParamHome::Option, o);
                // An option that is known but has no number field gets its own message, separate
                // from the one for an unknown name.
                if (!row || !row->number)
                    throw Refusal{e.line, row ? Txt::tr("a scene holds no %1 (the browser stays "
                                                        "the program's own)")
                                                    .arg(o)
                                              : Txt::tr("unknown option %1").arg(o)};
                // The row's position in numericOptions is its index in s.options.
                const auto at = std::find(options.begin(), options.end(), row);
                s.options[size_t(at - options.begin())] = numberOr(v, n, e.line);
            } else if (n.startsWith(QLatin1String("second."))) {
                // Second-phase values and second = cancelled are both refused for a command with
                // one dialog.
                if (!cmd->twoPhase())
                    throw Refusal{e.line, Txt::tr("%1 has no second dialog").arg(s.command)};
                checkValue(*cmd, 1, n.mid(7), v, e.line);
                s.second.append({n.mid(7), v});
            } else if (n == QLatin1String("second")) {
                if (!cmd->twoPhase())
                    throw Refusal{e.line, Txt::tr("%1 has no second dialog").arg(s.command)};
                if (v != QLatin1String("cancelled"))
                    throw Refusal{e.line, Txt::tr("second takes cancelled")};
                s.secondCancelled = true;
            } else if (n == QLatin1String("velocity.table")) {
                const QStringList cells =
                    v.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
                // An odd count, or more than kVelocityRows pairs, is refused; "0 0.5 1 0.6" is two
                // pairs.
                if (cells.size() % 2 != 0 || cells.size() > 2 * kVelocityRows)
                    throw Refusal{e.line, Txt::tr("velocity.table takes up to %1 pairs of "
                                                  "time and v/c")
                                              .arg(kVelocityRows)};
                for (qsizetype i = 0; i < cells.size(); ++i) {
                    // Even cells go to timeData and odd cells to betaData at row i/2+1, so cells 0
                    // and 1 fill row 1. Rows beyond the given pairs keep their defaults.
                    const double x = numberOr(cells[i], n, e.line);
                    (i % 2 ? s.betaData : s.timeData)[size_t(i / 2 + 1)] = x;
                }
            } else if (n == QLatin1String("wavelength")) {
                const std::optional<double> w = strictNumber(v);
                // The value must be whole and within int16_t's range before the cast.
                if (!w || *w != std::floor(*w) || *w < -32768 || *w > 32767)
                    throw Refusal{e.line, Txt::tr("wavelength takes a whole number from "
                                                  "-32768 to 32767")};
                s.waveLength = int16_t(*w);
            } else if (n == QLatin1String("axis")) {
                if (v != QLatin1String("z") && v != QLatin1String("x"))
                    throw Refusal{e.line, Txt::tr("axis takes z or x")};
                s.axis = v == QLatin1String("x") ? AxisMode::XMinus : AxisMode::ZPlus;
            } else if (n == QLatin1String("colour")) {
                if (v != QLatin1String("colour") && v != QLatin1String("mono"))
                    throw Refusal{e.line, Txt::tr("colour takes colour or mono")};
                s.mono = v == QLatin1String("mono");
            } else if (n == QLatin1String("theme")) {
                if (v != QLatin1String("light") && v != QLatin1String("dark"))
                    throw Refusal{e.line, Txt::tr("theme takes light or dark")};
                s.theme = v == QLatin1String("light") ? Theme::Light : Theme::Dark;
            } else if (n == QLatin1String("seed")) {
                bool ok = false;
                const qulonglong seed = v.toULongLong(&ok);
                // ok is false for an empty value, so front() is reached only when the text parsed;
                // the digit test also refuses a value that starts with a sign.
                if (!ok || !v.front().isDigit())
                    throw Refusal{e.line, Txt::tr("seed takes a whole number")};
                s.seed = seed;
            } else if (n == QLatin1String("size")) {
                // At most five digits per side, so toInt cannot overflow. A failed match gives 0,
                // which the range check refuses along with anything above 20000.
                const auto m = sizeRe.match(v);
                const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
                const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
                if (w < 1 || h < 1 || w > 20000 || h > 20000)
                    throw Refusal{e.line, Txt::tr("size takes WxH, each 1 to 20000")};
                s.size = QSize(w, h);
            } else if (n == QLatin1String("zoom")) {
                const double z = numberOr(v, n, e.line);
                // Written as a negated range test, so NaN is refused too.
                if (!(z >= kMinZoom && z <= kMaxZoom))
                    throw Refusal{e.line, Txt::tr("zoom takes 1/64 to 1024")};
                s.zoom = z;
            } else if (n == QLatin1String("pan")) {
                const QStringList xy =
                    v.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
                if (xy.size() != 2) throw Refusal{e.line, Txt::tr("pan takes DX DY")};
                const double x = numberOr(xy[0], n, e.line), y = numberOr(xy[1], n, e.line);
                if (!std::isfinite(x) || !std::isfinite(y))
                    throw Refusal{e.line, Txt::tr("pan takes two finite numbers")};
                s.pan = QPointF(x, y);
            } else {
                // Any other name is taken as a first-dialog value and must be a row of that
                // dialog.
                checkValue(*cmd, 0, n, v, e.line);
                s.first.append({n, v});
            }
        }
    } catch (const Refusal& r) {
        return fail(r.line, r.why);
    }
    return s;
}

// Reads one byte past the limit, so an oversized file still reaches parseScene's size check
// instead of being cut to fit.
std::optional<Scene> readSceneFile(const FileName& path, QString* error) {
    const QString name = path.lastPart().display();
    const FileRead file = readFileStart(path, kSceneFileLimit + 1);
    // Folders and other non-regular files get one shared message; every other failure passes on
    // the reader's reason.
    if (!file.read()) {
        if (error)
            *error = name + QStringLiteral(": ") +
                     (file.status == FileRead::Status::Folder ||
                              file.status == FileRead::Status::NotRegular
                          ? Txt::tr("not a regular file")
                          : file.reason);
        return std::nullopt;
    }
    return parseScene(file.bytes, name, error);
}

std::optional<Scene> readSceneFile(const QString& path, QString* error) {
    return readSceneFile(FileName::fromQString(path), error);
}

// Each step runs only if the one before it succeeded, and the first failure leaves WholeFile's
// error for the caller.
bool writeSceneFile(const Scene& scene, const FileName& path, QString* error) {
    WholeFile f(path);
    if (f.open() && f.write(sceneText(scene)) && f.commit()) return true;
    if (error) *error = f.error();
    return false;
}

bool writeSceneFile(const Scene& scene, const QString& path, QString* error) {
    return writeSceneFile(scene, FileName::fromQString(path), error);
}

// Empty for an unknown command. Values are listed in scene order, as "Caption with a = 1, b = 2;
// then c = 3".
QString describeScene(const Scene& scene) {
    const Command* cmd = scene.picture();
    if (!cmd) return {};
    const QString caption = plainCaption(QCoreApplication::translate("Menu", cmd->caption));
    auto values = [](const QList<SceneValue>& list) {
        QStringList said;
        for (const SceneValue& v : list)
            said << v.name + QStringLiteral(" = ") + v.text.trimmed();
        return said.join(QStringLiteral(", "));
    };
    QString text =
        scene.first.isEmpty() ? caption : Txt::tr("%1 with %2").arg(caption, values(scene.first));
    if (!scene.second.isEmpty())
        text += QStringLiteral("; ") + Txt::tr("then %1").arg(values(scene.second));
    return text;
}

QString chooseSceneFile(Context& ctx, bool saving, const QString& proposed) {
    return chooseFile(ctx, saving ? FileUse::SaveScene : FileUse::OpenScene, proposed);
}

// Settles a copy, so the caller's state is untouched, and returns the wavelength that
// settleOptions derives.
int16_t waveLengthOf(const State& st) {
    State s = st;
    settleOptions(s);
    return s.frm.wavelen;
}

// Options are set before settleOptions and the scene's wavelength after it, so a saved wavelength
// overrides the settled one.
void applySceneState(const Scene& scene, State& st) {
    const std::vector<const Parameter*> options = numericOptions();
    for (size_t i = 0; i < options.size() && i < scene.options.size(); ++i)
        st.*options[i]->number = scene.options[i];
    st.frm.optionsNotRead = scene.optionsNotRead;
    settleOptions(st);
    if (scene.waveLength) st.frm.wavelen = *scene.waveLength;
    st.timeData = scene.timeData;
    st.betaData = scene.betaData;
    st.frm.axisMode = scene.axis;
}

namespace {

// Answers each dialog of the command from the scene; keeps a refusal.
class SceneHost : public ForwardingHost {
  public:
    SceneHost(CommandHost& inner, const Scene& scene, const SceneDrawing& how, SceneOutcome& out,
              const State& state)
        : ForwardingHost(inner), scene_(scene), how_(how), out_(out), state_(state) {}

    // Each call handles the next dialog: 0 is the first, 1 the second, and any later one is
    // cancelled.
    void runDialog(DialogModel& dialog) override {
        const int phase = phase_++;
        if (phase > 1) {
            dialog.cancel();
            return;
        }
        // Values are filled in scene order; the first one the dialog refuses cancels it and
        // becomes the outcome.
        for (const SceneValue& v : phase == 0 ? scene_.first : scene_.second) {
            QString why;
            if (!dialog.fill(v.name, v.text, &why)) {
                refuse(phase, v.name, why);
                dialog.cancel();
                return;
            }
        }
        // The values are filled before any cancel, so a refused value is reported even for a
        // dialog the scene cancels.
        if ((phase == 0 && how_.cancelFirst) || (phase == 1 && scene_.secondCancelled)) {
            dialog.cancel();
            if (how_.cancelled) how_.cancelled(phase);
            return;
        }
        QString why;
        if (dialog.accept(&why)) {
            if (how_.answered) how_.answered(phase, dialog, state_);
            return;
        }
        // A refusal from accept is put on the field whose control has focus (the last such field
        // if several match), and is empty when none does.
        QString field;
        for (const DialogField& df : dialog.fields())
            if (df.control == dialog.focus()) field = df.name;
        refuse(phase, field, why);
        dialog.cancel();
    }

  private:
    void refuse(int phase, const QString& field, const QString& why) {
        out_.refused = true;
        out_.phase = phase;
        out_.field = field;
        out_.why = why;
    }

    const Scene& scene_;
    const SceneDrawing& how_;
    SceneOutcome& out_;
    const State& state_;
    int phase_ = 0;
};

} // namespace

// An unknown command is refused before the state is touched.
SceneOutcome drawScene(Context& ctx, const Scene& scene, const SceneDrawing& how) {
    SceneOutcome out;
    const Command* cmd = scene.picture();
    if (!cmd) {
        out.refused = true;
        out.why = Txt::tr("unknown command \"%1\"").arg(scene.command);
        return out;
    }
    applySceneState(scene, ctx.st);
    // The colour mode is switched only when it differs from the scene's.
    if (scene.mono && ctx.st.frm.monoMode != MonoMode::Mono)
        applyMonoMode(ctx.canvas(), ctx.st.frm);
    else if (!scene.mono && ctx.st.frm.monoMode == MonoMode::Mono)
        applyColorMode(ctx.canvas(), ctx.st.frm);
    // Seeds only when the scene gives a seed; otherwise the generator carries on from where it
    // was.
    if (scene.seed) ctx.random.seed(*scene.seed);
    SceneHost host(ctx.host, scene, how, out, ctx.st);
    // The same context, with the scene host in place of the real host.
    Context c{ctx.st, ctx.surf, host, ctx.run, ctx.random, ctx.drawOn, ctx.recording, ctx.left};
    auto report = ctx.run.onReport;
    // Wraps the previous report handler, which is put back after execute; a refused run marks the
    // outcome as refused.
    ctx.run.onReport = [&](const EngineReport& r) {
        if (r.end == RunEnd::Refused) out.refused = true;
        if (report) report(r);
    };
    execute(c, *cmd);
    ctx.run.onReport = report;
    // Set even when the run was refused, since execute did run.
    out.drawn = true;
    return out;
}

} // namespace tolvane
