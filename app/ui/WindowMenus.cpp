/*
 * Builds the menu bar from the command table in table order and keeps every menu and action
 * findable by its object name, so later code looks items up by name rather than by position. A
 * parent menu must come earlier in the table than its children, because a child finds its parent
 * in menus_ by the name its entry gives. updateChecks and setCommandsEnabled walk the same table
 * again to set enabled and check states. setRecent rebuilds the recent-file actions in the File
 * menu, just above the M_copy item.
 */
#include "app/ui/WindowMenus.h"

#include "core/WindowGeometry.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace tolvane {

// The bar becomes this object's parent, so the object lives exactly as long as the bar does.
WindowMenus::WindowMenus(QMenuBar* bar, std::function<void(const Command&)> run) : QObject(bar) {
    // The nine menus of the design fit the 624-pixel frame only in a compact
    // Gothic face, as the window system of the design drew them.
    bar->setStyleSheet(QStringLiteral("QMenuBar { font-family: \"IPAPGothic\"; font-size: 8.5pt; }"
                                      "QMenuBar::item { padding: 2px 4px; spacing: 0px; }"));
    bar->setFixedHeight(menuBarHeight(screenDpi()));
    // Order matters here: a menu is inserted into menus_ before any later entry names it as under,
    // and that lookup gives null otherwise.
    for (const Command& c : commandTable()) {
        const QString name = QString::fromLatin1(c.object);
        const QString caption = QCoreApplication::translate("Menu", c.caption);
        // An entry without under is a top-level menu on the bar; every other entry finds its
        // parent menu by name.
        QMenu* under = c.under ? menus_.value(QString::fromLatin1(c.under)) : nullptr;
        QAction* a = nullptr;
        if (c.kind == Command::Kind::Separator) {
            // Separators get an object name but are left out of items_, so item() returns null for
            // them.
            under->addSeparator()->setObjectName(name);
            continue;
        }
        if (c.kind == Command::Kind::Menu) {
            QMenu* m = under ? under->addMenu(caption) : bar->addMenu(caption);
            m->setObjectName(name);
            menus_.insert(name, m);
            // A menu's own action also goes into items_, so menus and items are enabled and
            // checked through the same name lookup.
            a = m->menuAction();
        } else {
            a = under->addAction(caption);
            // A key sequence is set only when the entry's shortcut text is non-empty.
            if (*c.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut)));
            // The lambda captures the entry's address, so run is handed that same table entry each
            // time the action fires.
            connect(a, &QAction::triggered, this, [run, cmd = &c] { run(*cmd); });
        }
        a->setObjectName(name);
        items_.insert(name, a);
    }
}

void WindowMenus::updateChecks(const State& st, bool canRepeat, const SceneHistory& history,
                               bool running) {
    for (const Command& c : commandTable()) {
        QAction* a = items_.value(QString::fromLatin1(c.object));
        if (c.enabled) a->setEnabled(c.enabled(st));
        if (!c.checked) continue;
        // Only the checked item shows a mark; an unchecked one shows no box.
        const bool on = c.checked(st);
        a->setCheckable(on);
        a->setChecked(on);
    }
    // Nothing to repeat before the first picture.
    items_.value(QStringLiteral("RepeatLast"))->setEnabled(canRepeat);
    // During a run these three items are left as setCommandsEnabled last set them.
    if (!running) {
        items_.value(QStringLiteral("Back"))->setEnabled(history.canBack());
        items_.value(QStringLiteral("Forward"))->setEnabled(history.canForward());
        items_.value(QStringLiteral("M_saveScene"))->setEnabled(history.current() != nullptr);
    }
}

void WindowMenus::setCommandsEnabled(bool on) {
    // An unchanged state returns at once; otherwise only plain items that are not marked duringRun
    // change, while menus and separators keep their state.
    if (on == enabled_) return;
    enabled_ = on;
    for (const Command& c : commandTable())
        if (c.kind == Command::Kind::Item && !c.duringRun)
            items_.value(QString::fromLatin1(c.object))->setEnabled(on);
}

// Each call replaces the earlier recent actions. If the File menu or M_copy is missing, nothing
// changes and the old actions stay.
void WindowMenus::setRecent(const QStringList& recent,
                            const std::function<void(const QString&)>& open) {
    QMenu* file = menus_.value(QStringLiteral("M_file"));
    QAction* after = items_.value(QStringLiteral("M_copy"));
    if (!file || !after) return;
    qDeleteAll(recent_);
    recent_.clear();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // The name as a label, not a format or a mnemonic.
        QString name = QFileInfo(path).fileName();
        // Doubling '&' keeps a name such as a&b shown literally instead of turning b into a
        // mnemonic.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The prefix gives mnemonics in list order; for example, the third path reads "&3 "
        // followed by its name.
        auto* a = new QAction(QStringLiteral("&%1 ").arg(i + 1) + name, file);
        a->setObjectName(QStringLiteral("RecentScene%1").arg(i + 1));
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setStatusTip(QDir::toNativeSeparators(path));
        connect(a, &QAction::triggered, this, [open, path] { open(path); });
        // Every action is inserted before the same anchor, so the list keeps its order and the
        // first path ends up highest.
        file->insertAction(after, a);
        recent_ << a;
    }
    if (!recent.isEmpty()) {
        auto* sep = new QAction(file);
        sep->setSeparator(true);
        // A single separator goes between the recent files and M_copy, and only when there is at
        // least one file.
        file->insertAction(after, sep);
        recent_ << sep;
    }
}

} // namespace tolvane
