/*
 * Pairs each BeginWaitCursor with one EndWaitCursor, remembering in m_shown whether the first was
 * called.
 */
#include "framework/wait_cursor.h"

#include "framework/platform.h"

namespace fw {

WaitCursor::WaitCursor() : m_shown(HasPlatform()) {
    if (m_shown) GetPlatform().BeginWaitCursor();
}

WaitCursor::~WaitCursor() {
    if (m_shown && HasPlatform()) GetPlatform().EndWaitCursor();
}

}  // namespace fw
