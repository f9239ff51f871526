// CPealSelection: the peal book's Select. It splits the current buffer in two: the peals
// that meet the select state's criterion go into a new buffer before it, which becomes
// current, and the rest stay. The split moves whole subtrees, never single peals, so a run
// of neighbours with one outcome moves once, and only where an outcome changes.
#pragma once

#include <vector>

#include "book/peal_node.h"
#include "book/select_state.h"
#include "peals/peal.h"
#include "refdb/chooser_client.h"

namespace chimelog {

class CChimelogDoc;
struct Outcome;

class CPealSelection : public ChooserClient {
public:
    explicit CPealSelection(CChimelogDoc& book) : m_book(book) {}

    // The Select command: the Select Peals dialog, then for a criterion that names a list
    // entry the main chooser (the selection runs when it answers), else the selection at
    // once when the range has an end.
    void OnSelect();
    // The chooser's answer: the entry to select by, or 0 for none.
    void OnChosen(ItemKey key) override;

    // A peal against the select state (criteria up to Date).
    bool Matches(const CPeal& peal) const;
    // Whether another peal of the same date lies at the same tower: looked for among the
    // node numbers on either side of n, as far as the peals keep that date, in every buffer.
    bool IsDuplicate(NodeNumber n) const;
    // Splits the current buffer by the select state. False when nothing matched (or
    // there is no current buffer); the buffers are then as they were.
    bool DivideBuffer();

private:
    // After a selection ran or was answered: its message, and the book brought forward.
    void Selected(const chimelog::Outcome& outcome);

    bool Outcome(NodeNumber n) const;
    bool CriterionHolds(const CPeal& peal) const;
    bool CountedByAnalysis(const CPeal& peal) const;
    bool NamesSelectedPerson(ItemKey key) const;
    // Whether one of the peal's ringers is one of m_persons.
    bool RingsSelectedPerson(const CPeal& peal) const;
    // Splits the tree of root: a walk from the root, taking one child first at a node and
    // the other at the next, carries the side of the node above; where a peal's outcome
    // differs from it, its subtree moves to the new buffer (or back) and the walk goes on
    // with that side. The moves are found from the outcomes, read along the thread once,
    // and made in the walk's order without walking the nodes that stay.
    void Divide(NodeNumber root, unsigned newBuffer);
    // The place of a node in that walk's order, from the root's 0: down the path from the
    // root, by the sizes of the subtrees the walk takes before the node's.
    std::uint32_t WalkPlace(NodeNumber n, bool alternate);
    // Brings the book's window forward, activating it when active is set.
    void RaiseBook(bool active);

    CChimelogDoc& m_book;
    // Flips at every node of a walk, to take the right or the left child first.
    bool m_bAlternate = false;
    // A division's outcomes by node number: kOut, kIn, or kNoPeal for a node in the tree
    // without a peal, which keeps the side of the node above it.
    enum : std::uint8_t { kOut, kIn, kNoPeal };
    std::vector<std::uint8_t> m_outcomes;
    std::vector<NodeNumber> m_path;
    // A division's places of the nodes in peal order, by node number, when the numbers
    // are not in that order themselves (empty then).
    std::vector<std::uint32_t> m_places;
    // A person selection takes the chosen key and the keys chained to it as equivalents.
    std::vector<ItemKey> m_persons;
};

}  // namespace chimelog
