#include "output/SaveImage.h"

#include "output/FormfileModel.h"
#include "output/ImageFile.h"
#include "surface/CanvasRecorder.h"

#include <QFileInfo>

namespace tolvane {

QString saveImagePrompt(const QString& name) {
    return QStringLiteral("Save graphic image as bitmap(.bmp) file.\r\nDefault name is [") + name +
           QStringLiteral("].");
}

void saveWindowImage(Context& ctx, const QString& proposedName) {
    ctx.host.message(saveImagePrompt(proposedName));
    const QString path = chooseFile(ctx, FileUse::SavePicture, proposedName);
    if (path.isEmpty()) return;
    const CanvasRecorder* rec = ctx.recording;
    const Picture picture{.image = ctx.surf.image(),
                          .ops = rec && rec->complete() ? &rec->ops() : nullptr,
                          .dpi = ctx.surf.dpi(),
                          .title = QFileInfo(path).fileName(),
                          .zoom = ctx.surf.zoom(),
                          .pan = ctx.surf.pan(),
                          .underlay = ctx.surf.underlay()};
    QString why;
    if (!writePicture(picture, path, &why))
        ctx.host.message(QStringLiteral("Can not save the window image as\n%1\n%2").arg(path, why));
}

} // namespace tolvane
