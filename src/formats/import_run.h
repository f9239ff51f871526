// ImportRun: one import of a file of peals into the reference lists of a data folder.
//
// Takes the lists the import reads and adds to (they must outlive the run). Gives the
// peal readers those lists, the find-or-create answers kept for the run
// (FindOrCreateCache) and what a file carries from one peal to the next: the tower of
// the last Zelvor tower line. Made afresh for each import, so nothing of one import
// reaches the next, and two runs over two folders' lists share nothing (each folder's
// lists hold its own Steeplex cross-reference).
#pragma once

#include "formats/find_or_create_cache.h"
#include "refdb/item_key.h"
#include "refdb/reference_lists.h"

namespace chimelog {

class ImportRun {
public:
    explicit ImportRun(ReferenceLists& lists) : m_lists(lists), m_answers(lists) {}
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    ReferenceLists& Lists() const { return m_lists; }
    FindOrCreateCache& Answers() { return m_answers; }

    // The tower the last Zelvor tower line named: 0 before any, and when its key names none.
    ItemKey ZelvorTower() const { return m_zelvorTower; }
    void SetZelvorTower(ItemKey tower) { m_zelvorTower = tower; }

private:
    ReferenceLists& m_lists;
    FindOrCreateCache m_answers;
    ItemKey m_zelvorTower = 0;
};

}  // namespace chimelog
