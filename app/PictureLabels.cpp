/*
 * Builds the label band under a picture from the panel's values and the surface: the command's
 * menu caption as title, one entry for each shown value, legend keys and colours as the surface
 * shows them, a comparison's two notes, and a scale bar. The bar's length maps 100 plot dots
 * through the surface's zoom and pan, and its words use the panel's light velocity when one can be
 * read. The text colour is whichever of black or white contrasts more with the shown background.
 */
#include "app/PictureLabels.h"

#include "app/CommandTable.h"
#include "core/Parameters.h"
#include "core/Physics.h"

#include <QCoreApplication>

#include <cmath>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(PictureLabels)
};

// Dots of the plot the scale bar measures.
constexpr double kBarDots = 100;

QString valueText(const PanelGroup& group, const PanelField& f) {
    const QString text = f.text.trimmed();
    QString said = f.name + QStringLiteral(" = ") + text;
    const Parameter* row = panelRow(group.dialog, f.name);
    // The unit is added only when the row has one: "name = text unit".
    if (row && *row->unit) said += QLatin1Char(' ') + QLatin1String(row->unit);
    return said;
}

std::optional<double> lightVelocity(const ParameterPanel& panel) {
    for (const PanelGroup& g : panel.groups())
        for (const PanelField& f : g.fields)
            if (g.dialog == DialogId::None && f.name == QLatin1String("clight")) {
                // Only a strict, positive and finite number counts; otherwise the bar says dots
                // alone, never dividing by zero.
                const std::optional<double> c = strictNumber(f.text);
                if (c && *c > 0 && std::isfinite(*c)) return c;
            }
    return std::nullopt;
}

// Black or white, whichever reads better on the band's background.
QColor textOn(QColor back) {
    // At equal contrast black is chosen.
    return contrastRatio(back.rgb(), qRgb(0, 0, 0)) >=
                   contrastRatio(back.rgb(), qRgb(255, 255, 255))
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

} // namespace

QString scaleBarText(std::optional<double> clight) {
    const auto number = [](double v) { return QString::number(v, 'g', 6); };
    const QString dots = Txt::tr("%1 dots").arg(number(kBarDots));
    if (!clight) return dots;
    // c = 20 gives 100 / 20 = 5: "100 dots = light in 5 s at c = 20 dots/s", each number to six
    // significant digits.
    return Txt::tr("%1 = light in %2 s at c = %3 dots/s")
        .arg(dots, number(kBarDots / *clight), number(*clight));
}

LabelBand pictureBand(const ParameterPanel& panel, const Surface& surface,
                      const std::optional<Comparison>& comparison) {
    LabelBand band;
    if (const Command* cmd = panel.command())
        band.title = plainCaption(QCoreApplication::translate("Menu", cmd->caption));
    for (const PanelGroup& g : panel.groups()) {
        bool first = true;
        for (const PanelField& f : g.fields) {
            // A list nothing was picked from says nothing.
            if (!f.visible || f.text.trimmed().isEmpty()) continue;
            QString v = valueText(g, f);
            // Each group's first value names the group, so that a two-phase
            // command's two x0 are told apart.
            if (first) v = g.title + QStringLiteral(": ") + v;
            first = false;
            band.values << v;
        }
    }
    for (const LegendEntry& e : surface.legendEntries())
        band.keys.push_back({surface.shownColour(e.palette), e.meaning});
    if (comparison) {
        band.notes << Txt::tr("dimmed: %1").arg(comparison->dimmed)
                   << Txt::tr("bright: %1").arg(comparison->bright);
    }
    // The plot's coordinates as the engines set them, seen through the view.
    PlotMap plot;
    plot.setCoordinates(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom, surface.size());
    plot.setView(surface.zoom(), surface.pan(), surface.size());
    // Taken as a magnitude, so a horizontal scale that comes out negative still gives a length in
    // pixels.
    band.barPixels = std::fabs(kBarDots * plot.map.sx);
    // A command without a dialog, the spin chart, gets no light velocity and so no time in the
    // bar's words.
    band.barText = scaleBarText(panel.command() && panel.command()->dialogs[0] != DialogId::None
                                    ? lightVelocity(panel)
                                    : std::nullopt);
    band.back = surface.shownBackColor();
    band.fore = textOn(band.back);
    return band;
}

} // namespace tolvane
