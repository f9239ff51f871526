#include "peals/peal_arena.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "peals/peal.h"

namespace chimelog {
namespace {

// Peals made and freed in turn, across several of the arena's blocks: every live peal
// keeps its own slot and its contents while others come and go, and freed slots are
// taken again before new memory is.
TEST(PealArenaTest, LivePealsKeepTheirSlotsWhileOthersAreFreedAndMade) {
    std::vector<std::unique_ptr<CPeal>> peals;
    for (std::uint32_t i = 0; i < 5000; ++i) {
        peals.push_back(std::make_unique<CPeal>(i));
        peals.back()->m_ringers.assign(3, i);
    }
    std::set<const CPeal*> freed;
    for (std::size_t i = 0; i < peals.size(); i += 2) {
        freed.insert(peals[i].get());
        peals[i].reset();
    }
    std::size_t reused = 0;
    for (std::size_t i = 0; i < peals.size(); i += 2) {
        peals[i] = std::make_unique<CPeal>(static_cast<std::uint32_t>(100000 + i));
        reused += freed.count(peals[i].get());
    }
    EXPECT_EQ(reused, freed.size());
    std::set<const CPeal*> slots;
    for (std::size_t i = 0; i < peals.size(); ++i) {
        SCOPED_TRACE(i);
        slots.insert(peals[i].get());
        if (i % 2) {
            EXPECT_EQ(peals[i]->m_nNumber, i);
            EXPECT_EQ(peals[i]->m_ringers, std::vector<ItemKey>(3, static_cast<ItemKey>(i)));
        } else {
            EXPECT_EQ(peals[i]->m_nNumber, 100000 + i);
            EXPECT_TRUE(peals[i]->m_ringers.empty());
        }
    }
    EXPECT_EQ(slots.size(), peals.size());
}

}  // namespace
}  // namespace chimelog
