#pragma once
// tolvane-render: runs one menu command as the window does, with the dialogs
// answered from the command line, and writes the picture and its points.
#include <QStringList>
#include <QTextStream>

namespace tolvane {

// args without the program name. Returns the exit status: 0 done (a cancel
// or a refused run included), 1 a file could not be read or written,
// 2 a usage error (one line on err).
int runRenderer(const QStringList& args, QTextStream& out, QTextStream& err);

QString rendererUsage();

} // namespace tolvane
