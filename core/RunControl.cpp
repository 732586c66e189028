/*
 * Names each run end for reports and tracks nested commands. Only the outermost begin clears the
 * stop request and the command time, and only the outermost end clears the stop again.
 */
#include "core/RunControl.h"

namespace tolvane {

QString runEndName(RunEnd end) {
    switch (end) {
    case RunEnd::Radius:
        return QStringLiteral("radius");
    case RunEnd::Limit:
        return QStringLiteral("limit");
    case RunEnd::Stopped:
        return QStringLiteral("stopped");
    case RunEnd::Refused:
        return QStringLiteral("refused");
    case RunEnd::Empty:
        return QStringLiteral("empty");
    }
    return {};
}

void RunControl::beginCommand() {
    if (depth_++ == 0) {
        stop_ = false;
        commandTime = 0;
    }
}

void RunControl::endCommand() {
    // An end without a matching begin leaves the depth at 0 instead of letting it go negative.
    if (depth_ > 0 && --depth_ == 0) stop_ = false;
}

} // namespace tolvane
