// Finds a menu bar's command by its number, through the submenus, as a user's click would.
#pragma once

#include <QAction>
#include <QList>
#include <QMenu>

namespace chimelog::gui::test {

// The action of the command id among actions and their submenus; nullptr when none.
inline QAction* MenuCommand(const QList<QAction*>& actions, int id) {
    for (QAction* a : actions) {
        if (a->data().toInt() == id && !a->menu()) return a;
        if (a->menu())
            if (QAction* inner = MenuCommand(a->menu()->actions(), id)) return inner;
    }
    return nullptr;
}

}  // namespace chimelog::gui::test
