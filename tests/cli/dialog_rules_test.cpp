// The rules the desktop's dialogs and chooser apply to what the user types, kept by
// the tool that calls the book's operations without them: a text longer than the
// dialog's box is refused in the dialog's words, and an empty name is the chooser
// answering at once with no entry, which leaves the book as it was.
#include <gtest/gtest.h>

#include "book/book_export.h"
#include "cli_fixture.h"

namespace chimelog::test {
namespace {

using DialogRules = CliTest;

TEST_F(DialogRules, ATextLongerThanItsBoxIsRefusedAndNothingIsWritten) {
    const std::string name21(21, 'a'), range11(11, '1');
    const auto before = Snapshot();
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"export", "book.cg3", "--format", "line", "--select", "ringer", "--text", name21},
         "Enter no more than 20 characters.\n"},
        {{"export", "book.cg3", "--format", "line", "--select", "changes", "--start", "1", "--end", range11},
         "Enter no more than 10 characters.\n"},
        {{"replace", "book.cg3", "--item", "person", "--from", name21, "--to-key", "1"},
         "Enter no more than 20 characters.\n"},
    };
    for (const auto& c : cases) {
        ToolRun run = Run(c.args);
        EXPECT_EQ(run.status, 1) << c.args[0];
        EXPECT_EQ(run.out, "") << c.args[0];
        EXPECT_EQ(run.err, c.err) << c.args[0];
    }
    // At their limits the texts are taken.
    EXPECT_EQ(
        Run({"export", "book.cg3", "--format", "line", "--select", "ringer", "--text", std::string(20, 'z')})
            .err,
        "No Match Found\n");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(DialogRules, AnEmptyNameChoosesNoEntryAndChangesNothing) {
    std::string all;
    {
        auto open = OpenLists();
        for (const CPeal& peal : FixturePeals()) all += ExportPealText(Lists(), kExportLine, peal);
    }
    ToolRun run = Run({"export", "book.cg3", "--format", "line", "--select", "ringer", "--text", ""});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, all);

    // Global Edit ends at the empty question; the book is saved as it was.
    const std::vector<CPeal> peals = ReadBook("book.cg3");
    for (const auto& [from, to] : {std::pair{"", "Smith"}, std::pair{"Smith", ""}}) {
        run = Run({"replace", "book.cg3", "--item", "person", "--from", from, "--to", to});
        EXPECT_EQ(run.status, 0) << from << "/" << to;
        EXPECT_EQ(run.err, "") << from << "/" << to;
        EXPECT_EQ(ReadBook("book.cg3"), peals) << from << "/" << to;
    }
}

}  // namespace
}  // namespace chimelog::test
