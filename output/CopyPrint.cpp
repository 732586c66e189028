#include "output/CopyPrint.h"

#include "surface/LabelBand.h"

namespace tolvane {

QImage shownPicture(const Context& ctx) {
    if (!ctx.band) return ctx.surf.snapshot();
    return withBand(ctx.surf.image(), *ctx.band);
}

void M_copy_Click(Context& ctx) {
    if (!ctx.host.confirm(copyQuestion(), copyTitle(), CommandHost::Icon::Exclamation)) return;
    if (!ctx.host.copyToClipboard(shownPicture(ctx))) ctx.host.message(clipboardFailedText());
}

void ImagePrint_Click(Context& ctx) {
    if (!ctx.host.printImage(shownPicture(ctx))) ctx.host.message(printFailedText());
}

} // namespace tolvane
