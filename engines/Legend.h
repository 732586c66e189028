#pragma once
// What the engines' colours stand for, said to the canvas as they draw
// (Canvas::legend): the pictures' legends come from here.
#include "core/State.h"
#include "surface/Canvas.h"

namespace tolvane {

// Node i is drawn in colour-table entry i + offset; nodes that share a colour
// are named together ("nodes 1, 8, 15").
void nodeLegend(Canvas& s, const ColorTable& colors, int offset, int nodes);

} // namespace tolvane
