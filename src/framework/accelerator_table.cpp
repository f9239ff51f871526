/*
 * Find scans the entries in order, so the first exact match wins.
 */
#include "framework/accelerator_table.h"

namespace fw {

int AcceleratorTable::Find(int key, unsigned modifiers) const {
    for (const Accelerator& a : entries)
        if (a.key == key && a.modifiers == modifiers) return a.command;
    return 0;
}

}  // namespace fw
