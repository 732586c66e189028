#include "output/CopyPrint.h"

namespace tolvane {

void M_copy_Click(Context& ctx) {
    if (!ctx.host.confirm(copyQuestion(), copyTitle(), CommandHost::Icon::Exclamation)) return;
    if (!ctx.host.copyToClipboard(ctx.surf.snapshot())) ctx.host.message(clipboardFailedText());
}

void ImagePrint_Click(Context& ctx) {
    if (!ctx.host.printImage(ctx.surf.snapshot())) ctx.host.message(printFailedText());
}

} // namespace tolvane
