#include "render/Renderer.h"

#include "app/CommandTable.h"
#include "core/ColorModes.h"
#include "core/Startup.h"
#include "core/WindowGeometry.h"
#include "output/ImageFile.h"
#include "velocity/DataFile.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QSaveFile>

#include <stdexcept>

namespace tolvane {

namespace {

constexpr char kProgram[] = "tolvane-render";

struct UsageError : std::runtime_error {
    explicit UsageError(const QString& why) : std::runtime_error(why.toStdString()) {}
};

using Fields = QList<QPair<QString, QString>>;

class RendererHost : public CommandHost {
  public:
    RendererHost(QTextStream& out, QTextStream& err) : out_(out), err_(err) {}

    Fields first, second;
    bool hasSecond = false, cancelFirst = false, cancelSecond = false;

    void message(const QString& text, const QString&, Icon) override {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        err_ << t << Qt::endl;
    }
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    void setBusyPointer(bool) override {}
    void yieldEvents() override {}

    void runDialog(DialogModel& dialog) override {
        const bool isSecond = phase_++ > 0;
        const Fields& fields = isSecond && hasSecond ? second : first;
        for (const auto& [name, text] : fields) {
            QString why;
            if (!dialog.fill(name, text, &why)) throw UsageError(why);
        }
        if (isSecond ? cancelSecond : cancelFirst) {
            dialog.cancel();
            out_ << "cancelled" << Qt::endl;
            return;
        }
        QString refused;
        if (!dialog.accept(&refused)) throw UsageError(refused);
    }

  private:
    QTextStream& out_;
    QTextStream& err_;
    int phase_ = 0;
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
            throw UsageError(
                QStringLiteral("unknown field '%1' for %2").arg(name, QLatin1String(cmd.render)));
        fields.append({name, v.mid(eq + 1)});
    }
    return fields;
}

QString formatNumber(double v) {
    return QString::number(v, 'g', 12);
}

QString commandList() {
    QStringList lines;
    for (const Command* c : pictureCommands()) {
        QString caption = QString::fromUtf8(c->caption);
        caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)|\\.\\.\\.|&")));
        lines << QStringLiteral("  %1%2").arg(QLatin1String(c->render), -22).arg(caption.trimmed());
    }
    return lines.join(QLatin1Char('\n'));
}

QString fieldList() {
    QStringList names;
    for (const DialogField& f : dialogFields(DialogId::FormIn2))
        names << (f.choices.isEmpty()
                      ? f.name
                      : QStringLiteral("%1 (%2)").arg(f.name, f.choices.join(QLatin1Char('|'))));
    return names.join(QStringLiteral(", "));
}

void setupParser(QCommandLineParser& p) {
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.setApplicationDescription(
        QStringLiteral("Runs one picture command of Tolvane as the window does, with its "
                       "dialogs answered from the command line, and writes the picture."));
    p.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("The picture to draw."));
    p.addOptions({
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
         QStringLiteral("The options file to read (default: Option.dat in the working folder)."),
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
        {QStringLiteral("out"), QStringLiteral("Writes the picture: BMP, or PNG for .png."),
         QStringLiteral("FILE")},
        {QStringLiteral("points"),
         QStringLiteral("Writes one x,y,palette line per plotted point (palette -1: the "
                        "foreground colour)."),
         QStringLiteral("FILE")},
        {QStringLiteral("max-steps"),
         QStringLiteral("Ends every engine run after N time steps (default 100000000)."),
         QStringLiteral("N")},
        {QStringLiteral("max-points"),
         QStringLiteral("Ends every engine run after N plotted points (default 1000000000)."),
         QStringLiteral("N")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")},
        {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the version.")},
    });
}

QString helpText(const QCommandLineParser& p) {
    QString text = p.helpText();
    // Without an application object the parser cannot know the program's name.
    const qsizetype eol = text.indexOf(QLatin1Char('\n'));
    text =
        QStringLiteral("Usage: %1 COMMAND [options]").arg(QLatin1String(kProgram)) + text.mid(eol);
    return text + QStringLiteral("\nCommands:\n") + commandList() +
           QStringLiteral("\n\nDialog fields (--set, --second): ") + fieldList() +
           QStringLiteral(
               "\n\nEach engine run prints engine=NAME steps=N points=N t=T [last_y=Y] "
               "end=radius|limit|refused.\nExit status: 0 done (cancel and refusal included), "
               "1 a file could not be read or written, 2 usage error.\n");
}

uint64_t wholeNumber(const QString& text, const char* option, bool allowZero) {
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok);
    if (!ok || (!allowZero && v == 0))
        throw UsageError(QStringLiteral("--%1 takes a whole number").arg(QLatin1String(option)));
    return v;
}

} // namespace

ParseResult parseRenderArgs(const QStringList& args, RenderJob& job, QString& message) {
    QCommandLineParser p;
    setupParser(p);
    try {
        if (!p.parse(QStringList{QLatin1String(kProgram)} + args)) throw UsageError(p.errorText());
        if (p.isSet(QStringLiteral("help"))) {
            message = helpText(p);
            return ParseResult::Help;
        }
        if (p.isSet(QStringLiteral("version"))) {
            message = QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram),
                                                    QStringLiteral(TOLVANE_VERSION));
            return ParseResult::Version;
        }
        // A value that looks like the next option was most likely forgotten.
        for (const QString& name : p.optionNames())
            for (const QString& v : p.values(name))
                if (v.startsWith(QLatin1String("--")))
                    throw UsageError(QStringLiteral("--%1 needs a value").arg(name));

        const QStringList pos = p.positionalArguments();
        if (pos.isEmpty()) throw UsageError(QStringLiteral("no COMMAND given"));
        if (pos.size() > 1) throw UsageError(QStringLiteral("only one COMMAND may be given"));
        job.command = findPicture(pos.first());
        if (!job.command) throw UsageError(QStringLiteral("unknown command %1").arg(pos.first()));
        const Command& cmd = *job.command;

        job.first = p.values(QStringLiteral("set"));
        job.second = p.values(QStringLiteral("second"));
        job.cancel = p.isSet(QStringLiteral("cancel"));
        job.cancelSecond = p.isSet(QStringLiteral("cancel-second"));
        job.mono = p.isSet(QStringLiteral("mono"));
        if (p.isSet(QStringLiteral("options"))) job.options = p.value(QStringLiteral("options"));
        job.velocity = p.value(QStringLiteral("velocity"));
        job.out = p.value(QStringLiteral("out"));
        job.points = p.value(QStringLiteral("points"));
        if (p.isSet(QStringLiteral("axis"))) {
            const QString v = p.value(QStringLiteral("axis"));
            if (v == QLatin1String("z"))
                job.axis = AxisMode::ZPlus;
            else if (v == QLatin1String("x"))
                job.axis = AxisMode::XMinus;
            else
                throw UsageError(QStringLiteral("--axis takes z or x"));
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

        if (!cmd.twoPhase() && (!job.second.isEmpty() || job.cancelSecond))
            throw UsageError(
                QStringLiteral("%1 has no second dialog").arg(QLatin1String(cmd.render)));
        if (cmd.dialogs[0] == DialogId::None && job.cancel)
            throw UsageError(QStringLiteral("%1 has no dialog").arg(QLatin1String(cmd.render)));
        parseFields(job.first, cmd, 0);
        if (cmd.twoPhase()) parseFields(job.second, cmd, 1);
        return ParseResult::Run;
    } catch (const UsageError& e) {
        message = QString::fromStdString(e.what());
        return ParseResult::Error;
    }
}

int runRenderJob(const RenderJob& job, QTextStream& out, QTextStream& err) {
    const Command& cmd = *job.command;
    State st;
    RendererHost host(out, err);
    host.first = parseFields(job.first, cmd, 0);
    if (cmd.twoPhase()) host.second = parseFields(job.second, cmd, 1);
    host.hasSecond = !job.second.isEmpty();
    host.cancelFirst = job.cancel;
    host.cancelSecond = job.cancelSecond;

    Surface surface(job.size.isValid() ? job.size : defaultDrawingAreaSize(96), 96);
    surface.setForeColor(QGuiApplication::palette().color(QPalette::HighlightedText));
    RunControl run;
    if (job.maxSteps) run.maxSteps = *job.maxSteps;
    if (job.maxPoints) run.maxPoints = *job.maxPoints;
    RandomSource random;
    if (job.seed)
        random.seed(*job.seed);
    else
        random.seedFromClock();
    Context ctx{st, surface, host, run, random};
    try {
        startupSequence(st, surface, job.options,
                        [&err](const QString& text) { err << text << Qt::endl; });
        st.frm.axisMode = job.axis;
        if (!job.velocity.isEmpty()) {
            QStringList cells;
            QString why;
            if (!readVelocityCells(job.velocity, cells, &why)) {
                err << "cannot read " << job.velocity << ": " << why << Qt::endl;
                return 1;
            }
            setProfileFromCells(st, cells);
        }
        if (job.mono) Mono_Set_Click(ctx);

        std::vector<PlotPoint> points;
        if (!job.points.isEmpty()) surface.setRecorder(&points);
        run.onReport = [&out](const EngineReport& r) {
            out << "engine=" << r.engine << " steps=" << r.steps << " points=" << r.points
                << " t=" << formatNumber(r.t);
            if (r.hasLastY) out << " last_y=" << formatNumber(r.lastY);
            out << " end=" << runEndName(r.end) << Qt::endl;
        };
        run.beginCommand();
        execute(ctx, cmd);
        run.endCommand();

        int status = 0;
        if (!job.out.isEmpty()) {
            QString why;
            if (!writeImage(surface.image(), job.out, &why)) {
                err << "cannot write " << job.out << ": " << why << Qt::endl;
                status = 1;
            }
        }
        if (!job.points.isEmpty()) {
            QSaveFile f(job.points);
            bool ok = f.open(QIODevice::WriteOnly);
            if (ok) {
                QByteArray buf;
                for (const PlotPoint& pt : points) {
                    buf += QByteArray::number(double(pt.x), 'g', 9) + ',' +
                           QByteArray::number(double(pt.y), 'g', 9) + ',' +
                           QByteArray::number(pt.palette) + '\n';
                    if (buf.size() > (1 << 20)) {
                        ok = ok && f.write(buf) == buf.size();
                        buf.clear();
                    }
                }
                ok = ok && f.write(buf) == buf.size() && f.commit();
            }
            if (!ok) {
                err << "cannot write " << job.points << ": " << f.errorString() << Qt::endl;
                status = 1;
            }
        }
        return status;
    } catch (const UsageError& e) {
        err << kProgram << ": " << e.what() << Qt::endl;
        return 2;
    }
}

int runRenderer(const QStringList& args, QTextStream& out, QTextStream& err) {
    RenderJob job;
    QString message;
    switch (parseRenderArgs(args, job, message)) {
    case ParseResult::Help:
    case ParseResult::Version:
        out << message;
        return 0;
    case ParseResult::Error:
        err << kProgram << ": " << message << Qt::endl;
        return 2;
    case ParseResult::Run:
        break;
    }
    return runRenderJob(job, out, err);
}

} // namespace tolvane
