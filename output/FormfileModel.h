#pragma once
// "Save As": the file chooser that saving the window image and the velocity
// data maker share. The caller sets saveDrive, saveDir and saveName, runs the
// dialog and reads savePath: the chosen full path after OK, empty after
// Cancel or the close control. The drive, folder and file lists are read from
// the file system. Where there are no drive letters the drive list holds the
// file-system roots, and the preset drive "c:" with the folder "c:\" stands
// for the working folder (where "Option.dat" lives).
//
// A name typed as an absolute path is taken as it is; one with a folder part
// goes below the chosen folder. Saving refuses a folder that does not exist
// and asks before it replaces a file.
#include "core/Context.h"
#include "core/DialogModel.h"
#include "core/State.h"
#include "output/PictureFormats.h"

#include <functional>

namespace tolvane {

enum class FileUse {
    SavePicture, // a name without a picture format's ending gets the default one's
    SaveData,
    ReadData,
    SaveScene, // a name without an ending gets .tolvane
    OpenScene,
    SaveAnimation, // a name without an ending gets .mp4
};

class FormfileModel : public FormModel {
  public:
    // Asks a yes-or-no question; false for no.
    using Ask = std::function<bool(const QString&)>;
    // Without `ask`, an existing file is replaced without a question.
    explicit FormfileModel(State& st, FileUse use = FileUse::SavePicture, Ask ask = {});

    // Event handlers.
    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void Text1_Change();
    // False when the dialog stays open: `refusal` says why, or is empty
    // after a "No" to replacing a file.
    bool Command1_Click(QString* refusal = nullptr);
    void Command2_Click();

    // The full path OK would choose for the name in the box.
    QString chosenPath() const;

    // Names the file list shows: the pictures, data files and scenes.
    static QStringList patterns() {
        return picturePatterns() << QStringLiteral("*.dat") << QStringLiteral("*.tolvane");
    }
    // A folder and a file name joined by the platform's separator; a folder
    // that already ends in one (a root) gets no second.
    static QString joinPath(const QString& dir, const QString& name);

    // Dir1's path, with the platform's separators.
    QString directory() const;
    QString drive() const;
    const QStringList& files() const { return files_; }

    static const QList<DialogField>& fieldList();

    QString name() const override { return QStringLiteral("Formfile"); }
    QString caption() const override { return caption_; }
    void choose(const QString& control, int index) override;
    int choice(const QString& control) const override;
    QStringList items(const QString& control) const override;
    QList<DialogControl> controls() const override;
    QString accessibleName(const QString& control) const override;
    int clientWidth() const override { return 5640; }
    int clientHeight() const override { return 3720; }
    bool accept(QString* refusal) override { return Command1_Click(refusal); }
    void cancel() override { Command2_Click(); }
    QString defaultButton() const override { return QStringLiteral("Command1"); }
    QString cancelButton() const override { return QStringLiteral("Command2"); }

  protected:
    void boxChanged(int) override { Text1_Change(); }

  private:
    int driveOf(const QString& path) const;
    QString currentDirOf(int drive) const;
    QString presetDirectory() const;
    void readDirectory();

    State& st_;
    FileUse use_;
    Ask ask_;
    QStringList drives_; // roots, with '/' separators
    int drive_ = -1;
    QString dir_; // absolute, with '/' separators
    QStringList dirItems_, dirPaths_;
    int dirIndex_ = -1;
    QStringList files_;
    int file_ = -1;
    QString label3_ = QStringLiteral("File Name：");
    QString label4_ = QStringLiteral("(Files)");
    QString caption_ = QStringLiteral("Save As ");
};

// Runs "Save As" for `use` with the designed presets and `defaultName`,
// opening in the folder any use chose last (else the working folder), and
// remembers the folder chosen. The chosen path (also in `savePath`), or
// empty after Cancel.
QString chooseFile(Context& ctx, FileUse use, const QString& defaultName);

} // namespace tolvane
