// The performance XML reader and writer: hand-written files of invented towers and
// ringers read into peals, every duration form, each element left out in turn, a
// file broken part-way, and the fixture book written and read back.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "formats/fixture_book.h"
#include "formats/import_fixture.h"
#include "formats/peal_refs.h"
#include "formats/performance_xml.h"
#include "items/association.h"
#include "items/composition.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/person_list.h"
#include "items/stored_text.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "refdb/reference_lists.h"
#include "support/test_world.h"

namespace chimelog {

namespace {

std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(CHIMELOG_FIXTURES) + "/performance-xml/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The peals of the text, read in chunks of the given size; error gets the reader's fault.
std::vector<CPeal> ReadXml(const std::string& text, std::ostream* log = nullptr, std::string* error = nullptr,
                           std::size_t chunk = 1 << 20) {
    std::size_t at = 0;
    PerformanceXmlReader reader(
        [&](char* buffer, std::size_t size) {
            std::size_t n = std::min({size, chunk, text.size() - at});
            text.copy(buffer, n, at);
            at += n;
            return n;
        },
        [&] { at = 0; });
    std::vector<CPeal> peals;
    XmlElement performance;
    ImportRun run(Lists());
    while (reader.Next(performance)) {
        CPeal peal;
        ReadPerformance(run, performance, log, peal);
        peals.push_back(std::move(peal));
    }
    if (error) *error = reader.Error();
    return peals;
}

// The entries of every list the import adds to.
std::vector<std::size_t> EntryCounts() {
    std::vector<std::size_t> counts;
    for (KeyedList* list : std::initializer_list<KeyedList*>{&Associations(), &Towers(), &Dedications(),
                                                             &Persons(), &Methods(), &Compositions()}) {
        std::size_t n = 0;
        for (ItemKey key = list->FirstKey(); key != 0; key = list->NextKey(key, 1)) ++n;
        counts.push_back(n);
    }
    return counts;
}

// A name as the lists hold it, in whatever form they keep texts.
std::string Held(const std::string& name) {
    return StoredTrimmed(name);
}

const std::string kRichPeal1 =
    "2024-05-04 a:Wenbury Vale G t:LITTLE WENBURY,Oxon, S Mary tw:2771 h:196 n:5056 "
    "m:Yorkshire Surprise Major c:Ann Tillet cm:4 parts/No. 7 b:Tom Crane r:Ann Tillet," +
    Held("Αλέξανδρος Παππάς") + "," + Held("Иван Петров") + "," + Held("山田 太郎") + "," +
    Held("Zoë Müller") +
    ",Rob Hale,Kate Fenn,Tom Crane s[BB 1001] "
    "f[First peal on the bells since their rehanging & retuning.|Rung for Zoë's 21st birthday – “well "
    "struck”.] "
    "x[xml:<place tower-ref=\"T-88\"/>|xml:<flag type=\"first-peal\" bell=\"5\"/>|"
    "xml:<timestamp>2024-05-04T18:02:11Z</timestamp>|xml:<weather kind=\"sunny\">Warm &lt;very&gt;</weather>|"
    "xml:<ring tenor=\"24–2–27 in D\"/>]";

const char* const kRichPeals[] = {
    nullptr,  // kRichPeal1
    "2024-05-05 hand t:SANDFORD GREEN tw:15 h:177 n:5040 m:Plain Bob Major b:Rob Hale "
    "r:Ann Tillet,Rob Hale,Kate Fenn,Tom Crane s[BB 1002] f[Jointly conducted with Kate Fenn]",
    "2024-05-04 a:Wenbury Vale G t:LITTLE WENBURY,Oxon, S Mary tw:2771 h:45 n:1260 "
    "m:Grandsire and Stedman Triples b:Tom Crane r:Kate Fenn,Rob Hale,Tom Crane,Ann Tillet s[BB 1003] "
    "x[xml:<ring tenor=\"24–2–27 in D\"/>]",
    "2024-06-01 t:LITTLE WENBURY,Oxon, S Mary h:180 n:5088 m:Spliced Surprise Major  (8m) b:Tom Crane "
    "r:Tom Crane,Rob Hale s[BB 1004]",
};

}  // namespace

namespace import_test {

using PerformanceXml = ImportTest;

// Read over empty lists, then again over the lists the first reading filled: the
// same peals with the same keys, and no entry added the second time.
TEST_F(PerformanceXml, TheRichFileOverEmptyListsAndOverListsThatHoldItsEntries) {
    const std::string text = FixtureText("performances.xml");
    ASSERT_FALSE(text.empty());
    std::string error;
    std::vector<CPeal> first = ReadXml(text, nullptr, &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(first.size(), 4u);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(Describe(first[i]), i == 0 ? kRichPeal1 : kRichPeals[i]) << i;
    // The peal and the quarter of one day at one tower are two peals of one tower.
    EXPECT_EQ(first[0].m_nTower, first[2].m_nTower);
    EXPECT_EQ(first[0].m_nTower, first[3].m_nTower);
    EXPECT_NE(first[0].m_nChanges, first[2].m_nChanges);
    // Handbell pairs are the default labels of a handbell peal; the ringers are as many as the pairs.
    EXPECT_TRUE(first[1].m_texts[Bells].empty());
    EXPECT_EQ(first[1].m_ringers.size(), 4u);
    // Association, two towers, one dedication, eight persons, four methods, one composition.
    const std::vector<std::size_t> counts = EntryCounts();
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 1, 8, 4, 1}));
    const CMethod* spliced = Methods().GetMethod(first[3].m_nMethod);
    ASSERT_NE(spliced, nullptr);
    EXPECT_EQ(spliced->MethodCount, 8);
    EXPECT_EQ(spliced->Name, "");
    EXPECT_EQ(spliced->Stage, 8);

    std::vector<CPeal> second = ReadXml(text, nullptr, nullptr, 7);  // in small chunks too
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i], first[i]) << i;
    EXPECT_EQ(EntryCounts(), counts);
}

// Lists that already hold the tower and some of the ringers, under keys of their own:
// the import finds them and makes only what is missing.
TEST_F(PerformanceXml, ListsThatHoldTheTowerAndRingersAreFoundNotAddedTo) {
    auto county = std::make_unique<County>();
    county->Name = "Oxfordshire";
    county->Abbrev = "Oxon";
    Counties().PutItem(std::move(county), 40);
    auto mary = std::make_unique<Dedication>();
    mary->ChurchKind = 1 * 4 + 2;
    mary->Name = "Mary";
    Dedications().PutItem(std::move(mary), 41);
    test::Put(Towers(), test::MakeTower({.place = "Little Wenbury", .county = 40, .dedication = 41}), 300);
    const struct {
        ItemKey key;
        const char* first;
        const char* initials;
        const char* surname;
    } persons[] = {{500, "Tom", "T", "Crane"}, {501, "Ann", "A", "Tillet"}, {502, "Rob", "R", "Hale"}};
    for (const auto& p : persons)
        test::Put(Persons(), test::MakePerson(p.first, p.initials, p.surname), p.key);
    const std::vector<std::size_t> before = EntryCounts();

    std::vector<CPeal> peals = ReadXml(FixtureText("performances.xml"));
    ASSERT_EQ(peals.size(), 4u);
    const struct {
        std::size_t peal;
        ItemKey tower;
        std::vector<ItemKey> known;  // the ringers the lists held, 0 for one made
    } cases[] = {
        {0, 300, {501, 0, 0, 0, 0, 502, 0, 500}},
        {2, 300, {0, 502, 500, 501}},
        {3, 300, {500, 502}},
    };
    for (const auto& c : cases) {
        const CPeal& peal = peals[c.peal];
        EXPECT_EQ(peal.m_nTower, c.tower) << c.peal;
        ASSERT_EQ(peal.m_ringers.size(), c.known.size()) << c.peal;
        for (std::size_t i = 0; i < c.known.size(); ++i)
            if (c.known[i] != 0)
                EXPECT_EQ(peal.m_ringers[i], c.known[i]) << c.peal << " " << i;
            else
                EXPECT_TRUE(peal.m_ringers[i] != 500 && peal.m_ringers[i] != 501 && peal.m_ringers[i] != 502);
    }
    EXPECT_EQ(peals[0].m_nConductor, 500u);
    EXPECT_EQ(peals[0].m_nComposer, 501u);
    // Added: the association, Sandford Green, five persons, four methods, one composition.
    const std::vector<std::size_t> after = EntryCounts();
    EXPECT_EQ(after, (std::vector<std::size_t>{before[0] + 1, before[1] + 1, before[2], before[3] + 5,
                                               before[4] + 4, before[5] + 1}));
}

// What the file gave is what the export writes again: the attributes of the place, the
// kept elements, and the tenor as typed while it is still the peal's tenor.
TEST_F(PerformanceXml, TheExportWritesBackWhatTheFileGave) {
    std::vector<CPeal> peals = ReadXml(FixtureText("performances.xml"));
    ASSERT_EQ(peals.size(), 4u);
    CPeal& peal = peals[0];
    std::string text = PerformanceXmlText(Lists(), peal);
    EXPECT_NE(text.find("  <performance id=\"P1001\">\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    <place tower-ref=\"T-88\">\n"), std::string::npos) << text;
    EXPECT_NE(text.find("<ring type=\"tower\" tenor=\"24–2–27 in D\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("    <weather kind=\"sunny\">Warm &lt;very&gt;</weather>\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("<ringer bell=\"8\" conductor=\"true\">Tom Crane</ringer>"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("xml:"), std::string::npos) << text;
    peal.m_nTenor = 1500;
    text = PerformanceXmlText(Lists(), peal);
    EXPECT_NE(text.find("<ring type=\"tower\" tenor=\"" + PealTenorText(peal) + "\"/>"), std::string::npos)
        << text;
    // Handbell pairs go out as the pairs they are, and the second conductor marked again in
    // place of the footnote the import made; read back, the same peal.
    text = PerformanceXmlText(Lists(), peals[1]);
    EXPECT_NE(text.find("<ringer bell=\"3-4\" conductor=\"true\">Rob Hale</ringer>"), std::string::npos)
        << text;
    EXPECT_NE(text.find("<ringer bell=\"5-6\" conductor=\"true\">Kate Fenn</ringer>"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Jointly"), std::string::npos) << text;
    std::vector<CPeal> back = ReadXml(PerformanceXmlHeader() + text + PerformanceXmlFooter());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0] == peals[1]) << Describe(back[0]);
    // A footnote that names no ringer after the conductor stays a footnote.
    peals[1].m_texts[Footnote] = {"Jointly conducted with Ann Tillet"};  // she rings before him
    text = PerformanceXmlText(Lists(), peals[1]);
    EXPECT_NE(text.find("<footnote>Jointly conducted with Ann Tillet</footnote>"), std::string::npos) << text;
    EXPECT_EQ(text.find("<ringer bell=\"1-2\" conductor"), std::string::npos) << text;
}

TEST_F(PerformanceXml, ASingleRootPerformanceAndATitleTypedAsOneText) {
    std::vector<CPeal> peals = ReadXml(FixtureText("single.xml"));
    ASSERT_EQ(peals.size(), 1u);
    EXPECT_EQ(peals[0].m_date, 0u);  // no date: imported without one
    EXPECT_EQ(Describe(peals[0]).substr(11), "t:OSTERBY n:720 m:Plain Bob Minor r:Ned Orrin s[BB 2001]");
}

TEST_F(PerformanceXml, EveryDurationForm) {
    const struct {
        const char* text;
        std::uint16_t minutes;
    } cases[] = {
        {"3h 16", 196}, {"2h57m", 177}, {"45 mins", 45}, {"3 h", 180}, {"3h", 180},    {"2 hrs 5 mins", 125},
        {"3:16", 196},  {"178", 178},   {"", 0},         {"about", 0}, {"1H 02M", 62},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDuration(c.text), c.minutes) << c.text;
}

TEST_F(PerformanceXml, EveryDateForm) {
    const struct {
        const char* text;
        DateNumber date;  // 0: not a date, kept as the element
    } cases[] = {
        {"2024-05-04", MakeDate(4, 5, 2024)},
        {" 2024-5-4\n", MakeDate(4, 5, 2024)},
        {"0002024-05-04", MakeDate(4, 5, 2024)},
        {"9999-12-31", MakeDate(31, 12, 9999)},
        {"2024-05-04 junk", MakeDate(4, 5, 2024)},  // the day read, the rest ignored
        {"+2024-05-04", MakeDate(4, 5, 2024)},
        {"0000-01-01", 0},
        {"10000-01-01", 0},
        {"123456789012-01-01", 0},
        {"2024-00-10", 0},
        {"2024-13-10", 0},
        {"2024-05-00", 0},
        {"2024-05-32", 0},
        {"2024/05/04", 0},
        {"2024-05", 0},
        {"2024--05-04", 0},
        {"-2024-05-04", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        std::vector<CPeal> peals =
            ReadXml("<performance><date>" + std::string(c.text) + "</date></performance>");
        ASSERT_EQ(peals.size(), 1u);
        EXPECT_EQ(peals[0].m_date, c.date) << c.text;
        EXPECT_EQ(peals[0].m_texts[Extra].size(), c.date == 0 ? 1u : 0u) << c.text;
    }
}

// One performance with each of its elements left out in turn: only what that
// element gave goes missing.
TEST_F(PerformanceXml, EachElementMissingInTurn) {
    const std::vector<std::pair<std::string, std::string>> elements = {
        {"association", "<association>Wenbury Vale Guild</association>"},
        {"place",
         "<place><place-name type=\"place\">Osterby</place-name><ring type=\"tower\" "
         "tenor=\"12-0-3\"/></place>"},
        {"date", "<date>2023-12-30</date>"},
        {"duration", "<duration>2h 51</duration>"},
        {"title", "<title><changes>5040</changes> <method>Cambridge Surprise Major</method></title>"},
        {"details", "<details>3 parts</details>"},
        {"composer", "<composer>Ann Tillet</composer>"},
        {"composition", "<composition>No. 2</composition>"},
        {"ringers", "<ringers><ringer bell=\"1\" conductor=\"true\">Rob Hale</ringer></ringers>"},
        {"footnote", "<footnote>For a wedding</footnote>"},
    };
    auto text = [&](const std::string& without) {
        std::string s = "<performances><performance id=\"P5\">";
        for (const auto& [name, element] : elements)
            if (name != without) s += element;
        return s + "</performance></performances>";
    };
    const std::vector<CPeal> whole = ReadXml(text(""));
    ASSERT_EQ(whole.size(), 1u);
    const CPeal& all = whole[0];
    ASSERT_NE(all.m_nAssociation, 0);
    ASSERT_NE(all.m_nComposition, 0u);
    for (const auto& [name, element] : elements) {
        std::vector<CPeal> peals = ReadXml(text(name));
        ASSERT_EQ(peals.size(), 1u) << name;
        CPeal expected = all;
        if (name == "association") expected.m_nAssociation = 0;
        if (name == "place") expected.m_nTower = 0, expected.m_nTenor = 0;
        if (name == "date") expected.m_date = 0;
        if (name == "duration") expected.m_nTime = 0;
        if (name == "title") expected.m_nChanges = 0, expected.m_nMethod = 0;
        if (name == "composer") expected.m_nComposer = 0;
        if (name == "ringers") expected.m_ringers.clear(), expected.m_nConductor = 0;
        if (name == "footnote") expected.m_texts[Footnote].clear();
        // The composition is found by the composition's parts, so a change of any of them is another.
        if (name == "title" || name == "composer" || name == "details" || name == "composition") {
            EXPECT_NE(peals[0].m_nComposition, all.m_nComposition) << name;
            expected.m_nComposition = peals[0].m_nComposition;
        }
        EXPECT_EQ(Describe(peals[0]), Describe(expected)) << name;
        EXPECT_TRUE(peals[0] == expected) << name;
    }
}

TEST_F(PerformanceXml, ABrokenFileGivesThePerformancesBeforeTheFaultAndWhereItIs) {
    const struct {
        const char* what;
        std::string text;
        std::size_t peals;
        const char* error;
    } cases[] = {
        {"a mismatched tag", FixtureText("broken.xml"), 1, "mismatched tag at line 9, column 62"},
        {"an empty file", "", 0, "no element found at line 1, column 1"},
        {"not XML", "Peals of 1997\n", 0, "syntax error at line 1, column 1"},
        {"cut short", "<performances><performance><date>2024-01-01</date></performance><performance>", 1,
         "no element found at line 1, column 78"},
        {"a bad character",
         "<performances><performance><date>2024-01-01</date></performance>\n<performance>\x01", 1,
         "not well-formed (invalid token) at line 2, column 14"},
    };
    for (const auto& c : cases) {
        std::string error;
        std::vector<CPeal> peals = ReadXml(c.text, nullptr, &error, 16);
        EXPECT_EQ(peals.size(), c.peals) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST_F(PerformanceXml, HugeTextsAreCutAtACharacterBoundary) {
    std::string footnote;
    for (int i = 0; i < 3000; ++i) footnote += "é";  // two bytes each
    std::vector<CPeal> peals = ReadXml("<performance><footnote>x" + footnote + "</footnote><title>5040 " +
                                       std::string(100000, 'A') + " Major</title></performance>");
    ASSERT_EQ(peals.size(), 1u);
    const std::string& cut = peals[0].m_texts[Footnote].at(0);
    EXPECT_EQ(cut.size(), 4095u);
    EXPECT_EQ(cut, "x" + footnote.substr(0, 4094));
}

}  // namespace import_test

namespace test {

using PerformanceXmlRoundTrip = FormatsTest;

// The fixture book written as performance XML and read back over its own lists: the
// same peals with the same keys, no entry added, and the same file written again.
// (Its last peal, whose keys name no entries, cannot come back: no names are written for them.)
TEST_F(PerformanceXmlRoundTrip, TheFixtureBookComesBackWithTheSameKeys) {
    const std::vector<CPeal> peals = {PealA(), PealB(), PealC(), PealD()};
    std::string file = PerformanceXmlHeader();
    for (const CPeal& peal : peals) file += PerformanceXmlText(Lists(), peal);
    file += PerformanceXmlFooter();
    const std::vector<std::size_t> counts = EntryCounts();

    std::string error;
    std::vector<CPeal> back = ReadXml(file, nullptr, &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(back.size(), peals.size());
    std::string again = PerformanceXmlHeader();
    for (std::size_t i = 0; i < peals.size(); ++i) {
        back[i].m_nNumber = peals[i].m_nNumber;  // a new book numbers its peals anew
        EXPECT_TRUE(back[i] == peals[i]) << i << "\n"
                                         << import_test::ImportTest::Describe(back[i]) << "\n"
                                         << import_test::ImportTest::Describe(peals[i]);
        again += PerformanceXmlText(Lists(), back[i]);
    }
    EXPECT_EQ(EntryCounts(), counts);
    EXPECT_EQ(again + PerformanceXmlFooter(), file);
}

// What the XML cannot hold plainly is escaped, and kept elements go back as elements.
TEST_F(PerformanceXmlRoundTrip, TextsAreEscapedAndKeptElementsWrittenBack) {
    CPeal peal = PealD();
    peal.m_texts[Source] = {"BB 4711"};
    peal.m_texts[Footnote] = {"Fish & <chips>\n\"2nd\""};
    peal.m_texts[Extra] = {"xml:<flag type=\"x\"/>", "xml:<broken", "mine"};
    const std::string text = PerformanceXmlText(Lists(), peal);
    EXPECT_NE(text.find("<performance id=\"P4711\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<footnote>Fish &amp; &lt;chips&gt;&#10;&quot;2nd&quot;</footnote>"),
              std::string::npos);
    EXPECT_NE(text.find("    <flag type=\"x\"/>\n"), std::string::npos);
    EXPECT_NE(text.find("<cl:extra>xml:&lt;broken</cl:extra>"), std::string::npos);
    EXPECT_NE(text.find("<cl:extra>mine</cl:extra>"), std::string::npos);
    EXPECT_EQ(text.find("BB 4711"), std::string::npos);
    std::vector<CPeal> back = ReadXml(PerformanceXmlHeader() + text + PerformanceXmlFooter());
    ASSERT_EQ(back.size(), 1u);
    back[0].m_nNumber = peal.m_nNumber;
    EXPECT_TRUE(back[0] == peal) << import_test::ImportTest::Describe(back[0]);
}

}  // namespace test

}  // namespace chimelog
