// The peal file: peal records one after another, no header, no count; the end of the
// file ends the book. Files whose path ends in "0" hold the old layout.
#pragma once

#include <cstdint>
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

// What a read of a whole peal file met besides its peals.
struct PealFileReport {
    // Records with no field (a lone zero byte; in the old layout a number and a zero
    // byte), which no peal file holds: skipped, they take no record number.
    std::size_t Skipped = 0;
    // Where the first record that is not sound starts, in bytes from the file's start,
    // or -1: a record cut short by the end of the file or, in the current layout, one
    // without its record number. DamagedAfter is the number of peals read before it.
    std::int64_t DamageAt = -1;
    std::size_t DamagedAfter = 0;

    bool Damaged() const { return DamageAt >= 0; }
};

// Reads records until the end of the file, handing each complete peal to the sink in
// file order. A record cut short by the end of the file is dropped; any other file
// error passes on. Returns the number of peals read.
std::size_t ReadPealFile(fw::Archive& ar, bool oldLayout,
                         const std::function<void(std::unique_ptr<CPeal>)>& sink,
                         PealFileReport* report = nullptr);

// Whether the file reads as a peal file: it holds no record but empty ones, or its first
// record with a field reads whole and carries its record number. Reads from the
// archive's position; any file error but the end of the file passes on.
bool IsPealFile(fw::Archive& ar, bool oldLayout);

}  // namespace chimelog
