#pragma once
// The parameter panel's widgets: a group box per dialog and one for the
// options, each value a number box with a slider (a list for a list), what
// the command said of a value in red under it, and the command line of the
// picture shown.
#include "app/ParameterPanel.h"

#include <QScrollArea>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace tolvane {

class CommandLineBox;

class ParameterPanelView : public QScrollArea {
    Q_OBJECT
  public:
    explicit ParameterPanelView(ParameterPanel& panel, QWidget* parent = nullptr);

    // The panel holds another command: every widget anew.
    void rebuild();
    // Its values, refusals and which fields show, in the widgets as they are.
    void refresh();
    // The focus into the first value.
    void focusFirst();
    // The command line of the same picture, under the values.
    void setCommandLine(const QString& line);

    QLineEdit* box(const QString& field, int group = -1) const;
    QSlider* slider(const QString& field, int group = -1) const;
    QComboBox* list(const QString& field, int group = -1) const;
    QLabel* refusal(const QString& field, int group = -1) const;

    // The command line as shown.
    QString commandLine() const { return line_; }
    // Puts it on the clipboard, without the note on an options file.
    void copyCommandLine() const;
    QPushButton* copyButton() const { return copy_; }
    QPushButton* saveSceneButton() const { return saveScene_; }

  signals:
    // A value changed (group and field of the panel).
    void edited(int group, int field);
    // "Copy" and "Save Scene..." under the command line.
    void copyRequested();
    void saveSceneRequested();

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    struct Row {
        int group, field;
        QWidget* frame;
        QLineEdit* box = nullptr;
        QSlider* slider = nullptr;
        QComboBox* list = nullptr;
        QLabel* refusal = nullptr;
    };
    const Row* row(const QString& field, int group) const;
    void commitText(const Row& r, const QString& text);

    ParameterPanel& panel_;
    QWidget* content_ = nullptr;
    CommandLineBox* commandLine_ = nullptr;
    QWidget* lineArea_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* saveScene_ = nullptr;
    QString line_;
    QList<Row> rows_;
};

} // namespace tolvane
