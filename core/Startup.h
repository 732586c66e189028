#pragma once
// Start-up of the shared state: options file, defaults, colour table, grid.
#include "core/FileName.h"
#include "core/State.h"
#include "surface/Surface.h"

#include <QCoreApplication>
#include <QString>
#include <functional>

namespace tolvane {

QString defaultBrowserPath();

// What start-up makes of the options just read: a light velocity or angular
// velocity of 0 takes its default, and the wave length follows them.
void settleOptions(State& st);

// Everything start-up does to the state and the surface, in order; an empty
// `optionPath` reads no options file and says nothing of one. `tell`
// shows a message: "Option Data file not find." when the options file cannot
// be opened, or what in it could not be read.
void startupSequence(State& st, Surface& surf, const FileName& optionPath,
                     const std::function<void(const QString&)>& tell);
void startupSequence(State& st, Surface& surf, const QString& optionPath,
                     const std::function<void(const QString&)>& tell);

inline QString optionMissingText() {
    return QCoreApplication::translate("Startup", "Option Data file not find.");
}

} // namespace tolvane
