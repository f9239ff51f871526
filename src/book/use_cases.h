// The operations a user starts on a peal book, one function each, shared by every front
// end: the desktop's dialogs gather the answers and call these, the command-line tool
// calls them with its options. None opens a dialog, asks the chooser or shows a message:
// a failure comes back as an Outcome carrying the words the front end shows. A list file
// that cannot be read or written still reports itself and throws fw::FileException.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/analysis_engine.h"
#include "book/book_import.h"
#include "book/global_edit.h"
#include "book/select_state.h"
#include "refdb/keyed_list.h"

namespace chimelog {

class CAnalDoc;
class CChimelogDoc;
class PealBuffers;
class ReferenceLists;

struct Outcome {
    // Set when the operation failed: what the front end tells the user. Empty when there
    // is nothing more to say than that it failed.
    std::optional<std::string> error;

    bool Ok() const { return !error; }
    static Outcome Failed(std::string message) { return Outcome{std::move(message)}; }
};

// An entry named as the chooser is answered: by its key, or else by the entry the chooser
// opens on for the text (the first at or after it, KeyedList::FindText from the top).
// The entry is marked chosen, as the chooser's Choose marks it. 0 for an empty text and
// no key (a chooser opened on nothing answers 0 at once); nullopt when the text finds
// no entry.
std::optional<ItemKey> ChooseEntry(KeyedList& list, std::string_view text, std::optional<ItemKey> key);

// Analyse: the book's current buffer counted into its analysis document, whose tables
// then hold the result. The options become the book's answers for the next Analyse.
// Fails (with nothing to add) when the options name no kind of analysis.
struct AnalysisOutcome : Outcome {
    CAnalDoc* analysis = nullptr;  // the document that holds the tables
};
AnalysisOutcome AnalyseBook(CChimelogDoc& book, const AnalysisOptions& options);

// Whether the criterion names a list entry (association, tower, county, method,
// ringer, conductor), whose key the selection needs. Needs no list open.
bool SelectsByEntry(std::uint16_t criterion);
// The list of the lists whose entry a criterion names; nullptr for a range criterion.
KeyedList* SelectionList(const ReferenceLists& lists, std::uint16_t criterion);
// The Select Peals dialog's settings and, for a criterion that names a list entry, the
// chosen key. The settings become the book's select state and their range texts are
// read. The peals that match go into a new buffer before the current one, which becomes
// current; newBuffer then tells which. Nothing is done (and nothing fails) for key 0 of
// an entry criterion or for a range whose end is 0. Fails with "No Match Found" when no
// peal matched: the buffers are then as they were.
struct SelectOutcome : Outcome {
    std::optional<unsigned> newBuffer;
};
SelectOutcome SelectPeals(CChimelogDoc& book, const SelectState& settings, ItemKey key);

// The list of the lists for a Global Edit kind.
KeyedList& GlobalEditList(const ReferenceLists& lists, GlobalEditKind kind);
// Global Edit: From replaced by To in every peal of every buffer, and From marked in its
// list as standing for To; the book is then modified. Association keys above 255 (which
// peals cannot hold) change nothing.
Outcome GlobalEdit(CChimelogDoc& book, GlobalEditKind kind, ItemKey from, ItemKey to);

// Export: the current buffer's peals in the format, written as a whole new file at the
// path. Fails with the path and " Cannot be Created"; the old file then stays.
Outcome ExportBook(const CChimelogDoc& book, std::uint16_t format, const std::string& path);

// Import: the file of the kind read into the book, its log written in logFolder (see
// ImportPeals). Fails with the
// path and " Not Found" when the file cannot be opened; the book is then unchanged.
struct ImportOutcome : Outcome {
    ImportResult result;
};
ImportOutcome ImportIntoBook(CChimelogDoc& book, ImportKind kind, const std::string& path,
                             const std::string& logFolder = {});

// The analysis's Save As list: the entries its rows name, written as the list pair that
// path names (less its extension). Fails with the words of the refusal under a
// reference list's name; over an existing pair, unless replace, with the question that
// asks whether to replace it (not asked); and with the data file's path and
// " Cannot be Created" when the analysis has no table of entries or the pair was not
// written, the old pair then kept.
Outcome SaveAnalysisList(CAnalDoc& analysis, const std::string& path, bool replace);

}  // namespace chimelog
