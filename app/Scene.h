#pragma once
// A scene: everything one picture depends on, as one value. The command, the
// values of its dialogs by name, the numeric options, the velocity profile,
// the axis and colour modes, the random seed and the view. A menu command's
// answers make one, the parameter panel edits one, tolvane-render builds one
// from its arguments, and drawScene draws any of them. Scene files hold one
// as text, a `name = value` a line.
#include "core/Context.h"
#include "core/FileName.h"
#include "surface/Palette.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tolvane {

struct Command;

struct SceneValue {
    QString name, text; // "x0", "-40"; a list's value is one of its names ("linear")
    bool operator==(const SceneValue&) const = default;
};

struct Scene {
    QString command; // tolvane-render's name: "rest-source"
    // The dialogs' values by name, as typed; a value left out keeps the
    // dialog's preset.
    QList<SceneValue> first, second;
    bool secondCancelled = false; // the second dialog of a two-phase command was cancelled
    // The numeric options, in the order of numericOptions(); the browser
    // path is never part of a scene.
    std::vector<double> options;
    // The options the options file it was made from did not give
    // (WindowValues::optionsNotRead); never in a scene file, whose options
    // are all given.
    uint16_t optionsNotRead = 0;
    // The velocity profile, rows 1..20 as the state holds them.
    std::array<double, 21> timeData{}, betaData{};
    // The window keeps the wave length of its start-up when its options
    // change later; a scene from it then holds that wave length. None: it
    // follows from the options, as at start-up.
    std::optional<int16_t> waveLength;
    int16_t axis = 1;  // AxisMode
    bool mono = false; // black-and-white mode
    std::optional<uint64_t> seed;
    QSize size;      // of the picture; invalid: the front end's own
    double zoom = 1; // the view
    QPointF pan;
    // Shown on white (a line of the file only when light, so the files of
    // the dark pictures stay as they were).
    Theme theme = Theme::Dark;

    bool operator==(const Scene&) const = default;
    const Command* picture() const;
    // The value `name` of dialog `phase` (0 or 1); null when left out.
    const QString* value(int phase, const QString& name) const;
    // Sets or adds the value.
    void set(int phase, const QString& name, const QString& text);
};

// A scene of `command` with every value left out and the installed default
// options.
Scene defaultScene(const QString& command);

// The options of `st`, in the order of Scene::options.
std::vector<double> optionsOf(const State& st);

// The scene file's text. Values the scene leaves out are left out.
QByteArray sceneText(const Scene& scene);

// A scene file's text read into a scene. Refused, with "FILE:LINE: why" in
// `error`: an unknown name, a value that does not fit its kind, a repeated
// name, a missing or newer format, no command or an unknown one, and text
// that is not UTF-8.
std::optional<Scene> parseScene(const QByteArray& bytes, const QString& fileName, QString* error);

// The scene in one sentence for a screen reader: the picture's menu item and
// the values it was drawn with.
QString describeScene(const Scene& scene);

// The most a scene file holds.
constexpr qint64 kSceneFileLimit = 1000 * 1000;

// The same from a file of at most 1 MB; a file that cannot be read is
// refused with the reason.
std::optional<Scene> readSceneFile(const FileName& path, QString* error);
std::optional<Scene> readSceneFile(const QString& path, QString* error);
// Written whole or not at all.
bool writeSceneFile(const Scene& scene, const FileName& path, QString* error);
bool writeSceneFile(const Scene& scene, const QString& path, QString* error);

// How a scene's drawing went. A refusal names the dialog (0 or 1) and value
// where the dialog said which; an engine's refusal has phase -1.
struct SceneOutcome {
    bool drawn = false;   // the command ran
    bool refused = false; // a dialog or an engine refused a value
    int phase = -1;
    QString field; // the value refused, when known
    QString why;
};

struct SceneDrawing {
    bool cancelFirst = false;                 // answer the first dialog with Cancel
    std::function<void(int phase)> cancelled; // a dialog was answered with Cancel
    // A dialog was answered with OK: the model as accepted, the state after.
    std::function<void(int phase, const DialogModel&, const State&)> answered;
};

// The wave length start-up gives the options of `st`.
int16_t waveLengthOf(const State& st);

// The file chooser for a scene to save (a name without an ending gets
// .tolvane) or to open; empty when cancelled.
QString chooseSceneFile(Context& ctx, bool saving, const QString& proposed);

// Puts the scene's options (settled as start-up settles them, the browser
// path kept) and which of them were given, wave length, velocity profile and
// axis mode into `st`.
void applySceneState(const Scene& scene, State& st);

// Draws the scene on `ctx`: its state applied to ctx.st, the colour mode set
// on the canvas, the random source seeded (when the scene has a seed), and
// its command run with each dialog answered from the scene's values; no
// dialog shows. ctx.st is left as the command leaves it. Messages go to the
// host; a refusal also comes back in the outcome.
SceneOutcome drawScene(Context& ctx, const Scene& scene, const SceneDrawing& how = {});

// A dialog's values as it was accepted: each field's text (a number as the
// dialog read it, so that it reads back the same), a list's choice by name
// (none when nothing was picked).
QList<SceneValue> answersOf(const DialogModel& dialog);

} // namespace tolvane
