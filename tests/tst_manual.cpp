// The manual and the manual page as the build made them: well-formed, every
// menu item and picture command described, every picture drawn by
// tolvane-render, every link and image in place, the renderer's reference
// and manual page saying what --help says, their examples working, and the
// picture of the parameter panel the window itself.
#include "RenderInProcess.h"

#include "app/CommandTable.h"
#include "core/WindowGeometry.h"
#include "docs/HelpText.h"
#include "render/Renderer.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using namespace tolvane;

namespace {

// Just enough of a document tree to ask the manual questions.
struct Node {
    QString name;
    QXmlStreamAttributes attrs;
    QList<std::shared_ptr<Node>> children;
    QString ownText; // text directly inside, for leaves
    Node* parent = nullptr;

    // A missing attribute gives an empty string, which is why callers test isEmpty() before
    // treating a value as an id.
    QString attr(const char* a) const { return attrs.value(QLatin1String(a)).toString(); }
    // The text as a reader sees it: blocks and cells apart, inline parts joined.
    QString text() const {
        // Block elements are padded with a space on each side, so two cells "a" and "b" give " a
        // b " rather than "ab"; simplified() later collapses the runs.
        static const QStringList blocks = {"p",  "pre", "dt", "dd", "td", "th", "tr",
                                           "li", "h1",  "h2", "h3", "h4", "dl", "figcaption"};
        // Element nodes have an empty ownText and text nodes have no children, so this recursion
        // ends at the text leaves.
        QString t = ownText;
        for (const auto& c : children)
            t += blocks.contains(c->name) ? QLatin1Char(' ') + c->text() + QLatin1Char(' ')
                                          : c->text();
        return t;
    }
    // Visits depth first, a node before its children, and cannot stop early: callers that want one
    // match guard with their own flag.
    template <typename F> void walk(F&& f) const {
        f(*this);
        for (const auto& c : children)
            c->walk(f);
    }
};

// Trims both ends and turns every run of whitespace, line breaks included, into one space.
// Comparisons with the manual rely on this after the padding in text().
QString simplified(const QString& s) {
    return s.simplified();
}

// The menu shows "Rest Source(&R) ..." as "Rest Source(R) ...".
QString shownCaption(const char* caption) {
    // Removes every '&', not only the accelerator marker, so a caption written with "&&" would
    // lose both.
    return QString::fromUtf8(caption).remove(QLatin1Char('&'));
}

using Run = test::Result;

// The result's status, out and err are what the tests read.
Run runRender(const QStringList& args) {
    return test::renderInProcess(args);
}

} // namespace

class TestManual : public QObject {
    Q_OBJECT
  private slots:
    // Parses the manual and the renderer's help once; every other slot works on root_ and help_
    // and never reparses.
    void initTestCase();
    void isWellFormed();
    void everyMenuItemIsInTheMenuTable_data();
    void everyMenuItemIsInTheMenuTable();
    void everyPictureIsDrawnByTheRenderer_data();
    void everyPictureIsDrawnByTheRenderer();
    void imagesAndLinksResolve();
    void rendererReferenceIsTheHelp();
    void engineLineIsExplained();
    void manPageSaysWhatHelpSays();
    void examplesRun_data();
    void examplesRun();
    void panelPictureIsTheWindow();

  private:
    // Returns the first node in document order whose id matches, or null when there is none.
    const Node* byId(const QString& id) const;
    // The nodes after a heading up to the next heading of its level or above.
    QList<const Node*> section(const QString& id) const;
    // Gives an empty string when man cannot be run or fails, and the caller reports that.
    QString manText();

    // Both paths come from macros fixed at compile time, so the tests read the files of the build
    // that compiled them.
    QString build_ = QStringLiteral(TOLVANE_BUILD_DIR);
    QString options_ = QStringLiteral(TOLVANE_SOURCE_DIR "/resources/Option.dat");
    QByteArray html_;
    // The root is a synthetic node with no name or attributes. Its children are the document's
    // top-level nodes.
    std::shared_ptr<Node> root_;
    // Stays empty when parsing succeeded. A parse error is recorded here instead of failing
    // initTestCase, so the other tests still run on the tree built up to the error.
    QString xmlError_;
    docs::HelpText help_;
    // Holds freshly rendered files, and is the working directory while examples run.
    QTemporaryDir tmp_;
};

void TestManual::initTestCase() {
    QVERIFY(tmp_.isValid());
    QFile f(build_ + QStringLiteral("/tolvaneman.htm"));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    html_ = f.readAll();

    // Builds the tree with `at` as the open element: a start tag appends a child and descends, and
    // an end tag climbs back to the parent.
    QXmlStreamReader xml(html_);
    root_ = std::make_shared<Node>();
    Node* at = root_.get();
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Children are heap-allocated and shared, so the raw parent pointers stay valid as the
            // lists grow.
            auto n = std::make_shared<Node>();
            n->name = xml.name().toString();
            n->attrs = xml.attributes();
            n->parent = at;
            at->children.append(n);
            at = n.get();
            break;
        }
        case QXmlStreamReader::EndElement:
            at = at->parent;
            break;
        case QXmlStreamReader::Characters: {
            // Character data, including whitespace between tags, becomes a nameless text child of
            // the open element.
            auto t = std::make_shared<Node>();
            t->ownText = xml.text().toString();
            t->parent = at;
            at->children.append(t);
            break;
        }
        default:
            break;
        }
    }
    // On an error the reader stops, and the partial tree is kept.
    if (xml.hasError())
        xmlError_ = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());

    // The help is taken from the renderer in this process and split into usage, description and
    // blocks, which the reference and man-page tests compare against.
    QString out = runRender({QStringLiteral("--help")}).out;
    QVERIFY(docs::parseHelp(out, help_));
}

const Node* TestManual::byId(const QString& id) const {
    const Node* found = nullptr;
    root_->walk([&](const Node& n) {
        // Without the !found guard, the last matching node would win.
        if (!found && n.attr("id") == id) found = &n;
    });
    return found;
}

// Works on siblings only, so only nodes sharing the heading's parent are collected. After an h3 it
// stops at the next h2 or h3; after any other heading it stops only at the next h2. For example,
// an h2 at child 3 with the next h2 at child 9 gives children 4 to 8, text nodes included.
QList<const Node*> TestManual::section(const QString& id) const {
    const Node* heading = byId(id);
    QList<const Node*> nodes;
    // An unknown id, or an id on the synthetic root, gives an empty section.
    if (!heading || !heading->parent) return nodes;
    const QStringList ends =
        heading->name == QLatin1String("h3") ? QStringList{"h2", "h3"} : QStringList{"h2"};
    bool in = false;
    for (const auto& c : heading->parent->children) {
        if (c.get() == heading) {
            in = true;
            continue;
        }
        if (in && ends.contains(c->name)) break;
        if (in) nodes << c.get();
    }
    return nodes;
}

void TestManual::isWellFormed() {
    QVERIFY2(xmlError_.isEmpty(), qPrintable(xmlError_));
    // Checks the raw bytes, so even whitespace before the doctype fails.
    QVERIFY(html_.startsWith("<!DOCTYPE html>"));
    // The check covers the whole file, text and attributes alike, so a literal '@' anywhere fails
    // it.
    QVERIFY(!html_.contains('@')); // every placeholder filled
    // Ids are unique.
    QSet<QString> ids;
    root_->walk([&](const Node& n) {
        const QString id = n.attr("id");
        if (id.isEmpty()) return;
        // A failing QVERIFY only returns from the lambda, so the walk goes on, but the test is
        // already marked failed.
        QVERIFY2(!ids.contains(id), qPrintable(id));
        ids.insert(id);
    });
}

void TestManual::everyMenuItemIsInTheMenuTable_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("under");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    // One data row per menu item, named after its object.
    for (const Command& c : commandTable())
        if (c.kind == Command::Kind::Item)
            QTest::newRow(c.object) << QString::fromLatin1(c.object) << QString::fromLatin1(c.under)
                                    << shownCaption(c.caption) << QString::fromLatin1(c.shortcut);
}

void TestManual::everyMenuItemIsInTheMenuTable() {
    QFETCH(QString, object);
    QFETCH(QString, under);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    const Node* table = byId(QStringLiteral("menu-table"));
    QVERIFY(table);
    // Its row: menu, caption as the menu shows it, key, and a link.
    const Node* row = nullptr;
    // Finds the first row with exactly four td cells whose caption cell matches and whose menu
    // cell ends with the menu's shown caption. "ends with" lets the menu cell carry text before
    // the caption.
    table->walk([&](const Node& n) {
        if (n.name != QLatin1String("tr") || row) return;
        QStringList cells;
        for (const auto& c : n.children)
            if (c->name == QLatin1String("td")) cells << simplified(c->text());
        if (cells.size() == 4 && cells.at(1) == caption &&
            cells.at(0).endsWith(shownCaption(findCommand(under)->caption)))
            row = &n;
    });
    QVERIFY2(row, qPrintable(caption));
    // The cells are collected again for the found row, and link ends up as the href of the last
    // anchor in any of its cells.
    QStringList cells;
    QString link;
    for (const auto& c : row->children)
        if (c->name == QLatin1String("td")) {
            cells << simplified(c->text());
            c->walk([&](const Node& n) {
                if (n.name == QLatin1String("a")) link = n.attr("href");
            });
        }
    // After simplification the key cell must equal the table's shortcut text exactly.
    QCOMPARE(cells.at(2), shortcut);
    const Command* menu = findCommand(under);
    QVERIFY(menu);
    QVERIFY2(cells.at(0).endsWith(shownCaption(menu->caption)), qPrintable(cells.at(0)));
    // The link leads to the item's own section, or to its menu's.
    QVERIFY2(link == QLatin1Char('#') + object || link == QLatin1Char('#') + under,
             qPrintable(link));
    // mid(1) drops the leading '#', so the target id must exist somewhere in the manual.
    QVERIFY2(byId(link.mid(1)), qPrintable(link));
}

void TestManual::everyPictureIsDrawnByTheRenderer_data() {
    QTest::addColumn<QString>("render");
    QTest::addColumn<QString>("object");
    // One row per picture command, named after its renderer name.
    for (const Command* c : pictureCommands())
        QTest::newRow(c->render) << QString::fromLatin1(c->render)
                                 << QString::fromLatin1(c->object);
}

void TestManual::everyPictureIsDrawnByTheRenderer() {
    QFETCH(QString, render);
    QFETCH(QString, object);
    // Its section, and in it its picture with the defaults.
    const Node* section = byId(object);
    QVERIFY2(section, qPrintable(object));
    QList<const Node*> images;
    // A picture belongs to the command when the first word of its data-render equals the renderer
    // name.
    root_->walk([&](const Node& n) {
        if (n.name == QLatin1String("img") &&
            n.attr("data-render").section(QLatin1Char(' '), 0, 0) == render)
            images << &n;
    });
    QVERIFY2(!images.isEmpty(), qPrintable(render));
    // A picture counts as the defaults when its data-render holds the name alone, with no
    // arguments.
    bool defaults = false;
    for (const Node* img : images) {
        // The words are passed to the renderer as they stand, with the name first, so data-render
        // must be separated by single spaces.
        const QStringList args = img->attr("data-render").split(QLatin1Char(' '));
        defaults = defaults || args.size() == 1;
        const QString src = img->attr("src");
        // A vector file must declare a viewBox equal to the img's width and height attributes, and
        // must then equal a fresh render byte for byte.
        if (src.endsWith(QLatin1String(".svg"))) {
            // A vector picture: byte for byte what the renderer writes now.
            QFile shownFile(build_ + QLatin1Char('/') + src);
            QVERIFY(shownFile.open(QIODevice::ReadOnly));
            const QByteArray bytes = shownFile.readAll();
            QVERIFY(bytes.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"")
                                       .arg(img->attr("width"), img->attr("height"))
                                       .toUtf8()));
            const QString fresh = tmp_.filePath(QFileInfo(src).fileName());
            // A fixed seed and the options file from the sources make the fresh render repeatable,
            // so it can match the file the build made.
            const Run r =
                runRender(args + QStringList{QStringLiteral("--seed"), QStringLiteral("1"),
                                             QStringLiteral("--options"), options_,
                                             QStringLiteral("--out"), fresh});
            QVERIFY2(r.status == 0, qPrintable(r.err));
            QFile freshFile(fresh);
            QVERIFY(freshFile.open(QIODevice::ReadOnly));
            QCOMPARE(freshFile.readAll(), bytes);
            continue;
        }
        const QImage shown(build_ + QLatin1Char('/') + src);
        QVERIFY2(!shown.isNull(), qPrintable(img->attr("src")));
        QCOMPARE(img->attr("width").toInt(), shown.width());
        QCOMPARE(img->attr("height").toInt(), shown.height());
        // A labelled picture has its band under the 624 x 400 picture.
        QCOMPARE(shown.width(), 624);
        QVERIFY(args.contains(QStringLiteral("--labels")) ? shown.height() > 400
                                                          : shown.height() == 400);
        // Pixel for pixel what the renderer draws now.
        const QString fresh = tmp_.filePath(render + QStringLiteral(".png"));
        const Run r = runRender(args + QStringList{QStringLiteral("--seed"), QStringLiteral("1"),
                                                   QStringLiteral("--options"), options_,
                                                   QStringLiteral("--out"), fresh});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Both images are converted to RGB32 first, so only the pixel colours are compared, not
        // the file's pixel format.
        QVERIFY(QImage(fresh).convertToFormat(QImage::Format_RGB32) ==
                shown.convertToFormat(QImage::Format_RGB32));
    }
    QVERIFY2(defaults, "no picture with the defaults");
}

void TestManual::imagesAndLinksResolve() {
    QSet<QString> ids, sources;
    QStringList links;
    root_->walk([&](const Node& n) {
        // Ids, links and sources are gathered in one walk and checked only afterwards, so a link
        // to a later section still resolves.
        if (!n.attr("id").isEmpty()) ids.insert(n.attr("id"));
        if (n.name == QLatin1String("a")) links << n.attr("href");
        if (n.name == QLatin1String("img")) {
            sources.insert(n.attr("src"));
            // Every img needs a non-empty alt text.
            QVERIFY2(!n.attr("alt").isEmpty(), qPrintable(n.attr("src")));
        }
    });
    for (const QString& l : links) {
        QVERIFY2(l.startsWith(QLatin1Char('#')), qPrintable(l)); // no link leaves the manual
        QVERIFY2(ids.contains(l.mid(1)), qPrintable(l));
    }
    for (const QString& src : sources) {
        // Sources are relative to the build directory and must lie under manual/.
        QVERIFY2(src.startsWith(QLatin1String("manual/")), qPrintable(src));
        QVERIFY2(QFile::exists(build_ + QLatin1Char('/') + src), qPrintable(src));
    }
    // No picture of an earlier build lies beside them, to be installed unseen.
    const QStringList files =
        QDir(build_ + QStringLiteral("/manual"))
            .entryList({QStringLiteral("*.png"), QStringLiteral("*.svg"), QStringLiteral("*.gif")},
                       QDir::Files);
    // Together with the count check, this makes the image files in manual/ and the set of sources
    // equal. A source with another extension would make the counts differ.
    for (const QString& f : files)
        QVERIFY2(sources.contains(QStringLiteral("manual/") + f), qPrintable(f));
    QCOMPARE(qsizetype(files.size()), sources.size());
    // Every section the contents list names is there.
    const Node* toc = byId(QStringLiteral("contents"));
    QVERIFY(toc);
}

void TestManual::rendererReferenceIsTheHelp() {
    const Node* ref = byId(QStringLiteral("render-reference"));
    QVERIFY(ref);
    // The whole reference element becomes one simplified string, and each part of the help must
    // appear in it as a substring.
    const QString text = simplified(ref->text());
    QVERIFY(text.contains(help_.usage));
    QVERIFY(text.contains(help_.description));
    int entries = 0;
    // Three kinds of block: lists of terms, plain paragraphs, and titled blocks whose text may
    // hold numbered items.
    for (const docs::HelpBlock& b : help_.blocks) {
        if (b.kind == docs::HelpBlock::Kind::List) {
            for (const docs::HelpEntry& e : b.entries) {
                ++entries;
                QString term = e.term;
                // Angle brackets are dropped, so a term such as "--seed <n>" is looked for as
                // "--seed n".
                term.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
                QVERIFY2(text.contains(simplified(term + QLatin1Char(' ') + e.text)),
                         qPrintable(e.term));
            }
        } else if (b.kind == docs::HelpBlock::Kind::Plain) {
            QVERIFY2(text.contains(b.text), qPrintable(b.text));
        } else {
            QVERIFY2(text.contains(docs::plainLabel(b.title)), qPrintable(b.title));
            for (const docs::HelpEntry& e : docs::numberedItems(b.text))
                QVERIFY2(text.contains(e.term + QLatin1Char(' ') + e.text), qPrintable(e.text));
            // A titled block without numbered items must appear as its whole text.
            if (docs::numberedItems(b.text).isEmpty())
                QVERIFY2(text.contains(b.text), qPrintable(b.text));
        }
    }
    // More than 20 entries guards against a help parse that silently found almost nothing.
    QVERIFY(entries > 20);
}

void TestManual::engineLineIsExplained() {
    // The words of the engine line that --help shows, each explained.
    QString line;
    // The last plain block containing "engine=" is taken as the engine line.
    for (const docs::HelpBlock& b : help_.blocks)
        if (b.kind == docs::HelpBlock::Kind::Plain && b.text.contains(QLatin1String("engine=")))
            line = b.text;
    QVERIFY(!line.isEmpty());
    const Node* dl = byId(QStringLiteral("engine-line"));
    QVERIFY(dl);
    QStringList explained;
    QString endText;
    QString lastTerm;
    // Only the direct children of the dl are read: each dt adds a term, and the dd after the term
    // "end" is kept as endText.
    for (const auto& c : dl->children) {
        if (c->name == QLatin1String("dt")) lastTerm = simplified(c->text());
        if (c->name == QLatin1String("dt")) explained << lastTerm;
        if (c->name == QLatin1String("dd") && lastTerm == QLatin1String("end")) endText = c->text();
    }
    // Matches key=value pairs, where the value runs up to whitespace.
    QRegularExpression key(QStringLiteral("(\\w+)=(\\S+)"));
    auto it = key.globalMatch(line);
    int keys = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        ++keys;
        QVERIFY2(explained.contains(m.captured(1)), qPrintable(m.captured(1)));
        // For "end=a|b." the values become "a" and "b" once every dot is removed, and endText must
        // contain "a:" and "b:".
        if (m.captured(1) == QLatin1String("end"))
            for (QString v : m.captured(2).split(QLatin1Char('|'))) {
                v.remove(QLatin1Char('.'));
                QVERIFY2(endText.contains(v + QLatin1Char(':')), qPrintable(v));
            }
    }
    // Every key in the line must be explained and no dt may be extra. A key that occurs twice in
    // the line would count twice.
    QCOMPARE(keys, int(explained.size()));
}

QString TestManual::manText() {
    QProcess man;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The wide page width keeps man from wrapping long lines, so help sentences stay whole for the
    // substring checks.
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("250"));
    env.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
    man.setProcessEnvironment(env);
    man.start(QStringLiteral("man"),
              {QStringLiteral("-l"), build_ + QStringLiteral("/tolvane-render.1")});
    // Waits up to 60 seconds. A timeout or a non-zero exit gives an empty string.
    if (!man.waitForFinished(60000) || man.exitCode() != 0) return {};
    QString text = QString::fromUtf8(man.readAllStandardOutput());
    // Bold and underline as overstrikes, or as terminal colours.
    text.remove(QRegularExpression(QStringLiteral(".\\x08")));
    // Removes colour and style escape sequences such as ESC[1m.
    text.remove(QRegularExpression(QStringLiteral("\\x1b\\[[0-9;]*m")));
    return text;
}

void TestManual::manPageSaysWhatHelpSays() {
    const QString page = manText();
    QVERIFY2(!page.isEmpty(), "man -l could not show the built manual page");
    const QString text = simplified(page);
    // The header must come first, before any other text.
    QVERIFY(text.startsWith(QStringLiteral("TOLVANE-RENDER(1)")));
    QVERIFY(text.contains(QStringLiteral("NAME tolvane-render - draw a picture of Tolvane")));
    QVERIFY(text.contains(QStringLiteral("SYNOPSIS ") + help_.usage));
    QVERIFY(text.contains(help_.description));
    for (const docs::HelpBlock& b : help_.blocks) {
        if (b.kind == docs::HelpBlock::Kind::List) {
            // List titles are looked for in upper case, the way the page shows its headings.
            QVERIFY2(text.contains(docs::plainLabel(b.title).toUpper()), qPrintable(b.title));
            for (const docs::HelpEntry& e : b.entries) {
                QString term = e.term;
                term.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
                QVERIFY2(text.contains(simplified(term + QLatin1Char(' ') + e.text)),
                         qPrintable(e.term));
            }
        } else if (b.kind == docs::HelpBlock::Kind::Plain) {
            QVERIFY2(text.contains(b.text), qPrintable(b.text));
        } else {
            QVERIFY2(text.contains(docs::plainLabel(b.title).toUpper()), qPrintable(b.title));
            for (const docs::HelpEntry& e : docs::numberedItems(b.text))
                QVERIFY2(text.contains(e.term + QLatin1Char(' ') + e.text), qPrintable(e.text));
            if (docs::numberedItems(b.text).isEmpty())
                QVERIFY2(text.contains(b.text), qPrintable(b.text));
        }
    }
    // The check is case-sensitive, so only the upper-case word is ruled out.
    QVERIFY(text.contains(QStringLiteral("VERSION")) == false);
    QVERIFY(text.contains(QStringLiteral("tolvane-render ") + QStringLiteral(TOLVANE_VERSION)));
    // The installed copy is the same page, compressed.
    QProcess gz;
    // Decompresses to standard output, and the bytes must equal the plain page.
    gz.start(QStringLiteral("gzip"),
             {QStringLiteral("-dc"), build_ + QStringLiteral("/tolvane-render.1.gz")});
    QVERIFY(gz.waitForFinished(60000));
    QFile plain(build_ + QStringLiteral("/tolvane-render.1"));
    QVERIFY(plain.open(QIODevice::ReadOnly));
    QCOMPARE(gz.readAllStandardOutput(), plain.readAll());
}

void TestManual::examplesRun_data() {
    QTest::addColumn<QStringList>("args");
    // The manual page's examples.
    QFile man(build_ + QStringLiteral("/tolvane-render.1"));
    QVERIFY(man.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(man.readAll());
    // Takes the text from the first ".SH EXAMPLES" to the next ".SH ". Without that heading this
    // is empty, and the count check below fails.
    const QString examples =
        page.section(QStringLiteral(".SH EXAMPLES"), 1).section(QStringLiteral(".SH "), 0, 0);
    int n = 0;
    for (QString line : examples.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String(".B tolvane\\-render "))) continue;
        // For ".B tolvane\-render rest\-source \-\-out a.png", the words become "rest-source",
        // "--out" and "a.png" once the program name is removed below.
        line = line.mid(3).replace(QLatin1String("\\-"), QLatin1String("-"));
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        words.removeFirst();
        QTest::newRow(qPrintable(QStringLiteral("man %1").arg(++n))) << words;
    }
    // A failing check in a _data function stops it, so later sources give no rows.
    QVERIFY(n >= 3);
    // The manual's, in the renderer's chapter.
    const Node* chapter = nullptr;
    // Unlike byId, this walk lets the last node with the id "render" win.
    root_->walk([&](const Node& nd) {
        if (nd.attr("id") == QLatin1String("render")) chapter = &nd;
    });
    QVERIFY(chapter);
    // The examples stand in the <pre> blocks after the chapter's heading.
    bool inChapter = false;
    int m = 0;
    // Collects pre blocks from the chapter's heading up to the next h2 among its siblings. Blocks
    // before the heading are skipped.
    for (const auto& c : chapter->parent->children) {
        if (c.get() == chapter)
            inChapter = true;
        else if (c->name == QLatin1String("h2"))
            inChapter = false;
        if (!inChapter || c->name != QLatin1String("pre")) continue;
        for (const QString& line : c->text().split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("tolvane-render "))) continue;
            QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            words.removeFirst();
            QTest::newRow(qPrintable(QStringLiteral("manual %1").arg(++m))) << words;
        }
    }
    QVERIFY(m >= 3);
    // The parameter panel's: the renderer drawing the panel's picture.
    int k = 0;
    // Takes only the panel section's own pre blocks, as section() bounds them.
    for (const Node* c : section(QStringLiteral("ParameterPanel"))) {
        if (c->name != QLatin1String("pre")) continue;
        for (const QString& line : c->text().split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("tolvane-render "))) continue;
            QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            words.removeFirst();
            QTest::newRow(qPrintable(QStringLiteral("panel %1").arg(++k))) << words;
        }
    }
    QVERIFY(k >= 1);
}

void TestManual::examplesRun() {
    QFETCH(QStringList, args);
    // The working directory is switched to tmp_, so relative --out and --points paths land there.
    // It is restored before the status check, so a failure leaves it unchanged.
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp_.path()));
    const bool parameters = args.contains(QLatin1String("--list-parameters"));
    const bool lists = args.contains(QLatin1String("--list")) || parameters;
    // Listing commands run exactly as written. Drawing commands get the fixed seed and the options
    // file appended.
    const Run r =
        runRender(lists ? args
                        : args + QStringList{QStringLiteral("--seed"), QStringLiteral("1"),
                                             QStringLiteral("--options"), options_});
    QDir::setCurrent(cwd);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A drawing run may print only engine lines or "cancelled".
        QVERIFY2(lists || line.startsWith(QLatin1String("engine=")) ||
                     line == QLatin1String("cancelled"),
                 qPrintable(line));
        // A field: the option, name, kind, unit and range.
        if (parameters) QVERIFY2(line.count(QLatin1Char('\t')) == 4, qPrintable(line));
    }
    if (parameters) QVERIFY(!r.out.isEmpty());
    // Each file named after --out or --points must now exist in tmp_.
    for (int i = 0; i + 1 < args.size(); ++i)
        if (args.at(i) == QLatin1String("--out") || args.at(i) == QLatin1String("--points"))
            QVERIFY2(QFile::exists(tmp_.filePath(args.at(i + 1))), qPrintable(args.at(i + 1)));
}

void TestManual::panelPictureIsTheWindow() {
    // The picture in the panel's section, as the build made it.
    const Node* img = nullptr;
    for (const Node* c : section(QStringLiteral("ParameterPanel")))
        c->walk([&](const Node& n) {
            if (n.name == QLatin1String("img") &&
                n.attr("src") == QLatin1String("manual/parameter-panel.png"))
                img = &n;
        });
    QVERIFY2(img, "no picture of the panel in its section");
    QVERIFY(!img->attr("alt").isEmpty());
    const QImage shot(build_ + QStringLiteral("/manual/parameter-panel.png"));
    QVERIFY(!shot.isNull());
    QCOMPARE(img->attr("width").toInt(), shot.width());
    QCOMPARE(img->attr("height").toInt(), shot.height());

    // The window: under the menu bar the drawing area at the left, 624
    // pixels wide and as high as the window's frame leaves it, showing the
    // rest source as the renderer draws it from the presets at that size;
    // the panel beside it.
    const QSize area(624, shot.height() - menuBarHeight(96));
    QVERIFY2(area.height() > 360 && area.height() <= 400,
             qPrintable(QString::number(shot.height())));
    // The panel beside the area must be more than 200 pixels wide.
    QVERIFY2(shot.width() > area.width() + 200, qPrintable(QString::number(shot.width())));
    const QString fresh = tmp_.filePath(QStringLiteral("panel-rest-source.png"));
    // No --seed is passed here, so the comparison holds only if this picture comes out the same
    // without one.
    const Run r = runRender({QStringLiteral("rest-source"), QStringLiteral("--options"), options_,
                             QStringLiteral("--size"),
                             QStringLiteral("%1x%2").arg(area.width()).arg(area.height()),
                             QStringLiteral("--out"), fresh});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // Takes the bottom-left rectangle of the area's size, the part below the menu bar.
    const QImage drawn = shot.copy(QRect(QPoint(0, shot.height() - area.height()), area));
    QVERIFY(drawn.convertToFormat(QImage::Format_RGB32) ==
            QImage(fresh).convertToFormat(QImage::Format_RGB32));
    // The panel is everything right of the area, at full height.
    const QImage panel =
        shot.copy(QRect(area.width(), 0, shot.width() - area.width(), shot.height()))
            .convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    // Every second pixel in each direction is sampled. More than 8 distinct colours means the
    // panel was drawn rather than left blank.
    for (int y = 0; y < panel.height(); y += 2)
        for (int x = 0; x < panel.width(); x += 2)
            colours.insert(panel.pixel(x, y));
    QVERIFY2(colours.size() > 8, "the panel shows nothing");
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
