#pragma once
// "Save As": the file chooser that saving the window image and the velocity
// data maker share. The caller sets saveDrive, saveDir and saveName, runs the
// dialog and reads savePath: the chosen full path after OK, empty after
// Cancel or the close control. The drive, folder and file lists are read from
// the file system. Where there are no drive letters the drive list holds the
// file-system roots, and the preset drive "c:" with the folder "c:\" stands
// for the working folder (where "Option.dat" lives).
#include "core/DialogModel.h"
#include "core/State.h"

namespace tolvane {

class FormfileModel : public FormModel {
  public:
    explicit FormfileModel(State& st);

    // Event handlers.
    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();

    // Names the file list shows.
    static QStringList patterns() { return {QStringLiteral("*.bmp"), QStringLiteral("*.dat")}; }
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
    int clientWidth() const override { return 5640; }
    int clientHeight() const override { return 3720; }
    bool accept(QString*) override {
        Command1_Click();
        return true;
    }
    void cancel() override { Command2_Click(); }

  protected:
    void boxChanged(int) override { Text1_Change(); }

  private:
    int driveOf(const QString& path) const;
    QString currentDirOf(int drive) const;
    QString presetDirectory() const;
    void readDirectory();

    State& st_;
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

} // namespace tolvane
