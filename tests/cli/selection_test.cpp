// The selection options, as export and save use them: each criterion run as Select
// runs it, the chooser answered with the entry the text finds or the key given.
#include <gtest/gtest.h>

#include "book/book_export.h"
#include "cli_fixture.h"

namespace chimelog::test {
namespace {

class Selection : public CliTest {
protected:
    // The line export of the fixture's peals of these record numbers, in peal order.
    std::string Lines(const std::vector<std::uint32_t>& numbers) {
        auto open = OpenLists();
        const std::vector<CPeal> peals = FixturePeals();
        std::string text;
        for (std::uint32_t n : numbers) text += ExportPealText(Lists(), kExportLine, peals[n - 1]);
        return text;
    }
    ToolRun ExportSelected(const std::vector<std::string>& selection) {
        std::vector<std::string> args = {"export", "book.cg3", "--format", "line"};
        args.insert(args.end(), selection.begin(), selection.end());
        return Run(args);
    }
};

TEST_F(Selection, EachCriterionSelectsItsPeals) {
    struct Case {
        std::vector<std::string> selection;
        std::vector<std::uint32_t> peals;
    };
    const Case cases[] = {
        {{"--select", "association", "--text", "ODG"}, {2, 3}},
        {{"--select", "association", "--text", "o"}, {2, 3}},  // the first entry the text begins
        {{"--select", "tower", "--key", "2"}, {2, 4}},
        {{"--select", "county", "--text", "Oxon"}, {2, 3, 4}},
        {{"--select", "method", "--key", "1"}, {1, 4}},
        {{"--select", "stage", "--start", "6", "--end", "8"}, {1, 2, 4}},
        {{"--select", "ringer", "--key", "4"}, {1, 2, 4}},
        {{"--select", "conductor", "--key", "1"}, {2, 3}},
        {{"--select", "conductor", "--key", "1", "--exclude"}, {1, 4}},
        {{"--select", "changes", "--start", "5000", "--end", "5050"}, {2, 3}},
        {{"--select", "changes", "--start", "1", "--end", "99999", "--kind", "hand"}, {3}},
        {{"--select", "changes", "--start", "1", "--end", "99999", "--kind", "tower"}, {1, 2, 4}},
        {{"--select", "time", "--start", "2:45", "--end", "2:58"}, {1, 2}},
        {{"--select", "date", "--start", "1/1/1997", "--end", "31/12/1998"}, {2, 3}},
        {{"--select", "date"}, {1, 2, 3, 4}},  // an empty End is today
    };
    for (const Case& c : cases) {
        ToolRun run = ExportSelected(c.selection);
        const std::string shown = c.selection[1] + " " + (c.selection.size() > 3 ? c.selection[3] : "");
        EXPECT_EQ(run.status, 0) << shown << ": " << run.err;
        EXPECT_EQ(run.err, "") << shown;
        EXPECT_EQ(run.out, Lines(c.peals)) << shown;
    }
}

TEST_F(Selection, NothingMatchedFailsWithNoMatchFound) {
    const std::vector<std::string> cases[] = {
        {"--select", "changes", "--start", "1", "--end", "2"},
        {"--select", "duplicate"},
        {"--select", "association", "--text", "ZZZ"},  // the chooser has no entry to offer
        {"--select", "changes", "--start", "1", "--end", "99999", "--valid"},
    };
    for (const auto& selection : cases) {
        ToolRun run = ExportSelected(selection);
        EXPECT_EQ(run.status, 1) << selection[1];
        EXPECT_EQ(run.out, "") << selection[1];
        EXPECT_EQ(run.err, "No Match Found\n") << selection[1];
    }
}

// Two peals on one day at one tower, next to each other in the book, are duplicates.
TEST_F(Selection, DuplicatesAreFound) {
    std::vector<CPeal> peals = FixturePeals();
    peals.insert(peals.begin() + 2, peals[1]);
    peals[2].m_nDaySeq = 2;
    WriteBook("dup.cg3", peals);
    ToolRun run = Run({"export", "dup.cg3", "--format", "line", "--select", "duplicate"});
    EXPECT_EQ(run.status, 0) << run.err;
    auto open = OpenLists();
    peals[1].m_nNumber = 2;
    peals[2].m_nNumber = 3;
    EXPECT_EQ(run.out, ExportPealText(Lists(), kExportLine, peals[1]) +
                           ExportPealText(Lists(), kExportLine, peals[2]));
}

TEST_F(Selection, ARangeWithAnEndOf0GoesOnWithTheWholeBuffer) {
    ToolRun run = ExportSelected({"--select", "changes", "--start", "5000"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, Lines({1, 2, 3, 4}));
}

// Save writes every buffer, the selection first; Save As only the selection.
TEST_F(Selection, SaveWritesEveryBufferAndSaveAsTheSelection) {
    ToolRun saveAs = Run({"save", "book.cg3", "--as", "odg.cg3", "--select", "association", "--key", "2"});
    EXPECT_EQ(saveAs.status, 0) << saveAs.err;
    std::vector<CPeal> peals = FixturePeals();
    EXPECT_EQ(ReadBook("odg.cg3"), (std::vector<CPeal>{peals[1], peals[2]}));

    ToolRun save = Run({"save", "book.cg3", "--select", "association", "--key", "2"});
    EXPECT_EQ(save.status, 0) << save.err;
    std::vector<CPeal> saved = ReadBook("book.cg3");
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].m_date, peals[1].m_date);
    EXPECT_EQ(saved[1].m_date, peals[2].m_date);
    EXPECT_EQ(saved[2].m_date, peals[0].m_date);
    EXPECT_EQ(saved[3].m_date, peals[3].m_date);
}

TEST_F(Selection, ItsUsageErrorsAreCaughtBeforeAnyFileIsRead) {
    const std::vector<std::string> cases[] = {
        {"--select", "ringer"},                 // a list criterion needs an entry
        {"--select", "changes", "--key", "3"},  // a range criterion takes none
        {"--select", "tower", "--text", "D", "--key", "2"},
        {"--text", "ODG"},  // only with --select
        {"--select", "colour", "--key", "1"},
        {"--select", "tower", "--key", "x"},
        {"--select", "tower", "--key", "0"},  // keys run from 1
        {"--select", "date", "--kind", "bells"},
    };
    const auto before = Snapshot();
    for (const auto& selection : cases) {
        ToolRun run = ExportSelected(selection);
        EXPECT_EQ(run.status, 2) << selection[1];
        EXPECT_EQ(run.out, "") << selection[1];
        EXPECT_NE(run.err.find("Usage: chimelog-cli export"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace chimelog::test
