// WaitCursor: shows the wait cursor for as long as it lives (long work on the one
// thread). Does nothing when no platform is set, as in the command-line tool.
#pragma once

namespace fw {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

}  // namespace fw
