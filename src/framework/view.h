// View: one window's presentation of a document. It draws through OnDraw, is told of
// changes to its document (OnUpdate) and of activation, and handles commands before
// its document does. Its frame owns it.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/canvas.h"
#include "framework/command_target.h"

namespace fw {

class Document;
class FrameWnd;

class View : public CommandTarget {
public:
    View() = default;
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Document* GetDocument() const { return m_pDocument; }
    FrameWnd* GetParentFrame() const { return m_pFrame; }

    virtual void OnDraw(Canvas& canvas) = 0;
    // Once, after the frame and its views exist; by default an OnUpdate from no one.
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); by default the view is drawn again.
    virtual void OnUpdate(View* sender, long hint, void* hintObject);
    // The view's frame became the active one (activate) or stopped being it.
    virtual void OnActivateView(bool activate, View* activated, View* deactivated);

    // The user pressed the mouse button, or double-clicked, at a point in the view's own
    // coordinates (those OnDraw draws in).
    virtual void OnLButtonDown(Point point) { (void)point; }
    virtual void OnLButtonDblClk(Point point) { (void)point; }

    // Where a view that shows a few lines of a longer list stands in it, for a vertical
    // scroll bar: the current line's place from 0, the lines in all and the lines a
    // window shows. A view with no list gives none.
    struct ListPosition {
        std::uint32_t position = 0;
        std::uint32_t count = 0;
        std::uint32_t page = 1;
    };
    virtual std::optional<ListPosition> GetListPosition() const { return std::nullopt; }
    // The user moved the scroll bar to a place from 0.
    virtual void OnListScroll(std::uint32_t position) { (void)position; }

    // Asks for the view to be drawn again.
    void Invalidate();

    // The view's own table, then its document's route.
    bool OnCmdMsg(const CommandMessage& message) override;

private:
    friend class Document;
    friend class FrameWnd;
    Document* m_pDocument = nullptr;
    FrameWnd* m_pFrame = nullptr;
};

}  // namespace fw
