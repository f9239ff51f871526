#include "gui/app_icon.h"

namespace chimelog::gui {

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/chimelog/chimelog-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace chimelog::gui
