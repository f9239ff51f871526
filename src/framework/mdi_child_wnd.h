// MDIChildWnd: a document's window inside the main frame. Showing it makes it the
// main frame's active child; hiding, minimising or destroying it passes the
// activation on. While it is active the main frame shows its menu.
#pragma once

#include "framework/frame_wnd.h"

namespace fw {

class MDIFrameWnd;

class MDIChildWnd : public FrameWnd {
public:
    MDIChildWnd() = default;
    ~MDIChildWnd() override;

    MDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    // Joins the main frame's children.
    void SetMDIFrame(MDIFrameWnd* frame);

    // The menu resource shown while this child is active (0: the main frame's own).
    int GetMenuId() const { return m_menuId; }
    void SetMenuId(int menuId) { m_menuId = menuId; }

    void ActivateFrame(ShowCommand command = ShowCommand::Show) override;
    void MDIActivate();

protected:
    void OnShowChanged(ShowCommand command) override;

private:
    friend class MDIFrameWnd;
    MDIFrameWnd* m_pMDIFrame = nullptr;
    int m_menuId = 0;
};

}  // namespace fw
