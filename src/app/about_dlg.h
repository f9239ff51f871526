// CAboutDlg: the About box, with the program's icon and version.
#pragma once

#include "framework/dialog.h"

namespace chimelog {

class CAboutDlg : public fw::Dialog {
public:
    CAboutDlg();
};

}  // namespace chimelog
