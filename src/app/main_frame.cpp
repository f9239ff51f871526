#include "app/main_frame.h"

#include "resources/command_ids.h"
#include "resources/shell_resources.h"

namespace chimelog {

const fw::MessageMap* CMainFrame::GetMessageMap() const {
    // The handlers keep these commands from reaching the framework's own (New would make
    // a second peal book); the update handlers keep them grey.
    static const fw::MessageMap map(
        fw::MDIFrameWnd::GetMessageMap(),
        {
            fw::OnCommand(ID_FILE_NEW, &CMainFrame::OnNotOffered),
            fw::OnCommand(ID_FILE_PRINT, &CMainFrame::OnNotOffered),
            fw::OnCommand(ID_FILE_PRINT_PREVIEW, &CMainFrame::OnNotOffered),
            fw::OnCommand(ID_FILE_PRINT_SETUP, &CMainFrame::OnNotOffered),
            fw::OnCommand(ID_FILE_COMBINE, &CMainFrame::OnNotOffered),
            fw::OnCommand(ID_FILE_MORE, &CMainFrame::OnNotOffered),
            fw::OnUpdate(ID_FILE_NEW, &CMainFrame::OnUpdateNotOffered),
            fw::OnUpdate(ID_FILE_PRINT, &CMainFrame::OnUpdateNotOffered),
            fw::OnUpdate(ID_FILE_PRINT_PREVIEW, &CMainFrame::OnUpdateNotOffered),
            fw::OnUpdate(ID_FILE_PRINT_SETUP, &CMainFrame::OnUpdateNotOffered),
            fw::OnUpdate(ID_FILE_COMBINE, &CMainFrame::OnUpdateNotOffered),
            fw::OnUpdate(ID_FILE_MORE, &CMainFrame::OnUpdateNotOffered),
            fw::OnCommand(ID_LOAD_SELECTIVE, &CMainFrame::OnLoadSelective),
        });
    return &map;
}

bool CMainFrame::LoadFrame(int resourceId) {
    if (!fw::MDIFrameWnd::LoadFrame(resourceId)) return false;
    SetToolbar(MainToolbar());
    SetStatusIndicators({ID_SEPARATOR, ID_INDICATOR_PEAL, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL});
    return true;
}

void CMainFrame::OnUpdateNotOffered(fw::CmdUI& ui) {
    ui.Enable(false);
}

}  // namespace chimelog
