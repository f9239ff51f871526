// The book's operations called as the command-line tool calls them: no platform, no
// dialog, no chooser, the reference lists over a temporary folder.
#include "book/use_cases.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "analysis/anal_doc.h"
#include "book/book_export.h"
#include "book/chimelog_doc.h"
#include "formats/fixture_book.h"
#include "framework/platform.h"

namespace chimelog {
namespace {

using namespace test;

class UseCases : public FormatsTest {
protected:
    void SetUp() override {
        FormatsTest::SetUp();
        // The fixture's platform is put aside: nothing here may need one.
        m_fixturePlatform = &fw::GetPlatform();
        fw::SetPlatform(nullptr);
        Fill(book);
        book.m_pAnalDoc = &analysis;
    }
    void TearDown() override {
        fw::SetPlatform(m_fixturePlatform);
        FormatsTest::TearDown();
    }
    // The fixture's five peals in the main buffer.
    static void Fill(CChimelogDoc& into) {
        for (const CPeal& peal : {PealA(), PealB(), PealC(), PealD(), PealE()})
            into.AddNode(std::make_unique<CPeal>(peal));
        into.InsertRange(1, into.m_nCount, 1);
    }
    // The dates of a buffer's peals, in order.
    static std::vector<DateNumber> Dates(const CChimelogDoc& book, unsigned buffer) {
        std::vector<DateNumber> dates;
        for (NodeNumber n : book.BufferNodes(buffer)) dates.push_back(book.PealOf(n)->m_date);
        return dates;
    }
    std::vector<DateNumber> Dates(unsigned buffer) const { return Dates(book, buffer); }
    static SelectState Settings(std::uint16_t criterion, std::string start = {}, std::string end = {}) {
        SelectState s;
        s.m_nCriterion = criterion;
        s.m_strStart = std::move(start);
        s.m_strEnd = std::move(end);
        return s;
    }
    static std::string Joined(const std::vector<std::string>& rows) {
        std::string text;
        for (const std::string& row : rows) text += row + "\n";
        return text;
    }

    fw::Platform* m_fixturePlatform = nullptr;
    CChimelogDoc book;
    CAnalDoc analysis;
    fw::test::TempFolder m_out;
};

const DateNumber kA = MakeDate(1, 1, 1996), kB = MakeDate(15, 3, 1997), kC = MakeDate(4, 7, 1998),
                 kD = MakeDate(21, 12, 1999), kE = MakeDate(1, 1, 2000);

TEST_F(UseCases, AnEntryIsNamedAsTheChooserWouldAnswer) {
    EXPECT_EQ(ChooseEntry(Towers(), "Dorchester", std::nullopt), std::optional<ItemKey>(kDorchester));
    EXPECT_EQ(ChooseEntry(Towers(), "Dorchester", kBurford), std::optional<ItemKey>(kBurford));
    // Choosing marks the entry, as the chooser's Choose does.
    EXPECT_EQ(Towers().SetMark(kBurford, 0), 1u);
    // A chooser opened on no text answers 0 at once; a text past every entry offers none.
    EXPECT_EQ(ChooseEntry(Towers(), "", std::nullopt), std::optional<ItemKey>(0));
    EXPECT_EQ(ChooseEntry(Towers(), "zzzz", std::nullopt), std::nullopt);
}

TEST_F(UseCases, SelectPutsTheMatchingPealsInANewCurrentBuffer) {
    struct Case {
        const char* name;
        SelectState settings;
        ItemKey key;
        std::vector<DateNumber> selected, rest;
    };
    SelectState burfordExcluded = Settings(kSelectTower);
    burfordExcluded.m_bExclude = 1;
    SelectState handbells = Settings(kSelectChanges, "0", "99999");
    handbells.m_nKind = 1;
    const Case cases[] = {
        {"ringer", Settings(kSelectRinger), kJohnSmith, {kA, kB, kD}, {kC, kE}},
        {"tower excluded", burfordExcluded, kBurford, {kA, kB, kD, kE}, {kC}},
        {"changes range", Settings(kSelectChanges, "5040", "5056"), 0, {kA, kB, kE}, {kC, kD}},
        {"handbell peals", handbells, 0, {kC}, {kA, kB, kD, kE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChimelogDoc split;
        Fill(split);
        const SelectOutcome outcome = SelectPeals(split, c.settings, c.key);
        ASSERT_TRUE(outcome.Ok());
        ASSERT_EQ(outcome.newBuffer, std::optional<unsigned>(1));
        EXPECT_EQ(split.m_nBuffer, 1u);
        EXPECT_EQ(Dates(split, 1), c.selected);
        EXPECT_EQ(Dates(split, 2), c.rest);
        // The analysis reads the criterion and the key chosen.
        EXPECT_EQ(split.m_select.m_nCriterion, c.settings.m_nCriterion);
        EXPECT_EQ(split.m_select.m_nKey, c.key != 0 ? c.key : 1);
    }
}

TEST_F(UseCases, SelectWithNothingToDoOrNothingMatchedLeavesTheBuffers) {
    const std::vector<DateNumber> all = {kA, kB, kC, kD, kE};
    // No entry chosen, and a range without an end: nothing is done, and nothing failed.
    for (const SelectOutcome& outcome : {SelectPeals(book, Settings(kSelectRinger), 0),
                                         SelectPeals(book, Settings(kSelectChanges, "5000"), 0)}) {
        EXPECT_TRUE(outcome.Ok());
        EXPECT_FALSE(outcome.newBuffer);
    }
    EXPECT_EQ(book.BufferCount(), 2u);
    EXPECT_EQ(Dates(1), all);

    const SelectOutcome none = SelectPeals(book, Settings(kSelectRinger), kHelenLee);
    EXPECT_EQ(none.error, std::optional<std::string>("No Match Found"));
    EXPECT_FALSE(none.newBuffer);
    EXPECT_EQ(book.BufferCount(), 2u);
    EXPECT_EQ(book.m_nBuffer, 1u);
    EXPECT_EQ(Dates(1), all);
}

TEST_F(UseCases, AnalyseCountsTheCurrentBufferAndKeepsTheOptions) {
    ASSERT_TRUE(SelectPeals(book, Settings(kSelectRinger), kJohnSmith).Ok());
    AnalysisOptions options;
    options.Kind = 1;  // by tower
    options.Changes = true;
    const AnalysisOutcome outcome = AnalyseBook(book, options);
    ASSERT_TRUE(outcome.Ok());
    ASSERT_EQ(outcome.analysis, &analysis);
    ASSERT_TRUE(analysis.HasTable());
    const std::string table = Joined(analysis.GetMainTable());
    EXPECT_NE(table.find("DORCHESTER"), std::string::npos) << table;
    // Burford's only peal lies in the buffer the selection left behind.
    EXPECT_EQ(table.find("BURFORD"), std::string::npos) << table;
    EXPECT_EQ(book.m_pAnalyse->Kind, 1);
    EXPECT_TRUE(book.m_pAnalyse->Changes);

    options.Kind = -1;
    const AnalysisOutcome none = AnalyseBook(book, options);
    EXPECT_EQ(none.error, std::optional<std::string>(""));
    EXPECT_EQ(none.analysis, nullptr);
}

TEST_F(UseCases, GlobalEditReplacesInEveryBufferAndMarksTheList) {
    ASSERT_TRUE(SelectPeals(book, Settings(kSelectTower), kDorchester).Ok());
    ASSERT_TRUE(GlobalEdit(book, kEditPerson, kJohnSmith, kFrankHill).Ok());
    for (unsigned b : {1u, 2u})
        for (NodeNumber n : book.BufferNodes(b))
            EXPECT_EQ(
                std::count(book.PealOf(n)->m_ringers.begin(), book.PealOf(n)->m_ringers.end(), kJohnSmith),
                0);
    // The conductor is left as he was.
    for (NodeNumber n : book.BufferNodes(2))
        if (book.PealOf(n)->m_date == kD) EXPECT_EQ(book.PealOf(n)->m_nConductor, kJohnSmith);
    EXPECT_EQ(Persons().GetItem(kJohnSmith)->Key, kFrankHill);
    EXPECT_TRUE(book.IsModified());

    // Peals hold association keys in 8 bits: a wider key changes nothing.
    CChimelogDoc other;
    Fill(other);
    ASSERT_TRUE(GlobalEdit(other, kEditAssociation, kAscy, 300).Ok());
    EXPECT_EQ(other.PealOf(other.BufferNodes(1).front())->m_nAssociation, kAscy);
    EXPECT_FALSE(other.IsModified());
}

TEST_F(UseCases, ExportWritesTheCurrentBufferOrSaysWhichFileCannotBeCreated) {
    ASSERT_TRUE(SelectPeals(book, Settings(kSelectTower), kCambridge).Ok());
    const std::string path = m_out.File("peals.prn");
    ASSERT_TRUE(ExportBook(book, kExportLine, path).Ok());
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(Dates(1), std::vector<DateNumber>{kA});
    EXPECT_EQ(text, ExportPealText(kExportLine, *book.PealOf(book.BufferNodes(1).front())));

    const std::string nowhere = m_out.File("missing/peals.prn");
    EXPECT_EQ(ExportBook(book, kExportLine, nowhere).error,
              std::optional<std::string>(nowhere + " Cannot be Created"));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(UseCases, ImportReadsTheFileOrSaysItIsNotFound) {
    const std::string path = m_out.File("peals.sgm");
    ASSERT_TRUE(ExportBook(book, kExportSgmlMain, path).Ok());
    CChimelogDoc fresh;
    const ImportOutcome outcome = ImportIntoBook(fresh, kImportNewSgml, path, m_out.Path());
    ASSERT_TRUE(outcome.Ok());
    EXPECT_EQ(outcome.result.added, 5u);
    EXPECT_EQ(fresh.m_nCount, 5u);

    const std::string missing = m_out.File("none.sgm");
    const ImportOutcome none = ImportIntoBook(fresh, kImportNewSgml, missing, m_out.Path());
    EXPECT_EQ(none.error, std::optional<std::string>(missing + " Not Found"));
    EXPECT_FALSE(none.result.opened);
    EXPECT_EQ(fresh.m_nCount, 5u);
}

}  // namespace
}  // namespace chimelog
