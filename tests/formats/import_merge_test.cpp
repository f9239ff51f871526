/*
 * Runs MergeImportedPeal over a table of stored and imported peals and checks what the import
 * holds afterwards. Each case starts from the same four footnotes, sets the keys on both sides,
 * merges once, then compares keys, tenor and footnotes; a key of 0 means nothing is set. The
 * stored peal is not checked after the merge.
 */
#include <gtest/gtest.h>

#include "formats/merge_peal.h"

namespace chimelog {

namespace {

CPeal WithFootnotes() {
    CPeal peal;
    peal.m_texts[Footnote] = {"l:Ely", "c:J Jones", "a:arr. A Bell", "Kept"};
    return peal;
}

}  // namespace

TEST(MergeImportedPeal, TakesOverWhatTheImportLacksAndEmptiesItsStandIns) {
    struct Case {
        const char* what;
        ItemKey storedTower, importedTower;
        // Composer and arranger move as a pair: stored 0 and 8 against 9 and 0 give 0 and 8, so
        // the import's 9 is lost. Stored 7 and 0 against 9 and 0 leave the 9.
        ItemKey storedComposer, storedArranger, importedComposer, importedArranger;
        // A stored 3 wins even over the import's own 4, and it is this key, not a stored arranger,
        // that empties the "a:" text.
        ItemKey storedComposition, importedComposition;
        ItemKey tower, composer, arranger, composition;
        std::vector<std::string> footnotes;
    } cases[] = {
        {"nothing to take",
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         {"l:Ely", "c:J Jones", "a:arr. A Bell", "Kept"}},
        {"the tower", 5, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, {"", "c:J Jones", "a:arr. A Bell", "Kept"}},
        {"the import's own tower",
         5,
         6,
         0,
         0,
         0,
         0,
         0,
         0,
         6,
         0,
         0,
         0,
         {"l:Ely", "c:J Jones", "a:arr. A Bell", "Kept"}},
        {"composer and arranger", 0, 0, 7, 8, 0, 0, 0, 0, 0, 7, 8, 0, {"l:Ely", "", "a:arr. A Bell", "Kept"}},
        {"both, for a missing arranger",
         0,
         0,
         0,
         8,
         9,
         0,
         0,
         0,
         0,
         0,
         8,
         0,
         {"l:Ely", "", "a:arr. A Bell", "Kept"}},
        {"the import's own composer",
         0,
         0,
         7,
         0,
         9,
         0,
         0,
         0,
         0,
         9,
         0,
         0,
         {"l:Ely", "c:J Jones", "a:arr. A Bell", "Kept"}},
        {"the composition always", 0, 0, 0, 0, 0, 0, 3, 4, 0, 0, 0, 3, {"l:Ely", "c:J Jones", "", "Kept"}},
    };
    for (const Case& c : cases) {
        CPeal stored;
        stored.m_nTower = c.storedTower;
        stored.m_nTenor = 2771;
        stored.m_nComposer = c.storedComposer;
        stored.m_nArranger = c.storedArranger;
        stored.m_nComposition = c.storedComposition;
        CPeal imported = WithFootnotes();
        imported.m_nTower = c.importedTower;
        imported.m_nTenor = 15;
        imported.m_nComposer = c.importedComposer;
        imported.m_nArranger = c.importedArranger;
        imported.m_nComposition = c.importedComposition;
        MergeImportedPeal(stored, imported);
        EXPECT_EQ(imported.m_nTower, c.tower) << c.what;
        // The tenor travels with the tower: 2771 where the stored tower was taken over, else the
        // import's 15.
        EXPECT_EQ(imported.m_nTenor, c.storedTower != 0 && c.importedTower == 0 ? 2771 : 15) << c.what;
        EXPECT_EQ(imported.m_nComposer, c.composer) << c.what;
        EXPECT_EQ(imported.m_nArranger, c.arranger) << c.what;
        EXPECT_EQ(imported.m_nComposition, c.composition) << c.what;
        EXPECT_EQ(imported.m_texts[Footnote], c.footnotes) << c.what;
    }
}

}  // namespace chimelog
