#include "items/equivalences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "support/temp_folder.h"

namespace chimelog {
namespace {

std::string Records32(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> records) {
    std::string s;
    for (auto [from, to] : records)
        for (std::uint32_t v : {from, to})
            for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

// The keys a walk along the chain from key visits, key first; fails when it goes on for
// more steps than there are links.
std::vector<ItemKey> Walk(const PersonEquivalences& eq, ItemKey key) {
    std::vector<ItemKey> keys{key};
    for (ItemKey k = NextChained(eq, key); k != 0; k = NextChained(eq, k)) {
        keys.push_back(k);
        if (keys.size() > eq.Chains.size() + 1) {
            ADD_FAILURE() << "the chain from " << key << " does not end";
            break;
        }
    }
    return keys;
}

TEST(Equivalences, SavedFileHoldsOneRecordPerTargetInKeyOrder) {
    fw::test::TempFolder dir;
    PersonEquivalences eq;
    AddEquivalence(eq, 70000, 3);
    AddEquivalence(eq, 5, 7);
    AddEquivalence(eq, 5, 7);  // twice: still one record
    AddEquivalence(eq, 9, 7);
    AddEquivalence(eq, 9, 8);  // a new target replaces the old one
    SaveEquivalences(eq, dir.File("book"));
    EXPECT_EQ(eq.Path, dir.File("book.eq3"));
    EXPECT_EQ(dir.Read("book.eq3"), Records32({{5, 7}, {9, 8}, {70000, 3}}));

    PersonEquivalences back;
    AddEquivalence(back, 1, 2);  // loading starts afresh
    LoadEquivalences(back, dir.File("book"));
    EXPECT_EQ(back.Targets, (std::unordered_map<ItemKey, ItemKey>{{5, 7}, {9, 8}, {70000, 3}}));
    EXPECT_EQ(EquivalentOf(back, 70000), 3u);
    EXPECT_EQ(EquivalentOf(back, 3), 0u);
    EXPECT_EQ(Walk(back, 7), (std::vector<ItemKey>{7, 5}));
}

TEST(Equivalences, OlderFileIsReadWhenThereIsNoCurrentOne) {
    fw::test::TempFolder dir;
    const std::string older =
        std::string("\x05\x00\x07\x00\x00\x01\x07\x00\x09\x00", 10);  // 5->7, 256->7, half a record
    dir.Write("book.eqv", older);
    PersonEquivalences eq;
    LoadEquivalences(eq, dir.File("book"));
    EXPECT_EQ(eq.Targets, (std::unordered_map<ItemKey, ItemKey>{{5, 7}, {256, 7}}));
    EXPECT_EQ(eq.Path, dir.File("book.eq3"));
    std::vector<ItemKey> chain = Walk(eq, 7);
    EXPECT_EQ(std::set<ItemKey>(chain.begin(), chain.end()), (std::set<ItemKey>{5, 7, 256}));

    SaveEquivalences(eq, dir.File("book"));
    EXPECT_EQ(dir.Read("book.eqv"), older);
    EXPECT_EQ(dir.Read("book.eq3"), Records32({{5, 7}, {256, 7}}));
}

TEST(Equivalences, EmptyOrMissingFilesGiveNone) {
    fw::test::TempFolder dir;
    dir.Write("a.eq3", "");
    dir.Write("a.eqv", std::string("\x05\x00\x07\x00", 4));  // not read: the current file opened
    PersonEquivalences eq;
    LoadEquivalences(eq, dir.File("a"));
    EXPECT_TRUE(eq.Targets.empty());
    LoadEquivalences(eq, dir.File("missing"));
    EXPECT_TRUE(eq.Targets.empty());
    EXPECT_TRUE(eq.Chains.empty());
    EXPECT_EQ(eq.Path, dir.File("missing.eq3"));
    // An incomplete last record of the current form is not used.
    dir.Write("b.eq3", Records32({{1, 2}}) + std::string("\x03\x00\x00\x00\x04\x00", 6));
    LoadEquivalences(eq, dir.File("b"));
    EXPECT_EQ(eq.Targets, (std::unordered_map<ItemKey, ItemKey>{{1, 2}}));
}

TEST(Equivalences, AFailedSaveLeavesTheOldFile) {
    fw::test::TempFolder dir;
    PersonEquivalences eq;
    AddEquivalence(eq, 1, 2);
    EXPECT_THROW(SaveEquivalences(eq, dir.File("no-such-folder/book")), fw::FileException);
    EXPECT_TRUE(dir.Names().empty());
}

TEST(Equivalences, KeysOfNoneAndSelfEquivalencesAreIgnored) {
    PersonEquivalences eq;
    AddEquivalence(eq, 0, 5);
    AddEquivalence(eq, 5, 0);
    AddEquivalence(eq, 5, 5);
    EXPECT_TRUE(eq.Targets.empty());
    EXPECT_TRUE(eq.Chains.empty());
}

TEST(Equivalences, ChainsLinkEveryKeyCountedAsATarget) {
    PersonEquivalences eq;
    AddEquivalence(eq, 2, 1);
    AddEquivalence(eq, 3, 1);
    AddEquivalence(eq, 4, 3);  // 4 counts as 3, which counts as 1
    std::vector<ItemKey> chain = Walk(eq, 1);
    EXPECT_EQ(std::set<ItemKey>(chain.begin(), chain.end()), (std::set<ItemKey>{1, 2, 3, 4}));
    EXPECT_EQ(chain.size(), 4u);
    EXPECT_EQ(NextChained(eq, 99), 0u);
}

TEST(Equivalences, ChainsEndWhateverIsAdded) {
    // Mutual and circular equivalences, re-adds and changed targets among a few keys.
    std::mt19937 rng(8);
    for (int round = 0; round < 200; ++round) {
        PersonEquivalences eq;
        for (int i = 0; i < 30; ++i) {
            ItemKey from = 1 + rng() % 8, to = 1 + rng() % 8;
            AddEquivalence(eq, from, to);
            if (from != to) {
                ASSERT_EQ(EquivalentOf(eq, from), to);
            }
        }
        for (ItemKey k = 1; k <= 8; ++k) {
            std::vector<ItemKey> chain = Walk(eq, k);
            ASSERT_EQ(std::set<ItemKey>(chain.begin(), chain.end()).size(), chain.size())
                << "round " << round;
        }
    }
}

// A file's links are chained in one pass (a chain of many thousand links loads in time
// linear in the file): from every key that counts as no one, the walk visits the keys that
// adding the links one by one would have it visit.
TEST(Equivalences, AFilesLinksChainTheKeysThatAddingThemOneByOneDoes) {
    fw::test::TempFolder dir;
    std::mt19937 rng(21);
    for (int round = 0; round < 300; ++round) {
        // Each From once, To anywhere among a few keys: trees, loops and chains of targets.
        std::vector<ItemKey> froms(12);
        std::iota(froms.begin(), froms.end(), 1);
        std::shuffle(froms.begin(), froms.end(), rng);
        froms.resize(1 + rng() % 12);
        std::string file, links;
        PersonEquivalences added;
        for (ItemKey from : froms) {
            ItemKey to = 1 + rng() % 14;
            for (ItemKey v : {from, to})
                for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(v >> (8 * i)));
            links += std::to_string(from) + "->" + std::to_string(to) + " ";
            AddEquivalence(added, from, to);
        }
        dir.Write("book.eq3", file);
        PersonEquivalences loaded;
        LoadEquivalences(loaded, dir.File("book"));
        ASSERT_EQ(loaded.Targets, added.Targets) << links;
        for (ItemKey k = 1; k <= 14; ++k) {
            std::vector<ItemKey> walk = Walk(loaded, k), byAdding = Walk(added, k);
            if (EquivalentOf(loaded, k) == 0) {
                EXPECT_EQ(std::set<ItemKey>(walk.begin(), walk.end()),
                          std::set<ItemKey>(byAdding.begin(), byAdding.end()))
                    << "from " << k << ": " << links;
            }
        }
        // Loops too: the same keys stand on chains.
        auto chained = [](const PersonEquivalences& eq) {
            std::set<ItemKey> keys;
            for (const auto& [key, next] : eq.Chains) keys.insert({key, next});
            return keys;
        };
        EXPECT_EQ(chained(loaded), chained(added)) << links;
    }
}

// The chains a file gives, link by link: a tree walked the latest link first, a From whose
// later record replaces its earlier one, a loop cut at its To read last, a key led into
// the loop, and records that name no equivalence.
TEST(Equivalences, AFilesChainsAreTheOnesItsLinksGive) {
    fw::test::TempFolder dir;
    dir.Write("book.eq3", Records32({{2, 1},
                                     {3, 1},
                                     {4, 3},
                                     {5, 3},
                                     {6, 5},
                                     {4, 2},
                                     {7, 8},
                                     {8, 9},
                                     {9, 7},
                                     {0, 5},
                                     {10, 10},
                                     {11, 7},
                                     {100000, 1}}));
    PersonEquivalences eq;
    LoadEquivalences(eq, dir.File("book"));
    std::vector<std::pair<ItemKey, ItemKey>> chains(eq.Chains.begin(), eq.Chains.end());
    std::sort(chains.begin(), chains.end());
    std::string text;
    for (auto [key, next] : chains) text += std::to_string(key) + ">" + std::to_string(next) + " ";
    EXPECT_EQ(text, "1>100000 2>4 3>5 5>6 6>2 7>11 9>8 11>9 100000>3 ");
}

TEST(Equivalences, ALongChainOfLinksLoadsWhole) {
    fw::test::TempFolder dir;
    constexpr ItemKey kLinks = 100000;
    std::string file;
    for (ItemKey k = 1; k <= kLinks; ++k)  // k counts as k + 1
        for (ItemKey v : {k, k + 1})
            for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(v >> (8 * i)));
    dir.Write("book.eq3", file);
    PersonEquivalences eq;
    LoadEquivalences(eq, dir.File("book"));
    EXPECT_EQ(eq.Targets.size(), kLinks);
    std::vector<ItemKey> chain = Walk(eq, kLinks + 1);
    ASSERT_EQ(chain.size(), kLinks + 1);
    EXPECT_EQ(chain[1], kLinks);
    EXPECT_EQ(chain.back(), 1u);
}

TEST(Equivalences, BasePathDropsTheExtensionOnly) {
    EXPECT_EQ(EquivalenceBasePath("dir/book.cg3"), "dir/book");
    EXPECT_EQ(EquivalenceBasePath("dir/book.v2.qg1"), "dir/book.v2");
    EXPECT_EQ(EquivalenceBasePath("dir.old/book"), "dir.old/book");
    EXPECT_EQ(EquivalenceBasePath("book"), "book");
}

}  // namespace
}  // namespace chimelog
