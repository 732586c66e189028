/*
 * Fills the HTML manual's template. Each @PICTURE placeholder is looked up in the
 * object-to-renderer table, drawn through the caller's draw function and replaced by a figure.
 * Each @IMAGE placeholder gets its size from imageSize. The help reference, the picture-format
 * table and the version follow. Problems go to the caller's notes instead of stopping the fill: an
 * unknown object, a picture not drawn, a missing image, and a renderer that no picture placeholder
 * names. Terms are marked up as in the man page, with <code> and <var> in place of roff fonts.
 */
#include "docs/ManualHtml.h"

#include <QRegularExpression>
#include <QSet>

namespace tolvane::docs {

QString htmlEscape(const QString& text) {
    // Escapes <, >, & and the double quote, so the result also fits inside a double-quoted
    // attribute.
    return text.toHtmlEscaped();
}

QList<PictureRef> pictureRefs(const QString& templ) {
    // The object is letters, digits and underscores. Everything up to the closing @ is the
    // arguments, split at blanks, so an argument cannot contain '@'.
    static const QRegularExpression re(QStringLiteral("@PICTURE\\s+([A-Za-z_0-9]+)([^@]*)@"));
    QList<PictureRef> refs;
    auto it = re.globalMatch(templ);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        refs.append({m.captured(0), m.captured(1),
                     m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)});
    }
    return refs;
}

QString pictureFile(const QString& render, const QStringList& args) {
    QString name = render;
    for (const QString& a : args) {
        if (a == kVectorPicture) continue;
        QString part = a;
        // Each run of characters other than letters, digits, '.', '=' and '-' becomes one '-', and
        // then each '=' becomes '-' too: "--out=a b" gives "--out-a-b".
        part.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.=-]+")), QStringLiteral("-"));
        part.replace(QLatin1Char('='), QLatin1Char('-'));
        // A part that already starts with '-' is joined without another one, so options keep their
        // own dashes.
        name += (part.startsWith(QLatin1Char('-')) ? QString() : QStringLiteral("-")) + part;
    }
    // --svg never appears in the name; it only chooses the ending.
    return name + (args.contains(kVectorPicture) ? QStringLiteral(".svg") : QStringLiteral(".png"));
}

QHash<QString, QString> renderNames(const QString& listOutput) {
    QHash<QString, QString> names;
    for (const QString& line : listOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only lines of exactly two words count. A later line for the same object replaces an
        // earlier one.
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.size() == 2) names.insert(w.at(1), w.at(0));
    }
    return names;
}

namespace {

// "--set <NAME=TEXT>": option names as code, <ARG> parts as variables.
QString htmlTerm(const QString& term) {
    // Same tokens as the man page's terms: "--set <NAME=TEXT>" gives <code>--set</code>
    // <var>NAME=TEXT</var>. A bare "<>" produces nothing here.
    static const QRegularExpression token(QStringLiteral("<([^>]*)>|([^\\s<,]+)|([\\s,]+)"));
    QString out;
    auto it = token.globalMatch(term);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0)
            out += QStringLiteral("<var>%1</var>").arg(htmlEscape(m.captured(1)));
        else if (m.capturedLength(2) > 0)
            out += QStringLiteral("<code>%1</code>").arg(htmlEscape(m.captured(2)));
        else
            out += htmlEscape(m.captured(3));
    }
    return out;
}

QString helpReference(const ManualInput& in) {
    QHash<QString, QString> objectOf; // renderer's name -> object
    // Inverts object -> name so that a list entry whose term is a renderer's name can link to the
    // object's anchor. If two objects share a name, only one of them keeps it.
    for (auto it = in.renderNames.cbegin(); it != in.renderNames.cend(); ++it)
        objectOf.insert(it.value(), it.key());

    const HelpText& h = in.help;
    QStringList out;
    out << QStringLiteral("<p class=\"synopsis\"><code>%1</code></p>").arg(htmlEscape(h.usage));
    if (!h.description.isEmpty()) out << QStringLiteral("<p>%1</p>").arg(htmlEscape(h.description));
    for (const HelpBlock& b : h.blocks) {
        switch (b.kind) {
        case HelpBlock::Kind::Plain:
            out << QStringLiteral("<p>%1</p>").arg(htmlEscape(b.text));
            break;
        case HelpBlock::Kind::List:
            out << QStringLiteral("<h4>%1</h4>").arg(htmlEscape(b.title));
            out << QStringLiteral("<dl class=\"ref\">");
            for (const HelpEntry& e : b.entries) {
                QString text = htmlEscape(e.text);
                // Only an entry whose term equals a renderer's name exactly is linked, to the
                // anchor named after its object.
                if (const QString obj = objectOf.value(e.term); !obj.isEmpty())
                    text = QStringLiteral("<a href=\"#%1\">%2</a>").arg(obj, text);
                out << QStringLiteral("<dt>%1</dt><dd>%2</dd>").arg(htmlTerm(e.term), text);
            }
            out << QStringLiteral("</dl>");
            break;
        case HelpBlock::Kind::Labelled: {
            // The heading drops the note. A text of numbered items becomes a definition list;
            // otherwise the note, marked up as a term, leads the paragraph.
            out << QStringLiteral("<h4>%1</h4>").arg(htmlEscape(plainLabel(b.title)));
            const QList<HelpEntry> items = numberedItems(b.text);
            if (!items.isEmpty()) {
                out << QStringLiteral("<dl class=\"ref\">");
                for (const HelpEntry& e : items)
                    out << QStringLiteral("<dt><code>%1</code></dt><dd>%2</dd>")
                               .arg(htmlEscape(e.term), htmlEscape(e.text));
                out << QStringLiteral("</dl>");
            } else {
                const QString note = labelNote(b.title);
                out << QStringLiteral("<p>%1%2</p>")
                           .arg(note.isEmpty() ? QString() : htmlTerm(note) + QStringLiteral(": "),
                                htmlEscape(b.text));
            }
            break;
        }
        }
    }
    return out.join(QLatin1Char('\n'));
}

// Each line of --list-formats as its ending and its text.
QList<QPair<QString, QString>> formatLines(const QString& listed) {
    QList<QPair<QString, QString>> lines;
    for (const QString& line : listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A line with no tab is all ending: left(-1) gives the whole line, and the text stays
        // empty.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        lines.append({line.left(tab), tab < 0 ? QString() : line.mid(tab + 1)});
    }
    return lines;
}

QString formatRows(const QString& listed) {
    QStringList rows;
    for (const auto& [ending, text] : formatLines(listed))
        rows << QStringLiteral("<tr><td><code>%1</code></td><td>%2</td></tr>")
                    .arg(htmlEscape(ending), htmlEscape(text));
    return rows.join(QLatin1Char('\n'));
}

QString endingList(const QString& listed) {
    QStringList endings;
    for (const auto& line : formatLines(listed))
        endings << QStringLiteral("<code>%1</code>").arg(htmlEscape(line.first));
    return endings.join(QStringLiteral(", "));
}

} // namespace

QString fillManual(const QString& templ, const ManualInput& in, QStringList* notes) {
    QString page = templ;
    // Placeholders are found in the template, not in the page being changed, so text put in by one
    // replacement is never taken for another placeholder.
    const QList<PictureRef> refs = pictureRefs(templ);
    QSet<QString> named;
    // Collects every object that a placeholder names, so that the renderers no section shows can
    // be reported below.
    for (const PictureRef& ref : refs)
        named.insert(ref.object);
    for (const PictureRef& ref : refs) {
        const QString render = in.renderNames.value(ref.object);
        std::optional<Picture> pic;
        // An object missing from the --list table is reported, and its placeholder is still
        // removed, replaced by empty text.
        if (render.isEmpty()) {
            if (notes)
                *notes << QStringLiteral("no picture for %1: tolvane-render does not know it yet")
                              .arg(ref.object);
        } else {
            // With no draw function set, every known picture counts as not drawn.
            pic = in.draw ? in.draw(render, ref.args) : std::nullopt;
            if (!pic && notes)
                *notes
                    << QStringLiteral("no picture for %1: it could not be drawn").arg(ref.object);
        }
        QString html;
        if (pic) {
            QStringList args = ref.args;
            // --svg is left out of the command shown; the caption tells of the vector picture
            // instead. Render "rest-source" with args {"--axis", "x"} gives "rest-source --axis
            // x".
            const bool vector = args.removeAll(kVectorPicture) > 0;
            const QString command = (QStringList{render} + args).join(QLatin1Char(' '));
            html = QStringLiteral("<figure>\n<img src=\"%1\" width=\"%2\" height=\"%3\" "
                                  "alt=\"The picture that tolvane-render %4 draws\" "
                                  "data-render=\"%4\"/>\n<figcaption>Drawn by <code>tolvane-render "
                                  "%4</code> from the default options file, every dialog "
                                  "answered with its presets%5.</figcaption>\n</figure>")
                       .arg(htmlEscape(pic->src))
                       .arg(pic->width)
                       .arg(pic->height)
                       .arg(htmlEscape(command))
                       .arg(vector ? QStringLiteral(", as a vector picture (<code>--out "
                                                    "picture.svg</code>): zoom in, it stays sharp")
                                   : QString());
        }
        // Replaces every copy of the placeholder at once. A repeated placeholder is drawn again
        // but finds nothing left to replace.
        page.replace(ref.placeholder, html);
    }
    if (notes) {
        // Sorted so the notes come in the same order on every run; the hash's keys have no fixed
        // order.
        QStringList objects = in.renderNames.keys();
        objects.sort();
        for (const QString& obj : objects)
            if (!named.contains(obj))
                *notes << QStringLiteral("no section of the manual shows %1 (%2)")
                              .arg(obj, in.renderNames.value(obj));
    }
    // The source is the first word and the alt text the rest up to '@'; simplified() folds line
    // breaks in the alt text into single blanks.
    static const QRegularExpression image(QStringLiteral("@IMAGE\\s+(\\S+)\\s+([^@]*)@"));
    for (auto it = image.globalMatch(templ); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A missing image still has its placeholder removed; only the notes record it.
        const std::optional<QSize> size = in.imageSize ? in.imageSize(m.captured(1)) : std::nullopt;
        QString html;
        if (size)
            html =
                QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\"/>")
                    .arg(htmlEscape(m.captured(1)), QString::number(size->width()),
                         QString::number(size->height()), htmlEscape(m.captured(2).simplified()));
        else if (notes)
            *notes << QStringLiteral("no image %1: it was not made").arg(m.captured(1));
        page.replace(m.captured(0), html);
    }
    // The fixed placeholders are filled after pictures and images, whose placeholders were all
    // found in the template itself.
    page.replace(QLatin1String("@HELP_REFERENCE@"), helpReference(in));
    page.replace(QLatin1String("@PICTURE_FORMATS@"), formatRows(in.pictureFormats));
    page.replace(QLatin1String("@PICTURE_ENDINGS@"), endingList(in.pictureFormats));
    page.replace(QLatin1String("@VERSION@"), htmlEscape(in.version));
    return page;
}

} // namespace tolvane::docs
