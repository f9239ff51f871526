// CPealListFrame: a window of the peal book. The book lives for the whole run, so its
// last window is minimised when the user closes it; further windows close as usual.
#pragma once

#include "framework/mdi_child_wnd.h"

namespace chimelog {

class CPealListFrame : public fw::MDIChildWnd {
public:
    bool OnClose() override;
};

}  // namespace chimelog
