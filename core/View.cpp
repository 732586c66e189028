#include "core/View.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(View)
};
} // namespace

FitPlacement fitPicture(QSize area, QSize picture) {
    const QSize a = area.expandedTo(QSize(1, 1));
    const QSize p = picture.expandedTo(QSize(1, 1));
    FitPlacement f;
    // Whole-number products decide, so a tie picks the same side every time.
    if (qint64(a.width()) * p.height() >= qint64(a.height()) * p.width())
        f.scale = double(a.height()) / p.height();
    else
        f.scale = double(a.width()) / p.width();
    const int w = int(std::lround(p.width() * f.scale));
    const int h = int(std::lround(p.height() * f.scale));
    f.rect = QRect((a.width() - w) / 2, (a.height() - h) / 2, w, h);
    return f;
}

PlotView zoomAbout(const PlotView& v, double factor, QPointF at, QSize size) {
    if (!(factor > 0) || !std::isfinite(factor)) return v;
    const double zoom = std::clamp(v.zoom * factor, kMinZoom, kMaxZoom);
    // Back where it started, without the rounding of the steps on the way.
    if (std::fabs(zoom - 1) < 1e-9) return {};
    // The point under `at` sits at centre + (u - centre) zoom + pan for its
    // unmagnified position u: keep that where it is.
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const QPointF fromCentre = at - centre;
    const QPointF pan = fromCentre - (fromCentre - v.pan) * (zoom / v.zoom);
    return {zoom, pan};
}

QString zoomText(double zoom) {
    return QString::number(zoom, 'g', 6) + QLatin1Char('x');
}

QString stateTitle(bool paused, double zoom, bool pinned) {
    QString t = kAppTitle;
    if (paused) t += Txt::tr(" - Paused");
    if (zoom != 1) t += QStringLiteral(" - ") + zoomText(zoom);
    if (pinned) t += Txt::tr(" - pinned");
    return t;
}

} // namespace tolvane
