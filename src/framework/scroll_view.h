// ScrollView: a view larger than its window. It draws in its own coordinates and tells
// the platform its total size; the platform scrolls and reports the position.
#pragma once

#include "framework/view.h"

namespace fw {

class ScrollView : public View {
public:
    void SetScrollSizes(Size total);
    Size GetTotalSize() const { return m_total; }

    Point GetScrollPosition() const { return m_position; }
    void ScrollToPosition(Point position);
    // The user scrolled (called by the platform).
    void OnScrolled(Point position) { m_position = position; }

private:
    Size m_total;
    Point m_position;
};

}  // namespace fw
