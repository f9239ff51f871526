#include "items/steeplex_collate.h"

#include "items/tower.h"
#include "items/tower_lookup.h"
#include "refdb/chooser_service.h"

namespace chimelog {

namespace {

// Walks on from the position until a question is asked or the walk ends.
void Walk(SteeplexCollateState& state) {
    const ReferenceLists& lists = *state.lists;
    SteeplexTowerList& steeplex = SteeplexTowers(lists);
    TowerList& towers = Towers(lists);
    SteeplexXref& xref = lists.Xref();
    while (state.position < (1u << kCollateBits)) {
        ItemKey s = CollateKey(++state.position);
        SteeplexTower* source = s != 0 ? steeplex.GetSteeplexTower(s) : nullptr;
        if (!source) continue;
        ItemKey t = xref.Tower(s);
        if (t == 0) {
            // A Steeplex tower without a location gives the chooser nothing to look
            // for, and an empty search would answer as a cancel: pass it by.
            if (source->Location.empty()) continue;
            state.asked = s;
            source->AskedBy = &state;
            lists.Choosers().Open(StandingChooser::Main, towers, source->Location, source, "Tower");
            return;
        }
        const Tower* tower = towers.GetTower(t);
        if (tower && tower->SteeplexKey == s) continue;
        // A stale entry. The tower loses its link only when that link is not sound
        // either: a tower that the cross-reference records under its own Steeplex
        // key keeps it.
        if (tower && (tower->SteeplexKey == 0 || xref.Tower(tower->SteeplexKey) != t))
            UnlinkSteeplexTower(lists, t);
        xref.Set(s, 0);
    }
}

void RunWalk(SteeplexCollateState& state) {
    if (state.walking) {
        state.resume = true;
        return;
    }
    state.walking = true;
    do {
        state.resume = false;
        Walk(state);
    } while (state.resume);
    state.walking = false;
}

}  // namespace

ItemKey CollateKey(unsigned position) {
    ItemKey key = 0;
    for (unsigned bit = 0; bit < kCollateBits; ++bit)
        if (position & (1u << bit)) key |= 1u << (kCollateBits - 1 - bit);
    return key;
}

void CollateSteeplex(const ReferenceLists& lists) {
    SteeplexCollateState& state = SteeplexTowers(lists).Collate;
    state.lists = &lists;
    state.position = 0;
    state.asked = 0;
    RunWalk(state);
}

bool CollateWaiting(const ReferenceLists& lists) {
    return SteeplexTowers(lists).Collate.asked != 0;
}

void AnswerCollate(SteeplexTower& asked, ItemKey towerKey) {
    if (!asked.AskedBy) return;
    SteeplexCollateState& state = *asked.AskedBy;
    if (state.asked == 0 || asked.Key != state.asked) return;  // not the question outstanding
    ItemKey s = state.asked;
    state.asked = 0;
    if (towerKey == 0) {
        state.position = 1u << kCollateBits;  // cancelled: the collate ends
        return;
    }
    Tower* tower = Towers(*state.lists).GetTower(towerKey);
    if (tower) LinkAndRecordSteeplexTower(*state.lists, *tower, s);
    RunWalk(state);
}

}  // namespace chimelog
