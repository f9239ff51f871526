/*
 * Finds a control by id; the first match wins, and null means none.
 */
#include "framework/dialog_template.h"

namespace fw {

const ControlTemplate* DialogTemplate::FindControl(int controlId) const {
    for (const ControlTemplate& c : controls)
        if (c.id == controlId) return &c;
    return nullptr;
}

}  // namespace fw
