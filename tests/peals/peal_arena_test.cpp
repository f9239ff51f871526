#include "peals/peal_arena.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "peals/peal.h"

namespace chimelog {
namespace {

std::vector<ItemKey> Keys(std::size_t n, std::uint32_t seed) {
    std::vector<ItemKey> keys(n);
    std::iota(keys.begin(), keys.end(), seed);
    return keys;
}

// A book of a few thousand peals takes its blocks in sizes that grow slowly enough that
// the unused end of the newest is a small part of what the arena holds (growing at every
// block, a book of 10,000 peals held most of a 2 MiB block unused).
TEST(PealArenaTest, ASmallBookLeavesLittleOfItsBlocksUnused) {
    PealArena& arena = PealArena::Instance();
    ASSERT_EQ(arena.HeldBytes(), 0u) << "the test needs the arena empty when it starts";
    constexpr std::size_t kPiece = 256;
    std::vector<void*> pieces;
    for (std::size_t given = 0; given < (5u << 19); given += kPiece) pieces.push_back(arena.Allocate(kPiece));
    const std::size_t given = pieces.size() * kPiece;
    EXPECT_LE(arena.HeldBytes(), given + given / 8);
    for (void* piece : pieces) arena.Release(piece, kPiece);
    EXPECT_EQ(arena.HeldBytes(), 0u);
}

// Peals made and freed in turn, with ringers' arrays of every length a record holds and
// notes, enough of them to fill the arena's largest blocks: every live peal keeps its
// own piece and its contents while others come and go, and freed pieces are taken again
// before new memory is.
TEST(PealArenaTest, LivePealsKeepTheirPiecesWhileOthersAreFreedAndMade) {
    constexpr std::uint32_t kPeals = 40000;
    std::vector<std::unique_ptr<CPeal>> peals;
    for (std::uint32_t i = 0; i < kPeals; ++i) {
        peals.push_back(std::make_unique<CPeal>(i));
        peals.back()->m_ringers = Keys(i % 256, i);
        if (i % 3 == 0)
            peals.back()->m_texts[Footnote].push_back("A footnote long enough for the heap " +
                                                      std::to_string(i));
    }
    // The pieces freed, the peals' and their arrays' alike: a piece of one size serves any
    // request of that size.
    std::set<const void*> freed;
    for (std::size_t i = 0; i < peals.size(); i += 2) {
        freed.insert(peals[i].get());
        if (!peals[i]->m_ringers.empty()) freed.insert(peals[i]->m_ringers.data());
        peals[i].reset();
    }
    std::size_t reused = 0;
    for (std::size_t i = 0; i < peals.size(); i += 2) {
        peals[i] = std::make_unique<CPeal>(static_cast<std::uint32_t>(100000 + i));
        reused += freed.count(peals[i].get());
    }
    EXPECT_EQ(reused, peals.size() / 2);
    std::set<const void*> pieces;
    for (std::size_t i = 0; i < peals.size(); ++i) {
        SCOPED_TRACE(i);
        const CPeal& peal = *peals[i];
        pieces.insert(&peal);
        if (i % 2) {
            const auto n = static_cast<std::uint32_t>(i);
            EXPECT_EQ(peal.m_nNumber, i);
            EXPECT_EQ(peal.m_ringers, Keys(i % 256, n));
            if (!peal.m_ringers.empty()) pieces.insert(peal.m_ringers.data());
            if (i % 3 == 0) {
                EXPECT_EQ(
                    peal.m_texts[Footnote],
                    std::vector<std::string>{"A footnote long enough for the heap " + std::to_string(i)});
                pieces.insert(peal.m_texts.Storage());
            }
        } else {
            EXPECT_EQ(peal.m_nNumber, 100000 + i);
            EXPECT_TRUE(peal.m_ringers.empty());
            EXPECT_TRUE(peal.m_texts.HoldsNoKind());
        }
    }
    // No two live peals or arrays share memory.
    std::size_t expected = peals.size();
    for (std::size_t i = 1; i < peals.size(); i += 2) expected += (i % 256 != 0) + (i % 3 == 0);
    EXPECT_EQ(pieces.size(), expected);
}

// An array grows through the arena's piece sizes to past the largest, where it moves to
// the heap, and back when a copy of it is small again: each step frees what it took from
// where it came (a piece given to the heap's free, or the reverse, is what the address
// checker reports).
TEST(PealArenaTest, ArraysMoveBetweenTheArenaAndTheHeapAsTheyGrowAndShrink) {
    CPeal peal;
    std::vector<ItemKey> plain;
    for (ItemKey k = 1; k <= 600; ++k) {
        peal.m_ringers.push_back(k);
        plain.push_back(k);
    }
    EXPECT_EQ(peal.m_ringers, plain);
    peal.m_ringers.resize(3);
    peal.m_ringers.shrink_to_fit();
    EXPECT_EQ(peal.m_ringers, (std::vector<ItemKey>{1, 2, 3}));

    for (int i = 0; i < 100; ++i) peal.m_texts[Extra].push_back("extra " + std::to_string(i));
    CPeal copy = peal;
    copy.m_texts[Extra].resize(2);
    copy.m_texts[Extra].shrink_to_fit();
    EXPECT_EQ(copy.m_texts[Extra], (std::vector<std::string>{"extra 0", "extra 1"}));
    EXPECT_EQ(peal.m_texts[Extra].size(), 100u);
    EXPECT_EQ(peal.m_texts[Extra].back(), "extra 99");
}

}  // namespace
}  // namespace chimelog
