// The program's own icon, in every size it is drawn in.
#pragma once

#include <QIcon>

namespace chimelog::gui {

QIcon AppIcon();

}  // namespace chimelog::gui
