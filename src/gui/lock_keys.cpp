/*
 * Asks the X server for the lock lights by their indicator names; a program running on another
 * platform gets the default state, with known false and the lights off.
 */
#include "gui/lock_keys.h"

#include <QGuiApplication>

#ifdef CHIMELOG_HAVE_X11
// Last: X11's headers define names (None, Status, Bool) that Qt's headers use.
#include <X11/XKBlib.h>
#endif

namespace chimelog::gui {

LockKeys ReadLockKeys() {
    LockKeys keys;
#ifdef CHIMELOG_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return keys;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return keys;
    auto named = [&](const char* name) {
        // True asks for an atom that already exists, so a name unknown to the server gives None
        // and counts as off.
        Atom atom = XInternAtom(display, name, True);
        Bool on = False;
        if (atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
            return on == True;
        return false;
    };
    keys.known = true;
    keys.caps = named("Caps Lock");
    keys.num = named("Num Lock");
    keys.scroll = named("Scroll Lock");
#endif
    return keys;
}

}  // namespace chimelog::gui
