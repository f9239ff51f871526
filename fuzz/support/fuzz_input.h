// What the fuzz targets share beside the in-memory files of the tests' support: a
// scratch folder for readers that open files by name, and a split of one input into
// several files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/archive.h"
#include "framework/file.h"

namespace chimelog::fuzz {

// A folder of this process under the system's temporary directory, emptied by each call
// and removed when the process ends. Its path ends in a separator.
const std::string& FreshScratchFolder();

void WriteBytes(const std::string& path, std::string_view bytes);

// Splits an input into parts at each occurrence of kPartSeparator: a target whose
// reader takes several files gives part i to file i (missing parts are empty). A
// separator is used rather than length prefixes so that the seeds stay readable and
// mutations of one part leave the others in place.
inline constexpr std::string_view kPartSeparator = "\n=====\n";
std::vector<std::string_view> SplitParts(const std::uint8_t* data, std::size_t size, std::size_t parts);

}  // namespace chimelog::fuzz
