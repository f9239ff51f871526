// The peal book's imports: SGML files of both dialects, the tenor check of
// old-dialect files, and the files of Zelvor and Quorvin. Each imported peal
// replaces the stored peal of its date and day sequence number or joins the book
// as a new peal; the log "debug.txt" tells what was added.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "book/chimelog_doc.h"
#include "framework/file_dialog.h"
#include "refdb/reference_lists.h"

namespace chimelog {

// Numbered as the import loop has always numbered them.
enum ImportKind : int {
    kImportOldSgml = 0,
    kImportNewSgml = 1,
    kImportZelvor = 2,
    kImportQuorvin = 3,
    kImportCheckSgml = 4,
    kImportPerformanceXml = 5,
};

// The log of an import, and the empty peal file made beside it (not by the check).
constexpr const char* kImportLogName = "debug.txt";
constexpr const char* kImportDebugPealFile = "debug.cg3";

// The menu command of an import and the file its open dialog offers.
struct ImportCommand {
    int command;
    ImportKind kind;
    const char* extension;
    const char* defaultName;
    const char* filter;
};
const std::array<ImportCommand, 6>& ImportCommands();
// The import of a menu command; nullptr for any other command.
const ImportCommand* ImportCommandOf(int command);
fw::FileDialogRequest ImportFileRequest(const ImportCommand& import);

struct ImportResult {
    bool opened = false;         // the import file could be opened
    bool refused = false;        // it is a folder or not of the kind: said so, nothing read
    std::uint32_t added = 0;     // new peals, numbered on from the book's count
    std::uint32_t replaced = 0;  // stored peals replaced by their re-imported peal
    std::uint32_t checked = 0;   // records of the tenor check
    bool logWritten = false;     // "debug.txt" (and "debug.cg3") were written
    bool check = false;          // the tenor check, which imports nothing
    std::string error;           // where the file stopped being readable; empty when it did not
};

// Imports the file into the book. A file that cannot be opened changes nothing; nor
// does a folder or a file whose first record is not one of the kind, which are refused
// with a message.
// Otherwise the log is written in logFolder (the current folder when empty), the
// reference lists are opened over the current folder when they are not open, and
// their files are held open for the run. Every peal read is matched against the
// current buffer by date and day sequence number (a sequence number of 0 never
// matches): a match takes over what the import lacks (MergeImportedPeal) and takes
// the stored peal's place and record number; any other peal gets the next record
// number and joins buffer 1. Afterwards the book is marked modified, buffer 1 is
// current on the peal with the highest record number (when that peal is in buffer
// 1), and the Select criterion is Date. The log has one line a peal: its date key,
// what was added to the lists for it, and its record number. An error of a file
// passes on after the book has been brought to the same state.
//
// Performance XML is matched otherwise: a performance whose id a peal of the current
// buffer keeps replaces that peal; failing that, one of the same date, tower,
// changes, method and band (the ringers' keys bell by bell) does; any other is
// added. The log gets, after a performance's line, a "possible same person" line
// for each person the import made and each person of the same surname and initials
// who was there before. XML that is not well-formed ends the import after the last
// complete performance: result.error names the line and column, and it is shown.
//
// The lists are those the import reads and adds to, each import a run of its own
// (ImportRun); the form without them imports into the book's lists.
ImportResult ImportPeals(CChimelogDoc& book, ReferenceLists& lists, ImportKind kind, const std::string& path,
                         const std::string& logFolder = {});
ImportResult ImportPeals(CChimelogDoc& book, ImportKind kind, const std::string& path,
                         const std::string& logFolder = {});

// What an import did, and where its log went, in a line for the status bar: "Imported
// 12 peals from 1997.sgm (3 replaced); the log is in /data/debug.txt", or for the check
// "Checked 40 records of 1997.pea; the log is in /data/debug.txt".
std::string ImportStatusText(const ImportResult& result, const std::string& path,
                             const std::string& logFolder = {});

}  // namespace chimelog
