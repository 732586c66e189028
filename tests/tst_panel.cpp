// The parameter panel without a window: what it takes from a picture
// command's dialogs, its sliders, its options, the command run again from
// its values (refusals included), and the same picture as tolvane-render
// draws from the panel's arguments, for every picture command.
#include "Fixtures.h"
#include "PanelPictures.h"
#include "TestHost.h"
#include "app/CommandTable.h"
#include "app/ParameterPanel.h"
#include "core/ForwardingHost.h"
#include "core/Options.h"
#include "core/Startup.h"
#include "surface/CanvasRecorder.h"
#include "surface/NumberFormat.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// A seed such as the clock gives (nanoseconds since 1970).
constexpr uint64_t kClockSeed = 1765650319123456789ULL;

// What the window does for a picture command, without the window: the
// start-up state read from an options file, a surface drawn through a
// picture recorder, the random source seeded for the command, and each
// dialog's answer handed to the panel as it is accepted.
class PanelRig {
  public:
    // Answers dialog `phase` (0 for a command's first); OK on its presets
    // when unset.
    std::function<void(DialogModel& dialog, int phase)> answer;
    QList<int16_t> inputModes;      // st.inputMode as each dialog opened
    QList<QStringList> openedTexts; // each dialog's field texts as it opened

    QTemporaryDir dir;
    QString optionPath;
    State st;
    Surface surf;
    PictureRecorder picture{surf};
    TestHost host;
    RunControl run;
    RandomSource random;
    Context ctx{st, surf, host, run, random, &picture, &picture};
    ParameterPanel panel;
    std::vector<EngineReport> reports;

    explicit PanelRig(const QByteArray& options = kDefaultOptions, QSize size = QSize(624, 400))
        : surf(size, 96) {
        optionPath = writeOptionsFile(dir.path(), options);
        host.st = &st;
        host.options = optionPath;
        picture.setForeColor(QGuiApplication::palette().color(QPalette::HighlightedText));
        startupSequence(st, surf, optionPath,
                        [this](const QString& text) { host.messages << text; });
        surf.setTextGrid();
        picture.clear();
        run.onReport = [this](const EngineReport& r) { reports.push_back(r); };
    }

    // A menu command, as WindowCommands::run runs it.
    void command(const QString& object, uint64_t seed = kClockSeed) {
        const Command* cmd = findCommand(object);
        QVERIFY2(cmd, qPrintable(object));
        run.beginCommand();
        random.seed(seed);
        if (cmd->isPicture()) {
            panel.begin(*cmd, st, seed);
            Answers answers(*this);
            Context c{st, surf, answers, run, random, &picture, &picture};
            execute(c, *cmd);
            panel.end();
        } else {
            execute(ctx, *cmd);
        }
        run.endCommand();
    }

    // A value changed in the panel, then the picture drawn again from it, as
    // PanelRuns::run does.
    PanelOutcome fromPanel() {
        run.beginCommand();
        random.seed(panel.seed());
        const PanelOutcome out = runFromPanel(ctx, panel);
        run.endCommand();
        return out;
    }

    QImage image() const { return surf.image().convertToFormat(QImage::Format_RGB32); }

    int group(DialogId id, int nth = 0) const {
        const QList<PanelGroup>& groups = panel.groups();
        for (int g = 0; g < groups.size(); ++g)
            if (groups[g].dialog == id && nth-- == 0) return g;
        return -1;
    }
    int optionsGroup() const { return group(DialogId::None); }
    const PanelField* field(int g, const QString& name) const {
        if (g < 0 || g >= panel.groups().size()) return nullptr;
        for (const PanelField& f : panel.groups()[g].fields)
            if (f.name == name) return &f;
        return nullptr;
    }
    int fieldIndex(int g, const QString& name) const {
        if (g < 0 || g >= panel.groups().size()) return -1;
        const QList<PanelField>& fields = panel.groups()[g].fields;
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name == name) return i;
        return -1;
    }
    // Sets `name` in dialog group `g`, or in the options group when the
    // dialog has no such field.
    bool set(int g, const QString& name, const QString& text) {
        int i = fieldIndex(g, name);
        if (i < 0) {
            g = optionsGroup();
            i = fieldIndex(g, name);
        }
        return i >= 0 && panel.setText(g, i, text);
    }

  private:
    // The window's answer recorder: the dialog runs, then the panel takes
    // what it was answered with.
    class Answers : public ForwardingHost {
      public:
        explicit Answers(PanelRig& rig) : ForwardingHost(rig.host), rig_(rig) {}
        void runDialog(DialogModel& dialog) override {
            rig_.inputModes << rig_.st.inputMode;
            QStringList texts;
            for (const DialogField& f : dialog.fields())
                texts << (f.choices.isEmpty() ? dialog.text(f.control)
                                              : QString::number(dialog.choice(f.control)));
            rig_.openedTexts << texts;
            if (rig_.answer)
                rig_.answer(dialog, phase_);
            else
                dialog.accept(nullptr);
            if (rig_.st.cancelFlag == 0) rig_.panel.answered(phase_, dialog, rig_.st);
            ++phase_;
        }

      private:
        PanelRig& rig_;
        int phase_ = 0;
    };
};

// Types the fields into dialog `phase` of a command, then OK.
std::function<void(DialogModel&, int)> typeInto(int phase,
                                                QList<std::pair<QString, QString>> fields) {
    return [phase, fields](DialogModel& d, int n) {
        if (n == phase)
            for (const auto& [name, text] : fields)
                QVERIFY2(d.fill(name, text), qPrintable(name));
        QVERIFY(d.accept(nullptr));
    };
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The labels the dialogs show before their fields.
QString dialogLabel(DialogId id, const QString& field) {
    static const QHash<QString, QString> formIn2 = {
        {"x0", "x0:"},       {"y0", "y0:"},  {"omega", QString::fromUtf16(u"\u03C90")},
        {"knode", "knode:"}, {"vc", "v/c:"}, {"mode", "Velocity Mode"},
        {"A", "A:"},         {"B", "B:"},    {"rmax", "Plotting Radius(dots)"}};
    static const QHash<QString, QString> formIn1 = {
        {"x0", "x0:"}, {"y0", "y0:"}, {"vc", "Relative Velocity, v/c:"}};
    static const QHash<QString, QString> formIn3 = {{"x0", "x0:"},       {"y0", "y0:"},
                                                    {"knode", "knode:"}, {"vc", "v/c:"},
                                                    {"rxz", "rxz:"},     {"ryz", "ryz:"}};
    static const QHash<QString, QString> options = {
        {"clight", "Light velocity, c"},
        {"dtime1", "Time interval, dt (Field Propagation Calculations)"},
        {"dtime2", "Time interval, dt (Coulomb Distribution Claculations)"},
        {"dtime3", "Tme interval, dt (Field Propagation Front Calculations)"},
        {"rmax2", "Plotting radius, rmax2"}};
    switch (id) {
    case DialogId::FormIn2:
        return formIn2.value(field);
    case DialogId::FormIn1:
        return formIn1.value(field);
    case DialogId::FormIn3:
        return formIn3.value(field);
    default:
        return options.value(field);
    }
}

// The fields a dialog hides for the source it was opened for.
QStringList hiddenFields(DialogId id, int16_t inputMode) {
    if (id == DialogId::FormIn2)
        return inputMode == InputMode::Moving ? QStringList{"A", "B"}
                                              : QStringList{"vc", "mode", "A", "B"};
    return inputMode == InputMode::Moving ? QStringList{} : QStringList{"vc"};
}

// The options each picture draws with that no dialog of it asks for.
QStringList expectedOptions(const QString& render) {
    static const QHash<QString, QStringList> table = {
        {"front-static", {"clight", "dtime3"}},
        {"front-relativistic", {"clight", "dtime3"}},
        {"front-non-relativistic", {"clight", "dtime3"}},
        {"rest-source", {"clight", "dtime1"}},
        {"moving-source", {"clight", "dtime1"}},
        {"rest-and-moving", {"clight", "dtime1"}},
        {"gravity", {"clight", "dtime1"}},
        {"gravity-and-non-g", {"clight", "dtime1"}},
        {"coulomb-rest", {"clight", "dtime2", "rmax2"}},
        {"coulomb-moving", {"clight", "dtime2", "rmax2"}},
        {"coulomb-rest-and-move", {"clight", "dtime2", "rmax2"}},
        {"dragging", {"clight"}},
        {"non-rel-dragging", {"clight"}},
        {"aberration", {"clight"}},
        {"spin-distribution", {}},
        {"schrodinger", {"clight"}},
        {"non-rel-trajectory", {"clight", "dtime1"}},
    };
    return table.value(render, {"(no row)"});
}

// The value each picture's panel is given in the comparison with the
// renderer: "[second:]name=text" (second: the second dialog's group).
QHash<QString, QStringList> changedValues() {
    return {
        {"front-static", {"x0=-60"}},
        {"front-relativistic", {"vc=0.55"}},
        {"front-non-relativistic", {"y0=25"}},
        {"rest-source", {"knode=3"}},
        {"moving-source", {"vc=0.3"}},
        {"rest-and-moving", {"second:vc=0.5"}},
        {"gravity", {"omega=20"}},
        {"gravity-and-non-g", {"rmax=150"}},
        {"coulomb-rest", {"rxz=0.12"}},
        {"coulomb-moving", {"vc=0.4"}},
        {"coulomb-rest-and-move", {"second:ryz=0.1"}},
        {"dragging", {"knode=3"}},
        {"non-rel-dragging", {"x0=20"}},
        {"aberration", {"omega=8"}},
        {"spin-distribution", {}}, // nothing to change: drawn again as it is
        {"schrodinger", {"vc=0.2"}},
        {"non-rel-trajectory", {"y0=30"}},
    };
}

} // namespace

class TestPanel : public QObject {
    Q_OBJECT
  private slots:
    void fieldsOfEveryPicture_data();
    void fieldsOfEveryPicture();
    void optionsAreTheOnesDrawnWith_data();
    void optionsAreTheOnesDrawnWith();
    void holdsTheValuesAnswered();
    void cancelledCommandLeavesThePanel();
    void sliderRanges();
    void sliderSteps_data();
    void sliderSteps();
    void velocityModeShowsCoefficients();
    void refusals_data();
    void refusals();
    void optionsNeverWrittenAndPresetsKept();
    void optionsBytesReadBack();
    void repeatDrawsTheSamePicture_data();
    void repeatDrawsTheSamePicture();
    void repeatKeepsTheWavelength_data();
    void repeatKeepsTheWavelength();
    void sameAsRenderer_data();
    void sameAsRenderer();
    void commandLine_data();
    void commandLine();
};

void TestPanel::fieldsOfEveryPicture_data() {
    QTest::addColumn<QString>("object");
    for (const Command* c : pictureCommands())
        QTest::newRow(c->render) << QString::fromLatin1(c->object);
}

void TestPanel::fieldsOfEveryPicture() {
    QFETCH(QString, object);
    const Command& cmd = *findCommand(object);
    PanelRig rig;
    rig.command(object);
    QCOMPARE(rig.panel.command(), &cmd);
    QCOMPARE(rig.panel.seed(), kClockSeed);
    const QList<PanelGroup>& groups = rig.panel.groups();
    const int dialogs = cmd.dialogs[0] == DialogId::None ? 0 : cmd.twoPhase() ? 2 : 1;
    QCOMPARE(rig.inputModes.size(), dialogs);
    if (dialogs == 0) {
        QVERIFY(groups.isEmpty());
        return;
    }
    QCOMPARE(groups.size(), dialogs + 1);
    for (int g = 0; g < dialogs; ++g) {
        const DialogId id = cmd.dialogs[size_t(g)];
        QCOMPARE(groups[g].dialog, id);
        QVERIFY(!groups[g].title.isEmpty());
        QStringList names;
        for (const PanelField& f : groups[g].fields) {
            names << f.name;
            QCOMPARE(f.label, dialogLabel(id, f.name));
            QCOMPARE(f.visible, !hiddenFields(id, rig.inputModes[g]).contains(f.name));
            QVERIFY(f.refusal.isEmpty());
            if (f.name == QLatin1String("mode")) {
                QVERIFY(f.isList());
                QCOMPARE(f.positions(), 0);
            } else {
                QVERIFY2(f.positions() > 0, qPrintable(f.name));
            }
        }
        QStringList fieldNames;
        for (const DialogField& f : dialogFields(id))
            fieldNames << f.name;
        QCOMPARE(names, fieldNames);
        // The texts the dialog was accepted with (its presets here).
        for (int i = 0; i < names.size(); ++i)
            if (names[i] != QLatin1String("mode"))
                QCOMPARE(groups[g].fields[i].text, rig.openedTexts[g][i]);
    }
    if (cmd.twoPhase()) QVERIFY(groups[0].title != groups[1].title);

    // The options last, each once and not asked by a dialog.
    const PanelGroup& options = groups.last();
    QCOMPARE(options.dialog, DialogId::None);
    QCOMPARE(options.title, QStringLiteral("Options"));
    QStringList names;
    for (const PanelField& f : options.fields) {
        names << f.name;
        QCOMPARE(f.label, dialogLabel(DialogId::None, f.name));
        QVERIFY(f.visible);
        QVERIFY(!f.isList());
        QVERIFY2(f.positions() > 0, qPrintable(f.name));
    }
    QCOMPARE(names, expectedOptions(QLatin1String(cmd.render)));
    QSet<QString> seen;
    for (const PanelGroup& g : groups) {
        QSet<QString> inGroup;
        for (const PanelField& f : g.fields) {
            QVERIFY2(!inGroup.contains(f.name), qPrintable(f.name));
            inGroup << f.name;
        }
        if (g.dialog == DialogId::None)
            for (const QString& n : inGroup)
                QVERIFY2(!seen.contains(n), qPrintable(n));
        seen |= inGroup;
    }
    // The default options, as the options file holds them.
    QCOMPARE(rig.field(rig.optionsGroup(), QStringLiteral("clight"))->text, QStringLiteral("20"));
}

void TestPanel::optionsAreTheOnesDrawnWith_data() {
    QTest::addColumn<QString>("object");
    for (const Command* c : pictureCommands())
        if (c->dialogs[0] != DialogId::None)
            QTest::newRow(c->render) << QString::fromLatin1(c->object);
}

void TestPanel::optionsAreTheOnesDrawnWith() {
    // Each time step and radius differs from the others: the state after the
    // command names the option it drew with.
    QFETCH(QString, object);
    const Command& cmd = *findCommand(object);
    PanelRig rig(QByteArrayLiteral("20,12,40,0.05\r\n0.002,0.0007,0.4,240,190,170\r\n\"x\"\r\n"));
    rig.command(object);
    const int o = rig.optionsGroup();
    QVERIFY(o >= 0);
    bool timeStep = false;
    for (const char* dt : {"dtime1", "dtime2", "dtime3"})
        if (const PanelField* f = rig.field(o, QLatin1String(dt))) {
            QCOMPARE(rig.st.frm.dt, f->text.toDouble());
            timeStep = true;
        }
    QCOMPARE(timeStep, cmd.options.timeStep != nullptr);
    // The radius: in the dialog as its preset, else in the options.
    const PanelField* radius = rig.field(0, QStringLiteral("rmax"));
    for (const char* r : {"rmax1", "rmax2", "rmax3"})
        if (const PanelField* f = rig.field(o, QLatin1String(r))) {
            QVERIFY2(!radius, "the radius shows twice");
            radius = f;
        }
    if (cmd.options.radius) {
        QVERIFY(radius);
        QCOMPARE(numfmt::leadingNumber(radius->text), rig.st.*cmd.options.radius);
        QCOMPARE(rig.st.rmax, rig.st.*cmd.options.radius);
    } else {
        QCOMPARE(radius, nullptr);
    }
}

void TestPanel::holdsTheValuesAnswered() {
    PanelRig rig;
    rig.answer = typeInto(0, {{"x0", "-40"}, {"knode", "5"}, {"omega", "30"}, {"rmax", "150.5"}});
    rig.command(QStringLiteral("RS_start"));
    QCOMPARE(rig.field(0, "x0")->text, QStringLiteral("-40"));
    QCOMPARE(rig.field(0, "knode")->text, QStringLiteral("5"));
    QCOMPARE(rig.field(0, "omega")->text, QStringLiteral("30"));
    QCOMPARE(rig.field(0, "rmax")->text, QStringLiteral("150.5"));
    QCOMPARE(rig.field(0, "y0")->text, QStringLiteral("0.0"));
    QCOMPARE(rig.panel.renderArguments(rig.st).mid(0, 5),
             (QStringList{"rest-source", "--set", "x0=-40", "--set", "y0=0.0"}));
    QVERIFY(rig.panel.renderArguments(rig.st).contains(QStringLiteral("rmax=150.5")));
    // A list nobody picked from is left to the dialog.
    QVERIFY(
        !rig.panel.renderArguments(rig.st).join(QLatin1Char(' ')).contains(QLatin1String("mode=")));

    // Two dialogs: two groups, the second's values after --second.
    rig.answer = typeInto(1, {{"vc", "0.35"}, {"mode", "constant"}});
    rig.command(QStringLiteral("RM_start"), 7);
    QCOMPARE(rig.panel.seed(), uint64_t(7));
    QCOMPARE(rig.panel.groups().size(), 3);
    QCOMPARE(rig.field(1, "vc")->text, QStringLiteral("0.35"));
    QCOMPARE(rig.field(1, "mode")->text, QStringLiteral("constant"));
    QVERIFY(!rig.field(0, "vc")->visible);
    const QStringList args = rig.panel.renderArguments(rig.st);
    QCOMPARE(args.first(), QStringLiteral("rest-and-moving"));
    QCOMPARE(args.count(QStringLiteral("--set")), 8);
    QCOMPARE(args.count(QStringLiteral("--second")), 9);
    QCOMPARE(args[args.indexOf(QStringLiteral("vc=0.35")) - 1], QStringLiteral("--second"));
}

void TestPanel::cancelledCommandLeavesThePanel() {
    PanelRig rig;
    rig.answer = typeInto(0, {{"knode", "4"}});
    rig.command(QStringLiteral("Drag_start"), 11);
    const QList<PanelGroup> before = rig.panel.groups();
    // Cancelled at its dialog: the panel keeps the picture it had.
    rig.answer = [](DialogModel& d, int) { d.cancel(); };
    rig.command(QStringLiteral("QRs_Start"), 12);
    QCOMPARE(rig.panel.command(), findCommand(QStringLiteral("Drag_start")));
    QCOMPARE(rig.panel.seed(), uint64_t(11));
    QCOMPARE(rig.panel.groups().size(), before.size());
    QCOMPARE(rig.field(0, "knode")->text, QStringLiteral("4"));
    // A command that is no picture leaves it too.
    rig.command(QStringLiteral("Xminus"));
    QCOMPARE(rig.panel.command(), findCommand(QStringLiteral("Drag_start")));
}

void TestPanel::sliderRanges() {
    struct Range {
        const char* name;
        double minimum, maximum;
    };
    const Range ranges[] = {{"x0", -300, 300}, {"y0", -300, 300},    {"vc", -0.99, 0.99},
                            {"knode", 1, 64},  {"omega", -100, 100}, {"rmax", 10, 1000},
                            {"rxz", -1, 1},    {"ryz", -1, 1},       {"A", -1, 1},
                            {"B", -1, 1}};
    // Every field of every dialog a picture asks, in the panel as it shows.
    QSet<QString> checked;
    for (const Command* c : pictureCommands()) {
        if (c->dialogs[0] == DialogId::None) continue;
        PanelRig rig;
        rig.command(QLatin1String(c->object));
        for (const PanelGroup& g : rig.panel.groups()) {
            if (g.dialog == DialogId::None) continue;
            for (const PanelField& f : g.fields) {
                if (f.isList()) continue;
                const Range* r = nullptr;
                for (const Range& each : ranges)
                    if (f.name == QLatin1String(each.name)) r = &each;
                QVERIFY2(r, qPrintable(f.name));
                QCOMPARE(f.minimum, r->minimum);
                QCOMPARE(f.maximum, r->maximum);
                QVERIFY(f.step > 0);
                // The ends are slider positions, written as a person would.
                QCOMPARE(f.textAt(0).toDouble(), r->minimum);
                QCOMPARE(f.textAt(f.positions()).toDouble(), r->maximum);
                QCOMPARE(f.textAt(f.positions() + 5), f.textAt(f.positions()));
                QCOMPARE(f.textAt(-3), f.textAt(0));
                checked << f.name;
            }
        }
    }
    QCOMPARE(checked.size(), int(std::size(ranges)));
}

void TestPanel::sliderSteps_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("up");   // one step up (the Up key)
    QTest::addColumn<QString>("down"); // ten steps down (Page Down)
    QTest::newRow("x0 preset") << "RS_start"
                               << "x0"
                               << "0.0" << 300 << "1"
                               << "-10";
    QTest::newRow("x0 negative") << "RS_start"
                                 << "x0"
                                 << "-40" << 260 << "-39"
                                 << "-50";
    QTest::newRow("x0 beyond the slider") << "RS_start"
                                          << "x0"
                                          << "450" << 600 << "451"
                                          << "440";
    QTest::newRow("x0 far below") << "RS_start"
                                  << "x0"
                                  << "-1000" << 0 << "-999"
                                  << "-1010";
    QTest::newRow("rmax with a blank") << "RS_start"
                                       << "rmax"
                                       << " 250" << 240 << "251"
                                       << "240";
    QTest::newRow("vc hundredths") << "MV_start"
                                   << "vc"
                                   << "0.1" << 109 << "0.11"
                                   << "0";
    QTest::newRow("vc to zero and below") << "MV_start"
                                          << "vc"
                                          << "0.05" << 104 << "0.06"
                                          << "-0.05";
    QTest::newRow("vc beyond light") << "MV_start"
                                     << "vc"
                                     << "1.5" << 198 << "1.51"
                                     << "1.4";
    QTest::newRow("knode whole") << "RS_start"
                                 << "knode"
                                 << "2" << 1 << "3"
                                 << "-8";
    QTest::newRow("omega") << "RS_start"
                           << "omega"
                           << "12" << 112 << "13"
                           << "2";
    QTest::newRow("rxz") << "QRs_Start"
                         << "rxz"
                         << "0.07" << 107 << "0.08"
                         << "-0.03";
    QTest::newRow("A thousandths") << "MV_start"
                                   << "A"
                                   << "0.15" << 1150 << "0.151"
                                   << "0.14";
    QTest::newRow("clight") << "RS_start"
                            << "clight"
                            << "20" << 19 << "21"
                            << "10";
    QTest::newRow("dtime1") << "RS_start"
                            << "dtime1"
                            << "0.001" << 9 << "0.0011"
                            << "0";
    QTest::newRow("dtime2") << "QRs_Start"
                            << "dtime2"
                            << "0.0005" << 9 << "0.00055"
                            << "0";
    QTest::newRow("dtime3") << "FPFStat"
                            << "dtime3"
                            << "0.5" << 9 << "0.55"
                            << "0";
    QTest::newRow("rmax2") << "QRs_Start"
                           << "rmax2"
                           << "185" << 175 << "186"
                           << "175";
}

void TestPanel::sliderSteps() {
    QFETCH(QString, object);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, up);
    QFETCH(QString, down);
    PanelRig rig;
    rig.command(object);
    const int o = rig.optionsGroup();
    const int g = rig.fieldIndex(0, name) >= 0 ? 0 : o;
    const int i = rig.fieldIndex(g, name);
    QVERIFY(i >= 0);
    rig.panel.setText(g, i, text);
    const PanelField& f = rig.panel.groups()[g].fields[i];
    QCOMPARE(f.text, text);
    QCOMPARE(f.position(), position);
    QCOMPARE(f.stepped(1), up);
    QCOMPARE(f.stepped(-10), down);
    // A position's text is at that position, and reads back to it.
    const QString at = f.textAt(position);
    PanelField moved = f;
    moved.text = at;
    QCOMPARE(moved.position(), position);
    QCOMPARE(moved.textAt(position), at);
    QVERIFY2(!at.contains(QLatin1String("000000")) && !at.contains(QLatin1String("99999")),
             qPrintable(at));
}

void TestPanel::velocityModeShowsCoefficients() {
    PanelRig rig;
    rig.command(QStringLiteral("MV_start"));
    const int mode = rig.fieldIndex(0, "mode");
    const PanelField& list = rig.panel.groups()[0].fields[mode];
    QCOMPARE(list.items, (QStringList{"constant", "file data", "Variable(Type 1)"}));
    QCOMPARE(list.choices, (QStringList{"constant", "file", "linear"}));
    QCOMPARE(list.text, QString()); // none picked in the dialog
    QVERIFY(list.visible);
    QVERIFY(!rig.field(0, "A")->visible);
    QVERIFY(!rig.field(0, "B")->visible);

    // "Variable(Type 1)" shows the coefficients' row, as the dialog does.
    QVERIFY(rig.panel.setText(0, mode, QStringLiteral("linear")));
    QVERIFY(!rig.panel.setText(0, mode, QStringLiteral("linear")));
    QVERIFY(rig.field(0, "A")->visible);
    QVERIFY(rig.field(0, "B")->visible);
    QVERIFY(rig.field(0, "vc")->visible);
    QVERIFY(rig.field(0, "rmax")->visible);
    QVERIFY(rig.set(0, "A", "0.3"));
    QVERIFY(rig.set(0, "B", "0.01"));
    QString args = rig.panel.renderArguments(rig.st).join(QLatin1Char(' '));
    QVERIFY2(args.contains(QLatin1String("--set mode=linear --set A=0.3 --set B=0.01")),
             qPrintable(args));

    // Back to a constant velocity: the row is hidden again.
    QVERIFY(rig.panel.setText(0, mode, QStringLiteral("constant")));
    QVERIFY(!rig.field(0, "A")->visible);
    QVERIFY(rig.field(0, "vc")->visible);
}

void TestPanel::refusals_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("fieldKnown"); // the command names the field
    QTest::addColumn<QString>("good");    // a value it takes
    const QString knode =
        QStringLiteral("The node number 99999 does not lie between -32768 and 32767.");
    const QString velocity =
        QStringLiteral("v/c must lie between -1 and 1 for a relativistic run.");
    QTest::newRow("FormIn2 knode") << "RS_start" << 0 << "knode"
                                   << "99999" << knode << true << QString("3");
    QTest::newRow("FormIn3 knode") << "QMv_Start" << 0 << "knode"
                                   << "99999" << knode << true << QString("3");
    QTest::newRow("second FormIn3 knode") << "QRM_Start" << 1 << "knode"
                                          << "99999" << knode << true << QString("3");
    QTest::newRow("second FormIn2 knode") << "RM_start" << 1 << "knode"
                                          << "-40000"
                                          << QStringLiteral("The node number-40000 does not lie "
                                                            "between -32768 and 32767.")
                                          << true << QString("3");
    QTest::newRow("moving source v/c") << "MV_start" << 0 << "vc"
                                       << "1.5" << velocity << false << QString("0.3");
    QTest::newRow("relativistic front v/c") << "FPFRel" << 0 << "vc"
                                            << "-1" << velocity << false << QString("0.3");
    QTest::newRow("dragging v/c") << "Drag_start" << 0 << "vc"
                                  << "2" << velocity << false << QString("0.3");
    QTest::newRow("time step 0") << "Gravity" << 1 << "dtime1"
                                 << "0"
                                 << QStringLiteral("The time step dt = 0 must be a number greater "
                                                   "than 0.\r\nSet the time interval in Tools > "
                                                   "Option..., page \"Calculation Parameters\".")
                                 << false << QString("0.002");
}

void TestPanel::refusals() {
    QFETCH(QString, object);
    QFETCH(int, group);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, why);
    QFETCH(bool, fieldKnown);
    QFETCH(QString, good);
    PanelRig rig;
    rig.command(object);
    const int field = rig.fieldIndex(group, name);
    QVERIFY(field >= 0);
    QVERIFY(rig.panel.setText(group, field, text));
    const size_t reports = rig.reports.size();
    const PanelOutcome out = rig.fromPanel();
    QVERIFY(out.refused);
    QCOMPARE(out.why, why);
    if (fieldKnown) {
        QCOMPARE(out.group, group);
        QCOMPARE(out.field, field);
        // No engine ran for a value the dialog refused.
        if (group == 0) QCOMPARE(rig.reports.size(), reports);
    } else {
        QCOMPARE(out.group, -1);
        QCOMPARE(rig.reports.back().end, RunEnd::Refused);
    }
    // Nothing reached the user through a message box.
    QCOMPARE(rig.host.messages, QStringList());
    // Nor a dialog: the panel answered them.
    QCOMPARE(rig.host.dialogs, 0);
    QCOMPARE(rig.openedTexts.size(), 1 + int(findCommand(object)->twoPhase()));

    // Set right again, the command runs.
    QVERIFY(rig.panel.setText(group, field, good));
    const PanelOutcome again = rig.fromPanel();
    QVERIFY2(!again.refused, qPrintable(again.why));
    QVERIFY(again.why.isEmpty());
    QCOMPARE(rig.reports.back().end, RunEnd::Radius);
    QCOMPARE(rig.host.messages, QStringList());
    QCOMPARE(rig.host.dialogs, 0);
}

void TestPanel::optionsNeverWrittenAndPresetsKept() {
    PanelRig rig;
    const QByteArray optionsBefore = fileBytes(rig.optionPath);
    rig.command(QStringLiteral("RS_start"));
    const QStringList presets = rig.openedTexts.first();
    const State before = rig.st;

    // Every value of the panel changed, options included, and drawn.
    QVERIFY(rig.set(0, "rmax", "300"));
    QVERIFY(rig.set(0, "omega", "30"));
    QVERIFY(rig.set(0, "knode", "3"));
    QVERIFY(rig.set(0, "clight", "35"));
    QVERIFY(rig.set(0, "dtime1", "0.002"));
    const PanelOutcome out = rig.fromPanel();
    QVERIFY2(!out.refused, qPrintable(out.why));
    QCOMPARE(rig.reports.back().end, RunEnd::Radius);

    // The options file and the shared state are as they were.
    QCOMPARE(fileBytes(rig.optionPath), optionsBefore);
    QCOMPARE(rig.st.clight, before.clight);
    QCOMPARE(rig.st.dtime1, before.dtime1);
    QCOMPARE(rig.st.rmax1, before.rmax1);
    QCOMPARE(rig.st.omega1, before.omega1);
    QCOMPARE(rig.st.knode, before.knode);
    QCOMPARE(rig.st.frm.wavelen, before.frm.wavelen);
    // The run saw the panel's options.
    const State run = rig.panel.runState(rig.st);
    QCOMPARE(run.clight, 35.0);
    QCOMPARE(run.dtime1, 0.002);

    // The dialog opens on its presets again, not on the panel's values.
    rig.command(QStringLiteral("RS_start"));
    QCOMPARE(rig.openedTexts.size(), 2);
    QCOMPARE(rig.openedTexts[1], presets);
    QCOMPARE(fileBytes(rig.optionPath), optionsBefore);
    // And the panel holds that dialog's answers now.
    QCOMPARE(rig.field(0, "rmax")->text, presets.last());
    QCOMPARE(rig.field(rig.optionsGroup(), "clight")->text, QStringLiteral("20"));
}

void TestPanel::optionsBytesReadBack() {
    PanelRig rig(QByteArrayLiteral(
        "20,12,40,0.05\r\n0.001,0.0005,0.5,250,185,180\r\n\"/opt/a browser, with a comma\"\r\n"));
    rig.command(QStringLiteral("QRs_Start"));
    const int o = rig.optionsGroup();
    QVERIFY(rig.panel.setText(o, rig.fieldIndex(o, "clight"), QStringLiteral("7.25")));
    QVERIFY(rig.panel.setText(o, rig.fieldIndex(o, "dtime2"), QStringLiteral("0.00035")));
    QVERIFY(rig.panel.setText(o, rig.fieldIndex(o, "rmax2"), QStringLiteral("1234")));

    const QByteArray bytes = rig.panel.optionsBytes(rig.st);
    State read;
    const OptionLoad load = readOptions(read, bytes);
    QVERIFY(load.found);
    QCOMPARE(load.fields, 11);
    QCOMPARE(load.problem, QString());
    QCOMPARE(read.clight, 7.25);
    QCOMPARE(read.dtime2, 0.00035);
    QCOMPARE(read.rmax2, 1234.0);
    // The others are the state's.
    QCOMPARE(read.omega1, 12.0);
    QCOMPARE(read.omega2, 40.0);
    QCOMPARE(read.accel, 0.05);
    QCOMPARE(read.dtime1, 0.001);
    QCOMPARE(read.dtime3, 0.5);
    QCOMPARE(read.rmax1, 250.0);
    QCOMPARE(read.rmax3, 180.0);
    QCOMPARE(read.browserPath, QStringLiteral("/opt/a browser, with a comma"));

    // The run's state is what start-up makes of that file.
    QTemporaryDir dir;
    State started;
    Surface scratch(QSize(1, 1), 96);
    startupSequence(started, scratch, writeOptionsFile(dir.path(), bytes), {});
    const State run = rig.panel.runState(rig.st);
    QCOMPARE(run.clight, started.clight);
    QCOMPARE(run.dtime2, started.dtime2);
    QCOMPARE(run.rmax2, started.rmax2);
    QCOMPARE(run.omega1, started.omega1);
    QCOMPARE(run.frm.wavelen, started.frm.wavelen);
    QCOMPARE(run.browserPath, started.browserPath);

    // A light velocity of 0 or no number at all is read as start-up reads it.
    for (const QString& text : {QStringLiteral("0"), QStringLiteral("fast")}) {
        QVERIFY(rig.panel.setText(o, rig.fieldIndex(o, "clight"), text));
        State zero;
        Surface s(QSize(1, 1), 96);
        startupSequence(zero, s, writeOptionsFile(dir.path(), rig.panel.optionsBytes(rig.st)), {});
        QCOMPARE(rig.panel.runState(rig.st).clight, zero.clight);
        QCOMPARE(rig.panel.runState(rig.st).frm.wavelen, zero.frm.wavelen);
    }
}

void TestPanel::repeatDrawsTheSamePicture_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("random"); // a line-pulse picture: random points
    QTest::newRow("dragging") << "Drag_start" << true;
    QTest::newRow("non-rel-dragging") << "Non_Rel_Drag" << true;
    QTest::newRow("aberration") << "Aber_Start" << true;
    QTest::newRow("schrodinger") << "SCHR_start" << true;
    QTest::newRow("rest-and-moving") << "RM_start" << false;
    QTest::newRow("coulomb-rest-and-move") << "QRM_Start" << false;
}

void TestPanel::repeatDrawsTheSamePicture() {
    QFETCH(QString, object);
    QFETCH(bool, random);
    PanelRig rig;
    rig.command(object, kClockSeed);
    const QImage menu = rig.image();
    const size_t calls = rig.picture.ops().size();
    // Drawn again from the panel: the same picture, twice, with no dialog.
    QVERIFY(!rig.fromPanel().refused);
    QVERIFY2(rig.image() == menu, firstDifference(rig.image(), menu));
    QCOMPARE(rig.picture.ops().size(), calls); // the recorder holds it alone
    QVERIFY(!rig.fromPanel().refused);
    QVERIFY2(rig.image() == menu, firstDifference(rig.image(), menu));
    // No dialog reached the host.
    QCOMPARE(rig.host.dialogs, 0);

    // From the menu with another seed: another picture where it is random.
    rig.command(object, kClockSeed + 1);
    QCOMPARE(rig.panel.seed(), kClockSeed + 1);
    QCOMPARE(rig.image() != menu, random);
    const QImage other = rig.image();
    QVERIFY(!rig.fromPanel().refused);
    QVERIFY2(rig.image() == other, firstDifference(rig.image(), other));
}

void TestPanel::repeatKeepsTheWavelength_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("angular velocity typed into the dialog") << "dialog";
    QTest::newRow("light velocity set in the options") << "options";
}

void TestPanel::repeatKeepsTheWavelength() {
    // The dragging's arm spacing comes from the wavelength start-up
    // computed; an angular velocity typed into a dialog (the next dialog's
    // preset) or a light velocity set in the options dialog leaves it. The
    // picture drawn again from the panel must still be the menu's.
    QFETCH(QString, how);
    PanelRig rig;
    if (how == QLatin1String("dialog")) {
        rig.answer = typeInto(0, {{"omega", "30"}});
        rig.command(QStringLiteral("Drag_start"), 5);
        rig.answer = nullptr;
    } else {
        rig.host.answer = [](DialogModel& d) {
            QVERIFY(d.fill(QStringLiteral("clight"), QStringLiteral("30")));
            QVERIFY(d.accept(nullptr));
        };
        rig.command(QStringLiteral("Option"));
        QCOMPARE(rig.st.clight, 30.0);
    }
    rig.command(QStringLiteral("Drag_start"), 5);
    const QImage menu = rig.image();
    QVERIFY(!rig.fromPanel().refused);
    QVERIFY2(rig.image() == menu, firstDifference(rig.image(), menu));
}

void TestPanel::sameAsRenderer_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("before"); // a menu item chosen before the picture
    const QHash<QString, QStringList> changes = changedValues();
    for (const Command* c : pictureCommands()) {
        const QString render = QLatin1String(c->render);
        QTest::newRow(c->render) << QString::fromLatin1(c->object)
                                 << changes.value(render, {QStringLiteral("(no row)")})
                                 << QString();
    }
    // The options, typed values beyond the sliders, a list, the other modes.
    QTest::newRow("rest-source clight") << "RS_start" << QStringList{"clight=25"} << "";
    QTest::newRow("gravity dtime1") << "Gravity" << QStringList{"dtime1=0.0015"} << "";
    QTest::newRow("coulomb-moving rmax2") << "QMv_Start" << QStringList{"rmax2=120"} << "";
    QTest::newRow("coulomb-rest dtime2") << "QRs_Start" << QStringList{"dtime2=0.001"} << "";
    QTest::newRow("front-static dtime3") << "FPFStat" << QStringList{"dtime3=0.25"} << "";
    QTest::newRow("dragging clight") << "Drag_start" << QStringList{"clight=30"} << "";
    QTest::newRow("x0 beyond the slider") << "RS_start" << QStringList{"x0=420"} << "";
    QTest::newRow("knode beyond the slider") << "Non_Rel_Drag" << QStringList{"knode=80"} << "";
    QTest::newRow("linear velocity")
        << "MV_start" << QStringList{"mode=linear", "A=0.2", "B=0.05"} << "";
    QTest::newRow("second dialog's omega")
        << "Non_Rel_Traj" << QStringList{"second:omega=18"} << "";
    QTest::newRow("coulomb-rest in X- mode") << "QRs_Start" << QStringList{"rxz=0.2"} << "Xminus";
    QTest::newRow("dragging black and white")
        << "Drag_start" << QStringList{"knode=4"} << "Mono_Set";
}

void TestPanel::sameAsRenderer() {
    QFETCH(QString, object);
    QFETCH(QStringList, changes);
    QFETCH(QString, before);
    if (changes == QStringList{QStringLiteral("(no row)")})
        QFAIL("a picture command without a value to change here: add its row");
    const QSize size(624, 400);
    PanelRig rig(kDefaultOptions, size);
    if (!before.isEmpty()) rig.command(before);
    rig.command(object, kClockSeed);
    const QImage menu = rig.image();
    for (const QString& change : changes) {
        QString c = change;
        int g = 0;
        if (c.startsWith(QLatin1String("second:"))) {
            g = 1;
            c = c.mid(7);
        }
        const qsizetype eq = c.indexOf(QLatin1Char('='));
        QVERIFY2(rig.set(g, c.left(eq), c.mid(eq + 1)), qPrintable(change));
    }
    const PanelOutcome out = rig.fromPanel();
    QVERIFY2(!out.refused, qPrintable(out.why));
    const QImage shown = rig.image();
    if (!changes.isEmpty()) QVERIFY2(shown != menu, "the changed value changed nothing");

    const QImage expected = renderedPanel(rig.dir.path(), rig.panel, rig.st, size);
    QVERIFY(!expected.isNull());
    QVERIFY2(shown == expected, firstDifference(shown, expected));
}

void TestPanel::commandLine_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the argument as the line shows it
    QTest::newRow("plain") << "x0"
                           << "-40"
                           << "x0=-40";
    QTest::newRow("a blank") << "x0"
                             << "1 2"
                             << "'x0=1 2'";
    QTest::newRow("a quote") << "x0"
                             << "it's"
                             << "'x0=it'\\''s'";
    QTest::newRow("shell words") << "x0"
                                 << "$(rm -rf ~);`x`"
                                 << "'x0=$(rm -rf ~);`x`'";
    QTest::newRow("an option") << "clight"
                               << "30"
                               << "--options OPTS";
}

void TestPanel::commandLine() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    PanelRig rig;
    QCOMPARE(rig.panel.commandLine(rig.st, QStringLiteral("OPTS")), QString());
    rig.command(QStringLiteral("RS_start"), 42);
    const QString before = rig.panel.commandLine(rig.st, QStringLiteral("OPTS"));
    QVERIFY2(before.startsWith(QLatin1String("tolvane-render rest-source --set x0=0.0 ")),
             qPrintable(before));
    QVERIFY(before.endsWith(QLatin1String(" --seed 42")));
    QVERIFY(!before.contains(QLatin1String("--options")));
    const int group = field == QLatin1String("clight") ? 1 : 0;
    QVERIFY(rig.set(group, field, text));
    const QString line = rig.panel.commandLine(rig.st, QStringLiteral("OPTS"));
    QVERIFY2(line.contains(QLatin1Char(' ') + shown + QLatin1Char(' ')), qPrintable(line));
    QCOMPARE(rig.panel.optionsChanged(rig.st), group == 1);
}

QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
