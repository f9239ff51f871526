/*
 * Feeds small hand-made files in two outside formats to their readers and compares the peals,
 * mostly as the one-line text of Describe. Zelvor files are lines of text in which a tower line
 * holds for the peals after it; Quorvin files are records of numbered fields closed by a zero
 * byte. Each reader is called again and again with one ImportRun, which carries state from call to
 * call, until it returns 0. The date and name helpers of the Quorvin reader are tested alone, and
 * the last tests mix two encodings within one file.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "formats/import_fixture.h"
#include "formats/quorvin_import.h"
#include "formats/zelvor_import.h"
#include "items/person_list.h"
#include "items/tower.h"
#include "refdb/reference_lists.h"
#include "support/test_world.h"
#include "text/date.h"
#include "text/date_text.h"

namespace chimelog::import_test {

namespace {

using ZelvorImport = ImportTest;
using QuorvinImport = ImportTest;

ItemKey AddTower(const char* place) {
    return test::Insert(Towers(), test::MakeTower({.place = place}));
}

std::vector<std::string> Described(const std::vector<CPeal>& peals) {
    std::vector<std::string> out;
    for (const CPeal& p : peals) out.push_back(ImportTest::Describe(p));
    return out;
}

// A record of the outside program's file: the fields parted by 0xB0, a zero byte after.
std::string Record(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "\xB0" : "") + fields[i];
    // The zero byte is built by count, since appending the literal "\0" would append an empty
    // string.
    return out + std::string(1, '\0');
}

// The 29 fields of a Quorvin peal, with the given ones set.
std::vector<std::string> Fields(std::initializer_list<std::pair<int, const char*>> set) {
    // Fields not named in the set stay empty but still take their place, so the indexes used in
    // the tests are the field positions in the record.
    std::vector<std::string> fields(kQuorvinFields);
    for (auto [i, text] : set) fields[static_cast<std::size_t>(i)] = text;
    return fields;
}

}  // namespace

TEST_F(ZelvorImport, TowerLinesNotesAndMethods) {
    ItemKey ely = AddTower("Ely");
    Xref().Set(100, ely);
    std::ostringstream log;
    // "@0100" leads through the cross reference to Ely, and "@9999", which has no entry there,
    // leaves the later peals without a tower. The text also tries blank lines, a bare line feed, a
    // quote never closed, a date with nothing after it and a last line without an end.
    auto file = Open("all.zpf",
                     "@0100 Ely, Cambs\r\n"
                     "01/02/1997 Cambridge Surprise Major\r\n"
                     "02/02/1997 Grandsire Triples \"WITHDRAWN by the band\"\r\n"
                     "\r\n\r\n"
                     "03/02/1997 Stedman Caters \"Hoax\"\r\n"
                     "04/02/1997 Plain Bob Major \"falsely scored\"\n"
                     "05/02/1997 Cambridge Surprise Major \"First peal on the bells\"\r\n"
                     "@9999\r\n"
                     "06/02/1997 Kent Treble Bob Major \"left open\r\n"
                     "07/02/1997\r\n"
                     "08/02/1997 Stedman Caters");
    ImportRun run(Lists());
    auto peals =
        ReadAll([&](std::ostream* l, CPeal& p) { return ReadZelvorPeal(run, *file->archive, l, p); }, &log);
    // A quoted note lands in v[...] or f[...] by its wording: "WITHDRAWN", "Hoax" and "falsely"
    // make validity notes, other texts footnotes. The open quote ends with its line and does not
    // swallow the next peal.
    EXPECT_EQ(Described(peals), (std::vector<std::string>{
                                    "1997-02-01 t:ELY m:Cambridge Surprise Major",
                                    "1997-02-02 t:ELY m:Grandsire Triples v[WITHDRAWN by the band]",
                                    "1997-02-03 t:ELY m:Stedman Caters v[Hoax]",
                                    "1997-02-04 t:ELY m:Plain Bob Major v[falsely scored]",
                                    "1997-02-05 t:ELY m:Cambridge Surprise Major f[First peal on the bells]",
                                    "1997-02-06 m:Kent Treble Bob Major f[left open]",
                                    "1997-02-07",
                                    "1997-02-08 m:Stedman Caters",
                                }));
    // Each method is added once; one met again that still has no first-rung date is named with "-->".
    EXPECT_EQ(log.str(),
              " ->Cambridge Surprise Major  ->Grandsire Triples  ->Stedman Caters  ->Plain Bob Major "
              " -->Cambridge Surprise Major  ->Kent Treble Bob Major  -->Stedman Caters ");
}

TEST_F(ZelvorImport, CurrentTowerBelongsToTheImportRun) {
    ItemKey ely = AddTower("Ely");
    Xref().Set(7, ely);
    ImportRun run(Lists());
    // A file with just a tower line gives no peal, yet the tower stays in the run and serves the
    // first peal of the next file.
    auto first = Open("a.zpf", "@0007\r\n");
    CPeal peal;
    EXPECT_EQ(ReadZelvorPeal(run, *first->archive, nullptr, peal), 0);
    auto second = Open("b.zpf", "01/01/1998 Stedman Triples\r\n");
    ASSERT_EQ(ReadZelvorPeal(run, *second->archive, nullptr, peal), 1);
    EXPECT_EQ(peal.m_nTower, ely);
    EXPECT_EQ(run.ZelvorTower(), ely);

    // Another import begins without a tower.
    ImportRun next(Lists());
    auto third = Open("c.zpf", "02/01/1998 Stedman Triples\r\n");
    CPeal other;
    ASSERT_EQ(ReadZelvorPeal(next, *third->archive, nullptr, other), 1);
    EXPECT_EQ(other.m_nTower, 0u);
}

// The count includes a 29 February 1900 that the calendar lacks. Day 59 therefore falls back to 28
// February, and from day 60 on one day is taken off: 36525 is 36524 real days after the start,
// which is 2000-01-01. The suite has its own name because googletest refuses TEST and TEST_F under
// one suite name.
TEST(QuorvinImportDate, CountsFromTheFirstOfJanuary1900) {
    struct Case {
        std::uint32_t days;
        const char* date;
    } cases[] = {
        {0, "1900-01-01"},  {1, "1900-01-02"},     {58, "1900-02-28"},    {59, "1900-02-28"},
        {60, "1900-03-01"}, {36525, "2000-01-01"}, {36585, "2000-03-01"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateIsoText(QuorvinDate(c.days)), c.date) << c.days;
}

// No space is added at the start or where one already stands, and capitals are recognised beyond
// ASCII too. "McDonald" is split like any other name.
TEST(QuorvinImportName, SpaceBeforeEachCapital) {
    struct Case {
        const char* text;
        const char* name;
    } cases[] = {
        {"JohnSmith", "John Smith"},
        {"McDonald", "Mc Donald"},
        {"John Smith", "John Smith"},
        {"J.A.Smith", "J. A. Smith"},
        {"JS", "J S"},
        {"smith", "smith"},
        {"\u0141ukasz\u0106wik", "\u0141ukasz \u0106wik"},
        {"Zo\u00ebBront\u00eb", "Zo\u00eb Bront\u00eb"},
    };
    for (const Case& c : cases) EXPECT_EQ(SpacedName(c.text), c.name) << c.text;
}

TEST_F(QuorvinImport, RecordsGiveTheirPeals) {
    // Field 5 is the tenor in hundredweights, quarters and pounds: 24 * 112 + 2 * 28 + 27 = 2771.
    // Fields 6 and 7 are hours and minutes, 2 * 60 + 58 = 178. Field 24 counts ringer fields from
    // 12, empty ones included, so 4 means field 15, Ann Bell, although she is only the third
    // ringer kept.
    std::string bytes =
        Record(Fields({{0, "Oxford Diocesan Guild"},
                       {1, "Ely"},
                       {2, "Cambridgeshire"},
                       {3, "S Mary"},
                       {4, "36525"},
                       {5, "24-2-27"},
                       {6, "2"},
                       {7, "58"},
                       {8, "5040"},
                       {9, "Cambridge"},
                       {10, "Surprise"},
                       {11, "Major"},
                       {12, " JohnSmith "},
                       {13, "McDonald"},
                       {15, "Ann Bell"},
                       {24, "4"},
                       {25, "J Jones"},
                       {26, "First peal"},
                       {28, "Rung for a wedding"}})) +
        // On handbells the second ringer's field is empty; the tenor is a size.
        Record(Fields({{4, "0"}, {5, "15"}, {12, "JohnSmith"}, {14, "Ann Bell"}, {24, "3"}})) +
        // A record of 40 fields keeps 29; the next record is read whole.
        Record(std::vector<std::string>(40, "x")) +
        Record(Fields({{4, "100.5"}, {12, "AnnBell"}, {13, "BobCole"}})) + Record({"ends the import"}) +
        Record(Fields({{4, "1"}}));
    auto file = Open("peals.plf", bytes);
    ImportRun run(Lists());
    auto peals = ReadAll(
        [&](std::ostream* l, CPeal& p) { return ReadQuorvinPeal(run, *file->archive, l, p); }, nullptr);
    // Four of the six records: the one with a single field stops the reading, so the valid record
    // behind it is not reached.
    ASSERT_EQ(peals.size(), 4u);
    // No county of that name: the county text becomes part of the dedication.
    EXPECT_EQ(Describe(peals[0]),
              "2000-01-01 a:Oxford D G t:ELY,Cambridgeshire, S Mary tw:2771 h:178 n:5040 m:Cambridge "
              "Surprise Major b:Ann Bell "
              "r:John Smith,Mc Donald,Ann Bell f[c:J Jones|First peal|Rung for a wedding]");
    EXPECT_EQ(Describe(peals[1]), "1900-01-01 hand tw:15 b:Ann Bell r:John Smith,Ann Bell");
    // Fields 25 to 28 become the footnotes, the first with "c:" before it, and fields 12 to 23 the
    // twelve ringers. The surplus fields after 28 show up in neither.
    EXPECT_EQ(peals[2].m_texts[Footnote], (std::vector<std::string>{"c:x", "x", "x", "x"}));
    EXPECT_EQ(peals[2].m_ringers.size(), 12u);
    // The fraction of "100.5" is dropped; day 100 less the extra day is 99 days after 1 January,
    // 10 April.
    EXPECT_EQ(Describe(peals[3]), "1900-04-10 r:Ann Bell,Bob Cole");
}

TEST_F(QuorvinImport, EmptyFileAndShortRecordsEndTheImport) {
    // The three marks alone part four empty fields, which is enough for a peal even without the
    // closing zero byte. That text is the only one of three bytes, so its size picks the expected
    // result below.
    for (const std::string& bytes : {std::string(), std::string(1, '\0'), std::string("just one field"),
                                     std::string("\xB0\xB0\xB0", 3)}) {
        auto file = Open("peals.plf", bytes);
        CPeal peal;
        ImportRun run(Lists());
        int got = ReadQuorvinPeal(run, *file->archive, nullptr, peal);
        EXPECT_EQ(got, bytes.size() == 3 ? 1 : 0) << bytes.size();
    }
    // Reading stops at the end of the file however the last record ends.
    std::string junk;
    // As 131 is odd, each run of 256 bytes holds every byte value once. Zero bytes thus come at
    // 211, 467 and so on up to 2771, eleven in all, and the records stay far below 100. A reader
    // that never returned 0 would be stopped by ReadAll at 1000 peals and fail the check.
    for (int i = 0; i < 3000; ++i) junk.push_back(static_cast<char>((i * 131 + 7) % 256));
    auto file = Open("junk.plf", junk);
    ImportRun run(Lists());
    auto peals = ReadAll(
        [&](std::ostream* l, CPeal& p) { return ReadQuorvinPeal(run, *file->archive, l, p); }, nullptr);
    EXPECT_LT(peals.size(), 100u);
}

}  // namespace chimelog::import_test

namespace chimelog::import_test {
namespace {

// Names beyond ASCII in the outside programs' files: in UTF-8, or in the older programs'
// code page, both come in whole.
TEST_F(QuorvinImport, NamesComeInWholeFromUtf8AndFromTheCodePage) {
    // Unlike Record, this takes the mark as an argument, because in UTF-8 it is the two bytes C2
    // B0.
    auto record = [](const std::vector<std::string>& fields, const std::string& mark) {
        std::string out;
        for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? mark : "") + fields[i];
        return out + std::string(1, '\0');
    };
    std::vector<std::string> utf8(kQuorvinFields);
    utf8[4] = "36525";
    utf8[12] = "Zo\u00ebBront\u00eb";
    utf8[13] = "\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432";  // holds the byte 0xB0
    utf8[14] = "\u0141ukasz\u0106wik";
    utf8[26] = "Rung for \u00c6r\u00f8";
    std::vector<std::string> latin(kQuorvinFields);
    latin[4] = "36526";
    // The literal is split because a hex escape takes in all hex digits that follow, and the B of
    // "Bront" is one.
    latin[12] =
        "Zo\xEB"
        "Bront\xEB";
    latin[26] = "Rung for \xC6r\xF8 \x80";
    // Both encodings stand in one file, so the reader cannot settle on one for the whole file. In
    // the first record a lone B0 must not part fields: the Cyrillic letter U+0430 is D0 B0 and
    // would be cut in two.
    auto file = Open("peals.plf", record(utf8, "\xC2\xB0") + record(latin, "\xB0"));
    ImportRun run(Lists());
    auto peals = ReadAll(
        [&](std::ostream* l, CPeal& p) { return ReadQuorvinPeal(run, *file->archive, l, p); }, nullptr);
    ASSERT_EQ(peals.size(), 2u);
    EXPECT_EQ(
        Describe(peals[0]),
        "2000-01-01 r:Zo\u00eb Bront\u00eb,\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432,"
        "\u0141ukasz \u0106wik f[Rung for \u00c6r\u00f8]");
    // No second ringer: handbells.
    EXPECT_EQ(Describe(peals[1]), "2000-01-02 hand r:Zo\u00eb Bront\u00eb f[Rung for \u00c6r\u00f8 \u20ac]");
    EXPECT_EQ(peals[0].m_ringers[0], peals[1].m_ringers[0]);  // the same person both times
}

TEST_F(ZelvorImport, NotesComeInWholeFromUtf8AndFromTheCodePage) {
    // The two lines differ in encoding, so each note has to be decoded on its own; both must yield
    // the same UTF-8 name.
    auto file = Open("names.zpf",
                     "01/02/1997 Stedman Triples \"For Zo\xC3\xAB Bront\xC3\xAB and \xC5\x81ukasz\"\r\n"
                     "02/02/1997 Stedman Triples \"For Zo\xEB Bront\xEB\"\r\n");
    ImportRun run(Lists());
    auto peals = ReadAll([&](std::ostream* l, CPeal& p) { return ReadZelvorPeal(run, *file->archive, l, p); },
                         nullptr);
    ASSERT_EQ(peals.size(), 2u);
    EXPECT_EQ(peals[0].m_texts[Footnote],
              std::vector<std::string>{"For Zo\u00eb Bront\u00eb and \u0141ukasz"});
    EXPECT_EQ(peals[1].m_texts[Footnote], std::vector<std::string>{"For Zo\u00eb Bront\u00eb"});
}

}  // namespace
}  // namespace chimelog::import_test
