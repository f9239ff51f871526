// CPealSelection: the peal book's Select. It splits the current buffer in two: the peals
// that meet the select state's criterion go into a new buffer before it, which becomes
// current, and the rest stay. The split walks the buffer's tree from the top and moves
// whole subtrees, never single peals, so a run of neighbours with one outcome moves once.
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

    struct WorkItem {
        NodeNumber Node;
        bool NewSide;  // the subtree lies in the new buffer
    };
    bool Outcome(NodeNumber n) const;
    bool CriterionHolds(const CPeal& peal) const;
    bool CountedByAnalysis(const CPeal& peal) const;
    bool NamesSelectedPerson(ItemKey key) const;
    void Walk(NodeNumber root, unsigned newBuffer);
    // Brings the book's window forward, activating it when active is set.
    void RaiseBook(bool active);

    CChimelogDoc& m_book;
    std::vector<WorkItem> m_work;
    // Flips at every node of a walk, to take the right or the left child first.
    bool m_bAlternate = false;
    // A person selection takes the chosen key and the keys chained to it as equivalents.
    std::vector<ItemKey> m_persons;
};

}  // namespace chimelog
