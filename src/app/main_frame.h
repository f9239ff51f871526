// CMainFrame: the program's main window, with the toolbar and the status bar's panes.
// It keeps the commands the program does not offer (New, the three Print commands,
// Combine and More) grey in every window, and answers Load Selective with nothing. Over
// a data folder opened read-only it keeps every command that writes grey and says
// "read-only" in its title.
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

    // Another writer has the data folder, or its lists could not be opened for writing.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_bReadOnly; }
    // The commands that change files or what a save would write: in a read-only window
    // they are grey, and run nothing when sent all the same.
    static bool IsWritingCommand(int id);

    void OnUpdateFrameTitle() override;
    bool OnCmdMsg(const fw::CommandMessage& message) override;

protected:
    const fw::MessageMap* GetMessageMap() const override;

private:
    bool m_bReadOnly = false;
};

}  // namespace chimelog
