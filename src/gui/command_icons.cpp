/*
 * Finds a picture for a toolbar command. The table gives each command a theme icon name and a
 * standard picture of the widget style; CommandIcon tries the name, then a neighbouring name, then
 * the style's picture. InitCommandIcons should run before the first icon is asked for, so that the
 * fallback theme takes part in the search.
 */
#include "gui/command_icons.h"

#include <QApplication>
#include <QStyle>

#include "resources/command_ids.h"

namespace chimelog::gui {

namespace {

// The theme name may be missing from a theme; the standard picture is the last resort, which the
// style supplies.
struct IconName {
    int id;
    const char* theme;
    QStyle::StandardPixmap standard;
};

constexpr IconName kIcons[] = {
    {ID_FILE_NEW, "document-new", QStyle::SP_FileIcon},
    {ID_FILE_OPEN, "document-open", QStyle::SP_DialogOpenButton},
    {ID_FILE_SAVE, "document-save", QStyle::SP_DialogSaveButton},
    {ID_EDIT_CUT, "edit-cut", QStyle::SP_TrashIcon},
    {ID_EDIT_COPY, "edit-copy", QStyle::SP_FileDialogDetailedView},
    {ID_EDIT_PASTE, "edit-paste", QStyle::SP_FileDialogContentsView},
    {ID_FILE_PRINT, "document-print", QStyle::SP_ComputerIcon},
    {ID_APP_ABOUT, "help-about", QStyle::SP_MessageBoxInformation},
    {ID_CONTEXT_HELP, "help-browser", QStyle::SP_DialogHelpButton},
    {ID_GOTO, "edit-find", QStyle::SP_FileDialogContentsView},
    {ID_FIND_NEXT, "go-jump", QStyle::SP_ArrowRight},
    {ID_PAGE_BACK, "go-top", QStyle::SP_MediaSkipBackward},
    {ID_BACK, "go-up", QStyle::SP_ArrowUp},
    {ID_FORWARD, "go-down", QStyle::SP_ArrowDown},
    {ID_PAGE_FORWARD, "go-bottom", QStyle::SP_MediaSkipForward},
    {ID_CHOOSE, "dialog-ok", QStyle::SP_DialogApplyButton},
    {ID_CANCEL_CHOICE, "process-stop", QStyle::SP_DialogCancelButton},
};

// Names that some themes lack, with a neighbour that they have.
const char* Alternative(const char* name) {
    if (qstrcmp(name, "help-about") == 0) return "dialog-information";
    if (qstrcmp(name, "dialog-ok") == 0) return "dialog-apply";
    return nullptr;
}

}  // namespace

void InitCommandIcons() {
    // A fallback theme already chosen is kept. Only none, or the bare hicolor base theme, is
    // replaced.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Tango"));
}

QIcon CommandIcon(int commandId) {
    for (const IconName& icon : kIcons) {
        if (icon.id != commandId) continue;
        if (QIcon::hasThemeIcon(QLatin1String(icon.theme)))
            return QIcon::fromTheme(QLatin1String(icon.theme));
        // Alternative gives null for most names, so other is tested before it is looked up.
        if (const char* other = Alternative(icon.theme); other && QIcon::hasThemeIcon(QLatin1String(other)))
            return QIcon::fromTheme(QLatin1String(other));
        return QApplication::style()->standardIcon(icon.standard);
    }
    // A command without a row gets a null icon, so its button has no picture.
    return {};
}

}  // namespace chimelog::gui
