#pragma once
// Two pictures side by side: a pinned picture at the left of the one drawn
// after it, each at its own size, no gap. The window, saving, copying,
// printing and the renderer's --beside all compose them here, from the
// finished pictures, so what stands under or around each is added before.
#include "core/Context.h"

#include <QColor>
#include <QImage>

namespace tolvane {

// `left` and `right` in one image at `right`'s device pixel ratio (`left`
// scaled to it where its own differs), both at the top, the rest of the
// lower one's side in `background`.
QImage sideBySide(const QImage& left, const QImage& right, QColor background);

// The front end's picture as it shows it: the surface's image, with the
// picture beside it at its left where one is shown, each with its labels
// under it while they are shown. A copy.
QImage shownImage(const Context& ctx);

} // namespace tolvane
