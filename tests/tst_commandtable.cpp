// The command table against the commands: each row's dialogs are the ones
// its command really opens, in turn, its options the radius and time step it
// really draws with, and each picture row's simKind and saved picture name
// belong to it alone.
#include "EngineRig.h"
#include "app/CommandTable.h"

#include <QSet>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::test;

class TestCommandTable : public QObject {
    Q_OBJECT
  private slots:
    void dialogsColumn_data();
    void dialogsColumn();
    void optionsColumn_data();
    void optionsColumn();
    void pictureRowsAreDistinct();
};

void TestCommandTable::dialogsColumn_data() {
    QTest::addColumn<QString>("object");
    for (const Command& c : commandTable())
        if (c.kind == Command::Kind::Item && c.handler) QTest::newRow(c.object) << c.object;
}

void TestCommandTable::dialogsColumn() {
    QFETCH(QString, object);
    const Command& cmd = *findCommand(object);
    QSet<QString> named; // the dialogs a row can name
    for (DialogId id :
         {DialogId::FormIn2, DialogId::FormIn1, DialogId::FormIn3, DialogId::frmOptions})
        named << dialogName(id);

    EngineRig r;
    // The parameter dialogs are accepted so that a second phase opens its
    // own; any other dialog is cancelled (no file is written).
    r.host.answer = [&](DialogModel& m, int) {
        if (m.name().startsWith(QLatin1String("FormIn")))
            m.accept(nullptr);
        else
            m.cancel();
    };
    r.command(object);

    QStringList opened;
    for (const QString& name : r.host.dialogNames)
        if (named.contains(name)) opened << name;
    QStringList column;
    for (DialogId id : cmd.dialogs)
        if (id != DialogId::None) column << dialogName(id);
    QCOMPARE(opened, column);
}

void TestCommandTable::optionsColumn_data() {
    QTest::addColumn<QString>("object");
    for (const Command* c : pictureCommands())
        QTest::newRow(c->object) << c->object;
}

void TestCommandTable::optionsColumn() {
    QFETCH(QString, object);
    const Command& cmd = *findCommand(object);
    EngineRig r;
    // Every option its own value, and the radius and time step in force
    // values of none of them.
    r.st.rmax1 = 111;
    r.st.rmax2 = 122;
    r.st.rmax3 = 133;
    r.st.dtime1 = 0.0011;
    r.st.dtime2 = 0.0022;
    r.st.dtime3 = 0.33;
    r.st.rmax = 99;
    r.st.frm.dt = 0.0099;
    double radius = r.st.rmax, timeStep = r.st.frm.dt;
    r.host.answer = [&](DialogModel& m, int n) {
        if (n == 0) {
            radius = r.st.rmax;
            timeStep = r.st.frm.dt;
        }
        m.cancel();
    };
    r.command(object);
    QCOMPARE(radius, cmd.options.radius ? r.st.*cmd.options.radius : 99.0);
    QCOMPARE(timeStep, cmd.options.timeStep ? r.st.*cmd.options.timeStep : 0.0099);
}

void TestCommandTable::pictureRowsAreDistinct() {
    QSet<int> kinds;
    QSet<QString> images, renders;
    for (const Command* c : pictureCommands()) {
        QVERIFY2(c->simKind, c->object);
        QVERIFY2(c->image, c->object);
        QVERIFY2(!kinds.contains(int(*c->simKind)), c->object);
        QVERIFY2(!images.contains(QLatin1String(c->image)), c->object);
        QVERIFY2(!renders.contains(QLatin1String(c->render)), c->object);
        kinds << int(*c->simKind);
        images << QLatin1String(c->image);
        renders << QLatin1String(c->render);
        // Its simKind proposes its own picture's name.
        const QString z = defaultImageName(*c->simKind, AxisMode::ZPlus);
        QVERIFY2(z.endsWith(QLatin1String(".bmp")) && z.size() == 12, qPrintable(z));
        QCOMPARE(z, QString::fromLatin1(c->image).replace(QLatin1Char('@'), QLatin1Char('z')));
    }
    QCOMPARE(kinds.size(), 17);
}

QTEST_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
