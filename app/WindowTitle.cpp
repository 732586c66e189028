/*
 * Composes the title from pause, zoom and pin, and hands it to show when set.
 */
#include "app/WindowTitle.h"

namespace tolvane {

void WindowTitle::setPaused(bool paused) {
    run_.paused = paused;
    update();
}

void WindowTitle::update() {
    if (show) show(text());
}

QString WindowTitle::text() const {
    return stateTitle(run_.paused, view_.view().zoom, st_.frm.pinned);
}

} // namespace tolvane
