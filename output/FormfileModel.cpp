/*
 * Models a file chooser with a drive list, a folder list, a list of the files that match
 * patterns() and a name box. The folder list shows the chain from the root down to the current
 * folder, followed by that folder's subfolders. The constructor lists the drives and starts in the
 * working folder, and Form_Load then moves to the drive, folder and name preset in State. Every
 * drive or folder change reads the folder again and rewrites the caption and the path label. OK
 * checks the typed name, builds the full path with an ending that depends on the use, and leaves
 * it in State's savePath; Cancel clears savePath. chooseFile sets the presets, runs the dialog and
 * remembers the folder of a chosen file.
 */
#include "output/FormfileModel.h"

#include "output/ImageFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tolvane {

namespace {
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(Formfile)
};
QString pathCaption() {
    return Txt::tr("Save File Path：");
}
QString nameLabel() {
    return Txt::tr("File Name：");
}
} // namespace

const QList<DialogField>& FormfileModel::fieldList() {
    static const QList<DialogField> list = {{QStringLiteral("name"), QStringLiteral("Text1"), {}}};
    return list;
}

// The base class gets the field list and the single box Text1. Both buttons are routed to their
// handlers with Close as their outcome.
FormfileModel::FormfileModel(State& st, FileUse use, Ask ask)
    : FormModel(fieldList(), QStringList{QStringLiteral("Text1")}), st_(st), use_(use),
      ask_(std::move(ask)) {
    onPress(QStringLiteral("Command1"), Outcome::Close,
            [this](QString* refusal) { return Command1_Click(refusal); });
    onPress(QStringLiteral("Command2"), Outcome::Close, [this] { Command2_Click(); });
    // Drives are kept as Qt's absolute root paths with '/' separators, and are turned into native
    // form only when shown.
    for (const QFileInfo& root : QDir::drives())
        drives_ << root.absoluteFilePath();
    // Before loading, the lists stand where the program was started.
    dir_ = QDir::currentPath();
    drive_ = driveOf(dir_);
    readDirectory();
    Form_Load();
    // Typing replaces the proposed name (the view selects it).
    setFocusTo(QStringLiteral("Text1"));
}

// Avoids doubling the separator at a root, so "C:\" and "a" give "C:\a", while "/home/u" and "a"
// give "/home/u/a".
QString FormfileModel::joinPath(const QString& dir, const QString& name) {
    const QChar sep = QDir::separator();
    return dir.endsWith(sep) ? dir + name : dir + sep + name;
}

QString FormfileModel::directory() const {
    return QDir::toNativeSeparators(dir_);
}

QString FormfileModel::drive() const {
    return drive_ >= 0 ? QDir::toNativeSeparators(drives_[drive_]) : QString();
}

// Picks the longest root that begins the path, ignoring letter case, and returns -1 when none
// does. Where the only root is "/", every absolute path maps to drive 0.
int FormfileModel::driveOf(const QString& path) const {
    int best = -1;
    for (int i = 0; i < drives_.size(); ++i)
        if (path.startsWith(drives_[i], Qt::CaseInsensitive) &&
            (best < 0 || drives_[i].size() > drives_[best].size()))
            best = i;
    return best;
}

// With no drive chosen (-1) the folder stays as it is.
QString FormfileModel::currentDirOf(int drive) const {
    if (drive < 0) return dir_;
    // Only the working folder's drive has a folder of its own to return to.
    const QString cwd = QDir::currentPath();
    return driveOf(cwd) == drive ? cwd : drives_[drive];
}

QString FormfileModel::presetDirectory() const {
    // "c:\" is not an absolute path where there are no drive letters; there
    // it stands for the drive's current folder, the working folder.
    const QFileInfo preset(st_.saveDir);
    // The preset folder is used only when it is non-empty, absolute and an existing folder.
    // chooseFile's default "c:\" therefore falls back to the working folder wherever that string
    // is not absolute.
    if (!st_.saveDir.isEmpty() && QDir::isAbsolutePath(st_.saveDir) && preset.isDir())
        return preset.absoluteFilePath();
    return currentDirOf(drive_);
}

// Rebuilds the folder list from dir_. For example, /home/u/pics gives "/", "  home", "    u" and "
// pics", with that last item selected, followed by its subfolders indented by eight spaces. Each
// item's full path sits at the same index in dirPaths_.
void FormfileModel::readDirectory() {
    dirItems_.clear();
    dirPaths_.clear();
    QStringList chain;
    QString cur = QDir::cleanPath(dir_);
    for (;;) {
        chain.prepend(cur);
        QDir d(cur);
        // The walk stops when cdUp fails or no longer changes the path, which happens at the root.
        if (!d.cdUp() || d.absolutePath() == cur) break;
        cur = d.absolutePath();
    }
    int depth = 0;
    for (const QString& p : chain) {
        const QString shown = depth == 0 ? QDir::toNativeSeparators(p) : QFileInfo(p).fileName();
        dirItems_ << QString(depth * 2, QLatin1Char(' ')) + shown;
        dirPaths_ << p;
        ++depth;
    }
    dirIndex_ = int(dirPaths_.size()) - 1;
    const QDir here(dir_);
    for (const QFileInfo& sub :
         here.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        dirItems_ << QString(depth * 2, QLatin1Char(' ')) + sub.fileName();
        dirPaths_ << sub.absoluteFilePath();
    }
    // Matching files are sorted ignoring letter case, and the file selection is cleared because
    // the list has changed.
    files_ = here.entryList(patterns(), QDir::Files, QDir::Name | QDir::IgnoreCase);
    file_ = -1;
}

void FormfileModel::Form_Load() {
    // The first drive whose native root starts with saveDrive wins, ignoring letter case. Without
    // a match, or with an empty saveDrive, the working folder's drive is used.
    const int preset = [this] {
        for (int i = 0; i < drives_.size(); ++i)
            if (!st_.saveDrive.isEmpty() &&
                QDir::toNativeSeparators(drives_[i]).startsWith(st_.saveDrive, Qt::CaseInsensitive))
                return i;
        return driveOf(QDir::currentPath());
    }();
    drive_ = preset;
    // Drive1_Change first moves to the drive's own folder; the preset folder then replaces it, so
    // the folder is read twice.
    Drive1_Change();
    dir_ = presetDirectory();
    Dir1_Change();
    box(0) = st_.saveName;
    Text1_Change();
    // Set last, so the title reads "Save As" rather than the path caption the change handlers
    // wrote.
    caption_ = Txt::tr("Save As");
}

void FormfileModel::Drive1_Change() {
    dir_ = currentDirOf(drive_);
    Dir1_Change();
    caption_ = pathCaption() + directory();
    label4_ = directory();
}

void FormfileModel::Dir1_Change() {
    readDirectory();
    caption_ = pathCaption() + directory();
    label4_ = directory();
}

void FormfileModel::File1_Click() {
    if (file_ < 0 || file_ >= files_.size()) return;
    box(0) = files_[file_];
    Text1_Change();
}

void FormfileModel::Text1_Change() {
    label3_ = nameLabel() + box(0);
}

// A name typed as an absolute path is used as it stands; any other name is joined to the shown
// folder. An ending is added only when the name has none: for example "clip" in /tmp, saved as an
// animation, gives /tmp/clip.mp4.
QString FormfileModel::chosenPath() const {
    const QString& name = box(0);
    const QString path =
        QDir::isAbsolutePath(name) ? QDir::toNativeSeparators(name) : joinPath(directory(), name);
    if (use_ == FileUse::SaveScene && QFileInfo(path).suffix().isEmpty())
        return path + QStringLiteral(".tolvane");
    if (use_ == FileUse::SaveAnimation && QFileInfo(path).suffix().isEmpty())
        return path + QStringLiteral(".mp4");
    return use_ == FileUse::SavePicture ? withPictureEnding(path) : path;
}

bool FormfileModel::Command1_Click(QString* refusal) {
    // Each refusal puts the focus back in the name box, and the message goes to the caller only
    // when a refusal pointer is given.
    auto refuse = [&](const QString& why) {
        if (refusal) *refusal = why;
        setFocusTo(QStringLiteral("Text1"));
        return false;
    };
    // A name with no file part ("cli/", a folder) would become a hidden
    // file such as "cli/.bmp".
    const QString typed = QDir::fromNativeSeparators(box(0));
    const QString filePart = typed.mid(typed.lastIndexOf(QLatin1Char('/')) + 1);
    if (filePart.isEmpty() || filePart == QLatin1String(".") || filePart == QLatin1String(".."))
        return refuse(Txt::tr("Type a file name."));
    const QString path = chosenPath();
    // The folder, folder-name and replace checks apply only when writing, so ReadData and
    // OpenScene accept any path.
    if (use_ != FileUse::ReadData && use_ != FileUse::OpenScene) {
        const QFileInfo file(path);
        const QString folder = QDir::toNativeSeparators(file.absolutePath());
        if (!QFileInfo(file.absolutePath()).isDir())
            return refuse(Txt::tr("The folder %1 does not exist.").arg(folder));
        if (file.isDir()) return refuse(Txt::tr("%1 is a folder.").arg(path));
        // With no ask_ given, an existing file is accepted without a question. A "no" answer
        // refuses with an empty message.
        if (file.exists() && ask_ &&
            !ask_(Txt::tr("%1 already exists. Replace it?").arg(file.fileName())))
            return refuse(QString());
    }
    st_.savePath = path;
    return true;
}

void FormfileModel::Command2_Click() {
    st_.savePath.clear();
}

// An index outside the control's list is ignored, so the selection and the folder stay as they
// were.
void FormfileModel::choose(const QString& control, int index) {
    if (control == QLatin1String("Drive1")) {
        if (index < 0 || index >= drives_.size()) return;
        drive_ = index;
        Drive1_Change();
    } else if (control == QLatin1String("Dir1")) {
        if (index < 0 || index >= dirPaths_.size()) return;
        dir_ = dirPaths_[index];
        Dir1_Change();
    } else if (control == QLatin1String("File1")) {
        if (index < 0 || index >= files_.size()) return;
        file_ = index;
        File1_Click();
    }
}

// Returns -1 for unknown controls, and for File1 while no file is selected.
int FormfileModel::choice(const QString& control) const {
    if (control == QLatin1String("Drive1")) return drive_;
    if (control == QLatin1String("Dir1")) return dirIndex_;
    if (control == QLatin1String("File1")) return file_;
    return -1;
}

QStringList FormfileModel::items(const QString& control) const {
    if (control == QLatin1String("Drive1")) {
        QStringList shown;
        for (const QString& d : drives_)
            shown << QDir::toNativeSeparators(d);
        return shown;
    }
    if (control == QLatin1String("Dir1")) return dirItems_;
    if (control == QLatin1String("File1")) return files_;
    return {};
}

QList<DialogControl> FormfileModel::controls() const {
    using K = DialogControl::Kind;
    return {
        {QStringLiteral("Label1"), K::Label, Txt::tr("Drive："), 240, 240, 732, 252},
        {QStringLiteral("Drive1"), K::List, {}, 240, 480, 1572, 0},
        {QStringLiteral("Label2"), K::Label, Txt::tr("Directry："), 240, 840, 2292, 252},
        {QStringLiteral("Dir1"), K::ListBox, {}, 240, 1080, 2172, 2520},
        {QStringLiteral("Label3"), K::Label, label3_, 2640, 240, 2172, 252},
        {QStringLiteral("Text1"), K::Text, {}, 2640, 480, 1932, 264},
        {QStringLiteral("Label4"), K::Label, label4_, 2520, 840, 3015, 255},
        {QStringLiteral("File1"), K::ListBox, {}, 2640, 1080, 1932, 2430},
        {QStringLiteral("Command1"), K::Button, Txt::tr("OK"), 4800, 1440, 732, 372},
        {QStringLiteral("Command2"), K::Button, Txt::tr("Cancel"), 4800, 2040, 732, 372},
    };
}

// Each call presets the drive "c:" and the folder "c:\", and replaces the folder with the
// remembered one only if it is absolute and still exists.
QString chooseFile(Context& ctx, FileUse use, const QString& defaultName) {
    State& st = ctx.st;
    static const QString kFolderKey = QStringLiteral("folder");
    st.saveDrive = QStringLiteral("c:");
    st.saveDir = st.saveDrive + QLatin1Char('\\');
    const QString last = ctx.host.textSetting(kFolderKey);
    if (!last.isEmpty() && QDir::isAbsolutePath(last) && QFileInfo(last).isDir()) st.saveDir = last;
    st.saveName = defaultName;
    FormfileModel chooser(st, use, [&ctx](const QString& question) {
        return ctx.host.askYesNo(question, kAppTitle);
    });
    // Cleared before the dialog runs, so any way of closing it other than an accepted OK returns
    // an empty string.
    st.savePath.clear();
    ctx.host.runDialog(chooser);
    // The folder is remembered only after a path was chosen and its folder exists.
    const QString folder = QFileInfo(st.savePath).absolutePath();
    if (!st.savePath.isEmpty() && QFileInfo(folder).isDir())
        ctx.host.saveTextSetting(kFolderKey, folder);
    return st.savePath;
}

// Every other control returns an empty name.
QString FormfileModel::accessibleName(const QString& control) const {
    // Their labels change with the folder and the name.
    if (control == QLatin1String("Text1")) return Txt::tr("File name");
    if (control == QLatin1String("File1")) return Txt::tr("Files");
    return {};
}

} // namespace tolvane
