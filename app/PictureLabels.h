#pragma once
// The labels under a picture (LabelBand): its menu item, the values of the
// panel that drew it with their --set names and units, what its colours stand
// for as its engines said, a comparison's two scenes, and a scale bar of 100
// dots of the plot as the view shows it.
#include "app/ParameterPanel.h"
#include "surface/LabelBand.h"
#include "surface/Surface.h"

#include <QString>

#include <optional>

namespace tolvane {

// With a picture pinned: the two scenes, each in one sentence (describeScene).
struct Comparison {
    QString dimmed, bright;
};

// The band for the picture `surface` shows, drawn from `panel`'s values.
// Values are in English in every language (they are what --set takes); the
// name, the legend and the notes are in the interface's language.
LabelBand pictureBand(const ParameterPanel& panel, const Surface& surface,
                      const std::optional<Comparison>& comparison = std::nullopt);

// "100 dots = light in 5 s at c = 20 dots/s": the scale bar's words for a
// light velocity (none: the spin chart's own units).
QString scaleBarText(std::optional<double> clight);

} // namespace tolvane
