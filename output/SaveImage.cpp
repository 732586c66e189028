#include "output/SaveImage.h"

#include "output/FormfileModel.h"
#include "output/ImageFile.h"

namespace tolvane {

QString saveImagePrompt(const QString& name) {
    return QStringLiteral("Save graphic image as bitmap(.bmp) file.\r\nDefault name is [") + name +
           QStringLiteral("].");
}

void saveWindowImage(Context& ctx, const QString& proposedName) {
    State& st = ctx.st;
    st.saveDrive = QStringLiteral("c:");
    st.saveDir = st.saveDrive + QLatin1Char('\\');
    st.saveName = proposedName;
    const QString prompt = saveImagePrompt(st.saveName);
    FormfileModel dialog(st);
    ctx.host.message(prompt);
    ctx.host.runDialog(dialog);
    if (st.savePath.isEmpty()) return;
    QString why;
    if (!writeBitmap(ctx.surf.image(), st.savePath, &why))
        ctx.host.message(
            QStringLiteral("Can not save the window image as\n%1\n%2").arg(st.savePath, why));
}

} // namespace tolvane
