/*
 * Finds methods by typed text, imports first-rung dates from SGML and keeps the library, a file of
 * method keys with their full names. Unnamed entries are found by going down the list's tree by
 * name and count and then walking on in list order. The library is read when one of its functions
 * first needs it and is held in m_library from then on, which is why each of them begins with
 * LoadLibraryEntries.
 */
#include "methods/method_list.h"

#include <fstream>

#include "framework/atomic_file.h"
#include "methods/method_names.h"
#include "methods/method_title.h"
#include "refdb/reference_lists.h"
#include "text/date_text.h"
#include "text/element_reader.h"
#include "text/number_text.h"

namespace chimelog {

namespace {

// "8" and "(8)" pass, while "(8m)" fails on its letter. An empty text passes too, having no
// character outside the set.
bool IsCountText(std::string_view text) {
    return text.find_first_not_of("0123456789()") == std::string_view::npos;
}

// The tags of a first-rung record that carry a date: "f...", "hd" and "td".
bool IsDateTag(std::string_view tag) {
    if (!tag.empty() && tag[0] == 'f') return true;
    return tag.size() == 2 && tag[1] == 'd' && (tag[0] == 'h' || tag[0] == 't');
}

}  // namespace

ItemKey MethodList::FindText(std::string_view text, ItemKey current) {
    // Only a new search, with current at 0, takes digits as a method count; one that goes on from
    // an entry is left to the base class.
    if (current == 0 && IsCountText(text)) return FirstUnnamedWithCount(ReadNumber(text));
    return KeyedList::FindText(text, current);
}

ItemKey MethodList::FindWrittenName(std::string_view text, ItemKey) {
    // A title that leaves out "Surprise" still finds the Surprise method, as in imports.
    return FindMatching(*this, MethodPartsFromTitle(text), true);
}

std::unique_ptr<ListItem> MethodList::NewItem() const {
    return std::make_unique<CMethod>();
}

std::string MethodList::CsvHeader() const {
    return "\"Method No\",\"Method Name\",\"Class\",\"Stage\",\"No of Methods\",\"Is Spliced\",\"Ref\"";
}

CMethod* MethodList::GetMethod(ItemKey key) {
    return dynamic_cast<CMethod*>(GetItem(key));
}

ItemKey MethodList::FirstWithNameAndCount(std::string_view name, std::uint16_t count) {
    // The lowest entry at or after (name, count) in list order; the descent is bounded
    // by the key places, as no sound path is longer.
    ItemKey found = 0;
    ItemKey key = Root();
    for (ItemKey steps = 0; key != 0 && key < KeyPlaceCount() && steps < KeyPlaceCount(); ++steps) {
        const CMethod* m = GetMethod(key);
        // An entry that is not a method keeps -1, so the descent passes to its right.
        int r = -1;
        if (m) {
            r = m->CompareName(name);
            if (r == 0) r = m->MethodCount < count ? -1 : (m->MethodCount > count ? 1 : 0);
        }
        const IndexEntry& entry = GetEntry(key);
        // An equal entry does not end the descent: an earlier equal one may lie to its left, and
        // found holds the best so far.
        if (r < 0) {
            key = entry.Right;
        } else {
            found = key;
            key = entry.Left;
        }
    }
    const CMethod* m = GetMethod(found);
    // The entry found is only the first one not before the target and may have a later name or
    // count, so it is checked for an exact match.
    if (!m || m->CompareName(name) != 0 || m->MethodCount != count) return 0;
    return found;
}

ItemKey MethodList::FirstUnnamedWithCount(std::uint16_t count) {
    // Names such as "." compare equal to the empty name without being empty.
    ItemKey steps = 0;
    // The step limit ends the walk even if damaged links lead it round in a circle.
    for (ItemKey key = FirstWithNameAndCount("", count); key != 0 && steps < KeyPlaceCount();
         key = NextKey(key), ++steps) {
        const CMethod* m = GetMethod(key);
        if (!m || m->CompareName("") != 0 || m->MethodCount != count) break;
        if (m->Name.empty()) return key;
    }
    return 0;
}

bool MethodList::ImportSgml(ElementReader& reader) {
    std::string tag, text;
    if (!reader.ReadElement(tag, text) || tag != "n") return false;
    bool more = true;
    // The "n" that ends one record also opens the next, so the outer loop goes on without reading
    // another. At the end of the input more turns false, but the last record is still stored
    // before the loop stops.
    while (more) {
        DateNumber date = 0;
        std::string name, classText, stageText;
        while ((more = reader.ReadElement(tag, text)) && tag != "n") {
            if (IsDateTag(tag)) {
                if (text == "Spliced") continue;
                DateNumber d = ParseDate(text);
                // A date of 0 means none yet. After that, another date tag replaces it only with a
                // date above 0 that is earlier.
                if (date == 0 || (d > 0 && d < date)) date = d;
            } else if (tag == "mn") {
                name = text;
            } else if (tag == "mc") {
                classText = text;
            } else if (tag == "ms") {
                stageText = text;
            }
        }
        // Checked before the lookup, so a record without a date does not add a method to the list.
        if (date == 0) continue;
        ItemKey key = FindOrAddMethodByParts(*this, 1, name, classText, stageText);
        CMethod* method = GetMethod(key);
        // The imported date wins even over an earlier one already held.
        if (method && method->FirstRung != date) {
            method->FirstRung = date;
            MarkModified(key);
        }
    }
    return true;
}

namespace {

// N.lib: this line, then one line per entry: the key in decimal, a tab, the full name.
constexpr std::string_view kLibraryHeader = "Chimelog methods library entries 1";

}  // namespace

void MethodList::LoadLibraryEntries() {
    if (m_libraryLoaded) return;
    // Set before the reading, so that a file that is absent or has another header is not tried
    // again; the library then stays empty.
    m_libraryLoaded = true;
    std::ifstream in(FilePath("lib"), std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != kLibraryHeader) return;
    while (std::getline(in, line)) {
        std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) continue;
        ItemKey key = 0;
        bool digits = true;
        for (std::size_t i = 0; i < tab && digits; ++i) {
            // The limit is tested before each digit is added: below 100000000, ten times the key
            // plus 9 is at most 999999999. A tenth digit after a nonzero first one therefore
            // fails, and the line is skipped.
            digits = line[i] >= '0' && line[i] <= '9' && key < 100000000;
            key = key * 10 + static_cast<ItemKey>(line[i] - '0');
        }
        if (digits && key != 0) m_library[key] = line.substr(tab + 1);
    }
}

bool MethodList::HasLibrary() {
    LoadLibraryEntries();
    return !m_library.empty();
}

bool MethodList::InLibrary(ItemKey key) {
    LoadLibraryEntries();
    auto found = m_library.find(key);
    if (found == m_library.end()) return false;
    const CMethod* method = GetMethod(key);
    // The name has to agree as well as the key, so a method renamed since its entry was written no
    // longer counts as being in the library.
    return method && FullName(*method, true, false) == found->second;
}

void MethodList::AddLibraryEntries(const std::map<ItemKey, std::string>& entries) {
    // The whole file is written anew from m_library below, so entries not loaded first would be
    // lost. A key already there takes the new name.
    LoadLibraryEntries();
    for (const auto& [key, name] : entries) m_library[key] = name;
    std::string text(kLibraryHeader);
    text += '\n';
    for (const auto& [key, name] : m_library) text += std::to_string(key) + '\t' + name + '\n';
    fw::AtomicFile file(FilePath("lib"));
    file.Write(text.data(), text.size());
    file.Commit();
}

void RegisterMethodList() {
    ReferenceLists::RegisterFactory(ListId::Methods,
                                    [](const std::string& baseName, const std::string& dataDir) {
                                        return std::make_unique<MethodList>(baseName, dataDir);
                                    });
}

std::unique_ptr<CMethod> MakePlaceholderMethod(ItemKey key) {
    // Key 0 stands for no method and gets no placeholder; CreatePlaceholderMethod passes the null
    // on and leaves the list untouched.
    if (key == 0) return nullptr;
    auto method = std::make_unique<CMethod>();
    method->Name = "#" + NumberText(static_cast<std::int32_t>(key));
    return method;
}

CMethod* CreatePlaceholderMethod(MethodList& list, ItemKey key) {
    std::unique_ptr<CMethod> method = MakePlaceholderMethod(key);
    if (!method) return nullptr;
    CMethod* placed = method.get();
    list.PutItem(std::move(method), key);
    return placed;
}

MethodList& Methods(const ReferenceLists& lists) {
    // A cast to a reference cannot give null: a list of another class under this id throws
    // std::bad_cast.
    return dynamic_cast<MethodList&>(lists.Get(ListId::Methods));
}

}  // namespace chimelog
