// Save As of an analysis into a list pair: a save killed at any point leaves the old
// pair or the new one whole.
#include "analysis/entry_list_save.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/person.h"
#include "items/person_list.h"
#include "support/temp_folder.h"

namespace {

// Every rename of this executable passes through here, so that a test can end the
// process just before the nth one, as a kill at that point would.
int g_renamesBeforeKill = 0;
constexpr int kKilled = 99;

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (g_renamesBeforeKill > 0 && --g_renamesBeforeKill == 0) _exit(kKilled);
    return real(from, to);
}

namespace chimelog {
namespace {

chimelog::Person MakePerson(ItemKey key, const std::string& surname) {
    chimelog::Person p;
    p.Key = key;
    p.Initials = "A";
    p.Surname = surname;
    return p;
}

// The surnames of the list's entries in its order, each with its key.
std::vector<std::string> Entries(const std::string& dir) {
    PersonList list("ringers", dir + "/");
    list.Open();
    std::vector<std::string> out;
    for (ItemKey k = list.FirstKey(); k != 0; k = list.NextKey(k)) {
        const auto* p = static_cast<const chimelog::Person*>(list.GetItem(k));
        out.push_back(std::to_string(k) + " " + (p ? p->Surname : std::string("?")));
        if (out.size() > 10) break;
    }
    return out;
}

// The pair of two entries that the save replaces.
void WriteOldPair(const std::string& dir) {
    PersonList old("ringers", dir + "/");
    old.Open();
    old.PutItem(std::make_unique<chimelog::Person>(MakePerson(1, "Old")), 1);
    old.PutItem(std::make_unique<chimelog::Person>(MakePerson(2, "Older")), 2);
    old.FlushList();
}

TEST(EntryListSave, AKillAtAnyPointLeavesTheOldPairOrTheNewOneWhole) {
    const std::vector<std::string> before = {"1 Old", "2 Older"};
    const std::vector<std::string> after = {"1 Ash", "5 Birch", "9 Cedar"};
    const std::vector<chimelog::Person> fresh = {MakePerson(1, "Ash"), MakePerson(5, "Birch"),
                                                 MakePerson(9, "Cedar")};
    std::vector<const ListItem*> entries;
    for (const auto& p : fresh) entries.push_back(&p);

    bool finished = false;
    int killedAndOld = 0, killedAndNew = 0;
    for (int killAt = 1; !finished && killAt < 50; ++killAt) {
        fw::test::TempFolder dir;
        WriteOldPair(dir.Path());
        ASSERT_EQ(Entries(dir.Path()), before);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_renamesBeforeKill = killAt;
            bool saved = SaveEntries<PersonList, chimelog::Person>(dir.File("ringers"), entries);
            _exit(saved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        ASSERT_NE(code, 1) << "the save failed with a kill before rename " << killAt;
        finished = code == 0;
        const std::vector<std::string> now = Entries(dir.Path());
        if (finished) {
            EXPECT_EQ(now, after);
        } else if (now == after) {
            ++killedAndNew;
        } else {
            EXPECT_EQ(now, before) << "killed before rename " << killAt;
            ++killedAndOld;
        }
    }
    EXPECT_TRUE(finished);
    // Kills before the new pair is complete keep the old one; later ones are finished
    // when the list is opened.
    EXPECT_GT(killedAndOld, 0);
    EXPECT_GT(killedAndNew, 0);
}

TEST(EntryListSave, ASaveIntoANewNameLeavesOnlyThePair) {
    fw::test::TempFolder dir;
    const std::vector<chimelog::Person> fresh = {MakePerson(3, "Ash"), MakePerson(4, "Birch")};
    std::vector<const ListItem*> entries;
    for (const auto& p : fresh) entries.push_back(&p);
    ASSERT_TRUE((SaveEntries<PersonList, chimelog::Person>(dir.File("ringers"), entries)));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"ringers.da3", "ringers.id3"}));
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"3 Ash", "4 Birch"}));
}

}  // namespace
}  // namespace chimelog
