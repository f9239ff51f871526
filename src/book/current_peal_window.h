// CurrentPealWindow: what the peal book tells the single-peal window, which shows the
// current buffer's current peal.
#pragma once

#include "peals/peal.h"

namespace chimelog {

class CurrentPealWindow {
public:
    virtual ~CurrentPealWindow() = default;
    // The peal to show, owned by the book; nullptr when there is none. Called whenever the
    // current peal changes and whenever the peal shown may have been destroyed.
    virtual void SetPeal(CPeal* peal) = 0;
    // The same peal change after a command that does not bring the window back: a window
    // the user hid keeps hidden, but never holds a peal that left the buffer.
    virtual void TakePeal(CPeal* peal) { SetPeal(peal); }
    // Opens the Main details of the peal shown.
    virtual void EditPeal() {}
};

}  // namespace chimelog
