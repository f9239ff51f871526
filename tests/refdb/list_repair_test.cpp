// Keyed lists under stress: random sequences of changes, damaged files, lists built
// in sorted order and lists stored in another order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>

#include "refdb/keyed_list.h"
#include "refdb/name_list.h"
#include "text/compare_text.h"

namespace chimelog::test {
namespace {

using ListRepairTest = ListFixture;

// Every entry of the model is in the list under its key, in order, and found by its name.
::testing::AssertionResult MatchesModel(NameList& list, const std::map<ItemKey, std::string>& model) {
    // The shape is checked first, because the searches below follow the same links and would prove
    // little in a broken tree.
    auto sound = TreeIsSound(list);
    if (!sound) return sound;
    // Equal sizes, together with the loop over the model, rule out entries in the list that the
    // model does not have.
    std::vector<ItemKey> keys = list.Keys();
    if (keys.size() != model.size())
        return ::testing::AssertionFailure() << keys.size() << " entries, not " << model.size();
    for (const auto& [key, name] : model) {
        if (!list.Item(key) || list.Item(key)->Name != name)
            return ::testing::AssertionFailure() << "key " << key << " does not hold " << name;
        // Several keys may hold the same name, so the search may end at another key than this one.
        // Any entry that matches without regard to case is accepted: looking for "aB" may give a
        // key holding "Ab".
        ItemKey found = list.FindText(name, 0);
        if (!list.Item(found) || !EqualsNoCase(list.Item(found)->Name, name))
            return ::testing::AssertionFailure() << "the search for " << name << " gave key " << found;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ListRepairTest, RandomChangesKeepTheListInOrder) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Each seed starts in an empty folder, so a failure depends on its seed alone and not on
        // earlier rounds.
        std::filesystem::remove_all(m_dir.Path());
        std::filesystem::create_directory(m_dir.Path());
        // The standard fixes the numbers mt19937 gives for a seed, and the plain remainders below
        // avoid the library distributions, whose results differ between implementations. The
        // traced seed thus repeats a failure.
        std::mt19937 rng(seed);
        auto randomName = [&] {
            std::string name;
            // One to three letters out of five. Without case there are three letters, so only 3 +
            // 9 + 27 = 39 different names, and 400 steps bring many duplicates and names that
            // differ only in case.
            for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n) name += "abcAB"[rng() % 5];
            return name;
        };
        // The model must not be empty, as the remainder would divide by zero; the first branch of
        // the step loop adds an entry in that case.
        auto randomKey = [&](const std::map<ItemKey, std::string>& model) {
            auto it = model.begin();
            std::advance(it, static_cast<long>(rng() % model.size()));
            return it->first;
        };
        auto list = OpenList();
        std::map<ItemKey, std::string> model;
        for (int step = 0; step < 400; ++step) {
            // Of 100 steps about 45 add, 25 delete and 18 rename; the rest flush, save, audit or
            // reopen. Adding outweighs deleting by about 20 in 100, so 400 steps leave some 80
            // entries.
            unsigned op = rng() % 100;
            if (op < 45 || model.empty()) {
                std::string name = randomName();
                model[list->Add(name)] = name;
            } else if (op < 70) {
                ItemKey key = randomKey(model);
                std::vector<ItemKey> keys = list->Keys();
                auto at = std::find(keys.begin(), keys.end(), key);
                // DeleteEntry returns the key that followed the deleted one, or 0 after the last,
                // so the expected key is worked out beforehand. With the order 4, 9, 2, deleting 9
                // gives 2 and deleting 2 gives 0.
                ItemKey next = at + 1 == keys.end() ? 0 : *(at + 1);
                ASSERT_EQ(list->DeleteEntry(key), next);
                model.erase(key);
            } else if (op < 88) {
                ItemKey key = randomKey(model);
                // The new name leaves the entry at the place of its old one, so RelinkItem must
                // run before anything searches the tree.
                list->Item(key)->Name = model[key] = randomName();
                list->RelinkItem(key);
            } else if (op < 93) {
                list->FlushList();
            } else if (op < 96) {
                list->SaveList();
            } else if (op < 98) {
                list->AuditIndex();
            } else {
                // The new list is opened before the assignment lets go of the old one, so changes
                // not flushed by then would be missing from it.
                list->FlushList();
                list = OpenList();
            }
            ASSERT_TRUE(MatchesModel(*list, model)) << "after step " << step << " (operation " << op << ")";
        }
        // The model is compared after a flush and again after a full save, so both ways of writing
        // the files are read back.
        list->FlushList();
        auto fresh = OpenList();
        EXPECT_TRUE(MatchesModel(*fresh, model));
        fresh->SaveList();
        EXPECT_TRUE(MatchesModel(*OpenList(), model));
    }
}

// A sound list of 20 entries, flushed; its files are then damaged by each case.
class DamagedListTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        auto list = OpenList();
        for (int i = 0; i < 20; ++i) {
            // 7 and 20 share no factor, so the remainder takes each value from 0 to 19 once: N100,
            // N107, N114, N101 and so on up to N119. The names are distinct and do not arrive
            // sorted.
            std::string name = "N" + std::to_string(100 + (i * 7) % 20);
            m_model[list->Add(name)] = name;
        }
        list->FlushList();
        m_root = list->Root();
        // Key 0 is the header, from which one step forward gives the first entry and one step back
        // the last.
        m_first = list->NextKey(0, 1);
        m_last = list->PrevKey(0, 1);
    }

    // Overwrites one link in the index file. An entry has 24 bytes, in fields of four bytes with
    // the lowest byte first: 1 parent, 2 left, 3 right, 4 previous, 5 next. Key 3, field 2 is at
    // bytes 80 to 83, and 5000 is stored as 88 13 00 00. The entry must already be in the file, as
    // the string is not extended.
    void SetLink(ItemKey key, int field, std::uint32_t value) {
        std::string index = Read("names.id3");
        for (unsigned b = 0; b < 4; ++b)
            index[key * 24 + static_cast<unsigned>(field) * 4 + b] =
                static_cast<char>((value >> (8 * b)) & 0xFF);
        Write("names.id3", index);
    }

    std::map<ItemKey, std::string> m_model;
    ItemKey m_root = 0, m_first = 0, m_last = 0;
};

TEST_F(DamagedListTest, LoopInTheTreeIsCutAndSearchesFinish) {
    SetLink(m_first, 2, m_root);  // the first entry's left leads back to the root
    auto list = OpenList();
    // "A" sorts before all the N names, so the search goes left from the root down to the first
    // entry and meets the loop there. It must still end, with the nearest entry as its result.
    EXPECT_EQ(list->FindText("A", 0), m_first);
    // The search itself has cut the bad link, without an audit.
    EXPECT_EQ(list->GetEntry(m_first).Left, 0u);
    EXPECT_TRUE(MatchesModel(*list, m_model));
    ItemKey k = list->Add("A");  // inserting goes round the loop as well
    m_model[k] = "A";
    EXPECT_TRUE(MatchesModel(*list, m_model));
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(DamagedListTest, LoopMetByAnInsertIsCut) {
    SetLink(m_last, 3, m_root);  // the last entry's right leads back to the root
    SetLink(m_last, 5, 0);
    auto list = OpenList();
    // "Z" sorts after all the N names, so the insert goes right to the last entry, where the loop
    // begins.
    ItemKey k = list->Add("Z");
    m_model[k] = "Z";
    // The audit runs before the check, so the insert has to finish and lose no entry, but need not
    // have mended every link itself.
    list->AuditIndex();
    EXPECT_TRUE(MatchesModel(*list, m_model));
}

TEST_F(DamagedListTest, LinksAboveTheCountAreCutAndTheEntriesBelowThemPutBack) {
    SetLink(m_root, 3, 5000);  // the root's right subtree is lost behind a bad link
    SetLink(0, 4, 7000);       // and the header's last entry
    auto list = OpenList();
    for (const auto& [key, name] : m_model)
        if (key != m_root) list->FindText(name, 0);  // no search hangs or crashes
    // Thirty steps are more than the 20 entries, so the walk goes past the end; it must not come
    // back with one of the bad links as a key.
    EXPECT_LT(list->NextKey(0, 30), 5000u);
    list->AuditIndex();
    EXPECT_TRUE(MatchesModel(*list, m_model));
    list->FlushList();
    EXPECT_TRUE(MatchesModel(*OpenList(), m_model));
}

TEST_F(DamagedListTest, EntriesOutsideTheTreeAreKeptByAFullSave) {
    auto list = OpenList();
    list->GetEntry(m_root).Left = 0;  // its left subtree is cut off
    // The save must not collect entries from the root alone, or those of the cut subtree would be
    // missing from the new files.
    list->SaveList();
    EXPECT_TRUE(MatchesModel(*list, m_model));
    EXPECT_TRUE(MatchesModel(*OpenList(), m_model));
}

TEST_F(DamagedListTest, DeletingAnEntryOutsideTheTreeKeepsTheEntriesBelowIt) {
    auto list = OpenList();
    list->SaveList();  // balanced: the root's left child has children of its own
    ItemKey cut = list->GetEntry(list->Root()).Left;
    // Without a child below the entry, the deletion would have nothing to lose and the test would
    // show nothing.
    ASSERT_NE(list->GetEntry(cut).Left, 0u);
    list->GetEntry(list->Root()).Left = 0;
    // The link is cut from both sides, so the entry no longer belongs to the tree while its own
    // children still hang from it.
    list->GetEntry(cut).Parent = 0;
    list->DeleteEntry(cut);
    m_model.erase(cut);
    list->AuditIndex();
    EXPECT_TRUE(MatchesModel(*list, m_model));
}

// Links that only the threads or the parent fields get wrong are mended by rethreading
// alone; the mended entries must still reach the index file at the next flush.
TEST_F(DamagedListTest, AnAuditThatMendsOnlyTheThreadsReachesTheFile) {
    const std::string sound = Read("names.id3");
    // The allocation hint (the header's right link) starts again at each opening.
    std::string mended = sound;
    // Byte 12 is field 3 of key 0, the header's right link. Only these four bytes may differ from
    // the sound index after the repair.
    std::fill_n(mended.begin() + 12, 4, '\0');
    const std::vector<std::string> order = OpenList()->Names();
    ItemKey child = 0;
    {
        // The reference is into the list, so the child's key is copied out before the block closes
        // the list and the files are rewritten.
        auto list = OpenList();
        const IndexEntry& root = list->GetEntry(m_root);
        child = root.Left ? root.Left : root.Right;
    }
    ASSERT_NE(child, 0u);
    // Finds the lowest key that is neither the root nor the child. The child's parent is the root,
    // so this key is wrong as its parent and yet names an existing entry.
    ItemKey stranger = 1;
    while (stranger == m_root || stranger == child) ++stranger;
    struct Case {
        const char* what;
        ItemKey key;
        int field;  // parent 1, previous 4, next 5
        ItemKey value;
    };
    // The wrong values are all keys of existing entries, so comparing them with the number of
    // entries would not reveal them.
    const Case cases[] = {
        {"the first entry's next link", m_first, 5, m_last},
        {"the last entry's previous link", m_last, 4, m_first},
        {"the header's next link", 0, 5, m_last},
        {"a child's parent field", child, 1, stranger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("names.id3", sound);
        SetLink(c.key, c.field, c.value);
        {
            auto list = OpenList();
            // Opening does not notice the damage, so the modified state seen after the audit comes
            // from the audit itself.
            ASSERT_FALSE(list->IsModified());
            list->AuditIndex();
            EXPECT_TRUE(list->IsModified());
            list->FlushList();
        }
        // Comparing the whole index shows both that the mended link reached the file and that no
        // other entry was changed on the way.
        EXPECT_EQ(Read("names.id3"), mended);
        EXPECT_EQ(OpenList()->Names(), order);
    }
}

TEST_F(DamagedListTest, AnAuditOfASoundListChangesNothing) {
    const std::string data = Read("names.da3"), index = Read("names.id3");
    {
        auto list = OpenList();
        list->AuditIndex();
        EXPECT_FALSE(list->IsModified());
        // The flush is there to bring out a needless change: had the audit marked anything, it
        // would now be written and could show in the bytes.
        list->FlushList();
    }
    EXPECT_EQ(Read("names.da3"), data);
    EXPECT_EQ(Read("names.id3"), index);
}

TEST_F(DamagedListTest, TruncatedRecordKeepsWhatWasRead) {
    auto list0 = OpenList();
    std::int32_t last = 0;
    ItemKey lastKey = 0;
    // Looks for the record with the highest offset, the last in the data file, so that cutting the
    // end of the file damages this record alone.
    for (const auto& entry : m_model)
        if (list0->GetEntry(entry.first).Offset > last)
            last = list0->GetEntry(entry.first).Offset, lastKey = entry.first;
    list0.reset();
    std::filesystem::resize_file(m_dir.File("names.da3"), static_cast<std::uintmax_t>(last + 4));
    auto list = OpenList();
    ASSERT_NE(list->Item(lastKey), nullptr);
    // The four bytes left of the record include just the first letter of its name, so "N107" comes
    // back as "N".
    EXPECT_EQ(list->Item(lastKey)->Name, m_model[lastKey].substr(0, 1));
    EXPECT_EQ(list->GetEntry(lastKey).Offset, kOffsetInMemory);  // written whole at the next flush
    m_model[lastKey] = list->Item(lastKey)->Name;
    list->RebuildIndex();  // its name changed: it is put back in its new place
    list->AuditIndex();
    list->FlushList();
    EXPECT_TRUE(MatchesModel(*OpenList(), m_model));
}

TEST_F(DamagedListTest, JunkFilesNeitherHangNorCrash) {
    std::string data = Read("names.da3"), index = Read("names.id3");
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::string junkData = data, junkIndex = index;
        // Odd seeds damage the index and even ones the data file, with 30 random bytes each.
        std::string& target = seed % 2 ? junkIndex : junkData;
        for (int n = 0; n < 30; ++n) target[rng() % target.size()] = static_cast<char>(rng());
        // Every fifth seed also cuts the index, to a length from 0 to one below its size, which
        // need not be a multiple of 24. Seed 10 thus has damaged records and a short index
        // together.
        if (seed % 5 == 0) junkIndex.resize(rng() % junkIndex.size());
        Write("names.da3", junkData);
        Write("names.id3", junkIndex);
        // Removes what an earlier round may have left under these extensions, so each round
        // depends on its seed alone; removing a file that is not there is no error.
        for (const char* ext : {"old", "odx"})
            std::filesystem::remove(m_dir.File(std::string("names.") + ext));
        auto list = OpenList();
        for (const auto& entry : m_model) list->FindText(entry.second, 0);
        list->Names();
        list->Add("Extra");
        list->DeleteEntry(list->NextKey(0, 3));
        // Junk records change the names, so the order is mended by Index as well.
        list->RebuildIndex();
        list->AuditIndex();
        // Only the shape is checked, not the model, because junk may have changed names or lost
        // entries.
        EXPECT_TRUE(TreeIsSound(*list));
        list->FlushList();
        list->SaveList();
        auto again = OpenList();
        EXPECT_TRUE(TreeIsSound(*again));
    }
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(ListRepairTest, SortedInsertsThenFullSaveGiveALogarithmicTree) {
    const int n = 100000;
    char name[16];
    {
        auto list = OpenList();
        // Names arrive sorted, so each goes to the right of the one before. In a new list, number
        // i gets key i + 1, which makes P050000 key 50001.
        for (int i = 0; i < n; ++i) {
            std::snprintf(name, sizeof name, "P%06d", i);
            list->Add(name);
        }
        // A chain, but nothing is taken for a loop: every entry is in its place.
        EXPECT_EQ(list->FindText("P050000", 0), 50001u);
        EXPECT_EQ(list->FindText("P099999", 0), 100000u);
        list->SaveList();
        // Twice log2(100000) is about 33.2, so up to 33 levels are accepted; a perfectly balanced
        // tree of this size has 17.
        const double bound = 2 * std::log2(n);
        EXPECT_LE(list->Height(), bound);
        for (int i : {0, 1, 4999, 50000, 77777, 99999}) {
            std::snprintf(name, sizeof name, "P%06d", i);
            // The counter is shared by all items and keeps running, so the cost of one search is
            // the difference around it.
            long before = NameItem::s_compares;
            EXPECT_EQ(list->FindText(name, 0), static_cast<ItemKey>(i + 1));
            EXPECT_LE(NameItem::s_compares - before, bound) << name;
        }
    }
    // A newly opened list shows that the balanced shape was stored, not just built in memory.
    auto list = OpenList();
    EXPECT_LE(list->Height(), 2 * std::log2(n));
    EXPECT_TRUE(TreeIsSound(*list));
}

TEST_F(ListRepairTest, ListStoredInAnotherOrderIsFoundAfterIndexAndAudit) {
    const std::vector<std::string> names = {"ab-x", "a-bz", "abc", "a-ba", "abd",
                                            "b-a",  "ba-c", "a-c", "aca",  "b-b"};
    std::map<ItemKey, std::string> model;
    {
        auto list = OpenList();
        for (const std::string& name : names) model[list->Add(name)] = name;
        list->SaveList();
    }
    NameItem::s_ignorePunctuation = true;  // the comparison changed since the list was stored
    auto list = OpenList();
    int lost = 0;
    for (const auto& [key, name] : model) lost += list->FindText(name, 0) != key;
    // Makes sure that the changed comparison really misplaces some names; otherwise the repair
    // below would have nothing to do.
    EXPECT_GT(lost, 0);
    // Puts the entries in order by the comparison now in force; their keys stay as they are, since
    // the model still finds each name under its old key.
    list->RebuildIndex();
    list->AuditIndex();
    // The names stay distinct without their hyphens ("ab-x" as "abx", "a-bz" as "abz"), so the
    // exact key can be required here, where MatchesModel accepts any entry of equal name.
    for (const auto& [key, name] : model) EXPECT_EQ(list->FindText(name, 0), key) << name;
    EXPECT_TRUE(MatchesModel(*list, model));
}

}  // namespace
}  // namespace chimelog::test
