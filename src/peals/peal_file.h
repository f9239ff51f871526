// The peal file: peal records one after another, no header, no count; the end of the
// file ends the book. Files whose path ends in "0" hold the old layout.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/archive.h"
#include "peals/peal.h"

namespace chimelog {

// True for a path whose last character is "0".
bool IsOldLayoutPath(std::string_view path);
// The path a Save writes to: an old-layout path with its last character made "3".
std::string CurrentLayoutPath(std::string path);

// Reads records until the end of the file, handing each complete peal to the sink in
// file order. A record cut short by the end of the file is dropped; any other file
// error passes on. Returns the number of peals read.
std::size_t ReadPealFile(fw::Archive& ar, bool oldLayout,
                         const std::function<void(std::unique_ptr<CPeal>)>& sink);

}  // namespace chimelog
