// The makers of the manual page and the HTML manual: reading tolvane-render's
// --help back into its parts, roff and HTML from them, picture placeholders.
#include "app/CommandTable.h"
#include "docs/HelpText.h"
#include "docs/ManPage.h"
#include "docs/ManualHtml.h"
#include "render/Renderer.h"

#include <QRegularExpression>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::docs;

namespace {

// Runs the renderer in this process with --help and returns what it wrote to its standard output.
// A non-zero return ends the whole test program through qFatal, because every test that calls this
// would otherwise go on to parse an empty or partial text.
QString rendererHelp() {
    QString out, err;
    QTextStream o(&out), e(&err);
    if (runRenderer({QStringLiteral("--help")}, o, e) != 0) qFatal("--help failed");
    // The stream buffers what it writes, so `out` is complete only after this flush.
    o.flush();
    return out;
}

// Looks up a titled block and returns null when it is missing, like find(). The warning names the
// missing title, so a failing QVERIFY on the null pointer says which block was absent.
const HelpBlock* block(const HelpText& h, const QString& title) {
    const HelpBlock* b = h.find(title);
    if (!b) qWarning("no block %s", qPrintable(title));
    return b;
}

} // namespace

// Each private slot is one Qt Test case. A pair named X_data and X is data-driven: the _data slot
// adds columns and rows, and X reads one row per run through QFETCH.
class TestDocs : public QObject {
    Q_OBJECT
  private slots:
    void readsTheRenderersHelp();
    void optionTextsContinueOnDeeperLines();
    void commandsAreThePictureCommands();
    void parseShapes_data();
    void parseShapes();
    void refusesTextWithoutUsage();
    void numberedItems_data();
    void numberedItems();
    void roffEscapes_data();
    void roffEscapes();
    void roffTerms_data();
    void roffTerms();
    void manPageFillsEveryPlaceholder();
    void pageDate_data();
    void pageDate();
    void simplePageFillsVersionAndDate();
    void pictureRefsAndFiles_data();
    void pictureRefsAndFiles();
    void fillsPicturesAndNotesTheMissing();
    void fillsImagesWithTheirSize();
    void fillsThePictureFormats();
    void referenceLinksCommandsToTheirSections();
};

// Parses the real --help and checks its shape. The usage line loses its "Usage: " prefix. The
// options block is a List whose first entry is --set. The arguments block is a List. The exit
// status block is a Labelled one whose text splits into four numbered items. One untitled Plain
// block starts with the line about engine runs.
void TestDocs::readsTheRenderersHelp() {
    HelpText h;
    QString why;
    // On failure QVERIFY2 prints the parser's own explanation from `why`.
    QVERIFY2(parseHelp(rendererHelp(), h, &why), qPrintable(why));
    QCOMPARE(h.usage, QStringLiteral("tolvane-render COMMAND [options]"));
    QVERIFY(h.description.startsWith(QStringLiteral("Runs one picture command")));
    const HelpBlock* opts = block(h, QStringLiteral("Options"));
    QVERIFY(opts);
    // Only a List block has entries; the checks on `entries` below depend on this kind.
    QCOMPARE(opts->kind, HelpBlock::Kind::List);
    QCOMPARE(opts->entries.first().term, QStringLiteral("--set <NAME=TEXT>"));
    QStringList terms;
    for (const HelpEntry& e : opts->entries)
        terms << e.term;
    QVERIFY(terms.contains(QStringLiteral("-h, --help")));
    QVERIFY(terms.contains(QStringLiteral("-V, --version")));
    QVERIFY(terms.contains(QStringLiteral("--list")));
    QVERIFY(terms.contains(QStringLiteral("--list-parameters <COMMAND>")));
    const HelpBlock* args = block(h, QStringLiteral("Arguments"));
    QVERIFY(args);
    QCOMPARE(args->entries.first().term, QStringLiteral("COMMAND"));
    const HelpBlock* exit = block(h, QStringLiteral("Exit status"));
    QVERIFY(exit);
    QCOMPARE(exit->kind, HelpBlock::Kind::Labelled);
    // Four numbered items are expected, so a status added to or dropped from --help shows up here.
    QCOMPARE(docs::numberedItems(exit->text).size(), 4);
    // Plain blocks carry no title that find() could use, so every block is scanned for one whose
    // text starts with the expected words.
    bool engineLine = false;
    for (const HelpBlock& b : h.blocks)
        engineLine = engineLine || (b.kind == HelpBlock::Kind::Plain &&
                                    b.text.startsWith(QStringLiteral("Each engine run prints")));
    QVERIFY(engineLine);
}

// An option whose description wraps onto further, more deeply indented lines must come back as one
// text, with the pieces joined by single blanks.
void TestDocs::optionTextsContinueOnDeeperLines() {
    HelpText h;
    QVERIFY(parseHelp(rendererHelp(), h));
    const HelpBlock* opts = h.find(QStringLiteral("Options"));
    QVERIFY(opts);
    // Keyed by term. An entry with an empty term would become the empty key, and the last check
    // below looks for exactly that.
    QHash<QString, QString> text;
    for (const HelpEntry& e : opts->entries)
        text.insert(e.term, e.text);
    QCOMPARE(text.value(QStringLiteral("--second <NAME=TEXT>")),
             QStringLiteral("The same for the second dialog of a two-phase command; without it "
                            "the second dialog gets the --set values."));
    QCOMPARE(text.value(QStringLiteral("--options <FILE>")),
             QStringLiteral("The options file to read (default: Option.dat in the working "
                            "folder, else the installed default options)."));
    QCOMPARE(text.value(QStringLiteral("--mono")), QStringLiteral("Black-and-white mode."));
    // Every line of the options block became part of one entry.
    QVERIFY(!text.contains(QString()));
}

// The Commands block of --help must name exactly the picture commands, in table order, each by its
// render name.
void TestDocs::commandsAreThePictureCommands() {
    HelpText h;
    QVERIFY(parseHelp(rendererHelp(), h));
    const HelpBlock* cmds = h.find(QStringLiteral("Commands"));
    QVERIFY(cmds);
    const std::vector<const Command*> pictures = pictureCommands();
    // QList sizes are signed qsizetype and vector sizes are size_t; QCOMPARE needs one type on
    // both sides.
    QCOMPARE(size_t(cmds->entries.size()), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i)
        QCOMPARE(cmds->entries.at(qsizetype(i)).term, QLatin1String(pictures[i]->render));
}

// Each row gives a help text, the title of the block to look up, and the first entry's term and
// text. For a block that is not a List, the term column stays empty and only the text is compared.
void TestDocs::parseShapes_data() {
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("text");
    // A command name as long as its column stands one blank from its text.
    QTest::newRow("term filling its column")
        << "Usage: x\n\nCommands:\n  coulomb-rest-and-move Rest and Move\n  gravity   Gravity\n"
        << "Commands"
        << "coulomb-rest-and-move"
        << "Rest and Move";
    // The value placeholder in angle brackets stays part of the term.
    QTest::newRow("option with a value") << "Usage: x\n\nOptions:\n  --out <FILE>  Writes it.\n"
                                         << "Options"
                                         << "--out <FILE>"
                                         << "Writes it.";
    // A term with nothing after it gets an empty text, and the block is still a List.
    QTest::newRow("term without text") << "Usage: x\n\nArguments:\n  COMMAND\n"
                                       << "Arguments"
                                       << "COMMAND"
                                       << "";
    // For a labelled block, the words after the title's colon and the indented line below are
    // joined with one blank into the block's text.
    QTest::newRow("labelled line continued") << "Usage: x\n\nExit status: 0 done,\n  1 failed.\n"
                                             << "Exit status"
                                             << ""
                                             << "0 done, 1 failed.";
    // CR LF line ends must give the same result as plain LF.
    QTest::newRow("carriage returns") << "Usage: x\r\n\r\nOptions:\r\n  --mono  Mono.\r\n"
                                      << "Options"
                                      << "--mono"
                                      << "Mono.";
}

// Every row's help starts with "Usage: x", so the usage is always "x". What is compared then
// depends on the kind the parser chose: the first entry of a List, or the whole text of any other
// block.
void TestDocs::parseShapes() {
    QFETCH(QString, help);
    QFETCH(QString, title);
    QFETCH(QString, term);
    QFETCH(QString, text);
    HelpText h;
    QVERIFY(parseHelp(help, h));
    QCOMPARE(h.usage, QStringLiteral("x"));
    const HelpBlock* b = h.find(title);
    QVERIFY(b);
    if (b->kind == HelpBlock::Kind::List) {
        QCOMPARE(b->entries.first().term, term);
        QCOMPARE(b->entries.first().text, text);
    } else {
        QCOMPARE(b->text, text);
    }
}

// Text with no usage line, such as an error message, is refused, and the explanation mentions
// Usage. Empty input is refused too; the explanation pointer can be left out.
void TestDocs::refusesTextWithoutUsage() {
    HelpText h;
    QString why;
    QVERIFY(!parseHelp(QStringLiteral("tolvane-render: unknown option\n"), h, &why));
    QVERIFY(why.contains(QStringLiteral("Usage")));
    QVERIFY(!parseHelp(QString(), h));
}

// Expected items are flattened as number, text, number, text. A text counts as numbered only when
// several items each start with a number. The final period is dropped, and a number that starts
// only some items, or only one item, gives an empty result.
void TestDocs::numberedItems_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items"); // number, text, number, text ...
    QTest::newRow("exit status")
        << "0 done (cancel and refusal included), 1 a file could not be read or written, 2 "
           "usage error."
        << QStringList{"0", "done (cancel and refusal included)",
                       "1", "a file could not be read or written",
                       "2", "usage error"};
    // Names that contain digits but do not start with a number give no items.
    QTest::newRow("a list of names") << "x0, y0, omega, knode" << QStringList{};
    QTest::newRow("one item only") << "0 done." << QStringList{};
    // Only the second item starts with a number, so the whole text counts as not numbered.
    QTest::newRow("numbers inside names") << "x0, 2 of them" << QStringList{};
}

// Flattening each entry into term and text lets one comparison cover the count, the order and the
// content.
void TestDocs::numberedItems() {
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QStringList got;
    for (const HelpEntry& e : docs::numberedItems(text))
        got << e.term << e.text;
    QCOMPARE(got, items);
}

// roffText escapes every '-' as \- and every backslash as \e. A line starting with '.' or '\''
// gets a \& in front, so roff does not read it as a request.
void TestDocs::roffEscapes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("roff");
    QTest::newRow("minus signs") << "--set x0=-40"
                                 << "\\-\\-set x0=\\-40";
    // The C++ literal is c:\tolvane; its one backslash becomes \e.
    QTest::newRow("backslash") << "c:\\tolvane"
                               << "c:\\etolvane";
    QTest::newRow("leading dot") << ".05 is read"
                                 << "\\&.05 is read";
    QTest::newRow("leading quote") << "'x'"
                                   << "\\&'x'";
    // Hyphens inside ordinary words are escaped as well.
    QTest::newRow("plain") << "Black-and-white"
                           << "Black\\-and\\-white";
}

void TestDocs::roffEscapes() {
    QFETCH(QString, text);
    QFETCH(QString, roff);
    QCOMPARE(roffText(text), roff);
}

// roffTerm sets option and command names in bold with \fB...\fR, keeps ", " between names in
// roman, and sets a value placeholder in italics without its angle brackets.
void TestDocs::roffTerms_data() {
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("roff");
    QTest::newRow("short and long") << "-h, --help"
                                    << "\\fB\\-h\\fR, \\fB\\-\\-help\\fR";
    QTest::newRow("with a value") << "--set <NAME=TEXT>"
                                  << "\\fB\\-\\-set\\fR \\fINAME=TEXT\\fR";
    QTest::newRow("command") << "rest-source"
                             << "\\fBrest\\-source\\fR";
}

void TestDocs::roffTerms() {
    QFETCH(QString, term);
    QFETCH(QString, roff);
    QCOMPARE(roffTerm(term), roff);
}

void TestDocs::manPageFillsEveryPlaceholder() {
    HelpText h;
    QVERIFY(parseHelp(QStringLiteral("Usage: tolvane-render COMMAND [options]\n"
                                     "Draws -- a picture.\n\n"
                                     "Options:\n"
                                     "  --set <NAME=TEXT>  Types TEXT into NAME.\n"
                                     "  -h, --help         Shows this help.\n\n"
                                     "Dialog fields (--set, --second): x0, y0\n\n"
                                     "Each run prints one line.\n"
                                     "Exit status: 0 done, 1 a file failed, 2 usage error.\n"),
                      h));
    const QString page =
        manPage(QStringLiteral(".TH X 1 \"\" \"x @VERSION@\"\n.SH SYNOPSIS\n@SYNOPSIS@\n"
                               ".SH DESCRIPTION\n@DESCRIPTION@\n@PLAIN@\n@SECTIONS@\n"),
                h, QStringLiteral("0.1.0"));
    // A parenthesis in a title moves into the body. "Dialog fields (--set, --second): x0, y0"
    // gives the heading DIALOG FIELDS and the line "\-\-set, \-\-second: x0, y0".
    QCOMPARE(page,
             QStringLiteral(".TH X 1 \"\" \"x 0.1.0\"\n"
                            ".SH SYNOPSIS\n"
                            ".B tolvane\\-render\n\\fICOMMAND\\fR [\\fIoptions\\fR]\n"
                            ".SH DESCRIPTION\n"
                            "Draws \\-\\- a picture.\n"
                            ".PP\nEach run prints one line.\n"
                            ".SH \"OPTIONS\"\n"
                            ".TP\n\\fB\\-\\-set\\fR \\fINAME=TEXT\\fR\nTypes TEXT into NAME.\n"
                            ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nShows this help.\n"
                            ".SH \"DIALOG FIELDS\"\n"
                            "\\-\\-set, \\-\\-second: x0, y0\n"
                            ".SH \"EXIT STATUS\"\n"
                            ".TP\n.B 0\ndone\n.TP\n.B 1\na file failed\n.TP\n.B 2\nusage error\n"));

    // The renderer's own help: no placeholder left, no text line that roff
    // would take for a request.
    QVERIFY(parseHelp(rendererHelp(), h));
    // This template has no .TH line, so only the four help placeholders are filled from the real
    // --help.
    const QString real = manPage(QStringLiteral("@SYNOPSIS@\n@DESCRIPTION@\n@PLAIN@\n@SECTIONS@\n"),
                                 h, QStringLiteral("1"));
    // No '@' may remain: every placeholder is replaced, and the help text itself must bring none
    // in.
    QVERIFY(!real.contains(QLatin1Char('@')));
    // Every line starting with '.' must be one of the requests the generator writes (.SH, .TP,
    // .PP, .B), followed by a blank or nothing. A text line that starts with a dot would have been
    // escaped with \& and so does not match here.
    for (const QString& line : real.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1Char('.')))
            QVERIFY2(
                QRegularExpression(QStringLiteral("^\\.(SH|TP|PP|B)( |$)")).match(line).hasMatch(),
                qPrintable(line));
}

// Each row holds a template with one @PICTURE object args@ reference, the expected object and
// arguments, and the file name pictureFile gives for the render name "pic". For example, "--axis
// x" gives pic--axis-x.png, "--set knode=3" turns '=' into '-' to give pic--set-knode-3.png, and
// --svg only changes the ending, to pic.svg.
void TestDocs::pictureRefsAndFiles_data() {
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file"); // for the renderer's name "pic"
    QTest::newRow("defaults") << "<p>x</p>\n@PICTURE RS_start@\n"
                              << "RS_start" << QStringList{} << "pic.png";
    QTest::newRow("an option") << "@PICTURE SpinDis --mono@"
                               << "SpinDis" << QStringList{"--mono"} << "pic--mono.png";
    QTest::newRow("option and value")
        << "@PICTURE QRs_Start --axis x@"
        << "QRs_Start" << QStringList{"--axis", "x"} << "pic--axis-x.png";
    QTest::newRow("a vector picture") << "@PICTURE SpinDis --svg@"
                                      << "SpinDis" << QStringList{"--svg"} << "pic.svg";
    QTest::newRow("a field") << "@PICTURE RS_start --set knode=3@"
                             << "RS_start" << QStringList{"--set", "knode=3"}
                             << "pic--set-knode-3.png";
}

// Exactly one reference per template. Its placeholder must be text taken from the template, so
// that filling can replace it.
void TestDocs::pictureRefsAndFiles() {
    QFETCH(QString, templ);
    QFETCH(QString, object);
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    const QList<PictureRef> refs = pictureRefs(templ);
    QCOMPARE(refs.size(), 1);
    QCOMPARE(refs.first().object, object);
    QCOMPARE(refs.first().args, args);
    QVERIFY(templ.contains(refs.first().placeholder));
    QCOMPARE(pictureFile(QStringLiteral("pic"), args), file);
}

// fillManual turns a @PICTURE@ reference's object name into a render name through renderNames and
// asks `draw` for the picture. An unknown object gives no figure and a note. A known render name
// that no reference uses gives a note as well. Here the draw stub records each request and returns
// a 624 by 400 picture under manual/.
void TestDocs::fillsPicturesAndNotesTheMissing() {
    ManualInput in;
    QVERIFY(parseHelp(QStringLiteral("Usage: r C\n"), in.help));
    in.version = QStringLiteral("9.9");
    in.renderNames = {{QStringLiteral("RS_start"), QStringLiteral("rest-source")},
                      {QStringLiteral("Gravity"), QStringLiteral("gravity")}};
    QStringList asked;
    // The stub receives the render name, not the object name, along with the reference's
    // arguments.
    in.draw = [&asked](const QString& render, const QStringList& args) -> std::optional<Picture> {
        asked << (QStringList{render} + args).join(QLatin1Char(' '));
        return Picture{QStringLiteral("manual/") + pictureFile(render, args), 624, 400};
    };
    QStringList notes;
    const QString page = fillManual(
        QStringLiteral("v@VERSION@ @PICTURE RS_start --mono@|@PICTURE Drag_start@|"), in, &notes);
    // Only one request is made: Drag_start has no render name, so it is never drawn.
    QCOMPARE(asked, QStringList{"rest-source --mono"});
    QVERIFY(
        page.startsWith(QStringLiteral("v9.9 <figure>\n<img src=\"manual/rest-source--mono.png\" "
                                       "width=\"624\" height=\"400\"")));
    QVERIFY(page.contains(QStringLiteral("data-render=\"rest-source --mono\"")));
    // The unknown reference leaves nothing between the last two bars.
    QVERIFY(page.endsWith(QStringLiteral("</figure>||")));
    // The note on the unknown reference comes before the note on Gravity, which nothing
    // references.
    QCOMPARE(notes.size(), 2);
    QVERIFY(notes.at(0).contains(QStringLiteral("Drag_start")));
    QVERIFY(notes.at(0).contains(QStringLiteral("does not know it")));
    QVERIFY(notes.at(1).contains(QStringLiteral("no section of the manual shows Gravity")));

    // A picture that cannot be drawn leaves no figure behind, and says so.
    in.draw = [](const QString&, const QStringList&) { return std::optional<Picture>(); };
    // Both references are now to known names, but nothing can be drawn: both placeholders vanish,
    // so the page is empty.
    notes.clear();
    QCOMPARE(fillManual(QStringLiteral("@PICTURE RS_start@@PICTURE Gravity@"), in, &notes),
             QString());
    QCOMPARE(notes.size(), 2);
    QVERIFY(notes.first().contains(QStringLiteral("could not be drawn")));
}

// Each @IMAGE path alt@ asks imageSize once, in page order. A known size fills width and height.
// In the alt text, quotes and '&' become entities and the line break with its indentation becomes
// one blank. The literal "%1" must come through as text. An image with no size leaves nothing
// behind and one note.
void TestDocs::fillsImagesWithTheirSize() {
    ManualInput in;
    QVERIFY(parseHelp(QStringLiteral("Usage: r C\n"), in.help));
    QStringList asked;
    in.imageSize = [&asked](const QString& src) -> std::optional<QSize> {
        asked << src;
        if (src == QLatin1String("manual/panel.png")) return QSize(890, 416);
        return std::nullopt;
    };
    QStringList notes;
    const QString page =
        fillManual(QStringLiteral("<figure>@IMAGE manual/panel.png The \"window\" & its\n"
                                  "  panel at 100%1@</figure>|@IMAGE manual/gone.png Gone@|"),
                   in, &notes);
    QCOMPARE(asked, (QStringList{"manual/panel.png", "manual/gone.png"}));
    // Its size from the file, the alt text escaped and on one line; an image
    // that was not made leaves nothing behind, and says so.
    QCOMPARE(page, QStringLiteral("<figure><img src=\"manual/panel.png\" width=\"890\" "
                                  "height=\"416\" alt=\"The &quot;window&quot; &amp; its panel "
                                  "at 100%1\"/></figure>||"));
    QCOMPARE(notes, QStringList{"no image manual/gone.png: it was not made"});
}

// pictureFormats holds lines of "ending TAB description". @PICTURE_FORMATS@ becomes one table row
// per line, with the description HTML-escaped. @PICTURE_ENDINGS@ becomes the endings in <code>,
// joined by ", ". The notes pointer may be null.
void TestDocs::fillsThePictureFormats() {
    ManualInput in;
    QVERIFY(parseHelp(QStringLiteral("Usage: r C\n"), in.help));
    in.pictureFormats = QStringLiteral(".a\tone & <two>\n.b\tthree\n");
    QCOMPARE(
        fillManual(QStringLiteral("<table>\n@PICTURE_FORMATS@\n</table>|@PICTURE_ENDINGS@"), in,
                   nullptr),
        QStringLiteral("<table>\n<tr><td><code>.a</code></td><td>one &amp; &lt;two&gt;</td></tr>\n"
                       "<tr><td><code>.b</code></td><td>three</td></tr>\n</table>|"
                       "<code>.a</code>, <code>.b</code>"));
    // The renderer lists a line for each of its formats, none of them in --help.
    QString out, err;
    QTextStream o(&out), e(&err);
    // --list-formats must print at least two lines, each a dotted lower-case ending, one tab, and
    // a description without tabs. This is the text that pictureFormats is given.
    QCOMPARE(runRenderer({QStringLiteral("--list-formats")}, o, e), 0);
    o.flush();
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 2);
    for (const QString& line : lines)
        QVERIFY2(
            QRegularExpression(QStringLiteral("^\\.[a-z0-9]+\t[^\t]+$")).match(line).hasMatch(),
            qPrintable(line));
    // The option works but stays out of --help.
    QVERIFY(!rendererHelp().contains(QStringLiteral("list-formats")));
}

// @HELP_REFERENCE@ renders the whole --help as HTML. The usage becomes a synopsis paragraph, and
// options become <dt> terms with names in <code> and values in <var>. Each command term links to
// the anchor named by its object, and the exit status becomes its own list.
void TestDocs::referenceLinksCommandsToTheirSections() {
    ManualInput in;
    QVERIFY(parseHelp(rendererHelp(), in.help));
    // Every picture command's object-to-render mapping is given, so each command in --help has a
    // link target.
    for (const Command* c : pictureCommands())
        in.renderNames.insert(QLatin1String(c->object), QLatin1String(c->render));
    const QString page = fillManual(QStringLiteral("@HELP_REFERENCE@"), in, nullptr);
    QVERIFY(page.startsWith(
        QStringLiteral("<p class=\"synopsis\"><code>tolvane-render COMMAND [options]</code></p>")));
    QVERIFY(page.contains(QStringLiteral("<dt><code>--set</code> <var>NAME=TEXT</var></dt><dd>")));
    QVERIFY(page.contains(QStringLiteral("<dt><code>-h</code>, <code>--help</code></dt><dd>")));
    for (const Command* c : pictureCommands())
        QVERIFY2(page.contains(QStringLiteral("<dt><code>%1</code></dt><dd><a href=\"#%2\">")
                                   .arg(QLatin1String(c->render), QLatin1String(c->object))),
                 c->render);
    QVERIFY(page.contains(QStringLiteral("<h4>Exit status</h4>")));
    QVERIFY(page.contains(QStringLiteral("<dt><code>2</code></dt><dd>usage error</dd>")));
    // Angle brackets of the help are text, never markup.
    QVERIFY(!page.contains(QStringLiteral("<NAME")));
    QVERIFY(!page.contains(QStringLiteral("<FILE")));
}

// Each row gives a SOURCE_DATE_EPOCH value and the expected date. An unset, non-numeric or
// negative value, or one past year 9999, gives the fallback passed in. Blanks around the number
// are trimmed. 1781308800 is 20617 × 86400, a UTC midnight, so the value one second earlier must
// fall on the previous day whatever the local time zone.
void TestDocs::pageDate_data() {
    QTest::addColumn<QByteArray>("epoch"); // SOURCE_DATE_EPOCH as the build finds it
    QTest::addColumn<QString>("date");
    QTest::newRow("unset") << QByteArray() << "2026-12-13";
    QTest::newRow("the epoch") << QByteArray("0") << "1970-01-01";
    QTest::newRow("a day, in UTC") << QByteArray("1781308799") << "2026-06-12";
    QTest::newRow("next second") << QByteArray("1781308800") << "2026-06-13";
    QTest::newRow("blanks around") << QByteArray(" 1781308800\n") << "2026-06-13";
    QTest::newRow("no number") << QByteArray("yesterday") << "2026-12-13";
    QTest::newRow("negative") << QByteArray("-1") << "2026-12-13";
    QTest::newRow("beyond year 9999") << QByteArray("253402300800") << "2026-12-13";
}

void TestDocs::pageDate() {
    QFETCH(QByteArray, epoch);
    QFETCH(QString, date);
    // The second argument is the date used whenever the epoch cannot be used.
    QCOMPARE(tolvane::docs::pageDate(epoch, QStringLiteral("2026-12-13")), date);
}

// simpleManPage replaces every @DATE@ and @VERSION@, each of which appears twice here. The
// version's hyphen becomes \- while the date's hyphens stay as they are.
void TestDocs::simplePageFillsVersionAndDate() {
    QCOMPARE(tolvane::docs::simpleManPage(
                 QStringLiteral(".TH T 1 \"@DATE@\" \"t @VERSION@\"\n@DATE@ @VERSION@\n"),
                 QStringLiteral("0.2.0-rc"), QStringLiteral("2026-12-13")),
             QStringLiteral(".TH T 1 \"2026-12-13\" \"t 0.2.0\\-rc\"\n2026-12-13 0.2.0\\-rc\n"));
}

// No QApplication object is created; none of these tests uses widgets.
QTEST_APPLESS_MAIN(TestDocs)
#include "tst_docs.moc"
