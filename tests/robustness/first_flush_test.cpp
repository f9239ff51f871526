// The first flush of a new list killed at every write it makes: the folder then opens,
// with the list empty or whole, never refused for a data file without its index.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/program_lists.h"
#include "items/person.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "refdb/reference_lists.h"
#include "robustness/child_process.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace chimelog::robustness {
namespace {

namespace fs = std::filesystem;

constexpr int kNewPersons = 3;

void AddAndFlush(const std::string& dir) {
    fw::test::ScriptedPlatform platform;
    Lists().Open(dir);
    for (int i = 0; i < kNewPersons; ++i) {
        auto item = Persons().NewItem();
        static_cast<Person&>(*item).Surname = "Ringer" + std::to_string(i);
        Persons().InsertItem(std::move(item));
    }
    Lists().FlushAll();
    Lists().Drop();
}

TEST(FirstFlush, KilledAtAnyWriteTheListOpensEmptyOrWhole) {
    if (!CanCountWrites()) GTEST_SKIP() << "counting a child's writes needs ptrace on x86-64 Linux";
    RegisterItemLists();
    fw::test::TempFolder temp;
    const std::string work = temp.File("work");
    fs::create_directory(work);
    ChildResult whole = RunCountingWrites([&] { AddAndFlush(work); });
    if (whole.untraceable) GTEST_SKIP() << "this system does not let a test trace its child";
    ASSERT_TRUE(whole.exited && whole.exitCode == 0);
    ASSERT_GT(whole.writes, 20u);
    // Every write of the run is a kill point, up to the run that ends by itself (the
    // count of a run's writes varies a little from one run to the next).
    std::uint64_t k = 1;
    for (;; ++k) {
        fs::remove_all(work);
        fs::create_directory(work);
        ChildResult cut = RunCountingWrites([&] { AddAndFlush(work); }, k);
        ASSERT_TRUE(cut.killed || (cut.exited && cut.exitCode == 0)) << "write " << k << ": " << cut.signal;
        fw::test::ScriptedPlatform platform;
        int entries = -1;
        try {
            Lists().Open(work);
            entries = 0;
            for (ItemKey key = Persons().FirstKey(); key != 0; key = Persons().NextKey(key)) ++entries;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "killed at write " << k << ": " << e.what();
        }
        Lists().Drop();
        EXPECT_TRUE(entries == 0 || entries == kNewPersons) << "killed at write " << k << ": " << entries;
        if (!cut.killed) break;
    }
    EXPECT_GT(k, whole.writes / 2);
}

}  // namespace
}  // namespace chimelog::robustness
