#include "gui/app_icon.h"

#include <QtGlobal>

// The icons are compiled into the GUI library, whose resource table a program links in
// only when something names it.
static void InitIconResources() {
    Q_INIT_RESOURCE(chimelog);
}

namespace chimelog::gui {

QIcon AppIcon() {
    static const bool loaded = (InitIconResources(), true);
    (void)loaded;
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/chimelog/chimelog-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace chimelog::gui
