#pragma once
// "Export Animation": the file (.mp4, .webm or .gif), the frames, the
// frames a second, the size (the picture's own, 1280 x 720, 1920 x 1080 or
// a typed one, the picture drawn at the scale that fits it, centred) and the
// seconds the finished picture is held. OK refuses what tolvane-render
// would refuse, so the export starts only with values it takes.
#include "core/DialogModel.h"
#include "core/FileName.h"

#include <QCoreApplication>
#include <QSize>

#include <optional>

namespace tolvane {

struct AnimationRequest {
    QString path;
    int frames = 0;
    double fps = 0;
    QSize frame; // invalid: the picture's own size
    double hold = 0;
    bool labels = false; // the labels under every frame, as the window shows them
};

class ExportAnimationModel : public FormModel {
  public:
    // The sizes offered, in the list's order after the picture's own; the
    // last item is a typed size.
    static constexpr QSize kSizes[] = {{1280, 720}, {1920, 1080}};
    static constexpr int kOwnSize = 0, kTypedSize = 3;
    // A typed size: even (yuv420p halves both), up to 8K.
    static constexpr int kMinSide = 16, kMaxWidth = 7680, kMaxHeight = 4320;

    // `path`: the file chosen; `picture`: the picture's own size.
    ExportAnimationModel(const QString& path, QSize picture);

    static const QList<DialogField>& fieldList();
    // After OK: what to write.
    const std::optional<AnimationRequest>& request() const { return request_; }

    QString name() const override { return QStringLiteral("ExportAnimation"); }
    QString caption() const override {
        return QCoreApplication::translate("ExportAnimation", "Export Animation");
    }
    void choose(const QString& control, int index) override;
    int choice(const QString& control) const override;
    QStringList items(const QString& control) const override;
    QList<DialogControl> controls() const override;
    QString accessibleName(const QString& control) const override;
    int clientWidth() const override { return 5400; }
    int clientHeight() const override { return 3480; }
    bool accept(QString* refusal) override { return cmdOK_Click(refusal); }
    void cancel() override { request_.reset(); }
    QString defaultButton() const override { return QStringLiteral("cmdOK"); }
    QString cancelButton() const override { return QStringLiteral("cmdCancel"); }

    bool cmdOK_Click(QString* refusal);

  private:
    QSize picture_;
    int size_ = kOwnSize;
    std::optional<AnimationRequest> request_;
};

// The format of an animation's file by its ending: true for .mp4, .webm and
// .gif (any letter case).
bool isAnimationFile(const QString& path);

} // namespace tolvane
