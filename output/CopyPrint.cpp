#include "output/CopyPrint.h"

namespace tolvane {

void M_copy_Click(Context& ctx) {
    if (!ctx.host.confirm(kCopyQuestion, kCopyTitle, CommandHost::Icon::Exclamation)) return;
    if (!ctx.host.copyToClipboard(ctx.surf.snapshot())) ctx.host.message(kClipboardFailed);
}

void ImagePrint_Click(Context& ctx) {
    if (!ctx.host.printImage(ctx.surf.snapshot())) ctx.host.message(kPrintFailed);
}

} // namespace tolvane
