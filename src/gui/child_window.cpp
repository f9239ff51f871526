/*
 * Puts a frame's view widget into an MDI subwindow and leaves closing to the frame. The window is
 * not deleted on close, since the frame may only hide it.
 */
#include "gui/child_window.h"

#include <QCloseEvent>

#include "framework/frame_wnd.h"
#include "gui/view_widget.h"

namespace chimelog::gui {

ChildWindow::ChildWindow(fw::FrameWnd& frame, QWidget* parent)
    : QMdiSubWindow(parent), m_frame(&frame), m_view(new ViewWidget(frame, this)) {
    setWidget(m_view);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setOption(QMdiSubWindow::RubberBandResize, false);
}

// After this a close request is still ignored but reaches no frame.
void ChildWindow::Detach() {
    m_frame = nullptr;
    m_view->Detach();
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    // The frame hides or destroys the window itself.
    event->ignore();
    if (m_frame) m_frame->OnClose();
}

}  // namespace chimelog::gui
