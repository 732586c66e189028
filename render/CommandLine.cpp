/*
 * Declares every renderer option once in kOptions and turns each row into a QCommandLineOption,
 * both for parsing and for --help. CommandLine::parse gives the parser the arguments decoded from
 * the local 8-bit encoding. It also walks the raw bytes with fileValues to keep the exact bytes
 * given for each file option, which file() returns. disagreeingFileOption compares the value
 * counts of the two walks, so a caller can tell when the bytes kept may not match what the parser
 * took. A value is kept as bytes only when its option takes a value and is listed in fileOptions.
 */
#include "render/CommandLine.h"

#include "output/PictureFormats.h"
#include "render/Help.h"
#include "render/Usage.h"

namespace tolvane {

namespace {

// One option: its long name (and a short one), its line in --help (or the
// function that writes it from another table) and the name of its value,
// none for a switch.
struct OptionRow {
    const char* name;
    const char* help;
    // Null makes the option a switch: option() then gives an empty value name, and fileValues
    // treats an empty value name as taking no value.
    const char* value = nullptr;
    const char* shortName = nullptr;
    // When set, its text replaces `help` in --help; the out row leaves help null and uses this.
    QString (*helpFrom)() = nullptr;
    // Hidden rows are still parsed but left out of --help.
    bool hidden = false;
};

// The row order is the order of renderOptions and so of the --help listing.
constexpr OptionRow kOptions[] = {
    {"set", "Types TEXT into the dialog's field NAME (repeatable).", "NAME=TEXT"},
    {"second",
     "The same for the second dialog of a two-phase command; without it the second dialog gets "
     "the --set values.",
     "NAME=TEXT"},
    {"cancel", "Answers the (first) dialog with Cancel."},
    {"cancel-second", "Answers the second dialog with Cancel."},
    {"options",
     "The options file to read (default: Option.dat in the working folder, else the installed "
     "default options).",
     "FILE"},
    {"velocity", "A velocity data file whose 40 lines fill the velocity profile.", "FILE"},
    {"mono", "Black-and-white mode."},
    {"theme",
     "light: the picture on white, its colours darkened to read on it (black-and-white mode "
     "stays as it is); dark: on black, as drawn (the default).",
     "light|dark"},
    {"labels",
     "Draws a band of labels under the picture: its name, each value as NAME = VALUE UNIT, what "
     "its colours stand for and a scale bar of 100 dots; the picture above it stays as without. "
     "Every output takes it (with --sweep: --out only)."},
    {"axis", "Coulomb axis mode: z (Z+) or x (X-).", "z|x"},
    {"seed", "Seeds the random numbers (default: the clock).", "N"},
    {"size", "Drawing-area size in pixels (default 624x400).", "WxH"},
    {"out", nullptr, "FILE", nullptr, outOptionHelp},
    {"points", "Writes one x,y,palette line per plotted point (palette -1: the foreground colour).",
     "FILE"},
    {"max-steps", "Ends every engine run after N time steps (default 10000000).", "N"},
    {"max-points", "Ends every engine run after N plotted points (default 10000000).", "N"},
    {"list", "Lists the picture commands, one a line: the command and its menu item's name."},
    {"list-parameters",
     "Lists the fields of COMMAND's dialogs, one a line, tab-separated: the option that types it "
     "(--set, or --second for the second dialog), its name, kind (number, whole or list), unit "
     "(- for none) and the parameter panel's range (MIN..MAX, or the list's items A|B; a value "
     "beyond it may be typed).",
     "COMMAND"},
    {"gif",
     "Records the picture's build-up as an animated GIF: frames evenly spaced in the engines' "
     "time over the whole command, the last one the finished picture, held for two seconds (or "
     "--hold); the frames, each WxH times 4 bytes, count against the memory bound (below). With "
     "--sweep: one finished picture per value, written as it is made.",
     "FILE"},
    {"video",
     "Records the build-up as a video, by FILE's ending: .mp4 (H.264), .webm (VP9), both "
     "yuv420p at a constant frame rate, or .gif (the same as --gif FILE). Frames are evenly "
     "spaced in the engines' time, the last one the finished picture, then repeated for --hold "
     "seconds; each is encoded as it is made (the command is drawn once first to learn its "
     "time). An odd width or height gets one column or row of background. With --sweep: one "
     "finished picture per value.",
     "FILE"},
    {"frames", "Frames of --gif or --video (default 60; 1 to 1000).", "N"},
    {"fps", "Frames a second of --gif or --video (default 20; 0.5 to 100).", "F"},
    {"hold",
     "Seconds the finished picture is held at the end of --gif or --video (default 2; 0 to 60): "
     "a video repeats it for SECONDS times --fps frames, a GIF shows its last frame that long.",
     "SECONDS"},
    {"frame",
     "Draws the picture of --size at the largest scale that fits WxH and centres it in frames of "
     "WxH on the background, for --gif or --video (instead of --scale; that scale from 1/4 to "
     "16).",
     "WxH"},
    {"sweep",
     "Runs the command COUNT times, typing the first dialog's field NAME as each of COUNT evenly "
     "spaced values from FROM to TO (COUNT at least 2); every run starts from the state after "
     "start-up. The pictures go into --gif, or into numbered files when --out holds one %d or "
     "%0Nd and no other % (vc-%02d.png, numbered from 1), or --video. Each picture is written "
     "as it is made.",
     "NAME=FROM:TO:COUNT"},
    {"scale",
     "Draws the picture of --size at F times its pixels, as a screen of that device pixel ratio "
     "shows it: text, lines and circles at full resolution, a point covering its logical pixel "
     "(F a number or a fraction such as 1008/400, 1/4 to 16; default 1).",
     "F"},
    {"zoom",
     "Magnifies the plot F times about its centre; the text rows stay where they are (F a number "
     "or a fraction, 1/64 to 1024; default 1).",
     "F"},
    {"scene",
     "Draws the scene of FILE (a scene file, as File > Save Scene writes it); COMMAND may then be "
     "left out, and --set, --second and the other options given override the scene's values.",
     "FILE"},
    {"pin",
     "Draws the scene of FILE dimmed under the picture, without its text, as Display > Pin for "
     "Comparison shows a pinned picture.",
     "FILE"},
    {"beside",
     "Draws the scene of FILE, at its own size, at the left of the picture, as Display > Side by "
     "Side shows a pinned picture; --out holds both (a vector file both as vectors). Not with "
     "--pin, --gif, --video or --sweep.",
     "FILE"},
    {"save-scene",
     "Writes the scene of the picture to FILE; draws nothing unless --out, --points, --gif or "
     "--video is given too.",
     "FILE"},
    {"jobs",
     "Draws N values of --sweep at once, each with its own state, picture and random numbers "
     "(default: the number of processors; 1 to 64). Pictures, files and output are the same and "
     "in the same order for any N; only with --sweep, and lowered, with a note, to as many as "
     "the memory bound allows.",
     "N"},
    {"help", "Shows this help.", nullptr, "h"},
    {"version", "Shows the version.", nullptr, "V"},
    {"v", "", nullptr, nullptr, nullptr, true}, // --version's short form before -V
    // The manual's table of picture formats, for the build of the manual.
    {"list-formats", "", nullptr, nullptr, nullptr, true},
    // The engine time reached while an animation is recorded, for the
    // window's progress.
    {"progress", "", nullptr, nullptr, nullptr, true},
};

QCommandLineOption option(const OptionRow& row) {
    QStringList names{QLatin1String(row.name)};
    // The short name goes first, so it leads the option's list of names.
    if (row.shortName) names.prepend(QLatin1String(row.shortName));
    // help is read as UTF-8 only when no helpFrom is given; the hidden rows' empty help gives
    // empty text.
    QCommandLineOption o(names, row.helpFrom ? row.helpFrom() : QString::fromUtf8(row.help),
                         row.value ? QLatin1String(row.value) : QString());
    if (row.hidden) o.setFlags(QCommandLineOption::HiddenFromHelp);
    return o;
}

// The bytes of each value a file option is given, in order, by option. The
// parser sees the arguments as text, which cannot say which bytes named a
// file; this walks them by its rules: "--" ends the options, an option is
// "--NAME" or "-NAME", and its value follows "=" or is the next argument.
QHash<QString, QList<QByteArray>> fileValues(const QList<QByteArray>& argv) {
    // Built from the same rows the parser gets, short names included, and true for any name whose
    // option has a value name.
    QHash<QString, bool> takesValue;
    for (const QCommandLineOption& o : renderOptions())
        for (const QString& name : o.names())
            takesValue.insert(name, !o.valueName().isEmpty());
    QHash<QString, QList<QByteArray>> values;
    for (qsizetype i = 0; i < argv.size(); ++i) {
        const QByteArray& arg = argv[i];
        // Arguments after "--" are positional, so nothing past it is taken as a file.
        if (arg == "--") break;
        // Two dashes strip 2 characters and one dash strips 1, so a lone "-" and plain words give
        // 0 and are skipped. Single-dash words are read as long names, matching the
        // ParseAsLongOptions mode set in parse.
        const qsizetype start = arg.startsWith("--") ? 2 : arg.size() > 1 && arg[0] == '-' ? 1 : 0;
        if (start == 0) continue;
        const qsizetype eq = arg.indexOf('=', start);
        // For "--out=a.png", start is 2 and eq is 5, so the name is "out" and the value "a.png";
        // with no '=', the rest of the argument is the name.
        const QString name = QString::fromLocal8Bit(arg.mid(start, eq < 0 ? -1 : eq - start));
        // Unknown names and switches take no value, so the next argument is left to stand on its
        // own.
        if (!takesValue.value(name)) continue;
        QByteArray value;
        // The value follows '=' in the same argument, or else is the next argument, which is then
        // consumed. A value-taking option at the very end has neither, and the walk stops there.
        if (eq >= 0)
            value = arg.mid(eq + 1);
        else if (i + 1 < argv.size())
            value = argv[++i];
        else
            break;
        // Only file options are kept, each value appended in order, so a repeated option keeps
        // every value given.
        if (fileOptions().contains(name)) values[name] << value;
    }
    return values;
}

} // namespace

// A fresh list on each call, built from kOptions in order.
QList<QCommandLineOption> renderOptions() {
    QList<QCommandLineOption> options;
    for (const OptionRow& row : kOptions)
        options << option(row);
    return options;
}

const QStringList& fileOptions() {
    // Each name must also be a kOptions row that takes a value, or fileValues never records it.
    static const QStringList names{QStringLiteral("options"), QStringLiteral("velocity"),
                                   QStringLiteral("out"),     QStringLiteral("points"),
                                   QStringLiteral("gif"),     QStringLiteral("video"),
                                   QStringLiteral("scene"),   QStringLiteral("save-scene"),
                                   QStringLiteral("pin"),     QStringLiteral("beside")};
    return names;
}

bool CommandLine::parse(const QList<QByteArray>& argv) {
    // The arguments as text for the parser; file names are taken from
    // `argv` itself.
    QStringList args{QLatin1String(kProgram)};
    // Decoding with the local 8-bit encoding may not give back a file name's bytes, which is why
    // files_ is taken from argv itself.
    for (const QByteArray& arg : argv)
        args << QString::fromLocal8Bit(arg);
    files_ = fileValues(argv);
    // Single-dash words such as -out are read as long options, just as fileValues reads them.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.setApplicationDescription(
        wrapped(QStringLiteral("Runs one picture command of Tolvane as the window does, with its "
                               "dialogs answered from the command line, and writes the picture."),
                0));
    parser_.addPositionalArgument(QStringLiteral("COMMAND"),
                                  QStringLiteral("The picture to draw."));
    parser_.addOptions(renderOptions());
    // The parser drops the first entry as the program name, which is why args starts with
    // kProgram.
    return parser_.parse(args);
}

FileName CommandLine::file(const char* option) const {
    const QList<QByteArray> given = files_.value(QLatin1String(option));
    // As with the parser's value(), the last repeat wins; an option never given yields an empty
    // FileName.
    return given.isEmpty() ? FileName() : FileName(given.last());
}

QString CommandLine::disagreeingFileOption() const {
    // Checked in fileOptions order, returning the first mismatch found. A count mismatch means the
    // two walks split the arguments differently.
    for (const QString& name : fileOptions())
        if (files_.value(name).size() != parser_.values(name).size()) return name;
    return {};
}

} // namespace tolvane
