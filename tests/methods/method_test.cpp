/*
 * Checks how a CMethod is stored, exported and ordered. The record tests go through a real file:
 * Write stores a method with WriteFields and returns the bytes, and Read puts given bytes in the
 * same file and loads them with ReadFields. Cut records are loaded without Read, because
 * ReadFields throws on them. The other tests need no file and cover the CSV row, the list order of
 * CompareItems and the looser match of CompareName.
 */
#include "methods/method.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "framework/file.h"
#include "refdb/tagged_field.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace {

using namespace chimelog;
using Bytes = std::vector<std::uint8_t>;

class MethodRecord : public ::testing::Test {
protected:
    Bytes Write(const CMethod& method) {
        {
            // The inner scope ends the archive and then the file before the path is opened again,
            // so that the length taken below covers all that was written.
            fw::File f(m_path, fw::File::modeWrite | fw::File::modeCreate);
            fw::Archive ar(f, fw::Archive::store);
            method.WriteFields(ar);
            ar.Close();
        }
        fw::File f(m_path, fw::File::modeRead);
        Bytes bytes(static_cast<std::size_t>(f.GetLength()));
        f.Read(bytes.data(), bytes.size());
        return bytes;
    }

    CMethod Read(const Bytes& bytes) {
        m_folder.Write("record", std::string(bytes.begin(), bytes.end()));
        fw::File f(m_path, fw::File::modeRead);
        fw::Archive ar(f, fw::Archive::load);
        CMethod method;
        // ReadFields returns the key it read. EXPECT_EQ takes method.Key by reference, so it is
        // compared after the load has filled it.
        EXPECT_EQ(method.ReadFields(ar), method.Key);
        return method;
    }

    // Must stay declared above m_path, whose initialiser uses it: members are initialised in the
    // order of declaration.
    fw::test::TempFolder m_folder;
    std::string m_path = m_folder.File("record");
};

TEST_F(MethodRecord, WritesItsFieldsInOrderAndShortestForm) {
    CMethod m;
    m.Key = 300;
    m.Name = "Cambridge";
    m.Class = 4;
    m.Spliced = 1;
    m.Little = 1;
    m.Stage = 134;
    m.RedirectKey = 70000;
    m.FirstRung = 144271;
    m.MethodCount = 8;
    // The low five bits of a tag pick the field and the upper bits the form of its value: 0x1F is
    // a one-byte key, 0x3F a two-byte one, 0x40 marks four bytes and 0x60 text ended by a zero.
    // Numbers go low byte first, so 300 is 0x2C 0x01. Class and both flags share a byte, 4 + 0x10
    // + 0x20 = 0x34. A lone 0x00 ends the record.
    Bytes expected = {0x3F, 0x2C, 0x01,              // key, 16 bits
                      0x10, 0x34,                    // p: class 4, spliced, little
                      0x13, 0x86,                    // s
                      0x58, 0x70, 0x11, 0x01, 0x00,  // x, 32 bits
                      0x6D, 'C',  'a',  'm',  'b',  'r', 'i', 'd', 'g', 'e', 0x00,  // m
                      0x46, 0x8F, 0x33, 0x02, 0x00,                                 // f
                      0x0E, 0x08,                                                   // n
                      0x00};
    EXPECT_EQ(Write(m), expected);

    CMethod back = Read(expected);
    EXPECT_EQ(back.Key, 300u);
    EXPECT_EQ(back.Name, "Cambridge");
    EXPECT_EQ(back.Class, 4);
    EXPECT_EQ(back.Spliced, 1);
    EXPECT_EQ(back.Little, 1);
    EXPECT_EQ(back.Stage, 134);
    EXPECT_EQ(back.RedirectKey, 70000u);
    EXPECT_EQ(back.FirstRung, 144271);
    EXPECT_EQ(back.MethodCount, 8);
}

TEST_F(MethodRecord, ANewEntryIsItsKeyAlone) {
    CMethod m;
    EXPECT_EQ(m.MethodCount, 1);
    m.Key = 5;
    EXPECT_EQ(Write(m), (Bytes{0x1F, 0x05, 0x00}));  // a count of 1 is not written
    CMethod back = Read({0x1F, 0x05, 0x00});
    EXPECT_EQ(back.MethodCount, 1);
    EXPECT_EQ(back.Name, "");
}

TEST_F(MethodRecord, ReadTakesFieldsInAnyOrderAndSkipsUnknownOnes) {
    // No field of CMethod answers to 0x7A, but its upper bits mark it as text, so the reader can
    // step over it to the zero and go on with the stage.
    CMethod back = Read(
        {0x7A, 'z', 'z', 0x00, 0x13, 0x08, 0x6D, 'K', 'e', 'n', 't', 0x00, 0x1F, 0x07, 0x10, 0x03, 0x00});
    EXPECT_EQ(back.Key, 7u);
    EXPECT_EQ(back.Name, "Kent");
    EXPECT_EQ(back.Stage, 8);
    EXPECT_EQ(back.Class, 3);
}

// A stored name such as (12m) is a count: the name is emptied and the count becomes 12. Counts
// above 500 become 0 in either form, so 0xF4 0x01 (500) stays and 0xF5 0x01 (501) does not. A name
// that does not fit the pattern, such as (mixed), is left alone with count 1.
TEST_F(MethodRecord, ReadCorrectsCountsHeldAsNamesAndDamagedCounts) {
    auto withName = [](const std::string& name) {
        Bytes b = {0x1F, 0x01, 0x6D};
        b.insert(b.end(), name.begin(), name.end());
        // The first zero ends the name, the second the record.
        b.insert(b.end(), {0x00, 0x00});
        return b;
    };
    struct Case {
        Bytes record;
        const char* name;
        unsigned count;
    } cases[] = {
        {withName("(12m)"), "", 12},
        {withName("(m)"), "", 0},
        {withName("m)"), "m)", 1},
        {withName("(mixed)"), "(mixed)", 1},
        {withName("(501m)"), "", 0},
        {{0x1F, 0x01, 0x2E, 0xF4, 0x01, 0x00}, "", 500},
        {{0x1F, 0x01, 0x2E, 0xF5, 0x01, 0x00}, "", 0},
    };
    for (const Case& c : cases) {
        CMethod back = Read(c.record);
        EXPECT_EQ(back.Name, c.name);
        EXPECT_EQ(back.MethodCount, c.count) << c.name;
    }
}

TEST_F(MethodRecord, ACutRecordIsAnEndOfFile) {
    m_folder.Write("record", std::string("\x1F\x05\x6DK"));
    fw::File f(m_path, fw::File::modeRead);
    fw::Archive ar(f, fw::Archive::load);
    CMethod m;
    EXPECT_THROW(m.ReadFields(ar), fw::EndOfFileException);
}

// The list keeps the fields of a record cut short and writes them whole at its next
// save, so they must be corrected as a whole record's are: a damaged count kept in
// memory would be written and read back as something else.
TEST_F(MethodRecord, ACutRecordIsCorrectedAsAWholeOne) {
    struct Case {
        // Each literal comes with its length because a plain conversion would stop at the first
        // zero byte. In the last case the length 9 takes in the literal's own closing zero, which
        // ends the name Ke, so just the end of the record is lacking.
        std::string record;
        const char* name;
        unsigned count;
    } cases[] = {
        {std::string("\x1F\x01\x2E\x00\x1F", 5), "", 0},  // count 7936, then the end
        {std::string("\x1F\x01\x6D(12m)\x00", 9), "", 12},
        {std::string("\x1F\x01\x6D(12m)\x00\x13", 10), "", 12},
        {std::string("\x1F\x01\x2E\xF4\x01\x6DKe", 9), "Ke", 500},
    };
    for (const Case& c : cases) {
        m_folder.Write("record", c.record);
        fw::File f(m_path, fw::File::modeRead);
        fw::Archive ar(f, fw::Archive::load);
        CMethod m;
        EXPECT_THROW(m.ReadFields(ar), fw::EndOfFileException);
        EXPECT_EQ(m.Key, 1u);
        EXPECT_EQ(m.Name, c.name);
        EXPECT_EQ(m.MethodCount, c.count) << c.count;
        // The record the next save writes reads back as the same record.
        Bytes saved = Write(m);
        EXPECT_EQ(Write(Read(saved)), saved) << c.count;
    }
}

TEST(MethodCsv, RowCarriesLittleAtSixteenInTheClassColumn) {
    CMethod m;
    m.Key = 42;
    m.Name = "Say \"Hi\"";
    m.Class = 3;
    m.Little = 1;
    m.Spliced = 1;
    m.Stage = 138;
    m.MethodCount = 2;
    m.FirstRung = 144271;
    std::ostringstream out;
    m.WriteCsvRow(out);
    // The class column is 3 + 16 for Little = 19, and quotes in the name are doubled. A method
    // that is not spliced leaves the sixth column empty, as the second row shows.
    EXPECT_EQ(out.str(), "42,\"Say \"\"Hi\"\"\",19,138,2,\"S\",144271\n");

    CMethod plain;
    plain.Key = 1;
    plain.Name = "Grandsire";
    plain.Stage = 7;
    std::ostringstream out2;
    plain.WriteCsvRow(out2);
    EXPECT_EQ(out2.str(), "1,\"Grandsire\",0,7,1,,0\n");
}

// Case is ignored and the three St Clements spellings count as one name, so later fields decide:
// stage 6 with class 3 comes before stage 7 with class 2. The count outranks the stage, so
// Cambridge with count 2 at stage 6 follows those with count 1 at stage 8.
TEST(MethodOrder, NameThenCountStageClassLittleSpliced) {
    // name, class, stage, count, spliced, little
    auto make = test::MakeMethod;
    // In list order; each sorts strictly before the next.
    std::vector<CMethod> ordered = {
        make("", 0, 8, 1, 0, 0),
        make("", 4, 8, 8, 0, 0),
        make("", 4, 8, 8, 1, 0),
        make("Cambridge", 4, 6, 1, 0, 0),
        make("Cambridge", 4, 8, 1, 0, 0),
        make("CAMBRIDGE", 4, 8, 1, 1, 0),
        make("cambridge", 4, 8, 1, 0, 1),
        make("Cambridge", 0, 6, 2, 0, 0),
        make("St Clement's", 2, 6, 1, 0, 0),
        make("St Clements", 3, 6, 1, 0, 0),
        make("St. Clements", 2, 7, 1, 0, 0),
    };
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        EXPECT_EQ(ordered[i].CompareItems(&ordered[i]), 0);
        // Testing each pair both ways, not just neighbours, also catches an order that contradicts
        // itself further along.
        for (std::size_t j = i + 1; j < ordered.size(); ++j) {
            EXPECT_LT(ordered[i].CompareItems(&ordered[j]), 0) << i << " before " << j;
            EXPECT_GT(ordered[j].CompareItems(&ordered[i]), 0) << j << " after " << i;
        }
    }
    EXPECT_EQ(ordered[0].CompareItems(nullptr), -1);
}

TEST(MethodCompareName, NormalisedAndCaseIgnored) {
    CMethod m;
    m.Name = "St. Clement's College";
    EXPECT_EQ(m.CompareName("st clements college"), 0);
    EXPECT_EQ(m.CompareName("St-Clements  College"), 0);
    EXPECT_EQ(m.CompareName("St Clements"), 1);
    EXPECT_EQ(m.CompareName("Stedman"), -1);
    CMethod unnamed;
    unnamed.Name = "(8m)";
    EXPECT_EQ(unnamed.CompareName("(8 methods)"), 0);
}

}  // namespace
