/*
 * Stores the drawing size and scroll position in the view, then passes each to the platform when
 * one is set.
 */
#include "framework/scroll_view.h"

#include "framework/platform.h"

namespace fw {

void ScrollView::SetScrollSizes(Size total) {
    m_total = total;
    if (HasPlatform()) GetPlatform().SetScrollSizes(*this, total);
}

void ScrollView::ScrollToPosition(Point position) {
    m_position = position;
    if (HasPlatform()) GetPlatform().ScrollTo(*this, position);
}

}  // namespace fw
