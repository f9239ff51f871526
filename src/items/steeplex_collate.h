// Collate: a walk over the Steeplex towers not yet linked to a tower, asking the
// user in the main chooser which tower of the towers list each one is.
#pragma once

#include "items/steeplex_tower.h"

namespace chimelog {

// The walk visits Steeplex keys 1 to 16383 once each, in the order of their 14 bits
// reversed (8192, 4096, 12288, 2048, ...), so that its questions spread over the
// whole database. Keys from 16384 on are never visited.
constexpr unsigned kCollateBits = 14;
ItemKey CollateKey(unsigned position);

// Starts the walk from the beginning. Towers whose link disagrees with the
// cross-reference are unlinked on the way; at the first Steeplex tower without a
// tower the chooser opens on the towers list, and the walk goes on when it answers.
void CollateSteeplex(const ReferenceLists& lists);
// The chooser's answer for the Steeplex tower asked about: 0 ends the collate;
// otherwise the tower is linked to it and the walk goes on. An answer for a tower
// that its walk is not waiting on changes nothing.
void AnswerCollate(SteeplexTower& asked, ItemKey towerKey);
// Whether a collate over these lists is waiting for an answer.
bool CollateWaiting(const ReferenceLists& lists);

}  // namespace chimelog
