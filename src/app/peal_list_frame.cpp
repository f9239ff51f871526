/*
 * Decides each close by counting the owning document's frames.
 */
#include "app/peal_list_frame.h"

#include "framework/document.h"

namespace chimelog {

bool CPealListFrame::OnClose() {
    fw::Document* book = GetOwnerDocument();
    // The count still includes this window, so 1 means it is the last.
    if (book && book->GetFrames().size() == 1) {
        ShowWindow(fw::ShowCommand::Minimize);
        return false;
    }
    return fw::MDIChildWnd::OnClose();
}

}  // namespace chimelog
