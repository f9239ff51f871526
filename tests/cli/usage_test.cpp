// The tool's own contract: version, help, usage errors and their exit statuses.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace chimelog::test {
namespace {

using ToolUsage = CliTest;

TEST_F(ToolUsage, VersionIsTheLineOfTheProgramsVersion) {
    ToolRun run = Run({"--version"});
    EXPECT_EQ(run.status, 0);
    // The whole output is compared, so the version line must be all that is printed.
    EXPECT_EQ(run.out, "chimelog-cli 3.02\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(ToolUsage, HelpOnTheToolListsTheDataDirectoryAndEveryCommand) {
    ToolRun run = RunIn(m_folder.Path(), {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Only parts of the text are looked for, here and in the test of each command, so the wording
    // and layout of the help can change as long as these words remain.
    EXPECT_NE(run.out.find("Usage: chimelog-cli [--data-dir DIR] COMMAND [ARGS]\n"), std::string::npos)
        << run.out;
    for (const char* word : {"--data-dir", "--version", "export", "show", "import", "analyse", "save",
                             "replace", "lists", "steeplex"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

// Each command's help names its arguments and options.
TEST_F(ToolUsage, HelpOnEachCommandListsItsOptions) {
    // The command is a list of words because some commands lie under another: lists and steeplex
    // have subcommands with help of their own.
    struct Case {
        std::vector<std::string> command;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {{"export"},
         {"Usage: chimelog-cli export", "BOOK", "--format", "--output", "sgml-keys", "extras-table"}},
        {{"show"}, {"Usage: chimelog-cli show", "BOOK", "--peal", "--style", "rwq", "--title"}},
        {{"import"}, {"Usage: chimelog-cli import", "KIND", "FILE", "BOOK", "old-sgml", "quorvin"}},
        {{"analyse"},
         {"Usage: chimelog-cli analyse", "BOOK", "--by", "cc-pac", "--changes", "--time", "--recent",
          "--alternative", "--save-as", "--select", "--text", "--key", "--start", "--end", "--exclude",
          "--valid", "--kind", "--analysis"}},
        {{"save"}, {"Usage: chimelog-cli save", "BOOK", "--as", "--select", "rw-page", "duplicate"}},
        {{"replace"}, {"Usage: chimelog-cli replace", "--item", "--from", "--from-key", "--to", "--to-key"}},
        {{"lists"}, {"show", "find", "sgml", "csv", "save", "index", "audit", "import-methods"}},
        {{"lists", "show"}, {"Usage: chimelog-cli lists show", "NAME", "--keys"}},
        {{"lists", "find"}, {"Usage: chimelog-cli lists find", "NAME", "TEXT"}},
        {{"lists", "sgml"}, {"Usage: chimelog-cli lists sgml", "NAME", "persons"}},
        {{"lists", "import-methods"}, {"FILE"}},
        {{"steeplex", "import"}, {"MAINFILE"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.command;
        // The option goes last, after the command but without its required arguments. Thus save
        // alone is a usage error, while save with --help must succeed.
        args.push_back("--help");
        ToolRun run = Run(args);
        // The last word of the command is shown on failure, so that lists find is reported as
        // find.
        EXPECT_EQ(run.status, 0) << c.command.back();
        EXPECT_EQ(run.err, "");
        for (const std::string& word : c.words) EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

// A usage error says what is wrong and shows the usage on standard error, prints
// nothing on standard output, and reads or writes no file.
TEST_F(ToolUsage, AUsageErrorEndsWithStatus2AndTouchesNoFile) {
    // The rows cover no command at all, an unknown one, a missing or surplus argument, an unknown
    // option, a name that is not a list, and an option of the tool itself without its value.
    const std::vector<std::string> cases[] = {
        {},
        {"frobnicate"},
        {"save"},
        {"save", "book.cg3", "extra"},
        {"save", "book.cg3", "--bogus"},
        {"lists"},
        {"lists", "sgml", "peals"},
        {"lists", "sgml"},
        {"lists", "show"},
        {"lists", "show", "persons", "extra"},
        {"lists", "find", "persons"},
        {"steeplex", "import"},
        {"--data-dir"},
    };
    const auto before = Snapshot();
    for (const auto& args : cases) {
        ToolRun run = Run(args);
        // The empty row has no first word, and calling front on an empty vector is undefined, so
        // it is given a label instead.
        std::string shown = args.empty() ? "(none)" : args.front() + " ...";
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        // Only the start of the usage line is compared, because what follows it depends on how far
        // the command was recognised: save has its own usage, while an unknown word can only get
        // that of the tool.
        EXPECT_NE(run.err.find("Usage: chimelog-cli"), std::string::npos) << shown << ": " << run.err;
    }
    // The snapshot is compared after all the rows, several of which name the real book or a real
    // list that could have been touched.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ToolUsage, AnUnknownListNameIsNamedWithTheListsThatExist) {
    ToolRun run = Run({"lists", "csv", "peals"});
    EXPECT_EQ(run.status, 2);
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // when the error output begins with this text and npos otherwise. The names in braces must
    // therefore match in full and in this order; a list added to the tool has to be added here
    // too.
    EXPECT_EQ(
        run.err.rfind("NAME: peals not in {assocs,methods,persons,saints,counts,towers,comps,stplx,sxs,sxi,"
                      "sxc,sxa,sxn,sxm}\n",
                      0),
        0u)
        << run.err;
}

}  // namespace
}  // namespace chimelog::test
