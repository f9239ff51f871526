#include <sstream>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "formats/import_fixture.h"
#include "formats/import_tower.h"
#include "formats/sgml_import.h"
#include "items/association.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/person_list.h"
#include "items/steeplex_tower.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "refdb/reference_lists.h"
#include "support/test_world.h"
#include "text/name_text.h"

namespace chimelog::import_test {

namespace {

std::vector<CPeal> ParseNew(const std::string& text, std::ostream* log = nullptr) {
    std::istringstream in(text);
    ElementReader reader(in);
    ImportRun run(Lists());
    return ReadAll([&](std::ostream* l, CPeal& p) { return ParseNewSgmlPeal(run, reader, l, p); }, log);
}

std::vector<CPeal> ParseOld(const std::string& text, std::ostream* log = nullptr) {
    std::istringstream in(text);
    ElementReader reader(in);
    ImportRun run(Lists());
    return ReadAll([&](std::ostream* l, CPeal& p) { return ParseOldSgmlPeal(run, reader, l, p); }, log);
}

struct Case {
    const char* text;
    const char* peal;  // Describe of the one peal it gives
};

using SgmlImport = ImportTest;

void ExpectOnePeal(const std::vector<CPeal>& peals, const Case& c) {
    ASSERT_EQ(peals.size(), 1u) << c.text;
    EXPECT_EQ(ImportTest::Describe(peals[0]), c.peal) << c.text;
}

}  // namespace

TEST_F(SgmlImport, NewDialectElements) {
    const Case cases[] = {
        // What the export writes for a full tower peal.
        {"<k>1997-03-08/2<s>RW980123<s>Bell News<sc>for 5040 read 5056<a>Oxford Diocesan Guild"
         "<t>Cambridge<td>S Bene't<tw>24-2-27<h>2h58<n>5040<m>Cambridge<mc>Surprise<ms>Major"
         "<c>John Smith<ca>Jane Doe<cm>Cambridge, Yorkshire<cn>No. 3"
         "<r>John Smith<rc><r>Mary Ann Jones<rt>Rev<ra>jnr<rb>2-3<f>First peal<v>Not a peal<x>Kept",
         "1997-03-08/2 rw:980123 a:Oxford D G t:CAMBRIDGE,S Bene't tw:2771 h:178 n:5040 "
         "m:Cambridge Surprise Major c:John Smith ca:Jane Doe cm:Cambridge, Yorkshire/No. 3 b:John Smith "
         "r:John Smith,Mary Ann Jones s[Bell News] o[for 5040 read 5056] f[First peal] v[Not a peal] b[|2-3] "
         "p[|Rev] e[|jnr] x[Kept]"},
        // A handbell tenor is a plain size; "i" comes before "tw".
        {"<k>1996-01-01<i>h<tw>15<b>John Smith", "1996-01-01 hand tw:15 b:John Smith"},
        // A text over two lines is joined with one space; a hyphen at a line end joins without.
        {"<k>1997-01-01<f>A text spread\r\nover two lines<f>hyph-\nenated",
         "1997-01-01 f[A text spread over two lines|hyph-enated]"},
        // Sources without a tower give no tower.
        {"<k>1997-01-01<s>Bell News<s>Ringing World", "1997-01-01 s[Bell News|Ringing World]"},
        // The first RW source is the reference, the second a Source; six digits read whole.
        {"<k>1997-01-01<s>RW980123<s>RW123", "1997-01-01 rw:980123 s[RW123]"},
        {"<k>1999-06-01<s>RW1000456", "1999-06-01 rw:1000456"},
        {"<k>1997-01-01<s>RW1234", "1997-01-01 rw:971234"},
        // WITHDRAWN in a footnote makes it a validity note.
        {"<k>1997-01-01<f>WITHDRAWN: false<f>Fine", "1997-01-01 f[Fine] v[WITHDRAWN: false]"},
        // Ringer elements before any ringer are kept in the Extras.
        {"<k>1997-01-01<ra>jnr<rc><rb>1-2<rt>Dr<r>John Smith<ra>snr",
         "1997-01-01 r:John Smith e[snr] x[ra:jnr|rc:|rb:1-2|rt:Dr]"},
        // An empty ringer is a place with no ringer, and no list entry.
        {"<k>1997-01-01<r><r>John Smith<rc>", "1997-01-01 b:John Smith r:-,John Smith"},
        // Tags nobody reads; tags are told apart by their first two characters.
        {"<k>1997-01-01<y>why<cx>c<mz>m<sz>s<tz>t<rzz>r<ax>a<bx>b<x>plain<xq>also",
         "1997-01-01 x[y:why|cx:c|mz:m|sz:s|tz:t|rzz:r|ax:a|bx:b|plain|also]"},
        {"<k>1997-01-01<r>John Smith<rbxx>5<fnote>f<hh>3h<nn>720",
         "1997-01-01 h:180 n:720 r:John Smith f[f] b[5]"},
        // A mixed stage as the export writes it.
        {"<k>1997-01-01<m>Plain<mc>Bob<ms>Doubles and Minor", "1997-01-01 m:Plain Bob Doubles and Minor"},
        {"<k>1997-01-01<m><mn>8<mc>Spliced Surprise<ms>Major", "1997-01-01 m:Spliced Surprise Major  (8m)"},
        // A file cut off inside an element keeps what was read.
        {"<k>1997-01-01<n>504", "1997-01-01 n:504"},
        {"<k>1997-01-01<h>3h<r", "1997-01-01 h:180 r:-"},
        {"<k>1997-01-01/300", "1997-01-01/44"},
        {"<k>", "1600-12-31"},
    };
    for (const Case& c : cases) ExpectOnePeal(ParseNew(c.text), c);
}

TEST_F(SgmlImport, EmptyTextsMakeNoEntries) {
    KeyedList& methods = Methods();
    KeyedList& dedications = Dedications();
    KeyedList& persons = Persons();
    auto peals = ParseNew("<k>1997-01-01<m><ms><t>Ely<td><c><r><b><a><cm><cn>");
    ASSERT_EQ(peals.size(), 1u);
    EXPECT_EQ(Describe(peals[0]), "1997-01-01 t:ELY r:-");
    EXPECT_EQ(methods.FirstKey(), 0u);
    EXPECT_EQ(dedications.FirstKey(), 0u);
    EXPECT_EQ(persons.FirstKey(), 0u);
    EXPECT_EQ(peals[0].m_nComposition, 0u);
}

TEST_F(SgmlImport, PealsFollowOneAnotherAndTheLogGetsTheirKeys) {
    std::ostringstream log;
    auto peals = ParseNew("<k>1997-01-01/1<r>John Smith\r\n<k>1997-01-02<r>John Smith<c>Ann Bell\r\n", &log);
    ASSERT_EQ(peals.size(), 2u);
    EXPECT_EQ(Describe(peals[0]), "1997-01-01/1 r:John Smith");
    EXPECT_EQ(Describe(peals[1]), "1997-01-02 c:Ann Bell r:John Smith");
    EXPECT_EQ(log.str(), "1997-01-01/1  ->John Smith 1997-01-02  ->Ann Bell ");

    // A file that does not begin with the peal's tag gives nothing.
    EXPECT_TRUE(ParseNew("<r>John Smith<k>1997-01-01").empty());
    EXPECT_TRUE(ParseNew("").empty());
    EXPECT_TRUE(ParseNew("no tags at all").empty());
}

TEST_F(SgmlImport, TowerIsFoundByTheCountysAbbreviation) {
    auto addCounty = [](const char* name, const char* abbrev) {
        auto county = std::make_unique<County>();
        county->Name = name;
        county->Abbrev = abbrev;
        return Counties().InsertItem(std::move(county));
    };
    ItemKey cambs = addCounty("Cambridgeshire", "Cambs");
    ItemKey yorks = addCounty("Yorkshire", "N Yorks");
    addCounty("Cambridge City", "CAMBS");

    struct TowerCase {
        const char* county;
        ItemKey expected;
        const char* dedication;  // the long text of the tower's dedication
    } cases[] = {
        {"", 0, "St Mary"},  // first: a county of 0 takes a tower of any county
        {"Cambs", cambs, "St Mary"},
        {"N Yorks", yorks, "St Mary"},
        {"Cambridgeshire", cambs, "St Mary"},   // by name, as its abbreviation begins with C
        {"Yorkshire", 0, "Yorkshire, S Mary"},  // by name it cannot be found: part of the dedication
    };
    for (const TowerCase& c : cases) {
        std::uint16_t tenor = 0;
        ItemKey key = FindOrCreateSgmlTower(Lists(), 0, "Ely", c.county, "S Mary", false, tenor, nullptr);
        const Tower* tower = Towers().GetTower(key);
        ASSERT_NE(tower, nullptr) << c.county;
        EXPECT_EQ(tower->County, c.expected) << c.county;
        const Dedication* d = Dedications().GetDedication(tower->Dedication);
        ASSERT_NE(d, nullptr) << c.county;
        EXPECT_EQ(DedicationText(*d, true), c.dedication) << c.county;
        // The same texts find the same tower again.
        EXPECT_EQ(FindOrCreateSgmlTower(Lists(), 0, "ely", c.county, "S Mary", false, tenor, nullptr), key)
            << c.county;
    }

    // A re-import of the export's line finds its tower, and makes no county.
    ItemKey counties = Counties().KeyPlaceCount();
    auto first = ParseNew("<k>1997-01-01<t>Cambridge<tc>N Yorks<td>S Bene't<tw>24");
    auto again = ParseNew("<k>1997-01-01<t>Cambridge<tc>N Yorks<td>S Bene't<tw>24");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].m_nTower, first[0].m_nTower);
    EXPECT_EQ(Describe(first[0]), "1997-01-01 t:CAMBRIDGE,N Yorks,S Bene't tw:2688");
    EXPECT_EQ(Counties().KeyPlaceCount(), counties);
}

TEST_F(SgmlImport, TowerOfNearlyTheTenorOrItsRedirectIsTakenAsByTheOneLineRule) {
    auto county = std::make_unique<County>();
    county->Name = "Cambridgeshire";
    county->Abbrev = "Cambs";
    const auto cambs = static_cast<std::uint8_t>(Counties().InsertItem(std::move(county)));
    auto addTower = [cambs](const char* place, const char* dedication, std::uint16_t tenor,
                            std::uint8_t hideCounty) {
        return test::Insert(Towers(),
                            test::MakeTower({.place = place,
                                             .county = cambs,
                                             .dedication = FindOrCreateDedication(Dedications(), dedication),
                                             .tenor = tenor,
                                             .hideCounty = hideCounty}));
    };
    ItemKey hidden = addTower("Ely", "S Mary", 2000, 1);
    ItemKey target = addTower("March", "S Wendreda", 1500, 0);
    Towers().GetTower(addTower("March", "S John", 900, 0))->RedirectKey = target;

    // No county is given: only a tower that hides its county can be taken for its tenor.
    struct TowerCase {
        const char* place;
        const char* dedication;
        bool handbell;
        std::uint16_t tenor;
        ItemKey expected;  // 0: a new tower
        std::uint16_t tenorAfter;
    } cases[] = {
        {"Ely", "Holy Trinity", false, 2100, hidden, 2000},  // hides its county, within a hundredweight
        {"Ely", "S Peter", false, 2113, 0, 2113},            // 113 pounds off
        {"Ely", "All Saints", true, 2000, 0, 2000},          // never on handbells
        {"March", "S John", false, 1480, target, 1500},      // the redirect, with its tenor
    };
    for (const TowerCase& c : cases) {
        ItemKey before = Towers().KeyPlaceCount();
        std::uint16_t tenor = c.tenor;
        ItemKey key =
            FindOrCreateSgmlTower(Lists(), 0, c.place, "", c.dedication, c.handbell, tenor, nullptr);
        if (c.expected != 0)
            EXPECT_EQ(key, c.expected) << c.dedication;
        else
            EXPECT_GE(key, before) << c.dedication;
        EXPECT_EQ(tenor, c.tenorAfter) << c.dedication;
    }
}

TEST_F(SgmlImport, SteeplexKeyOfTheTowerLinksIt) {
    auto steeplex = std::make_unique<SteeplexTower>();
    steeplex->Location = "Ely";
    steeplex->Tenor = 2700;
    SteeplexTowers().PutItem(std::move(steeplex), 120);
    auto first = ParseNew("<k>1997-01-01<t>Ely<td>Holy Trinity<tk>120<tw>24");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(Xref().Tower(120), first[0].m_nTower);
    EXPECT_EQ(Towers().GetTower(first[0].m_nTower)->Tenor, 2700);
    // The key alone finds it again, whatever the place says.
    auto again = ParseNew("<k>1997-01-02<t>Somewhere else<tk>120");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].m_nTower, first[0].m_nTower);
}

TEST_F(SgmlImport, NamesAreFoundAsTheExportWritesThem) {
    auto person = [](const char* first, const char* surname, const char* title, const char* suffix,
                     std::uint8_t deceased = 0) {
        return test::Insert(Persons(),
                            test::MakePerson(first, CapitalsOnly(first), surname, title, suffix, deceased));
    };
    ItemKey revMary = person("Mary", "Jones", "Rev", "");
    ItemKey mary = person("Mary", "Jones", "", "");
    ItemKey peterJnr = person("Peter", "Brown", "", "jnr");
    ItemKey drPeterJnr = person("Peter", "Brown", "Dr", "jnr");
    ItemKey john = person("John", "Smith", "", "");
    ItemKey alan = person("Alan", "White", "", "", 1);
    auto guild = std::make_unique<Association>();
    guild->Name = "Oxford Diocesan Guild";
    guild->Abbrev = "ODG";
    ItemKey odg = Associations().InsertItem(std::move(guild));

    struct NameCase {
        const char* text;
        std::vector<ItemKey> ringers;
        std::vector<std::string> prefixes;
        std::vector<std::string> suffixes;
    } cases[] = {
        // The person's own title or suffix comes first, then the peal's own for the place.
        {"<r>Mary Jones<rt>Rev", {revMary}, {}, {}},
        {"<r>Mary Jones<rt>Rev<rt>Canon", {revMary}, {"Canon"}, {}},
        {"<r>Mary Jones<rt>Dr", {mary}, {"Dr"}, {}},
        {"<r>Mary Jones<rt>Rev<ra>1st peal", {revMary}, {}, {"1st peal"}},
        {"<r>Peter Brown<ra>jnr<ra>1st peal", {peterJnr}, {}, {"1st peal"}},
        {"<r>Peter Brown<rt>Dr<ra>jnr", {drPeterJnr}, {}, {}},
        {"<r>Peter Brown<rt>Prof<ra>jnr", {peterJnr}, {"Prof"}, {}},
        {"<r>John Smith<rt>Dr<ra>snr<rb>2", {john}, {"Dr"}, {"snr"}},
        {"<r>Alan White<r>John Smith", {alan, john}, {}, {}},
    };
    ItemKey persons = Persons().KeyPlaceCount();
    for (const NameCase& c : cases) {
        auto peals = ParseNew(std::string("<k>1997-01-01") + c.text);
        ASSERT_EQ(peals.size(), 1u) << c.text;
        EXPECT_EQ(peals[0].m_ringers, c.ringers) << c.text;
        EXPECT_EQ(peals[0].m_texts[Prefix], c.prefixes) << c.text;
        EXPECT_EQ(peals[0].m_texts[Suffix], c.suffixes) << c.text;
    }
    // The display name of a deceased person, and an association typed in full.
    auto peals =
        ParseNew("<k>1997-01-01<c>+Alan White<b>John Smith<a>Oxford Diocesan Guild<r>Mary Jones<rc>");
    ASSERT_EQ(peals.size(), 1u);
    EXPECT_EQ(peals[0].m_nComposer, alan);
    EXPECT_EQ(peals[0].m_nConductor, mary);  // "rc" comes after "b"
    EXPECT_EQ(peals[0].m_nAssociation, odg);
    EXPECT_EQ(Persons().KeyPlaceCount(), persons);

    // Beside an entry of the working name, the name as written finds its own entry.
    std::uint8_t working = FindOrCreateAssociation(Associations(), "OXFORD DIOCESAN GUILD", nullptr);
    EXPECT_NE(working, odg);
    for (auto [text, key] : {std::pair<const char*, ItemKey>{"Oxford Diocesan Guild", odg},
                             {"Oxford D G", working},
                             {"OXFORD DIOCESAN GUILD", working}}) {
        auto found = ParseNew(std::string("<k>1997-01-01<a>") + text);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].m_nAssociation, key) << text;
    }
}

TEST_F(SgmlImport, OldDialectElements) {
    ItemKey composer = FindOrCreatePerson(Persons(), "John Smith", true, nullptr);
    (void)composer;
    const Case cases[] = {
        {"<q>A<p>1997-03-08 2<g>Oxford Diocesan Guild<l>Cambridge<w>24<m>Cambridge S.<s>Major<r>5040<t>2h58"
         "<o>Sat Mar 8 1997<b>1<n>J Smith (1st peal)*<b>2<n>Mary Jones<b>3-4<n>Ann Bell<c>John "
         "Smith<x>RW980123"
         "<f>A footnote<f>WITHDRAWN<v>Doubtful",
         "1997-03-08/2 rw:980123 a:Oxford D G t:CAMBRIDGE tw:2688 h:178 n:5040 m:Cambridge Surprise Major "
         "c:John Smith b:J Smith r:J Smith,Mary Jones,Ann Bell f[A footnote] v[WITHDRAWN|Doubtful] b[||3-4] "
         "e[1st peal]"},
        // "w" before "i" with h: multiplied and divided again.
        {"<q>A<p>1997-01-01 1<w>15<i>h", "1997-01-01/1 hand tw:15"},
        {"<q>A<p>1997-01-01 1<i>h<w>15<b>1-2<n>J Smith<b>3-4", "1997-01-01/1 hand tw:15 r:J Smith"},
        // The "q" text: W marks a validity note; anything but A is kept.
        {"<q>W<p>1997-01-01", "1997-01-01 v[q:W]"},
        {"<q>B<p>1997-01-01", "1997-01-01 x[q:B]"},
        // A composer not in the list is not made; a date line that is not the date is kept.
        {"<q>A<p>1997-01-01<c>Nobody Known<o>Mon Jan 6", "1997-01-01 x[c:Nobody Known|o:Mon Jan 6]"},
        // A ringer before any bell, the class text, an unknown tag, the Steeplex key.
        {"<q>A<p>1997-01-01<n>J Smith<a>(8m)<m>Spliced S.<s>Major<z>zed<k>77",
         "1997-01-01 m:Spliced Surprise Major  (8m) x[n:J Smith|a:(8m)|z:zed]"},
        // A bracket left open runs to the end of the text.
        {"<q>A<p>1997-01-01<b>1<n>J Smith (50th", "1997-01-01 r:J Smith e[50th]"},
        // No valid date: no sequence number.
        {"<q>A<p>1997-13-01 4", "1600-12-31"},
    };
    for (const Case& c : cases) ExpectOnePeal(ParseOld(c.text), c);
}

TEST_F(SgmlImport, DaySequenceIsKeptAsThePealFileGivesItBack) {
    // The peal file keeps the low byte and reads 205 back as 0: both dialects keep what a
    // save and a reload leave.
    const struct {
        const char* sequence;
        int kept;
    } cases[] = {{"2", 2}, {"255", 255}, {"205", 0}, {"300", 44}, {"461", 0}};
    const std::string path = m_folder.File("seq.cg3");
    for (const auto& c : cases) {
        const std::string seq = c.sequence;
        for (const auto& peals : {ParseNew("<k>1997-03-08/" + seq), ParseOld("<q>A<p>1997-03-08 " + seq)}) {
            ASSERT_EQ(peals.size(), 1u) << seq;
            CPeal peal = peals[0];
            EXPECT_EQ(peal.m_nDaySeq, c.kept) << seq;
            {
                fw::File file(path, fw::File::modeWrite | fw::File::modeCreate);
                fw::Archive ar(file, fw::Archive::store);
                peal.Exchange(ar, false);
                ar.Close();
            }
            fw::File file(path, fw::File::modeRead);
            fw::Archive ar(file, fw::Archive::load);
            CPeal back;
            back.Exchange(ar, false);
            EXPECT_EQ(back.m_date, peal.m_date) << seq;
            EXPECT_EQ(back.m_nDaySeq, peal.m_nDaySeq) << seq;
        }
    }
}

TEST_F(SgmlImport, LongTagsAreDispatchedAsTheShortOnesAndKeptWholeInTheExtras) {
    const std::string cut(70, 'z');
    const Case newCases[] = {
        // The new dialect looks at the first two characters.
        {"<k>1997-01-01<m>Bristol<mclass>Surprise<mstage>Maximus<tower>Ely<rotate>r<axe-head>a"
         "<zebra-crossing>z<fnotes>foot",
         "1997-01-01 m:Bristol Surprise Maximus f[foot] x[tower:Ely|rotate:r|axe-head:a|zebra-crossing:z]"},
        {"<k>1997-01-01<r>John Smith<rcaller><rbells>1-2<rover>5<rattle>jnr",
         "1997-01-01 b:John Smith r:John Smith b[1-2] e[jnr] x[rover:5]"},
    };
    for (const Case& c : newCases) ExpectOnePeal(ParseNew(c.text), c);
    // The old dialect looks at the first character only.
    const Case oldCases[] = {
        {"<q>A<p>1997-01-01<wide>24<lantern>Ely<unknown-tag>u<nabcdef>J Smith",
         "1997-01-01 t:ELY tw:2688 x[unknown-tag:u|nabcdef:J Smith]"},
    };
    for (const Case& c : oldCases) ExpectOnePeal(ParseOld(c.text), c);

    // A tag past the reader's limit reaches the Extras cut to the limit.
    auto peals = ParseNew("<k>1997-01-01<" + cut + ">z");
    ASSERT_EQ(peals.size(), 1u);
    EXPECT_EQ(peals[0].m_texts[Extra],
              std::vector<std::string>{cut.substr(0, ElementReader::kMaxTag) + ":z"});
}

TEST_F(SgmlImport, OldDialectLogAndTenorDifference) {
    auto steeplex = std::make_unique<SteeplexTower>();
    steeplex->Location = "Ely";
    steeplex->Tenor = 2700;
    SteeplexTowers().PutItem(std::move(steeplex), 100);
    std::ostringstream log;
    auto peals = ParseOld(
        "<q>A<p>1997-01-01 1@100<w>30<l>Ely\r\n"
        "<q>A<p>1997-01-02 1@100<w>24<l>Ely\r\n"
        "<q>A<p>1997-01-03 1@9000<w>30<l>Ely\r\n"
        "<q>A<p>1997-01-04 1<w>30<l>Nowhere<m>Stedman<s>Triples",
        &log);
    ASSERT_EQ(peals.size(), 4u);
    // The second finds the tower by its Steeplex key alone, and keeps its own tenor.
    EXPECT_EQ(peals[0].m_nTower, peals[1].m_nTower);
    EXPECT_EQ(peals[1].m_nTenor, 2688);
    EXPECT_EQ(log.str(),
              "1997-01-01 1@100  ->ELY 660 "
              "1997-01-02 1@100 12 "
              "1997-01-03 1@9000 0 "
              "1997-01-04 1  ->NOWHERE 0  ->Stedman Triples ");
}

TEST_F(SgmlImport, CheckSgmlTenorWritesOneLineARecord) {
    auto steeplex = std::make_unique<SteeplexTower>();
    steeplex->Tenor = 2700;
    SteeplexTowers().PutItem(std::move(steeplex), 100);
    std::ostringstream log;
    std::istringstream in(
        "<p>1997-01-01 1<w>20<n>J Smith\r\n<p>1997-01-02 1@100<w>24\r\n"
        "<p>1997-01-03 1@8000<w>24<p>1997-01-04 1@7999<p>1997-01-05 1@100<w>20<w>30");
    ElementReader reader(in);
    int records = 0;
    while (CheckSgmlTenor(Lists(), reader, &log)) ++records;
    EXPECT_EQ(records, 5);
    EXPECT_EQ(log.str(),
              "1997-01-01 1 0 0 0\n"
              "1997-01-02 1@100 12 2688 2700\n"
              "1997-01-03 1@8000 0 0 0\n"
              "1997-01-04 1@7999 0 0 0\n"
              "1997-01-05 1@100 660 3360 2700\n");

    std::istringstream other("<q>A<p>1997-01-01");
    ElementReader otherReader(other);
    EXPECT_EQ(CheckSgmlTenor(Lists(), otherReader, &log), 0);
}

TEST_F(SgmlImport, DamagedFilesNeverHang) {
    std::string junk;
    for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919 + 13) % 256));
    const std::string texts[] = {
        "<k>1997-01-01" + junk,
        "<k>1997-01-01<r>" + junk + "<k>1997-01-02<k><k>",
        "<q>A<p>1997-01-01" + junk + "<q>A<p><q><p>",
        "<k" + std::string(5000, '<') + ">" + std::string(5000, '>'),
    };
    for (const std::string& text : texts) {
        auto newPeals = ParseNew(text);
        auto oldPeals = ParseOld(text);
        EXPECT_LE(newPeals.size() + oldPeals.size(), 8u);
    }
    EXPECT_EQ(ParseNew(texts[1]).size(), 4u);
}

}  // namespace chimelog::import_test
