// The peal, ringer and extras CSV tables.
#include "formats/peal_tables.h"

#include <gtest/gtest.h>

#include "fixture_book.h"

namespace chimelog::test {
namespace {

using PealTables = FormatsTest;

// The rows tested below end in CR LF, so the two endings must not be made the same.
TEST_F(PealTables, HeadersEndInALineFeedAlone) {
    EXPECT_STREQ(kPealTableHeader,
                 "\"Peal Number\",\"RW Page\",\"Association\",\"Tower\",\"Date\",\"Sequence No\",\"Time\","
                 "\"Tenor\",\"Changes\",\"Method\",\"Composer\",\"Arranger\",\"Composition\",\"Conductor\","
                 "\"Tower or Hand\"\n");
    EXPECT_STREQ(kRingerTableHeader, "\"Peal No\",\"Ringer No\",\"Ringer\"\n");
    EXPECT_STREQ(kExtrasTableHeader, "\"Peal No\",\"Tag\",\"No\",\"Text\"\n");
}

// References are written as their keys, not as names, and a missing one as 0. In PealA 178 is the
// time in minutes (2 h 58) and 2771 the tenor in pounds: 24 x 112 + 2 x 28 + 27.
TEST_F(PealTables, PealRowsHoldTheStoredValues) {
    struct Row {
        CPeal peal;
        const char* row;
    };
    const Row rows[] = {
        {PealA(), "12,1999,1,10,1/1/1996,2,178,2771,5056,31,28,0,40,22,\"T\"\r\n"},
        {PealB(), "13,4219,7,11,15/3/1997,0,0,1500,5040,30,28,29,41,25,\"T\"\r\n"},  // page not expanded
        {PealC(), "14,0,0,12,4/7/1998,0,125,15,5000,32,0,0,0,27,\"H\"\r\n"},
        {PealE(), "16,0,9,99,1/1/2000,0,0,0,5040,98,96,0,95,97,\"T\"\r\n"},
        {CPeal(), "0,0,0,0,31/12/1600,0,0,0,0,0,0,0,0,0,\"T\"\r\n"},  // day number 0
    };
    for (const Row& r : rows) EXPECT_EQ(PealTableRow(r.peal), r.row);
}

// The number is the ringer's place in the list, not the bell: PealC's handbell ringers are 1, 2
// and 3. A key of 0 still gets its row, as in PealE.
TEST_F(PealTables, RingerRowsNumberTheRingersFromOne) {
    EXPECT_EQ(RingerTableRows(PealB()), "13,1,20\r\n13,2,21\r\n13,3,22\r\n13,4,24\r\n13,5,26\r\n");
    EXPECT_EQ(RingerTableRows(PealC()), "14,1,27\r\n14,2,23\r\n14,3,26\r\n");
    EXPECT_EQ(RingerTableRows(PealE()), "16,1,0\r\n16,2,94\r\n");
    EXPECT_EQ(RingerTableRows(BarePeal()), "");
}

// Numbers count from one within each tag's own list, so F 1 and F 3 show that place 2 has no row.
// For B, T and A the place is the ringer's: "6b" labels the sixth.
TEST_F(PealTables, ExtrasRowsKeepEachNotesPlaceInItsList) {
    EXPECT_EQ(ExtrasTableRows(PealA()),
              "12,\"S\",1,\"Bell News\"\r\n"
              "12,\"C\",1,\"Date corrected\"\r\n"
              "12,\"F\",1,\"First peal on the bells.\"\r\n"
              "12,\"F\",3,\"Rung for the 100th anniversary & more.\"\r\n"
              "12,\"V\",1,\"Withdrawn by the band\"\r\n"
              "12,\"V\",2,\"Short of changes\"\r\n"
              "12,\"B\",6,\"6b\"\r\n"
              "12,\"T\",3,\"Dr\"\r\n"
              "12,\"A\",4,\"1st peal\"\r\n"
              "12,\"X\",1,\"Ex one\"\r\n"
              "12,\"X\",3,\"Ex three\"\r\n");
    EXPECT_EQ(ExtrasTableRows(BarePeal()), "");
}

// A kept line break makes one row span two lines, so a reader must follow the quotes and not split
// at each CR LF.
TEST_F(PealTables, QuotesInTextsAreDoubledAndLineBreaksKept) {
    CPeal p = BarePeal();
    p.m_texts[Footnote] = {"say \"hi\""};
    p.m_texts[Extra] = {"two\r\nlines, one row"};
    EXPECT_EQ(ExtrasTableRows(p), "1,\"F\",1,\"say \"\"hi\"\"\"\r\n1,\"X\",1,\"two\r\nlines, one row\"\r\n");
}

}  // namespace
}  // namespace chimelog::test
