// View: one window's presentation of a document. It draws through OnDraw, is told of
// changes to its document (OnUpdate) and of activation, and handles commands before
// its document does. Its frame owns it.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/canvas.h"
#include "framework/command_target.h"

namespace fw {

// Where the current line of a view that shows a long list around it lies, for the
// window's vertical scroll bar: at position 0 to last, a page being page lines.
struct ListPosition {
    std::int64_t position = 0;
    std::int64_t last = 0;
    int page = 1;
    friend bool operator==(const ListPosition&, const ListPosition&) = default;
};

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

    // Asks for the view to be drawn again.
    void Invalidate();

    // The mouse, at a point of what the view last drew: a click of the left button and a
    // double-click. By default nothing happens.
    virtual void OnLButtonDown(Point point);
    virtual void OnLButtonDblClk(Point point);
    // A list view's place for the scroll bar; none (the default) gives the window no
    // bar of that kind. The user moved the bar to a position: the view moves there.
    virtual std::optional<ListPosition> GetListPosition();
    virtual void OnListPosition(std::int64_t position);

    // The view's own table, then its document's route.
    bool OnCmdMsg(const CommandMessage& message) override;

private:
    friend class Document;
    friend class FrameWnd;
    Document* m_pDocument = nullptr;
    FrameWnd* m_pFrame = nullptr;
};

}  // namespace fw
