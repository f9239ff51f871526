/*
 * Runs whole imports into a peal book and checks the peals, the log and the state the book is left
 * in. Each test writes its input to a temporary folder, calls ImportPeals and reads the log from
 * that same folder. A peal whose date and sequence number match one in the current buffer replaces
 * it, while others are added to buffer 1 under the next record numbers. Further tests cover the
 * checking import, a missing file, each file kind, damaged input and the file dialog requests.
 */
#include "book/book_import.h"

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "formats/zelvor_import.h"
#include "framework/platform.h"
#include "items/composition.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "items/tower.h"
#include "refdb/reference_lists.h"
#include "resources/command_ids.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"
#include "support/test_world.h"
#include "text/date.h"

namespace chimelog {
namespace {

// Records the peals the book asks to show, in order. The pointers are borrowed from the book,
// which owns the peals.
struct ShownPeals : CurrentPealWindow {
    std::vector<CPeal*> peals;
    void SetPeal(CPeal* peal) override { peals.push_back(peal); }
};

// Members are destroyed in reverse order, so the book goes before the window it points to and
// before the folders. Keep m_book last.
class ExchangeImport : public ::testing::Test {
protected:
    // The lists and cross references are reached through global functions and outlive a single
    // test, so they are cleared and opened on a new folder before the book is used.
    void SetUp() override {
        RegisterItemLists();
        Xref().Clear();
        Lists().Open(m_lists.Path());
        m_book.m_pPealDoc = &m_shown;
    }
    // Runs before the members are destroyed, so the lists are dropped while their folder still
    // exists.
    void TearDown() override { Lists().Drop(); }

    // The last argument of ImportPeals is the folder for the log and debug files. It is also the
    // input's folder, so tests that list its names see the input among them.
    ImportResult Import(ImportKind kind, const std::string& bytes, const std::string& name = "in.sgm") {
        m_files.Write(name, bytes);
        return ImportPeals(m_book, kind, m_files.File(name), m_files.Path());
    }
    // Holds the lines of the latest import only, since each import starts the log anew.
    std::string Log() const { return m_files.Read(kImportLogName); }
    // The record numbers of a buffer's peals in peal order.
    std::vector<std::uint32_t> Numbers(unsigned buffer) const {
        std::vector<std::uint32_t> numbers;
        for (NodeNumber n : m_book.BufferNodes(buffer)) numbers.push_back(m_book.PealOf(n)->m_nNumber);
        return numbers;
    }
    static std::unique_ptr<CPeal> Peal(DateNumber date, std::uint8_t seq) {
        auto p = std::make_unique<CPeal>();
        p->m_date = date;
        p->m_nDaySeq = seq;
        return p;
    }

    fw::test::ScriptedPlatform m_platform;
    fw::test::TempFolder m_lists;
    fw::test::TempFolder m_files;
    ShownPeals m_shown;
    CChimelogDoc m_book{Lists()};
};

// Only the middle record has a sequence number, "/1", by which a later import can find its peal
// again. The other two share a date without one, so they are added every time.
const char* kThreePeals =
    "<k>1997-01-04<n>5040<r>John Smith\r\n"
    "<k>1997-01-01/1<n>5056<r>John Smith<r>Ann Bell\r\n"
    "<k>1997-01-04<n>1260\r\n";

TEST_F(ExchangeImport, NewPealsAreNumberedOnAndLogged) {
    // Starts from a criterion other than the date, so that the check below shows the import
    // setting it back.
    m_book.m_select.m_nCriterion = kSelectRinger;
    ImportResult result = Import(kImportNewSgml, kThreePeals);
    EXPECT_TRUE(result.opened);
    EXPECT_TRUE(result.logWritten);
    EXPECT_EQ(result.added, 3u);
    EXPECT_EQ(result.replaced, 0u);
    EXPECT_EQ(m_book.m_nCount, 3u);
    // Peal order: 1 January first, then the two of 4 January by record number.
    EXPECT_EQ(Numbers(1), (std::vector<std::uint32_t>{2, 1, 3}));
    // The middle of nodes 1 to 3 is node 2, which becomes the root although it comes first in peal
    // order.
    EXPECT_EQ(m_book.m_roots[1], 2u);  // inserted middle first
    EXPECT_EQ(m_book.m_nBuffer, 1);
    EXPECT_EQ(m_book.CurrentNode(), 3u);
    ASSERT_FALSE(m_shown.peals.empty());
    EXPECT_EQ(m_shown.peals.back(), m_book.PealOf(3));
    EXPECT_TRUE(m_book.IsModified());
    EXPECT_EQ(m_book.m_select.m_nCriterion, kSelectDate);
    // A name follows "->" where it is new to the lists: John Smith in the first line and Ann Bell
    // in the second, where John Smith rings too but is already known. The closing number is the
    // peal's record number.
    EXPECT_EQ(Log(), "1997-01-04  ->John Smith 1\n1997-01-01/1  ->Ann Bell 2\n1997-01-04 3\n");
    EXPECT_TRUE(m_files.Names() == (std::vector<std::string>{"debug.cg3", "debug.txt", "in.sgm"}));
    EXPECT_EQ(m_files.Read(kImportDebugPealFile), "");
    EXPECT_EQ(m_platform.WaitCursorDepth(), 0);
    EXPECT_GE(m_platform.WaitCursorCount(), 1);
    ASSERT_EQ(m_platform.Progresses().size(), 1u);
    EXPECT_EQ(m_platform.Progresses()[0].total, static_cast<long long>(std::string(kThreePeals).size()));
    // Progress is counted in bytes of the input, and the last step must reach the file's full
    // size.
    EXPECT_EQ(m_platform.Progresses()[0].steps.back(), m_platform.Progresses()[0].total);
    EXPECT_TRUE(m_platform.Progresses()[0].ended);
}

TEST_F(ExchangeImport, ImportingAgainReplacesPealsWithASequenceNumber) {
    Import(kImportNewSgml, kThreePeals);
    CPeal* first = m_book.PealOf(2);
    ASSERT_NE(first, nullptr);
    ImportResult again = Import(kImportNewSgml, kThreePeals);
    EXPECT_EQ(again.replaced, 1u);
    EXPECT_EQ(again.added, 2u);
    EXPECT_EQ(m_book.m_nCount, 5u);
    EXPECT_EQ(m_book.PealOf(2)->m_nNumber, 2u);
    EXPECT_EQ(m_book.PealOf(2)->m_nChanges, 5056);
    // Peal 2 keeps its node and number, and the two added peals become 4 and 5, giving 3 + 2 = 5
    // in all. The four peals of 4 January follow by record number.
    EXPECT_EQ(Numbers(1), (std::vector<std::uint32_t>{2, 1, 3, 4, 5}));
    EXPECT_EQ(m_book.CurrentNode(), 5u);
    // No "->" appears this time, because the first import already put both names in the lists.
    EXPECT_EQ(Log(), "1997-01-04 4\n1997-01-01/1 2\n1997-01-04 5\n");
}

TEST_F(ExchangeImport, ReplacedPealKeepsWhatTheImportLacks) {
    ItemKey ely = test::Insert(Towers(), test::MakeTower({.place = "Ely"}));
    auto stored = Peal(MakeDate(1, 1, 1997), 1);
    stored->m_nTower = ely;
    stored->m_nTenor = 2771;
    stored->m_nComposer = FindOrCreatePerson(Persons(), "Ann Bell", true, nullptr);
    // Neighbours on either side make the replaced peal node 2, in the middle of the buffer, so a
    // replacement that disturbed the order would show in Numbers.
    m_book.NewPeal(Peal(MakeDate(31, 12, 1996), 0));
    m_book.NewPeal(std::move(stored));
    m_book.NewPeal(Peal(MakeDate(2, 1, 1997), 1));

    ImportResult result = Import(kImportNewSgml, "<k>1997-01-01/1<n>5040<f>l:Ely<f>c:A Bell<f>kept\r\n");
    EXPECT_EQ(result.replaced, 1u);
    const CPeal* peal = m_book.PealOf(2);
    ASSERT_NE(peal, nullptr);
    EXPECT_EQ(peal->m_nNumber, 2u);
    EXPECT_EQ(peal->m_nChanges, 5040);
    EXPECT_EQ(peal->m_nTower, ely);
    EXPECT_EQ(peal->m_nTenor, 2771);
    EXPECT_NE(peal->m_nComposer, 0u);
    // The "l:" and "c:" footnotes are taken as place and composer but leave empty entries behind,
    // so "kept" stays at index 2.
    EXPECT_EQ(peal->m_texts[Footnote], (std::vector<std::string>{"", "", "kept"}));
    EXPECT_EQ(Numbers(1), (std::vector<std::uint32_t>{1, 2, 3}));
}

TEST_F(ExchangeImport, OnlyTheCurrentBufferIsMatched) {
    m_book.NewPeal(Peal(MakeDate(1, 1, 1997), 1));
    m_book.NewPeal(Peal(MakeDate(2, 1, 1997), 1));
    m_book.m_current[1] = 2;
    ASSERT_TRUE(m_book.TransferPeal());  // peal 2 to buffer 2
    m_book.m_nBuffer = 2;
    ImportResult result = Import(kImportNewSgml, "<k>1997-01-01/1<n>1\r\n<k>1997-01-02/1<n>2\r\n");
    // The first record equals peal 1, which lies in buffer 1 and is not searched, so it is added
    // as peal 3. The second matches peal 2 in buffer 2.
    EXPECT_EQ(result.replaced, 1u);
    EXPECT_EQ(result.added, 1u);
    // The replaced peal stays in buffer 2; the one buffer 2 did not hold joins buffer 1.
    EXPECT_EQ(Numbers(2), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(m_book.PealOf(2)->m_nChanges, 2);
    // Peals 1 and 3 have the same date and sequence number, so the record number decides their
    // order.
    EXPECT_EQ(Numbers(1), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(m_book.m_nBuffer, 1);
    EXPECT_EQ(m_book.CurrentNode(), 3u);
}

TEST_F(ExchangeImport, WithNothingAddedTheCurrentPealStaysInItsBuffer) {
    m_book.NewPeal(Peal(MakeDate(1, 1, 1997), 1));
    m_book.NewPeal(Peal(MakeDate(2, 1, 1997), 1));
    m_book.m_current[1] = 2;
    ASSERT_TRUE(m_book.DeletePeal());  // the last peal goes to buffer 0
    ASSERT_EQ(m_book.CurrentNode(), 1u);
    ImportResult result =
        Import(kImportCheckSgml, "<p>1997-01-01 1<w>24\r\n<p>1997-01-02 1@5<w>20", "in.pea");
    // The second record has no line end and is still counted.
    EXPECT_EQ(result.checked, 2u);
    EXPECT_EQ(result.added + result.replaced, 0u);
    EXPECT_EQ(m_book.m_nCount, 2u);
    EXPECT_EQ(m_book.CurrentNode(), 1u);  // node 2 is deleted: buffer 1 keeps its own peal
    EXPECT_TRUE(m_book.IsModified());
    EXPECT_EQ(Log(), "1997-01-01 1 0 0 0\n1997-01-02 1@5 2240 2240 0\n");
    // The check makes no debug peal file.
    EXPECT_TRUE(m_files.Names() == (std::vector<std::string>{"debug.txt", "in.pea"}));
}

TEST_F(ExchangeImport, MissingFileChangesNothing) {
    // Calls ImportPeals directly, because the Import helper would create the file first. The
    // failure is reported through opened alone, with no log and no message box.
    ImportResult result = ImportPeals(m_book, kImportNewSgml, m_files.File("missing.sgm"), m_files.Path());
    EXPECT_FALSE(result.opened);
    EXPECT_FALSE(m_book.IsModified());
    EXPECT_TRUE(m_files.Names().empty());
    EXPECT_EQ(m_platform.MessageBoxes().size(), 0u);
}

// The cases import into one book in turn, so the record numbers in the logs run on from 1 to 5 and
// depend on the order of the cases. In the last one the literal is split before "36525" because a
// hex escape would otherwise take in those digits, and the closing zero byte is appended
// separately because a string built from a literal stops before it.
TEST_F(ExchangeImport, EveryKindReadsItsFiles) {
    struct Case {
        ImportKind kind;
        std::string bytes;
        std::uint32_t peals;
        const char* log;
    } cases[] = {
        {kImportOldSgml, "<q>A<p>1997-01-01 1<r>5040\r\n<q>A<p>1997-01-02", 2,
         "1997-01-01 1 1\n1997-01-02 2\n"},
        {kImportZelvor, "01/01/1997 Stedman Triples\r\n02/01/1997 Stedman Triples\r\n", 2,
         " ->Stedman Triples 3\n -->Stedman Triples 4\n"},
        {kImportQuorvin,
         std::string("Norwich\xB0X\xB0\xB0\xB0"
                     "36525") +
             std::string(1, '\0'),
         1, " ->Norwich 5\n"},
    };
    std::uint32_t count = 0;
    for (const Case& c : cases) {
        ImportResult result = Import(c.kind, c.bytes);
        count += c.peals;
        EXPECT_EQ(result.added, c.peals) << c.kind;
        EXPECT_EQ(m_book.m_nCount, count) << c.kind;
        EXPECT_EQ(Log(), c.log) << c.kind;
    }
    // The file holds 36525. With 1 January 1900 as day 1, 1 January 2000 lies 100 * 365 + 24 =
    // 36524 days later, which is day 36525.
    EXPECT_EQ(m_book.PealOf(5)->m_date, MakeDate(1, 1, 2000));
}

TEST_F(ExchangeImport, DamagedFilesImportWhatTheyCan) {
    std::string junk;
    // The top byte of a wrapping unsigned product gives the same scattered bytes on every run.
    // Index 2 gives 0x3C, a "<", so the junk also contains the start of tags.
    for (int i = 0; i < 20000; ++i)
        junk.push_back(static_cast<char>((static_cast<unsigned>(i) * 2654435761u) >> 24));
    for (ImportKind kind :
         {kImportOldSgml, kImportNewSgml, kImportZelvor, kImportQuorvin, kImportCheckSgml}) {
        // Besides bare junk, two inputs open with a valid start of a new or old record, which
        // takes the reader into a peal before the damage begins.
        for (const std::string& bytes : {junk, "<k>1997-01-01" + junk, "<q>A<p>1997-01-01" + junk}) {
            std::uint32_t before = m_book.m_nCount;
            ImportResult result = Import(kind, bytes);
            EXPECT_TRUE(result.opened);
            EXPECT_EQ(m_book.m_nCount, before + result.added);
            // Every new peal is in buffer 1, in order.
            std::vector<NodeNumber> nodes = m_book.BufferNodes(1);
            // Nothing is deleted or moved here, so buffer 1 must hold all peals gathered over the
            // imports so far.
            EXPECT_EQ(nodes.size(), m_book.m_nCount);
            // Neighbours must compare strictly below 0, since even peals of equal date and
            // sequence differ in record number.
            for (std::size_t i = 1; i < nodes.size(); ++i)
                EXPECT_LT(CPeal::Compare(*m_book.PealOf(nodes[i - 1]), *m_book.PealOf(nodes[i])), 0);
        }
    }
}

TEST(ExchangeImportCommands, EachCommandOffersItsFile) {
    const ImportCommand* check = ImportCommandOf(ID_IMPORT_CHECK_SGML);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->kind, kImportCheckSgml);
    fw::FileDialogRequest request = ImportFileRequest(*check);
    EXPECT_EQ(request.kind, fw::FileDialogRequest::Kind::Open);
    EXPECT_EQ(request.initialName, "1997.pea");
    EXPECT_EQ(request.defaultExt, "*.pea");
    EXPECT_EQ(request.filter, "Peal Files (*.pea)|*.pea||");
    const ImportCommand* quorvin = ImportCommandOf(ID_IMPORT_QUORVIN);
    ASSERT_NE(quorvin, nullptr);
    EXPECT_EQ(quorvin->kind, kImportQuorvin);
    EXPECT_EQ(ImportFileRequest(*quorvin).filter, "Quorvin Files (*.plf)|*.plf||");
    // A command that is not an import gives null, so callers must test the result before using it.
    EXPECT_EQ(ImportCommandOf(ID_EXPORT), nullptr);
}

}  // namespace
}  // namespace chimelog
