#pragma once
// Where the main window stood and whether its parameter panel was shown, in
// the settings from one session to the next.
#include <QPoint>
#include <QSize>

#include <optional>

namespace tolvane {

struct WindowPlace {
    // The place kept, where a screen still shows the top of a window of
    // `width` (a screen may have gone since); none otherwise.
    static std::optional<QPoint> restored(int width);
    static bool panelShown();
    static void save(QPoint place, bool panelShown);
};

} // namespace tolvane
