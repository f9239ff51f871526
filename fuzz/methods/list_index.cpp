// Opening a reference list from any set of its files: the index and data pair, the
// older pair that is converted on first use, and the files a full save leaves behind
// when it is cut short. The list is then walked, searched, audited, added to, flushed
// and saved in full; after each save the list opened again from its files must hold
// the same entries, and after the full save they must lie in sorted order.
//
// Input: a control part, then one part per file in the order of kFiles (see
// fuzz_input.h for the separator). Control byte 0: bit i set means file i exists;
// the rest of the control part is a search text.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/file_exception.h"
#include "methods/method_list.h"
#include "support/list_checks.h"

using namespace chimelog;
using namespace chimelog::fuzz;

namespace {

const char* const kFiles[] = {"id3", "da3", "idx", "dat", "new", "ndx", "old", "odx"};
constexpr std::size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parts = SplitParts(data, size, kFileCount + 1);
    if (parts[0].empty()) return 0;
    const std::string& dir = FreshScratchFolder();
    auto reopen = [&] { return std::make_unique<MethodList>("methods", dir); };
    auto present = static_cast<std::uint8_t>(parts[0][0]);
    std::string search(parts[0].substr(1));
    for (std::size_t i = 0; i < kFileCount; ++i)
        if (present & (1u << i)) WriteBytes(dir + "methods." + kFiles[i], parts[i + 1]);

    MethodList list("methods", dir);
    try {
        list.Open();
    } catch (const fw::FileException&) {
        // A half pair, a file that cannot be read or an index far larger than its data
        // file can fill is refused before anything is read or written.
        return 0;
    }
    WalkList(list);
    list.FindText(search, 0);
    list.FindText(search, 1);

    list.AuditIndex();
    Walk audited = WalkList(list);
    if (!audited.sound) Fail("the order after an audit");

    auto added = list.NewItem();
    static_cast<CMethod&>(*added).Name = search;
    list.InsertItem(std::move(added));
    list.FlushList();
    Walk flushed = WalkList(list);
    if (!flushed.sound) Fail("the order after a flush");
    CheckReopened(reopen, flushed);

    if (!list.FirstKey()) return 0;
    list.DeleteEntry(list.FirstKey());
    list.SaveList();
    Walk saved = WalkList(list);
    if (!saved.sound) Fail("the order after a full save");
    CheckSorted(list, saved);
    CheckReopened(reopen, saved);
    return 0;
}
