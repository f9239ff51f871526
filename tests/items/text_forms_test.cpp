// The pure texts of the reference items: tenor weights, grid references, the
// working names of associations, dedication and person texts, stored texts and the
// order of the collate's walk.
#include <gtest/gtest.h>

#include "items/association.h"
#include "items/dedication.h"
#include "items/grid_ref.h"
#include "items/person.h"
#include "items/steeplex_collate.h"
#include "items/stored_text.h"
#include "items/tenor_text.h"

namespace chimelog {
namespace {

// A hundredweight is 112 pounds and a quarter 28, so 2771 is 24 * 112 + 2 * 28 + 27 and the full
// form gives 24-2-27 exactly, while the other two forms round.
TEST(TenorText, WritesTheThreeForms) {
    struct Row {
        std::uint16_t pounds;
        const char* cql;
        const char* shortText;
        const char* cwt;
    };
    // The rows sit on both sides of the rounding points. The short form stays in pounds up to 83,
    // then takes the nearest hundredweight with a half going up: 167 gives 1, 168 gives 2. The cwt
    // form takes the nearest quarter, 14 odd pounds going up: 2701 is 24 cwt and 13 pounds and
    // stays at 24, 2702 becomes 24 1/4.
    const Row rows[] = {
        {0, "0-0-0", "0lb", "0 cwt"},          {56, "0-2-0", "56lb", "0 1/2 cwt"},
        {83, "0-2-27", "83lb", "0 3/4 cwt"},   {84, "0-3-0", "1", "0 3/4 cwt"},
        {167, "1-1-27", "1", "1 1/2 cwt"},     {168, "1-2-0", "2", "1 1/2 cwt"},
        {2771, "24-2-27", "25", "24 3/4 cwt"}, {2744, "24-2-0", "25", "24 1/2 cwt"},
        {2701, "24-0-13", "24", "24 cwt"},     {2702, "24-0-14", "24", "24 1/4 cwt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pounds);
        EXPECT_EQ(TenorCqlText(r.pounds), r.cql);
        EXPECT_EQ(TenorShortText(r.pounds), r.shortText);
        EXPECT_EQ(TenorCwtText(r.pounds), r.cwt);
    }
}

TEST(TenorText, ParsesHundredweightQuartersAndPounds) {
    struct Row {
        const char* text;
        std::uint16_t pounds;
    };
    // 300 wraps to 300 - 256 = 44 hundredweight. An empty first part counts as 0, so -2-3 is 2 *
    // 28 + 3 = 59.
    const Row rows[] = {
        {"24-2-27", 2771}, {"24/2/27", 2771}, {"24:2:27", 2771}, {"24", 2688},
        {"24-2", 2744},    {"24-2/27", 2744},  // the second separator differs and ends the quarters
        {"300", 44 * 112},                     // each part is an 8-bit number
        {"", 0},           {"abc", 0},        {"24 cwt", 2688},  {"-2-3", 59},
    };
    for (const Row& r : rows) EXPECT_EQ(ParseTenor(r.text), r.pounds) << r.text;
}

TEST(TenorText, TheFullFormReadsBackToTheSameWeight) {
    // The bound is what an 8-bit hundredweight can carry: the last weight, 28671, is 255-3-27, and
    // a part of 256 would wrap to 0 when parsed.
    for (unsigned pounds = 0; pounds < 256 * 112; ++pounds)
        ASSERT_EQ(ParseTenor(TenorCqlText(static_cast<std::uint16_t>(pounds))), pounds);
}

TEST(GridRef, WritesAndReadsReferences) {
    struct Row {
        std::uint16_t e, n;
        const char* text;
    };
    // A lettered square is 1000 units wide and the digits are the remainders, padded to three:
    // 15450 and 7580 lie in column 15, row 7, with 450 and 580 left over. The first letter picks a
    // block of five by five squares, the second the square within it, both lettered from the top
    // left without I, so column 15, row 7 is TL.
    const Row rows[] = {
        {15450, 7580, "TL450580"}, {0, 0, "VV00"},  // no reference
        {15045, 7005, "TL045005"}, {1, 0, "VV001000"}, {24999, 24999, "EE999999"}, {3000, 12000, "LO000000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(GridRefText(r.e, r.n), r.text);
        EXPECT_EQ(ParseGridRef(r.text), (GridRef{r.e, r.n}));
    }
}

// A sample of the grid: the steps 7 and 997 share no factor with 1000, so the digits keep
// changing, and the northings still touch all 25 rows.
TEST(GridRef, EveryPointOfTheGridReadsBack) {
    for (unsigned e = 0; e < 25000; e += 7)
        for (unsigned n = 0; n < 25000; n += 997) {
            auto ref =
                ParseGridRef(GridRefText(static_cast<std::uint16_t>(e), static_cast<std::uint16_t>(n)));
            ASSERT_EQ(ref, (GridRef{static_cast<std::uint16_t>(e), static_cast<std::uint16_t>(n)}))
                << e << " " << n;
        }
}

TEST(GridRef, LowerCaseIsReadAsCapitalsAndOtherTextGivesNoReference) {
    EXPECT_EQ(ParseGridRef("tl450580"), (GridRef{15450, 7580}));
    EXPECT_EQ(ParseGridRef("Tl450580"), (GridRef{15450, 7580}));
    // These fail on a letter the grid does not use, a digit where a letter belongs, or too little
    // text. The result equals the point 0, 0, so a caller cannot tell bad text from that corner.
    for (const char* text : {"IL450580", "T1450580", "12345678", "T", "", "?V000000"})
        EXPECT_EQ(ParseGridRef(text), GridRef{}) << text;
    EXPECT_EQ(GridRefText(25000, 0)[0], '?');  // beyond the lettered squares
}

TEST(AssociationName, ShortensTypeWordsThatEndAWord) {
    struct Row {
        const char* text;
        const char* name;
    };
    // A type word shrinks to its capital when no letter follows it: Guildford and Societys stay
    // whole, while the hyphen in Guild-Association ends a word. Text in capitals comes out in the
    // same mixed case as its ordinary spelling.
    const Row rows[] = {
        {"Oxford Diocesan Guild", "Oxford D G"},
        {"Guildford Diocesan Guild", "Guildford D G"},
        {"ANCIENT SOCIETY OF COLLEGE YOUTHS", "Ancient S of College Y"},
        {"Ancient Society of College Youths", "Ancient S of College Y"},
        {"Yorkshire Association of Change Ringers", "Yorkshire A of Change R"},
        {"The Society of Royal Cumberland Youths", "the S of Royal Cumberland Y"},
        {"Cambridge University Guild", "Cambridge U G"},
        {"Guild of Devonshire Ringers", "G of Devonshire R"},
        {"Bellringers Society", "B S"},
        {"Societys", "Societys"},
        {"Guild-Association", "G-A"},
    };
    for (const Row& r : rows) EXPECT_EQ(AssociationWorkingName(r.text), r.name) << r.text;
    EXPECT_EQ(AssociationWords().size(), 9u);
    EXPECT_STREQ(AssociationWords()[0], "Association");
    EXPECT_STREQ(AssociationWords()[8], "Youths");
}

TEST(DedicationText, LongAndShortForms) {
    struct Row {
        int type, prefix;
        const char* name;
        const char* longText;
        const char* shortText;
    };
    // Type 1 names its church in the long form alone. Prefix 2 is written St in the long form and
    // S in the short, while SS and the keep one spelling.
    const Row rows[] = {
        {3, 2, "Mary", "Cathedral Church of St Mary", "Cathedral of S Mary"},
        {1, 2, "Mary", "the Church of St Mary", "S Mary"},
        {0, 3, "Holy Trinity", "the Holy Trinity", "the Holy Trinity"},
        {2, 1, "Peter & Paul", "Abbey Church of SS Peter & Paul", "Abbey of SS Peter & Paul"},
        {4, 0, "All Saints", "Parish Church of All Saints", "Parish of All Saints"},
        {5, 2, "Bene't", "Priory Church of St Bene't", "Priory of S Bene't"},
        {0, 0, "Mary", "Mary", "Mary"},
    };
    for (const Row& r : rows) {
        Dedication d;
        // One byte holds both choices, the prefix in the low two bits and the type above them:
        // type 3 with prefix 2 is stored as 14.
        d.ChurchKind = static_cast<std::uint8_t>(r.type * 4 + r.prefix);
        d.Name = r.name;
        EXPECT_EQ(DedicationText(d, true), r.longText);
        EXPECT_EQ(DedicationText(d, false), r.shortText);
        EXPECT_EQ(d.DisplayName(true), r.longText);
        EXPECT_EQ(d.DisplayName(false), r.shortText);
    }
}

// The five texts share one type, so the compiler will not notice two swapped arguments; the
// initials come last, after the suffix.
Person MakePerson(const char* title, const char* first, const char* surname, const char* suffix,
                  const char* initials, bool deceased = false) {
    Person p;
    p.Title = title;
    p.FirstNames = first;
    p.Surname = surname;
    p.Suffix = suffix;
    p.Initials = initials;
    p.Deceased = deceased;
    return p;
}

TEST(PersonText, NamesInitialsAndSgml) {
    Person rev = MakePerson("Rev", "John A", "Smith", "jnr", "JA");
    EXPECT_EQ(PersonName(rev), "Rev John A Smith (jnr)");
    // The key is the stored initials followed by the first letter of the surname, JA and S.
    EXPECT_EQ(InitialsKey(rev), "JAS");
    EXPECT_EQ(PersonSgml(rev), "<r>John A Smith<rt>Rev<ra>jnr");
    EXPECT_EQ(rev.DisplayName(true), "Rev John A Smith (jnr)");

    // Empty title and suffix take their brackets and their rt and ra tags with them.
    Person bare = MakePerson("", "", "Smith", "", "");
    EXPECT_EQ(PersonName(bare), " Smith");  // the space after the empty first names stays
    EXPECT_EQ(PersonSgml(bare), "<r> Smith");
    EXPECT_EQ(InitialsKey(bare), "S");

    // The mark for the dead depends on the form: a plus sign in the short one, a backslash and
    // hyphen in the long one.
    Person dead = MakePerson("", "John", "Smith", "", "J", true);
    EXPECT_EQ(dead.DisplayName(false), "+John Smith");
    EXPECT_EQ(dead.DisplayName(true), "\\-John Smith");
}

// The sign tells where the person stands relative to the search text: JBS sorts after JAS, and an
// empty text comes before a person with initials.
TEST(PersonText, CompareNameReadsInitialsThenTheSurnameLetter) {
    Person jas = MakePerson("", "John A", "Smith", "", "JA");
    Person jbs = MakePerson("", "John B", "Smith", "", "JB");
    EXPECT_EQ(jas.CompareName("JAS"), 0);
    EXPECT_EQ(jas.CompareName("jas"), 0);
    EXPECT_GT(jbs.CompareName("JAS"), 0);
    EXPECT_LT(jas.CompareName("JBS"), 0);
    EXPECT_GT(jas.CompareName(""), 0);
}

TEST(PersonText, CompareBySurnameThenListOrder) {
    Person a = MakePerson("", "Kate", "Able", "", "K");
    Person s = MakePerson("", "Anne", "Smith", "", "A");
    Person s2 = MakePerson("", "Bob", "smith", "", "B");
    // The surname outranks the initials: Able comes first although K sorts after A.
    EXPECT_LT(CompareBySurname(a, s), 0);
    EXPECT_LT(CompareBySurname(s, s2), 0);  // same surname ignoring case: then initials
    EXPECT_GT(CompareBySurname(s2, s), 0);
}

TEST(StoredText, ReplacesWhatARecordCannotHold) {
    EXPECT_EQ(StoredText("Plain text ~"), "Plain text ~");
    // The lone byte E9 is read as Latin-1, and tab, carriage return and line feed become one space
    // each, hence the two at the end.
    EXPECT_EQ(StoredText("Jos\xE9\tBrown\r\n"), "Jos\u00e9 Brown  ");
    // An e followed by a combining diaeresis is joined into the single letter.
    EXPECT_EQ(StoredText("Zoe\u0308"), "Zo\u00eb");
    EXPECT_EQ(StoredText(std::string(5000, 'x')).size(), 4094u);
}

TEST(CollateWalk, VisitsEveryKeyOnceInBitReversedOrder) {
    // The position's 14 bits are read backwards: 1 becomes the top bit, 8192, and 3 becomes 8192 +
    // 4096 = 12288. Neighbouring positions therefore land far apart in the list.
    EXPECT_EQ(CollateKey(1), 8192u);
    EXPECT_EQ(CollateKey(2), 4096u);
    EXPECT_EQ(CollateKey(3), 12288u);
    EXPECT_EQ(CollateKey(4), 2048u);
    EXPECT_EQ(CollateKey(16383), 16383u);
    std::vector<bool> seen(16384, false);
    for (unsigned position = 1; position < 16384; ++position) {
        ItemKey key = CollateKey(position);
        // Checked before the key is used as an index into seen, which has 16384 places.
        ASSERT_LT(key, 16384u);
        ASSERT_FALSE(seen[key]) << key;
        seen[key] = true;
    }
    // With 16383 different keys below 16384 and 0 not among them, the walk must have met all of 1
    // to 16383. Position 0 is left out because it would reverse to key 0.
    EXPECT_FALSE(seen[0]);
}

}  // namespace
}  // namespace chimelog
