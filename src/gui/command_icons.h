// The toolbar's pictures: each command's icon from the desktop's icon theme, else from
// the Tango theme that the program installs with it, else the widget style's own.
#pragma once

#include <QIcon>

namespace chimelog::gui {

// Sets the fallback theme; call once after the application object exists.
void InitCommandIcons();
QIcon CommandIcon(int commandId);

}  // namespace chimelog::gui
