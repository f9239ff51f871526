// FrameWnd: a window that holds views, as a handle that the platform shows on the
// screen. The frame keeps its own state (visible, minimised, maximised, title) and
// tells the platform of each change; it owns its views. A standing frame (one that
// lives for the whole run) hides when the user closes it instead of being destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/command_target.h"
#include "framework/platform.h"

namespace fw {

class Document;
class MDIFrameWnd;
class View;

class FrameWnd : public CommandTarget {
public:
    enum class State { Normal, Minimized, Maximized };

    FrameWnd() = default;
    ~FrameWnd() override;
    FrameWnd(const FrameWnd&) = delete;
    FrameWnd& operator=(const FrameWnd&) = delete;

    // Asks the platform for the window; false when it cannot be made.
    bool Create();

    void ShowWindow(ShowCommand command);
    bool IsVisible() const { return m_bVisible; }
    bool IsIconic() const { return m_state == State::Minimized; }
    bool IsZoomed() const { return m_state == State::Maximized; }
    State GetState() const { return m_state; }
    void BringWindowToTop();
    // Shows the frame and makes it the active one.
    virtual void ActivateFrame(ShowCommand command = ShowCommand::Show);

    void SetWindowText(const std::string& title);
    const std::string& GetWindowText() const { return m_title; }
    // Sets the title from the frame's document; see the derived frames.
    virtual void OnUpdateFrameTitle();

    // The frame takes the view and shows the document in it.
    View* AddView(std::unique_ptr<View> view, Document* document);
    const std::vector<std::unique_ptr<View>>& GetViews() const { return m_views; }
    View* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(View* view);
    Document* GetActiveDocument() const;
    // The document that owns this frame, if any.
    Document* GetOwnerDocument() const { return m_pOwner; }
    // 1, 2, ... when several frames show one document, else 0.
    int GetWindowNumber() const { return m_nWindow; }

    // Makes the first view active, sends every view OnInitialUpdate and, when asked,
    // shows and activates the frame.
    virtual void InitialUpdateFrame(Document* document, bool makeVisible);

    void SetHideOnClose(bool hide) { m_bHideOnClose = hide; }
    bool GetHideOnClose() const { return m_bHideOnClose; }
    // The user closes the window (the platform calls this). A standing frame hides;
    // another closes with its document's consent. Returns true when the frame was
    // destroyed: the caller must not touch it after that.
    virtual bool OnClose();

    // The active view's route, then the frame's own table.
    bool OnCmdMsg(const CommandMessage& message) override;

protected:
    // Called when the frame's visibility or state changed.
    virtual void OnShowChanged(ShowCommand command);

private:
    friend class Document;
    friend class View;
    void OnViewDestroyed(View* view);

    std::string m_title;
    bool m_bVisible = false;
    State m_state = State::Normal;
    bool m_bHideOnClose = false;
    bool m_bCreated = false;
    int m_nWindow = 0;
    Document* m_pOwner = nullptr;
    View* m_pActiveView = nullptr;
    std::vector<std::unique_ptr<View>> m_views;
};

}  // namespace fw
