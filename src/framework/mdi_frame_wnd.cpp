/*
 * Runs the main window around a list of child frames that it does not own, the most recently
 * active first. Activating a child ends in SetActiveChild, which reorders the list, tells the old
 * and new views, then renews the menu and title from the new active child. When the active child
 * hides or goes, ActivateNext picks its successor by that order. Commands try the active child
 * first, then this frame, then the application.
 */
#include "framework/mdi_frame_wnd.h"

#include <algorithm>

#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/mdi_child_wnd.h"
#include "framework/standard_commands.h"
#include "framework/view.h"

namespace fw {

MDIFrameWnd::~MDIFrameWnd() {
    // A child may outlive the frame; with its back pointer cleared, its destructor does not call
    // RemoveChild on a frame that is gone.
    for (MDIChildWnd* child : m_children) child->m_pMDIFrame = nullptr;
}

const MessageMap* MDIFrameWnd::GetMessageMap() const {
    static const MessageMap map(
        FrameWnd::GetMessageMap(),
        {
            OnCommand(ID_WINDOW_NEW, &MDIFrameWnd::OnWindowNew),
            OnCommandRange(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &MDIFrameWnd::OnWindowArrange),
            OnCommandRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &MDIFrameWnd::OnViewBar),
            OnUpdateRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &MDIFrameWnd::OnUpdateViewBar),
        });
    return &map;
}

bool MDIFrameWnd::LoadFrame(int resourceId) {
    m_resourceId = resourceId;
    if (!Create()) return false;
    OnUpdateFrameTitle();
    if (HasPlatform()) GetPlatform().SetMenu(*this, GetCurrentMenuId());
    return true;
}

void MDIFrameWnd::AddChild(MDIChildWnd* child) {
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        m_children.push_back(child);
}

void MDIFrameWnd::RemoveChild(MDIChildWnd* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    if (m_pActiveChild == child) {
        m_pActiveChild = nullptr;  // a child that is going is not told of its deactivation
        if (m_bClosing) return;
        ActivateNext(child);
        // The active child was set to null before ActivateNext ran, so that method's own fallback
        // to SetActiveChild(nullptr) does not fire; with no successor, the menu and title must be
        // renewed here.
        if (!m_pActiveChild) {
            if (HasPlatform()) GetPlatform().SetMenu(*this, GetCurrentMenuId());
            OnUpdateFrameTitle();
        }
    }
}

void MDIFrameWnd::MDIActivate(MDIChildWnd* child) {
    // If the platform answers by calling SetActiveChild itself, the call below finds the child
    // already active and returns at once, so the views are told only once.
    if (child && HasPlatform()) GetPlatform().ActivateFrame(*child);
    SetActiveChild(child);
}

void MDIFrameWnd::SetActiveChild(MDIChildWnd* child) {
    if (child == m_pActiveChild) return;
    MDIChildWnd* old = m_pActiveChild;
    // Set before the views are told, so that a view asking for the active child during the switch
    // gets the new one.
    m_pActiveChild = child;
    if (child) {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        // Moves the child to the front and keeps the order of the others: A, B, C with C activated
        // becomes C, A, B.
        if (it != m_children.end()) std::rotate(m_children.begin(), it, it + 1);
    }
    View* oldView = old ? old->GetActiveView() : nullptr;
    View* newView = child ? child->GetActiveView() : nullptr;
    if (oldView) oldView->OnActivateView(false, newView, oldView);
    if (newView) newView->OnActivateView(true, newView, oldView);
    if (HasPlatform()) GetPlatform().SetMenu(*this, GetCurrentMenuId());
    OnUpdateFrameTitle();
}

void MDIFrameWnd::ActivateNext(MDIChildWnd* except) {
    MDIChildWnd* next = nullptr;
    for (MDIChildWnd* c : m_children) {
        if (c == except || !c->IsVisible()) continue;
        // A visible child that is not minimised wins at once; the first minimised one is kept only
        // as a fallback. With B minimised and C normal, C is chosen even if B was active more
        // recently.
        if (!c->IsIconic()) {
            next = c;
            break;
        }
        if (!next) next = c;
    }
    if (next) {
        MDIActivate(next);
    } else if (m_pActiveChild == except) {
        SetActiveChild(nullptr);
    }
}

int MDIFrameWnd::GetCurrentMenuId() const {
    if (m_pActiveChild && m_pActiveChild->GetMenuId() != 0) return m_pActiveChild->GetMenuId();
    return m_resourceId;
}

void MDIFrameWnd::ShowControlBar(ControlBar bar, bool show) {
    (bar == ControlBar::Toolbar ? m_bToolbarVisible : m_bStatusBarVisible) = show;
    if (HasPlatform()) GetPlatform().ShowControlBar(*this, bar, show);
}

bool MDIFrameWnd::IsControlBarVisible(ControlBar bar) const {
    return bar == ControlBar::Toolbar ? m_bToolbarVisible : m_bStatusBarVisible;
}

void MDIFrameWnd::SetMessageText(const std::string& text) {
    if (HasPlatform()) GetPlatform().SetStatusText(text);
}

void MDIFrameWnd::OnUpdateFrameTitle() {
    std::string title = GetAppName();
    if (m_pActiveChild)
        if (Document* doc = m_pActiveChild->GetActiveDocument()) title += " - " + doc->GetTitle();
    SetWindowText(title);
}

bool MDIFrameWnd::OnClose() {
    if (App* app = GetApp()) {
        // A cancel leaves here before the closing flag is set, so the program goes on with
        // activation working as before.
        if (!app->SaveAllModified()) return false;
        // Must come before CloseAllDocuments: RemoveChild reads the flag, and without it each
        // active child destroyed would activate the next one.
        SetClosing();
        app->CloseAllDocuments();
        app->m_bQuitting = true;
    }
    if (HasPlatform()) GetPlatform().Quit();
    return true;
}

bool MDIFrameWnd::OnCmdMsg(const CommandMessage& message) {
    if (m_pActiveChild && m_pActiveChild->OnCmdMsg(message)) return true;
    if (FrameWnd::OnCmdMsg(message)) return true;
    App* app = GetApp();
    return app && app->OnCmdMsg(message);
}

// The second window comes from the template of the active child's document; with no active child,
// document or template the command does nothing.
void MDIFrameWnd::OnWindowNew() {
    if (!m_pActiveChild) return;
    Document* doc = m_pActiveChild->GetActiveDocument();
    DocTemplate* tmpl = doc ? doc->GetDocTemplate() : nullptr;
    if (!tmpl) return;
    FrameWnd* frame = tmpl->CreateNewFrame(doc, m_pActiveChild);
    if (frame) tmpl->InitialUpdateFrame(frame, doc, true);
}

void MDIFrameWnd::OnWindowArrange(int id) {
    if (!HasPlatform()) return;
    // An id that is none of the three compared here arranges the icons.
    ArrangeKind kind = id == ID_WINDOW_CASCADE     ? ArrangeKind::Cascade
                       : id == ID_WINDOW_TILE_HORZ ? ArrangeKind::TileHorizontal
                       : id == ID_WINDOW_TILE_VERT ? ArrangeKind::TileVertical
                                                   : ArrangeKind::ArrangeIcons;
    GetPlatform().ArrangeWindows(*this, kind);
}

void MDIFrameWnd::OnViewBar(int id) {
    ControlBar bar = id == ID_VIEW_TOOLBAR ? ControlBar::Toolbar : ControlBar::StatusBar;
    ShowControlBar(bar, !IsControlBarVisible(bar));
}

void MDIFrameWnd::OnUpdateViewBar(CmdUI& ui) {
    ui.SetCheck(
        IsControlBarVisible(ui.GetId() == ID_VIEW_TOOLBAR ? ControlBar::Toolbar : ControlBar::StatusBar));
}

}  // namespace fw
