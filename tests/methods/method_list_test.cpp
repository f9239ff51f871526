/*
 * Checks the method list as a store and as a lookup. A method can be asked for by title, by
 * abbreviation or by separate parts; each form returns the key of a matching entry, or adds an
 * entry and returns the new key. Most tests therefore compare keys to prove that two spellings
 * meet in one entry, and count the keys to prove that nothing extra was added. Since a failed
 * match changes the list, the order of lookups within a test matters. The remaining tests cover
 * text search, placeholders, redirects, reports, flushing and the import of dates.
 */
#include "methods/method_list.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/program_lists.h"
#include "methods/method_names.h"
#include "methods/method_title.h"
#include "refdb/reference_lists.h"
#include "support/scoped_lists.h"
#include "support/temp_folder.h"
#include "support/test_world.h"
#include "text/date.h"
#include "text/element_reader.h"

namespace {

using namespace chimelog;

// Gives each test its own list in a temporary folder, so keys and counts start afresh and no test
// sees the entries of another.
class MethodListTest : public ::testing::Test {
protected:
    // Flushes before reopening, so that changes still held in memory are in the files when they
    // are read again.
    void Reopen() {
        Methods().FlushList();
        m_lists.Reopen();
    }

    // Walks the list in its own order: NextKey(0) gives the first key and a result of 0 ends the
    // walk. The limit of 10000 turns a chain that loops back on itself into a failed count instead
    // of an endless test.
    static std::vector<ItemKey> KeysInOrder() {
        std::vector<ItemKey> keys;
        for (ItemKey k = Methods().NextKey(0); k != 0 && keys.size() < 10000; k = Methods().NextKey(k))
            keys.push_back(k);
        return keys;
    }

    // Places an entry under a chosen key without going through the lookups, for cases where the
    // key or an unusual field matters. The list takes ownership, and the returned reference lets a
    // test change the entry further.
    static CMethod& Put(ItemKey key, std::string name, std::uint16_t cls, std::uint8_t stage,
                        std::uint16_t count = 1) {
        auto m = std::make_unique<CMethod>(test::MakeMethod(std::move(name), cls, stage, count));
        // Taken before the move, because the pointer is empty afterwards. Moving a unique_ptr does
        // not move the object, so the reference still names the entry that was handed over.
        CMethod& placed = *m;
        Methods().PutItem(std::move(m), key);
        return placed;
    }

    // Must be declared before m_lists, which uses its path on construction. Members are destroyed
    // in reverse order, so the lists make their final flush while the folder still exists.
    fw::test::TempFolder m_folder;
    test::ScopedLists m_lists{m_folder.Path(), RegisterMethodList, test::ScopedLists::AtEnd::Flush};
};

// Real titles over every stage from Minimus to Maximus (and beyond) and every class.
// Each goes through the title form and comes back from FullName; where the rules
// change the text on purpose the row gives the new text and the rule.
TEST_F(MethodListTest, RealTitlesRoundTripThroughTheTitleForm) {
    // The stage column holds the stored code. A pair is 128 plus its higher stage: Doubles and
    // Minor is 128 + 6 = 134, Caters and Royal is 128 + 10 = 138. The class column is an index
    // into ClassNames, and rule is printed when the full name differs.
    struct Row {
        const char* title;
        unsigned stage;
        unsigned cls;
        const char* fullName;  // nullptr: the title itself
        const char* rule;
    } rows[] = {
        {"Plain Bob Minimus", 4, 2, nullptr, ""},
        {"Grandsire Doubles", 5, 0, nullptr, ""},
        {"Stedman Doubles", 5, 0, nullptr, ""},
        {"Plain Bob Doubles and Minor", 134, 0, nullptr, "after a pair of stages no class is looked for"},
        {"Tewkesbury Place Minor", 6, 1, nullptr, ""},
        {"Old Oxford Delight Minor", 6, 5, nullptr, ""},
        {"Berwick Alliance Minor", 6, 7, nullptr, ""},
        {"Westminster Treble Place Minor", 6, 6, nullptr, ""},
        {"Norwich Treble Dodging Minor", 6, 0, nullptr,
         "no class word in a title: the words stay in the name"},
        {"Erin Triples", 7, 0, nullptr, ""},
        {"Grandsire Triples", 7, 0, nullptr, ""},
        {"Stedman Slow Course Triples", 7, 0, nullptr,
         "no class word in a title: the words stay in the name"},
        {"Kent Treble Bob Major", 8, 3, nullptr, ""},
        {"Double Norwich Court Bob Major", 8, 2, nullptr, ""},
        {"Cambridge Surprise Major", 8, 4, nullptr, ""},
        {"Bristol Little Surprise Major", 8, 4, nullptr, ""},
        {"Little Bob Major", 8, 2, nullptr, ""},
        {"Wilkinson Plain Major", 8, 10, nullptr, ""},
        {"Zanussi Hybrid Major", 8, 8, nullptr, ""},
        {"Stedman Caters", 9, 0, nullptr, ""},
        {"London No.3 Surprise Royal", 10, 4, nullptr, ""},
        {"Yorkshire Surprise Royal", 10, 4, nullptr, ""},
        {"Grandsire Caters and Royal", 138, 0, nullptr, ""},
        {"Grandsire Cinques", 11, 0, nullptr, ""},
        {"Bristol Surprise Maximus", 12, 4, nullptr, ""},
        {"Little Bob Maximus", 12, 2, nullptr, ""},
        {"Cambridge Surprise Fourteen", 14, 4, nullptr, ""},
        {"Plain Bob Twenty-Two", 22, 2, nullptr, ""},
        {"Yorkshire Surprise Major (No. 2)", 8, 4, "Yorkshire (No. 2) Surprise Major",
         "a bracketed detail joins the name"},
        {"St. Clement's College Bob Minor", 6, 2, "St Clement's College Bob Minor",
         "every spelling of St Clement's is the one college name"},
        {"Minor and Doubles", 134, 0, "Doubles and Minor ",
         "a pair is named low stage first; an unnamed entry ends in a space"},
        {"Major", 8, 0, "Major ", "an unnamed entry ends in a space"},
    };
    // Runs parallel to rows, so keys[i] belongs to rows[i]. All rows share one list, so a new row
    // must not match an entry added by an earlier one, or the count after the loop comes out too
    // small.
    std::vector<ItemKey> keys;
    for (const Row& row : rows) {
        ItemKey key = FindOrAddMethodByTitle(Methods(), row.title);
        ASSERT_NE(key, 0u) << row.title;
        const CMethod* m = Methods().GetMethod(key);
        ASSERT_NE(m, nullptr) << row.title;
        // The full name is asked for with the stage and without the markers for dates and
        // redirects, which are no part of a title.
        EXPECT_EQ(FullName(*m, true, false), row.fullName ? row.fullName : row.title) << row.rule;
        EXPECT_EQ(m->Stage, row.stage) << row.title;
        EXPECT_EQ(m->Class, row.cls) << row.title;
        keys.push_back(key);
    }
    // Every title is a distinct entry, and a second pass finds each one again.
    EXPECT_EQ(KeysInOrder().size(), std::size(rows));
    // The expected text in a row can differ from its title, so the second pass looks up the
    // original title again: "Minor and Doubles" must find the entry that is shown as "Doubles and
    // Minor ".
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(FindOrAddMethodByTitle(Methods(), rows[i].title), keys[i]) << rows[i].title;
    EXPECT_EQ(KeysInOrder().size(), std::size(rows));

    // The list holds them in its order and reads them back after a flush.
    std::vector<std::string> names;
    // Full names are kept as strings, so the comparison after reopening does not rely on entry
    // objects from before it.
    for (ItemKey k : KeysInOrder()) names.push_back(FullName(*Methods().GetMethod(k), true, false));
    Reopen();
    std::vector<std::string> again;
    for (ItemKey k : KeysInOrder()) again.push_back(FullName(*Methods().GetMethod(k), true, false));
    EXPECT_EQ(again, names);
    // Equal names alone would not show that keys survive. Looking the titles up again proves that
    // each entry kept its key through the files.
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(FindOrAddMethodByTitle(Methods(), rows[i].title), keys[i]) << rows[i].title;
}

// The classes that titles never name come in by their class text.
TEST_F(MethodListTest, EveryClassComesBackFromFullName) {
    // The loop index is both the class code expected in the entry and the position of its text in
    // ClassNames.
    for (std::uint16_t cls = 0; cls < ClassNames.size(); ++cls) {
        ItemKey key = FindOrAddMethodByParts(Methods(), 1, "Test", ClassNames[cls], "Major");
        const CMethod* m = Methods().GetMethod(key);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Class, cls);
        // Class 0 adds no word to the full name, so the name and the stage stand next to each
        // other.
        std::string expected = cls == 0 ? "Test Major" : "Test " + std::string(ClassNames[cls]) + " Major";
        EXPECT_EQ(FullName(*m, true, false), expected);
    }
}

TEST_F(MethodListTest, MultiMethodTitlesFindOneEntryWhateverTheForm) {
    // The bracketed count goes into the method count and not into the name, which leaves an
    // unnamed entry. Its full name therefore has two spaces before "(8m)": one ends the unnamed
    // title and one separates the count.
    ItemKey spliced = FindOrAddMethodByTitle(Methods(), "Spliced Surprise Major (8 methods)");
    EXPECT_EQ(FullName(*Methods().GetMethod(spliced), true, false), "Spliced Surprise Major  (8m)");
    // The count comes from the start of the last argument. The method names after it do not make a
    // different entry.
    EXPECT_EQ(FindOrAddMethodByAbbreviation(Methods(), "Spliced S.", "Major", "(8m) Cambridge, Yorkshire"),
              spliced);
    EXPECT_EQ(FindOrAddMethodByParts(Methods(), 8, "", "Spliced Surprise", "Major"), spliced);
    // With 0 as the current entry a number is a count of methods, so "8" finds the unnamed entry
    // of eight.
    EXPECT_EQ(Methods().FindText("8", 0), spliced);
    EXPECT_EQ(Methods().FirstUnnamedWithCount(8), spliced);
    EXPECT_EQ(Methods().FirstUnnamedWithCount(7), 0u);

    // A named entry of several methods is found again too.
    ItemKey pair = FindOrAddMethodByTitle(Methods(), "Cambridge and Yorkshire Surprise Major (2 methods)");
    EXPECT_EQ(FindOrAddMethodByTitle(Methods(), "Cambridge and Yorkshire Surprise Major (2 methods)"), pair);
    // This entry has a name, so a single space stands before the count, against two in the unnamed
    // one above.
    EXPECT_EQ(FullName(*Methods().GetMethod(pair), true, false),
              "Cambridge and Yorkshire Surprise Major (2m)");
    EXPECT_EQ(KeysInOrder().size(), 2u);
}

TEST_F(MethodListTest, SpellingsOfOneNameFindOneEntry) {
    // Stops and apostrophes do not count when names are compared, so "St. Clement's" and "St
    // Clements" are equal.
    ItemKey a = FindOrAddMethodByTitle(Methods(), "St. Clement's College Bob Minor");
    EXPECT_EQ(FindOrAddMethodByTitle(Methods(), "St Clements College Bob Minor"), a);
    ItemKey b = FindOrAddMethodByTitle(Methods(), "London No.3 Surprise Royal");
    // Letter case is ignored as well, and a stop, a hyphen and a space between "No" and "3" all
    // count as the same.
    EXPECT_EQ(FindOrAddMethodByTitle(Methods(), "london no 3 Surprise Royal"), b);
    EXPECT_EQ(FindOrAddMethodByAbbreviation(Methods(), "London No-3 S.", "Royal", ""), b);
    EXPECT_EQ(KeysInOrder().size(), 2u);
}

TEST_F(MethodListTest, SurpriseMayBeLeftOutOfATitleOnly) {
    ItemKey cambridge = FindOrAddMethodByTitle(Methods(), "Cambridge Surprise Major");
    // Must run before the parts lookup below. That one adds an entry without a class, and from
    // then on this title would find the new entry instead of the Surprise one.
    EXPECT_EQ(FindOrAddMethodByTitle(Methods(), "Cambridge Major"), cambridge);
    EXPECT_NE(FindOrAddMethodByParts(Methods(), 1, "Cambridge", "", "Major"), cambridge);
    EXPECT_NE(FindOrAddMethodByAbbreviation(Methods(), "Cambridge", "Royal", ""), cambridge);
    // An entry with no class is preferred to the Surprise one when both exist.
    ItemKey plain = FindOrAddMethodByParts(Methods(), 1, "Cambridge", "", "Major");
    EXPECT_EQ(FindOrAddMethodByTitle(Methods(), "Cambridge Major"), plain);
    // Other fields must agree.
    EXPECT_NE(FindOrAddMethodByTitle(Methods(), "Spliced Cambridge Surprise Major"), cambridge);
    // Little is a field of its own, so name, class and stage can agree and the entries still
    // differ.
    EXPECT_NE(FindOrAddMethodByTitle(Methods(), "Cambridge Little Surprise Major"), cambridge);
    EXPECT_NE(FindOrAddMethodByTitle(Methods(), "Cambridge Surprise Royal"), cambridge);
}

TEST_F(MethodListTest, RedirectsGiveTheRedirectKeyWithoutAReport) {
    CMethod& old = Put(3, "Cambridge", 4, 8);
    // No entry with key 12 exists in this list. The lookups hand back the redirect key as it
    // stands, without needing its target.
    old.RedirectKey = 12;
    std::vector<std::string> lines;
    MethodReport report = [&](const std::string& line) { lines.push_back(line); };
    EXPECT_EQ(FindOrAddMethodByTitle(Methods(), "Cambridge Surprise Major", report), 12u);
    EXPECT_EQ(FindOrAddMethodByAbbreviation(Methods(), "Cambridge S.", "Major", "", report), 12u);
    EXPECT_EQ(FindOrAddMethodByParts(Methods(), 1, "Cambridge", "Surprise", "Major"), 12u);
    // The match is an undated single method on eight bells, which would be reported if it were not
    // redirected.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(KeysInOrder().size(), 1u);
}

// A line starting " ->" tells of an added entry and one starting " -->" of a match without a first
// date. Matches are reported for entries of one method from Triples up; additions are reported at
// Minor and for several methods too.
TEST_F(MethodListTest, ReportsAddedEntriesAndUndatedMatches) {
    std::vector<std::string> lines;
    MethodReport report = [&](const std::string& line) { lines.push_back(line); };
    ItemKey major = FindOrAddMethodByTitle(Methods(), "Cambridge Surprise Major", report);
    FindOrAddMethodByTitle(Methods(), "Cambridge Surprise Major", report);
    FindOrAddMethodByAbbreviation(Methods(), "Cambridge S.", "Major", "", report);
    FindOrAddMethodByTitle(Methods(), "Cambridge Surprise Minor", report);
    FindOrAddMethodByTitle(Methods(), "Cambridge Surprise Minor", report);  // below Triples: no report
    FindOrAddMethodByTitle(Methods(), "Spliced Surprise Major (8 methods)", report);
    FindOrAddMethodByTitle(Methods(), "Spliced Surprise Major (8 methods)",
                           report);  // several methods: no report
    // Giving the entry a date ends the reports for it, so the next lookup adds no line.
    Methods().GetMethod(major)->FirstRung = 144271;
    FindOrAddMethodByTitle(Methods(), "Cambridge Surprise Major", report);  // dated: no report
    // This adds the Bristol entry, so the call after it is an undated match that would be reported
    // if a sink were passed.
    FindOrAddMethodByParts(Methods(), 1, "Bristol", "Surprise", "Major");   // the parts form never reports
    FindOrAddMethodByTitle(Methods(), "Bristol Surprise Major");            // no sink
    // Five lines remain from the ten lookups. Each is the arrow, the full name and a closing
    // space, which is why the spliced line ends in "(8m) ".
    EXPECT_EQ(lines, (std::vector<std::string>{
                         " ->Cambridge Surprise Major ",
                         " -->Cambridge Surprise Major ",
                         " -->Cambridge Surprise Major ",
                         " ->Cambridge Surprise Minor ",
                         " ->Spliced Surprise Major  (8m) ",
                     }));
}

TEST_F(MethodListTest, TheSameTitleImportedTwiceAddsOneEntry) {
    // An entry of count 0 (a "(m)" name read from an old list) sorts before the count
    // 1 entries of its name and must not hide them.
    Put(1, "", 0, 8, 0);
    ItemKey first = FindOrAddMethodByTitle(Methods(), "Major");
    // Key 1 is the entry of count 0. The title means one method, so it must get an entry of its
    // own.
    EXPECT_NE(first, 1u);
    EXPECT_EQ(FindOrAddMethodByTitle(Methods(), "Major"), first);
    // This title has no name part: "Little" sets a field and "Bob" is the class. The parts form
    // with an empty name must reach the same entry.
    ItemKey little = FindOrAddMethodByTitle(Methods(), "Little Bob Major");
    EXPECT_EQ(FindOrAddMethodByTitle(Methods(), "Little Bob Major"), little);
    EXPECT_EQ(FindOrAddMethodByParts(Methods(), 1, "", "Little Bob", "Major"), little);
    // The three are the placed entry, Major and Little Bob Major.
    EXPECT_EQ(KeysInOrder().size(), 3u);
}

TEST_F(MethodListTest, ManyEntriesOfOneNameAreAllFound) {
    std::vector<ItemKey> keys;
    // Adds 22 entries that share name and class and differ in stage, so a search must look past
    // the first entry whose name fits.
    for (std::uint8_t stage = 4; stage <= 25; ++stage)
        keys.push_back(FindOrAddMethodByParts(Methods(), 1, "Plain", "Bob", StageText(stage)));
    // Goes through the stages backwards and in lower case, so finding does not depend on the order
    // of adding. The 8-bit counter stops at 3, well before it could wrap below 0. Stage 4 is at
    // keys[0].
    for (std::uint8_t stage = 25; stage >= 4; --stage)
        EXPECT_EQ(FindOrAddMethodByParts(Methods(), 1, "plain", "bob", StageText(stage)), keys[stage - 4]);
    EXPECT_EQ(KeysInOrder().size(), keys.size());
}

TEST_F(MethodListTest, FindTextByCountByKeyAndByName) {
    ItemKey cambridge = FindOrAddMethodByTitle(Methods(), "Cambridge Surprise Major");
    // This entry also has a count of 8, so the searches for "8" below must pass over it and give
    // the one with a truly empty name.
    Put(7, ".", 0, 8, 8);  // compares as unnamed without being unnamed
    ItemKey eight = FindOrAddMethodByTitle(Methods(), "Spliced Surprise Major (8 methods)");
    // Empty text is taken as a count of 0.
    EXPECT_EQ(Methods().FindText("", 0), 0u);  // no unnamed entry of 0 methods
    EXPECT_EQ(Methods().FindText("8", 0), eight);
    EXPECT_EQ(Methods().FindText("(8)", 0), eight);
    EXPECT_EQ(Methods().FindText("3", 0), 0u);
    // With a current entry a number is a key.
    EXPECT_EQ(Methods().FindText(std::to_string(cambridge), 5), cambridge);
    // Text that is not a number is matched against the start of the name, whatever its case.
    EXPECT_EQ(Methods().FindText("camb", 0), cambridge);
}

TEST_F(MethodListTest, PlaceholdersAndLookupByKey) {
    EXPECT_EQ(Methods().GetMethod(0), nullptr);
    EXPECT_EQ(Methods().GetMethod(20), nullptr);
    // Fills a key that has no entry, as the null result just above shows. The name is made from
    // the key, so key 20 becomes "#20".
    CMethod* placeholder = CreatePlaceholderMethod(Methods(), 20);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(Methods().GetMethod(20), placeholder);
    EXPECT_EQ(placeholder->Name, "#20");
    EXPECT_EQ(placeholder->Key, 20u);
    EXPECT_EQ(placeholder->MethodCount, 1);
    Reopen();
    // The entry is fetched again by key, since the earlier pointer belongs to the time before the
    // reopening.
    ASSERT_NE(Methods().GetMethod(20), nullptr);
    EXPECT_EQ(Methods().GetMethod(20)->Name, "#20");
}

TEST_F(MethodListTest, CsvHeaderAndFactory) {
    EXPECT_EQ(Methods().CsvHeader(),
              "\"Method No\",\"Method Name\",\"Class\",\"Stage\",\"No of Methods\",\"Is Spliced\",\"Ref\"");
    std::unique_ptr<ListItem> item = Methods().NewItem();
    // The cast gives null if the factory made another kind of item. The pointer owns nothing; item
    // keeps the object alive.
    const CMethod* m = dynamic_cast<const CMethod*>(item.get());
    ASSERT_NE(m, nullptr);
    // A new entry starts as one unnamed method, the same count that a title without a bracketed
    // count asks for.
    EXPECT_EQ(m->MethodCount, 1);
    EXPECT_EQ(m->Name, "");
    EXPECT_TRUE(Methods().CanImport());
}

TEST_F(MethodListTest, ImportOfFirstRungDates) {
    ItemKey bristol = FindOrAddMethodByTitle(Methods(), "Bristol Surprise Major");
    Methods().GetMethod(bristol)->FirstRung =
        MakeDate(1, 1, 1900);  // earlier than the import: replaced all the same
    // Clears the modified state left by the setup, so that the check after the import shows the
    // import's own effect.
    Methods().FlushList();
    ASSERT_FALSE(Methods().IsModified());

    // Several dates in a record give the earliest readable one: from 3/2/1950, 1/2/1950 and
    // 2/2/1950 the entry gets 1/2/1950. Text that is no date, such as "Spliced" or "nonsense", is
    // passed over, whether it stands before or after a good date.
    std::istringstream in(
        "<n>1\n<mn>Cambridge<mc>Surprise<ms>Major\n<fd>3/2/1950<td>1/2/1950<hd>2/2/1950\n"
        "<n>2\n<mn>Bristol<mc>Surprise<ms>Major<f>Spliced<f>10/3/1949\n"
        "<n>3\n<mn>Yorkshire<mc>Surprise<ms>Major<xd>1/1/1900<d>1/1/1900\n"  // no date tag: skipped
        "<n>4\n<mn>Stedman<ms>Triples<f>nonsense<f>5/5/1850\n"               // an unreadable date first
        "<n>5\n<mn>Erin<ms>Triples<f>7/7/1871<f>nonsense\n");
    ElementReader reader(in);
    Methods().ImportSgml(reader);
    EXPECT_TRUE(Methods().IsModified());

    // The lookup adds an entry when none matches, so asking for a missing title changes the list
    // and gives 0 from the new entry.
    auto dateOf = [](const char* title) {
        return Methods().GetMethod(FindOrAddMethodByTitle(Methods(), title))->FirstRung;
    };
    EXPECT_EQ(dateOf("Cambridge Surprise Major"), MakeDate(1, 2, 1950));
    EXPECT_EQ(dateOf("Bristol Surprise Major"), MakeDate(10, 3, 1949));
    // The import matched the existing entry by its parts and changed its date in place, so the key
    // is the same.
    EXPECT_EQ(FindOrAddMethodByTitle(Methods(), "Bristol Surprise Major"), bristol);
    EXPECT_EQ(dateOf("Stedman Triples"), MakeDate(5, 5, 1850));
    EXPECT_EQ(dateOf("Erin Triples"), MakeDate(7, 7, 1871));
    // Counted before the Yorkshire lookup, because that lookup itself adds the entry. Had the
    // import added one, the count would not grow.
    std::size_t before = KeysInOrder().size();
    EXPECT_EQ(dateOf("Yorkshire Surprise Major"), 0);
    EXPECT_EQ(KeysInOrder().size(), before + 1);  // the undated record added nothing

    // The dates reach the list's files.
    Reopen();
    EXPECT_EQ(dateOf("Cambridge Surprise Major"), MakeDate(1, 2, 1950));
    EXPECT_EQ(dateOf("Bristol Surprise Major"), MakeDate(10, 3, 1949));
}

TEST_F(MethodListTest, ImportNeedsAnNFirstAndLeavesEqualDatesUnmarked) {
    // The record begins with a name and not with the n tag. The import returns false and leaves
    // the list empty, although the rest of the record is complete.
    std::istringstream wrongStart("<mn>Cambridge<ms>Major<f>1/2/1950\n");
    ElementReader wrong(wrongStart);
    EXPECT_FALSE(Methods().ImportSgml(wrong));
    EXPECT_TRUE(KeysInOrder().empty());

    ItemKey key = FindOrAddMethodByParts(Methods(), 1, "Cambridge", "Surprise", "Major");
    Methods().GetMethod(key)->FirstRung = MakeDate(1, 2, 1950);
    // Without this flush the setup alone would leave the list modified, and the last check could
    // not tell whether the import had marked it.
    Methods().FlushList();
    // The n tag has no number here and still counts as the start of a record.
    std::istringstream same("<n>\n<mn>Cambridge<mc>Surprise<ms>Major<f>1/2/1950\n");
    ElementReader reader(same);
    EXPECT_TRUE(Methods().ImportSgml(reader));
    EXPECT_FALSE(Methods().IsModified());
    EXPECT_EQ(KeysInOrder().size(), 1u);
}

}  // namespace
