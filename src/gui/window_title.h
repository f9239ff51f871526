// Window titles with Qt's unsaved-changes mark: while a window's document is modified
// its title ends in the "[*]" placeholder, which Qt shows as its mark.
#pragma once

#include <QString>

class QWidget;

namespace chimelog::gui {

void SetMarkedTitle(QWidget& window, const QString& title);
void SetModifiedMark(QWidget& window, bool modified);

}  // namespace chimelog::gui
