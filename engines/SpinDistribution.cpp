/*
 * Draws the spin chart. SpinChart clears the canvas and sets plot coordinates. It draws the r and
 * Lz axes from the chart origin, a tick at r = c/omega and the Lz curve for r = 1..300. Then it
 * switches to the text grid and prints fixed labels at character cells.
 */
#include "engines/SpinDistribution.h"

#include "core/Physics.h"
#include "engines/Legend.h"
#include "surface/Palette.h"

#include <QCoreApplication>

#include <cmath>

namespace tolvane {

void SpinChart(const ColorTable& colors, Canvas& s) {
    const double X0 = kSpinChartX0, Y0 = kSpinChartY0;
    s.clear();
    // The chart's own omega = c^2 m / 2pi with its local c = m = 1; the
    // Coulomb pictures' omega2 in the options is not the chart's to change.
    const double c = 1.0, m = 1.0;
    // omega = 1/2pi ≈ 0.159, so cw = c/omega = 2pi ≈ 6.28 and the tick stands 6.28 units right of
    // the origin.
    const double omega = (c * c * m) / kTwoPi;
    const double cw = c / omega;
    setPlotCoordinates(s);

    const float x0 = float(X0), y0 = float(Y0);
    const int axes = paletteIndexForEntry(colors, 7);
    const int mark = paletteIndexForEntry(colors, 6);
    const int curve = paletteIndexForEntry(colors, 4);
    s.legend(curve, QCoreApplication::translate("Legend", "the spin Lz at distance r"));
    s.legend(axes, QCoreApplication::translate("Legend", "the axes r and Lz"));
    s.legend(mark, QCoreApplication::translate("Legend", "r = c/\u03C9"));
    s.line(x0, y0, float(X0 + 300), y0, axes);
    s.line(x0, y0, x0, float(Y0 - 150), axes);
    s.line(float(X0 + cw), y0, float(X0 + cw), float(Y0 - 5), mark);
    s.psetFore(x0, y0);
    for (int i = 1; i <= 300; ++i) {
        const double r = i * c;
        // At r = 1, Lz = 62.83 / sqrt(39.48 + 1) ≈ 9.88; at r = 300 it is ≈ 62.82, close to its
        // limit 10/omega.
        const double Lz = (10 * m * c * c * r / omega) / std::sqrt(cw * cw + r * r);
        s.pset(float(X0 + r), float(Y0 - Lz), curve);
    }
    // Labels are placed by LOCATE in text cells, so the grid must be set after the plotting and
    // before them.
    s.setTextGrid();

    struct Label {
        const char16_t* text;
        int col, row;
    };
    static const Label labels[] = {
        {u"0", 13, 18},        {u"r", 55, 18},
        {u"c/\u03C9", 15, 19}, {u"h/2\u03C0", 7, 14},
        {u"Lz", 11, 8},        {u"Spin distribution along with distance r from the center.", 7, 21},
    };
    for (const Label& l : labels) {
        s.LOCATE(l.col, l.row);
        s.printText(QString::fromUtf16(l.text), Canvas::Sep::EndLine);
    }
}

} // namespace tolvane
