// The lights of Caps, Num and Scroll Lock, read from the desktop where it tells them
// (X11); elsewhere they are not known.
#pragma once

namespace chimelog::gui {

struct LockKeys {
    bool known = false;
    bool caps = false, num = false, scroll = false;
};

LockKeys ReadLockKeys();

}  // namespace chimelog::gui
