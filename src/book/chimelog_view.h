// CChimelogView: a window on the peal book listing one buffer, 25 lines around that
// buffer's current peal. Each view shows the buffer whose number it was given when it
// was made: the first view buffer 1, a second window buffer 2, and so on.
#pragma once

#include <string>
#include <vector>

#include "book/chimelog_doc.h"
#include "framework/view.h"

namespace chimelog {

class CChimelogView : public fw::View {
public:
    static constexpr int kPageLines = 25;
    static constexpr int kLinesAbove = 5;
    // Clip stops gathering once its lines (each counted with its line end) pass this size.
    static constexpr std::size_t kClipLimit = 50000;

    // Takes the next buffer number of the run.
    CChimelogView();
    // Starts the run's numbering again (a new run of the program, or a test).
    static void ResetBufferCounter();

    CChimelogDoc* GetDocument() const { return static_cast<CChimelogDoc*>(fw::View::GetDocument()); }
    unsigned GetBuffer() const { return m_nBuffer; }

    void OnDraw(fw::Canvas& canvas) override;
    // The book's current buffer follows the window the user works in.
    void OnActivateView(bool activate, fw::View* activated, fw::View* deactivated) override;
    // Clip: the list lines of this view's buffer to the clipboard.
    void OnEditCopy();

protected:
    const fw::MessageMap* GetMessageMap() const override;

private:
    unsigned m_nBuffer;
};

}  // namespace chimelog
