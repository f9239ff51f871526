/*
 * Reads a set of Steeplex files from one folder into the reference lists, and starts the collate
 * over those lists. The import checks the main file before it touches a list, then reads and saves
 * the name lists one by one, the towers last.
 */
#include "book/book_steeplex.h"

#include <filesystem>

#include "framework/file.h"
#include "framework/platform.h"
#include "framework/progress.h"
#include "framework/standard_messages.h"
#include "framework/wait_cursor.h"
#include "items/steeplex_collate.h"
#include "items/steeplex_import.h"
#include "items/steeplex_tower.h"
#include "refdb/list_files.h"
#include "refdb/reference_lists.h"

namespace chimelog {

long ImportSteeplexFiles(const ReferenceLists& lists, const std::string& mainFile) {
    // Without its tower file the import has nothing to go on: no list is read or rewritten.
    if (fw::File probe; !probe.Open(mainFile, fw::File::modeRead)) {
        fw::ShowFileMessage(mainFile, kNotFound);
        return -1;
    }
    if (std::optional<std::string> refusal = SteeplexFileRefusal(mainFile)) {
        // With no platform to show the message, the -1 alone tells of the refusal.
        if (fw::HasPlatform())
            fw::AppMessageBox(*refusal, fw::MessageBoxButtons::Ok, fw::MessageBoxIcon::Exclamation);
        return -1;
    }
    fw::WaitCursor wait;
    fw::Progress progress("Importing Steeplex", kSteeplexNameLists + 1);
    // The last separator stays in the folder: "/data/x.sxd" gives "/data/", a bare "x.sxd" an
    // empty folder, so the name files are sought in the current one.
    std::size_t slash = mainFile.find_last_of("/\\");
    std::string folder = slash == std::string::npos ? std::string() : mainFile.substr(0, slash + 1);
    for (int i = 0; i < kSteeplexNameLists; ++i) {
        NamedItemList& names = SteeplexNames(lists, i);
        ReadSteeplexNames(names, folder + "sx" + kSteeplexNameLetters[static_cast<std::size_t>(i)] + ".sxd");
        // Saved inside the loop: a later failure leaves the earlier lists already written.
        names.SaveList();
        progress.Step();
    }
    SteeplexTowerList& towers = SteeplexTowers(lists);
    long count = ReadSteeplexTowers(towers, mainFile, [](const std::string& location) {
        if (fw::HasPlatform()) fw::MessageBoxOk(location);
    });
    towers.SaveList();
    progress.Step();
    return count;
}

void StartSteeplexCollate(ReferenceLists& lists) {
    fw::WaitCursor wait;
    // Lists already open keep their folder.
    if (!lists.IsOpen()) lists.Open(std::filesystem::current_path().string());
    CollateSteeplex(lists);
}

}  // namespace chimelog
