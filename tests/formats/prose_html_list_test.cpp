// The peal-board prose layout, the HTML fragment and the one-line list form.
#include <gtest/gtest.h>

#include "fixture_book.h"
#include "formats/html_style.h"
#include "formats/list_line.h"
#include "formats/prose_style.h"
#include "text/stored_form.h"

namespace chimelog::test {
namespace {

using ProseStyle = FormatsTest;
using HtmlStyle = FormatsTest;
using ListLine = FormatsTest;

// Each line followed by CR LF.
std::string CrLfLines(std::initializer_list<std::string> lines) {
    std::string text;
    // An empty string gives a bare CR LF, which is how the expected layouts below spell a blank
    // line.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The first half of the ringers fills the left column and the rest the right, so the bells read
// down and not across. The first bell is Treble and the last Tenor, but a label stored for a
// ringer, such as 6b, replaces the number. With a methods detail after the changes, the tenor
// moves to a line of its own, still at column 40.
TEST_F(ProseStyle, EightRingersWithMethodsDetailAndComposition) {
    // The bell stands at column 22 and the right-hand name at column 30. "Peter Brown (jnr) (1st
    // peal)" is 28 characters, so its bell lands at 28 and one space is enough to reach 30. The
    // tenor of 24-2-27 comes out in quarters: the odd 27 lb takes it from 2 quarters to 3.
    const std::string expected = CrLfLines({
        "CAMBRIDGE, Cambridgeshire",
        "On Monday January 1st 1996",
        "in Two Hours and Fifty Eight Minutes",
        "At the Church of St Mary",
        "A Peal of",
        "SPLICED SURPRISE MAJOR ",
        "5056 Changes - 8 methods - Cambridge, Yorkshire, Bristol",
        Spaces(40) + "Tenor 24 3/4 cwt",
        "",
        "Performers",
        "",
        "Clare Green" + Spaces(11) + "Treble" + Spaces(2) + "+Alan White" + Spaces(11) + "5",
        "Rev Mary Ann Jones" + Spaces(4) + "2" + Spaces(7) + "David Black" + Spaces(11) + "6b",
        "Dr John Smith" + Spaces(9) + "3" + Spaces(7) + "Emma Gray" + Spaces(13) + "7",
        // A name past the bell's column has its bell right after it.
        "Peter Brown (jnr) (1st peal)4" + Spaces(1) + "Frank Hill" + Spaces(12) + "Tenor",
        "",
        "Composed by George King No. 3",
        "Conducted by  Peter Brown (jnr)",
        "",
        "First peal on the bells.",
        "Rung for the 100th anniversary & more.",
    });
    EXPECT_EQ(ProseStyleText(Lists(), PealA()), expected);
}

// An odd ringer goes to the right: five split into two and three, and the last row starts with 30
// spaces for its empty left half. "5040 Changes" is 12 characters, so 28 spaces bring the tenor to
// column 40. The 1500 lb are 13-1-16, shown as 13 1/2 cwt. The conductor is not among the ringers
// here and is named all the same.
TEST_F(ProseStyle, FiveRingersWithoutMethodsDetailShareTheChangesAndTenorLine) {
    const std::string expected = CrLfLines({
        "DORCHESTER, Oxfordshire",
        "On Saturday March 15th 1997",
        "",  // no time
        "At Abbey Church of SS Peter & Paul",
        "A Peal of",
        "CAMBRIDGE SURPRISE MAJOR",
        "5040 Changes" + Spaces(28) + "Tenor 13 1/2 cwt",
        "",
        "Performers",
        "",
        "John Smith" + Spaces(12) + "Treble" + Spaces(2) + "Peter Brown (jnr)" + Spaces(5) + "3",
        "Rev Mary Ann Jones" + Spaces(4) + "2" + Spaces(7) + "Clare Green" + Spaces(11) + "4",
        Spaces(30) + "Emma Gray" + Spaces(13) + "Tenor",
        "",
        "Composed by George King",
        "Arranged by Helen Lee Twin-bob",
        "Conducted by  David Black",
        "",
    });
    EXPECT_EQ(ProseStyleText(Lists(), PealB()), expected);
}

// A handbell peal gets a heading and a blank line before the place, pairs in place of Treble and
// Tenor, and its tenor as a size instead of a weight. The tower has no dedication to show, but "At
// " is still written; only a tower that is not found drops that line, as the next test shows.
TEST_F(ProseStyle, HandbellPealHasPairsAndNoTenorBell) {
    const std::string expected = CrLfLines({
        "Handbell Peal",
        "",
        "BURFORD",
        "On Saturday July 4th 1998",
        "in Two Hours and Five Minutes",
        "At ",
        "A Peal of",
        "PLAIN BOB MINOR",
        "5000 Changes" + Spaces(28) + "Tenor Size 15",
        "",
        "Performers",
        "",
        "Frank Hill" + Spaces(12) + "1-2" + Spaces(5) + "+Alan White" + Spaces(11) + "3-4",
        Spaces(30) + "Emma Gray" + Spaces(13) + "5-6",
        "",
        "Conducted by  Frank Hill",
        "",
    });
    EXPECT_EQ(ProseStyleText(Lists(), PealC()), expected);
}

// The place and the time leave blank lines behind, while the "At" and method lines vanish whole.
// The changes are padded to column 40 even with no tenor to follow. Ringers not found keep their
// bells: 22 spaces stand for the first name, and the 24 after Treble are 2 up to the right column
// and 22 for the second.
TEST_F(ProseStyle, MissingEntriesLeaveTheirLinesOut) {
    const std::string expected = CrLfLines({
        "",
        "On Saturday January 1st 2000",
        "",
        "A Peal of",
        "5040 Changes" + Spaces(28),
        "",
        "Performers",
        "",
        Spaces(22) + "Treble" + Spaces(24) + "Tenor",
        "",
        "",
    });
    EXPECT_EQ(ProseStyleText(Lists(), PealE()), expected);
}

// A conductor who is also the composer or the arranger shares that person's line instead of
// getting a "Conducted by" line. The composition's own text, such as "No. 3" or "Twin-bob",
// follows the arranger if there is one, otherwise the composer, and stands alone when there is
// neither.
TEST_F(ProseStyle, ComposerArrangerAndConductorLines) {
    struct Row {
        ItemKey composition, composer, arranger, conductor;
        const char* tail;  // after "Performers" and its line end
    };
    // The third row differs from the second only in its conductor, so it shows "and Conducted"
    // moving from the arranger's line to the composer's. In the fifth, a composer without a
    // composition leaves a space at the line's end.
    const Row rows[] = {
        {kSplicedComp, kGeorgeKing, 0, kGeorgeKing,
         "\r\n\r\nComposed and Conducted by George King No. 3\r\n\r\n"},
        {kArrangedComp, kGeorgeKing, kHelenLee, kHelenLee,
         "\r\n\r\nComposed by George King\r\nArranged and Conducted by Helen Lee Twin-bob\r\n\r\n"},
        {kArrangedComp, kGeorgeKing, kHelenLee, kGeorgeKing,
         "\r\n\r\nComposed and Conducted by George King\r\nArranged by Helen Lee Twin-bob\r\n\r\n"},
        {kArrangedComp, 0, 0, kJohnSmith, "\r\n\r\nTwin-bob\r\nConducted by  John Smith\r\n\r\n"},
        {0, kGeorgeKing, 0, 0, "\r\n\r\nComposed by George King \r\n\r\n"},
        {0, 0, 0, 0, "\r\n\r\n\r\n"},
    };
    for (const Row& r : rows) {
        CPeal p = BarePeal();
        p.m_nComposition = r.composition;
        p.m_nComposer = r.composer;
        p.m_nArranger = r.arranger;
        p.m_nConductor = r.conductor;
        std::string text = ProseStyleText(Lists(), p);
        std::size_t at = text.find("Performers\r\n");
        // Without this stop, a missing heading would make the offset below meaningless; the 12 is
        // "Performers" and its CR LF.
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(text.substr(at + 12), r.tail) << r.tail;
    }
}

// The anchor is the peal number, so links to a peal depend on it. A conductor who rings is marked
// (C) in the ringers' line and gets no "Cond." line. Bells are numbered to the last, with no
// Treble or Tenor, and the tenor is given exactly, as hundredweights, quarters and pounds.
TEST_F(HtmlStyle, SplicedPealWithRingingConductor) {
    const char* expected =
        "<H2><A NAME=12>No 12</A></H2>\r\n"
        "<P><B>CAMBRIDGE,Cambs</B><BR><I>S Mary</I>\r\n"
        "<BR>Mon Jan 1 1996 2h58 (24-2-27)\r\n"
        "<BR><B><I>5056 Spliced Surprise Major  </I></B>\r\n"
        "<BR>(8m: Cambridge, Yorkshire, Bristol)<BR><I>Comp. George King No. 3</I>\r\n"
        "<BR>1 Clare Green<BR>2 Rev Mary Ann Jones<BR>3 Dr John Smith<BR>4 Peter Brown (jnr) (1st peal) (C)"
        "<BR>5 +Alan White<BR>6b David Black<BR>7 Emma Gray<BR>8 Frank Hill\r\n"
        "<BR>First peal on the bells.\r\n"
        "<BR>Rung for the 100th anniversary &amp; more.\r\n"
        "</P><HR>\r\n";
    EXPECT_EQ(HtmlStyleText(Lists(), PealA()), expected);
}

// The conductor is not in the ringers' list, so a line of its own names him. With no time, the
// spaces on either side of it both remain before the tenor, which is 13 x 112 + 28 + 16 = 1500 lb.
TEST_F(HtmlStyle, ArrangerAttributionAndConductorWhoDoesNotRing) {
    const char* expected =
        "<H2><A NAME=13>No 13</A></H2>\r\n"
        "<P><B>DORCHESTER,Oxon</B><BR><I>Abbey of SS Peter &amp; Paul</I>\r\n"
        "<BR>Sat Mar 15 1997  (13-1-16)\r\n"
        "<BR><B><I>5040 Cambridge Surprise Major</I></B>\r\n"
        "<BR><I>Comp. George King</I>\r\n"
        "<BR><I>Arr. Helen Lee Twin-bob</I>\r\n"
        "<BR>1 John Smith<BR>2 Rev Mary Ann Jones<BR>3 Peter Brown (jnr)<BR>4 Clare Green<BR>5 Emma Gray\r\n"
        "<BR><I>Cond.  David Black</I>\r\n"
        "</P><HR>\r\n";
    EXPECT_EQ(HtmlStyleText(Lists(), PealB()), expected);
}

// PealE's method is not found, and its 5040 changes go with the method line, unlike in the prose
// layout. Its unknown ringers keep their bell numbers.
TEST_F(HtmlStyle, HandbellAndMissingEntries) {
    EXPECT_EQ(HtmlStyleText(Lists(), PealC()),
              "<H2><A NAME=14>No 14</A></H2>\r\n"
              "<P><B>BURFORD</B><BR><I></I>\r\n"
              "<BR>Sat Jul 4 1998 2h5 (15)\r\n"
              "<BR><B><I>5000 Plain Bob Minor</I></B>\r\n"
              "<BR>1-2 Frank Hill (C)<BR>3-4 +Alan White<BR>5-6 Emma Gray\r\n"
              "</P><HR>\r\n");
    EXPECT_EQ(HtmlStyleText(Lists(), PealE()),
              "<H2><A NAME=16>No 16</A></H2>\r\n"
              "<BR>Sat Jan 1 2000 \r\n"
              "<BR>1 <BR>2 \r\n"
              "</P><HR>\r\n");
    // With neither composer nor arranger, the composition's text is written without "Comp." or
    // italics.
    CPeal attributionOnly = BarePeal();
    attributionOnly.m_nComposition = kArrangedComp;
    EXPECT_EQ(HtmlStyleText(Lists(), attributionOnly),
              "<H2><A NAME=1>No 1</A></H2>\r\n"
              "<BR>Mon Jan 1 1996 \r\n"
              "<BR>Twin-bob\r\n"
              "</P><HR>\r\n");
}

TEST_F(HtmlStyle, TextsAreEscaped) {
    EXPECT_EQ(HtmlText("plain text (1st)"), "plain text (1st)");
    EXPECT_EQ(HtmlText("a < b > c & d"), "a &lt; b &gt; c &amp; d");
    CPeal p = BarePeal();
    p.m_texts[Footnote] = {"<b>bold</b>"};
    p.m_ringers = {kJohnSmith, kMaryJones, kPeterBrown};
    // Places count from 0 here, so these are the first, second and third ringers. The suffix goes
    // in brackets after the name, the bell label replaces the number and the prefix precedes the
    // name; each comes from the peal and must be escaped on its own.
    p.SetTextAt(Suffix, 0, "R&D");
    p.SetTextAt(Bells, 1, "2<3");
    p.SetTextAt(Prefix, 2, "Dr>");
    EXPECT_EQ(HtmlStyleText(Lists(), p),
              "<H2><A NAME=1>No 1</A></H2>\r\n"
              "<BR>Mon Jan 1 1996 \r\n"
              "<BR>1 John Smith (R&amp;D)<BR>2&lt;3 Rev Mary Ann Jones<BR>3 Dr&gt; Peter Brown (jnr)\r\n"
              "<BR>&lt;b&gt;bold&lt;/b&gt;\r\n"
              "</P><HR>\r\n");
}

// Texts are tested for what needs escaping a word at a time: each character that does
// is found wherever it stands in a text of any length, and a text of none stays as it is.
TEST_F(HtmlStyle, EveryPlaceOfACharacterToEscapeIsFound) {
    // The last expected form is taken from the function that makes it, so this test checks where
    // the character is found, not how its reference is spelt.
    const std::pair<std::string, std::string> escapes[] = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\xC3\xA9", AsciiWithReferences("\xC3\xA9")}};
    // Lengths up to 19 cover texts shorter than a word, several whole words and the odd characters
    // left over, whether a word is 4 or 8 bytes. The inner loop runs to the length itself, so the
    // character is also tried at the very end.
    for (std::size_t length = 0; length <= 19; ++length) {
        const std::string plain(length, 'x');
        EXPECT_EQ(HtmlText(plain), plain);
        for (std::size_t at = 0; at <= length; ++at)
            for (const auto& [character, written] : escapes)
                EXPECT_EQ(HtmlText(plain.substr(0, at) + character + plain.substr(at)),
                          plain.substr(0, at) + written + plain.substr(at))
                    << length << " " << at << " " << written;
    }
    // Bytes next to the ones sought are left alone ("%", "'", ";", "=", "?", DEL).
    EXPECT_EQ(HtmlText("%'%;=?\x7F%%%%%%%%%%"), "%'%;=?\x7F%%%%%%%%%%");
}

// The number is padded on the left to five characters, and a longer one runs over uncut. Without
// it the padding goes too. The conductor is shown by initials.
TEST_F(ListLine, Lines) {
    struct Row {
        CPeal peal;
        bool withNumber;
        const char* line;
    };
    CPeal bigNumber = BarePeal();
    bigNumber.m_nNumber = 123456;
    CPeal long4999 = BarePeal();
    long4999.m_nChanges = 4999;
    CPeal long5000 = BarePeal();
    long5000.m_nChanges = 5000;
    const Row rows[] = {
        {PealA(), true, "   12 1/1/1996 ASCY CAMBRIDGE,Cambs,S Mary: Spliced Surprise Major  (8m) (PB)"},
        {PealA(), false, "1/1/1996 ASCY CAMBRIDGE,Cambs,S Mary: Spliced Surprise Major  (8m) (PB)"},
        {PealB(), true,
         "   13 15/3/1997 ODG DORCHESTER,Oxon,Abbey of SS Peter & Paul: Cambridge Surprise Major (DB)"},
        // A peal without an association is flagged; a quarter peal is not.
        {PealC(), true, "   14 4/7/1998 ??? BURFORD: Plain Bob Minor (FH)"},
        {PealD(), true, "   15 21/12/1999  KIDLINGTON: Grandsire Doubles (JS)"},
        // Keys the lists do not hold; a conductor not found shows nothing.
        {PealE(), true, "   16 1/1/2000 ??? ???: ???"},
        {bigNumber, true, "123456 1/1/1996  ???: ???"},
        {long4999, false, "1/1/1996  ???: ???"},
        {long5000, false, "1/1/1996 ??? ???: ???"},
    };
    for (const Row& r : rows) EXPECT_EQ(ListLineText(Lists(), r.peal, r.withNumber), r.line);
}

}  // namespace
}  // namespace chimelog::test
