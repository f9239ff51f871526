// The three tagged-text lines of a peal: Main, Short and Keys.
#include "formats/sgml_export.h"

#include <gtest/gtest.h>

#include "fixture_book.h"

namespace chimelog::test {
namespace {

using SgmlExport = FormatsTest;

// A method is split into name, count, class and stage, and missing parts have no tag, except that
// Spliced keeps an empty <m> before its count. A person's own title and the peal's prefix both
// become <rt>, and both kinds of suffix <ra>. The journal page is a two-digit year and four-digit
// page: stored 4219 on a peal of 1997 gives RW980123.
TEST_F(SgmlExport, MainLines) {
    struct Row {
        CPeal peal;
        const char* line;
    };
    const Row rows[] = {
        {PealA(),
         "<k>1996-01-01/2<s>RW961999<s>Bell News<s><sc>Date corrected<a>Ancient Society of College Youths"
         "<t>Cambridge<tc>Cambs<td>S Mary<tw>24-2-27<h>2h58<n>5056<m><mn>8<mc>Spliced Surprise<ms>Major"
         "<c>George King<cm>Cambridge, Yorkshire, Bristol<cn>No. 3"
         "<r>Clare Green<r>Mary Ann Jones<rt>Rev<r>John Smith<rt>Dr<r>Peter Brown<ra>jnr<ra>1st peal<rc>"
         "<r>Alan White<r>David Black<rb>6b<r>Emma Gray<r>Frank Hill"
         "<f>First peal on the bells.<f>Rung for the 100th anniversary & more.<v>Withdrawn by the "
         "band<v>Short of changes"
         "<x>Ex one<x>Ex three"},
        {PealB(),
         "<k>1997-03-15<s>RW980123<a>Oxford Diocesan Guild<t>Dorchester<tc>Oxon<td>Abbey of SS Peter & Paul"
         "<tw>13-1-16<n>5040<m>Cambridge<mc>Surprise<ms>Major<c>George King<ca>Helen Lee<cn>Twin-bob"
         "<r>John Smith<r>Mary Ann Jones<rt>Rev<r>Peter Brown<ra>jnr<r>Clare Green<r>Emma Gray<b>David "
         "Black"},
        {PealC(),
         "<k>1998-07-04<i>h<t>Burford<tw>15<h>2h5<n>5000<m>Plain<mc>Bob<ms>Minor<r>Frank Hill<rc>"
         "<r>Alan White<r>Emma Gray"},
        // A hidden county is still written.
        {PealD(),
         "<k>1999-12-21<t>Kidlington<tc>Oxon<h>0h45<n>1260<m>Grandsire<ms>Doubles<r>Clare Green"
         "<r>John Smith<rc><r>Mary Ann Jones<rt>Rev<r>David Black<r>Peter Brown<ra>jnr<f>For the Millennium"},
        // Persons not found give empty names; the other entries are left out.
        {PealE(), "<k>2000-01-01<a><n>5040<c><r><r><b>"},
        {BarePeal(), "<k>1996-01-01"},
    };
    for (const Row& r : rows) EXPECT_EQ(SgmlMainText(Lists(), r.peal), r.line);
}

// The short line stops at the method and leaves out changes, tenor, time, persons and notes. The
// association appears by its abbreviation, ASCY for the full name in the main line, and only the
// journal page is kept of the publications.
TEST_F(SgmlExport, ShortLines) {
    struct Row {
        CPeal peal;
        const char* line;
    };
    const Row rows[] = {
        {PealA(),
         "<k>1996-01-01/2<s>RW961999<a>ASCY<t>Cambridge<tc>Cambs<td>S Mary<m><mn>8<mc>Spliced "
         "Surprise<ms>Major"},
        {PealB(),
         "<k>1997-03-15<s>RW980123<a>ODG<t>Dorchester<tc>Oxon<td>Abbey of SS Peter & Paul"
         "<m>Cambridge<mc>Surprise<ms>Major"},
        {PealE(), "<k>2000-01-01<a>"},
        {BarePeal(), "<k>1996-01-01"},
    };
    for (const Row& r : rows) EXPECT_EQ(SgmlShortText(Lists(), r.peal), r.line);
}

// The list count stands in the tag, as in <r:8>, with the keys in ringing order. Time is in
// minutes, so 2h58 is 178. Tenor word 35539 is 32768 plus 2771 pounds, and 2771 = 24*112 + 2*28 +
// 27, the 24-2-27 of the main line.
TEST_F(SgmlExport, KeysLines) {
    struct Row {
        CPeal peal;
        const char* line;
    };
    const Row rows[] = {
        {PealA(),
         "<d>1/1/"
         "1996<z>2<s>1999<a>1<t>10<w>35539<h>178<n>5056<m>31<c>28<q>40<y>22<r:8>24,21,20,22,23,25,26,27"
         "<s>\"Bell News\"<o>\"Date corrected\"<f>\"First peal on the bells.\"<f>\"Rung for the 100th "
         "anniversary & "
         "more.\"<v>\"Withdrawn by the band\"<v>\"Short of changes\"<i>5<b>\"6b\"<i>2<p>\"Dr\"<i>3<e>\"1st "
         "peal\"<x>\"Ex "
         "one\"<x>\"Ex three\""},
        {PealB(), "<d>15/3/1997<s>4219<a>7<t>11<w>34268<n>5040<m>30<c>28<j>29<q>41<y>25<r:5>20,21,22,24,26"},
        {PealC(), "<d>4/7/1998<t>12<w>15<h>125<n>5000<m>32<y>27<r:3>27,23,26"},
        // Keys are written as stored, found or not.
        {PealE(), "<d>1/1/2000<a>9<t>99<w>32768<n>5040<m>98<c>96<q>95<y>97<r:2>0,94"},
        {BarePeal(), "<d>1/1/1996<w>32768<r:0>"},
    };
    // No lists are passed, so this line cannot look anything up. That is why Peal E's unknown keys
    // come out as numbers here but as gaps or empty tags in the main line.
    for (const Row& r : rows) EXPECT_EQ(SgmlKeysText(r.peal), r.line);
}

// Main and Short pad the date and put the year first; Keys writes day/month/year unpadded.
// Sequence 0 means none and is left out of all three, while 255 is the most the byte can hold.
TEST_F(SgmlExport, DateAndSequenceForms) {
    struct Row {
        std::uint8_t seq;
        const char* main;
        const char* keys;
    };
    const Row rows[] = {
        {0, "<k>1996-01-01", "<d>1/1/1996<w>32768<r:0>"},
        {2, "<k>1996-01-01/2", "<d>1/1/1996<z>2<w>32768<r:0>"},
        {255, "<k>1996-01-01/255", "<d>1/1/1996<z>255<w>32768<r:0>"},
    };
    for (const Row& r : rows) {
        CPeal p = BarePeal();
        p.m_nDaySeq = r.seq;
        EXPECT_EQ(SgmlMainText(Lists(), p), r.main);
        // A bare peal has nothing beyond its date and sequence, so the short line must equal the
        // main one.
        EXPECT_EQ(SgmlShortText(Lists(), p), r.main);
        EXPECT_EQ(SgmlKeysText(p), r.keys);
    }
    CPeal late = BarePeal();
    late.m_date = MakeDate(14, 9, 1752);
    EXPECT_EQ(SgmlMainText(Lists(), late), "<k>1752-09-14");
    EXPECT_EQ(SgmlKeysText(late), "<d>14/9/1752<w>32768<r:0>");
}

// Bit 32768 of the Keys word means tower bells and the low 15 bits hold the tenor, so 15 becomes
// 32783. Only handbells with no tenor make the word 0, and then <w> is left out. In Main, a tower
// tenor is split by 112 and 28: 32767 = 292*112 + 2*28 + 7. A handbell tenor is printed as it is.
TEST_F(SgmlExport, TenorWordMarksTowerBells) {
    struct Row {
        std::uint16_t hand, tenor;
        const char* main;
        const char* keys;
    };
    const Row rows[] = {
        {1, 15, "<k>1996-01-01<i>h<tw>15", "<d>1/1/1996<w>15<r:0>"},
        {0, 15, "<k>1996-01-01<tw>0-0-15", "<d>1/1/1996<w>32783<r:0>"},
        {0, 0, "<k>1996-01-01", "<d>1/1/1996<w>32768<r:0>"},
        {1, 0, "<k>1996-01-01<i>h", "<d>1/1/1996<r:0>"},
        {0, 32767, "<k>1996-01-01<tw>292-2-7", "<d>1/1/1996<w>65535<r:0>"},
    };
    for (const Row& r : rows) {
        CPeal p = BarePeal();
        p.m_bHand = r.hand;
        p.m_nTenor = r.tenor;
        EXPECT_EQ(SgmlMainText(Lists(), p), r.main);
        EXPECT_EQ(SgmlKeysText(p), r.keys);
    }
}

// The index starts at 0 and carries over from bell labels to prefixes to suffixes. "1a" at 0 needs
// no <i>, "3a" writes <i>2, and "Dr", also at 2, writes none. Empty place 1 leaves no trace.
TEST_F(SgmlExport, KeysWritesThePositionalIndexOnlyWhenItChanges) {
    CPeal p = BarePeal();
    p.SetTextAt(Bells, 0, "1a");
    p.SetTextAt(Bells, 2, "3a");
    p.SetTextAt(Prefix, 2, "Dr");
    EXPECT_EQ(SgmlKeysText(p), "<d>1/1/1996<w>32768<r:0><b>\"1a\"<i>2<b>\"3a\"<p>\"Dr\"");
    // Added to the same peal, this suffix sits at 0 while the running index is 2, so going back
    // must write <i>0. Without it a reader would give "jnr" to the third ringer.
    p.SetTextAt(Suffix, 0, "jnr");
    EXPECT_EQ(SgmlKeysText(p), "<d>1/1/1996<w>32768<r:0><b>\"1a\"<i>2<b>\"3a\"<p>\"Dr\"<i>0<e>\"jnr\"");
}

// The conductor is matched to the ringers by key. A match adds <rc>, otherwise he is named in <b>.
// Key 0 matches the empty first place in the third row, yet gives neither tag. The plus sign of
// Alan White is kept in <b>, though the ringer's <r> drops it.
TEST_F(SgmlExport, ConductorIsMarkedOnHisRingerOrNamedApart) {
    struct Row {
        std::vector<ItemKey> ringers;
        ItemKey conductor;
        const char* main;
    };
    const Row rows[] = {
        {{kJohnSmith, kEmmaGray}, kEmmaGray, "<k>1996-01-01<r>John Smith<r>Emma Gray<rc>"},
        {{kJohnSmith, kEmmaGray}, kDavidBlack, "<k>1996-01-01<r>John Smith<r>Emma Gray<b>David Black"},
        {{0, kEmmaGray}, 0, "<k>1996-01-01<r><r>Emma Gray"},  // no ringer recorded is no conductor
        {{kJohnSmith}, kAlanWhite, "<k>1996-01-01<r>John Smith<b>+Alan White"},
    };
    for (const Row& r : rows) {
        CPeal p = BarePeal();
        p.m_ringers = r.ringers;
        p.m_nConductor = r.conductor;
        EXPECT_EQ(SgmlMainText(Lists(), p), r.main);
    }
}

TEST_F(SgmlExport, TextsAreWrittenAsStored) {
    CPeal p = BarePeal();
    p.m_texts[Footnote] = {"", "a<b \"quoted\""};
    p.m_texts[Validity] = {"", "Hoax"};
    // Empty entries differ by kind: the empty footnote vanishes, but the empty validity entry
    // still writes a bare <v>.
    EXPECT_EQ(SgmlMainText(Lists(), p), "<k>1996-01-01<f>a<b \"quoted\"<v><v>Hoax");
    // Keys drops the empty entry of both kinds. Its quotes only frame the text, and quotes inside
    // it are not doubled or marked.
    EXPECT_EQ(SgmlKeysText(p), "<d>1/1/1996<w>32768<r:0><f>\"a<b \"quoted\"\"<v>\"Hoax\"");
}

}  // namespace
}  // namespace chimelog::test
