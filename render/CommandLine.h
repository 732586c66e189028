#pragma once
// The renderer's options, each declared once (its names, its line in --help,
// the name of its value), and a command line read by them: the values as
// text, and the bytes given for each value that names a file.
#include "core/FileName.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QHash>
#include <QList>
#include <QStringList>

namespace tolvane {

// The options, in the order --help lists them.
QList<QCommandLineOption> renderOptions();
// The options whose value names a file.
const QStringList& fileOptions();

class CommandLine {
  public:
    // Parses `argv` (without the program name); false: errorText() says why.
    bool parse(const QList<QByteArray>& argv);
    QString errorText() const { return parser_.errorText(); }

    bool isSet(const char* option) const { return parser_.isSet(QLatin1String(option)); }
    QString value(const char* option) const { return parser_.value(QLatin1String(option)); }
    QStringList values(const char* option) const { return parser_.values(QLatin1String(option)); }
    // The last value of a file option as the bytes given; empty when none.
    FileName file(const char* option) const;
    // The first file option of which the walk over the bytes found another
    // number of values than the parser (file() would not be the name
    // given); empty when they agree on all.
    QString disagreeingFileOption() const;

    const QCommandLineParser& parser() const { return parser_; }

  private:
    QCommandLineParser parser_;
    QHash<QString, QList<QByteArray>> files_;
};

} // namespace tolvane
