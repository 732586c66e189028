#pragma once
// File > Export Animation's work: the scene of the picture shown drawn by
// tolvane-render into --video (its build-up recorded as the renderer
// records any, by VideoOut or BuildUp) in a process of its own, so that the
// window keeps answering and Cancel can end it at any moment. The renderer
// writes the file whole or not at all: after Cancel, a failure or a kill
// nothing new is left and an older file of that name is intact.
#include "app/Scene.h"
#include "output/ExportAnimationModel.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

// File > Export Animation's questions: the file, by the chooser of Save As
// (a name of the picture's command proposed, ending in .mp4), then the
// settings for a picture of `picture` pixels; none after Cancel.
std::optional<AnimationRequest> askAnimation(Context& ctx, QSize picture);

class AnimationExport {
  public:
    // `program`: tolvane-render.
    explicit AnimationExport(QString program);
    ~AnimationExport();

    // tolvane-render beside the window's program, or where it is installed
    // seen from it (bin beside libexec/tolvane); empty when it is not found.
    static QString rendererProgram();
    // The renderer's arguments for the scene in `sceneFile`.
    static QStringList arguments(const QString& sceneFile, const AnimationRequest& r);

    // Frames done out of all, as the run reaches their engine times.
    std::function<void(int done, int frames)> progressed;
    // The export ended: `ok`, or `why` it failed (empty after cancel()).
    std::function<void(bool ok, const QString& why)> finished;

    // Starts; false, with `why`, when it could not. `total`: the picture's
    // engine time as the window drew it, for the progress.
    bool start(const Scene& scene, const AnimationRequest& r, double total, QString* why);
    // Ends the export at once; nothing is written.
    void cancel();
    bool running() const { return process_->state() != QProcess::NotRunning; }

  private:
    void readProgress();
    void ended(int code, QProcess::ExitStatus status);

    QString program_;
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray pending_; // a line not ended yet
    QByteArray errors_;
    int frames_ = 0;
    double total_ = 0;
    bool cancelled_ = false;
};

} // namespace tolvane
