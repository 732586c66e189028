/*
 * Sends the renderer's messages to standard error with line breaks flattened and, when a surface
 * is set, also prints them on the picture; any dialog asked is cancelled.
 */
#include "render/RendererHost.h"

#include "core/DialogModel.h"
#include "surface/Canvas.h"

namespace tolvane {

void RendererHost::message(const QString& text, const QString&, Icon) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    err_ << t << Qt::endl;
    if (!surface) return;
    const double left = surface->left(), top = surface->top();
    const double right = surface->right(), bottom = surface->bottom();
    // The text grid replaces the drawing coordinates, so the bounds saved above are put back after
    // printing and later drawing keeps its mapping.
    surface->setTextGrid();
    surface->LOCATE(0, 23);
    surface->printText(t, Canvas::Sep::None);
    surface->setCoordinates(left, top, right, bottom);
}

void RendererHost::runDialog(DialogModel& dialog) {
    dialog.cancel();
}

} // namespace tolvane
