/*
 * Takes a methods library from XML to the saved list and checks what the list then holds. Each
 * MethodsLibraryTest starts with an empty list in one temporary folder and its input files in
 * another; Import fills the shared list behind Methods() and returns the counts, with the log kept
 * in a stream. The tests then look at entries, log lines and, after Reopen, what comes back from
 * disk. A table test feeds single methods to LibraryEntryOf without a list, and the last test
 * walks the index to measure its height.
 */
#include "methods/methods_library_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

#include "app/program_lists.h"
#include "methods/library_fixture.h"
#include "methods/method_names.h"
#include "methods/method_title.h"
#include "refdb/reference_lists.h"
#include "support/scoped_lists.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"
#include "support/test_world.h"
#include "text/date.h"

namespace {

using namespace chimelog;

// The full name finds the entry through KeyOf; the other members are what its fields must then
// hold. A firstRung of 0 means that no date is expected.
struct Expected {
    const char* fullName;
    const char* name;
    std::uint16_t cls;
    std::uint8_t stage;
    std::uint16_t little;
    DateNumber firstRung;
};

// Every entry the fixture gives, in the fixture's order.
const std::vector<Expected>& FixtureEntries() {
    // Built once, at the first call, so the reference handed out stays valid for the whole run.
    // Tests take their expected totals from its size, 19, so a method added to the fixture needs a
    // row here too.
    static const std::vector<Expected> entries = {
        // The tower-bell peal's date wins over an earlier handbell peal.
        {"Cambridge Surprise Major", "Cambridge", 4, 8, 0, MakeDate(8, 2, 1908)},
        {"Deva Delight Major", "Deva", 5, 8, 0, 0},                          // its own class over the set's
        {"Αθήνα Surprise Major", "Αθήνα", 4, 8, 0, MakeDate(31, 12, 1999)},  // a handbell peal only
        {"Bowland Surprise Royal", "Bowland", 4, 10, 0, 0},                  // its own stage over the set's
        {"Bristol Surprise Maximus", "Bristol", 4, 12, 0, MakeDate(9, 4, 1960)},
        {"Erin Triples", "Erin", 0, 7, 0, MakeDate(10, 10, 1870)},
        // The title leaves out the class that the classification gives.
        {"Grandsire Bob Triples", "Grandsire", 2, 7, 0, 0},
        {"Little Bob Minor", "Little", 2, 6, 0, 0},  // as the titles read it
        {"Crayford Little Bob Minor", "Crayford", 2, 6, 1, 0},
        {"Hythe Differential Little Bob Minor", "Hythe Differential", 2, 6, 1, 0},
        {"Dunmore Plain Doubles", "Dunmore", 10, 5, 0, 0},
        // Its own classification has no plain flag: no class.
        {"Ebony Differential Doubles", "Ebony Differential", 0, 5, 0, 0},
        {"東京 Treble Dodging Minor", "東京", 11, 6, 0, 0},
        {"Kent Treble Bob Minor", "Kent", 3, 6, 0, MakeDate(3, 3, 1750)},
        {"Fenwick Slow Course Major", "Fenwick", 9, 8, 0, 0},
        {"Gosforth Treble Place Major", "Gosforth", 6, 8, 0, 0},
        {"Hexham Alliance Major", "Hexham", 7, 8, 0, 0},
        {"Irthing Hybrid Major", "Irthing", 8, 8, 0, 0},
        {"Jarrow Place Major", "Jarrow", 1, 8, 0, 0},
    };
    return entries;
}

class MethodsLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { m_files.Write("library.xml", std::string(test::kLibraryFixture)); }

    LibraryImportResult Import(const std::string& name = "library.xml") {
        // Emptied first, so that after a second import the log holds the lines of that import
        // alone.
        m_log.str("");
        return ImportMethodsLibrary(Methods(), m_files.File(name), m_log);
    }

    void Reopen() { m_lists.Reopen(); }

    static std::vector<const CMethod*> Entries() {
        std::vector<const CMethod*> all;
        // NextKey(0) gives the first key in list order, and a key of 0 ends the walk. The bound of
        // 100000 stops a walk whose links run in a circle; it has to stay above the largest list a
        // test walks this way.
        for (ItemKey k = Methods().NextKey(0); k != 0 && all.size() < 100000; k = Methods().NextKey(k))
            all.push_back(Methods().GetMethod(k));
        return all;
    }

    static ItemKey KeyOf(const std::string& fullName) {
        // Reads through the whole list and compares full names instead of using the list's own
        // search, so the result can serve as the check on that search. Returns 0, which is no
        // entry's key, when nothing matches.
        for (ItemKey k = Methods().NextKey(0); k != 0; k = Methods().NextKey(k))
            if (FullName(*Methods().GetMethod(k), true, false) == fullName) return k;
        return 0;
    }

    // asciiOnly: after a reload, which keeps names in other scripts only once their
    // stored form is sound.
    static void ExpectFixtureEntries(bool asciiOnly = false) {
        for (const Expected& e : FixtureEntries()) {
            SCOPED_TRACE(e.fullName);
            std::string_view full(e.fullName);
            // The bytes are taken as unsigned because, where plain char is signed, a UTF-8 byte
            // such as 0xCE is negative and would never reach 0x80.
            if (asciiOnly && std::any_of(full.begin(), full.end(), [](unsigned char c) { return c >= 0x80; }))
                continue;
            ItemKey key = KeyOf(e.fullName);
            // A failed ASSERT leaves this helper but not the test that called it: the remaining
            // entries go unchecked and the caller runs on. It also guards the dereference of
            // GetMethod below.
            ASSERT_NE(key, 0u);
            const CMethod& m = *Methods().GetMethod(key);
            EXPECT_EQ(m.Name, e.name);
            EXPECT_EQ(m.Class, e.cls);
            EXPECT_EQ(m.Stage, e.stage);
            EXPECT_EQ(m.Little, e.little);
            EXPECT_EQ(m.FirstRung, e.firstRung);
            EXPECT_EQ(m.MethodCount, 1);
            EXPECT_EQ(m.Spliced, 0);
            EXPECT_TRUE(Methods().InLibrary(key));
        }
    }

    // Holds the list's own files, such as methods.lib and methods.log; the XML inputs go to
    // m_files so that the two cannot mix.
    fw::test::TempFolder m_data;
    fw::test::TempFolder m_files;
    // Declared after m_data because it is built from that folder's path. Members are destroyed in
    // reverse order, so the lists are closed while their folder still exists.
    test::ScopedLists m_lists{m_data.Path(), RegisterMethodList, test::ScopedLists::AtEnd::Flush};
    std::ostringstream m_log;
};

TEST_F(MethodsLibraryTest, ImportIntoAnEmptyListAddsEveryMethodTheLibraryPlaces) {
    LibraryImportResult r = Import();
    ASSERT_TRUE(r.Opened);
    EXPECT_TRUE(r.WellFormed);
    // Every method read is accounted for: 21 = 19 added + 2 not placed. The log has one line for
    // each, which is why 21 line ends are counted below.
    EXPECT_EQ(r.Methods, 21u);
    EXPECT_EQ(r.Added, FixtureEntries().size());
    EXPECT_EQ(r.Updated, 0u);
    EXPECT_EQ(r.NotPlaced, 2u);
    EXPECT_EQ(Entries().size(), FixtureEntries().size());
    ExpectFixtureEntries();

    // One line for each entry and each method left out, naming why.
    std::string log = m_log.str();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 21);
    EXPECT_NE(log.find("Added Bristol Surprise Maximus\n"), std::string::npos);
    EXPECT_NE(log.find("Added 東京 Treble Dodging Minor\n"), std::string::npos);
    // The text stops before the line number, so the fixture can gain or lose lines without
    // breaking this check; the reason that follows the number is looked for separately.
    EXPECT_NE(log.find("Not placed: Kelso Wobble Major (id m19), line "), std::string::npos);
    EXPECT_NE(log.find("the classification \"Wobble\" is no class of the list\n"), std::string::npos);
    EXPECT_NE(log.find("Not placed: Lanark Surprise Forty (id m20), line "), std::string::npos);

    // The full save wrote the list: it reads back whole, still in the library.
    Reopen();
    EXPECT_EQ(Entries().size(), FixtureEntries().size());
    ExpectFixtureEntries(true);
}

TEST_F(MethodsLibraryTest, ImportIntoAListHoldingSomeUpdatesThemInPlace) {
    // The list takes ownership of the new entry and returns the key it was given, by which the
    // checks below find it again.
    auto put = [](CMethod m) { return Methods().InsertItem(std::make_unique<CMethod>(std::move(m))); };
    CMethod cambridge = test::MakeMethod("cambridge", 4, 8);  // another spelling, no date
    ItemKey cambridgeKey = put(cambridge);
    CMethod bristol = test::MakeMethod("Bristol", 4, 12);
    bristol.FirstRung = MakeDate(1, 1, 1950);  // the library's date replaces it
    ItemKey bristolKey = put(bristol);
    CMethod kent = test::MakeMethod("Kent", 3, 6);
    kent.FirstRung = MakeDate(3, 3, 1750);  // already as the library has it
    ItemKey kentKey = put(kent);
    // Same name and stage in another class, and a multi-method entry: not the library's.
    ItemKey kentMajorKey = put(test::MakeMethod("Kent", 3, 8));
    // Class 0 beside the library's class 4 at the same stage. An exact match is there as well, so
    // the import has to take cambridgeKey and leave this one alone.
    ItemKey cambridgeOtherKey = put(test::MakeMethod("Cambridge", 0, 8));
    ItemKey splicedKey = put(test::MakeMethod("", 4, 8, 8, 1));

    LibraryImportResult r = Import();
    // Cambridge, Bristol and Kent are already in the list, so 19 - 3 = 16 are added. The list ends
    // with 19 + 3 = 22 entries, the extra three being those the library does not know.
    EXPECT_EQ(r.Added, FixtureEntries().size() - 3);
    EXPECT_EQ(r.Updated, 2u);  // Kent was as the library has it
    EXPECT_EQ(Entries().size(), FixtureEntries().size() + 3);
    ExpectFixtureEntries();
    // An update has to keep the entry's key. ExpectFixtureEntries has already shown that the entry
    // took over the library's spelling, Cambridge for cambridge, and its date.
    EXPECT_EQ(KeyOf("Cambridge Surprise Major"), cambridgeKey);
    EXPECT_EQ(KeyOf("Bristol Surprise Maximus"), bristolKey);
    EXPECT_EQ(KeyOf("Kent Treble Bob Minor"), kentKey);
    for (ItemKey other : {kentMajorKey, cambridgeOtherKey, splicedKey}) {
        ASSERT_NE(Methods().GetMethod(other), nullptr);
        EXPECT_FALSE(Methods().InLibrary(other));
    }
    EXPECT_NE(m_log.str().find("Updated Cambridge Surprise Major\n"), std::string::npos);
    EXPECT_NE(m_log.str().find("Updated Bristol Surprise Maximus\n"), std::string::npos);
    // An entry that already agrees with the library is neither counted nor logged.
    EXPECT_EQ(m_log.str().find("Kent Treble Bob Minor"), std::string::npos);
}

TEST_F(MethodsLibraryTest, ASecondImportChangesNothing) {
    Import();
    std::vector<std::string> before;
    // Key and name are copied out as text, in list order. Pointers to the entries would show the
    // state after the second import on both sides and hide a change.
    for (const CMethod* m : Entries()) before.push_back(std::to_string(m->Key) + FullName(*m, true, true));
    const std::string libraryFile = m_data.Read("methods.lib");

    LibraryImportResult r = Import();
    EXPECT_EQ(r.Added, 0u);
    EXPECT_EQ(r.Updated, 0u);
    EXPECT_EQ(r.NotPlaced, 2u);
    std::vector<std::string> after;
    for (const CMethod* m : Entries()) after.push_back(std::to_string(m->Key) + FullName(*m, true, true));
    EXPECT_EQ(after, before);
    // Compares the saved bytes as well, so a second import may not even reorder or rewrite the
    // contents of methods.lib.
    EXPECT_EQ(m_data.Read("methods.lib"), libraryFile);
}

TEST_F(MethodsLibraryTest, TitlesResolveToTheLibrarysEntries) {
    Import();
    const std::size_t entries = Entries().size();
    std::vector<std::string> report;
    MethodReport sink = [&](const std::string& line) { report.push_back(line); };

    struct Case {
        const char* library;  // the entry the title names
        // Held as a function so that each lookup runs inside the loop, under its own trace and
        // after the ones before it, rather than while the table is being built.
        std::function<ItemKey()> resolve;
    };
    // Some titles leave out the class and must still reach the library's entry: Grandsire Triples
    // finds the one of class 2, Cambridge Major the one of class 4. The rows also cover the other
    // ways in, by abbreviation, by parts and by written name.
    const Case cases[] = {
        {"Bristol Surprise Maximus",
         [&] { return FindOrAddMethodByTitle(Methods(), "Bristol Surprise Maximus", sink); }},
        {"Erin Triples", [&] { return FindOrAddMethodByTitle(Methods(), "Erin Triples", sink); }},
        {"Grandsire Bob Triples",
         [&] { return FindOrAddMethodByTitle(Methods(), "Grandsire Triples", sink); }},
        {"Cambridge Surprise Major",
         [&] { return FindOrAddMethodByTitle(Methods(), "Cambridge Major", sink); }},
        {"Crayford Little Bob Minor",
         [&] { return FindOrAddMethodByTitle(Methods(), "Crayford Little Bob Minor", sink); }},
        {"Little Bob Minor", [&] { return FindOrAddMethodByTitle(Methods(), "Little Bob Minor", sink); }},
        {"Αθήνα Surprise Major",
         [&] { return FindOrAddMethodByTitle(Methods(), "Αθήνα Surprise Major", sink); }},
        {"Kent Treble Bob Minor",
         [&] { return FindOrAddMethodByAbbreviation(Methods(), "Kent T.B.", "Minor", "", sink); }},
        {"Bristol Surprise Maximus",
         [&] { return FindOrAddMethodByParts(Methods(), 1, "Bristol", "Surprise", "Maximus"); }},
        {"Erin Triples", [&] { return Methods().FindWrittenName("Erin Triples", 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        EXPECT_EQ(c.resolve(), KeyOf(c.library));
    }
    // The same number of entries as before shows that no lookup added one. Of the titles that go
    // through the sink, Grandsire is the only one to reach an undated method at stage 7 or above;
    // Little and Crayford have no date either but are at stage 6, so they are not reported.
    EXPECT_EQ(Entries().size(), entries);
    // Only the title rules' own line for a method of Triples and above with no date.
    EXPECT_EQ(report, std::vector<std::string>{" -->Grandsire Bob Triples "});
    report.clear();

    // A title that names no library method gets its entry as before, and the log says so.
    ItemKey added = FindOrAddMethodByTitle(Methods(), "Nowhere Surprise Major", sink);
    ASSERT_NE(added, 0u);
    EXPECT_FALSE(Methods().InLibrary(added));
    // A single dash marks an entry just added, a double one an entry found in the list. The lookup
    // below therefore returns the same key but reports with the double dash, and repeats the line
    // about the library.
    EXPECT_EQ(report, (std::vector<std::string>{" ->Nowhere Surprise Major ",
                                                " Nowhere Surprise Major is not in the methods library "}));
    report.clear();
    EXPECT_EQ(FindOrAddMethodByTitle(Methods(), "Nowhere Surprise Major", sink), added);
    EXPECT_EQ(report, (std::vector<std::string>{" -->Nowhere Surprise Major ",
                                                " Nowhere Surprise Major is not in the methods library "}));
}

TEST_F(MethodsLibraryTest, WithoutALibraryTitlesReportAsBefore) {
    std::vector<std::string> report;
    FindOrAddMethodByTitle(Methods(), "Nowhere Surprise Major",
                           [&](const std::string& line) { report.push_back(line); });
    // With no library imported, the new entry is reported by itself, without the line saying that
    // it is not in the library.
    EXPECT_EQ(report, (std::vector<std::string>{" ->Nowhere Surprise Major "}));
}

TEST_F(MethodsLibraryTest, AnEntryRenamedSinceTheImportLeavesTheLibrary) {
    Import();
    ItemKey key = KeyOf("Erin Triples");
    Methods().GetMethod(key)->Name = "Erin Two";
    // The name is the first thing the list sorts by, so an entry renamed in place has to be linked
    // again at its new position, or searches would follow the old order.
    Methods().RelinkItem(key);
    Methods().MarkModified(key);
    EXPECT_FALSE(Methods().InLibrary(key));
    // Only the renamed entry drops out; the rest of the import keeps its place in the library.
    EXPECT_TRUE(Methods().InLibrary(KeyOf("Bristol Surprise Maximus")));
}

TEST_F(MethodsLibraryTest, AFileNotWellFormedKeepsWhatCameBeforeTheFault) {
    // Broken inside the fifth method: the four before it are placed.
    std::string text(test::kLibraryFixture);
    std::size_t cut = text.find("<title>Bristol Surprise Maximus</title>");
    ASSERT_NE(cut, std::string::npos);
    // Replaces the 7 characters of the opening title tag with the same tag and an element that is
    // never closed, so the closing title tag no longer matches. No line break is added, so the
    // fault stays on the line of the cut.
    text.replace(cut, 7, "<title><broken>");
    m_files.Write("broken.xml", text);
    ItemKey held = Methods().InsertItem(std::make_unique<CMethod>(test::MakeMethod("Plain", 2, 6)));

    LibraryImportResult r = Import("broken.xml");
    EXPECT_FALSE(r.WellFormed);
    EXPECT_EQ(r.Methods, 4u);
    EXPECT_EQ(r.Added, 4u);
    // Line numbers start at 1: the line ends before the cut, plus one.
    const auto line =
        static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(cut), '\n')) + 1;
    // rfind with position 0 tests for a prefix. The column is left open, since it depends on where
    // in the line the parser notices the fault.
    EXPECT_EQ(r.Error.rfind("line " + std::to_string(line) + ", column ", 0), 0u) << r.Error;
    EXPECT_NE(m_log.str().find("The file is not well-formed at line " + std::to_string(line)),
              std::string::npos);

    Reopen();
    // The four methods placed before the fault and the entry held from the start, 4 + 1 = 5.
    // Counting after Reopen shows that a broken file still leads to a save and does not cost the
    // list what it had.
    EXPECT_EQ(Entries().size(), 5u);
    ASSERT_NE(Methods().GetMethod(held), nullptr);
    EXPECT_EQ(FullName(*Methods().GetMethod(held), true, false), "Plain Bob Minor");
    EXPECT_NE(KeyOf("Bowland Surprise Royal"), 0u);
}

// The methods chooser's command: the file asked for, the progress of the read on the
// window's bar, the summary on the status bar and the log beside the list.
TEST_F(MethodsLibraryTest, TheChoosersCommandShowsProgressSummaryAndLog) {
    fw::test::ScriptedPlatform platform;
    // The scripted answers are used in order. The first command is cancelled and must change
    // nothing and show no progress, but its dialog still counts, hence the two file dialogs
    // checked below.
    platform.QueueFileCancel();
    Methods().ImportLibrary();
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(platform.Progresses().empty());

    platform.QueueFile(m_files.File("library.xml"));
    Methods().ImportLibrary();
    ASSERT_EQ(platform.FileDialogs().size(), 2u);
    EXPECT_EQ(Entries().size(), FixtureEntries().size());
    ASSERT_EQ(platform.Progresses().size(), 1u);
    const fw::test::ProgressRecord& progress = platform.Progresses().front();
    EXPECT_EQ(progress.label, "Importing library.xml");
    // Progress is measured in bytes of the file, not in methods, and the last step has to reach
    // the full size for the bar to end complete.
    EXPECT_EQ(progress.total, static_cast<long long>(test::kLibraryFixture.size()));
    ASSERT_FALSE(progress.steps.empty());
    EXPECT_EQ(progress.steps.back(), progress.total);
    EXPECT_TRUE(progress.ended);
    // The path comes from the list itself because the temporary folder differs from run to run. It
    // lies in m_data, where the log is read back below.
    const std::string logPath = Methods().FilePath("log");
    EXPECT_EQ(platform.StatusText(),
              "Imported 21 methods from library.xml: 19 added, 0 updated, 2 not placed; "
              "the log is in " +
                  logPath);
    EXPECT_NE(m_data.Read("methods.log").find("Added Erin Triples\n"), std::string::npos);
}

TEST_F(MethodsLibraryTest, AMissingFileDoesNothing) {
    LibraryImportResult r = Import("missing.xml");
    // Opened is what tells a missing file from one that was read and held no methods.
    EXPECT_FALSE(r.Opened);
    EXPECT_TRUE(Entries().empty());
}

// One method read into an entry: the rules the fixture does not reach.
TEST(LibraryEntryOf, TheRulesAtTheirEdges) {
    struct Case {
        const char* title;
        const char* name;
        const char* stage;
        const char* classification;
        // Stands for the classification's plain flag. With an empty classification text it gives
        // class 10 in the Ripon row, and the word Plain is then taken out of the title's name.
        bool plain;
        // Dates are text as the library has them, year first or day first: 1/2/1950 is 1 February.
        // This date is used if it is a real day; 2001 was no leap year, so 2001-02-29 gives way to
        // the handbell date.
        const char* tower;
        const char* hand;
        const char* entryName;  // nullptr: not placed
        std::uint16_t cls;
        DateNumber firstRung;
    };
    // The refused rows each break one rule: a stage with stray characters, one out of range, none
    // at all, a classification in the wrong case, and neither title nor name. Unlike the class
    // words in titles, the classification is matched with its capitals.
    const Case cases[] = {
        // A title of another shape leaves the name element as it is.
        {"Oddly Titled", "Oddly", "8", "Surprise", false, "", "", "Oddly", 4, 0},
        {"", "Untitled", "8", "Surprise", false, "", "", "Untitled", 4, 0},
        // A class from the flags that the title names too is cut from the name.
        {"Ripon Plain Doubles", "Ripon", "5", "", true, "", "", "Ripon", 10, 0},
        // A date that is no day gives way to the handbell peal's.
        {"Wells Surprise Major", "Wells", "8", "Surprise", false, "2001-02-29", "2001-03-01", "Wells", 4,
         MakeDate(1, 3, 2001)},
        {"Wells Surprise Major", "Wells", "8", "Surprise", false, "1/2/1950", "", "Wells", 4,
         MakeDate(1, 2, 1950)},
        {"Yarm Surprise Major", "Yarm", "08x", "Surprise", false, "", "", nullptr, 0, 0},
        {"Yarm Surprise Major", "Yarm", "26", "Surprise", false, "", "", nullptr, 0, 0},
        {"Yarm Surprise Major", "Yarm", "", "Surprise", false, "", "", nullptr, 0, 0},
        {"Yarm Surprise Major", "Yarm", "8", "surprise", false, "", "", nullptr, 0, 0},
        {"", "", "8", "Surprise", false, "", "", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + "/" + c.stage + "/" + c.classification);
        LibraryMethod m;
        m.Title = c.title;
        m.Name = c.name;
        m.StageText = c.stage;
        m.Classification.Text = c.classification;
        m.Classification.Plain = c.plain;
        m.FirstTowerbellPeal.Date = c.tower;
        m.FirstHandbellPeal.Date = c.hand;
        LibraryEntry e = LibraryEntryOf(m);
        // A method that is not placed must give a reason, which the import can log. The other
        // fields of such an entry are not checked, so the zeros in its row mean nothing.
        if (!c.entryName) {
            EXPECT_FALSE(e.Reason.empty());
            continue;
        }
        EXPECT_EQ(e.Reason, "");
        EXPECT_EQ(e.Name, c.entryName);
        EXPECT_EQ(e.Class, c.cls);
        EXPECT_EQ(e.FirstRung, c.firstRung);
    }
}

// Height of the subtree under a key, by the index's own links.
int Height(KeyedList& list, ItemKey key, int depth = 0) {
    // Key 0 is an empty link. The depth limit keeps a tree that has become a chain, or a loop in
    // the links, from running the stack out: a chain then measures 201 at most, still far above
    // the bound tested below.
    if (key == 0 || depth > 200) return 0;
    const IndexEntry& e = list.GetEntry(key);
    // Both links are copied before the recursion, so nothing relies on the reference once GetEntry
    // has been called again.
    ItemKey left = e.Left, right = e.Right;
    return 1 + std::max(Height(list, left, depth + 1), Height(list, right, depth + 1));
}

TEST_F(MethodsLibraryTest, TheFullSaveLeavesATreeBalancedAfterManyInserts) {
    // Names arrive in sorted order, the worst order for an unbalanced tree.
    constexpr int kMethods = 25000;
    // Stage and classification are given once for the set and not in the methods, so every entry
    // takes Surprise and stage 8 from there.
    std::string xml =
        "<collection><methodSet><properties><stage>8</stage>"
        "<classification>Surprise</classification></properties>";
    char name[16];
    for (int i = 0; i < kMethods; ++i) {
        // Zero padding makes the order of the text the order of the numbers, M000000 to M024999,
        // which gives the sorted input this test needs. Seven characters and the closing zero fit
        // the buffer of 16.
        std::snprintf(name, sizeof name, "M%06d", i);
        xml += std::string("<method><name>") + name + "</name><title>" + name +
               " Surprise Major</title></method>";
    }
    xml += "</methodSet></collection>";
    m_files.Write("many.xml", xml);
    LibraryImportResult r = Import("many.xml");
    EXPECT_EQ(r.Added, static_cast<std::size_t>(kMethods));
    // The height is taken from the list as read back, so it is the saved tree that is measured.
    // For 25000 entries log2 is about 14.6, rounded up to 15, which gives the limit of 2 * 15 =
    // 30.
    Reopen();
    // A balanced tree of n entries is within 2 log2(n) of its root; a list is n.
    EXPECT_LE(Height(Methods(), Methods().Root()), 2 * 15);
    // The search through the tree must reach the same entry as KeyOf's walk through the whole
    // list, so balancing has kept the order intact.
    EXPECT_EQ(Methods().FindText("M012345", 0), KeyOf("M012345 Surprise Major"));
}

}  // namespace
