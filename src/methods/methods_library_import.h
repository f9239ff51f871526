// The methods list taken from the methods library: every method of the library found
// or added as a single method with its name, class, stage, Little flag and first-rung
// date, the library's entries remembered (MethodList::InLibrary), then the list saved
// in full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "methods/method_list.h"
#include "methods/methods_library_reader.h"

namespace chimelog {

struct LibraryImportResult {
    bool Opened = false;      // false: the file could not be read, nothing was done
    std::size_t Methods = 0;  // methods read
    std::size_t Added = 0;
    std::size_t Updated = 0;
    std::size_t NotPlaced = 0;
    bool WellFormed = true;  // false: the import stopped at the fault below
    std::string Error;       // "line 12, column 4: mismatched tag"
};

// The entry a library method gives, or why it gives none (Reason not empty).
struct LibraryEntry {
    std::string Name;
    std::uint16_t Class = 0;
    std::uint8_t Stage = 0;
    std::uint16_t Little = 0;
    DateNumber FirstRung = 0;
    std::string Reason;
};
LibraryEntry LibraryEntryOf(const LibraryMethod& method);

// Called now and then with the methods read so far and the bytes of the file read.
using LibraryProgress = std::function<void(std::size_t methods, std::int64_t bytes)>;

// Reads the library file into the list. The log gets one line for each entry added
// ("Added ..."), each entry changed ("Updated ..."), each method that gives no entry
// ("Not placed ...") and a fault that ends the file early. Progress also goes to the
// framework's progress of long work. Throws fw::FileException when the list cannot be
// written; what was placed before stays in the list.
LibraryImportResult ImportMethodsLibrary(MethodList& list, const std::string& path, std::ostream& log,
                                         const LibraryProgress& progress = {});
// The summary line for the status bar and the tool: "Imported 3 methods from F: 2 added,
// 1 updated, 0 not placed".
std::string LibraryImportSummary(const LibraryImportResult& result, const std::string& path);

// The chooser's command: asks for the library file, imports it into the methods list,
// writes the log to the list's N.log and shows the summary on the status bar.
void ImportMethodsLibraryCommand(MethodList& list);

}  // namespace chimelog
