/*
 * Keeps the main window's top-left place and whether the panel showed in QSettings, under two
 * keys. A saved place is given back only while some screen's available area still wholly holds a
 * strip along the window's top.
 */
#include "app/ui/WindowPlace.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QString>

#include <algorithm>

namespace tolvane {

namespace {
const QString kPlaceKey = QStringLiteral("window/place");
const QString kPanelKey = QStringLiteral("window/panel");
} // namespace

std::optional<QPoint> WindowPlace::restored(int width) {
    QSettings settings;
    if (!settings.contains(kPlaceKey)) return std::nullopt;
    const QPoint place = settings.value(kPlaceKey).toPoint();
    // The strip is 40 pixels high and as wide as the window, up to 200; for example, width 624
    // tests a 200 by 40 rectangle at the saved place.
    const QRect top(place, QSize(std::min(width, 200), 40));
    for (const QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().intersected(top).size() == top.size()) return place;
    return std::nullopt;
}

bool WindowPlace::panelShown() {
    // The panel counts as hidden when nothing was ever saved.
    return QSettings().value(kPanelKey, false).toBool();
}

void WindowPlace::save(QPoint place, bool panelShown) {
    QSettings settings;
    settings.setValue(kPlaceKey, place);
    settings.setValue(kPanelKey, panelShown);
}

} // namespace tolvane
