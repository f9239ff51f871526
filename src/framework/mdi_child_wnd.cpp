/*
 * Keeps a child window and its main frame in step: joining, leaving, showing and hiding a child
 * lead to calls on the main frame, which holds the list of children and decides which is active.
 */
#include "framework/mdi_child_wnd.h"

#include "framework/mdi_frame_wnd.h"

namespace fw {

MDIChildWnd::~MDIChildWnd() {
    if (m_pMDIFrame) m_pMDIFrame->RemoveChild(this);
}

void MDIChildWnd::SetMDIFrame(MDIFrameWnd* frame) {
    if (m_pMDIFrame == frame) return;
    if (m_pMDIFrame) m_pMDIFrame->RemoveChild(this);
    m_pMDIFrame = frame;
    if (frame) frame->AddChild(this);
}

void MDIChildWnd::ActivateFrame(ShowCommand command) {
    ShowWindow(command);
    MDIActivate();
}

void MDIChildWnd::MDIActivate() {
    if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
    else if (HasPlatform())
        GetPlatform().ActivateFrame(*this);
}

void MDIChildWnd::OnShowChanged(ShowCommand command) {
    if (!m_pMDIFrame) return;
    switch (command) {
        case ShowCommand::Hide:
        case ShowCommand::Minimize:
            // Only the active child hands the activation on; hiding a background child leaves the
            // active one as it is.
            if (m_pMDIFrame->MDIGetActive() == this) m_pMDIFrame->ActivateNext(this);
            break;
        case ShowCommand::ShowNoActivate:
            break;
        default:
            m_pMDIFrame->SetActiveChild(this);
            break;
    }
}

}  // namespace fw
