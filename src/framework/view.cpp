/*
 * Links a view to its document, its frame and the platform. The destructor tells both the document
 * and the frame, so neither keeps a pointer to a dead view; commands go on to the document only
 * when unhandled here.
 */
#include "framework/view.h"

#include "framework/document.h"
#include "framework/frame_wnd.h"
#include "framework/platform.h"

namespace fw {

View::~View() {
    if (m_pDocument) m_pDocument->RemoveView(this);
    if (m_pFrame) m_pFrame->OnViewDestroyed(this);
}

void View::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void View::OnUpdate(View*, long, void*) {
    Invalidate();
}

void View::OnActivateView(bool, View*, View*) {}

void View::Invalidate() {
    if (HasPlatform()) GetPlatform().InvalidateView(*this);
}

bool View::OnCmdMsg(const CommandMessage& message) {
    if (DispatchOwn(message)) return true;
    return m_pDocument && m_pDocument->OnCmdMsg(message);
}

}  // namespace fw
