// BusyState: whether long work is running on the one thread. While it is, the events
// that the work lets through (to paint its progress) run no command, ask no update
// handler and draw no document, whose data may be half-changed.
#pragma once

namespace chimelog::gui {

class BusyState {
public:
    static void Enter() { ++Depth(); }
    static void Leave() {
        if (Depth() > 0) --Depth();
    }
    static bool IsBusy() { return Depth() > 0; }

private:
    static int& Depth() {
        static int depth = 0;
        return depth;
    }
};

}  // namespace chimelog::gui
