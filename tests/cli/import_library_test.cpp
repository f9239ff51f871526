// The methods list taken from the methods library's XML file by the tool.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "book/book_import.h"
#include "cli_fixture.h"
#include "methods/library_fixture.h"
#include "methods/method_list.h"
#include "methods/method_names.h"
#include "refdb/reference_lists.h"
#include "text/date.h"

namespace chimelog::test {
namespace {

class ImportLibraryCommand : public CliTest {
protected:
    // The fixture without its two methods named in other scripts: the list files store
    // such names in a form that does not read back yet, so a second run would add them
    // again.
    void SetUp() override {
        CliTest::SetUp();
        std::string text(kLibraryFixture);
        for (const char* id : {"<method id=\"m3\">", "<method id=\"m12\">"}) {
            std::size_t from = text.find(id);
            std::size_t to = text.find("</method>", from);
            ASSERT_NE(to, std::string::npos);
            text.erase(from, to + 9 - from);
        }
        Write("library.xml", text);
    }
    static std::string LastLine(const std::string& out) {
        std::size_t end = out.size() > 0 && out.back() == '\n' ? out.size() - 1 : out.size();
        std::size_t start = out.rfind('\n', end - 1);
        return out.substr(start == std::string::npos ? 0 : start + 1,
                          end - (start == std::string::npos ? 0 : start + 1));
    }
};

TEST_F(ImportLibraryCommand, ImportsPrintsTheLogAndKeepsTheListsOwnEntries) {
    ToolRun run = Run({"lists", "import-library", "library.xml"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");  // no count: standard error is no terminal here
    EXPECT_EQ(LastLine(run.out), "Imported 19 methods from library.xml: 16 added, 1 updated, 2 not placed");
    EXPECT_NE(run.out.find("Updated Cambridge Surprise Major\n"), std::string::npos);
    EXPECT_NE(run.out.find("Added Erin Triples\n"), std::string::npos);
    {
        auto open = OpenLists();
        const CMethod* cambridge = Methods().GetMethod(kCambridgeMajor);
        ASSERT_NE(cambridge, nullptr);
        EXPECT_EQ(FullName(*cambridge, true, false), "Cambridge Surprise Major");
        EXPECT_EQ(cambridge->FirstRung, MakeDate(8, 2, 1908));
        EXPECT_TRUE(Methods().InLibrary(kCambridgeMajor));
        EXPECT_EQ(FullName(*Methods().GetMethod(kPlainBobMinor), true, false), "Plain Bob Minor");
        EXPECT_FALSE(Methods().InLibrary(kPlainBobMinor));
    }

    // Again: nothing changes, not a byte of the list's files (the full save keeps the
    // pair it replaces as N.old and N.odx, which now hold the first run's list).
    const std::vector<std::string> files = {"data/methods.da3", "data/methods.id3", "data/methods.lib"};
    std::vector<std::string> before;
    for (const std::string& f : files) before.push_back(Read(f));
    run = Run({"lists", "import-library", "library.xml"});
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(Read(files[i]), before[i]) << files[i];
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(LastLine(run.out), "Imported 19 methods from library.xml: 0 added, 0 updated, 2 not placed");
    auto open = OpenLists();
    std::size_t entries = 0;
    for (ItemKey k = Methods().NextKey(0); k != 0 && entries < 100; k = Methods().NextKey(k)) ++entries;
    EXPECT_EQ(entries, 19u);
}

TEST_F(ImportLibraryCommand, AFileNotWellFormedFailsNamingLineAndColumnAndKeepsWhatCameBefore) {
    Write("broken.xml",
          "<collection>\n<methodSet><properties><stage>6</stage></properties>\n"
          "<method><name>Erin</name><title>Erin Minor</title></method>\n"
          "<method><name>Cut</name></methodSet>\n");
    ToolRun run = Run({"lists", "import-library", "broken.xml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, File("broken.xml") + " is not well-formed at line 4, column 27: mismatched tag\n");
    EXPECT_NE(run.out.find("Added Erin Minor\n"), std::string::npos);
    auto open = OpenLists();
    std::vector<std::string> names;
    for (ItemKey k = Methods().NextKey(0); k != 0 && names.size() < 100; k = Methods().NextKey(k))
        names.push_back(FullName(*Methods().GetMethod(k), true, false));
    EXPECT_EQ(names, (std::vector<std::string>{"Cambridge Surprise Major", "Erin Minor", "Grandsire Doubles",
                                               "Plain Bob Minor"}));
}

// A later peal import finds its titles as the library's entries, and its log names the
// title that is in no library.
TEST_F(ImportLibraryCommand, APealImportFindsTheLibrarysEntries) {
    ASSERT_EQ(Run({"lists", "import-library", "library.xml"}).status, 0);
    Write("peals.zpf",
          "@0001 Cambridge, Cambs\r\n"
          "01/02/1997 Bristol Surprise Maximus\r\n"
          "02/02/1997 Erin Triples\r\n"
          "03/02/1997 Nowhere Surprise Major\r\n");
    ToolRun run = Run({"import", "zelvor", "peals.zpf", "new.cg3"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<CPeal> peals = ReadBook("new.cg3");
    ASSERT_EQ(peals.size(), 3u);
    const std::string log = Read(kImportLogName);
    EXPECT_NE(log.find(" Nowhere Surprise Major is not in the methods library "), std::string::npos) << log;
    EXPECT_EQ(log.find("Bristol"), std::string::npos) << log;
    EXPECT_EQ(log.find("Erin"), std::string::npos) << log;
    auto open = OpenLists();
    EXPECT_EQ(FullName(*Methods().GetMethod(peals[0].m_nMethod), true, false), "Bristol Surprise Maximus");
    EXPECT_TRUE(Methods().InLibrary(peals[0].m_nMethod));
    EXPECT_EQ(FullName(*Methods().GetMethod(peals[1].m_nMethod), true, false), "Erin Triples");
    EXPECT_TRUE(Methods().InLibrary(peals[1].m_nMethod));
    EXPECT_FALSE(Methods().InLibrary(peals[2].m_nMethod));
}

// With standard error on a terminal the count of methods read goes there, over itself.
TEST_F(ImportLibraryCommand, ATerminalShowsTheCountOfMethodsRead) {
    int terminal = -1;
    pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0) << "no pseudo-terminal";
    if (pid == 0) {
        int out = ::open("/dev/null", O_WRONLY);
        if (out < 0 || ::chdir(m_folder.Path().c_str()) != 0) ::_exit(127);
        ::dup2(out, 1);
        ::execl(CHIMELOG_CLI_PATH, CHIMELOG_CLI_PATH, "--data-dir", "data", "lists", "import-library",
                "library.xml", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string shown;
    char buffer[256];
    for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(got));
    ::close(terminal);
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The terminal writes each line end as a carriage return and a line feed.
    EXPECT_EQ(shown.substr(shown.rfind('\r', shown.size() - 3)), "\r19 methods\r\n") << shown;
}

TEST_F(ImportLibraryCommand, AMissingFileIsNamed) {
    ToolRun run = Run({"lists", "import-library", "missing.xml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, File("missing.xml") + " Not Found\n");
}

}  // namespace
}  // namespace chimelog::test
