#include "render/Renderer.h"
#include "render/MemoryBudget.h"
#include "render/OutputFiles.h"
#include "render/RunPattern.h"

#include "app/CommandTable.h"
#include "app/Scene.h"
#include "core/ColorModes.h"
#include "core/FileRead.h"
#include "core/Parameters.h"
#include "core/Startup.h"
#include "core/WholeFile.h"
#include "core/WindowGeometry.h"
#include "output/GifWriter.h"
#include "output/ImageFile.h"
#include "surface/CanvasRecorder.h"
#include "surface/Palette.h"
#include "velocity/DataFile.h"
#include "velocity/Profile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <QRegularExpression>
#include <QThread>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace tolvane {

namespace {

constexpr char kProgram[] = "tolvane-render";

// A usage error; `pointToHelp` for one in the command line's shape (an
// unknown option or command, a missing value or command), which --help
// answers.
struct UsageError : std::runtime_error {
    explicit UsageError(const QString& why, bool pointToHelp = false)
        : std::runtime_error(why.toStdString()), pointToHelp(pointToHelp) {}
    bool pointToHelp;
};

QString tryHelpLine() {
    return QStringLiteral("Try '%1 --help' for more information.").arg(QLatin1String(kProgram));
}

using Fields = QList<QPair<QString, QString>>;

class RendererHost : public CommandHost {
  public:
    explicit RendererHost(QTextStream& err) : err_(err) {}

    Canvas* surface = nullptr; // in a sweep, messages also go onto the picture

    void message(const QString& text, const QString&, Icon) override {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        err_ << t << Qt::endl;
        if (surface) {
            const double left = surface->left(), top = surface->top();
            const double right = surface->right(), bottom = surface->bottom();
            surface->setTextGrid();
            surface->LOCATE(0, 23);
            surface->printText(t, Canvas::Sep::None);
            surface->setCoordinates(left, top, right, bottom);
        }
    }
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    // A long step keeps the host alive: a vector recording past its bound
    // stops the run here too, not only between steps.
    void keepAlive() override {
        if (onKeepAlive) onKeepAlive();
    }
    std::function<void()> onKeepAlive;
    // Command-line tools replace what they are told to write.
    bool askYesNo(const QString&, const QString&) override { return true; }
    void setBusyPointer(bool) override {}
    void yieldEvents() override {}

    // The picture's dialogs are answered from its scene (drawScene); no
    // other dialog is asked.
    void runDialog(DialogModel& dialog) override { dialog.cancel(); }

  private:
    QTextStream& err_;
};

Fields parseFields(const QStringList& values, const Command& cmd, int phase) {
    Fields fields;
    const QList<DialogField>& known = dialogFields(cmd.dialogs[size_t(phase)]);
    for (const QString& v : values) {
        const qsizetype eq = v.indexOf(QLatin1Char('='));
        if (eq <= 0) throw UsageError(QStringLiteral("--set and --second take NAME=TEXT"));
        const QString name = v.left(eq);
        const bool ok = std::any_of(known.begin(), known.end(),
                                    [&](const DialogField& f) { return f.name == name; });
        if (!ok)
            throw UsageError(QStringLiteral("unknown field '") + name + QStringLiteral("' for ") +
                             QLatin1String(cmd.render));
        // Text that is no number is refused here, not read as 0 the way the
        // dialogs read what is typed into them.
        const Parameter* row = findParameter(paramHomeOf(cmd.dialogs[size_t(phase)]), name);
        if (const QString why = row ? valueRefusal(*row, v.mid(eq + 1)) : QString(); !why.isEmpty())
            throw UsageError(QStringLiteral("--") +
                             (phase ? QStringLiteral("second ") : QStringLiteral("set ")) + why);
        fields.append({name, v.mid(eq + 1)});
    }
    return fields;
}

QString formatNumber(double v) {
    return QString::number(v, 'g', 12);
}

// `line` broken at blanks into lines of at most 79 columns, as Qt's parser
// breaks the options; each further line indented by `indent` blanks, which
// the manual's reader of --help takes as the same paragraph.
QString wrapped(const QString& line, int indent) {
    constexpr qsizetype kWidth = 79;
    qsizetype lead = 0;
    while (lead < line.size() && line.at(lead) == QLatin1Char(' '))
        ++lead;
    QStringList lines;
    QString current = line.left(lead);
    bool first = true; // the current line has no word yet
    for (const QString& word : line.mid(lead).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!first && current.size() + 1 + word.size() > kWidth) {
            lines << current;
            current = QString(indent, QLatin1Char(' '));
            first = true;
        }
        if (!first) current += QLatin1Char(' ');
        current += word;
        first = false;
    }
    lines << current;
    return lines.join(QLatin1Char('\n'));
}

QString kindName(ParamKind kind) {
    switch (kind) {
    case ParamKind::Number:
        return QStringLiteral("number");
    case ParamKind::Whole:
        return QStringLiteral("whole");
    case ParamKind::List:
        return QStringLiteral("list");
    case ParamKind::Text:
        break;
    }
    return QStringLiteral("text");
}

// The fields of the command's dialogs, one a line and tab-separated: the
// option that types it (--set, or --second for the second dialog), its name,
// kind, unit ("-" for none) and the panel's range (MIN..MAX, or a list's
// items A|B). Scripts and the shell's completion read it.
QString parameterList(const Command& cmd) {
    QString text;
    for (size_t phase = 0; phase < cmd.dialogs.size(); ++phase) {
        const DialogId id = cmd.dialogs[phase];
        if (id == DialogId::None) continue;
        const QString option = phase ? QStringLiteral("--second") : QStringLiteral("--set");
        for (const DialogField& f : dialogFields(id)) {
            const Parameter* row = findParameter(paramHomeOf(id), f.name);
            const QString unit =
                row && *row->unit ? QString::fromUtf8(row->unit) : QStringLiteral("-");
            const QString range = !row ? QStringLiteral("-")
                                  : row->kind == ParamKind::List
                                      ? row->choiceList().join(QLatin1Char('|'))
                                      : formatNumber(row->minimum) + QStringLiteral("..") +
                                            formatNumber(row->maximum);
            text += QStringList{option, f.name, kindName(row ? row->kind : ParamKind::Text), unit,
                                range}
                        .join(QLatin1Char('\t')) +
                    QLatin1Char('\n');
        }
    }
    return text;
}

// Each picture with its menu path ("Coulomb > Rest Source"): several menus
// have an item of the same caption.
QString commandList() {
    const std::vector<const Command*> pictures = pictureCommands();
    qsizetype width = 0;
    for (const Command* c : pictures)
        width = std::max(width, qsizetype(qstrlen(c->render)));
    QStringList lines;
    for (const Command* c : pictures) {
        QStringList path{plainCaption(QString::fromUtf8(c->caption))};
        for (const Command* m = c->under ? findCommand(QLatin1String(c->under)) : nullptr; m;
             m = m->under ? findCommand(QLatin1String(m->under)) : nullptr)
            path.prepend(plainCaption(QString::fromUtf8(m->caption)));
        lines << QStringLiteral("  %1  %2")
                     .arg(QLatin1String(c->render), -int(width))
                     .arg(path.join(QStringLiteral(" > ")));
    }
    return lines.join(QLatin1Char('\n'));
}

// One line per picture command: the renderer's name and the menu item's name.
QString pictureList() {
    QString text;
    for (const Command* c : pictureCommands())
        text += QStringLiteral("%1 %2\n").arg(QLatin1String(c->render), QLatin1String(c->object));
    return text;
}

QString fieldNames(DialogId id) {
    QStringList names;
    for (const DialogField& f : dialogFields(id))
        names << (f.choices.isEmpty()
                      ? f.name
                      : QStringLiteral("%1 (%2)").arg(f.name, f.choices.join(QLatin1Char('|'))));
    return names.join(QStringLiteral(", "));
}

// Each dialog once, with the commands that ask it and its fields.
QString fieldList() {
    std::vector<std::pair<DialogId, QStringList>> dialogs;
    for (const Command* c : pictureCommands())
        for (DialogId id : c->dialogs) {
            if (id == DialogId::None) continue;
            auto it = std::find_if(dialogs.begin(), dialogs.end(),
                                   [id](const auto& d) { return d.first == id; });
            if (it == dialogs.end()) it = dialogs.insert(dialogs.end(), {id, {}});
            const QString name = QLatin1String(c->render);
            if (!it->second.contains(name)) it->second << name;
        }
    QStringList lines;
    for (const auto& [id, users] : dialogs)
        lines << QStringLiteral("  %1  %2\n").arg(dialogName(id), fieldNames(id)) +
                     wrapped(QStringLiteral("      (asked by %1)")
                                 .arg(users.join(QStringLiteral(", "))),
                             6);
    return lines.join(QLatin1Char('\n'));
}

QCommandLineOption hiddenOption(const QString& name) {
    QCommandLineOption o(name);
    o.setFlags(QCommandLineOption::HiddenFromHelp);
    return o;
}

// The options, each with the name of its value if it takes one.
QList<QCommandLineOption> renderOptions() {
    return {
        {QStringLiteral("set"),
         QStringLiteral("Types TEXT into the dialog's field NAME (repeatable)."),
         QStringLiteral("NAME=TEXT")},
        {QStringLiteral("second"),
         QStringLiteral("The same for the second dialog of a two-phase command; without it the "
                        "second dialog gets the --set values."),
         QStringLiteral("NAME=TEXT")},
        {QStringLiteral("cancel"), QStringLiteral("Answers the (first) dialog with Cancel.")},
        {QStringLiteral("cancel-second"), QStringLiteral("Answers the second dialog with Cancel.")},
        {QStringLiteral("options"),
         QStringLiteral("The options file to read (default: Option.dat in the working folder, "
                        "else the installed default options)."),
         QStringLiteral("FILE")},
        {QStringLiteral("velocity"),
         QStringLiteral("A velocity data file whose 40 lines fill the velocity profile."),
         QStringLiteral("FILE")},
        {QStringLiteral("mono"), QStringLiteral("Black-and-white mode.")},
        {QStringLiteral("axis"), QStringLiteral("Coulomb axis mode: z (Z+) or x (X-)."),
         QStringLiteral("z|x")},
        {QStringLiteral("seed"), QStringLiteral("Seeds the random numbers (default: the clock)."),
         QStringLiteral("N")},
        {QStringLiteral("size"), QStringLiteral("Drawing-area size in pixels (default 624x400)."),
         QStringLiteral("WxH")},
        {QStringLiteral("out"),
         QStringLiteral("Writes the picture in the format of its ending: .bmp, .png, or the "
                        "vector formats .svg and .pdf (text as text, points as paths)."),
         QStringLiteral("FILE")},
        {QStringLiteral("points"),
         QStringLiteral("Writes one x,y,palette line per plotted point (palette -1: the "
                        "foreground colour)."),
         QStringLiteral("FILE")},
        {QStringLiteral("max-steps"),
         QStringLiteral("Ends every engine run after N time steps (default 10000000)."),
         QStringLiteral("N")},
        {QStringLiteral("max-points"),
         QStringLiteral("Ends every engine run after N plotted points (default 10000000)."),
         QStringLiteral("N")},
        {QStringLiteral("list"),
         QStringLiteral("Lists the picture commands, one a line: the command and its menu "
                        "item's name.")},
        {QStringLiteral("list-parameters"),
         QStringLiteral("Lists the fields of COMMAND's dialogs, one a line, tab-separated: the "
                        "option that types it (--set, or --second for the second dialog), its "
                        "name, kind (number, whole or list), unit (- for none) and the parameter "
                        "panel's range (MIN..MAX, or the list's items A|B; a value beyond it may "
                        "be typed)."),
         QStringLiteral("COMMAND")},
        {QStringLiteral("gif"),
         QStringLiteral(
             "Records the picture's build-up as an animated GIF: frames evenly spaced "
             "in the engines' time over the whole command, the last one the finished "
             "picture, held for two seconds; the frames, each WxH times 4 bytes, count "
             "against the memory bound (below). With --sweep: one finished picture per value, "
             "written as it is made."),
         QStringLiteral("FILE")},
        {QStringLiteral("frames"), QStringLiteral("Frames of --gif (default 60)."),
         QStringLiteral("N")},
        {QStringLiteral("fps"), QStringLiteral("Frames a second of --gif (default 20)."),
         QStringLiteral("F")},
        {QStringLiteral("sweep"),
         QStringLiteral("Runs the command COUNT times, typing the first dialog's field NAME as "
                        "each of COUNT evenly spaced values from FROM to TO (COUNT at least 2); "
                        "every run starts from the state after start-up. The pictures go into "
                        "--gif, or into numbered files when --out holds one %d or %0Nd and no "
                        "other % (vc-%02d.png, numbered from 1). Each picture is written as it "
                        "is made."),
         QStringLiteral("NAME=FROM:TO:COUNT")},
        {QStringLiteral("scale"),
         QStringLiteral("Draws the picture of --size at F times its pixels, as a screen of that "
                        "device pixel ratio shows it: text, lines and circles at full resolution, "
                        "a point covering its logical pixel (F a number or a fraction such as "
                        "1008/400, 1/4 to 16; default 1)."),
         QStringLiteral("F")},
        {QStringLiteral("zoom"),
         QStringLiteral("Magnifies the plot F times about its centre; the text rows stay where "
                        "they are (F a number or a fraction, 1/64 to 1024; default 1)."),
         QStringLiteral("F")},
        {QStringLiteral("scene"),
         QStringLiteral("Draws the scene of FILE (a scene file, as File > Save Scene writes it); "
                        "COMMAND may then be left out, and --set, --second and the other "
                        "options given override the scene's values."),
         QStringLiteral("FILE")},
        {QStringLiteral("save-scene"),
         QStringLiteral("Writes the scene of the picture to FILE; draws nothing unless --out, "
                        "--points or --gif is given too."),
         QStringLiteral("FILE")},
        {QStringLiteral("jobs"),
         QStringLiteral("Draws N values of --sweep at once, each with its own state, picture and "
                        "random numbers (default: the number of processors; 1 to 64). Pictures, "
                        "files and output are the same and in the same order for any N; only "
                        "with --sweep, and lowered, with a note, to as many as the memory "
                        "bound allows."),
         QStringLiteral("N")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")},
        {{QStringLiteral("V"), QStringLiteral("version")}, QStringLiteral("Shows the version.")},
        hiddenOption(QStringLiteral("v")), // --version's short form before -V
    };
}

void setupParser(QCommandLineParser& p) {
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.setApplicationDescription(
        wrapped(QStringLiteral("Runs one picture command of Tolvane as the window does, with its "
                               "dialogs answered from the command line, and writes the picture."),
                0));
    p.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("The picture to draw."));
    p.addOptions(renderOptions());
}

// The options whose value names a file.
const QStringList& fileOptions() {
    static const QStringList names{QStringLiteral("options"),   QStringLiteral("velocity"),
                                   QStringLiteral("out"),       QStringLiteral("points"),
                                   QStringLiteral("gif"),       QStringLiteral("scene"),
                                   QStringLiteral("save-scene")};
    return names;
}

// The bytes of each value a file option is given, in order, by option. The
// parser sees the arguments as text, which cannot say which bytes named a
// file; this walks them by its rules: "--" ends the options, an option is
// "--NAME" or "-NAME", and its value follows "=" or is the next argument.
QHash<QString, QList<QByteArray>> fileValues(const QList<QByteArray>& argv) {
    QHash<QString, bool> takesValue;
    for (const QCommandLineOption& o : renderOptions())
        for (const QString& name : o.names())
            takesValue.insert(name, !o.valueName().isEmpty());
    QHash<QString, QList<QByteArray>> values;
    for (qsizetype i = 0; i < argv.size(); ++i) {
        const QByteArray& arg = argv[i];
        if (arg == "--") break;
        const qsizetype start = arg.startsWith("--") ? 2 : arg.size() > 1 && arg[0] == '-' ? 1 : 0;
        if (start == 0) continue;
        const qsizetype eq = arg.indexOf('=', start);
        const QString name = QString::fromLocal8Bit(arg.mid(start, eq < 0 ? -1 : eq - start));
        if (!takesValue.value(name)) continue;
        QByteArray value;
        if (eq >= 0)
            value = arg.mid(eq + 1);
        else if (i + 1 < argv.size())
            value = argv[++i];
        else
            break;
        if (fileOptions().contains(name)) values[name] << value;
    }
    return values;
}

QString helpText(const QCommandLineParser& p) {
    QString text = p.helpText();
    // Without an application object the parser cannot know the program's name.
    const qsizetype eol = text.indexOf(QLatin1Char('\n'));
    text =
        QStringLiteral("Usage: %1 COMMAND [options]").arg(QLatin1String(kProgram)) + text.mid(eol);
    QStringList notes{
        QStringLiteral("Each engine run prints engine=NAME steps=N points=N t=T [last_y=Y] "
                       "end=radius|limit|stopped|refused|empty. A run whose time, position or "
                       "velocity stops being a finite number, or whose time step no longer "
                       "changes the time, ends at once as refused."),
        QStringLiteral("Memory: what a run holds at once (each job's picture, WxH times 4 bytes "
                       "at --scale, the copies made for writing, a GIF's frames, and each vector "
                       "picture's recording of at most 2000000 drawing calls) may take 1 GiB; "
                       "more is refused before any run. A vector picture of more calls stops its "
                       "run, and nothing is written."),
        QStringLiteral("Exit status: 0 done (a cancel included), 1 a file or standard output "
                       "could not be read or written, or a picture's memory could not be had, 2 "
                       "usage error, 3 a run was refused, had no node to draw or passed the "
                       "vector bound (the reason on standard error). Two outputs naming one file "
                       "are a usage error.")};
    for (QString& n : notes)
        n = wrapped(n, 2);
    return text + QStringLiteral("\nCommands:\n") + commandList() +
           QStringLiteral("\n\nDialog fields (--set, --second):\n") + fieldList() +
           QStringLiteral("\n\n") + notes.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

uint64_t wholeNumber(const QString& text, const char* option, bool allowZero) {
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok);
    if (!ok || (!allowZero && v == 0))
        throw UsageError(QStringLiteral("--%1 takes a whole number").arg(QLatin1String(option)));
    return v;
}

// A number ("2", "1.5") or a fraction of two ("1008/400") from `low` to
// `high`.
double ratioValue(const QString& text, const char* option, double low, double high) {
    const QStringList parts = text.split(QLatin1Char('/'));
    bool ok = parts.size() <= 2;
    double v = ok ? parts[0].toDouble(&ok) : 0;
    if (ok && parts.size() == 2) {
        const double d = parts[1].toDouble(&ok);
        v = ok && d != 0 ? v / d : 0;
    }
    if (!ok || !std::isfinite(v) || !(v >= low * (1 - 1e-12) && v <= high * (1 + 1e-12)))
        throw UsageError(
            QStringLiteral("--%1 takes a number or a fraction such as 3/2 from %2 to %3")
                .arg(QLatin1String(option), formatNumber(low), formatNumber(high)));
    return v;
}

// --scene FILE into the job: refused (usage) when it is no scene, kept for
// the run (status 1) when it cannot be read.
void readScene(const FileName& path, RenderJob& job) {
    if (path.isEmpty()) throw UsageError(QStringLiteral("--scene needs a file name"));
    // Only a regular file is read: opening a pipe would wait for a writer.
    const FileRead file = readFileStart(path, kSceneFileLimit + 1);
    if (!file.read()) {
        job.sceneUnread =
            path.display() + QStringLiteral(": ") +
            (file.status == FileRead::Status::Folder ? QStringLiteral("it is a folder")
             : file.status == FileRead::Status::NotRegular
                 ? QStringLiteral("it is not a regular file")
                 : file.reason);
        return;
    }
    QString why;
    job.scene = parseScene(file.bytes, path.lastPart().display(), &why);
    if (!job.scene) throw UsageError(QStringLiteral("--scene ") + why);
}

// NAME=FROM:TO:COUNT into the field and its COUNT values.
void parseSweep(const QString& text, RenderJob& job) {
    static const QRegularExpression re(QStringLiteral("^([^=]+)=([^:]+):([^:]+):(\\d+)$"));
    const auto m = re.match(text);
    const std::optional<double> fromValue =
        m.hasMatch() ? strictNumber(m.captured(2)) : std::nullopt;
    const std::optional<double> toValue = m.hasMatch() ? strictNumber(m.captured(3)) : std::nullopt;
    const bool okFrom = fromValue.has_value(), okTo = toValue.has_value();
    const double from = fromValue.value_or(0), to = toValue.value_or(0);
    const int count = m.hasMatch() ? m.captured(4).toInt() : 0;
    // Text that is no number is named with its field.
    const QString notNumber = m.hasMatch() && (!okFrom || !okTo)
                                  ? QStringLiteral(": %1 must be a decimal number, not \"%2\"")
                                        .arg(m.captured(1), okFrom ? m.captured(3) : m.captured(2))
                                  : QString();
    if (!m.hasMatch() || !okFrom || !okTo || !std::isfinite(from) || !std::isfinite(to) ||
        count < 2 || count > 1000)
        throw UsageError(QStringLiteral("--sweep takes NAME=FROM:TO:COUNT with two numbers and a "
                                        "COUNT from 2 to 1000") +
                         notNumber);
    job.sweepField = m.captured(1);
    // std::lerp, not from + (to - from) * t: TO - FROM overflows for ends of
    // opposite sign near the largest double, which typed "nan" and "-inf".
    for (int i = 0; i < count; ++i)
        job.sweepValues << QString::number(std::lerp(from, to, double(i) / (count - 1)), 'g', 12);
}

// The first --set fields with the sweep's field typed as `value`.
QStringList sweepFields(const RenderJob& job, const QString& value) {
    QStringList fields;
    const QString prefix = job.sweepField + QLatin1Char('=');
    for (const QString& f : job.first)
        if (!f.startsWith(prefix)) fields << f;
    return fields << prefix + value;
}

// A value the dialog itself refuses (a node number outside 16 bits) makes the
// whole sweep a usage error before any run.
void checkSweep(const RenderJob& job) {
    const Command& cmd = *job.command;
    if (cmd.dialogs[0] == DialogId::None)
        throw UsageError(
            QStringLiteral("%1 has no dialog to sweep").arg(QLatin1String(cmd.render)));
    const QList<DialogField>& known = dialogFields(cmd.dialogs[0]);
    const auto f = std::find_if(known.begin(), known.end(),
                                [&](const DialogField& d) { return d.name == job.sweepField; });
    if (f == known.end() || !f->choices.isEmpty())
        throw UsageError(QStringLiteral("--sweep: %1 is not a number field of %2")
                             .arg(job.sweepField, QLatin1String(cmd.render)));
    // Built by concatenation: QString::arg would take the rule's "%0" for a marker.
    const QString rule = QStringLiteral("a %d pattern such as vc-%02d.png: one %d or %0Nd (N from "
                                        "1 to 9) and no other %");
    if (job.out.isEmpty() && job.gif.isEmpty())
        throw UsageError(QStringLiteral("--sweep writes into --gif, or into --out with ") + rule);
    if (!job.out.isEmpty()) {
        QString why;
        if (!parseRunPattern(job.out.bytes(), &why))
            throw UsageError(QStringLiteral("--sweep: --out ") + job.out.display() +
                             QLatin1Char(' ') + why + QStringLiteral("; in a sweep it takes ") +
                             rule);
        // Different names can still be one file ("run%d/../a.png"); each
        // run's picture would replace the one before, or --gif the last.
        QHash<QByteArray, int> runOf;
        const QList<FileName> names = sweepOutNames(job);
        for (int i = 0; i < names.size(); ++i) {
            const QByteArray file = cleanAbsoluteName(names[i]);
            const auto it = runOf.constFind(file);
            if (it != runOf.constEnd())
                throw UsageError(QStringLiteral("--sweep: --out ") + job.out.display() +
                                 QStringLiteral(" gives runs %1 and %2 the same file %3")
                                     .arg(QString::number(it.value()), QString::number(i + 1),
                                          names[i].display()));
            runOf.insert(file, i + 1);
        }
        if (!job.gif.isEmpty()) {
            const auto it = runOf.constFind(cleanAbsoluteName(job.gif));
            if (it != runOf.constEnd())
                throw UsageError(
                    QStringLiteral("--sweep: --gif %1 is also the --out file of run %2")
                        .arg(job.gif.display(), QString::number(it.value())));
        }
    }
    if (!job.points.isEmpty()) throw UsageError(QStringLiteral("--sweep takes no --points"));
    for (const QString& v : job.sweepValues) {
        State st;
        st.inputMode = cmd.dialogs[0] == DialogId::FormIn2 ? InputMode::Moving : InputMode::Static;
        const std::unique_ptr<DialogModel> model = makeDialogModel(cmd.dialogs[0], st);
        for (const QString& field : sweepFields(job, v)) {
            const qsizetype eq = field.indexOf(QLatin1Char('='));
            QString why;
            if (!model->fill(field.left(eq), field.mid(eq + 1), &why)) throw UsageError(why);
        }
        QString refused;
        if (!model->accept(&refused))
            throw UsageError(QStringLiteral("--sweep value %1: %2").arg(v, refused));
    }
}

// Refuses before any run what cannot be drawn: a picture larger than one
// image can hold, or more held at once than the memory budget allows even
// with one job (more jobs are lowered to what fits when the sweep starts).
void checkHeldPictures(const RenderJob& job) {
    const QSize logical = pictureSize(job);
    const QSize size(int(std::lround(logical.width() * job.scale)),
                     int(std::lround(logical.height() * job.scale)));
    // One image is at most what an image can hold.
    if (uint64_t(size.width()) * uint64_t(size.height()) * 4 > uint64_t(INT32_MAX))
        throw UsageError(QStringLiteral("--size %1x%2 at --scale %3 makes a picture of %4 x %5 "
                                        "pixels, more than one image can hold")
                             .arg(QString::number(logical.width()),
                                  QString::number(logical.height()), formatNumber(job.scale),
                                  QString::number(size.width()), QString::number(size.height())));
    if (const auto why = budgetRefusal(job)) throw UsageError(*why);
}

// Every file the run writes, by the option that names it.
QList<OutputFile> outputFiles(const RenderJob& job) {
    QList<OutputFile> files;
    if (!job.sweepField.isEmpty() && !job.out.isEmpty()) {
        const QList<FileName> names = sweepOutNames(job);
        for (qsizetype i = 0; i < names.size(); ++i)
            files.append({QStringLiteral("--out of run ") + QString::number(i + 1), names[i]});
    } else if (!job.out.isEmpty()) {
        files.append({QStringLiteral("--out"), job.out});
    }
    if (!job.points.isEmpty()) files.append({QStringLiteral("--points"), job.points});
    if (!job.gif.isEmpty()) files.append({QStringLiteral("--gif"), job.gif});
    if (!job.saveScene.isEmpty()) files.append({QStringLiteral("--save-scene"), job.saveScene});
    return files;
}

} // namespace

QSize pictureSize(const RenderJob& job) {
    if (job.size.isValid()) return job.size;
    if (job.scene && job.scene->size.isValid()) return job.scene->size;
    return defaultDrawingAreaSize(96);
}

QList<FileName> sweepOutNames(const RenderJob& job) {
    const std::optional<RunPattern> pattern = parseRunPattern(job.out.bytes());
    QList<FileName> names;
    if (!pattern) return names;
    for (int i = 0; i < job.sweepValues.size(); ++i)
        names << FileName(runFileName(*pattern, i + 1));
    return names;
}

namespace {

// Arguments given as text, as the system would have passed them.
QList<QByteArray> encodedArguments(const QStringList& args) {
    QList<QByteArray> argv;
    for (const QString& arg : args)
        argv << QFile::encodeName(arg);
    return argv;
}

} // namespace

ParseResult parseRenderArgs(const QStringList& args, RenderJob& job, QString& message) {
    return parseRenderArgv(encodedArguments(args), job, message);
}

ParseResult parseRenderArgv(const QList<QByteArray>& argv, RenderJob& job, QString& message) {
    // The arguments as text for the parser; file names are taken from
    // `argv` itself.
    QStringList args;
    for (const QByteArray& arg : argv)
        args << QString::fromLocal8Bit(arg);
    const QHash<QString, QList<QByteArray>> files = fileValues(argv);
    const auto file = [&files](const char* option) {
        const QList<QByteArray> given = files.value(QLatin1String(option));
        return given.isEmpty() ? FileName() : FileName(given.last());
    };
    QCommandLineParser p;
    setupParser(p);
    try {
        if (!p.parse(QStringList{QLatin1String(kProgram)} + args))
            throw UsageError(p.errorText(), true);
        if (p.isSet(QStringLiteral("help"))) {
            message = helpText(p);
            return ParseResult::Help;
        }
        if (p.isSet(QStringLiteral("list"))) {
            message = pictureList();
            return ParseResult::List;
        }
        if (p.isSet(QStringLiteral("list-parameters"))) {
            const QString name = p.value(QStringLiteral("list-parameters"));
            const Command* listed = findPicture(name);
            if (!listed) throw UsageError(QStringLiteral("unknown command ") + name, true);
            message = parameterList(*listed);
            return ParseResult::List;
        }
        if (p.isSet(QStringLiteral("version")) || p.isSet(QStringLiteral("v"))) {
            message = QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram),
                                                    QStringLiteral(TOLVANE_VERSION));
            return ParseResult::Version;
        }
        // A value that looks like the next option was most likely forgotten.
        for (const QString& name : p.optionNames())
            for (const QString& v : p.values(name))
                if (v.startsWith(QLatin1String("--")))
                    throw UsageError(QStringLiteral("--%1 needs a value").arg(name), true);

        const QStringList pos = p.positionalArguments();
        if (pos.size() > 1) throw UsageError(QStringLiteral("only one COMMAND may be given"), true);
        // The walk over the bytes must agree with the parser on every value.
        for (const QString& name : fileOptions())
            if (files.value(name).size() != p.values(name).size())
                throw UsageError(QStringLiteral("--%1: its file name could not be told").arg(name));
        if (p.isSet(QStringLiteral("scene"))) readScene(file("scene"), job);
        if (pos.isEmpty() && !job.scene && job.sceneUnread.isEmpty())
            throw UsageError(QStringLiteral("no COMMAND given"), true);
        if (!pos.isEmpty()) {
            job.command = findPicture(pos.first());
            if (!job.command)
                throw UsageError(QStringLiteral("unknown command ") + pos.first(), true);
            if (job.scene && job.scene->command != pos.first())
                throw UsageError(QStringLiteral("the scene draws ") + job.scene->command +
                                 QStringLiteral(", not ") + pos.first());
        } else if (job.scene) {
            job.command = job.scene->picture();
        } else {
            // The scene could not be read: that is said with status 1 at the
            // run, and nothing else is checked.
            return ParseResult::Run;
        }
        const Command& cmd = *job.command;
        job.saveScene = file("save-scene");
        if (p.isSet(QStringLiteral("save-scene")) && job.saveScene.isEmpty())
            throw UsageError(QStringLiteral("--save-scene needs a file name"));
        if (!job.saveScene.isEmpty() && p.isSet(QStringLiteral("sweep")))
            throw UsageError(QStringLiteral("--save-scene saves one scene; it takes no --sweep"));
        // A scene always answers its first dialog: one saved with --cancel
        // would draw what the command line did not.
        if (!job.saveScene.isEmpty() && p.isSet(QStringLiteral("cancel")))
            throw UsageError(QStringLiteral("--save-scene saves a picture's scene; it takes no "
                                            "--cancel"));

        job.first = p.values(QStringLiteral("set"));
        job.second = p.values(QStringLiteral("second"));
        job.cancel = p.isSet(QStringLiteral("cancel"));
        job.cancelSecond = p.isSet(QStringLiteral("cancel-second"));
        job.mono = p.isSet(QStringLiteral("mono"));
        if (p.isSet(QStringLiteral("options"))) {
            job.options = file("options");
            job.optionsGiven = true;
        }
        job.velocity = file("velocity");
        job.out = file("out");
        job.points = file("points");
        for (const char* o : {"out", "points", "options", "velocity"})
            if (p.isSet(QLatin1String(o)) && file(o).isEmpty())
                throw UsageError(QStringLiteral("--%1 needs a file name").arg(QLatin1String(o)));
        if (p.isSet(QStringLiteral("axis"))) {
            const QString v = p.value(QStringLiteral("axis"));
            job.axisGiven = true;
            if (v == QLatin1String("z"))
                job.axis = AxisMode::ZPlus;
            else if (v == QLatin1String("x"))
                job.axis = AxisMode::XMinus;
            else
                throw UsageError(QStringLiteral("--axis takes z or x"));
        }
        if (p.isSet(QStringLiteral("scale")))
            job.scale = ratioValue(p.value(QStringLiteral("scale")), "scale", 0.25, 16);
        job.zoomGiven = p.isSet(QStringLiteral("zoom"));
        if (job.zoomGiven)
            job.zoom = ratioValue(p.value(QStringLiteral("zoom")), "zoom", 1.0 / 64, 1024);
        if (p.isSet(QStringLiteral("jobs"))) {
            const uint64_t n = wholeNumber(p.value(QStringLiteral("jobs")), "jobs", false);
            if (n > 64) throw UsageError(QStringLiteral("--jobs takes 1 to 64"));
            job.jobs = int(n);
        }
        if (p.isSet(QStringLiteral("seed")))
            job.seed = wholeNumber(p.value(QStringLiteral("seed")), "seed", true);
        if (p.isSet(QStringLiteral("max-steps")))
            job.maxSteps = int64_t(std::min<uint64_t>(
                wholeNumber(p.value(QStringLiteral("max-steps")), "max-steps", false),
                uint64_t(INT64_MAX)));
        if (p.isSet(QStringLiteral("max-points")))
            job.maxPoints = wholeNumber(p.value(QStringLiteral("max-points")), "max-points", false);
        if (p.isSet(QStringLiteral("size"))) {
            static const QRegularExpression re(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
            const auto m = re.match(p.value(QStringLiteral("size")));
            const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
            const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
            if (w < 1 || h < 1 || w > 20000 || h > 20000)
                throw UsageError(QStringLiteral("--size takes WxH, each 1 to 20000 pixels"));
            job.size = QSize(w, h);
        }

        job.gif = file("gif");
        if (p.isSet(QStringLiteral("gif")) && job.gif.isEmpty())
            throw UsageError(QStringLiteral("--gif needs a file name"));
        if (p.isSet(QStringLiteral("frames"))) {
            const uint64_t n = wholeNumber(p.value(QStringLiteral("frames")), "frames", false);
            if (n > 1000) throw UsageError(QStringLiteral("--frames takes 1 to 1000"));
            job.frames = int(n);
        }
        if (p.isSet(QStringLiteral("fps"))) {
            bool ok = false;
            job.fps = p.value(QStringLiteral("fps")).toDouble(&ok);
            if (!ok || !(job.fps >= 0.5 && job.fps <= 100))
                throw UsageError(QStringLiteral("--fps takes a number from 0.5 to 100"));
        }
        if ((p.isSet(QStringLiteral("frames")) || p.isSet(QStringLiteral("fps"))) &&
            job.gif.isEmpty())
            throw UsageError(QStringLiteral("--frames and --fps go with --gif"));
        if (p.isSet(QStringLiteral("sweep"))) parseSweep(p.value(QStringLiteral("sweep")), job);
        if (p.isSet(QStringLiteral("jobs")) && job.sweepField.isEmpty())
            throw UsageError(QStringLiteral("--jobs goes with --sweep"));

        if (!cmd.twoPhase() && (!job.second.isEmpty() || job.cancelSecond))
            throw UsageError(
                QStringLiteral("%1 has no second dialog").arg(QLatin1String(cmd.render)));
        if (cmd.dialogs[0] == DialogId::None && job.cancel)
            throw UsageError(QStringLiteral("%1 has no dialog").arg(QLatin1String(cmd.render)));
        parseFields(job.first, cmd, 0);
        if (cmd.twoPhase()) parseFields(job.second, cmd, 1);
        if (!job.sweepField.isEmpty()) checkSweep(job);
        if (const auto shared = sharedOutputFile(outputFiles(job))) throw UsageError(*shared);
        if (!job.out.isEmpty() && !pictureFormatOf(job.out))
            throw UsageError(QStringLiteral("--out ") + job.out.display() +
                             QStringLiteral(" must end in ") + pictureEndings());
        checkHeldPictures(job);
        return ParseResult::Run;
    } catch (const UsageError& e) {
        message = QString::fromStdString(e.what());
        if (e.pointToHelp) message += QLatin1Char('\n') + tryHelpLine();
        return ParseResult::Error;
    }
}

namespace {

// The build-up of a picture for --gif: snapshots of the surface at least every
// `interval_` of the command's engine time, thinned to every other one (and
// the interval doubled) whenever they pass twice the frames wanted, since a
// run's end time is known only when it ends.
class BuildUp {
  public:
    explicit BuildUp(int frames) : frames_(frames) {}

    void step(double t, const QImage& image) {
        if (t < next_) return;
        shots_.push_back({t, indexed(image)});
        next_ = t + interval_;
        if (int(shots_.size()) > 2 * frames_) {
            std::vector<Shot> kept;
            for (size_t i = 0; i < shots_.size(); i += 2)
                kept.push_back(std::move(shots_[i]));
            shots_ = std::move(kept);
            interval_ *= 2;
            next_ = shots_.back().t + interval_;
        }
    }

    // `frames_` pictures at times total * i / frames, i = 1 .. frames; the
    // last one is the finished picture.
    std::vector<QImage> pick(double total, const QImage& finished) const {
        std::vector<QImage> out;
        for (int i = 1; i <= frames_; ++i) {
            const double target = total * i / frames_;
            const auto it = std::lower_bound(shots_.begin(), shots_.end(), target,
                                             [](const Shot& s, double t) { return s.t < t; });
            out.push_back(i == frames_ || it == shots_.end() ? finished : it->image);
        }
        return out;
    }

  private:
    // The image in palette indices, pixel for pixel as Qt's conversion to
    // them gives it; a picture's few colours are each matched once rather
    // than at every pixel.
    QImage indexed(const QImage& image) {
        if (image.format() != QImage::Format_RGB32)
            return image.convertToFormat(QImage::Format_Indexed8, palette());
        QImage out(image.size(), QImage::Format_Indexed8);
        if (out.isNull()) return out;
        out.setColorTable(palette());
        out.setDotsPerMeterX(image.dotsPerMeterX());
        out.setDotsPerMeterY(image.dotsPerMeterY());
        out.setDevicePixelRatio(image.devicePixelRatio());
        QRgb last = 0;
        uchar lastIndex = 0;
        bool known = false;
        const int w = image.width(), h = image.height();
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uchar* to = out.scanLine(y);
            for (int x = 0; x < w; ++x) {
                const QRgb c = line[x] | 0xFF000000;
                if (!known || c != last) {
                    last = c;
                    lastIndex = indexOf(c);
                    known = true;
                }
                to[x] = lastIndex;
            }
        }
        return out;
    }
    uchar indexOf(QRgb c) {
        const auto it = matched_.constFind(c);
        if (it != matched_.constEnd()) return *it;
        QImage one(1, 1, QImage::Format_RGB32);
        one.setPixel(0, 0, c);
        const uchar index =
            uchar(one.convertToFormat(QImage::Format_Indexed8, palette()).pixelIndex(0, 0));
        matched_.insert(c, index);
        return index;
    }
    static const QList<QRgb>& palette() {
        static const QList<QRgb> table = [] {
            QList<QRgb> t;
            for (int i = 0; i < 16; ++i)
                t << paletteColor(i);
            return t;
        }();
        return table;
    }
    struct Shot {
        double t;
        QImage image;
    };
    int frames_;
    double interval_ = 0.001, next_ = 0;
    std::vector<Shot> shots_;
    QHash<QRgb, uchar> matched_;
};

int delayCs(double fps) {
    return std::max(1, int(std::lround(100 / fps)));
}

bool writeGif(const std::vector<QImage>& frames, const RenderJob& job, QTextStream& err) {
    WholeFile file(job.gif);
    QString why;
    if (file.open()) {
        GifWriter gif(frames.front().size(), file);
        for (size_t i = 0; i < frames.size(); ++i)
            gif.addFrame(frames[i], i + 1 == frames.size() ? 200 : delayCs(job.fps));
        if (gif.finishFile(&why)) return true;
    } else {
        why = file.error();
    }
    err << "cannot write " << job.gif.display() << ": " << why << Qt::endl;
    return false;
}

// The state right after start-up, the options and the velocity file read
// into it once for every run; false (status 1) when the velocity file cannot
// be read, before any run.
bool startState(const RenderJob& job, State& st, QTextStream& err) {
    Surface scratch(QSize(1, 1), 96);
    // A scene holds its options: no options file is read unless --options
    // names one.
    if (job.scene && !job.optionsGiven)
        startupSequence(st, scratch, QString(), nullptr);
    else
        startupSequence(st, scratch, job.options,
                        [&err](const QString& text) { err << text << Qt::endl; });
    st.frm.axisMode = job.axis;
    if (job.velocity.isEmpty()) return true;
    QStringList cells;
    QString why, warning;
    if (!readVelocityCells(job.velocity, cells, &why, &warning)) {
        err << "cannot read " << job.velocity.display() << ": " << why << Qt::endl;
        return false;
    }
    setProfileFromCells(st, cells);
    // What the data maker says of the same file and table, one line each.
    QStringList said{warning};
    if (const auto problem = profileOrderProblem(VelocityTable{st.timeData, st.betaData}))
        said << *problem;
    for (QString text : said) {
        if (text.isEmpty()) continue;
        err << text.replace(QLatin1String("\r\n"), QLatin1String(" ")) << Qt::endl;
    }
    return true;
}

// The scene the job draws from the start-up state `start`: --scene's, with
// what the command line gives over it.
Scene jobScene(const RenderJob& job, const State& start) {
    const Command& cmd = *job.command;
    Scene s = job.scene ? *job.scene : defaultScene(QLatin1String(cmd.render));
    if (!job.scene || job.optionsGiven) {
        s.options = optionsOf(start);
        s.optionsNotRead = start.frm.optionsNotRead;
    }
    if (!job.scene || !job.velocity.isEmpty()) {
        s.timeData = start.timeData;
        s.betaData = start.betaData;
    }
    if (!job.scene || job.axisGiven) s.axis = job.axis;
    s.mono = s.mono || job.mono;
    if (job.seed) s.seed = job.seed;
    if (job.size.isValid()) s.size = job.size;
    if (!s.size.isValid()) s.size = defaultDrawingAreaSize(96);
    if (!job.scene || job.zoomGiven) s.zoom = job.zoom;
    for (const auto& [name, text] : parseFields(job.first, cmd, 0))
        s.set(0, name, text);
    if (cmd.twoPhase()) {
        for (const auto& [name, text] : parseFields(job.second, cmd, 1))
            s.set(1, name, text);
        // Without --second (and without a scene) the second dialog is typed
        // into as the first.
        if (!job.scene && job.second.isEmpty()) s.second = s.first;
        s.secondCancelled = s.secondCancelled || job.cancelSecond;
    }
    return s;
}

// 1 (a file failed) outweighs 3 (a run refused), which outweighs 0.
int worse(int a, int b) {
    if (a == kStatusFile || b == kStatusFile) return kStatusFile;
    return std::max(a, b);
}

// One run of the command, as the window runs it, from the start-up state
// `start`. `buildUp` records its growth; `finished` receives the finished
// picture; in a sweep a refusal's message also goes onto the picture's last
// text row.
int runOnce(const RenderJob& job, const State& start, const Scene& scene, QTextStream& out,
            QTextStream& err, BuildUp* buildUp, QImage* finished, CanvasOps* finishedOps,
            bool sweep) {
    State st = start;
    RendererHost host(err);

    Surface surface(scene.size, 96, job.scale);
    if (surface.image().isNull()) {
        err << kProgram << ": " << pictureMemoryText(scene.size, job.scale) << Qt::endl;
        return kStatusFile;
    }
    surface.setView(scene.zoom, scene.pan);
    surface.setForeColor(QGuiApplication::palette().color(QPalette::HighlightedText));
    surface.setTextGrid();
    RunControl run;
    if (job.maxSteps) run.maxSteps = *job.maxSteps;
    if (job.maxPoints) run.maxPoints = *job.maxPoints;
    RandomSource random;
    if (!scene.seed) random.seedFromClock();
    Context ctx{st, surface, host, run, random};
    try {
        // The vector formats are drawn from the calls that drew the picture.
        std::optional<PictureRecorder> recorder;
        const std::optional<PictureFormat> format = pictureFormatOf(job.out);
        if (format == PictureFormat::Svg || format == PictureFormat::Pdf) {
            recorder.emplace(surface, kVectorCallsLimit);
            ctx.drawOn = &*recorder;
            ctx.recording = &*recorder;
        }

        // Points go to the file as they come, so memory stays flat however
        // many there are; the file still appears whole or not at all.
        std::optional<WholeFile> points;
        QByteArray buffer;
        if (!job.points.isEmpty()) {
            points.emplace(job.points);
            if (!points->open()) {
                err << "cannot write " << job.points.display() << ": " << points->error()
                    << Qt::endl;
                return kStatusFile;
            }
            surface.setPointSink([&points, &buffer](const PlotPoint& pt) {
                buffer += QByteArray::number(double(pt.x), 'g', 9) + ',' +
                          QByteArray::number(double(pt.y), 'g', 9) + ',' +
                          QByteArray::number(pt.palette) + '\n';
                if (buffer.size() > (1 << 20)) {
                    points->write(buffer);
                    buffer.clear();
                }
            });
        }
        bool stopped = false; // a refusal or no node ended an engine run
        run.onReport = [&out, &err, &stopped](const EngineReport& r) {
            out << "engine=" << r.engine << " steps=" << r.steps << " points=" << r.points
                << " t=" << formatNumber(r.t);
            if (r.hasLastY) out << " last_y=" << formatNumber(r.lastY);
            out << " end=" << runEndName(r.end) << Qt::endl;
            if (r.end == RunEnd::Empty)
                err << r.engine << " drew nothing: the node number knode is 0 or less." << Qt::endl;
            stopped = stopped || r.end == RunEnd::Refused || r.end == RunEnd::Empty;
        };
        // Past its bound the recording is dropped: the run stops, since no
        // vector file can be written of it.
        auto recordingLost = [&recorder, &run] {
            if (recorder && !recorder->complete()) run.requestStop();
        };
        if (recorder) host.onKeepAlive = recordingLost;
        if (buildUp || recorder)
            run.onStep = [buildUp, &surface, &recordingLost](double t) {
                if (buildUp) buildUp->step(t, surface.image());
                recordingLost();
            };
        if (sweep) host.surface = &ctx.canvas();
        run.beginCommand();
        SceneDrawing how;
        how.cancelFirst = job.cancel;
        how.cancelled = [&out](int) { out << "cancelled" << Qt::endl; };
        const SceneOutcome drawn = drawScene(ctx, scene, how);
        if (drawn.refused && drawn.phase >= 0) throw UsageError(drawn.why);
        const double total = run.commandTime;
        run.endCommand();
        if (recorder && !recorder->complete()) {
            err << kProgram << ": the picture needs more than " << kVectorCallsLimit
                << " drawing calls (or " << (CanvasRecorder::kBytesLimit >> 20)
                << " MB of them), the bound of the vector formats; nothing was written "
                   "(draw it as .png or .bmp, or with fewer nodes)"
                << Qt::endl;
            return kStatusStopped;
        }
        if (finished) {
            *finished = surface.snapshot();
            if (finished->isNull()) {
                err << kProgram << ": " << pictureMemoryText(surface.size(), job.scale) << Qt::endl;
                return kStatusFile;
            }
        }
        if (finishedOps && recorder) *finishedOps = recorder->ops();

        int status = stopped ? kStatusStopped : 0;
        if (buildUp && !writeGif(buildUp->pick(total, surface.image()), job, err))
            status = kStatusFile;
        if (!job.out.isEmpty() && !sweep) {
            QString why;
            const Picture picture{.image = surface.image(),
                                  .ops = recorder ? &recorder->ops() : nullptr,
                                  .dpi = surface.dpi(),
                                  .title = job.out.lastPart().display(),
                                  .zoom = scene.zoom,
                                  .pan = scene.pan};
            if (!writePicture(picture, job.out, &why)) {
                err << "cannot write " << job.out.display() << ": " << why << Qt::endl;
                status = kStatusFile;
            }
        }
        if (points) {
            surface.setPointSink(nullptr);
            if (!points->write(buffer) || !points->commit()) {
                err << "cannot write " << job.points.display() << ": " << points->error()
                    << Qt::endl;
                status = kStatusFile;
            }
        }
        return status;
    } catch (const UsageError& e) {
        err << kProgram << ": " << e.what() << Qt::endl;
        return kStatusUsage;
    }
}

} // namespace

// One value of a sweep, run on its own: what it printed, its status and its
// picture, written to `path` (when there is one) as soon as it is made.
struct SweepRun {
    int status = 0;
    QString out, err;
    QImage picture;
};

SweepRun sweepRun(const RenderJob& job, const State& start, int i, const FileName& path) {
    SweepRun r;
    QTextStream out(&r.out), err(&r.err);
    CanvasOps ops;
    Scene scene = jobScene(job, start);
    scene.set(0, job.sweepField, job.sweepValues[i]);
    if (!job.scene && job.second.isEmpty() && job.command->twoPhase()) scene.second = scene.first;
    r.status = runOnce(job, start, scene, out, err, nullptr, &r.picture, &ops, true);
    if (r.status != kStatusUsage && !r.picture.isNull() && !path.isEmpty()) {
        QString why;
        const Picture shown{.image = r.picture,
                            .ops = &ops,
                            .dpi = 96,
                            .title = path.lastPart().display(),
                            .zoom = scene.zoom,
                            .pan = scene.pan};
        if (!writePicture(shown, path, &why)) {
            err << "cannot write " << path.display() << ": " << why << Qt::endl;
            r.status = kStatusFile;
        }
    }
    out.flush();
    err.flush();
    return r;
}

// How many values of a sweep run at once: --jobs, else the processors.
int sweepJobs(const RenderJob& job) {
    const int n = job.jobs > 0 ? job.jobs : QThread::idealThreadCount();
    return std::clamp(n, 1, int(std::max<qsizetype>(1, job.sweepValues.size())));
}

QString defaultOptionsFile(const QString& programDir) {
    const QDir dir(programDir);
    for (const QString& rel : {QStringLiteral(TOLVANE_DATA_FROM_BIN "/Option.dat"),
                               QStringLiteral("share/tolvane/Option.dat")}) {
        const QFileInfo fi(dir.filePath(rel));
        if (fi.isFile()) return QDir::cleanPath(fi.absoluteFilePath());
    }
    return {};
}

void useDefaultOptions(RenderJob& job, const QString& programDir, QTextStream& err) {
    struct stat st {};
    if (job.optionsGiven || job.scene || ::stat(job.options.c_str(), &st) == 0) return;
    const QString defaults = defaultOptionsFile(programDir);
    if (defaults.isEmpty()) return; // start-up tells of the missing file
    job.options = FileName::fromQString(defaults);
    err << kProgram << ": no Option.dat here; using the default options from " << defaults
        << Qt::endl;
}

int runRenderJob(const RenderJob& job, QTextStream& out, QTextStream& err) {
    if (!job.sceneUnread.isEmpty()) {
        err << "cannot read " << job.sceneUnread << Qt::endl;
        return kStatusFile;
    }
    State start;
    if (!startState(job, start, err)) return kStatusFile;
    if (job.sweepField.isEmpty()) {
        Scene scene;
        try {
            scene = jobScene(job, start);
        } catch (const UsageError& e) {
            err << kProgram << ": " << e.what() << Qt::endl;
            return kStatusUsage;
        }
        if (!job.saveScene.isEmpty()) {
            QString why;
            if (!writeSceneFile(scene, job.saveScene, &why)) {
                err << "cannot write " << job.saveScene.display() << ": " << why << Qt::endl;
                return kStatusFile;
            }
            if (job.out.isEmpty() && job.points.isEmpty() && job.gif.isEmpty()) return 0;
        }
        std::optional<BuildUp> buildUp;
        if (!job.gif.isEmpty()) buildUp.emplace(job.frames);
        return runOnce(job, start, scene, out, err, buildUp ? &*buildUp : nullptr, nullptr, nullptr,
                       false);
    }
    // One process for every value: the start-up of Qt and its fonts once.
    const QList<FileName> names = job.out.isEmpty() ? QList<FileName>() : sweepOutNames(job);
    if (names.size() != (job.out.isEmpty() ? 0 : job.sweepValues.size())) {
        err << kProgram << ": --sweep: --out " << job.out.display() << " is no %d pattern"
            << Qt::endl;
        return kStatusUsage;
    }
    int status = 0;
    // The GIF is written as the pictures come (the last one held for two
    // seconds): no picture waits, however many values.
    std::optional<WholeFile> gifFile;
    std::optional<GifWriter> gif;
    auto gifFailed = [&](const QString& why) {
        err << "cannot write " << job.gif.display() << ": " << why << Qt::endl;
        status = kStatusFile;
        gif.reset();
        gifFile.reset();
    };
    if (!job.gif.isEmpty()) {
        gifFile.emplace(job.gif);
        if (!gifFile->open()) gifFailed(gifFile->error());
    }
    // Values are drawn by `jobs` threads and taken in order: the output, the
    // files and the GIF's frames come as with one job. The threads live for
    // the whole sweep (each keeps its fonts), and run at most a few values
    // ahead of the one taken, so that only those pictures are held.
    const int wanted = sweepJobs(job);
    const int jobs = jobsWithinBudget(job, wanted);
    if (jobs < wanted && job.jobs > 0)
        err << kProgram << ": --jobs " << job.jobs << " lowered to " << jobs
            << ": the pictures of more jobs would not fit in 1 GiB at once (" << jobs + 1
            << " jobs: " << heldMemory(job, jobs + 1).bytes << " bytes)" << Qt::endl;
    const int count = int(job.sweepValues.size());
    const int window = 4 * jobs;
    auto pathOf = [&names](int i) { return names.isEmpty() ? FileName() : names[i]; };
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::optional<SweepRun>> done(static_cast<size_t>(count));
    int nextValue = 0, taken = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
    const auto joinThreads = qScopeGuard([&] {
        {
            const std::lock_guard held(lock);
            stopping = true;
        }
        changed.notify_all();
        for (std::thread& t : threads)
            t.join();
    });
    if (jobs > 1) {
        (void)QGuiApplication::palette(); // made once, before the threads read it
        for (int t = 0; t < jobs; ++t)
            threads.emplace_back([&] {
                for (;;) {
                    int i = 0;
                    {
                        std::unique_lock held(lock);
                        changed.wait(held, [&] {
                            return stopping || nextValue >= count || nextValue < taken + window;
                        });
                        if (stopping || nextValue >= count) return;
                        i = nextValue++;
                    }
                    SweepRun r = sweepRun(job, start, i, pathOf(i));
                    {
                        const std::lock_guard held(lock);
                        done[size_t(i)] = std::move(r);
                    }
                    changed.notify_all();
                }
            });
    }
    for (int i = 0; i < count; ++i) {
        SweepRun r;
        if (jobs == 1) {
            r = sweepRun(job, start, i, pathOf(i));
        } else {
            {
                std::unique_lock held(lock);
                changed.wait(held, [&] { return done[size_t(i)].has_value(); });
                r = std::move(*done[size_t(i)]);
                done[size_t(i)].reset();
                taken = i + 1;
            }
            changed.notify_all();
        }
        out << "run=" << i + 1 << ' ' << job.sweepField << '=' << job.sweepValues[i] << Qt::endl;
        out << r.out;
        err << r.err;
        out.flush();
        err.flush();
        if (r.status == kStatusUsage) return kStatusUsage; // the runs in flight end first
        status = worse(status, r.status);
        if (r.picture.isNull()) continue; // nothing was drawn, so nothing is written
        if (gifFile) {
            if (!gif) gif.emplace(r.picture.size(), *gifFile);
            gif->addFrame(r.picture, i + 1 == job.sweepValues.size() ? 200 : delayCs(job.fps));
        }
    }
    if (gif) {
        QString why;
        if (!gif->finishFile(&why)) gifFailed(why);
    }
    return status;
}

int runRenderer(const QStringList& args, QTextStream& out, QTextStream& err) {
    return runRendererArgv(encodedArguments(args), out, err);
}

int runRendererArgv(const QList<QByteArray>& argv, QTextStream& out, QTextStream& err) {
    RenderJob job;
    QString message;
    switch (parseRenderArgv(argv, job, message)) {
    case ParseResult::Help:
    case ParseResult::List:
    case ParseResult::Version:
        out << message;
        return 0;
    case ParseResult::Error:
        err << kProgram << ": " << message << Qt::endl;
        return kStatusUsage;
    case ParseResult::Run:
        break;
    }
    return runRenderJob(job, out, err);
}

} // namespace tolvane
