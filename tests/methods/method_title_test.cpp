/*
 * Checks three ways of splitting a method's description into name, class, stage, flags and count:
 * from one title, from an abbreviated entry in three columns, and from parts given separately.
 * Each test is a table of inputs and expected MethodParts run through one function. PrintTo sits
 * in the namespace of MethodParts because GoogleTest finds it by argument-dependent lookup, and it
 * widens the stage, which would otherwise print as a character. The functions read some inputs
 * differently, so a row holds for its own table alone.
 */
#include "methods/method_title.h"

#include <gtest/gtest.h>

#include <ostream>

namespace chimelog {
// Printed by failing checks.
void PrintTo(const MethodParts& p, std::ostream* out) {
    *out << "{\"" << p.Name << "\", class " << p.Class << ", stage " << unsigned(p.Stage) << ", spliced "
         << p.Spliced << ", little " << p.Little << ", count " << p.Count << "}";
}
}  // namespace chimelog

namespace {

using namespace chimelog;

// The count comes last here, while test::MakeMethod takes it before spliced and little, so
// arguments cannot be copied between the two. The defaults stand for one method with neither flag.
MethodParts P(std::string name, std::uint16_t cls, std::uint8_t stage, std::uint16_t spliced = 0,
              std::uint16_t little = 0, std::uint16_t count = 1) {
    return MethodParts{std::move(name), cls, stage, spliced, little, count};
}

TEST(MethodPartsFromTitle, ReadsNameClassStageAndCount) {
    // A pair of neighbouring stages is held as 128 plus the higher one: Doubles and Minor give 128
    // + 6 = 134. Little sets its flag when a name stands before it, as in Cambridge Little
    // Surprise Major, but becomes the name in Little Bob Major, where nothing else is left.
    struct Case {
        // A bracket with a number of methods becomes the count, with or without a name; other
        // brackets, such as (No. 2), end up in the name.
        const char* title;
        MethodParts parts;
    } cases[] = {
        {"Cambridge Surprise Major", P("Cambridge", 4, 8)},
        {"  Cambridge Surprise Major  ", P("Cambridge", 4, 8)},
        {"Grandsire Triples", P("Grandsire", 0, 7)},
        {"Plain Bob Doubles and Minor", P("Plain Bob", 0, 134)},  // no class word after a pair
        {"Plain Bob Doubles & Minor", P("Plain Bob", 0, 134)},
        {"Spliced Surprise Major (8 methods)", P("", 4, 8, 1, 0, 8)},
        {"Spliced Surprise Major (8 METHODS)", P("", 4, 8, 1, 0, 8)},
        {"Little Bob Major", P("Little", 2, 8)},
        {"Cambridge Little Surprise Major", P("Cambridge", 4, 8, 0, 1)},
        {"Yorkshire Surprise Major (No. 2)", P("Yorkshire (No. 2)", 4, 8)},
        {"Grandsire and Stedman Triples", P("Grandsire and Stedman", 0, 7)},
        {"Minor and Doubles", P("", 0, 134)},
        {"Bob Major and Maximus", P("Bob Major and", 0, 12)},  // not neighbours
        {"Bob Major & Maximus", P("Bob Major and", 0, 12)},
        {"St. Clement's College Bob Minor", P("St Clement's College", 2, 6)},
        {"St Clements College Bob Minor", P("St Clement's College", 2, 6)},
        {"Major", P("", 0, 8)},
        {"Kent Treble Bob Major", P("Kent", 3, 8)},
        {"Oxford Treble Place Major", P("Oxford", 6, 8)},
        {"Spliced Treble Bob Minor (3 methods)", P("", 3, 6, 1, 0, 3)},
        {"Doubles (3 methods)", P("", 0, 5, 0, 0, 3)},
        {"Cambridge and Yorkshire Surprise Major (2 methods)", P("Cambridge and Yorkshire", 4, 8, 0, 0, 2)},
        {"Surprise Major (mixed)", P("(mixed)", 4, 8)},
        // A last word that is no stage stays in the name, with stage 0.
        {"Stedman", P("Stedman", 0, 0)},
        {"Cambridge Surprise", P("Cambridge", 4, 0)},
        {"", P("", 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(MethodPartsFromTitle(c.title), c.parts) << c.title;
}

TEST(MethodPartsFromAbbreviation, ReadsClassAbbreviationsAndCounts) {
    struct Case {
        // The class may be a trailing abbreviation, with or without full stops, or the written
        // word. A longer form has to win over a shorter one: Ashtead T D is class 11, not class 5
        // with the name Ashtead T. Full stops alone make no class, so St. Albans and X. Y. stay
        // whole with class 0.
        const char* method;
        const char* stage;
        // Gives the count of a spliced entry that has no name, so (8m) means 8. A bracket without
        // a number, such as (mixed), becomes the name and the count stays 1.
        const char* detail;
        MethodParts parts;
    } cases[] = {
        {"Cambridge S.", "Major", "", P("Cambridge", 4, 8)},
        {"Kent T.B.", "Royal", "", P("Kent", 3, 10)},
        {"Kent T. B.", "Royal", "", P("Kent", 3, 10)},
        {"Bristol S", "Maximus", "", P("Bristol", 4, 12)},
        {"Stedman", "Triples", "", P("Stedman", 0, 7)},
        {"Spliced S.", "Major", "(8m) Cambridge, Yorkshire", P("", 4, 8, 1, 0, 8)},
        {"Spliced S.", "Major", "(8 m)", P("", 4, 8, 1, 0, 8)},
        {"Spliced S.", "Major", "(mixed) Cambridge", P("(mixed)", 4, 8, 1)},
        {"Spliced S.", "Major", "(8M): Cambridge", P("", 4, 8, 1, 0, 8)},
        {"Cambridge S.", "Major", "(8m)", P("Cambridge", 4, 8)},  // a named method takes no count
        {"Ashtead T D", "Major", "", P("Ashtead", 11, 8)},
        {"Ashtead TD", "Major", "", P("Ashtead", 11, 8)},
        {"Ashtead D", "Major", "", P("Ashtead", 5, 8)},
        {"Ashtead D.", "Major", "", P("Ashtead", 5, 8)},
        {"Kent TB", "Major", "", P("Kent", 3, 8)},
        {"Oxford T.P.", "Major", "", P("Oxford", 6, 8)},
        {"Double Norwich Court B.", "Major", "", P("Double Norwich Court", 2, 8)},
        {"Sandal A.", "Minor", "", P("Sandal", 7, 6)},
        {"St. Albans", "Major", "", P("St. Albans", 0, 8)},
        {"St. Albans S.", "Major", "", P("St. Albans", 4, 8)},
        {"London No.3 S.", "Royal", "", P("London No.3", 4, 10)},
        {"X. Y.", "Major", "", P("X. Y.", 0, 8)},
        {"Cambridge Surprise", "Major", "", P("Cambridge", 4, 8)},
        {"Kent Treble Bob", "Major", "", P("Kent", 3, 8)},
        {"Plain Bob", "Minor", "", P("Plain", 2, 6)},
        {"Bristol Little S.", "Major", "", P("Bristol", 4, 8, 0, 1)},
        {"Jacobob", "Major", "", P("Jacobob", 0, 8)},  // "Bob" counts only as a whole word
        {"100% S.", "Major", "", P("100%", 4, 8)},
        {"Grandsire", "Sing", "", P("Grandsire Sing", 0, 0)},  // an unknown stage stays in the name
    };
    for (const Case& c : cases)
        EXPECT_EQ(MethodPartsFromAbbreviation(c.method, c.stage, c.detail), c.parts)
            << c.method << " / " << c.stage << " / " << c.detail;
}

TEST(MethodPartsFromParts, StripsClassWordsAndFindsTheClass) {
    struct Case {
        // A count of 0 is taken as 1, as the last row shows. The count also settles how a bare
        // Little Bob reads: with 1, Little becomes the name; with 3, the name stays empty and the
        // little flag is set.
        unsigned count;
        const char* name;
        // Case is ignored, and a known class is found among other words, as Hybrid is in the
        // Zanussi row. Spliced and Little here set their flags. A text with no known class, such
        // as Odd, gives class 0 and leaves the name as it is.
        const char* cls;
        const char* stage;
        MethodParts parts;
    } cases[] = {
        {1, "Cambridge", "Surprise", "Major", P("Cambridge", 4, 8)},
        {1, "Cambridge Surprise", "", "Major", P("Cambridge", 4, 8)},
        {1, "Kent Treble Bob", "", "Major", P("Kent Treble", 2, 8)},  // "Bob" is tried first
        {1, "Kent", "treble bob", "Major", P("Kent", 3, 8)},
        {8, "", "Spliced Surprise", "Major", P("", 4, 8, 1, 0, 8)},
        {1, "Zanussi", "Unnamed Asymmetric Single-hunt Hybrid", "Royal", P("Zanussi", 8, 10)},
        {1, "Bristol", "Little Surprise", "Major", P("Bristol", 4, 8, 0, 1)},
        {1, "", "Little Bob", "Major", P("Little", 2, 8)},
        {3, "", "Little Bob", "Major", P("", 2, 8, 0, 1, 3)},
        {1, "Bristol Little", "Surprise", "Major", P("Bristol", 4, 8, 0, 1)},
        {1, "Stedman", "", "Caters", P("Stedman", 0, 9)},
        {1, "Double Oxford", "Place", "Minor", P("Double Oxford", 1, 6)},
        {1, "Double Oxford Place", "", "Minor", P("Double Oxford", 1, 6)},
        {1, "Stedman", "Slow Course", "Triples", P("Stedman", 9, 7)},
        {1, "Norwich", "TREBLE DODGING", "Minor", P("Norwich", 11, 6)},
        {1, "Grandsire", "Odd", "Triples", P("Grandsire", 0, 7)},
        {1, "Plain Bob", "", "Doubles & Minor", P("Plain", 2, 134)},
        {0, "Grandsire", "", "Triples", P("Grandsire", 0, 7)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MethodPartsFromParts(static_cast<std::uint16_t>(c.count), c.name, c.cls, c.stage), c.parts)
            << c.name << " / " << c.cls << " / " << c.stage;
}

}  // namespace
