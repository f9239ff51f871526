// MDIFrameWnd: the main frame. It holds the documents' windows as children and knows
// the active one, shows the active child's menu, carries the toolbar and status bar,
// answers the Window and View menus, and ends the program when it closes. Commands
// route through it: the active child (its view, document, frame), then the main frame,
// then the application.
#pragma once

#include <string>
#include <vector>

#include "framework/frame_wnd.h"
#include "framework/toolbar.h"

namespace fw {

class MDIChildWnd;

class MDIFrameWnd : public FrameWnd {
public:
    MDIFrameWnd() = default;
    ~MDIFrameWnd() override;

    // Takes the resource number of its menu and creates the window.
    bool LoadFrame(int resourceId);
    int GetResourceId() const { return m_resourceId; }

    // The children, the most recently active first.
    const std::vector<MDIChildWnd*>& GetChildren() const { return m_children; }
    MDIChildWnd* MDIGetActive() const { return m_pActiveChild; }
    // Makes a child the active one and tells the platform.
    void MDIActivate(MDIChildWnd* child);
    // The user activated a child (called by the platform, which has already done so).
    void SetActiveChild(MDIChildWnd* child);
    // The menu shown now: the active child's, else the frame's own.
    int GetCurrentMenuId() const;

    void SetToolbar(Toolbar toolbar) { m_toolbar = std::move(toolbar); }
    const Toolbar& GetToolbar() const { return m_toolbar; }
    // The status bar's panes: ID_SEPARATOR for the message pane, then indicators.
    void SetStatusIndicators(std::vector<int> indicators) { m_indicators = std::move(indicators); }
    const std::vector<int>& GetStatusIndicators() const { return m_indicators; }
    void ShowControlBar(ControlBar bar, bool show);
    bool IsControlBarVisible(ControlBar bar) const;
    // The text of the status bar's message pane.
    void SetMessageText(const std::string& text);

    // The program's name, then " - " and the active document's title.
    void OnUpdateFrameTitle() override;
    // Asks to save every modified document, closes them all and ends the program;
    // returns false when the user cancelled.
    bool OnClose() override;

    bool OnCmdMsg(const CommandMessage& message) override;

    // The program is ending: children that go from here on pass no activation on, so
    // that no view is told of activation while the documents around it are going.
    void SetClosing() { m_bClosing = true; }
    bool IsClosing() const { return m_bClosing; }

    void OnWindowNew();
    void OnWindowArrange(int id);
    void OnViewBar(int id);
    void OnUpdateViewBar(CmdUI& ui);

protected:
    const MessageMap* GetMessageMap() const override;

private:
    friend class MDIChildWnd;
    void AddChild(MDIChildWnd* child);
    void RemoveChild(MDIChildWnd* child);
    // Activates the most recent visible child other than except (none when there is none).
    void ActivateNext(MDIChildWnd* except);

    int m_resourceId = 0;
    std::vector<MDIChildWnd*> m_children;
    MDIChildWnd* m_pActiveChild = nullptr;
    Toolbar m_toolbar;
    std::vector<int> m_indicators;
    bool m_bToolbarVisible = true;
    bool m_bStatusBarVisible = true;
    bool m_bClosing = false;
};

}  // namespace fw
