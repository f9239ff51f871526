// The journal layout in its window, journal-export and Guild forms, the quarter-peal
// paragraph, and the bell label and method line the styles share.
#include "formats/rw_style.h"

#include <gtest/gtest.h>

#include "fixture_book.h"

namespace chimelog::test {
namespace {

using RwStyle = FormatsTest;

// Places count from zero. On tower bells place i is bell i+1, so 11 gives "12". On handbells it is
// the pair 2i+1 and 2i+2, so 3 gives "7-8".
TEST_F(RwStyle, BellLabelsArePlacesOnTowerBellsAndPairsOnHandbells) {
    CPeal tower = BarePeal();
    CPeal hand = PealC();
    EXPECT_EQ(BellLabel(tower, 0), "1");
    EXPECT_EQ(BellLabel(tower, 11), "12");
    EXPECT_EQ(BellLabel(hand, 0), "1-2");
    EXPECT_EQ(BellLabel(hand, 3), "7-8");
}

TEST_F(RwStyle, MethodLineCutsTheBracketedCountOnlyWhenAskedTo) {
    struct Row {
        ItemKey method;
        std::int32_t changes;
        bool keepBracket;
        const char* line;
    };
    const Row rows[] = {
        {kSplicedMajor, 5056, true, "5056 Spliced Surprise Major  (8m)"},
        {kSplicedMajor, 5056, false, "5056 Spliced Surprise Major  "},  // the spaces before the bracket stay
        {kCambridgeMajor, 5040, false, "5040 Cambridge Surprise Major"},
        {kCambridgeMajor, 0, true, "0 Cambridge Surprise Major"},
        {98, 5040, true, "5040 ???"},  // not in the list
        {0, 720, false, "720 ???"},
    };
    for (const Row& r : rows) {
        CPeal p = BarePeal();
        p.m_nMethod = r.method;
        p.m_nChanges = r.changes;
        EXPECT_EQ(MethodLine(Lists(), p, r.keepBracket), r.line) << r.line;
    }
}

// Peal A from its place heading on, the same in all three uses.
const char* const kPealABody =
    "CAMBRIDGE,Cambs\r\n"
    "S Mary\r\n"
    "Mon Jan 1 1996 2h58 (24-2-27)\r\n"
    "5056 Spliced Surprise Major  \r\n"
    "(8m: Cambridge, Yorkshire, Bristol)\r\n"
    "Comp. George King No. 3\r\n"
    "1 Clare Green\r\n"
    "2 Rev Mary Ann Jones\r\n"
    "3 Dr John Smith\r\n"
    "4 Peter Brown (jnr) (1st peal) (C)\r\n"
    "5 +Alan White\r\n"
    "6b David Black\r\n"
    "7 Emma Gray\r\n"
    "8 Frank Hill\r\n"
    "First peal on the bells.\r\n"
    "Rung for the 100th anniversary & more.\r\n"
    "\r\n"
    ">Ex one\r\n"
    ">Ex three\r\n"
    ">Withdrawn by the band\r\n"
    ">Short of changes\r\n"
    "\r\n";

// The method line is the cut form here, as the count already stands at the head of the composition
// line under it. Bell label "6b" replaces the place number, the peal's prefix goes before the
// name, and its suffix comes after the person's own "(jnr)" and before "(C)".
TEST_F(RwStyle, SplicedPealWithCompositionPrefixSuffixBellLabelsAndRingingConductor) {
    EXPECT_EQ(RwStyleText(Lists(), PealA(), false, true),
              std::string("ANCIENT SOCIETY OF COLLEGE YOUTHS\r\n\r\n") + kPealABody);
}

TEST_F(RwStyle, GuildFormHasTheNumberLineAndNeitherHeadingNorAssociation) {
    // The number line and the heading lines have separate switches, and everything from the place
    // heading on must not depend on either. Stored page 1999 is under 2000, so it is printed bare,
    // without a year.
    EXPECT_EQ(RwStyleText(Lists(), PealA(), true, false), std::string("#12  (RW 1999)\r\n") + kPealABody);

    // A page stored as 2000 or more is in the full form even on the number line.
    const char* expectedC =
        "#14  (RW 990123)\r\n"
        "BURFORD\r\n"
        "\r\n"
        "Sat Jul 4 1998 2h5 (15)\r\n"
        "5000 Plain Bob Minor\r\n"
        "1-2 Frank Hill (C)\r\n"
        "3-4 +Alan White\r\n"
        "5-6 Emma Gray\r\n"
        "\r\n"
        "\r\n";
    CPeal c = PealC();
    // The stored number counts years after the peal's own in units of 4096. Here 4219 is one year
    // and page 123, so a peal of 1998 gives "99" and "0123", printed as 990123.
    c.m_nRWPage = 4096 + 123;  // page 123 of the journal of 1999
    // A place without a dedication still gets the dedication's line, left empty. This is a
    // handbell peal of 5000 changes, yet "HANDBELL PEAL" is absent because the heading lines are
    // off.
    EXPECT_EQ(RwStyleText(Lists(), c, true, false), expectedC);

    CPeal none = BarePeal();
    // With no page stored the number line has no bracket. The first blank line closes the
    // footnotes and the second the lines marked ">", and both are written when there is nothing to
    // close. The space after the year stays although no time follows.
    EXPECT_EQ(RwStyleText(Lists(), none, true, false), "#1\r\nMon Jan 1 1996 \r\n\r\n\r\n");
}

TEST_F(RwStyle, ArrangerTakesTheAttributionAndAConductorWhoDoesNotRingGetsHisLine) {
    const char* expected =
        "OXFORD DIOCESAN GUILD\r\n"
        "\r\n"
        "DORCHESTER,Oxon\r\n"
        "Abbey of SS Peter & Paul\r\n"
        "Sat Mar 15 1997  (13-1-16)\r\n"  // no time
        "5040 Cambridge Surprise Major\r\n"
        "Comp. George King\r\n"
        "Arr. Helen Lee Twin-bob\r\n"
        "1 John Smith\r\n"
        "2 Rev Mary Ann Jones\r\n"
        "3 Peter Brown (jnr)\r\n"
        "4 Clare Green\r\n"
        "5 Emma Gray\r\n"
        "Cond.  David Black\r\n"
        "\r\n"
        "\r\n";
    // The attribution "Twin-bob" follows the last person credited, here the arranger, so the
    // composer's line ends at his name. David Black matches none of the five ringers, which is
    // what brings in the "Cond." line and keeps "(C)" off the others.
    EXPECT_EQ(RwStyleText(Lists(), PealB(), false, true), expected);
}

// The heading needs three things together: handbells, at least 5000 changes and the heading lines
// switched on. 4999 fails by one, and the last row loses both this heading and the association's.
TEST_F(RwStyle, HandbellHeadingFromFiveThousandChanges) {
    struct Row {
        std::uint16_t hand;
        std::int32_t changes;
        bool numberLine, headingLines;
        const char* start;
    };
    const Row rows[] = {
        {1, 4999, false, true, "OXFORD DIOCESAN GUILD\r\n\r\nBURFORD\r\n"},
        {1, 5000, false, true, "HANDBELL PEAL\r\n\r\nOXFORD DIOCESAN GUILD\r\n\r\nBURFORD\r\n"},
        {1, 12000, false, true, "HANDBELL PEAL\r\n\r\nOXFORD DIOCESAN GUILD\r\n\r\nBURFORD\r\n"},
        {0, 5000, false, true, "OXFORD DIOCESAN GUILD\r\n\r\nBURFORD\r\n"},
        {1, 5000, true, false, "#14\r\nBURFORD\r\n"},
    };
    for (const Row& r : rows) {
        CPeal c = PealC();
        c.m_bHand = r.hand;
        c.m_nChanges = r.changes;
        // Peal C has no association of its own; with one set, the rows also fix that the handbell
        // heading comes first.
        c.m_nAssociation = kOdg;
        std::string text = RwStyleText(Lists(), c, r.numberLine, r.headingLines);
        // Only the opening is compared, cut to the length of the expected start. A text shorter
        // than that fails the comparison and does not throw, since substr starts at 0.
        EXPECT_EQ(text.substr(0, std::string(r.start).size()), r.start) << r.changes;
    }
}

// The attribution goes to the arranger if there is one, otherwise to the composer, and stands
// alone if there is neither. The person who would carry it keeps the joining space when it is
// missing, hence "George King " alone but "George King" above an arranger.
TEST_F(RwStyle, CompositionComposerAndArrangerLines) {
    struct Row {
        ItemKey composition, composer, arranger;
        const char* lines;  // between the date line and the end of the text
    };
    const Row rows[] = {
        {kSplicedComp, kGeorgeKing, 0, "(8m: Cambridge, Yorkshire, Bristol)\r\nComp. George King No. 3\r\n"},
        {kArrangedComp, kGeorgeKing, kHelenLee, "Comp. George King\r\nArr. Helen Lee Twin-bob\r\n"},
        {kArrangedComp, 0, kHelenLee, "Arr. Helen Lee Twin-bob\r\n"},
        {kArrangedComp, 0, 0, "Twin-bob\r\n"},  // the attribution alone
        {0, kGeorgeKing, 0, "Comp. George King \r\n"},
        {0, kGeorgeKing, kHelenLee, "Comp. George King\r\nArr. Helen Lee \r\n"},
        {95, 96, 0, ""},  // neither found
    };
    for (const Row& r : rows) {
        CPeal p = BarePeal();
        p.m_nComposition = r.composition;
        p.m_nComposer = r.composer;
        p.m_nArranger = r.arranger;
        EXPECT_EQ(RwStyleText(Lists(), p, false, true),
                  std::string("Mon Jan 1 1996 \r\n") + r.lines + "\r\n\r\n")
            << r.lines;
    }
}

TEST_F(RwStyle, RingerLines) {
    struct Row {
        std::vector<ItemKey> ringers;
        ItemKey conductor;
        // These lists run parallel to the ringers by place and may be shorter or longer: a missing
        // entry counts as empty, and one beyond the last ringer is ignored.
        std::vector<std::string> bells, prefixes, suffixes;
        const char* lines;
    };
    const Row rows[] = {
        // An empty Bell(s) entry gives the computed label; a suffix comes before "(C)".
        {{kJohnSmith, kEmmaGray},
         kEmmaGray,
         {"", "2-3"},
         {},
         {"", "aged 12"},
         "1 John Smith\r\n2-3 Emma Gray (aged 12) (C)\r\n"},
        {{kJohnSmith}, kJohnSmith, {}, {"", "Dr"}, {}, "1 John Smith (C)\r\n"},  // entries past the ringers
        {{kJohnSmith}, kDavidBlack, {}, {"Dr"}, {}, "1 Dr John Smith\r\nCond.  David Black\r\n"},
        // No ringer in a place is never the conductor.
        {{0, kJohnSmith}, 0, {}, {}, {}, "1 \r\n2 John Smith\r\n"},
        {{94}, 94, {}, {}, {}, "1  (C)\r\n"},  // a conductor not in the list has no line
    };
    for (const Row& r : rows) {
        CPeal p = BarePeal();
        p.m_ringers = r.ringers;
        p.m_nConductor = r.conductor;
        p.m_texts[Bells] = r.bells;
        p.m_texts[Prefix] = r.prefixes;
        p.m_texts[Suffix] = r.suffixes;
        EXPECT_EQ(RwStyleText(Lists(), p, false, true),
                  std::string("Mon Jan 1 1996 \r\n") + r.lines + "\r\n\r\n")
            << r.lines;
    }
}

TEST_F(RwStyle, MissingEntriesLeaveTheirLinesOut) {
    EXPECT_EQ(RwStyleText(Lists(), PealE(), false, true), "Sat Jan 1 2000 \r\n1 \r\n2 \r\n\r\n\r\n");
}

// The day is padded to two characters, so "4 Jul" follows the place with two spaces, and the year
// is not shown. The label comes after the name, with "(C)" and two spaces between them for the
// conductor. Prefixes and suffixes stored with the peal are left out: "Dr" and "1st peal" of Peal
// A are missing, while "Rev" and "(jnr)", which belong to the persons, stay.
TEST_F(RwStyle, QuarterPealParagraph) {
    struct Row {
        CPeal peal;
        const char* text;
    };
    const Row rows[] = {
        {PealA(),
         "Cambridge,Cambs.  1 Jan, 5056 Spliced Surprise Major  : Clare Green 1, Rev Mary Ann Jones 2, "
         "John Smith 3, Peter Brown (jnr)(C)  4, +Alan White 5, David Black 6b, Emma Gray 7, Frank Hill 8. "
         "First peal on the bells.. Rung for the 100th anniversary & more..\r\n"},  // each footnote gains a
                                                                                    // stop
        {PealD(),
         "Kidlington. 21 Dec, 1260 Grandsire Doubles: Clare Green 1, John Smith(C)  2, Rev Mary Ann Jones 3, "
         "David Black 4, Peter Brown (jnr) 5. For the Millennium.\r\n"},
        {PealC(),
         "Burford.  4 Jul, 5000 Plain Bob Minor: Frank Hill(C)  1-2, +Alan White 3-4, Emma Gray 5-6.\r\n"},
        // The conductor who did not ring is not shown.
        {PealB(),
         "Dorchester,Oxon. 15 Mar, 5040 Cambridge Surprise Major: John Smith 1, Rev Mary Ann Jones 2, "
         "Peter Brown (jnr) 3, Clare Green 4, Emma Gray 5.\r\n"},
        {PealE(), " 1 Jan,  1,  2.\r\n"},
    };
    for (const Row& r : rows) EXPECT_EQ(QuarterPealText(Lists(), r.peal), r.text);
}

}  // namespace
}  // namespace chimelog::test
