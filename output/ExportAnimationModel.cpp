/*
 * Form model of the Export Animation dialog: text boxes for the file, frames, fps, width, height
 * and hold, plus a size list. choose keeps size_ and fills the width and height boxes for the own
 * size or a fixed one. cmdOK_Click checks every box in order and stores an AnimationRequest only
 * when all of them pass, and Cancel clears it. controls lays out the form and follows size_ for
 * the width and height entries.
 */
#include "output/ExportAnimationModel.h"

#include "core/Parameters.h"
#include "output/AnimationLimits.h"
#include "output/VideoWriter.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace tolvane {

namespace {
// Gives tr() the ExportAnimation translation context.
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(ExportAnimation)
};

// Control names, shared by the field list, the boxes and the focus that a refusal moves to.
const QString kFile = QStringLiteral("txtFile");
const QString kFrames = QStringLiteral("txtFrames");
const QString kFps = QStringLiteral("txtFps");
const QString kWidth = QStringLiteral("txtWidth");
const QString kHeight = QStringLiteral("txtHeight");
const QString kHold = QStringLiteral("txtHold");
const QString kSize = QStringLiteral("cboSize");

// QString::number's default form: 20 shows as 20, 0.5 as 0.5.
QString number(double v) {
    return QString::number(v);
}
} // namespace

// True for a name ending in .gif in any letter case, or one that videoFormatOf recognises.
bool isAnimationFile(const QString& path) {
    return path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) ||
           videoFormatOf(FileName::fromQString(path)).has_value();
}

const QList<DialogField>& ExportAnimationModel::fieldList() {
    // Built once; the size field's four item keys follow the order of items().
    static const QList<DialogField> list = {
        {QStringLiteral("file"), kFile, {}},
        {QStringLiteral("frames"), kFrames, {}},
        {QStringLiteral("fps"), kFps, {}},
        {QStringLiteral("size"),
         kSize,
         {QStringLiteral("own"), QStringLiteral("1280x720"), QStringLiteral("1920x1080"),
          QStringLiteral("typed")}},
        {QStringLiteral("width"), kWidth, {}},
        {QStringLiteral("height"), kHeight, {}},
        {QStringLiteral("hold"), kHold, {}},
    };
    return list;
}

ExportAnimationModel::ExportAnimationModel(const QString& path, QSize picture)
    : FormModel(fieldList(), {kFile, kFrames, kFps, kWidth, kHeight, kHold}), picture_(picture) {
    box(0) = path;
    box(1) = QString::number(animation::kFrames);
    box(2) = number(animation::kFps);
    box(3) = QString::number(picture.width());
    box(4) = QString::number(picture.height());
    box(5) = number(animation::kHold);
    onPress(QStringLiteral("cmdOK"), Outcome::Close,
            [this](QString* refusal) { return cmdOK_Click(refusal); });
    // Cancel leaves no request behind, even one that an earlier OK stored.
    onPress(QStringLiteral("cmdCancel"), Outcome::Close, [this] { request_.reset(); });
}

void ExportAnimationModel::choose(const QString& control, int index) {
    // Other controls, and indexes outside 0 to kTypedSize, are ignored.
    if (control != kSize || index < 0 || index > kTypedSize) return;
    size_ = index;
    // The box shows the size chosen; a typed one starts from the last shown.
    if (index == kOwnSize) {
        box(3) = QString::number(picture_.width());
        box(4) = QString::number(picture_.height());
    } else if (index != kTypedSize) {
        // Index 1 reads kSizes[0]: the list's fixed sizes start after its first entry.
        box(3) = QString::number(kSizes[index - 1].width());
        box(4) = QString::number(kSizes[index - 1].height());
    }
}

int ExportAnimationModel::choice(const QString& control) const {
    return control == kSize ? size_ : -1;
}

QStringList ExportAnimationModel::items(const QString& control) const {
    if (control != kSize) return {};
    return {Txt::tr("The picture's own (%1 x %2)").arg(picture_.width()).arg(picture_.height()),
            Txt::tr("1280 x 720"), Txt::tr("1920 x 1080"), Txt::tr("Typed below")};
}

bool ExportAnimationModel::cmdOK_Click(QString* refusal) {
    // Each refusal fills *refusal when one is given, moves focus to the box at fault and returns
    // false, leaving request_ as it was.
    const auto refuse = [&](const QString& control, const QString& why) {
        if (refusal) *refusal = why;
        setFocusTo(control);
        return false;
    };
    AnimationRequest r;
    r.path = box(0).trimmed();
    if (r.path.isEmpty()) return refuse(kFile, Txt::tr("Type a file name."));
    if (!isAnimationFile(r.path))
        return refuse(kFile, Txt::tr("The file's name must end in .mp4, .webm or .gif."));
    // Checked after the name, so a folder named x.gif is still refused.
    if (QFileInfo(r.path).isDir()) return refuse(kFile, Txt::tr("%1 is a folder.").arg(r.path));
    const std::optional<double> frames = strictNumber(box(1).trimmed());
    // Whole numbers from 1 to kMaxFrames: 12.5 fails the floor test and 0 fails the lower bound.
    if (!frames || *frames != std::floor(*frames) || *frames < 1 || *frames > animation::kMaxFrames)
        return refuse(
            kFrames,
            Txt::tr("The frames are a whole number from 1 to %1.").arg(animation::kMaxFrames));
    r.frames = int(*frames);
    const std::optional<double> fps = strictNumber(box(2).trimmed());
    // fps need not be whole; anything from kMinFps to kMaxFps passes.
    if (!fps || *fps < animation::kMinFps || *fps > animation::kMaxFps)
        return refuse(kFps, Txt::tr("The frames a second are a number from %1 to %2.")
                                .arg(QLocale().toString(animation::kMinFps))
                                .arg(QLocale().toString(animation::kMaxFps)));
    r.fps = *fps;
    if (size_ == kTypedSize) {
        const std::optional<double> w = strictNumber(box(3).trimmed());
        const std::optional<double> h = strictNumber(box(4).trimmed());
        // A side is whole and lies between kMinSide and its own maximum.
        const auto side = [](const std::optional<double>& v, int most) {
            return v && *v == std::floor(*v) && *v >= kMinSide && *v <= most;
        };
        // A bad width or height both put the focus on the width box.
        if (!side(w, kMaxWidth) || !side(h, kMaxHeight))
            return refuse(kWidth, Txt::tr("The size is from %1 x %1 to %2 x %3 pixels.")
                                      .arg(kMinSide)
                                      .arg(kMaxWidth)
                                      .arg(kMaxHeight));
        // A width of 1001 passes the range test but is refused here for being odd.
        if (int(*w) % 2 || int(*h) % 2)
            return refuse(kWidth, Txt::tr("The width and the height must be even numbers."));
        r.frame = QSize(int(*w), int(*h));
    } else if (size_ != kOwnSize) {
        // A fixed size reads kSizes as choose does; the own size leaves r.frame as
        // AnimationRequest starts it.
        r.frame = kSizes[size_ - 1];
    }
    const std::optional<double> hold = strictNumber(box(5).trimmed());
    // A hold of 0 is allowed, and kMaxHold is the top.
    if (!hold || *hold < 0 || *hold > animation::kMaxHold)
        return refuse(
            kHold,
            Txt::tr("The hold is a number of seconds from 0 to %1.").arg(animation::kMaxHold));
    r.hold = *hold;
    // Stored only after every check has passed.
    request_ = r;
    return true;
}

QList<DialogControl> ExportAnimationModel::controls() const {
    using K = DialogControl::Kind;
    // The width and height entries take this flag, so they follow the size choice each time
    // controls is asked for.
    const bool typed = size_ == kTypedSize;
    return {
        {QStringLiteral("lblFile"), K::Label, Txt::tr("File:"), 240, 240, 1200, 255},
        {kFile, K::Text, {}, 1560, 240, 3600, 285},
        {QStringLiteral("lblFrames"), K::Label, Txt::tr("Frames:"), 240, 720, 1200, 255},
        {kFrames, K::Text, {}, 1560, 720, 975, 285},
        {QStringLiteral("lblFps"), K::Label, Txt::tr("Frames a second:"), 2760, 720, 1320, 255},
        {kFps, K::Text, {}, 4185, 720, 975, 285},
        {QStringLiteral("lblSize"), K::Label, Txt::tr("Size:"), 240, 1200, 1200, 255},
        {kSize, K::List, {}, 1560, 1200, 3600, 0},
        {QStringLiteral("lblWidth"), K::Label, Txt::tr("Width:"), 240, 1680, 1200, 255},
        {kWidth, K::Text, {}, 1560, 1680, 975, 285, true, typed},
        {QStringLiteral("lblHeight"), K::Label, Txt::tr("Height:"), 2760, 1680, 1320, 255},
        {kHeight, K::Text, {}, 4185, 1680, 975, 285, true, typed},
        {QStringLiteral("lblHold"), K::Label, Txt::tr("Hold at the end (s):"), 240, 2160, 1320,
         255},
        {kHold, K::Text, {}, 1560, 2160, 975, 285},
        {QStringLiteral("cmdOK"), K::Button, Txt::tr("OK"), 2520, 2880, 1215, 375},
        {QStringLiteral("cmdCancel"), K::Button, Txt::tr("Cancel"), 3945, 2880, 1215, 375},
    };
}

QString ExportAnimationModel::accessibleName(const QString&) const {
    // Every field has a label beside it.
    return {};
}

} // namespace tolvane
