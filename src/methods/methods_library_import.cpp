/*
 * Imports an XML methods library into the method list. The file goes block by block to a
 * MethodsLibraryReader, which hands each method it reads to a callback; LibraryEntryOf turns it
 * into entry fields, and the callback then updates the matching entry or adds a new one. The list
 * is saved after the reading, and last the keys and full names of the placed entries are recorded
 * as the library. ImportMethodsLibraryCommand puts the file dialog, the log file and the closing
 * status message around this.
 */
#include "methods/methods_library_import.h"

#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/file.h"
#include "framework/platform.h"
#include "framework/progress.h"
#include "framework/wait_cursor.h"
#include "methods/method_names.h"
#include "methods/method_title.h"
#include "refdb/held_list_files.h"
#include "text/date.h"
#include "text/date_text.h"

namespace chimelog {

namespace {

constexpr std::uint16_t kBob = 2;
// Plain and Treble Dodging are missing from kClassTexts because they come from the flags of a
// classification without text.
constexpr std::uint16_t kPlain = 10;
constexpr std::uint16_t kTrebleDodging = 11;

// The classification texts that name a class; an empty text is read from the flags.
struct ClassText {
    std::string_view Text;
    std::uint16_t Class;
};
// The numbers are indexes into ClassNames and are stored in the entries, so the two tables must
// agree. The text is compared exactly, case included.
constexpr ClassText kClassTexts[] = {{"Surprise", 4},     {"Delight", 5},  {"Treble Bob", 3},
                                     {"Treble Place", 6}, {"Alliance", 7}, {"Hybrid", 8},
                                     {"Bob", 2},          {"Place", 1},    {"Slow Course", 9}};

std::string TrimmedText(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Cuts the word off the end of the text when the text ends with it as a whole word.
bool CutWord(std::string& text, std::string_view word) {
    // Every text ends with the empty word, so it is refused here; LibraryEntryOf passes one when
    // the class is 0.
    if (word.empty() || !text.ends_with(word)) return false;
    std::size_t rest = text.size() - word.size();
    if (rest > 0 && text[rest - 1] != ' ') return false;
    // Trimming leaves the next word at the very end, ready for another cut: "Cambridge Surprise
    // Major" without "Major" is "Cambridge Surprise".
    text = TrimmedText(std::string_view(text).substr(0, rest));
    return true;
}

// A number of bells from 1 to 25 written in decimal; 0 for anything else.
std::uint8_t StageOf(std::string_view text) {
    // Two digits at most keep n below 100. A written "0" gives 0 as well, so the caller treats it
    // as no stage.
    if (text.empty() || text.size() > 2) return 0;
    unsigned n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    // 25 is the last index of StageNames, which lets LibraryEntryOf index that table with the
    // result unchecked.
    return n <= 25 ? static_cast<std::uint8_t>(n) : 0;
}

// "1926-12-27"; a date in the program's own forms is taken too. 0 for neither.
DateNumber LibraryDate(std::string_view text) {
    // The shape alone decides which form is read: a text of this shape with a bad digit or month
    // gives 0 and is not tried as one of the program's own forms.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        auto number = [&](std::size_t from, std::size_t count) {
            int n = 0;
            for (std::size_t i = from; i < from + count; ++i) {
                // The -1 falls below the lower limit of year, month and day alike, so one range
                // check also catches characters that are no digits.
                if (text[i] < '0' || text[i] > '9') return -1;
                n = n * 10 + (text[i] - '0');
            }
            return n;
        };
        int year = number(0, 4), month = number(5, 2), day = number(8, 2);
        if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
        DateNumber date = MakeDate(static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), year);
        // A day past the month's end ("1926-02-30") does not come back as itself.
        DateParts parts = SplitDate(date);
        if (parts.day != day || parts.month != month || parts.year != year) return 0;
        return date;
    }
    return text.empty() ? 0 : ParseDate(text);
}

// Names a method in the log's "Not placed" lines by the best it has: the title, else the name,
// with the id in brackets behind it, or "id" and the id alone. Both tests of the label in the
// appended text see it as it was before the append.
std::string MethodLabel(const LibraryMethod& method) {
    std::string label = !method.Title.empty() ? method.Title : !method.Name.empty() ? method.Name : "";
    if (!method.Id.empty())
        label += (label.empty() ? "id " : " (id ") + method.Id + (label.empty() ? "" : ")");
    return label.empty() ? "a method without title, name or id" : label;
}

}  // namespace

// Works out the entry fields for one library method without touching the list. A filled Reason
// means the method can't be placed, and the other fields are then incomplete. The stage comes
// first because the name is found by cutting that stage's word off the title.
LibraryEntry LibraryEntryOf(const LibraryMethod& method) {
    LibraryEntry entry;
    const LibraryClassification& c = method.Classification;
    entry.Stage = StageOf(method.StageText);
    if (entry.Stage == 0) {
        entry.Reason = method.StageText.empty()
                           ? "no stage"
                           : "the stage \"" + method.StageText + "\" is no number of bells from 1 to 25";
        return entry;
    }
    if (c.Text.empty()) {
        // Plain wins when both flags are set; with neither the class stays 0, the unnamed class.
        entry.Class = c.Plain ? kPlain : c.TrebleDodging ? kTrebleDodging : 0;
    } else {
        bool known = false;
        for (const ClassText& k : kClassTexts)
            if (k.Text == c.Text) {
                entry.Class = k.Class;
                known = true;
            }
        if (!known) {
            entry.Reason = "the classification \"" + c.Text + "\" is no class of the list";
            return entry;
        }
    }
    entry.Little = c.Little ? 1 : 0;

    // The name is the title without its stage, class and Little, so that a word the
    // title carries (Differential) stays in it; a title of another shape leaves the
    // name element as it is.
    std::string name = TrimmedText(method.Title);
    // The cuts run from the end of the title backwards, so their order matters: "Major", then
    // "Surprise", then "Little". A word that is not there is passed over: "Grandsire Triples" with
    // the classification Bob still gives "Grandsire".
    if (!name.empty() && CutWord(name, StageNames[entry.Stage])) {
        // A class from the flags alone may still stand in the title ("... Plain Doubles").
        CutWord(name, c.Text.empty() ? ClassName(entry.Class) : std::string_view(c.Text));
        if (entry.Little) CutWord(name, "Little");
    } else {
        name = TrimmedText(method.Name);
    }
    // An empty name is refused only when the library gave neither text. A title made up of class
    // and stage alone, such as "Bob Minor", leaves the name empty and is placed as an unnamed
    // entry.
    if (name.empty() && method.Title.empty() && method.Name.empty()) {
        entry.Reason = "no title and no name";
        return entry;
    }
    // As the titles read it: "Little Bob Minor" is the method named Little.
    if (name.empty() && entry.Class == kBob && entry.Little) {
        name = "Little";
        entry.Little = 0;
    }
    entry.Name = std::move(name);
    // The towerbell date is preferred even when the handbell one is earlier; the handbell date
    // counts only when the first is missing or unreadable.
    entry.FirstRung = LibraryDate(method.FirstTowerbellPeal.Date);
    if (entry.FirstRung == 0) entry.FirstRung = LibraryDate(method.FirstHandbellPeal.Date);
    return entry;
}

// Changes the list while reading, so methods placed before a fault in the file stay placed, and
// are saved. A file that can't be opened returns before the list is touched.
LibraryImportResult ImportMethodsLibrary(MethodList& list, const std::string& path, std::ostream& log,
                                         const LibraryProgress& progress) {
    LibraryImportResult result;
    fw::File file;
    if (!file.Open(path, fw::File::modeRead)) return result;
    result.Opened = true;

    // The list's single methods by the fields that identify an entry, the first in list
    // order for each. The list's tree is unbalanced while entries go in (the full save
    // at the end balances it), so a descent for every method would cost a walk of the
    // list; one walk now makes every lookup a search of this map.
    auto before = [](const CMethod* a, const CMethod* b) { return a->CompareItems(b) < 0; };
    // The map holds pointers to the list's own entries and orders them by their contents. While it
    // is in use, an entry must not be deleted or changed in a way that alters how it compares.
    std::map<const CMethod*, ItemKey, decltype(before)> known(before);
    {
        // The step count ends the walk even if a damaged thread loops.
        ItemKey steps = 0;
        for (ItemKey k = list.NextKey(0); k != 0 && steps < list.KeyPlaceCount();
             k = list.NextKey(k), ++steps)
            if (const CMethod* m = list.GetMethod(k); m && m->MethodCount == 1 && !m->Spliced)
                known.emplace(m, k);
    }
    std::map<ItemKey, std::string> placed;
    auto place = [&](const LibraryMethod& read) {
        LibraryEntry entry = LibraryEntryOf(read);
        if (!entry.Reason.empty()) {
            ++result.NotPlaced;
            log << "Not placed: " << MethodLabel(read) << ", line " << read.Line << ": " << entry.Reason
                << '\n';
            return;
        }
        auto method = std::make_unique<CMethod>();
        method->Name = entry.Name;
        method->Class = entry.Class;
        method->Stage = entry.Stage;
        method->Little = entry.Little;
        method->FirstRung = entry.FirstRung;
        // The new method serves as the search key first and goes into the list only when no equal
        // entry is found.
        auto found = known.find(method.get());
        ItemKey key = found == known.end() ? 0 : found->second;
        if (CMethod* held = list.GetMethod(key)) {
            bool changed = false;
            // Names compare without case and stops, so the library's spelling keeps the
            // entry's place.
            if (held->Name != entry.Name) {
                held->Name = entry.Name;
                changed = true;
            }
            // A library method without a readable date leaves the date the entry already has.
            if (entry.FirstRung != 0 && held->FirstRung != entry.FirstRung) {
                held->FirstRung = entry.FirstRung;
                changed = true;
            }
            if (changed) {
                list.MarkModified(key);
                ++result.Updated;
                log << "Updated " << FullName(*held, true, false) << '\n';
            }
            // Recorded even when nothing changed, and only after any renaming, because InLibrary
            // compares this text with the entry's full name.
            placed[key] = FullName(*held, true, false);
            return;
        }
        // The title and the plain pointer are taken now, since the move on insertion empties the
        // local owner.
        std::string title = FullName(*method, true, false);
        const CMethod* added = method.get();
        key = list.InsertItem(std::move(method));
        if (key == 0) {
            ++result.NotPlaced;
            log << "Not placed: " << MethodLabel(read) << ", line " << read.Line
                << ": the list has no room\n";
            return;
        }
        // A later record of the same method in this file then finds this entry instead of adding a
        // second one.
        known.emplace(added, key);
        ++result.Added;
        log << "Added " << title << '\n';
        placed[key] = std::move(title);
    };

    {
        fw::WaitCursor wait;
        fw::Progress bar("Importing " + std::filesystem::path(path).filename().string(), file.GetLength());
        MethodsLibraryReader reader(place);
        std::vector<char> buffer(1 << 16);
        std::int64_t bytes = 0;
        {
            // The hold covers just the reading loop; its scope closes before SaveList is called.
            HeldListFiles held(list, HeldListFiles::OnFailure::Throw);
            for (;;) {
                std::size_t got = file.Read(buffer.data(), buffer.size());
                bytes += static_cast<std::int64_t>(got);
                // The empty read at the end of the file is passed on too, with the last argument
                // true, so that the reader learns the text is complete. A false result stops the
                // reading at once.
                if (!reader.Feed(buffer.data(), got, got == 0)) break;
                bar.Set(bytes);
                if (progress) progress(reader.MethodsRead(), bytes);
                if (got == 0) break;
            }
        }
        result.Methods = reader.MethodsRead();
        if (reader.Failed()) {
            result.WellFormed = false;
            result.Error = "line " + std::to_string(reader.ErrorLine()) + ", column " +
                           std::to_string(reader.ErrorColumn()) + ": " + reader.Error();
            log << "The file is not well-formed at " << result.Error << "; the methods before it were read\n";
        }
        // Reports the final totals once more, which also covers a loop left early by a failed
        // Feed.
        if (progress) progress(result.Methods, bytes);
    }
    // The list is saved before the library entries are recorded, so if the save throws, this
    // import records none.
    list.SaveList();
    list.AddLibraryEntries(placed);
    return result;
}

// Entries that already agreed with the library have no count of their own, so the figures need not
// add up: 10 methods with 2 added, 1 updated and 0 not placed leave 7 that needed no change.
std::string LibraryImportSummary(const LibraryImportResult& result, const std::string& path) {
    std::string file = std::filesystem::path(path).filename().string();
    std::string text = "Imported " + std::to_string(result.Methods) +
                       (result.Methods == 1 ? " method" : " methods") + " from " + file + ": " +
                       std::to_string(result.Added) + " added, " + std::to_string(result.Updated) +
                       " updated, " + std::to_string(result.NotPlaced) + " not placed";
    if (!result.WellFormed) text += "; the file is not well-formed at " + result.Error;
    return text;
}

void MethodList::ImportLibrary() {
    ImportMethodsLibraryCommand(*this);
}

void ImportMethodsLibraryCommand(MethodList& list) {
    fw::FileDialogRequest request;
    request.kind = fw::FileDialogRequest::Kind::Open;
    request.title = "Import Methods Library";
    request.filter = "XML Files (*.xml)|*.xml|All Files (*.*)|*.*||";
    request.defaultExt = "*.xml";
    request.flags = fw::FileDialogRequest::hideReadOnly;
    std::optional<std::string> path = fw::GetPlatform().FileDialog(request);
    // A cancelled dialog ends the command with no message and no change.
    if (!path) return;
    std::ostringstream log;
    LibraryImportResult result = ImportMethodsLibrary(list, *path, log);
    if (!result.Opened) {
        fw::ShowStatusMessage("Cannot open " + *path);
        return;
    }
    std::string logPath = list.FilePath("log");
    std::string text = log.str();
    std::string summary = LibraryImportSummary(result, *path);
    // The import is finished and the list saved by now, so a log that can't be written changes
    // only the message. File errors thrown by the import itself are raised outside this try and
    // pass to the caller.
    try {
        fw::AtomicFile out(logPath);
        out.Write(text.data(), text.size());
        out.Commit();
        summary += "; the log is in " + logPath;
    } catch (const fw::FileException&) {
        summary += "; the log " + logPath + " could not be written";
    }
    fw::ShowStatusMessage(summary);
}

}  // namespace chimelog
