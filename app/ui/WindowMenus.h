#pragma once
// The main window's menu bar, built from the command table: its menus and
// items by object name, the check marks the table's predicates give, the
// items off during a run, and the recent scene files in the File menu.
#include "app/CommandTable.h"
#include "app/SceneHistory.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace tolvane {

class WindowMenus : public QObject {
  public:
    // Builds the tree into `bar`; an item triggered runs `run`.
    WindowMenus(QMenuBar* bar, std::function<void(const Command&)> run);

    QAction* item(const QString& name) const { return items_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }

    // The check marks as `st` holds them; Repeat on once there is a picture,
    // and (outside a run) Back, Forward and Save Scene as `history` allows.
    void updateChecks(const State& st, bool canRepeat, const SceneHistory& history, bool running);
    // Every item that may not run during a run on or off.
    void setCommandsEnabled(bool on);
    // The recent scene files after Open Scene; one chosen is handed to `open`.
    void setRecent(const QStringList& recent, const std::function<void(const QString&)>& open);

  private:
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QList<QAction*> recent_;
    bool enabled_ = true;
};

} // namespace tolvane
