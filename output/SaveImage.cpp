#include "output/SaveImage.h"

#include "output/FormfileModel.h"
#include "output/ImageFile.h"

namespace tolvane {

QString defaultImageName(int16_t simKind, int16_t axisMode) {
    const QChar axis = axisMode == AxisMode::XMinus ? QLatin1Char('x') : QLatin1Char('z');
    switch (simKind) {
    case SimKind::CoulombRest:
        return QStringLiteral("coulm00%1.bmp").arg(axis);
    case SimKind::CoulombMoving:
        return QStringLiteral("coulm01%1.bmp").arg(axis);
    case SimKind::CoulombRestAndMove:
        return QStringLiteral("coulm02%1.bmp").arg(axis);
    case SimKind::FrontStatic:
        return QStringLiteral("fpropa00.bmp");
    case SimKind::FrontNonRelativistic:
        return QStringLiteral("fpropa01.bmp");
    case SimKind::FrontRelativistic:
        return QStringLiteral("fpropa02.bmp");
    case SimKind::RestSource:
        return QStringLiteral("restsrce.bmp");
    case SimKind::MovingSource:
        return QStringLiteral("movesrce.bmp");
    case SimKind::RestAndMoving:
        return QStringLiteral("rstmvsrc.bmp");
    case SimKind::SpinDistribution:
        return QStringLiteral("spindist.bmp");
    case SimKind::Gravity:
        return QStringLiteral("gravitat.bmp");
    case SimKind::GravityAndNonG:
        return QStringLiteral("nongravt.bmp");
    case SimKind::Dragging:
        return QStringLiteral("pulsedrg.bmp");
    case SimKind::NonRelDragging:
        return QStringLiteral("nonreldg.bmp");
    case SimKind::Aberration:
        return QStringLiteral("aberrplt.bmp");
    case SimKind::Schrodinger:
        return QStringLiteral("schrdngr.bmp");
    case SimKind::NonRelTrajectory:
        return QStringLiteral("nonrelpl.bmp");
    }
    return {};
}

QString saveImagePrompt(const QString& name) {
    return QStringLiteral("Save graphic image as bitmap(.bmp) file.\r\nDefault name is [") + name +
           QStringLiteral("].");
}

void M_save_Click(Context& ctx) {
    State& st = ctx.st;
    st.saveDrive = QStringLiteral("c:");
    st.saveDir = st.saveDrive + QLatin1Char('\\');
    st.saveName = defaultImageName(st.simKind, st.frm.axisMode);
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
