// The import of a Steeplex copy from any files: the main tower file, the six name
// files beside it and the cross-reference stplx.xrf. After the import flushes the
// lists, the lists opened again must hold every entry the import put into them, and
// the cross-reference must survive its own save.
//
// Input parts: the main file, then sxs, sxi, sxc, sxa, sxn and sxm, then stplx.xrf.
// An empty part is a missing file.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "app/program_lists.h"
#include "items/register_item_lists.h"
#include "items/steeplex_import.h"
#include "items/steeplex_tower.h"
#include "refdb/reference_lists.h"
#include "refdb/steeplex_xref.h"
#include "support/list_checks.h"

using namespace chimelog;
using namespace chimelog::fuzz;

namespace {

// The entries of a list in its order, each as its record reads back from the disk.
std::map<ItemKey, std::string> Entries(KeyedList& list, bool readBack) {
    std::map<ItemKey, std::string> out;
    ItemKey k = list.FirstKey();
    for (ItemKey steps = 0; k != 0; ++steps) {
        if (steps > list.KeyPlaceCount() || out.count(k)) Fail("the order of an imported list");
        ListItem* item = list.GetItem(k);
        if (!item) Fail("the order of an imported list names a free key");
        (void)item->DisplayName(true);
        std::string record = Stored(*item);
        out[k] = readBack ? ReadBack(list, record) : record;
        k = list.NextKey(k);
    }
    return out;
}

struct ListsInstalled {
    ListsInstalled() { RegisterItemLists(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ListsInstalled installed;
    auto parts = SplitParts(data, size, 1 + kSteeplexNameLists + 1);
    const std::string& dir = FreshScratchFolder();
    const std::string mainFile = dir + "stplx.sxd";
    if (!parts[0].empty()) WriteBytes(mainFile, parts[0]);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kSteeplexNameLists); ++i)
        if (!parts[1 + i].empty()) WriteBytes(dir + "sx" + kSteeplexNameLetters[i] + ".sxd", parts[1 + i]);
    if (!parts.back().empty()) WriteBytes(dir + kSteeplexXrefFileName, parts.back());

    Lists().Open(dir);
    ImportSteeplex(Lists(), mainFile);
    std::map<ItemKey, std::string> imported[kSteeplexNameLists + 1];
    for (int i = 0; i < kSteeplexNameLists; ++i) imported[i] = Entries(SteeplexNames(Lists(), i), true);
    imported[kSteeplexNameLists] = Entries(SteeplexTowers(), true);
    Lists().Close();

    Lists().Open(dir);
    for (int i = 0; i <= kSteeplexNameLists; ++i) {
        KeyedList* list =
            i < kSteeplexNameLists ? static_cast<KeyedList*>(&SteeplexNames(Lists(), i)) : &SteeplexTowers();
        if (Entries(*list, false) != imported[i])
            Fail("the imported entries read back from the lists' files");
    }
    Lists().Close();

    SteeplexXref xref;
    xref.Load(dir + kSteeplexXrefFileName);
    std::size_t count = parts.back().size() >= 2
                            ? static_cast<std::size_t>(static_cast<std::uint8_t>(parts.back()[0]) |
                                                       (static_cast<std::uint8_t>(parts.back()[1]) << 8))
                            : 0;
    SteeplexXref copy;
    for (ItemKey s = 1; s <= count + 1; ++s)
        if (xref.Tower(s)) copy.Set(s, xref.Tower(s));
    copy.Save(dir + "copy.xrf");
    SteeplexXref again;
    again.Load(dir + "copy.xrf");
    for (ItemKey s = 0; s <= count + 1; ++s)
        if (again.Tower(s) != copy.Tower(s) || copy.Tower(s) != (s == 0 ? 0 : xref.Tower(s)))
            Fail("the cross-reference read back after a save");
    return 0;
}
