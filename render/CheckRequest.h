#pragma once
// The checks of a whole request once its options are read: what no single
// option shows (a sweep's values and file names, two outputs naming one
// file, an --out of no known format, pictures beyond one image or the memory
// budget). Each throws a UsageError.
#include "render/Renderer.h"

namespace tolvane {

// The dialogs' fields, the sweep, the outputs and the pictures' memory.
void checkRequest(const RenderJob& job);

} // namespace tolvane
