/*
 * Holds the views of one window and keeps its visibility, size state and title in step with the
 * platform's window. Changes are stored here first and then passed to the platform when there is
 * one, so a frame also works without it. The title comes from the active view's document or,
 * failing that, from m_pOwner, while closing goes by m_pOwner alone.
 */
#include "framework/frame_wnd.h"

#include <algorithm>

#include "framework/document.h"
#include "framework/view.h"

namespace fw {

FrameWnd::~FrameWnd() {
    // The platform is told while the views still exist, so that it can let go of them.
    if (m_bCreated && HasPlatform()) GetPlatform().DestroyFrameWindow(*this);
    // Cleared first, so that nothing running while the views are destroyed finds one of them as
    // the active view.
    m_pActiveView = nullptr;
    m_views.clear();
}

bool FrameWnd::Create() {
    // Without a platform the creation counts as done.
    m_bCreated = !HasPlatform() || GetPlatform().CreateFrameWindow(*this);
    return m_bCreated;
}

void FrameWnd::ShowWindow(ShowCommand command) {
    switch (command) {
        case ShowCommand::Hide:
            m_bVisible = false;
            break;
        case ShowCommand::Show:
            // The size state is kept: a minimized frame stays minimized.
            m_bVisible = true;
            break;
        case ShowCommand::ShowNoActivate:
            m_bVisible = true;
            // Only a minimized frame is changed; a maximized one stays maximized.
            if (m_state == State::Minimized) m_state = State::Normal;
            break;
        case ShowCommand::ShowNormal:
        case ShowCommand::Restore:
            m_bVisible = true;
            m_state = State::Normal;
            break;
        case ShowCommand::ShowMaximized:
            m_bVisible = true;
            m_state = State::Maximized;
            break;
        case ShowCommand::ShowMinimized:
        case ShowCommand::Minimize:
            m_bVisible = true;
            m_state = State::Minimized;
            break;
    }
    if (HasPlatform()) GetPlatform().ShowWindow(*this, command);
    OnShowChanged(command);
}

void FrameWnd::OnShowChanged(ShowCommand) {}

void FrameWnd::BringWindowToTop() {
    if (HasPlatform()) GetPlatform().BringWindowToTop(*this);
}

void FrameWnd::ActivateFrame(ShowCommand command) {
    ShowWindow(command);
    if (HasPlatform()) GetPlatform().ActivateFrame(*this);
}

void FrameWnd::SetWindowText(const std::string& title) {
    // An unchanged title is not sent on, so titles can be refreshed freely.
    if (title == m_title) return;
    m_title = title;
    if (HasPlatform()) GetPlatform().SetWindowTitle(*this, title);
}

void FrameWnd::OnUpdateFrameTitle() {
    if (Document* doc = GetActiveDocument()) {
        std::string title = doc->GetTitle();
        if (m_nWindow > 0) title += ":" + std::to_string(m_nWindow);
        SetWindowText(title);
    }
}

View* FrameWnd::AddView(std::unique_ptr<View> view, Document* document) {
    View* raw = view.get();
    // Set before the document hears of the view, so that an override of Document::AddView can
    // already reach the frame.
    raw->m_pFrame = this;
    m_views.push_back(std::move(view));
    if (document) document->AddView(raw);
    if (!m_pActiveView) m_pActiveView = raw;
    return raw;
}

void FrameWnd::SetActiveView(View* view) {
    m_pActiveView = view;
}

Document* FrameWnd::GetActiveDocument() const {
    if (m_pActiveView && m_pActiveView->GetDocument()) return m_pActiveView->GetDocument();
    return m_pOwner;
}

void FrameWnd::OnViewDestroyed(View* view) {
    if (m_pActiveView == view) m_pActiveView = nullptr;
}

void FrameWnd::InitialUpdateFrame(Document*, bool makeVisible) {
    if (!m_pActiveView && !m_views.empty()) m_pActiveView = m_views.front().get();
    // The views get their first update before the frame is activated, so it comes up with its
    // contents ready.
    for (const auto& view : m_views) view->OnInitialUpdate();
    OnUpdateFrameTitle();
    if (makeVisible) ActivateFrame();
}

bool FrameWnd::OnClose() {
    // A frame that is only hidden still exists, hence the false.
    if (m_bHideOnClose || !m_pOwner) {
        ShowWindow(ShowCommand::Hide);
        return false;
    }
    Document* doc = m_pOwner;
    if (!doc->CanCloseFrame(this)) return false;
    // Closing the last frame closes the whole document; with others left, only this frame goes.
    if (doc->GetFrames().size() == 1) {
        doc->OnCloseDocument();  // destroys this frame, and the document when a template owns it
    } else {
        doc->DestroyFrame(this);
    }
    // This frame is already destroyed here, so no member may be used any more.
    return true;
}

bool FrameWnd::OnCmdMsg(const CommandMessage& message) {
    // The active view has the first chance at a command; the frame's own handlers get what it
    // leaves.
    if (m_pActiveView && m_pActiveView->OnCmdMsg(message)) return true;
    return DispatchOwn(message);
}

}  // namespace fw
