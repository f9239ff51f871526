// ItemKey: names one entry of one reference list; its place in the list's index file.
#pragma once

#include <cstdint>

namespace chimelog {

// Keys run from 1; 0 names no entry everywhere.
using ItemKey = std::uint32_t;

}  // namespace chimelog
