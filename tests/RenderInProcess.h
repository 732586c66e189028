#pragma once
// tolvane-render run in the test's own process, its standard output and
// error kept.
#include "render/Renderer.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace tolvane::test {

struct Result {
    int status;
    QString out, err;
    QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

inline Result renderInProcess(const QStringList& args) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = runRenderer(args, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

} // namespace tolvane::test
