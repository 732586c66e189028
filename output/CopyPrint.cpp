/*
 * Copies the shown image to the clip board after a yes, or prints it; a false from the host shows
 * the matching failure text.
 */
#include "output/CopyPrint.h"

#include "output/SideBySide.h"

namespace tolvane {

void M_copy_Click(Context& ctx) {
    if (!ctx.host.confirm(copyQuestion(), copyTitle(), CommandHost::Icon::Exclamation)) return;
    if (!ctx.host.copyToClipboard(shownImage(ctx))) ctx.host.message(clipboardFailedText());
}

void ImagePrint_Click(Context& ctx) {
    if (!ctx.host.printImage(shownImage(ctx))) ctx.host.message(printFailedText());
}

} // namespace tolvane
