/*
 * Keeps the bare title in a dynamic property of the window and rebuilds the shown title from it,
 * so switching the mark on and off does not pile up placeholders.
 */
#include "gui/window_title.h"

#include <QVariant>
#include <QWidget>

namespace chimelog::gui {

namespace {

constexpr const char* kTitleProperty = "chimelogTitle";

void ApplyTitle(QWidget& window, bool modified) {
    const QString title = window.property(kTitleProperty).toString();
    // The placeholder goes in before the flag is set, because Qt warns when a window is marked
    // modified and its title has none.
    window.setWindowTitle(modified ? title + QStringLiteral("[*]") : title);
    window.setWindowModified(modified);
}

}  // namespace

void SetMarkedTitle(QWidget& window, const QString& title) {
    window.setProperty(kTitleProperty, title);
    ApplyTitle(window, window.isWindowModified());
}

void SetModifiedMark(QWidget& window, bool modified) {
    if (window.isWindowModified() == modified && window.property(kTitleProperty).isValid()) return;
    // A window titled by other means has its current title taken as the bare one.
    if (!window.property(kTitleProperty).isValid()) window.setProperty(kTitleProperty, window.windowTitle());
    ApplyTitle(window, modified);
}

}  // namespace chimelog::gui
