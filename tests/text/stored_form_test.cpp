/*
 * Checks the ASCII form in which texts are stored and its way back to UTF-8. EncodeStoredText
 * writes characters beyond ASCII as decimal references, and DecodeStoredText reads them, along
 * with raw bytes from older files. Size limits count stored bytes, so the functions that measure
 * and cut must agree with the encoder. Input from outside and the Unicode helpers underneath are
 * checked last.
 */
#include "text/stored_form.h"

#include <gtest/gtest.h>

#include <string>

#include "text/unicode_text.h"

namespace chimelog {
namespace {

// Names in several scripts with their stored forms: only bytes 0x20-0x7F, every
// character beyond ASCII as its decimal reference, '&' escaped only where it would
// begin one.
struct Stored {
    const char* text;
    const char* stored;
};
// "&#;" and "&#x41;" are not decimal references, so their '&' needs no escape. In "Smith &#38;#38;
// Sons" only the '&' is escaped, and decoding must take a single pass: a second one would turn the
// restored "&#38;" into a bare '&'.
constexpr Stored kNames[] = {
    {"Zo\u00eb Bront\u00eb", "Zo&#235; Bront&#235;"},
    {"J\u00fcrgen M\u00fcller", "J&#252;rgen M&#252;ller"},
    {"Se\u00e1n \u00d3 Briain", "Se&#225;n &#211; Briain"},
    {"\u0141ukasz \u0106wik", "&#321;ukasz &#262;wik"},
    {"\u00c6r\u00f8 S\u00f8rensen", "&#198;r&#248; S&#248;rensen"},
    {"\u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2", "&#915;&#953;&#974;&#961;&#947;&#959;&#962;"},
    {"\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432",
     "&#1048;&#1074;&#1072;&#1085; &#1055;&#1077;&#1090;&#1088;&#1086;&#1074;"},
    {"Smith &#38; Sons", "Smith &#38;#38; Sons"},
    {"Smith & Sons", "Smith & Sons"},
    {"&#", "&#"},
    {"&#;&#x41;", "&#;&#x41;"},
    {"\U0001F514 bell", "&#128276; bell"},
    {"Ancient Society of College Youths", "Ancient Society of College Youths"},
};

TEST(StoredForm, NamesInEveryScriptRoundTripThroughTheirStoredForm) {
    for (const Stored& n : kNames) {
        const std::string stored = EncodeStoredText(n.text);
        EXPECT_EQ(stored, n.stored) << n.text;
        EXPECT_TRUE(IsAsciiText(stored)) << n.text;
        // Where char is signed, a byte above 0x7F would be negative without the cast.
        for (char c : stored) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << n.text;
        EXPECT_EQ(DecodeStoredText(stored), n.text) << n.stored;
        EXPECT_EQ(StoredSize(n.text), stored.size());
    }
}

TEST(StoredForm, TextsOfTheOldCharactersAreTheirOwnStoredForm) {
    std::string all;
    // In this order '&' is followed by an apostrophe, so it begins no reference and stays
    // unescaped.
    for (int c = 0x20; c < 0x80; ++c) all += static_cast<char>(c);
    EXPECT_EQ(EncodeStoredText(all), all);
    EXPECT_EQ(DecodeStoredText(all), all);
    EXPECT_FALSE(NeedsDecoding(all));
    EXPECT_TRUE(NeedsDecoding("a&#1;"));
}

// The kept references each break one condition: 31, 127 and 150 are control characters, 55296 is
// the first surrogate and 1114112 is one past the last code point. Others lack the semicolon or
// hold a space or a sign.
TEST(StoredForm, ReferencesTypedIntoOldTextsReadAsCharacters) {
    // The one accepted change: a text that held "&#digits;" as typed characters.
    EXPECT_EQ(DecodeStoredText("Caf&#233;"), "Caf\u00e9");
    EXPECT_EQ(DecodeStoredText("AT&#38;T"), "AT&T");
    // What does not name a storable character stays as it was.
    for (const char* kept : {"&#0;", "&#31;", "&#127;", "&#150;", "&#55296;", "&#1114112;", "&#12345678;",
                             "&#12", "& #65;", "&#-5;"})
        EXPECT_EQ(DecodeStoredText(kept), kept);
    // Decoding gives NFC: e followed by a combining acute is é.
    EXPECT_EQ(DecodeStoredText("Caf&#101;&#769;"), "Caf\u00e9");
}

TEST(StoredForm, RawBytesOfOlderPealFilesReadAsUtf8OrWindows1252) {
    EXPECT_EQ(DecodeStoredText("Caf\xC3\xA9"), "Caf\u00e9");
    // 0xE9 followed by a space is not valid UTF-8, so the whole text is read as Windows-1252,
    // where 0x80 is the euro sign.
    EXPECT_EQ(DecodeStoredText("Caf\xE9 \x80"), "Caf\u00e9 \u20ac");
    EXPECT_EQ(DecodeStoredText("\xE9&#38;"), "\u00e9&");
}

TEST(StoredForm, CutsFallBetweenCharactersNeverInsideAReference) {
    const std::string name = "Bront\u00eb\u00eb";  // stored: "Bront&#235;&#235;" (17 bytes)
    // The limits run from nothing to one byte more than the whole stored text needs.
    for (std::size_t limit = 0; limit <= 18; ++limit) {
        const std::string stored = EncodeStoredText(name, limit);
        EXPECT_LE(stored.size(), limit);
        const std::string cut = CutToStoredSize(name, limit);
        // Cutting the text first and encoding it whole must give the same bytes as encoding under
        // the limit.
        EXPECT_EQ(EncodeStoredText(cut), stored) << limit;
        EXPECT_TRUE(name.starts_with(cut));
        EXPECT_TRUE(IsValidUtf8(cut));
    }
    // "Bront" takes 5 bytes and each reference 6, so the first ë needs a limit of 11 and the
    // second 17.
    EXPECT_EQ(EncodeStoredText(name, 10), "Bront");
    EXPECT_EQ(EncodeStoredText(name, 11), "Bront&#235;");
    EXPECT_EQ(CutToStoredSize(name, 16), "Bront\u00eb");
    EXPECT_EQ(CutToStoredSize("abcdef", 4), "abcd");
}

TEST(StoredForm, HtmlTextsCarryReferencesForAllButAscii) {
    // A plain '&' passes through, so this is no full escaping for HTML.
    EXPECT_EQ(AsciiWithReferences("Zo\u00eb & \u0141"), "Zo&#235; & &#321;");
    EXPECT_EQ(AsciiWithReferences("plain"), "plain");
}

TEST(TextFromOutside, Utf8WhenValidElseWindows1252InNfc) {
    EXPECT_EQ(TextFromOutside("Zo\xC3\xAB"), "Zo\u00eb");
    EXPECT_EQ(TextFromOutside("Zo\xEB"), "Zo\u00eb");
    // 0x93 cannot begin a UTF-8 character, so the text is read as Windows-1252. 0x81 has no
    // character there and becomes U+0081.
    EXPECT_EQ(TextFromOutside("\x93quoted\x94 \x80 \x81"), "\u201cquoted\u201d \u20ac \u0081");
    EXPECT_EQ(TextFromOutside("Zoe\xCC\x88"), "Zo\u00eb");  // decomposed, composed
    EXPECT_EQ(TextFromOutside("plain"), "plain");
}

TEST(UnicodeText, CharactersAreCountedAndCutAsCodePoints) {
    // The text has 8 code points but 13 bytes, as ë and the four Cyrillic letters take two each.
    EXPECT_EQ(CharCount("Zo\u00eb \u0418\u0432\u0430\u043d"), 8u);
    EXPECT_EQ(CharPrefixSize("\u0141uk", 1), 2u);
    // A count beyond the end gives the whole size.
    EXPECT_EQ(CharPrefixSize("ab", 5), 2u);
    EXPECT_EQ(FirstCharacter("\u0106wik"), "\u0106");
    // The result is the byte offset where the last character starts, not its index or its last
    // byte; an empty text gives 0.
    EXPECT_EQ(LastCharacterAt("Bront\u00eb"), 5u);
    EXPECT_EQ(LastCharacterAt(""), 0u);
}

}  // namespace
}  // namespace chimelog
