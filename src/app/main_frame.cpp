#include "app/main_frame.h"

#include <algorithm>
#include <array>

#include "resources/analysis_resources.h"
#include "resources/command_ids.h"
#include "resources/shell_resources.h"

namespace chimelog {

const fw::MessageMap* CMainFrame::GetMessageMap() const {
    // The handlers keep these commands from reaching the framework's own (New would make
    // a second peal book); the update handlers keep them grey.
    static const fw::MessageMap map(fw::MDIFrameWnd::GetMessageMap(),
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
    SetStatusIndicators(
        {ID_SEPARATOR, ID_INDICATOR_PEAL, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL});
    return true;
}

void CMainFrame::OnUpdateNotOffered(fw::CmdUI& ui) {
    ui.Enable(false);
}

namespace {
// Saves, imports and edits of the book and of list entries, the list upkeep and the
// outputs written beside the lists, the equivalences written by the analysis.
constexpr std::array kWritingCommands = {ID_FILE_SAVE,           ID_FILE_SAVE_AS,     ID_IMPORT,
                                         ID_IMPORT_NEW_SGML,     ID_IMPORT_OLD_SGML,  ID_IMPORT_QUORVIN,
                                         ID_IMPORT_CHECK_SGML,   ID_IMPORT_ZELVOR,    ID_GLOBAL_EDIT,
                                         ID_STEEPLEX_IMPORT,     ID_STEEPLEX_COLLATE, ID_LIST_INDEX,
                                         ID_LIST_AUDIT,          ID_LIST_SGML,        ID_LIST_TABLE,
                                         ID_ITEM_REORDER,        ID_NEW_ITEM,         ID_DELETE,
                                         ID_EDIT_ITEM,           ID_PEAL_MAIN,        ID_PEAL_EXTRA,
                                         ID_ANALYSIS_EQUIVALENCE};
// Shown after the main frame's name while the data folder is read-only.
constexpr const char* kReadOnlyTitle = " (read-only)";
}  // namespace

bool CMainFrame::IsWritingCommand(int id) {
    return std::find(kWritingCommands.begin(), kWritingCommands.end(), id) != kWritingCommands.end();
}

void CMainFrame::SetReadOnly(bool readOnly) {
    m_bReadOnly = readOnly;
    OnUpdateFrameTitle();
}

void CMainFrame::OnUpdateFrameTitle() {
    fw::MDIFrameWnd::OnUpdateFrameTitle();
    if (m_bReadOnly) SetWindowText(GetWindowText() + kReadOnlyTitle);
}

// Ahead of the route: no window's own handler may offer a writing command.
bool CMainFrame::OnCmdMsg(const fw::CommandMessage& message) {
    if (m_bReadOnly && message.code == fw::Notification::Command && IsWritingCommand(message.id)) {
        if (message.kind == fw::CommandMessage::Kind::Update) {
            if (message.ui) message.ui->Enable(false);
            return true;
        }
        if (message.kind == fw::CommandMessage::Kind::Execute) return true;
        return false;
    }
    return fw::MDIFrameWnd::OnCmdMsg(message);
}

}  // namespace chimelog
