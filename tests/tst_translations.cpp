// The interface in Japanese. Each translation keeps what its source text
// needs to work (placeholders, the menu accelerator, line breaks, the "..."
// of a command that asks more); the window started on a Japanese desktop
// (LANG=ja_JP.UTF-8, set before the application starts) speaks Japanese,
// Qt's own buttons included; TOLVANE_LANG overrides the desktop; numbers
// typed into a dialog keep the point as the decimal mark.
#include "Fixtures.h"
#include "app/CommandTable.h"
#include "app/ui/frmTolvane.h"
#include "core/State.h"
#include "core/Translations.h"
#include "dialogs/FormIn2Model.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace tolvane;

namespace {

// One message of a .ts file: its context, source text and translation; finished is false when the
// translation element carries a type attribute, as lupdate gives unfinished entries.
struct Message {
    QString context, source, translation;
    bool finished = false;
};

// The text of an element, with lupdate's <byte value="xd"/> for a carriage
// return.
QString elementText(QXmlStreamReader& xml) {
    // Reads on from a start element to its own end element, gathering text; a byte element adds
    // the character its value gives in base 16, and the byte's own end element is passed over so
    // the loop goes on.
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) text += xml.text();
        if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value(QLatin1String("value")).toUInt(nullptr, 16));
        if (xml.isEndElement() && xml.name() != QLatin1String("byte")) break;
    }
    return text;
}

// Walks the start elements: a context's name is remembered, a message starts afresh with that
// context, a source fills it, and a translation completes it and appends it. A message is listed
// only once its translation is read, so the source must come before it, as in the file. A file
// that cannot be opened gives no messages.
QList<Message> readTs(const QString& path) {
    QList<Message> messages;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return messages;
    QXmlStreamReader xml(&f);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            m = Message{context, {}, {}, false};
        } else if (xml.name() == QLatin1String("source")) {
            m.source = elementText(xml);
        } else if (xml.name() == QLatin1String("translation")) {
            m.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            m.translation = elementText(xml);
            messages << m;
        }
    }
    // A parse error drops everything read so far, so a broken file yields no rows rather than part
    // of them.
    return xml.hasError() ? QList<Message>() : messages;
}

// The folder comes from a build definition joined to the file name at compile time.
const QString kJapanese = QStringLiteral(TOLVANE_TS_DIR "/tolvane_ja.ts");

// Each %n once, in sorted order, so a translation may move or repeat placeholders: "%2 of %1 (%1)"
// gives %1, %2.
QStringList placeholders(const QString& text) {
    QStringList found;
    static const QRegularExpression mark(QStringLiteral("%\\d+"));
    for (auto it = mark.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.removeDuplicates();
    found.sort();
    return found;
}

// The first accelerator in parentheses, such as (&F), or an empty string when there is none; a
// plain & inside a word is not matched.
QString accelerator(const QString& text) {
    static const QRegularExpression mark(QStringLiteral("\\(&\\w\\)"));
    return mark.match(text).captured();
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void keepsWhatTheTextNeeds_data();
    void keepsWhatTheTextNeeds();
    void windowSpeaksJapanese();
    void dialogsSpeakJapanese();
    void numbersKeepThePoint();
    void languageChosen_data();
    void languageChosen();
    void rendererStaysEnglish();
};

// main has set a Japanese desktop, so the language is ja; the translators must be installed before
// any window or dialog is built.
void TestTranslations::initTestCase() {
    // main() started the application on a Japanese desktop.
    QCOMPARE(interfaceLanguage(), QStringLiteral("ja"));
    QVERIFY(installTranslations(*QCoreApplication::instance()));
}

// One row per message, tagged with its context and the first 50 characters of its source,
// whitespace made spaces so a line break does not split the tag. The context at the front of the
// tag is what picks out Menu entries below.
void TestTranslations::keepsWhatTheTextNeeds_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<bool>("finished");
    const QList<Message> messages = readTs(kJapanese);
    // A file read as empty or broken would otherwise give no rows and pass silently; the path is
    // shown on failure.
    QVERIFY2(messages.size() > 200, qPrintable(kJapanese));
    for (const Message& m : messages)
        QTest::addRow("%s: %s", qPrintable(m.context),
                      qPrintable(m.source.left(50).replace(
                          QRegularExpression(QStringLiteral("\\s")), QStringLiteral(" "))))
            << m.source << m.translation << m.finished;
}

void TestTranslations::keepsWhatTheTextNeeds() {
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QFETCH(bool, finished);
    // Unfinished translations fail.
    QVERIFY(finished);
    QVERIFY(!translation.trimmed().isEmpty());
    QCOMPARE(placeholders(translation), placeholders(source));
    QCOMPARE(accelerator(translation), accelerator(source));
    // Line breaks and carriage returns are counted separately, so each keeps its number.
    QCOMPARE(translation.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
    QCOMPARE(translation.count(QLatin1Char('\r')), source.count(QLatin1Char('\r')));
    // A menu item that opens a dialog says so in every language.
    if (QByteArray(QTest::currentDataTag()).startsWith("Menu:") &&
        source.endsWith(QLatin1String("...")))
        QVERIFY(translation.endsWith(QLatin1String("...")));
}

// Builds the main window against a fresh options file and checks the menu bar's titles, and every
// command's action text, against the .ts file.
void TestTranslations::windowSpeaksJapanese() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    State st;
    frmTolvane w(st, test::writeOptionsFile(dir.path()));
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles.value(0), QStringLiteral("ファイル(&F)"));
    QCOMPARE(titles.value(1), QStringLiteral("表示(&L)"));
    QCOMPARE(titles.last(), QStringLiteral("ヘルプ(&H)"));
    // Every menu and item in its translation, as the file gives it.
    QHash<QString, QString> menu;
    // Source to translation for the Menu context; a source missing there gives an empty string
    // from value() and fails below.
    for (const Message& m : readTs(kJapanese))
        if (m.context == QLatin1String("Menu")) menu.insert(m.source, m.translation);
    // Separators have no action; every other command's action is found by its object name.
    for (const Command& c : commandTable()) {
        if (c.kind == Command::Kind::Separator) continue;
        auto* action = w.findChild<QAction*>(QString::fromLatin1(c.object));
        QVERIFY2(action, c.object);
        QCOMPARE(action->text(), menu.value(QString::fromUtf8(c.caption)));
    }
    // Qt's own dialogs' buttons (the message boxes, the file chooser).
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
}

// The parameter dialog built in moving mode: its title, two buttons and the first choice of Combo1
// in Japanese.
void TestTranslations::dialogsSpeakJapanese() {
    State st;
    st.inputMode = InputMode::Moving;
    FormIn2Model d(st);
    QCOMPARE(d.caption(), QStringLiteral("パラメータ入力"));
    QHash<QString, QString> captions;
    for (const DialogControl& c : d.controls())
        captions.insert(c.name, c.caption);
    QCOMPARE(captions.value(QStringLiteral("Command2")), QStringLiteral("キャンセル"));
    QCOMPARE(captions.value(QStringLiteral("Command3")), QStringLiteral("既定値"));
    QCOMPARE(d.items(QStringLiteral("Combo1")).value(0), QStringLiteral("一定"));
}

// With LC_ALL at ja_JP.UTF-8 the dialog must still read 12.5 and -3.25 with a point; pressing
// Command1 closes it and writes the values into the state.
void TestTranslations::numbersKeepThePoint() {
    State st;
    st.inputMode = InputMode::Rest;
    FormIn2Model d(st);
    QVERIFY(d.fill(QStringLiteral("x0"), QStringLiteral("12.5")));
    QVERIFY(d.fill(QStringLiteral("y0"), QStringLiteral("-3.25")));
    QString why;
    QCOMPARE(d.press(QStringLiteral("Command1"), &why), DialogModel::Outcome::Close);
    QCOMPARE(st.x0, 12.5);
    QCOMPARE(st.y0, -3.25);
}

// TOLVANE_LANG as a short code or a full locale name; English, C and a language without a .ts give
// an empty result.
void TestTranslations::languageChosen_data() {
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<QString>("language");
    QTest::newRow("ja") << QByteArray("ja") << QStringLiteral("ja");
    QTest::newRow("ja_JP.UTF-8") << QByteArray("ja_JP.UTF-8") << QStringLiteral("ja");
    QTest::newRow("en") << QByteArray("en") << QString();
    QTest::newRow("C") << QByteArray("C") << QString();
    QTest::newRow("a language without a translation") << QByteArray("de_DE") << QString();
}

void TestTranslations::languageChosen() {
    QFETCH(QByteArray, asked);
    QFETCH(QString, language);
    // Set only around the call and removed before comparing, so a failed compare does not leave it
    // set for later tests.
    qputenv("TOLVANE_LANG", asked);
    const QString chosen = interfaceLanguage();
    qunsetenv("TOLVANE_LANG");
    QCOMPARE(chosen, language);
}

// Runs the renderer with --out in a folder that does not exist, in the same Japanese environment
// it inherits, and expects English text on stderr and exit code 1.
void TestTranslations::rendererStaysEnglish() {
    // The same Japanese desktop: the renderer's messages, the system's
    // reason for a failed file among them, stay English.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(TOLVANE_RENDER_EXE),
            {QStringLiteral("rest-source"), QStringLiteral("--options"),
             test::writeOptionsFile(dir.path()), QStringLiteral("--out"),
             dir.filePath(QStringLiteral("missing/a.png"))});
    QVERIFY(p.waitForFinished(120000));
    const QString said = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(said.contains(QLatin1String("No such file or directory")), qPrintable(said));
    QCOMPARE(p.exitCode(), 1);
}

// QTEST_MAIN cannot be used here: the environment must be set before QApplication reads the
// locale. LC_ALL overrides every LC_ variable and LANG; LANGUAGE and LC_MESSAGES are removed so a
// caller's value cannot pick another language, and TOLVANE_LANG so the desktop decides.
int main(int argc, char* argv[]) {
    // A Japanese desktop, whatever the caller's.
    qputenv("LANG", "ja_JP.UTF-8");
    qputenv("LC_ALL", "ja_JP.UTF-8");
    qunsetenv("LANGUAGE");
    qunsetenv("LC_MESSAGES");
    qunsetenv("TOLVANE_LANG");
    QApplication app(argc, argv);
    TestTranslations t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_translations.moc"
