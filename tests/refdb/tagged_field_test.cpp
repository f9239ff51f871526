/*
 * Pins down the byte format of tagged records and the behaviour of its writer functions and
 * reader. A field starts with a tag byte holding the type in its top three bits and the low five
 * bits of the letter; a zero tag ends the record. Tests either write fields through an archive and
 * compare the bytes, or put hand-made bytes in a file and read them field by field. Later tests
 * repeat the reading with many archive buffer sizes, since the result must not depend on where a
 * refill falls.
 */
#include "refdb/tagged_field.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/file.h"
#include "text/stored_form.h"

namespace chimelog {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives each test one scratch file, used both for written output and for prepared input. The
// process id and the test name form its path, so test processes running side by side do not share
// it.
class TaggedFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = (std::filesystem::temp_directory_path() /
                  ("chimelog_field_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    // Runs the writer over a new archive and returns the bytes that reached the file. The file
    // stays at m_path, so a test can open it again for reading.
    Bytes Write(const std::function<void(fw::Archive&)>& writer) {
        {
            // The inner block closes the archive and then the file before the file is opened
            // again; bytes still held in a buffer would otherwise be missing from the result.
            fw::File file(m_path, fw::File::modeWrite | fw::File::modeCreate);
            fw::Archive ar(file, fw::Archive::store);
            writer(ar);
            ar.Close();
        }
        fw::File file(m_path, fw::File::modeRead);
        Bytes bytes(static_cast<std::size_t>(file.GetLength()));
        file.Read(bytes.data(), bytes.size());
        return bytes;
    }

    // Replaces the whole scratch file with the given bytes, which allows records that the writer
    // functions would not produce, such as damaged ones.
    void Put(const Bytes& bytes) {
        fw::File file(m_path, fw::File::modeWrite | fw::File::modeCreate);
        file.Write(bytes.data(), bytes.size());
    }

    std::string m_path;
};

TEST_F(TaggedFieldTest, NumbersAreWrittenInTheirShortestFormAndReadBackInEveryWidth) {
    struct Case {
        std::uint32_t value;
        Bytes bytes;
    };
    // The values sit on both sides of each change of width. For 300, which is 0x012C, the tag is 1
    // << 5 | 0x0C = 0x2C and the bytes follow low first, as 2C 01. The value 65536 is the first to
    // need four bytes.
    const Case cases[] = {
        {200, {0x0C, 200}},
        {255, {0x0C, 0xFF}},
        {256, {0x2C, 0x00, 0x01}},
        {300, {0x2C, 0x2C, 0x01}},
        {65535, {0x2C, 0xFF, 0xFF}},
        {65536, {0x4C, 0x00, 0x00, 0x01, 0x00}},
        {70000, {0x4C, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Bytes written = Write([&](fw::Archive& ar) { WriteLongField(ar, 'l', c.value); });
        EXPECT_EQ(written, c.bytes);
        fw::File file(m_path, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load);
        TaggedFieldReader reader(ar);
        Field f;
        ASSERT_TRUE(reader.Next(f));
        EXPECT_EQ(f.Letter, 'l');
        // Long has the full value whatever the stored width, and the narrower members have its low
        // bits: 70000 gives 4464 in Short and 112 in Byte.
        EXPECT_EQ(f.Long, c.value);
        EXPECT_EQ(f.Short, static_cast<std::uint16_t>(c.value));
        EXPECT_EQ(f.Byte, static_cast<std::uint8_t>(c.value));
    }
    EXPECT_EQ(Write([](fw::Archive& ar) { WriteShortField(ar, 'w', 300); }), (Bytes{0x37, 0x2C, 0x01}));
    // A small value given to the 16-bit writer also shrinks to one byte, so the stored type says
    // nothing about which writer was used.
    EXPECT_EQ(Write([](fw::Archive& ar) { WriteShortField(ar, 'w', 12); }), (Bytes{0x17, 12}));
    EXPECT_EQ(Write([](fw::Archive& ar) { WriteByteField(ar, 'b', 7); }), (Bytes{0x02, 7}));
}

TEST_F(TaggedFieldTest, ZeroValuesAndEmptyTextsAreNotWritten) {
    Bytes written = Write([](fw::Archive& ar) {
        WriteLongField(ar, kKeyFieldLetter, 5);
        WriteByteField(ar, 'b', 0);
        WriteShortField(ar, 'w', 0);
        WriteLongField(ar, 'l', 0);
        WriteTextField(ar, 'n', "");
        EndRecord(ar);
    });
    // What remains is the key's tag, its value and the end byte. A reader must therefore start
    // from zero and empty values, as a missing field is the only sign of them.
    EXPECT_EQ(written, (Bytes{0x1F, 0x05, 0x00}));
}

TEST_F(TaggedFieldTest, TextsRoundTripAndBytesOutsideTheTextRangeAreNotWritten) {
    Bytes written = Write([](fw::Archive& ar) {
        WriteTextField(ar, 'n', "Ab");
        // The accented letter is stored as the reference &#235; and the tab as a plain space, so
        // the tab does not come back on reading.
        WriteTextField(ar, 's', std::string("Zo\u00eb\tx"));
        EndRecord(ar);
    });
    EXPECT_EQ(written,
              (Bytes{0x6E, 'A', 'b', 0, 0x73, 'Z', 'o', '&', '#', '2', '3', '5', ';', ' ', 'x', 0, 0}));
}

TEST_F(TaggedFieldTest, NamesInEveryScriptRoundTripThroughTheirReferences) {
    // A name that itself contains "&#38;" must come back as typed and not as a bare ampersand. The
    // last name takes 4088 + 6 + 6 = 4100 bytes in stored form, six more than the 4094 the reader
    // keeps.
    const std::vector<std::string> names = {"Zo\u00eb Bront\u00eb",
                                            "\u0141ukasz \u0106wik",
                                            "\u00c6r\u00f8",
                                            "\u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2",
                                            "\u0418\u0432\u0430\u043d",
                                            "Smith &#38; Sons",
                                            "Smith & Sons",
                                            std::string(4088, 'a') + "\u00eb\u00eb"};
    Bytes written = Write([&](fw::Archive& ar) {
        for (const std::string& n : names) WriteTextField(ar, 'n', n);
        EndRecord(ar);
    });
    // Stored text stays within seven bits, because under the default rule a byte of 0x80 or above
    // ends a text.
    for (std::uint8_t b : written) EXPECT_LT(b, 0x80);
    Put(written);
    fw::File file(m_path, fw::File::modeRead);
    fw::Archive ar(file, fw::Archive::load);
    TaggedFieldReader reader(ar);
    Field field;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(reader.Next(field));
        // The last one's stored form is cut between characters to what the reader keeps.
        EXPECT_EQ(field.Text, i + 1 < names.size() ? names[i] : std::string(4088, 'a') + "\u00eb") << i;
    }
    EXPECT_FALSE(reader.Next(field));
}

TEST_F(TaggedFieldTest, ATextThatNormalisingLengthensIsKeptToWhatWritesBackWhole) {
    // U+0958 has a two-character canonical form: 500 references of 7 bytes read as 1000 characters.
    std::string stored;
    for (int i = 0; i < 500; ++i) stored += "&#2392;";
    Bytes bytes{0x6E};
    bytes.insert(bytes.end(), stored.begin(), stored.end());
    // The first zero ends the text and the second ends the record.
    bytes.insert(bytes.end(), {0, 0});
    Put(bytes);
    fw::File file(m_path, fw::File::modeRead);
    fw::Archive ar(file, fw::Archive::load);
    TaggedFieldReader reader(ar);
    Field field;
    ASSERT_TRUE(reader.Next(field));
    // The stored input has 3500 bytes and would fit, but the 1000 characters it becomes would need
    // 7000 bytes when written back. The limit must therefore be applied to the size after
    // normalising.
    EXPECT_LE(StoredSize(field.Text), kMaxFieldText);
    // Each original letter becomes two characters of 7 stored bytes, and such a pair is kept or
    // dropped together. With a limit of 4094 that leaves 292 pairs, or 4088 bytes.
    EXPECT_EQ(StoredSize(field.Text), kMaxFieldText / 14 * 14);
}

TEST_F(TaggedFieldTest, TextRules) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string text;
        char nextLetter;  // letter of the field after the text, 0 for the end of the record
    };
    // The byte that ends a text is consumed with it, whichever kind it is. In the second case 0x80
    // is swallowed, so 0x02 is read as the tag of field b with the value 9.
    const Case cases[] = {
        {"ended by zero", {0x6E, 'a', 'b', 0, 0}, "ab", 0},
        {"a 0x80 byte ends it and the rest is read as fields", {0x6E, 'a', 'b', 0x80, 0x02, 9, 0}, "ab", 'b'},
        {"a high byte ends it", {0x6E, 'a', 0xFF, 0}, "a", 0},
        {"a control byte ends it", {0x6E, 'a', 0x1F, 0}, "a", 0},
        {"a leading control byte is skipped", {0x6E, 0x05, 'a', 'b', 0, 0}, "ab", 0},
        {"a leading 0x80 gives the empty text", {0x6E, 0x80, 0x02, 9, 0}, "", 'b'},
        {"a leading zero gives the empty text", {0x6E, 0, 0x02, 9, 0}, "", 'b'},
        {"0x7F belongs to the text", {0x6E, 'a', 0x7F, 0, 0}, "a\x7F", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.bytes);
        fw::File file(m_path, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load);
        TaggedFieldReader reader(ar);
        Field f;
        ASSERT_TRUE(reader.Next(f));
        EXPECT_EQ(f.Type, 3);
        EXPECT_EQ(f.Letter, 'n');
        EXPECT_EQ(std::string(f.Text), c.text);
        // Reading on shows that the reader stopped at the right byte; a text ended one byte early
        // or late would upset the following tag.
        if (c.nextLetter) {
            ASSERT_TRUE(reader.Next(f));
            EXPECT_EQ(f.Letter, c.nextLetter);
        }
        EXPECT_FALSE(reader.Next(f));
    }
}

TEST_F(TaggedFieldTest, LongTextIsCutTo4094AndTheRestSkipped) {
    std::string text(5000, 'x');
    // A repeating alphabet, unlike a run of one letter, shows whether the kept part starts at the
    // right place.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    Write([&](fw::Archive& ar) {
        WriteTextField(ar, 'n', text);
        WriteByteField(ar, 'b', 3);
        EndRecord(ar);
    });
    fw::File file(m_path, fw::File::modeRead);
    fw::Archive ar(file, fw::Archive::load);
    TaggedFieldReader reader(ar);
    Field f;
    ASSERT_TRUE(reader.Next(f));
    EXPECT_EQ(std::string(f.Text), text.substr(0, 4094));
    // The 906 letters beyond the limit have to be consumed, or they would be read as tags before
    // field b is reached.
    ASSERT_TRUE(reader.Next(f));
    EXPECT_EQ(f.Letter, 'b');
    EXPECT_EQ(f.Long, 3u);
    EXPECT_FALSE(reader.Next(f));
}

TEST_F(TaggedFieldTest, ArraysAndSingleElementArraysGiveTheirValue) {
    const std::uint16_t six[] = {1, 2, 3, 400, 5, 6};
    const std::uint16_t one[] = {513};
    Bytes written = Write([&](fw::Archive& ar) {
        WriteShortArrayField(ar, 'd', six, 6);
        WriteShortArrayField(ar, 'e', one, 1);
        EndRecord(ar);
    });
    // Each array takes a tag, a count byte and two bytes for each element: 2 + 12 for six
    // elements, 2 + 2 for one, then the end byte, 19 in all.
    EXPECT_EQ(written.size(), 2u + 12 + 2 + 2 + 1);
    // This replaces the arrays written above with types that the test builds by hand.
    Put({0x84, 2, 7,    8,                 // bytes
         0xC6, 1, 0x01, 0,   1,   0,       // one 32-bit value: 65537
         0xE7, 2, 'a',  0,   'b', 'c', 0,  // two texts
         0xE8, 1, 'x',  'y', 0,            // one text
         0});
    fw::File file(m_path, fw::File::modeRead);
    fw::Archive ar(file, fw::Archive::load);
    TaggedFieldReader reader(ar);
    Field f;
    ASSERT_TRUE(reader.Next(f));
    EXPECT_EQ(f.Type, 4);
    // With two elements the values are reached through the array pointer and Count.
    ASSERT_EQ(f.Count, 2u);
    EXPECT_EQ(f.Bytes[0], 7);
    EXPECT_EQ(f.Bytes[1], 8);
    ASSERT_TRUE(reader.Next(f));
    EXPECT_EQ(f.Letter, 'f');
    // An array of one also fills the plain value, so code expecting a single number can read
    // either form. The bytes 01 00 01 00 give 0x00010001, whose low half is the 1 found in Short.
    EXPECT_EQ(f.Long, 65537u);
    EXPECT_EQ(f.Short, 1);
    ASSERT_TRUE(reader.Next(f));
    ASSERT_EQ(f.Count, 2u);
    EXPECT_EQ((*f.Texts)[0], "a");
    EXPECT_EQ((*f.Texts)[1], "bc");
    ASSERT_TRUE(reader.Next(f));
    // The same holds for texts: one element is given as Text.
    EXPECT_EQ(std::string(f.Text), "xy");
    EXPECT_FALSE(reader.Next(f));

    // The arrays are written again because Put has overwritten the scratch file.
    Write([&](fw::Archive& out) {
        WriteShortArrayField(out, 'd', six, 6);
        WriteShortArrayField(out, 'e', one, 1);
        EndRecord(out);
    });
    fw::File back(m_path, fw::File::modeRead);
    fw::Archive in(back, fw::Archive::load);
    TaggedFieldReader readBack(in);
    ASSERT_TRUE(readBack.Next(f));
    EXPECT_EQ(f.Type, 5);
    ASSERT_EQ(f.Count, 6u);
    EXPECT_EQ(f.Shorts[3], 400);
    ASSERT_TRUE(readBack.Next(f));
    EXPECT_EQ(f.Long, 513u);
}

TEST_F(TaggedFieldTest, CutShortRecordsRaiseTheEndOfFileError) {
    // The end of the file never counts as the end of a record. In the second case the key is read
    // normally and the error comes on the next call, where a tag or the zero byte is due. The last
    // case promises three 16-bit elements, six bytes, and has three.
    const Bytes cases[] = {
        {},                  // no tag at all
        {0x1F, 0x05},        // no end byte
        {0x2C, 0x01},        // 16-bit value cut
        {0x4C, 1, 2, 3},     // 32-bit value cut
        {0x6E, 'a', 'b'},    // text without its end: the next tag fails
        {0xA4, 3, 1, 0, 2},  // array cut
    };
    for (const Bytes& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        Put(bytes);
        fw::File file(m_path, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load);
        TaggedFieldReader reader(ar);
        Field f;
        EXPECT_THROW(
            {
                while (reader.Next(f)) {
                }
            },
            fw::EndOfFileException);
    }
}

TEST_F(TaggedFieldTest, OneRecordOfEveryTypeReadsFieldByField) {
    // Letters a to h carry types 0 to 7 in turn. For h the tag is 7 << 5 | 8 = 0xE8.
    Put({0x01, 9,                             // a: byte
         0x22, 0x34, 0x12,                    // b: 16-bit
         0x43, 0x78, 0x56, 0x34, 0x12,        // c: 32-bit
         0x64, 'h',  'i',  0,                 // d: text
         0x85, 1,    200,                     // e: one byte
         0xA6, 2,    1,    0,    2,    0,     // f: two 16-bit values
         0xC7, 1,    0,    0,    0,    0x80,  // g: one 32-bit value
         0xE8, 1,    'o',  'k',  0,           // h: one text
         0x1F, 0x2A,                          // the key
         0});
    struct Expected {
        char letter;
        std::uint8_t type;
        std::uint32_t value;
        std::string text;
        std::size_t count;
    };
    // An array of one gives its element as the value, while the array of two gives 0 and has to be
    // read through its elements.
    const Expected expected[] = {
        {'a', 0, 9, "", 0},           {'b', 1, 0x1234, "", 0}, {'c', 2, 0x12345678, "", 0},
        {'d', 3, 0, "hi", 0},         {'e', 4, 200, "", 1},    {'f', 5, 0, "", 2},
        {'g', 6, 0x80000000u, "", 1}, {'h', 7, 0, "ok", 1},    {kKeyFieldLetter, 0, 42, "", 0},
    };
    fw::File file(m_path, fw::File::modeRead);
    fw::Archive ar(file, fw::Archive::load);
    TaggedFieldReader reader(ar);
    Field f;
    // One Field object serves the whole record, so the zero counts and empty texts expected after
    // an array or a text also show that Next resets them.
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.letter);
        ASSERT_TRUE(reader.Next(f));
        EXPECT_EQ(f.Letter, e.letter);
        EXPECT_EQ(f.Type, e.type);
        EXPECT_EQ(f.Long, e.value);
        EXPECT_EQ(std::string(f.Text), e.text);
        EXPECT_EQ(f.Count, e.count);
    }
    EXPECT_FALSE(reader.Next(f));
    // The end byte has been consumed, which leaves the archive at the start of whatever record
    // might follow.
    EXPECT_TRUE(ar.AtEnd());
}

TEST_F(TaggedFieldTest, EachReaderOwnsItsBuffers) {
    // Two files read side by side: a field read from one stays whole while the other reads.
    const std::string first = m_path;
    // Both files have the same layout, a text and then an array of two, but different contents, so
    // a shared buffer would show up as the other file's values.
    Put({0x6E, 'f', 'i', 'r', 's', 't', 0, 0xA5, 2, 1, 0, 2, 0, 0});
    const std::string second = m_path + "_2";
    {
        fw::File out(second, fw::File::modeWrite | fw::File::modeCreate);
        const Bytes bytes{0x6E, 's', 'e', 'c', 'o', 'n', 'd', 0, 0xA5, 2, 7, 0, 8, 0, 0};
        out.Write(bytes.data(), bytes.size());
    }
    fw::File a(first, fw::File::modeRead), b(second, fw::File::modeRead);
    fw::Archive arA(a, fw::Archive::load), arB(b, fw::Archive::load);
    TaggedFieldReader readerA(arA), readerB(arB);
    Field fa, fb;
    ASSERT_TRUE(readerA.Next(fa));
    ASSERT_TRUE(readerB.Next(fb));
    // Checked only after the second reader has moved, when a buffer common to both would already
    // have been overwritten.
    EXPECT_EQ(std::string(fa.Text), "first");
    EXPECT_EQ(std::string(fb.Text), "second");
    ASSERT_TRUE(readerA.Next(fa));
    ASSERT_TRUE(readerB.Next(fb));
    // The sums are 1 + 2 and 7 + 8.
    EXPECT_EQ(fa.Shorts[0] + fa.Shorts[1], 3);
    EXPECT_EQ(fb.Shorts[0] + fb.Shorts[1], 15);
    // TearDown removes only m_path, so the test has to delete its second file.
    std::filesystem::remove(second);
}

// The peal file's texts run to their zero byte and the file's end inside one is damage.
TEST_F(TaggedFieldTest, TextsEndingOnlyAtZeroKeepEveryOtherByte) {
    // The first member makes zero the only byte that ends a text; the second is the greatest
    // length kept.
    const TextRule zeroEnded{true, 4095};
    struct Case {
        const char* name;
        Bytes bytes;
        std::string text;
    };
    // Under this rule a leading control byte would be kept and a high byte is content. Several
    // cases put the special byte well into the text, so that a reader which looks only at the
    // start of a text for characters needing conversion would fail.
    const Case cases[] = {
        {"control and high bytes belong to the text",
         {0x6E, 'a', 0x05, 'b', 0x7F, 0},
         "a\x05"
         "b\x7F"},
        {"a raw high byte is read as its character", {0x6E, 'C', 'a', 'f', 0xE9, 0}, "Caf\u00e9"},
        {"references are read", {0x6E, 'Z', 'o', '&', '#', '2', '3', '5', ';', 0}, "Zo\u00eb"},
        {"a leading zero gives the empty text", {0x6E, 0}, ""},
        {"a reference past the first words is read",
         {0x6E, 'T', 'h', 'e', ' ', 'p', 'e', 'a', 'l', ' ', 'o',
          'f',  ' ', 'Z', 'o', '&', '#', '2', '3', '5', ';', 0},
         "The peal of Zo\u00eb"},
        {"a raw high byte past the first words is read",
         {0x6E, 'T', 'h', 'e', ' ', 'C', 'a', 'f', 'e', ' ', 'C', 'a', 'f', 0xE9, 0},
         "The Cafe Caf\u00e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = c.bytes;
        // The cases end with the zero of the text; this one ends the record.
        bytes.push_back(0);
        Put(bytes);
        fw::File file(m_path, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load);
        TaggedFieldReader reader(ar, zeroEnded);
        Field f;
        ASSERT_TRUE(reader.Next(f));
        EXPECT_EQ(std::string(f.Text), c.text);
        EXPECT_FALSE(reader.Next(f));
        EXPECT_TRUE(ar.AtEnd());
    }

    Put({0x6E, 'a', 'b'});  // cut inside the text
    fw::File file(m_path, fw::File::modeRead);
    fw::Archive ar(file, fw::Archive::load);
    TaggedFieldReader reader(ar, zeroEnded);
    Field f;
    // Here the call reading the text fails itself. Under the default rule the same bytes give "ab"
    // and the error comes only with the next tag.
    EXPECT_THROW(reader.Next(f), fw::EndOfFileException);
}

TEST_F(TaggedFieldTest, ATextIsKeptToItsRulesLimitAndTheRestSkipped) {
    struct Case {
        TextRule rule;
        std::size_t length;
        std::size_t kept;
    };
    // Each rule is tried at its limit and one past it, where the first byte is dropped; 6000
    // checks a longer part to skip.
    const Case cases[] = {
        {{false, kMaxFieldText}, kMaxFieldText, kMaxFieldText},
        {{false, kMaxFieldText}, kMaxFieldText + 1, kMaxFieldText},
        {{true, 4095}, 4095, 4095},
        {{true, 4095}, 4096, 4095},
        {{true, 4095}, 6000, 4095},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Bytes bytes{0x6E};
        for (std::size_t i = 0; i < c.length; ++i) bytes.push_back(static_cast<std::uint8_t>('a' + i % 26));
        // The text's end byte is followed by field b with the value 9 and the end of the record,
        // to prove that the skipping stops in the right place.
        bytes.insert(bytes.end(), {0, 0x02, 9, 0});
        Put(bytes);
        fw::File file(m_path, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load);
        TaggedFieldReader reader(ar, c.rule);
        Field f;
        ASSERT_TRUE(reader.Next(f));
        EXPECT_EQ(f.Text.size(), c.kept);
        // The expected text starts after the tag byte at index 0.
        EXPECT_EQ(std::string(f.Text),
                  std::string(bytes.begin() + 1, bytes.begin() + 1 + static_cast<std::ptrdiff_t>(c.kept)));
        ASSERT_TRUE(reader.Next(f));
        EXPECT_EQ(f.Letter, 'b');
        EXPECT_EQ(f.Byte, 9);
        EXPECT_FALSE(reader.Next(f));
    }
}

// Texts are scanned in the archive's buffer: one that runs over a refill, ends at its
// edge or is cut to its limit there reads as it does from one large buffer, under both
// rules, and a field read after a text or an array carries nothing of it.
TEST_F(TaggedFieldTest, FieldsReadTheSameWhereverTheArchivesBufferEnds) {
    // Holds copies of what a Field showed, so that results can be compared after the reader and
    // its archive are gone.
    struct Read {
        char letter;
        std::uint8_t type;
        std::uint32_t value;
        std::string text;
        std::size_t count;
        bool arrays;  // any array pointer set
    };
    // Reads the whole record from the scratch file through an archive with the given buffer size.
    // It relies on the record's end byte to finish its loop, so it cannot serve for the second set
    // of bytes below.
    auto readAll = [&](const TextRule& rule, std::size_t bufferSize) {
        fw::File file(m_path, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load, bufferSize);
        TaggedFieldReader reader(ar, rule);
        std::vector<Read> fields;
        Field f;
        while (reader.Next(f))
            fields.push_back({f.Letter, f.Type, f.Long, std::string(f.Text), f.Count,
                              f.Bytes || f.Shorts || f.Longs || f.Texts});
        return fields;
    };
    auto letters = [](std::size_t n, char first) {
        std::string t;
        for (std::size_t i = 0; i < n; ++i) t.push_back(static_cast<char>(first + static_cast<int>(i % 26)));
        return t;
    };
    // Zero-ended texts of every length from 0 to 40 and one cut at a limit of 30, each
    // followed by an array and a number; then the list rule's ends: a zero, a high byte,
    // a control byte after a leading one, and the end of the file.
    const TextRule zeroEnded{true, 30};
    Bytes peal;
    for (std::size_t n = 0; n <= 40; ++n) {
        peal.push_back(0x6E);
        for (char c : letters(n, 'a')) peal.push_back(static_cast<std::uint8_t>(c));
        if (n % 3 == 0) peal.push_back(0x05);  // kept: only the zero ends the text
        // After the text's zero come an array holding 1 and 2 and then field b with the value n,
        // which gives three fields for each length.
        peal.insert(peal.end(), {0, 0xA5, 2, 1, 0, 2, 0, 0x02, static_cast<std::uint8_t>(n)});
    }
    peal.push_back(0);
    Put(peal);
    // The large buffer gives the reference result, which is checked by itself before the small
    // buffers are compared with it.
    const std::vector<Read> whole = readAll(zeroEnded, 64 * 1024);
    ASSERT_EQ(whole.size(), 41u * 3);
    // Fields come in threes, so the text for length 40 is at index 120; the limit of 30 has cut
    // it.
    EXPECT_EQ(whole[3 * 40].text, letters(30, 'a'));
    // This is the number that follows a text and an array. It must show neither the earlier text
    // nor the count or pointers of the array.
    EXPECT_EQ(whole[3 * 39 + 2].count, 0u);
    EXPECT_FALSE(whole[3 * 39 + 2].arrays);
    EXPECT_EQ(whole[3 * 39 + 2].text, "");
    // Growing the buffer one byte at a time moves the refill points across the tags, texts, end
    // bytes and arrays.
    for (std::size_t size = 16; size <= 48; ++size) {
        SCOPED_TRACE(size);
        const std::vector<Read> small = readAll(zeroEnded, size);
        ASSERT_EQ(small.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(small[i].text, whole[i].text) << i;
            EXPECT_EQ(small[i].value, whole[i].value) << i;
            EXPECT_EQ(small[i].count, whole[i].count) << i;
        }
    }

    Bytes list;
    for (std::size_t n = 1; n <= 40; ++n) {
        list.push_back(0x6E);
        if (n % 4 == 0) list.push_back(0x03);  // a leading control byte, skipped
        for (char c : letters(n, 'A')) list.push_back(static_cast<std::uint8_t>(c));
        // Odd lengths end with a zero and even ones with a high byte, so both kinds of end meet
        // the edges of the buffer.
        list.push_back(n % 2 ? 0x00 : 0xC1);  // ends the text, taken with it
        list.insert(list.end(), {0x02, static_cast<std::uint8_t>(n)});
    }
    // The last text has no end byte and runs to the end of the file, which this rule accepts as
    // the end of a text.
    list.push_back(0x6E);
    for (char c : letters(37, 'a')) list.push_back(static_cast<std::uint8_t>(c));  // to the end
    Put(list);
    const TextRule listRule{false, 25};
    const std::vector<Read> listWhole = [&] {
        fw::File file(m_path, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load);
        TaggedFieldReader reader(ar, listRule);
        std::vector<Read> fields;
        Field f;
        // There is no end byte for the record, so the fields are counted: 40 texts with a number
        // each, and the final text, make 81.
        for (int i = 0; i < 81; ++i) {
            reader.Next(f);
            fields.push_back({f.Letter, f.Type, f.Long, std::string(f.Text), f.Count, false});
        }
        EXPECT_TRUE(ar.AtEnd());
        // The final text was returned without an error; asking for one more tag is what fails.
        EXPECT_THROW(reader.Next(f), fw::EndOfFileException);
        return fields;
    }();
    EXPECT_EQ(listWhole[0].text, "A");
    // Fields come in pairs here, so index 6 is the text for length 4, the first with a leading
    // control byte. That byte is missing from the result.
    EXPECT_EQ(listWhole[2 * 3 + 0].text, "ABCD");
    EXPECT_EQ(listWhole[2 * 39].text, letters(25, 'A'));
    EXPECT_EQ(listWhole[2 * 39 + 1].value, 40u);
    // The unended text has 37 letters and is cut to 25 like the others, with the rest of the file
    // consumed.
    EXPECT_EQ(listWhole[80].text, letters(25, 'a'));
    for (std::size_t size = 16; size <= 48; ++size) {
        SCOPED_TRACE(size);
        fw::File file(m_path, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load, size);
        TaggedFieldReader reader(ar, listRule);
        Field f;
        for (std::size_t i = 0; i < listWhole.size(); ++i) {
            ASSERT_TRUE(reader.Next(f));
            EXPECT_EQ(std::string(f.Text), listWhole[i].text) << i;
            EXPECT_EQ(f.Long, listWhole[i].value) << i;
        }
        EXPECT_TRUE(ar.AtEnd());
    }
}

// Number fields are read in place from the buffer when the longest of them fits in what
// it holds, and byte by byte otherwise: numbers of every width and arrays of 0, 1, 2 and
// 255 elements read the same wherever the buffer ends, each array with every element.
TEST_F(TaggedFieldTest, NumberFieldsReadTheSameInPlaceAndAcrossTheBuffersEnd) {
    // Elements of both widths are kept as 32-bit values, so one comparison serves for either type
    // of array.
    struct Read {
        char letter;
        std::uint8_t type;
        std::uint32_t value;
        std::vector<std::uint32_t> elements;
    };
    Bytes record;
    std::vector<Read> expected;
    // Adds one number field to the record and to the expected results together, so the two stay in
    // step. Types 0, 1 and 2 take 1, 2 and 4 bytes, low byte first: type 1 with 0x8000 is stored
    // as 00 80.
    auto number = [&](std::uint8_t type, char letter, std::uint32_t value) {
        record.push_back(static_cast<std::uint8_t>((type << 5) | (letter & 0x1F)));
        for (int i = 0; i < (type == 0 ? 1 : type == 1 ? 2 : 4); ++i)
            record.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        expected.push_back({letter, type, value, {}});
    };
    // Adds an array in the same way. The count is stored in one byte, so 255 elements is the most
    // it can describe.
    auto array = [&](std::uint8_t type, char letter, std::size_t n, std::uint32_t seed) {
        record.push_back(static_cast<std::uint8_t>((type << 5) | (letter & 0x1F)));
        record.push_back(static_cast<std::uint8_t>(n));
        Read read{letter, type, 0, {}};
        for (std::size_t i = 0; i < n; ++i) {
            // Steps of 257 change both bytes of a 16-bit element: from 40000, or 0x9C40, the next
            // is 0x9D41. The step for 32-bit elements changes their lowest and highest bytes, so
            // an element taken from the wrong offset does not match.
            const std::uint32_t v = type == 5 ? (seed + 257 * static_cast<std::uint32_t>(i)) & 0xFFFF
                                              : seed * 65599 + 16777259 * static_cast<std::uint32_t>(i);
            read.elements.push_back(v);
            for (int b = 0; b < (type == 5 ? 2 : 4); ++b)
                record.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
        }
        // Only an array of one has a plain value; for 0, 2 or 255 elements the reader must give 0.
        read.value = n == 1 ? read.elements[0] : 0;
        expected.push_back(read);
    };
    for (std::uint32_t round = 0; round < 12; ++round) {
        // The numbers have their top bit set at each width, so a reader that extended the sign
        // would give a wrong value.
        number(0, 'a', 200 + round);
        number(1, 'w', 0x8000 + round);
        number(2, 'k', 0xFEDCBA98u - round);
        // Each round adds 1574 bytes, a length that is not a multiple of the smaller buffers, so
        // the same fields meet the buffer's end at different points from round to round.
        for (std::size_t n : {0u, 1u, 2u, 255u}) {
            array(5, 'r', n, 40000 + round);
            array(6, 'r', n, round + 1);
        }
    }
    record.push_back(0);
    Put(record);
    // The longest field is a tag, a count and 255 elements of 4 bytes, 1022 bytes in all. The
    // sizes therefore include one byte too few, an exact fit and one byte more, besides a tiny
    // buffer and one that holds the whole file of 18889 bytes.
    for (std::size_t size : {16u, 1000u, 1021u, 1022u, 1023u, 1030u, 4096u, 64u * 1024u}) {
        SCOPED_TRACE(size);
        fw::File file(m_path, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load, size);
        TaggedFieldReader reader(ar);
        std::vector<Read> got;
        Field f;
        while (reader.Next(f)) {
            Read read{f.Letter, f.Type, f.Long, {}};
            // The elements lie behind a different pointer for each width, so the type has to be
            // asked before indexing. Plain numbers have a Count of 0 and skip the loop.
            for (std::size_t i = 0; i < f.Count; ++i)
                read.elements.push_back(f.Type == 5 ? f.Shorts[i] : f.Longs[i]);
            // The narrow members must agree with Long on both ways of reading, in place and byte
            // by byte.
            EXPECT_EQ(f.Short, static_cast<std::uint16_t>(f.Long));
            EXPECT_EQ(f.Byte, static_cast<std::uint8_t>(f.Long));
            EXPECT_TRUE(f.Text.empty());
            got.push_back(read);
        }
        EXPECT_TRUE(ar.AtEnd());
        // This has to stop the test on a mismatch, as the loop below indexes both vectors with the
        // same number.
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].letter, expected[i].letter) << i;
            EXPECT_EQ(got[i].type, expected[i].type) << i;
            EXPECT_EQ(got[i].value, expected[i].value) << i;
            EXPECT_EQ(got[i].elements, expected[i].elements) << i;
        }
    }
}

}  // namespace
}  // namespace chimelog
