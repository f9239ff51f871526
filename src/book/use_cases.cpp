/*
 * Carries out analysis, selection, global edits, import, export and list saving on a peal book,
 * handing back each failure as a value instead of showing it. SelectPeals leaves its criterion and
 * key in the book's m_select, and AnalyseBook builds its context from them, so a selection also
 * shapes the analyses after it. Both work on the buffer that m_nBuffer names, so to count only the
 * matching peals a caller selects first and analyses second.
 */
#include "book/use_cases.h"

#include <filesystem>
#include <vector>

#include "analysis/anal_doc.h"
#include "analysis/entry_list_save.h"
#include "book/book_commands.h"
#include "book/book_export.h"
#include "book/chimelog_doc.h"
#include "book/select_dlg.h"
#include "framework/standard_messages.h"
#include "items/association.h"
#include "items/county.h"
#include "items/person_list.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "refdb/list_files.h"

namespace chimelog {

namespace {
constexpr const char* kNoMatchFound = "No Match Found";
}  // namespace

std::optional<ItemKey> ChooseEntry(KeyedList& list, std::string_view text, std::optional<ItemKey> key) {
    ItemKey chosen = 0;
    if (key) {
        chosen = *key;
    } else {
        if (text.empty()) return ItemKey{0};
        chosen = list.FindText(text, 0);
        if (chosen == 0) return std::nullopt;
    }
    // Key 0 stands for no entry, and a key at or past KeyPlaceCount is outside the list's places,
    // so neither is marked. With a count of 50, key 49 is marked while a given key of 50 is
    // returned unmarked.
    if (chosen != 0 && chosen < list.KeyPlaceCount()) list.SetMark(chosen, 1);
    return chosen;
}

AnalysisOutcome AnalyseBook(CChimelogDoc& book, const AnalysisOptions& options) {
    AnalysisOutcome outcome;
    // The caller may pass the book's own stored options, which then need no copy onto themselves.
    if (&options != book.m_pAnalyse.get()) *book.m_pAnalyse = options;
    CAnalDoc* analysis = book.m_pAnalDoc;
    const AnalysisContext context{book.m_select.m_nCriterion, book.m_select.m_nKey, &book.m_equivalences,
                                  &book.GetLists()};
    // The order of the tests matters: the null test guards the calls after it, and HasTable is
    // asked only once Analyse has succeeded.
    if (!analysis ||
        !analysis->Analyse(options, context,
                           PealsOfBuffer(book, book.m_nBuffer, CountsRingers(options, context)),
                           book.BufferSize(book.m_nBuffer)) ||
        !analysis->HasTable()) {
        // An empty string still sets the optional, so Ok() is false even though there are no words
        // to show.
        outcome.error = std::string();
        return outcome;
    }
    outcome.analysis = analysis;
    return outcome;
}

bool SelectsByEntry(std::uint16_t criterion) {
    switch (criterion) {
        case kSelectAssociation:
        case kSelectTower:
        case kSelectCounty:
        case kSelectMethod:
        case kSelectRinger:
        case kSelectConductor:
            return true;
        default:
            return false;
    }
}

// Keep the cases in step with SelectsByEntry: a criterion accepted there needs a list here. Ringer
// and conductor share the persons list.
KeyedList* SelectionList(const ReferenceLists& lists, std::uint16_t criterion) {
    switch (criterion) {
        case kSelectAssociation:
            return &Associations(lists);
        case kSelectTower:
            return &Towers(lists);
        case kSelectCounty:
            return &Counties(lists);
        case kSelectMethod:
            return &Methods(lists);
        case kSelectRinger:
        case kSelectConductor:
            return &Persons(lists);
        default:
            return nullptr;
    }
}

SelectOutcome SelectPeals(CChimelogDoc& book, const SelectState& settings, ItemKey key) {
    SelectOutcome outcome;
    SelectState& s = book.m_select;
    if (&settings != &s) s = settings;
    // Runs after the settings are stored, since it works on the book's state, and before m_nEnd is
    // tested below.
    ReadSelectRange(s);
    if (SelectsByEntry(s.m_nCriterion)) {
        // The key is stored even when it is 0, so the select state changes although no buffer is
        // divided.
        s.m_nKey = key;
        if (key == 0) return outcome;
    } else {
        // Forcing the end to 1 lets the duplicate criterion through the test below, whatever the
        // End box held.
        if (s.m_nCriterion == kSelectDuplicate) s.m_nEnd = 1;
        // An empty End box of a range selects nothing.
        if (static_cast<std::int32_t>(s.m_nEnd) <= 0) return outcome;
        s.m_nKey = 1;
    }
    // Without a current buffer there is nothing to split.
    if (!book.IsBuffer(book.m_nBuffer)) return outcome;
    if (!book.m_selection.DivideBuffer()) {
        outcome.error = kNoMatchFound;
        return outcome;
    }
    // Read only after DivideBuffer, which has by then made the new buffer the current one.
    outcome.newBuffer = book.m_nBuffer;
    return outcome;
}

KeyedList& GlobalEditList(const ReferenceLists& lists, GlobalEditKind kind) {
    switch (kind) {
        case kEditAssociation:
            return Associations(lists);
        case kEditTower:
            return Towers(lists);
        case kEditMethod:
            return Methods(lists);
        default:
            return Persons(lists);
    }
}

// Returns success even when it turns an association key away. Key 256, for example, would be cut
// to 0 in 8 bits, so the check comes before the list or any peal is touched.
Outcome GlobalEdit(CChimelogDoc& book, GlobalEditKind kind, ItemKey from, ItemKey to) {
    // An entry merged into itself changes no peal, but the book is still marked
    // modified and redrawn, as any global edit is.
    // Peals hold association keys in 8 bits: a wider key would stand for another entry.
    if (kind == kEditAssociation && (from > 0xFF || to > 0xFF)) return {};
    GlobalEditList(book.GetLists(), kind).SetStoredKey(from, to);
    for (unsigned b = 0; b < book.BufferCount(); ++b)
        book.ForEachNode(book.m_roots[b], [&](NodeNumber n) {
            // Nodes that hold no peal are passed over.
            if (CPeal* peal = book.PealOf(n)) ReplaceInPeal(*peal, kind, from, to);
        });
    book.UpdateAllViews(nullptr);
    book.SetModifiedFlag(true);
    book.ShowCurrent();
    return {};
}

Outcome ExportBook(const CChimelogDoc& book, std::uint16_t format, const std::string& path) {
    if (!ExportPeals(book.GetLists(), book, format, path)) return Outcome::Failed(path + kCannotBeCreated);
    return {};
}

ImportOutcome ImportIntoBook(CChimelogDoc& book, ImportKind kind, const std::string& path,
                             const std::string& logFolder) {
    ImportOutcome outcome;
    outcome.result = ImportPeals(book, book.GetLists(), kind, path, logFolder);
    // Only a file that could not be opened sets error here. A caller must also look at
    // result.refused and result.error, as Ok() stays true for those.
    if (!outcome.result.opened) outcome.error = path + kNotFound;
    return outcome;
}

Outcome SaveAnalysisList(CAnalDoc& analysis, const std::string& path, bool replace) {
    const std::string data = std::filesystem::path(path).replace_extension(".da3").string();
    if (!analysis.HasTable() || !analysis.GetEngine()->SavesList())
        return Outcome::Failed(data + kCannotBeCreated);
    const std::string base = EntryListBasePath(path);
    // Tested before the replace question, so replace cannot override a refused name.
    if (std::optional<std::string> refusal = EntryListRefusal(base))
        return Outcome::Failed(std::move(*refusal));
    if (const std::optional<std::string> existing = EntryListReplaced(base); existing && !replace)
        return Outcome::Failed(fw::FormatText(fw::kReplaceExisting, *existing));
    if (!analysis.GetEngine()->SaveAs(base)) return Outcome::Failed(data + kCannotBeCreated);
    return {};
}

}  // namespace chimelog
