// tolvane-render's command line. Input: the arguments, separated by NUL or
// newline bytes ("moving-source\n--sweep\nvc=0:0.8:5\n--out\nvc-%02d.png").
// A sweep the parser accepts with --out has its numbered names made as the
// renderer makes them. The arguments are bytes, as the program gets them:
// a file name need not be text.
#include "render/Renderer.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QList<QByteArray> args;
    QByteArray arg;
    for (size_t i = 0; i < size; ++i) {
        const char c = char(data[i]);
        if (c == '\0' || c == '\n') {
            args << arg;
            arg.clear();
        } else {
            arg += c;
        }
    }
    if (size > 0) args << arg;

    tolvane::RenderJob job;
    QString message;
    const tolvane::ParseResult result = tolvane::parseRenderArgv(args, job, message);
    if (result != tolvane::ParseResult::Run) {
        // Help, version and every refusal have something to say; only the
        // parameters of a command without a dialog are none.
        if (message.isEmpty() && result != tolvane::ParseResult::List) std::abort();
        return 0;
    }
    if (!job.command) std::abort();
    // Every value a sweep types is a finite number, the ends as given.
    for (const QString& v : job.sweepValues) {
        bool ok = false;
        if (!std::isfinite(v.toDouble(&ok)) || !ok) std::abort();
    }
    if (job.sweepField.isEmpty() || job.out.isEmpty()) return 0;

    // An accepted --out holds its one number and no other %, and gives every
    // run a name of its own that holds the run's number.
    if (job.out.bytes().count('%') != 1) std::abort();
    const QList<tolvane::FileName> names = tolvane::sweepOutNames(job);
    if (names.size() != job.sweepValues.size()) std::abort();
    QSet<QByteArray> distinct;
    for (const tolvane::FileName& name : names)
        distinct.insert(name.bytes());
    if (distinct.size() != names.size()) std::abort();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].bytes().contains('%') || !names[i].bytes().contains(QByteArray::number(i + 1)))
            std::abort();
    return 0;
}
