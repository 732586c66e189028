/*
 * Tells the user the proposed name and lets them choose a path. It then gathers the surface's
 * image, the recorded calls and the view into a Picture, which writePicture writes in the format
 * of the path's ending. Any failure is reported in a message.
 */
#include "output/SaveImage.h"

#include "output/FormfileModel.h"
#include "output/ImageFile.h"
#include "surface/CanvasRecorder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tolvane {

namespace {
// Gives tr() the translation context SaveImage for this file's texts.
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(SaveImage)
};
} // namespace

QString saveImagePrompt(const QString& name) {
    return Txt::tr("Save graphic image as bitmap(.bmp) file.\r\nDefault name is [%1].").arg(name);
}

void saveWindowImage(Context& ctx, const QString& proposedName) {
    ctx.host.message(saveImagePrompt(proposedName));
    const QString path = chooseFile(ctx, FileUse::SavePicture, proposedName);
    // With no path, nothing is written.
    if (path.isEmpty()) return;
    const CanvasRecorder* rec = ctx.recording;
    // The calls go in only when the recording is complete. The title is the chosen file's name
    // without its folder.
    const Picture picture{.image = ctx.surf.image(),
                          .ops = rec && rec->complete() ? &rec->ops() : nullptr,
                          .dpi = ctx.surf.dpi(),
                          .title = QFileInfo(path).fileName(),
                          .zoom = ctx.surf.zoom(),
                          .pan = ctx.surf.pan(),
                          .underlay = ctx.surf.underlay(),
                          .theme = ctx.surf.theme(),
                          .left = ctx.left,
                          .background = ctx.surf.shownBackColor().rgb(),
                          .band = ctx.band};
    QString why;
    // The message shows the path and the reason writePicture gave.
    if (!writePicture(picture, path, &why))
        ctx.host.message(Txt::tr("Can not save the window image as\n%1\n%2").arg(path, why));
}

} // namespace tolvane
