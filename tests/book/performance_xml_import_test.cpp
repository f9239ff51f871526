// The import of performance XML into a book: a re-import replaces its peals in place,
// a performance without an id matches the same performance, the log names the persons
// that may be the same, and a broken file keeps what the book held and what came before.
#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "book/book_import.h"
#include "formats/performance_xml.h"
#include "items/composition.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "refdb/reference_lists.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"
#include "support/test_world.h"
#include "text/date.h"

namespace chimelog {
namespace {

// Feeds small performance XML files through the importer and checks the book, the persons list and
// the log afterwards. Tests build their XML with the Performance and File helpers; Import writes
// it to a folder, and the importer puts its log in the same folder. Peals and PersonCount take
// snapshots to compare across imports. Book and lists carry over from one import to the next
// within a test, so the order of imports matters. The window here ignores the peal it is given,
// since only the book's contents are under test.
struct NoWindow : CurrentPealWindow {
    void SetPeal(CPeal*) override {}
};

class PerformanceXmlImport : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemLists();
        Lists().Open(m_lists.Path());
        m_book.m_pPealDoc = &m_window;
    }
    void TearDown() override { Lists().Drop(); }

    ImportResult Import(const std::string& bytes) {
        // Each import is written as in.xml, which is why the error text in the last test begins
        // with that name.
        m_files.Write("in.xml", bytes);
        return ImportPeals(m_book, kImportPerformanceXml, m_files.File("in.xml"), m_files.Path());
    }
    std::string Log() const { return m_files.Read(kImportLogName); }
    // Returns copies in peal order, not pointers, so a snapshot keeps its values when a later
    // import replaces the peals in place.
    std::vector<CPeal> Peals() const {
        std::vector<CPeal> peals;
        for (NodeNumber n : m_book.BufferNodes(1)) peals.push_back(*m_book.PealOf(n));
        return peals;
    }
    static std::size_t PersonCount() {
        std::size_t n = 0;
        // Key 0 ends the walk; it is no person's key, and an empty list gives it at once.
        for (ItemKey key = Persons().FirstKey(); key != 0; key = Persons().NextKey(key, 1)) ++n;
        return n;
    }

    fw::test::ScriptedPlatform m_platform;
    fw::test::TempFolder m_lists;
    fw::test::TempFolder m_files;
    NoWindow m_window;
    // Declared after m_window and so destroyed before it, as the book holds a pointer to that
    // window.
    CChimelogDoc m_book{Lists()};
};

// An empty id leaves the attribute out altogether, while an empty date still writes an empty date
// element. Bells are numbered from 1 in the order of ringers. Nothing is escaped, so the texts
// passed in must already be valid inside XML; more is inserted as markup after the ringers.
std::string Performance(const std::string& id, const std::string& date, int changes,
                        const std::string& method, const std::vector<std::string>& ringers,
                        const std::string& more = "") {
    std::string s = "<performance" + (id.empty() ? std::string() : " id=\"" + id + "\"") + ">";
    s += "<place><place-name type=\"place\">Osterby</place-name></place><date>" + date + "</date>";
    s += "<title><changes>" + std::to_string(changes) + "</changes> <method>" + method +
         "</method></title><ringers>";
    for (std::size_t i = 0; i < ringers.size(); ++i)
        s += "<ringer bell=\"" + std::to_string(i + 1) + "\">" + ringers[i] + "</ringer>";
    return s + "</ringers>" + more + "</performance>";
}

std::string File(const std::vector<std::string>& performances) {
    std::string s = "<performances>";
    for (const std::string& p : performances) s += p;
    return s + "</performances>";
}

TEST_F(PerformanceXmlImport, ARepeatedImportChangesNothingTheSecondTime) {
    // The first two share a day but differ in changes and method. The third has no id, so on the
    // second import it can be found only by what it contains.
    const std::string file = File({
        Performance("P1", "2024-05-04", 5040, "Plain Bob Major", {"Ann Tillet", "Rob Hale"},
                    "<footnote>charity</footnote>"),
        Performance("P2", "2024-05-04", 1260, "Grandsire Triples", {"Ann Tillet", "Rob Hale"}),
        Performance("", "2024-05-05", 720, "Plain Bob Minor", {"Kate Fenn"}),
    });
    ImportResult first = Import(file);
    EXPECT_EQ(first.added, 3u);
    EXPECT_EQ(first.error, "");
    const std::vector<CPeal> peals = Peals();
    ASSERT_EQ(peals.size(), 3u);
    const std::size_t persons = PersonCount();

    ImportResult second = Import(file);
    EXPECT_EQ(second.added, 0u);
    EXPECT_EQ(second.replaced, 3u);
    EXPECT_EQ(m_book.m_nCount, 3u);
    // Compares whole peals, so a replacement that altered any compared field would show even
    // though the counts agree.
    EXPECT_EQ(Peals(), peals);
    EXPECT_EQ(PersonCount(), persons);
    // A footnote beginning with "c" is the file's own, not a stand-in for a composer.
    EXPECT_EQ(Peals()[0].m_texts[Footnote], std::vector<std::string>{"charity"});
}

TEST_F(PerformanceXmlImport, WithoutAnIdTheSamePerformanceIsMatchedAndAnyOtherAdded) {
    Import(File({Performance("", "2024-05-04", 5040, "Plain Bob Major", {"Ann Tillet", "Rob Hale"})}));
    ASSERT_EQ(m_book.m_nCount, 1u);
    // Each case changes one thing from the peal already stored, to show which differences make a
    // separate performance.
    const struct {
        const char* what;
        std::string performance;
        bool replaces;
    } cases[] = {
        {"the same, now with an id",
         Performance("P9", "2024-05-04", 5040, "Plain Bob Major", {"Ann Tillet", "Rob Hale"}), true},
        {"another day", Performance("", "2024-05-05", 5040, "Plain Bob Major", {"Ann Tillet", "Rob Hale"}),
         false},
        {"the quarter of that day",
         Performance("", "2024-05-04", 1260, "Plain Bob Major", {"Ann Tillet", "Rob Hale"}), false},
        {"another method", Performance("", "2024-05-04", 5040, "Plain Bob Royal", {"Ann Tillet", "Rob Hale"}),
         false},
        {"bells changed round",
         Performance("", "2024-05-04", 5040, "Plain Bob Major", {"Rob Hale", "Ann Tillet"}), false},
    };
    std::uint32_t count = 1;
    for (const auto& c : cases) {
        // The cases run against the same growing book: the first replaces, the other four add, and
        // the count ends at 5.
        ImportResult result = Import(File({c.performance}));
        EXPECT_EQ(result.replaced, c.replaces ? 1u : 0u) << c.what;
        if (!c.replaces) ++count;
        EXPECT_EQ(m_book.m_nCount, count) << c.what;
    }
    // The peal the id came to is found by it again, whatever else changed.
    ImportResult byId =
        Import(File({Performance("P9", "2024-05-04", 5040, "Plain Bob Major", {"Kate Fenn"})}));
    EXPECT_EQ(byId.replaced, 1u);
    // The id P9 is kept as the source text "BB 9". This import has other ringers than the stored
    // peal, so the id is what matches; the number stays 1 and the two ringers give way to one.
    EXPECT_EQ(m_book.PealOf(1)->m_texts[Source], std::vector<std::string>{"BB 9"});
    EXPECT_EQ(m_book.PealOf(1)->m_nNumber, 1u);
    EXPECT_EQ(m_book.PealOf(1)->m_ringers.size(), 1u);

    // A date the archive corrected moves the peal to its place among the others.
    const std::uint32_t peals = m_book.m_nCount;
    Import(File({Performance("P9", "2024-05-09", 5040, "Plain Bob Major", {"Kate Fenn"})}));
    EXPECT_EQ(m_book.m_nCount, peals);
    std::vector<NodeNumber> order = m_book.BufferNodes(1);
    ASSERT_EQ(order.size(), peals);
    // 9 May is later than the 4 and 5 May of the others, so the peal comes last. Its node number
    // is still 1: only its place in the order changed.
    EXPECT_EQ(order.back(), 1u);
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LE(CPeal::Compare(*m_book.PealOf(order[i - 1]), *m_book.PealOf(order[i])), 0) << i;
}

TEST_F(PerformanceXmlImport, TheLogHasALineAPerformanceAndThePossibleSamePersons) {
    // Thomas shares both surname and initial with the imported Tom Crane. Ann Crane shares only
    // the surname, and must not be named in the log.
    const ItemKey existing = test::Insert(Persons(), test::MakePerson("Thomas", "T", "Crane"));
    ASSERT_NE(existing, 0u);
    ASSERT_NE(test::Insert(Persons(), test::MakePerson("Ann", "A", "Crane")), 0u);
    Import(File({Performance("P1", "2024-05-04", 5040, "Plain Bob Major", {"Tom Crane"}),
                 Performance("P2", "", 720, "Plain Bob Minor", {"Tom Crane"})}));
    const ItemKey made = m_book.PealOf(1)->m_ringers.at(0);
    // A possible match is reported, not merged: Tom Crane gets a key of his own.
    ASSERT_NE(made, existing);
    const std::string log = Log();
    // The ten characters of the date and one space begin the line.
    EXPECT_EQ(log.substr(0, 11), "2024-05-04 ") << log;
    EXPECT_NE(log.find("possible same person: Tom Crane (" + std::to_string(made) + ") and Thomas Crane (" +
                       std::to_string(existing) + ")\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Ann Crane"), std::string::npos) << log;
    // The person is made once: the second performance finds him, and names no one again.
    EXPECT_EQ(log.find("possible same person", log.find("possible same person") + 1), std::string::npos)
        << log;
    EXPECT_NE(log.find("\n- "), std::string::npos) << log;  // the performance without a date
    EXPECT_EQ(m_book.PealOf(2)->m_date, 0u);
}

TEST_F(PerformanceXmlImport, ABrokenFileKeepsTheBookAndThePerformancesBeforeTheFault) {
    Import(File({Performance("P1", "2024-05-04", 5040, "Plain Bob Major", {"Ann Tillet"})}));
    ASSERT_EQ(m_book.m_nCount, 1u);
    // A copy, because the comparison after the failed import needs the values from before it.
    const CPeal stored = *m_book.PealOf(1);
    const std::size_t persons = PersonCount();
    ImportResult result =
        Import("<performances>\n" + Performance("P2", "2024-05-06", 720, "Plain Bob Minor", {"Kate Fenn"}) +
               "\n<performance><date>2024-05-07</date><title>\n</performances>");
    // P2 was complete before the fault and counts; the unfinished third performance does not. The
    // book therefore goes from 1 peal to 2, and Kate Fenn is the one new person.
    EXPECT_EQ(result.added, 1u);
    EXPECT_EQ(result.error, "in.xml: mismatched tag at line 4, column 3");
    ASSERT_EQ(m_platform.MessageTexts().size(), 1u);
    EXPECT_EQ(m_platform.MessageTexts()[0], result.error);
    EXPECT_EQ(m_book.m_nCount, 2u);
    EXPECT_TRUE(*m_book.PealOf(1) == stored);
    EXPECT_EQ(PersonCount(), persons + 1);
    EXPECT_FALSE(m_platform.Progresses().empty());
}

}  // namespace
}  // namespace chimelog
