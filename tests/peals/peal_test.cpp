/*
 * Checks how peals are turned into bytes and back, how a whole peal file is read and judged, and
 * how peals compare, show their page numbers and hold their notes. The record tests share a
 * fixture with one temporary file: a peal is stored into it and its bytes compared, or chosen
 * bytes are put there and loaded through the same archive type. Hand-built byte strings pin the
 * stored form itself, while round trips show that reading undoes writing. Later tests damage,
 * shorten or pad the bytes to see which peals still arrive and what is reported. The remaining
 * tests use no file and work on peals and their texts in memory.
 */
#include "peals/peal.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "peals/peal_file.h"
#include "text/clock.h"

namespace chimelog {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test works on one file named by m_path, and Write and Put both replace its contents. Bytes
// returned by an earlier Write are a copy, so they stay good after the file is overwritten.
class PealRecord : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(m_path); }

    // Stores the peals one after another with nothing between them, so a file is just its records
    // joined. That is why tests can build files by joining the results of several calls.
    Bytes Write(const std::vector<const CPeal*>& peals, bool oldLayout = false) {
        {
            // The inner block ends the lives of the archive and the file before the path is opened
            // again below; otherwise bytes still buffered could be missing from what is read back.
            fw::File f(m_path, fw::File::modeWrite | fw::File::modeCreate);
            fw::Archive ar(f, fw::Archive::store, 16);
            // Exchange takes a peal it may change, as the one name suggests a single path for both
            // directions, so the const is cast away here for storing.
            for (const CPeal* p : peals) const_cast<CPeal*>(p)->Exchange(ar, oldLayout);
            ar.Close();
        }
        std::ifstream in(m_path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    Bytes Write(const CPeal& peal, bool oldLayout = false) {
        return Write(std::vector<const CPeal*>{&peal}, oldLayout);
    }

    // The stream is closed when this returns, so a caller can open the path for reading straight
    // away.
    void Put(const Bytes& bytes) {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Loads through ReadPealFile and not record by record, so damage or an early end of the file
    // shows here as fewer peals. Each peal handed over is copied out before its owner is
    // destroyed.
    std::vector<CPeal> Read(const Bytes& bytes, bool oldLayout = false) {
        Put(bytes);
        fw::File f(m_path, fw::File::modeRead);
        fw::Archive ar(f, fw::Archive::load, 16);
        std::vector<CPeal> peals;
        ReadPealFile(ar, oldLayout, [&](std::unique_ptr<CPeal> p) { peals.push_back(*p); });
        return peals;
    }
    CPeal RoundTrip(const CPeal& peal, bool oldLayout = false) {
        auto peals = Read(Write(peal, oldLayout), oldLayout);
        EXPECT_EQ(peals.size(), 1u);
        // A failed EXPECT does not stop the test, so an empty result gives a default peal instead
        // of an index past the end.
        return peals.empty() ? CPeal() : peals[0];
    }

    // The process number keeps test runs going on at the same time apart, and the test's name
    // keeps tests apart within one run.
    std::string m_path = (std::filesystem::temp_directory_path() /
                          (std::string("chimelog_peal_") + std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                             .string();
};

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Builds a text field as it stands in a record: the letter, the bytes, and a zero byte that ends
// it. The two extra bytes reserved are the letter and that zero.
Bytes Text(char letter, const std::string& s) {
    Bytes b;
    b.reserve(s.size() + 2);
    b.push_back(static_cast<std::uint8_t>(letter));
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
    return b;
}

// A field's first byte holds its type in the top three bits and its letter in the low five: 0x4B
// is 010 01011, type 2 and letter 11, "k". Numbers follow with the low byte first, and the last
// zero byte ends the record.
TEST_F(PealRecord, TowerPealOfNewYearsDay1996) {
    CPeal peal;
    peal.m_nNumber = 1;
    peal.m_date = 144271;
    peal.m_nDaySeq = 2;
    // 144271 * 256 + 2 = 36933378 = 0x02338F02, a type 2 "k"; tenor 0 still writes "w" 0x8000; no ringers is
    // B2 00.
    EXPECT_EQ(Write(peal),
              (Bytes{0x1F, 0x01, 0x4B, 0x02, 0x8F, 0x33, 0x02, 0x37, 0x00, 0x80, 0xB2, 0x00, 0x00}));
    CPeal back = RoundTrip(peal);
    EXPECT_EQ(back, peal);
    EXPECT_EQ(back.m_bHand, 0);
    EXPECT_TRUE(back.m_ringers.empty());
}

// Bit 0x8000 of "w" marks a tower peal, and a record without "w" reads as a handbell peal. So a
// tower peal has to write the field even for tenor 0, while a handbell peal may leave it out. The
// number 300 is 0x012C, too big for one byte, so it takes the two-byte type, 0x3F, followed by 2C
// 01.
TEST_F(PealRecord, HandbellPealWithoutTenorHasNoTenorField) {
    CPeal peal;
    peal.m_nNumber = 300;
    peal.m_bHand = 1;
    EXPECT_EQ(Write(peal), (Bytes{0x3F, 0x2C, 0x01, 0xB2, 0x00, 0x00}));
    EXPECT_EQ(RoundTrip(peal).m_bHand, 1);
    peal.m_nTenor = 15;
    EXPECT_EQ(Write(peal), (Bytes{0x3F, 0x2C, 0x01, 0x17, 15, 0xB2, 0x00, 0x00}));
    EXPECT_EQ(RoundTrip(peal), peal);
}

// The index starts at 0 in a record and is shared by the three positional kinds. In the first case
// b0 and p0 need no index field, p2 needs 09 02, and e1 needs 09 01. In the second, the index left
// at 3 by the bells must be set back to 0 before p0, or that text would land at position 3.
TEST_F(PealRecord, PositionalNotesCarryAnIndexOnlyWhenItChanges) {
    struct Case {
        std::vector<std::pair<int, std::size_t>> elements;  // kind, index
        Bytes notes;
    };
    const Case cases[] = {
        {{{Bells, 0}, {Prefix, 0}, {Prefix, 2}, {Suffix, 1}},
         Cat({Text('b', "b0"), Text('p', "p0"), {0x09, 2}, Text('p', "p2"), {0x09, 1}, Text('e', "e1")})},
        {{{Bells, 3}, {Prefix, 0}}, Cat({{0x09, 3}, Text('b', "b3"), {0x09, 0}, Text('p', "p0")})},
    };
    for (const Case& c : cases) {
        CPeal peal;
        peal.m_bHand = 1;
        for (auto [kind, i] : c.elements)
            peal.SetTextAt(kind, i, std::string(1, kPealTextLetters[kind]) + std::to_string(i));
        // These peals have number 0, no date and no tenor, so the empty ringers' array is the only
        // field before the notes.
        EXPECT_EQ(Write(peal), Cat({{0xB2, 0x00}, c.notes, {0x00}}));
        EXPECT_EQ(RoundTrip(peal), peal);
    }
}

// The sequence shares a 32-bit value with the date, so the date is checked as well: it must
// survive when the sequence comes back as 0.
TEST_F(PealRecord, DaySequence205ReadsAsNone) {
    CPeal peal;
    peal.m_date = 144271;
    peal.m_nDaySeq = 205;
    CPeal back = RoundTrip(peal);
    EXPECT_EQ(back.m_date, 144271);
    EXPECT_EQ(back.m_nDaySeq, 0);
}

// A peal with every kind of note and with keys on both sides of the width limits: 255 is the last
// to fit 8 bits, 65535 the last to fit 16, and 65536 the first to need more. Tenor 32767 fills all
// the bits below the 0x8000 tower mark. Many tests share it, and change the number where they need
// to tell two peals apart.
CPeal FullPeal() {
    CPeal p;
    p.m_nNumber = 70000;
    p.m_nRWPage = 4219;
    p.m_nAssociation = 255;
    p.m_nTower = 123456;
    p.m_nTenor = 32767;
    p.m_date = 144271;
    p.m_nDaySeq = 3;
    p.m_nTime = 185;
    p.m_nChanges = 5040;
    p.m_nMethod = 70001;
    p.m_nComposer = 2;
    p.m_nArranger = 300;
    p.m_nComposition = 65535;
    p.m_nConductor = 65536;
    p.m_ringers = {1, 0, 255, 256, 65535, 7, 8, 9};
    p.m_texts[Source] = {"RW 1996 p123", "Bell News"};
    p.m_texts[Correction] = {"corrected"};
    p.m_texts[Footnote] = {"First peal \u00e9t\u00e9 on the bells", "Rung half-muffled"};
    p.m_texts[Validity] = {"short"};
    p.m_texts[Extra] = {"x1", "x2", "x3"};
    p.SetTextAt(Bells, 7, "9-10");
    p.SetTextAt(Prefix, 1, "Rev");
    p.SetTextAt(Suffix, 1, "jnr");
    return p;
}

TEST_F(PealRecord, EveryFieldRoundTripsInBothLayouts) {
    CPeal full = FullPeal();
    EXPECT_EQ(RoundTrip(full), full);
    CPeal hand = full;
    hand.m_bHand = 1;
    hand.m_nTenor = 0;
    EXPECT_EQ(RoundTrip(hand), hand);

    // The old layout holds the record number in 16 bits before the fields.
    CPeal old = full;
    // The number 70000 of the full peal would not fit 16 bits. 513 is 0x0201, so its two bytes, 01
    // and then 02, also show the byte order.
    old.m_nNumber = 513;
    Bytes bytes = Write(old, true);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x02);
    EXPECT_EQ(bytes[2], 0x4B);  // the date, with no 0x7F field before it
    EXPECT_EQ(RoundTrip(old, true), old);
}

// Footnotes are a plain list, so blanks vanish and "one" moves to the front. A prefix belongs to a
// position: "Dr" is written after index 2, and reading it makes room for two blanks before it.
TEST_F(PealRecord, EmptyNotesAreDroppedAndPositionsKept) {
    CPeal peal;
    peal.m_texts[Footnote] = {"", "one", ""};
    peal.m_texts[Prefix] = {"", "", "Dr"};
    CPeal back = RoundTrip(peal);
    EXPECT_EQ(back.m_texts[Footnote], std::vector<std::string>{"one"});
    EXPECT_EQ(back.m_texts[Prefix], (std::vector<std::string>{"", "", "Dr"}));
}

// One key above 65535 widens the whole array, so even 5 takes four bytes: 05 00 00 00, then 00 00
// 01 00 for 65536. With 65535 as the largest, two bytes each are enough.
TEST_F(PealRecord, RingerKeysAbove16BitsUseTheWideArray) {
    CPeal peal;
    peal.m_ringers = {5, 65536};
    Bytes bytes = Write(peal);
    Bytes wide{0xD2, 0x02, 5, 0, 0, 0, 0, 0, 1, 0, 0x00};
    // The comparison steps back from the end by this length, so a shorter record has to stop the
    // test first. Only the tail is compared because the tower peal's "w" field comes before the
    // ringers.
    ASSERT_GE(bytes.size(), wide.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(wide.size()), bytes.end()), wide);
    EXPECT_EQ(RoundTrip(peal).m_ringers, peal.m_ringers);

    peal.m_ringers = {5, 65535};
    bytes = Write(peal);
    Bytes narrow{0xB2, 0x02, 5, 0, 0xFF, 0xFF, 0x00};
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(narrow.size()), bytes.end()), narrow);
}

TEST_F(PealRecord, ReaderAppliesFieldsByLetterAndType) {
    // Record number 9, "s" as a number (the RW page) and as a text (a Source line), "w" below
    // 0x8000 (handbell size 16), then arrays and an unknown field.
    Bytes bytes = {0x1F, 9, 0x33, 0x34, 0x12};
    // A field that is ignored must still have all its bytes passed over, or the ones after it
    // would be read as something else. The byte array of "r" and the unknown "z" stand in the
    // middle for that reason: the later ringers and the bells at index 4 arrive only if the reader
    // stayed in step.
    bytes = Cat({bytes,
                 Text('s', "source"),
                 {0x37, 0x10, 0x00},
                 {0xE6, 1, 'f', 'n', 0},             // type 7 "f", one text
                 {0x92, 2, 1, 2},                    // "r" as bytes: ignored
                 {0xB2, 2, 1, 0, 2, 0},              // "r" 16-bit
                 {0xD2, 1, 0x00, 0x00, 0x01, 0x00},  // "r" 32-bit, appended
                 {0x1A, 77},                         // "z": unknown, ignored
                 {0x09, 4},
                 Text('b', "5-6"),
                 {0x00}});
    auto peals = Read(bytes);
    ASSERT_EQ(peals.size(), 1u);
    const CPeal& p = peals[0];
    EXPECT_EQ(p.m_nNumber, 9u);
    EXPECT_EQ(p.m_nRWPage, 0x1234);
    EXPECT_EQ(p.m_texts[Source], std::vector<std::string>{"source"});
    EXPECT_EQ(p.m_bHand, 1);
    EXPECT_EQ(p.m_nTenor, 16);
    EXPECT_EQ(p.m_texts[Footnote], std::vector<std::string>{"fn"});
    EXPECT_EQ(p.m_ringers, (std::vector<ItemKey>{1, 2, 65536}));
    EXPECT_EQ(p.m_texts[Bells], (std::vector<std::string>{"", "", "", "", "5-6"}));
}

// Each kind's array is made once the record's end is reached; the texts must land as if
// each had been placed as it was read: in file order within a kind, whatever the order of
// the kinds, a later positional text over an earlier one, an empty positional text still
// making room, and a peal that already holds texts reading more onto them.
TEST_F(PealRecord, TextsOfARecordLandAsIfPlacedOneByOne) {
    const Bytes notes = Cat({Text('f', "first"),
                             {0x09, 2},
                             Text('b', "bells two"),
                             Text('s', "a source"),
                             Text('f', "second footnote, long enough to leave the string"),
                             {0x09, 0},
                             Text('b', "old"),
                             Text('b', "new"),
                             {0x09, 3},
                             {'p', 0},  // empty texts
                             {'f', 0},
                             Text('f', "third")});
    CPeal expected;
    expected.m_nNumber = 7;
    // The record has no "w" field, which reads as a handbell peal.
    expected.m_bHand = 1;
    expected.m_texts[Footnote] = {"first", "second footnote, long enough to leave the string", "third"};
    expected.m_texts[Source] = {"a source"};
    expected.m_texts[Bells] = {"new", "", "bells two"};
    // The empty "p" came at index 3, so the array is four long though every text in it is empty.
    // The empty "f" leaves no trace, as footnotes have no positions to keep.
    expected.m_texts[Prefix] = {"", "", "", ""};
    const Bytes record = Cat({{0x1F, 7}, notes, {0x00}});
    // Two equal records in a row show that neither the texts nor the index of the first carry over
    // into the second.
    std::vector<CPeal> peals = Read(Cat({record, record}));
    ASSERT_EQ(peals.size(), 2u);
    EXPECT_EQ(peals[0], expected);
    EXPECT_EQ(peals[1], expected);

    Put(Cat({record, notes}));  // the second record cut short before its end byte
    fw::File f(m_path, fw::File::modeRead);
    fw::Archive ar(f, fw::Archive::load, 16);
    CPeal peal;
    peal.ReadRecord(ar, false);
    // The end of the file is met after the last note, so the texts gathered up to then must be
    // placed even though the call ends in an exception.
    EXPECT_THROW(peal.ReadRecord(ar, false), fw::EndOfFileException);
    // Reading the same notes again adds to the plain lists, giving six footnotes and two sources.
    // The positional kinds overwrite their own places and so stay as they were.
    CPeal twice = expected;
    twice.m_texts[Footnote].insert(twice.m_texts[Footnote].end(), expected.m_texts[Footnote].begin(),
                                   expected.m_texts[Footnote].end());
    twice.m_texts[Source].push_back("a source");
    EXPECT_EQ(peal, twice);
}

// The bytes past 4095 must be read and thrown away up to the text's zero byte. If they were left,
// the "a" that follows would be taken for the start of a field, and the changes value 42 would be
// lost.
TEST_F(PealRecord, LongTextsAreCutTo4095BytesAndTheRecordStaysInStep) {
    Bytes bytes = Cat({Text('x', std::string(5000, 'a')), {0x0E, 42, 0x00}});
    auto peals = Read(bytes);
    ASSERT_EQ(peals.size(), 1u);
    EXPECT_EQ(peals[0].m_texts[Extra], std::vector<std::string>{std::string(4095, 'a')});
    EXPECT_EQ(peals[0].m_nChanges, 42);

    CPeal peal;
    peal.m_texts[Extra] = {std::string(5000, 'b')};
    EXPECT_EQ(RoundTrip(peal).m_texts[Extra], std::vector<std::string>{std::string(4095, 'b')});
}

// A character outside ASCII is stored as its decimal number between "&#" and ";". An ampersand
// that already starts such a reference is itself stored as "&#38;", so that reading, which turns
// each reference back once, returns the text as typed. The ampersand in "Smith & Sons" starts no
// reference and stays as it is.
TEST_F(PealRecord, TextsInEveryScriptAreStoredAsReferencesAndReadBackWhole) {
    struct Case {
        const char* text;
        const char* stored;
    };
    const Case cases[] = {
        {"Zo\u00eb Bront\u00eb's first", "Zo&#235; Bront&#235;'s first"},
        {"\u0141ukasz \u0106wik", "&#321;ukasz &#262;wik"},
        {"\u00c6r\u00f8", "&#198;r&#248;"},
        {"\u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2", "&#915;&#953;&#974;&#961;&#947;&#959;&#962;"},
        {"\u0418\u0432\u0430\u043d", "&#1048;&#1074;&#1072;&#1085;"},
        {"Smith &#38; Sons", "Smith &#38;#38; Sons"},
        {"Smith & Sons", "Smith & Sons"},
        {"line one\r\nline two", "line one\r\nline two"},  // the peal file keeps control bytes
    };
    for (const Case& c : cases) {
        CPeal peal;
        peal.m_texts[Footnote] = {c.text};
        peal.SetTextAt(Suffix, 2, c.text);
        const Bytes written = Write(peal);
        const Bytes expected = Cat({Text('f', c.stored), {0x09, 2}, Text('e', c.stored), {0x00}});
        ASSERT_GE(written.size(), expected.size());
        EXPECT_EQ(Bytes(written.end() - static_cast<long>(expected.size()), written.end()), expected)
            << c.text;
        EXPECT_EQ(RoundTrip(peal), peal) << c.text;
    }
}

// In Windows-1252, byte E9 is an e with an acute accent and 80 is the euro sign. C3 AB is a
// complete UTF-8 sequence, so it becomes one character and not two from the code page.
TEST_F(PealRecord, RawBytesOfOlderFilesReadAsCharacters) {
    // Older programs kept the code page's bytes; UTF-8 written by an import came through raw too.
    auto peals = Read(Cat({Text('f', "caf\xE9 \x80"), Text('x', "Zo\xC3\xAB"), {0x00}}));
    ASSERT_EQ(peals.size(), 1u);
    EXPECT_EQ(peals[0].m_texts[Footnote], std::vector<std::string>{"caf\u00e9 \u20ac"});
    EXPECT_EQ(peals[0].m_texts[Extra], std::vector<std::string>{"Zo\u00eb"});
}

TEST_F(PealRecord, ALongTextIsCutBetweenCharacters) {
    CPeal peal;
    // 4090 letters and then references of 6 bytes each: the first whole one fits, the second does not.
    peal.m_texts[Extra] = {std::string(4089, 'a') + "\u00eb\u00eb"};
    // The 4089 letters and one six-byte reference, "&#235;", make exactly 4095 bytes. The second
    // reference would reach 4101, so it is dropped whole and no broken piece of it appears in the
    // text.
    EXPECT_EQ(RoundTrip(peal).m_texts[Extra], std::vector<std::string>{std::string(4089, 'a') + "\u00eb"});
}

// Tries every possible length of a three-record file, from nothing to the whole. A cut inside a
// record must end the reading quietly, since an exception coming out of Read would fail the test.
TEST_F(PealRecord, TruncatedFileKeepsEveryCompletePeal) {
    CPeal a = FullPeal(), b = FullPeal(), c;
    b.m_nNumber = 2;
    c.m_nNumber = 3;
    Bytes one = Write(a), two = Write(b), three = Write(c);
    Bytes all = Cat({one, two, three});
    for (std::size_t cut = 0; cut <= all.size(); ++cut) {
        // Each comparison adds 1 once that record's last byte is inside the cut. A cut at exactly
        // one.size() gives 1, and one byte less gives 0.
        std::size_t expected = (cut >= one.size()) + (cut >= one.size() + two.size()) + (cut == all.size());
        auto peals = Read(Bytes(all.begin(), all.begin() + static_cast<long>(cut)));
        ASSERT_EQ(peals.size(), expected) << "cut at " << cut;
        if (expected >= 1) {
            EXPECT_EQ(peals[0], a);
        }
    }
}

TEST_F(PealRecord, DamagedBytesInARecordLeaveTheRecordsBeforeIt) {
    CPeal a = FullPeal(), b = FullPeal();
    b.m_bHand = 1;
    const Bytes first = Write(a);
    const Bytes good = Cat({first, Write(b)});
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 rng(5);
    for (int round = 0; round < 300; ++round) {
        Bytes bad = good;
        // Only positions from first.size() on are hit, so the first record stays whole and must
        // come back equal. Two of the three hits may fall on the same byte.
        for (int i = 0; i < 3; ++i)
            bad[first.size() + rng() % (good.size() - first.size())] = static_cast<std::uint8_t>(rng());
        auto peals = Read(bad);
        ASSERT_GE(peals.size(), 1u);
        EXPECT_EQ(peals[0], a);
        // Every record read ends at a zero byte of its own.
        EXPECT_LE(peals.size(), static_cast<std::size_t>(std::count(bad.begin(), bad.end(), 0)));
    }
}

// The reader's report of a file: the records with no field it passed over, and where the
// first record that is not sound starts.
TEST_F(PealRecord, EmptyRecordsAreSkippedAndTheFirstUnsoundRecordIsReported) {
    CPeal a = FullPeal(), b = FullPeal();
    b.m_nNumber = 2;
    const Bytes one = Write(a), two = Write(b);
    struct Case {
        const char* what;
        Bytes bytes;
        bool oldLayout;
        std::size_t peals, skipped;
        std::int64_t damageAt;  // -1: sound
        std::size_t damagedAfter;
    };
    // A record without its number is still handed over as a peal, but it counts as the first
    // unsound one. In the case below, that gives three peals with the damage at one.size(), after
    // 1 peal.
    Bytes numberless = Write(CPeal());  // no 0x7F field: the program never writes it
    Bytes oldOne = Write(a, true), oldTwo = Write(b, true);
    // In the new layout a lone zero byte is an empty record, so the second case skips 1 + 2 + 1 =
    // 4. In the old layout an empty record is three bytes, a 16-bit number and the end byte, so
    // {7, 0, 0} and {0, 0, 0} make 2. An old record numbered 0 that has a field is delivered and
    // is not damage.
    const Case cases[] = {
        {"sound", Cat({one, two}), false, 2, 0, -1, 0},
        {"empty records between and after", Cat({{0}, one, {0, 0}, two, {0}}), false, 2, 4, -1, 0},
        {"cut short", Cat({one, two, Bytes(one.begin(), one.begin() + 5)}), false, 2, 0,
         static_cast<std::int64_t>(one.size() + two.size()), 2},
        {"a record without its number", Cat({one, numberless, two}), false, 3, 0,
         static_cast<std::int64_t>(one.size()), 1},
        {"old layout: a number and a zero byte", Cat({oldOne, {7, 0, 0}, oldTwo, {0, 0, 0}}), true, 2, 2, -1,
         0},
        {"old layout: no record number", Cat({oldOne, {0, 0, 0x01, 3, 0}}), true, 2, 0, -1, 0},
    };
    for (const Case& c : cases) {
        Put(c.bytes);
        fw::File f(m_path, fw::File::modeRead);
        fw::Archive ar(f, fw::Archive::load, 16);
        PealFileReport report;
        std::vector<CPeal> peals;
        EXPECT_EQ(ReadPealFile(
                      ar, c.oldLayout, [&](std::unique_ptr<CPeal> p) { peals.push_back(*p); }, &report),
                  c.peals)
            << c.what;
        EXPECT_EQ(peals.size(), c.peals) << c.what;
        EXPECT_EQ(report.Skipped, c.skipped) << c.what;
        EXPECT_EQ(report.DamageAt, c.damageAt) << c.what;
        EXPECT_EQ(report.Damaged(), c.damageAt >= 0) << c.what;
        if (c.damageAt >= 0) {
            // The count of peals before the damage is compared only where there is damage.
            EXPECT_EQ(report.DamagedAfter, c.damagedAfter) << c.what;
        }
        if (!peals.empty()) {
            // Just the texts are compared, because the old layout has 16 bits for the number and
            // cannot hold this peal's 70000.
            EXPECT_EQ(peals[0].m_texts, a.m_texts) << c.what;
        }
    }
}

// Each zero byte is an empty record by itself, so a megabyte of them gives 1,048,576 skipped
// records, no call of the sink and no damage.
TEST_F(PealRecord, AFileOfZeroBytesHoldsNoPeal) {
    Put(Bytes(1 << 20, 0));
    fw::File f(m_path, fw::File::modeRead);
    fw::Archive ar(f, fw::Archive::load);
    PealFileReport report;
    std::size_t sunk = 0;
    EXPECT_EQ(ReadPealFile(
                  ar, false, [&](std::unique_ptr<CPeal>) { ++sunk; }, &report),
              0u);
    EXPECT_EQ(sunk, 0u);
    EXPECT_EQ(report.Skipped, std::size_t{1} << 20);
    EXPECT_FALSE(report.Damaged());
}

// A file with no records, or only empty ones, passes, as a new book may hold no peals yet.
// Otherwise the first record with a field decides: it must reach its end byte and carry its number
// as a number. In the wrong-type case, 0x7F is the number's letter with the text type, so the
// record is complete but is refused.
TEST_F(PealRecord, APealFileIsOneWhoseFirstRecordReadsWholeWithItsNumber) {
    CPeal a = FullPeal();
    const Bytes one = Write(a), oldOne = Write(a, true);
    auto text = [](std::string s) { return Bytes(s.begin(), s.end()); };
    struct Case {
        const char* what;
        Bytes bytes;
        bool oldLayout;
        bool pealFile;
    };
    const Case cases[] = {
        {"empty", {}, false, true},
        {"only empty records", {0, 0, 0}, false, true},
        {"a peal book", Cat({one, one}), false, true},
        {"after empty records", Cat({{0, 0}, one}), false, true},
        {"a first record without its number", Cat({Write(CPeal()), one}), false, false},
        {"a first record cut short", Bytes(one.begin(), one.end() - 1), false, false},
        {"an SGML file", text("<k>144271/1\n<a>Oxford Diocesan Guild\n<t>Little Snoring\n"), false, false},
        {"a list's CSV", text("Key,Surname,First names\n1,Smith,John\n"), false, false},
        {"a number field of the wrong type", Cat({{0x7F}, text("12"), {0, 0}}), false, false},
        {"old layout", Cat({oldOne, oldOne}), true, true},
        {"old layout, record number 0", Cat({{0, 0}, Bytes(oldOne.begin() + 2, oldOne.end())}), true, false},
        {"old layout, an SGML file", text("<k>144271/1\n<a>Oxford\n"), true, false},
    };
    for (const Case& c : cases) {
        Put(c.bytes);
        fw::File f(m_path, fw::File::modeRead);
        fw::Archive ar(f, fw::Archive::load, 16);
        EXPECT_EQ(IsPealFile(ar, c.oldLayout), c.pealFile) << c.what;
    }
}

TEST(PealOrder, DateThenDaySequenceThenNumber) {
    auto peal = [](DateNumber date, std::uint8_t seq, std::uint32_t number) {
        CPeal p;
        p.m_date = date;
        p.m_nDaySeq = seq;
        p.m_nNumber = number;
        return p;
    };
    struct Case {
        CPeal a, b;
        int expected;
    };
    // Each pair lets one key decide against the later ones: day 100 with sequence 9 still comes
    // before day 101 with 0. Negative dates come first, and sequence 255 is above 2, so it must
    // not be compared as a signed byte.
    const Case cases[] = {
        {peal(100, 9, 9), peal(101, 0, 1), -1}, {peal(-5, 0, 1), peal(3, 0, 1), -1},
        {peal(100, 1, 9), peal(100, 2, 1), -1}, {peal(100, 255, 1), peal(100, 2, 9), 1},
        {peal(100, 0, 1), peal(100, 0, 2), -1}, {peal(100, 0, 2), peal(100, 0, 2), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPeal::Compare(c.a, c.b), c.expected);
        // Swapping the operands must flip the sign, which a sort relies on.
        EXPECT_EQ(CPeal::Compare(c.b, c.a), -c.expected);
    }
    CPeal p = peal(100, 2, 5);
    EXPECT_EQ(CPeal::CompareDateSeq(99, 9, p), -1);
    EXPECT_EQ(CPeal::CompareDateSeq(101, 0, p), 1);
    EXPECT_EQ(CPeal::CompareDateSeq(100, 0, p), -1);
    EXPECT_EQ(CPeal::CompareDateSeq(100, 1, p), -1);
    EXPECT_EQ(CPeal::CompareDateSeq(100, 2, p), 0);
    EXPECT_EQ(CPeal::CompareDateSeq(100, 3, p), 1);
    // Sequence 0 in the searched key comes before every peal of that date, even one whose own
    // sequence is 0, so the result is -1 and not 0. A search with it therefore stops at the first
    // peal of the day.
    EXPECT_EQ(CPeal::CompareDateSeq(100, 0, peal(100, 0, 5)), -1);
}

// A stored page of 4096 or more belongs to the year after the peal's. For a 1997 peal, 980123 is
// page 123 of 1998 and is stored as 4096 + 123 = 4219; for a 1998 peal it is the peal's own year,
// so plain 123 is stored. Numbers without a year part, such as 5000 and 1999, are stored
// unchanged.
TEST(PealRWPage, DisplayAndStoredForms) {
    CPeal p1997, p1998;
    p1997.m_date = MakeDate(1, 6, 1997);
    p1998.m_date = MakeDate(1, 6, 1998);
    EXPECT_EQ(CPeal::RWPageFromDisplay(p1997, 980123), 4219);
    EXPECT_EQ(CPeal::RWPageFromDisplay(p1998, 980123), 123);
    EXPECT_EQ(CPeal::RWPageFromDisplay(p1997, 5000), 5000);
    EXPECT_EQ(CPeal::RWPageFromDisplay(p1997, 1999), 1999);
    struct Case {
        std::uint16_t stored;
        std::uint32_t shortForm, fullForm;
    };
    // For display, 5000 gives 5000 - 4096 = 904 of the next year, 980904. The short form leaves
    // out the peal's own year up to page 1999, but 2000 is shown with it, as 972000; the full form
    // always has the year.
    const Case cases[] = {{4219, 980123, 980123}, {123, 123, 970123},     {1999, 1999, 971999},
                          {2000, 972000, 972000}, {5000, 980904, 980904}, {0, 0, 970000}};
    for (const Case& c : cases) {
        p1997.m_nRWPage = c.stored;
        EXPECT_EQ(CPeal::RWPageForDisplay(p1997, false), c.shortForm) << c.stored;
        EXPECT_EQ(CPeal::RWPageForDisplay(p1997, true), c.fullForm) << c.stored;
    }
}

TEST(PealConstruction, NewPealIsATowerPealDatedToday) {
    // Sets the local date for as long as this object lives, so "today" is 1 January 1996, day
    // 144271, on whatever day the test runs.
    ScopedLocalDate date({1996, 1, 1});
    CPeal p(17);
    EXPECT_EQ(p.m_nNumber, 17u);
    EXPECT_EQ(p.m_date, 144271);
    CPeal expected;
    expected.m_nNumber = 17;
    expected.m_date = 144271;
    EXPECT_EQ(p, expected);
}

// A peal's notes are made on the first access that may change them: a peal whose notes
// were never touched, one whose notes were touched and left empty, and one read from a
// record without notes are the same peal, and copies own their notes.
static_assert([] {
    // Runs at compile time over all 256 masks, with one bit for each kind of note. A mask with two
    // bits set, such as Validity and Footnote, must count 2.
    for (unsigned kinds = 0; kinds < 256; ++kinds)
        if (KindCount(static_cast<std::uint8_t>(kinds)) != static_cast<unsigned>(std::popcount(kinds)))
            return false;
    return true;
}());

TEST(PealTexts, UntouchedNotesReadEmptyAndEqualTouchedEmptyOnes) {
    // Being const, this peal can only be read through the access that creates nothing, while the
    // non-const peal below goes through the one that may.
    const CPeal untouched;
    CPeal touched;
    for (int kind = 0; kind < kPealTextKinds; ++kind) {
        const auto at = static_cast<std::size_t>(kind);
        EXPECT_TRUE(untouched.m_texts[at].empty());
        EXPECT_EQ(untouched.TextAt(kind, 3), "");
        EXPECT_TRUE(touched.m_texts[at].empty());
    }
    EXPECT_EQ(untouched, touched);
    EXPECT_EQ(touched, untouched);
    std::size_t kinds = 0;
    // Iterating visits every kind, giving an empty array for each one not held, so callers need no
    // check for a peal without notes.
    for (const auto& texts : untouched.m_texts) {
        EXPECT_TRUE(texts.empty());
        ++kinds;
    }
    EXPECT_EQ(kinds, static_cast<std::size_t>(kPealTextKinds));

    CPeal noted;
    noted.SetTextAt(Prefix, 2, "Dr");
    noted.m_texts[Footnote].push_back("First peal");
    EXPECT_NE(noted, untouched);
    CPeal copy = noted;
    EXPECT_EQ(copy, noted);
    // Changing the copy must leave the source alone, which fails if the two share one block of
    // notes.
    copy.m_texts[Footnote][0] = "Changed";
    EXPECT_EQ(noted.m_texts[Footnote], std::vector<std::string>{"First peal"});
    CPeal assigned;
    assigned = noted;
    EXPECT_EQ(assigned.TextAt(Prefix, 2), "Dr");
    // Assigning from a peal without notes must drop those already held, not keep them.
    assigned = untouched;
    EXPECT_EQ(assigned, untouched);
    EXPECT_TRUE(assigned.m_texts[Prefix].empty());
    CPeal moved = std::move(copy);
    EXPECT_EQ(moved.m_texts[Footnote], std::vector<std::string>{"Changed"});

    // A kind added before, between and after the kinds held keeps every kind's texts.
    PealTexts& texts = touched.m_texts;
    // The kinds are added out of order, so the block has to make room in front of, between and
    // behind those it holds, and each text must still be found under its own kind afterwards.
    for (int kind : {Validity, Extra, Source, Bells, Correction, Suffix, Footnote, Prefix})
        texts[static_cast<std::size_t>(kind)].push_back(std::string(1, kPealTextLetters[kind]) + "-line");
    const CPeal held = touched;
    for (int kind = 0; kind < kPealTextKinds; ++kind) {
        std::vector<std::string> expected{std::string(1, kPealTextLetters[kind]) + "-line"};
        EXPECT_EQ(held.m_texts[static_cast<std::size_t>(kind)], expected) << kind;
        EXPECT_EQ(touched.m_texts[static_cast<std::size_t>(kind)], expected) << kind;
    }
    CPeal sparse;
    sparse.m_texts[Extra] = {"x1"};
    sparse.m_texts[Source] = {"s1"};
    const CPeal& seen = sparse;
    EXPECT_EQ(seen.m_texts[Extra], std::vector<std::string>{"x1"});
    EXPECT_EQ(seen.m_texts[Source], std::vector<std::string>{"s1"});
    // A kind that is not held must read as empty, and not as the array of a neighbour that is.
    EXPECT_TRUE(seen.m_texts[Footnote].empty());
    EXPECT_NE(sparse, untouched);
}

// Whether the Validity array is held is kept beside the texts' block: every way of
// changing the block must keep it true to the block.
TEST(PealTexts, TellWhetherTheyHoldValidityThroughEveryChange) {
    PealTexts texts;
    EXPECT_FALSE(texts.HoldsValidity());
    texts[Footnote].push_back("f");
    EXPECT_FALSE(texts.HoldsValidity());
    texts[Validity].push_back("v");  // a block grown around the footnotes
    EXPECT_TRUE(texts.HoldsValidity());
    texts[Source].push_back("s");  // grown again, kinds before it
    texts[Extra].push_back("x");   // and after it
    EXPECT_TRUE(texts.HoldsValidity());
    EXPECT_EQ(texts[Validity], std::vector<std::string>{"v"});

    PealTexts copy = texts;
    EXPECT_TRUE(copy.HoldsValidity());
    PealTexts moved = std::move(copy);
    EXPECT_TRUE(moved.HoldsValidity());
    EXPECT_FALSE(copy.HoldsValidity());  // NOLINT(bugprone-use-after-move): left empty
    PealTexts plain;
    plain[Bells].push_back("b");
    // Copying from texts without Validity over texts that have it must clear the flag as well as
    // replace the block.
    moved = plain;
    EXPECT_FALSE(moved.HoldsValidity());
    moved = std::move(texts);
    EXPECT_TRUE(moved.HoldsValidity());
    EXPECT_EQ(moved[Extra], std::vector<std::string>{"x"});

    std::array<std::size_t, kPealTextKinds> counts{};
    counts[Validity] = 2;
    PealTexts reserved;
    reserved.AddReserved(static_cast<std::uint8_t>(1u << Validity | 1u << Footnote), counts);
    EXPECT_TRUE(reserved.HoldsValidity());
    // The mask decides which kinds are made, not the counts: counts still asks for 2 Validity
    // texts here, but without that bit none are held.
    PealTexts without;
    without.AddReserved(static_cast<std::uint8_t>(1u << Footnote), counts);
    EXPECT_FALSE(without.HoldsValidity());
}

TEST_F(PealRecord, NotesReadOnlyIntoThePealsThatHaveThem) {
    CPeal plain;
    plain.m_nNumber = 4;
    plain.m_date = 90000;
    plain.m_ringers = {1, 2, 3, 4, 5, 6};
    CPeal noted = plain;
    noted.m_nNumber = 5;
    noted.m_texts[Validity] = {"short"};
    Bytes bytes = Write({&plain, &noted});
    std::vector<CPeal> back = Read(bytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], plain);
    EXPECT_EQ(back[1], noted);
    // The flag is checked on both peals, since the one without notes must not pick up anything
    // from the noted record after it.
    EXPECT_FALSE(back[0].m_texts.HoldsValidity());
    EXPECT_TRUE(back[1].m_texts.HoldsValidity());
    EXPECT_EQ(back[0].m_ringers, plain.m_ringers);
    // Writing the peals just read must give the same bytes again, so loading and saving a file
    // changes nothing in it.
    EXPECT_EQ(Write({&back[0], &back[1]}), bytes);
}

}  // namespace
}  // namespace chimelog
