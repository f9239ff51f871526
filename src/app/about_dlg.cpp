/*
 * Builds the About box from its template and adds no behaviour.
 */
#include "app/about_dlg.h"

#include "resources/shell_resources.h"

namespace chimelog {

CAboutDlg::CAboutDlg() : fw::Dialog(AboutTemplate()) {}

}  // namespace chimelog
