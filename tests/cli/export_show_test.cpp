// The export and show commands: the book's peals in every export format, and the
// single-peal window's text and title, each equal to what the core's formatters give.
#include <filesystem>

#include <unistd.h>
#include <cstdlib>

#include <gtest/gtest.h>

#include "book/book_export.h"
#include "book/peal_doc.h"
#include "book/peal_view.h"
#include "cli_fixture.h"

namespace chimelog::test {
namespace {

using ExportCommand = CliTest;
using ShowCommand = CliTest;

// The position of a name is its export format code, so the order must follow the codes, and a new
// format needs its name here because the test below loops to kExportFormatCount.
const char* const kFormats[] = {
    "line",      "sgml-short", "rw",         "quarter",      "ascy",         "guild",          "html",
    "sgml-main", "sgml-keys",  "peal-table", "ringer-table", "extras-table", "performance-xml"};

// The expected text is built as header, each peal in file order, then footer, using the same core
// functions for every code.
TEST_F(ExportCommand, EveryFormatPrintsTheBookAsTheExportWritesIt) {
    for (std::uint16_t code = 0; code < kExportFormatCount; ++code) {
        std::string expected;
        {
            // The inner block closes the lists in this process before the tool is run on the same
            // data folder.
            auto open = OpenLists();
            expected = ExportHeader(code);
            for (const CPeal& peal : FixturePeals()) expected += ExportPealText(Lists(), code, peal);
            expected += ExportFooter(code);
        }
        // Without this, a formatter giving nothing and a tool printing nothing would compare as
        // equal.
        ASSERT_FALSE(expected.empty());
        ToolRun run = Run({"export", "book.cg3", "--format", kFormats[code]});
        EXPECT_EQ(run.status, 0) << kFormats[code];
        EXPECT_EQ(run.err, "") << kFormats[code];
        EXPECT_EQ(run.out, expected) << kFormats[code];
    }
}

// The file is compared with a printed run, which the test above has already checked against the
// core. The relative output name lands in m_folder, where Read looks.
TEST_F(ExportCommand, OutputWritesTheFileAndPrintsNothing) {
    ToolRun printed = Run({"export", "book.cg3", "--format", "html"});
    ToolRun written = Run({"export", "book.cg3", "--format", "html", "--output", "book.htm"});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out + written.err, "");
    EXPECT_EQ(Read("book.htm"), printed.out);
}

// Whatever is planted in the temporary folder, under the name a run could guess from
// the tool's process id, is neither followed nor replaced, and the run leaves nothing.
TEST_F(ExportCommand, StandardOutputGoesThroughNoGuessableTemporaryFile) {
    // The victim is the target of the planted link: had the tool written through the link, this
    // file's text would change.
    const std::string tmp = File("tmp"), victim = File("victim.txt");
    std::filesystem::create_directory(tmp);
    Write("victim.txt", "keep me");
    // A plain run before anything is planted gives the text to compare with.
    ToolRun expected = Run({"export", "book.cg3", "--format", "line"});
    // The lambda runs in the forked child, whose process id survives exec, so the planted name
    // carries the very id the tool will have. TMPDIR set there is inherited by the tool and leaves
    // the test's own environment alone.
    ToolRun run = RunWith({"export", "book.cg3", "--format", "line"}, [&] {
        const std::string planted = tmp + "/chimelog-cli-export-" + std::to_string(::getpid());
        (void)::symlink(victim.c_str(), planted.c_str());
        ::setenv("TMPDIR", tmp.c_str(), 1);
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expected.out);
    EXPECT_EQ(Read("victim.txt"), "keep me");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(tmp))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left.size(), 1u);  // the planted link alone
}

// A book with no peals is no failure: status stays 0. The table still prints its column names,
// while the line format has no header and so prints nothing.
TEST_F(ExportCommand, AnEmptyBookGivesTheTablesHeaderOnly) {
    WriteBook("empty.cg3", {});
    ToolRun table = Run({"export", "empty.cg3", "--format", "ringer-table"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.out, "\"Peal No\",\"Ringer No\",\"Ringer\"\n");
    ToolRun line = Run({"export", "empty.cg3", "--format", "line"});
    EXPECT_EQ(line.status, 0);
    EXPECT_EQ(line.out, "");
}

// Both messages name the full path although the arguments are relative. The second case fails
// because the folder "nowhere" does not exist and is not created for the output.
TEST_F(ExportCommand, FailuresEndWithStatus1AndTheirMessage) {
    ToolRun missing = Run({"export", "missing.cg3", "--format", "line"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err,
              File("missing.cg3") +
                  "\nCannot find this file.\nPlease verify that the correct path and file name are given.\n");

    ToolRun target = Run({"export", "book.cg3", "--format", "line", "--output", "nowhere/book.prn"});
    EXPECT_EQ(target.status, 1);
    EXPECT_EQ(target.out, "");
    EXPECT_EQ(target.err, File("nowhere/book.prn") + " Cannot be Created\n");
}

// Usage errors end with 2, failures while working with 1. An unknown value and a missing option
// must both name --format and leave the folder unchanged.
TEST_F(ExportCommand, AnUnknownFormatIsAUsageError) {
    const auto before = Snapshot();
    // The element type is spelled out because a range-for cannot deduce it from nested braces.
    for (std::vector<std::string> args : {std::vector<std::string>{"export", "book.cg3", "--format", "pdf"},
                                          std::vector<std::string>{"export", "book.cg3"}}) {
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--format"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Snapshot(), before);
}

// A style's position in the array is its code, 0 to 3. Peal 2 is peals[1], so the run also shows
// that --peal counts from 1.
TEST_F(ShowCommand, EveryStylePrintsTheWindowsTextOfThePeal) {
    const std::vector<CPeal> peals = FixturePeals();
    const char* const styles[] = {"rw", "rwq", "sgml", "ascy"};
    for (std::uint16_t style = 0; style < 4; ++style) {
        std::string expected;
        {
            auto open = OpenLists();
            expected = PealStyleText(Lists(), &peals[1], style);
        }
        ASSERT_FALSE(expected.empty());
        ToolRun run = Run({"show", "book.cg3", "--peal", "2", "--style", styles[style]});
        EXPECT_EQ(run.status, 0) << styles[style];
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, expected) << styles[style];
    }
}

TEST_F(ShowCommand, WithoutANumberTheLastPealReadIsShownInTheJournalStyle) {
    std::string expected;
    {
        auto open = OpenLists();
        // The temporary vector lives until the end of this statement, so the pointer into it holds
        // for the call. Index 3 is the last of the four peals.
        expected = PealStyleText(Lists(), &FixturePeals()[3], kStyleRw);
    }
    ASSERT_FALSE(expected.empty());
    ToolRun run = Run({"show", "book.cg3"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
}

// The title of peal 2 is pinned as a literal; the last peal's is taken from PealTitle, which also
// shows that --title without a number picks the last peal.
TEST_F(ShowCommand, TitleIsTheWindowsTitleAndALineFeed) {
    ToolRun second = Run({"show", "book.cg3", "--peal", "2", "--title"});
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, "No 2 (RW970000)\n");
    ToolRun last = Run({"show", "book.cg3", "--title"});
    EXPECT_EQ(last.out, CPealDoc::PealTitle(FixturePeals()[3]) + "\n");
}

TEST_F(ShowCommand, ANumberThatNoPealHasFails) {
    // The numbers just outside the book's range of 1 to 4.
    for (const char* number : {"0", "5"}) {
        ToolRun run = Run({"show", "book.cg3", "--peal", number});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("No peal numbered ") + number + "\n");
    }
}

}  // namespace
}  // namespace chimelog::test
