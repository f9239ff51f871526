// The book's operations called as the command-line tool calls them: no platform, no
// dialog, no chooser, the reference lists over a temporary folder.
#include "book/use_cases.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "analysis/anal_doc.h"
#include "app/program_lists.h"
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
    CChimelogDoc book{Lists()};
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
        CChimelogDoc split{Lists()};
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

TEST_F(UseCases, AnAnalysisIsSavedAsAListOrSaysWhyNot) {
    AnalysisOptions options;
    options.Kind = 1;  // by tower
    ASSERT_TRUE(AnalyseBook(book, options).Ok());
    const std::string path = m_out.File("busiest.lst");
    ASSERT_TRUE(SaveAnalysisList(analysis, path, false).Ok());
    const std::string data = m_out.File("busiest.da3");
    ASSERT_TRUE(std::filesystem::exists(data));
    ASSERT_TRUE(std::filesystem::exists(m_out.File("busiest.id3")));

    // Over the pair just written: the question's words, unless replacing was asked for.
    EXPECT_EQ(SaveAnalysisList(analysis, path, false).error,
              std::optional<std::string>(data + " already exists.\nDo you want to replace it?"));
    EXPECT_FALSE(std::filesystem::exists(m_out.File("busiest.old")));
    EXPECT_TRUE(SaveAnalysisList(analysis, path, true).Ok());
    EXPECT_TRUE(std::filesystem::exists(m_out.File("busiest.old")));

    // Never under a reference list's name, in any case of its letters.
    const std::string refused = SaveAnalysisList(analysis, m_out.File("TOWERS.lst"), true).error.value_or("");
    EXPECT_NE(refused.find("is the name of a reference list"), std::string::npos) << refused;
    EXPECT_FALSE(std::filesystem::exists(m_out.File("TOWERS.da3")));

    const std::string nowhere = m_out.File("missing/busiest.lst");
    EXPECT_EQ(SaveAnalysisList(analysis, nowhere, true).error,
              std::optional<std::string>(m_out.File("missing/busiest.da3") + " Cannot be Created"));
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
        if (book.PealOf(n)->m_date == kD) {
            EXPECT_EQ(book.PealOf(n)->m_nConductor, kJohnSmith);
        }
    EXPECT_EQ(Persons().GetItem(kJohnSmith)->Key, kFrankHill);
    EXPECT_TRUE(book.IsModified());

    // Peals hold association keys in 8 bits: a wider key changes nothing.
    CChimelogDoc other{Lists()};
    Fill(other);
    ASSERT_TRUE(GlobalEdit(other, kEditAssociation, kAscy, 300).Ok());
    EXPECT_EQ(other.PealOf(other.BufferNodes(1).front())->m_nAssociation, kAscy);
    EXPECT_FALSE(other.IsModified());
}

// A book over a second data folder's lists marks the entry in those lists and selects
// by their entries; the first folder's lists are not touched.
TEST_F(UseCases, GlobalEditAndSelectWorkOnTheListsOfTheirBook) {
    fw::test::TempFolder folder;
    ReferenceLists lists;
    lists.Open(folder.Path());
    Put(Persons(lists), MakePerson("John", "J", "Smith"), kJohnSmith);
    {
        CChimelogDoc other(lists);
        Fill(other);
        ASSERT_TRUE(GlobalEdit(other, kEditPerson, kJohnSmith, kFrankHill).Ok());
        EXPECT_EQ(SelectionList(lists, kSelectRinger), &Persons(lists));
    }
    EXPECT_EQ(Persons(lists).GetItem(kJohnSmith)->Key, kFrankHill);
    EXPECT_EQ(Persons().GetItem(kJohnSmith)->Key, kJohnSmith);
    lists.Drop();
}

TEST_F(UseCases, ExportWritesTheCurrentBufferOrSaysWhichFileCannotBeCreated) {
    ASSERT_TRUE(SelectPeals(book, Settings(kSelectTower), kCambridge).Ok());
    const std::string path = m_out.File("peals.prn");
    ASSERT_TRUE(ExportBook(book, kExportLine, path).Ok());
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(Dates(1), std::vector<DateNumber>{kA});
    EXPECT_EQ(text, ExportPealText(Lists(), kExportLine, *book.PealOf(book.BufferNodes(1).front())));

    const std::string nowhere = m_out.File("missing/peals.prn");
    EXPECT_EQ(ExportBook(book, kExportLine, nowhere).error,
              std::optional<std::string>(nowhere + " Cannot be Created"));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(UseCases, ImportReadsTheFileOrSaysItIsNotFound) {
    const std::string path = m_out.File("peals.sgm");
    ASSERT_TRUE(ExportBook(book, kExportSgmlMain, path).Ok());
    CChimelogDoc fresh{Lists()};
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

// Answers every question No and keeps what it was shown; gives no name for a file.
class DecliningPlatform : public fw::Platform {
public:
    fw::DialogResult MessageBox(const std::string& text, const std::string&, fw::MessageBoxButtons,
                                fw::MessageBoxIcon) override {
        Messages.push_back(text);
        return fw::DialogResult::No;
    }
    ClipboardResult SetClipboardText(const std::string&) override { return ClipboardResult::Ok; }
    std::optional<std::string> FileDialog(const fw::FileDialogRequest&) override { return std::nullopt; }

    std::vector<std::string> Messages;
};

TEST_F(UseCases, SaveSaysWhetherTheBookWasWrittenAndWhetherTheUserWasTold) {
    using Result = CChimelogDoc::SaveResult;
    const std::string path = m_out.File("book.cl3");
    book.SetPathName(path, false);
    book.SetModifiedFlag(true);
    EXPECT_EQ(book.SaveBook(), Result::Saved);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(book.IsModified());

    DecliningPlatform platform;
    fw::SetPlatform(&platform);
    // A folder that is not there: the framework has named the file.
    const std::string nowhere = m_out.File("missing/book.cl3");
    book.SetPathName(nowhere, false);
    book.SetModifiedFlag(true);
    EXPECT_EQ(book.SaveBook(), Result::Told);
    EXPECT_EQ(platform.Messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(nowhere));

    // An old-layout book whose new name is taken, the question declined: nothing written.
    platform.Messages.clear();
    const std::string old = m_out.File("old.cl0");
    { std::ofstream(m_out.File("old.cl3")) << "taken"; }
    book.SetPathName(old, false);
    EXPECT_EQ(book.SaveBook(), Result::Told);
    EXPECT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(m_out.File("old.cl3")), 5u);

    // Save As with no name given: no book written, and nothing said.
    platform.Messages.clear();
    book.SetModifiedFlag(true);
    EXPECT_EQ(book.SaveBookAs(), Result::NotWritten);
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_TRUE(book.IsModified());
    fw::SetPlatform(nullptr);
}

}  // namespace
}  // namespace chimelog
