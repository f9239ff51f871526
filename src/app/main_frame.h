// CMainFrame: the program's main window, with the toolbar and the status bar's panes.
// It keeps the commands the program does not offer (New, the three Print commands,
// Combine and More) grey in every window, and answers Load Selective with nothing.
#pragma once

#include "framework/mdi_frame_wnd.h"

namespace chimelog {

class CMainFrame : public fw::MDIFrameWnd {
public:
    // Creates the window from its resource, with the toolbar and the status bar.
    bool LoadFrame(int resourceId);

    void OnNotOffered() {}
    void OnUpdateNotOffered(fw::CmdUI& ui);
    void OnLoadSelective() {}

protected:
    const fw::MessageMap* GetMessageMap() const override;
};

}  // namespace chimelog
