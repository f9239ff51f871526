// ChildWindow: a document's window inside the main window, holding the view's widget.
// Closing it asks the frame, which decides (a standing window hides instead).
#pragma once

#include <QMdiSubWindow>

namespace fw {
class FrameWnd;
}

namespace chimelog::gui {

class ViewWidget;

class ChildWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit ChildWindow(fw::FrameWnd& frame, QWidget* parent = nullptr);

    fw::FrameWnd* GetFrame() const { return m_frame; }
    ViewWidget* GetViewWidget() const { return m_view; }
    // The frame is going: the window no longer speaks to it.
    void Detach();
    // Whether the window was given its first place yet.
    bool m_bPlaced = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    fw::FrameWnd* m_frame;
    ViewWidget* m_view;
};

}  // namespace chimelog::gui
