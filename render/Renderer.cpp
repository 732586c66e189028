#include "render/Renderer.h"

#include "app/Startup.h"
#include "app/State.h"
#include "app/frmTolvane.h"
#include "dialogs/FormIn2.h"
#include "engines/Commands.h"
#include "output/ImageFile.h"
#include "velocity/DataFile.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPalette>
#include <QRegularExpression>
#include <QSaveFile>

#include <optional>
#include <stdexcept>

namespace tolvane {

namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Fields = QList<QPair<QString, QString>>;

// FormIn2 fields by their command-line names.
const QMap<QString, QString>& formIn2Fields() {
    static const QMap<QString, QString> m = {
        {QStringLiteral("x0"), QStringLiteral("Text1")},
        {QStringLiteral("y0"), QStringLiteral("Text2")},
        {QStringLiteral("omega"), QStringLiteral("Text7")},
        {QStringLiteral("knode"), QStringLiteral("Text4")},
        {QStringLiteral("vc"), QStringLiteral("Text3")},
        {QStringLiteral("A"), QStringLiteral("Text5")},
        {QStringLiteral("B"), QStringLiteral("Text6")},
        {QStringLiteral("rmax"), QStringLiteral("Text8")},
        {QStringLiteral("mode"), QStringLiteral("Combo1")},
    };
    return m;
}

class RendererHost : public CommandHost {
  public:
    RendererHost(State& st, QTextStream& out, QTextStream& err) : st_(st), out_(out), err_(err) {}

    Fields first, second;
    bool hasSecond = false, cancelFirst = false, cancelSecond = false;

    void message(const QString& text, const QString&, Icon) override {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        err_ << t << Qt::endl;
    }
    bool confirm(const QString&, const QString&) override { return true; }
    void setBusyPointer(bool) override {}
    void yieldEvents() override {}

    void showFormIn2() override {
        const bool isSecond = phase_++ > 0;
        const Fields& fields = isSecond && hasSecond ? second : first;
        const bool cancel = isSecond ? cancelSecond : cancelFirst;
        FormIn2 dlg(st_, nullptr, 96);
        QString refused;
        dlg.warn = [&refused](const QString& text) { refused = text; };
        for (const auto& [name, text] : fields) {
            const QString control = formIn2Fields().value(name);
            if (control == QLatin1String("Combo1")) {
                static const QStringList modes = {QStringLiteral("constant"),
                                                  QStringLiteral("file"), QStringLiteral("linear")};
                const int index = int(modes.indexOf(text));
                if (index < 0) throw UsageError("mode must be constant, file or linear");
                dlg.combo()->setCurrentIndex(index);
                dlg.Combo1_Click(index);
            } else {
                dlg.field(control)->setText(text);
            }
        }
        if (cancel) {
            dlg.Command2_Click();
            out_ << "cancelled" << Qt::endl;
            return;
        }
        if (!dlg.Command1_Click()) throw UsageError(refused.toStdString());
    }

  private:
    State& st_;
    QTextStream& out_;
    QTextStream& err_;
    int phase_ = 0;
};

Fields parseFields(const QStringList& values, const CommandInfo& cmd) {
    Fields fields;
    for (const QString& v : values) {
        const qsizetype eq = v.indexOf(QLatin1Char('='));
        if (eq <= 0) throw UsageError("--set and --second take NAME=TEXT");
        const QString name = v.left(eq);
        if (cmd.dialog != DialogKind::FormIn2 || !formIn2Fields().contains(name))
            throw UsageError(QStringLiteral("unknown field '%1' for %2")
                                 .arg(name, QLatin1String(cmd.name))
                                 .toStdString());
        fields.append({name, v.mid(eq + 1)});
    }
    return fields;
}

QString formatNumber(double v) {
    return QString::number(v, 'g', 12);
}

} // namespace

QString rendererUsage() {
    QStringList names;
    for (const CommandInfo& c : pictureCommands())
        names << QLatin1String(c.name);
    return QStringLiteral(
               "usage: tolvane-render COMMAND [--set NAME=TEXT]... [--second NAME=TEXT]... "
               "[--cancel] [--cancel-second] [--options FILE] [--velocity FILE] [--mono] "
               "[--axis z|x] [--seed N] [--size WxH] [--out FILE] [--points FILE]\n"
               "commands: ") +
           names.join(QStringLiteral(", "));
}

int runRenderer(const QStringList& args, QTextStream& out, QTextStream& err) {
    State& st = state();
    resetState();
    const CommandInfo* cmd = nullptr;
    QStringList setValues, secondValues;
    bool cancel = false, cancelSecond = false, mono = false;
    QString optionsPath = kOptionFile, velocityPath, outPath, pointsPath;
    int16_t axis = 1;
    QSize size;
    try {
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            auto value = [&]() -> QString {
                if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")))
                    throw UsageError(QStringLiteral("%1 needs a value").arg(a).toStdString());
                return args[++i];
            };
            if (a == QLatin1String("--set"))
                setValues << value();
            else if (a == QLatin1String("--second"))
                secondValues << value();
            else if (a == QLatin1String("--cancel"))
                cancel = true;
            else if (a == QLatin1String("--cancel-second"))
                cancelSecond = true;
            else if (a == QLatin1String("--options"))
                optionsPath = value();
            else if (a == QLatin1String("--velocity"))
                velocityPath = value();
            else if (a == QLatin1String("--mono"))
                mono = true;
            else if (a == QLatin1String("--axis")) {
                const QString v = value();
                if (v == QLatin1String("z"))
                    axis = 1;
                else if (v == QLatin1String("x"))
                    axis = 2;
                else
                    throw UsageError("--axis takes z or x");
            } else if (a == QLatin1String("--seed")) {
                bool ok = false;
                value().toLongLong(&ok);
                if (!ok) throw UsageError("--seed takes a whole number");
            } else if (a == QLatin1String("--size")) {
                static const QRegularExpression re(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
                const auto m = re.match(value());
                const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
                const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
                if (w < 1 || h < 1 || w > 20000 || h > 20000)
                    throw UsageError("--size takes WxH, each 1 to 20000 pixels");
                size = QSize(w, h);
            } else if (a == QLatin1String("--out"))
                outPath = value();
            else if (a == QLatin1String("--points"))
                pointsPath = value();
            else if (a.startsWith(QLatin1String("-")))
                throw UsageError(QStringLiteral("unknown option %1").arg(a).toStdString());
            else if (cmd)
                throw UsageError("only one COMMAND may be given");
            else if (!(cmd = findCommand(a)))
                throw UsageError(QStringLiteral("unknown command %1").arg(a).toStdString());
        }
        if (!cmd) throw UsageError("no COMMAND given");
        if (!cmd->twoPhase && (!secondValues.isEmpty() || cancelSecond))
            throw UsageError(QStringLiteral("%1 has no second dialog")
                                 .arg(QLatin1String(cmd->name))
                                 .toStdString());
        if (cmd->dialog == DialogKind::None && cancel)
            throw UsageError(
                QStringLiteral("%1 has no dialog").arg(QLatin1String(cmd->name)).toStdString());

        RendererHost host(st, out, err);
        host.first = parseFields(setValues, *cmd);
        host.second = parseFields(secondValues, *cmd);
        host.hasSecond = !secondValues.isEmpty();
        host.cancelFirst = cancel;
        host.cancelSecond = cancelSecond;

        if (!size.isValid())
            size = frmTolvane::drawingAreaSize(96, 0, 0, frmTolvane::menuBarHeight());
        Surface surface(size, 96);
        surface.setForeColor(QApplication::palette().color(QPalette::HighlightedText));
        RunControl run;
        Context ctx{st, surface, host, run};
        startupSequence(st, surface, optionsPath,
                        [&err](const QString& text) { err << text << Qt::endl; });
        st.frm.axisMode = axis;
        if (!velocityPath.isEmpty()) {
            QStringList cells;
            QString why;
            if (!readVelocityCells(velocityPath, cells, &why)) {
                err << "cannot read " << velocityPath << ": " << why << Qt::endl;
                return 1;
            }
            setProfileFromCells(st, cells);
        }
        if (mono) Mono_Set_Click(ctx);

        std::vector<PlotPoint> points;
        if (!pointsPath.isEmpty()) surface.setRecorder(&points);
        run.onReport = [&out](const EngineReport& r) {
            out << "engine=" << r.engine << " steps=" << r.steps << " points=" << r.points
                << " t=" << formatNumber(r.t);
            if (r.hasLastY) out << " last_y=" << formatNumber(r.lastY);
            out << " end=" << runEndName(r.end) << Qt::endl;
        };
        run.beginCommand();
        cmd->run(ctx);
        run.endCommand();

        int status = 0;
        if (!outPath.isEmpty()) {
            QString why;
            if (!writeImage(surface.image(), outPath, &why)) {
                err << "cannot write " << outPath << ": " << why << Qt::endl;
                status = 1;
            }
        }
        if (!pointsPath.isEmpty()) {
            QSaveFile f(pointsPath);
            bool ok = f.open(QIODevice::WriteOnly);
            if (ok) {
                QByteArray buf;
                for (const PlotPoint& p : points) {
                    buf += QByteArray::number(double(p.x), 'g', 9) + ',' +
                           QByteArray::number(double(p.y), 'g', 9) + ',' +
                           QByteArray::number(p.palette) + '\n';
                    if (buf.size() > (1 << 20)) {
                        ok = ok && f.write(buf) == buf.size();
                        buf.clear();
                    }
                }
                ok = ok && f.write(buf) == buf.size() && f.commit();
            }
            if (!ok) {
                err << "cannot write " << pointsPath << ": " << f.errorString() << Qt::endl;
                status = 1;
            }
        }
        return status;
    } catch (const UsageError& e) {
        err << "tolvane-render: " << e.what() << Qt::endl;
        return 2;
    }
}

} // namespace tolvane
