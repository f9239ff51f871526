#include "items/steeplex_collate.h"

#include "items/steeplex_xref.h"
#include "items/tower.h"
#include "items/tower_lookup.h"
#include "refdb/chooser_service.h"

namespace chimelog {

namespace {

struct CollateState {
    unsigned position = 0;
    ItemKey asked = 0;      // the Steeplex key waiting for an answer
    bool walking = false;   // inside the walk: an answer given at once resumes it after
    bool resume = false;
};

CollateState& State() {
    static CollateState state;
    return state;
}

// Walks on from the position until a question is asked or the walk ends.
void Walk() {
    CollateState& state = State();
    SteeplexTowerList& steeplex = SteeplexTowers();
    TowerList& towers = Towers();
    while (state.position < (1u << kCollateBits)) {
        ItemKey s = CollateKey(++state.position);
        SteeplexTower* source = s != 0 ? steeplex.GetSteeplexTower(s) : nullptr;
        if (!source) continue;
        ItemKey t = XrefTower(s);
        if (t == 0) {
            // A Steeplex tower without a location gives the chooser nothing to look
            // for, and an empty search would answer as a cancel: pass it by.
            if (source->Location.empty()) continue;
            state.asked = s;
            OpenChooser(StandingChooser::Main, towers, source->Location, source, "Tower");
            return;
        }
        const Tower* tower = towers.GetTower(t);
        if (tower && tower->SteeplexKey == s) continue;
        // A stale entry. The tower loses its link only when that link is not sound
        // either: a tower that the cross-reference records under its own Steeplex
        // key keeps it.
        if (tower && (tower->SteeplexKey == 0 || XrefTower(tower->SteeplexKey) != t)) UnlinkSteeplexTower(t);
        SetXref(s, 0);
    }
}

void RunWalk() {
    CollateState& state = State();
    if (state.walking) {
        state.resume = true;
        return;
    }
    state.walking = true;
    do {
        state.resume = false;
        Walk();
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

void CollateSteeplex() {
    CollateState& state = State();
    state.position = 0;
    state.asked = 0;
    RunWalk();
}

bool CollateWaiting() { return State().asked != 0; }

void AnswerCollate(SteeplexTower& asked, ItemKey towerKey) {
    CollateState& state = State();
    if (state.asked == 0 || asked.Key != state.asked) return;  // not the question outstanding
    ItemKey s = state.asked;
    state.asked = 0;
    if (towerKey == 0) {
        state.position = 1u << kCollateBits;  // cancelled: the collate ends
        return;
    }
    Tower* tower = Towers().GetTower(towerKey);
    if (tower) LinkAndRecordSteeplexTower(*tower, s);
    RunWalk();
}

}  // namespace chimelog
