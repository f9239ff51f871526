/*
 * Fills gaps in an imported peal from the stored one, changing only the imported peal.
 */
#include "formats/merge_peal.h"

namespace chimelog {

namespace {

void EmptyFootnotes(CPeal& peal, char first) {
    // The first character must match exactly, so "L" does not count as "l". Notes are cleared, not
    // erased, so the others keep their positions.
    for (std::string& note : peal.m_texts[Footnote])
        if (!note.empty() && note[0] == first) note.clear();
}

}  // namespace

void MergeImportedPeal(const CPeal& stored, CPeal& imported) {
    if (stored.m_nTower != 0 && imported.m_nTower == 0) {
        imported.m_nTower = stored.m_nTower;
        imported.m_nTenor = stored.m_nTenor;
        EmptyFootnotes(imported, 'l');
    }
    if ((stored.m_nComposer != 0 && imported.m_nComposer == 0) ||
        (stored.m_nArranger != 0 && imported.m_nArranger == 0)) {
        // Both are copied even if the import had one: composer 7 without arranger, against stored
        // 3 and 4, becomes 3 and 4.
        imported.m_nComposer = stored.m_nComposer;
        imported.m_nArranger = stored.m_nArranger;
        EmptyFootnotes(imported, 'c');
    }
    if (stored.m_nComposition != 0) {
        imported.m_nComposition = stored.m_nComposition;
        EmptyFootnotes(imported, 'a');
    }
}

}  // namespace chimelog
