/*
 * Brings a copied Steeplex database into the reference lists. ImportSteeplex checks the main file
 * first, then reads the name files found in the same folder, then the towers, flushing each list
 * as it is done. The name files hold bare texts whose position gives the key, while tower records
 * carry their own keys, so the two readers treat odd input differently: a name reader must keep
 * count, a tower reader may drop a record.
 */
#include "items/steeplex_import.h"

#include <filesystem>

#include "framework/archive.h"
#include "framework/file.h"
#include "framework/platform.h"  // the file dialog
#include "framework/wait_cursor.h"
#include "refdb/list_files.h"
#include "refdb/tagged_field.h"
#include "text/name_text.h"

namespace chimelog {

namespace {

constexpr const char* kNotASteeplexFile = " is not a Steeplex tower file: nothing was imported.";

// One text of a name file by the list files' text rule: it ends at a byte outside
// 0x20-0x7F, which is consumed, and a control byte that starts it is skipped, so a
// CR LF pair parts two texts. False when the file ends before the text begins.
bool ReadNameText(fw::Archive& in, std::string& text) {
    text.clear();
    std::uint8_t c = 0;
    if (!in.TryReadByte(c)) return false;
    // Only one control byte is skipped. In "Ash CR LF Elm", CR ends "Ash", and the next call skips
    // LF and reads "Elm". A zero byte is not skipped: it gives an empty text.
    if (c > 0 && c < 0x20 && !in.TryReadByte(c)) return false;
    while (c >= 0x20 && c < 0x80) {
        // An overlong text is still read to its end, with the excess dropped; stopping early would
        // make the rest a text of its own and shift every later key.
        if (text.size() < kMaxFieldText) text.push_back(static_cast<char>(c));
        // The end of the file also ends a text, so a last name without a line break is kept.
        if (!in.TryReadByte(c)) break;
    }
    return true;
}

}  // namespace

bool ReadSteeplexNames(NamedItemList& list, const std::string& path) {
    fw::File file;
    if (!file.Open(path, fw::File::modeRead)) return false;
    fw::Archive in(file, fw::Archive::load);
    std::string text;
    // An empty text in the middle still takes its key, as an entry with an empty name, so that the
    // names after it keep their numbers.
    for (ItemKey key = 1; ReadNameText(in, text); ++key) {
        // An empty text at the very end is what the last line break leaves.
        if (text.empty() && in.AtEnd()) break;
        if (text.starts_with(' ')) text.erase(0, 1);
        if (text.ends_with(' ')) text.pop_back();
        auto entry = list.NewItem();
        auto* named = static_cast<NamedItem*>(entry.get());
        named->Name = text;
        named->Abbrev = CapitalsOnly(text);
        named->Kind = 0;
        list.PutItem(std::move(entry), key);
    }
    return true;
}

long ReadSteeplexTowers(SteeplexTowerList& list, const std::string& path, const SteeplexProgress& report) {
    fw::File file;
    if (!file.Open(path, fw::File::modeRead)) return -1;
    // The file's length bounds the keys, so a damaged record cannot place an entry at an absurdly
    // high key.
    const ItemKey maxKey = MaxPlausibleKey(file.GetLength());
    fw::Archive in(file, fw::Archive::load);
    long count = 0;
    while (!in.AtEnd()) {
        auto tower = std::make_unique<SteeplexTower>();
        ItemKey key = 0;
        try {
            key = tower->ReadFields(in);
        } catch (const fw::EndOfFileException&) {
            break;  // a record cut short by the end of the file
        }
        ++count;
        // Copied before the move below, which gives the tower away; the report still needs the
        // location.
        std::string location = tower->Location;
        // A record left out here has already been counted, so the result can exceed the number of
        // entries put in the list.
        if (key != 0 && key <= maxKey) list.PutItem(std::move(tower), key);
        if (count % kSteeplexReportEvery == 0 && report) report(location);
    }
    return count;
}

// Judges by the first record alone; a file damaged further on passes, and ReadSteeplexTowers then
// stops at a cut record or leaves out implausible keys.
bool IsSteeplexTowerFile(const std::string& path) {
    fw::File file;
    if (!file.Open(path, fw::File::modeRead)) return true;
    const ItemKey maxKey = MaxPlausibleKey(file.GetLength());
    fw::Archive in(file, fw::Archive::load);
    if (in.AtEnd()) return true;
    SteeplexTower tower;
    try {
        ItemKey key = tower.ReadFields(in);
        return key != 0 && key <= maxKey && !tower.Location.empty();
    } catch (const fw::EndOfFileException&) {
        return false;
    }
}

std::optional<std::string> SteeplexFileRefusal(const std::string& path) {
    // With the error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(path, ec);
    if (!folder && IsSteeplexTowerFile(path)) return std::nullopt;
    return path + (folder ? kImportIsAFolder : kNotASteeplexFile);
}

SteeplexImport ImportSteeplex(const ReferenceLists& lists, const std::string& mainFile,
                              const SteeplexProgress& report) {
    if (std::optional<std::string> refusal = SteeplexFileRefusal(mainFile)) return {false, *refusal};
    fw::WaitCursor wait;
    std::size_t slash = mainFile.find_last_of("/\\");
    // Keeps the slash, so file names can be appended directly; a bare file name gives an empty
    // folder, and the name files are then looked for in the current directory.
    std::string dir = slash == std::string::npos ? std::string() : mainFile.substr(0, slash + 1);
    for (int i = 0; i < kSteeplexNameLists; ++i) {
        NamedItemList& names = SteeplexNames(lists, i);
        ReadSteeplexNames(names, dir + "sx" + kSteeplexNameLetters[static_cast<std::size_t>(i)] + ".sxd");
        names.FlushList();
    }
    SteeplexTowerList& towers = SteeplexTowers(lists);
    ReadSteeplexTowers(towers, mainFile, report);
    towers.FlushList();
    return {true, {}};
}

// An empty result means the user cancelled; a refused file still gives a result, with imported
// false and the message set.
std::optional<SteeplexImport> ChooseAndImportSteeplex(const ReferenceLists& lists,
                                                      const SteeplexProgress& report) {
    fw::FileDialogRequest request;
    request.kind = fw::FileDialogRequest::Kind::Open;
    request.filter = "(*.sxd) | *.sxd | (*.*) | *.* || ";
    request.defaultExt = "*.sxd";
    request.initialName = "stplx.sxd";
    request.flags = fw::FileDialogRequest::hideReadOnly | fw::FileDialogRequest::overwritePrompt;
    std::optional<std::string> path = fw::GetPlatform().FileDialog(request);
    if (!path) return std::nullopt;
    return ImportSteeplex(lists, *path, report);
}

}  // namespace chimelog
