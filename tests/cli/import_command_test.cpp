// The import command: a file of peals read into a book, which is then saved.
#include <filesystem>

#include <sys/resource.h>
#include <csignal>

#include <gtest/gtest.h>

#include "book/book_import.h"
#include "cli_fixture.h"
#include "formats/sgml_export.h"
#include "text/date.h"

namespace chimelog::test {
namespace {

class ImportCommand : public CliTest {
protected:
    // The fixture book exported by the tool in the format the new SGML import reads.
    void ExportSeason() {
        ToolRun run = Run({"export", "book.cg3", "--format", "sgml-main", "--output", "season.sgm"});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    std::vector<std::string> SgmlOf(const std::vector<CPeal>& peals) {
        auto open = OpenLists();
        std::vector<std::string> lines;
        for (const CPeal& p : peals) lines.push_back(SgmlMainText(Lists(), p));
        return lines;
    }
};

TEST_F(ImportCommand, ANewBookIsMadeFromTheFileAndSaved) {
    ExportSeason();
    ToolRun run = Run({"import", "sgml", "season.sgm", "new.cg3"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(SgmlOf(ReadBook("new.cg3")), SgmlOf(FixturePeals()));
    EXPECT_NE(Read(kImportLogName), "");
    EXPECT_TRUE(std::filesystem::exists(File(kImportDebugPealFile)));
    EXPECT_EQ(Read(kImportDebugPealFile), "");
    EXPECT_FALSE(std::filesystem::exists(DataFile(kImportLogName)));
}

// Peals with a day sequence number replace their stored peal; the others come again.
TEST_F(ImportCommand, AnExistingBookIsLoadedFirst) {
    ExportSeason();
    ToolRun run = Run({"import", "sgml", "season.sgm", "book.cg3"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(ReadBook("book.cg3").size(), 6u);
}

TEST_F(ImportCommand, TheCheckWritesTheLogAndAddsNoPeal) {
    Write("season.pea", "<p>\r\n");
    const std::string before = Read("book.cg3");
    ToolRun run = Run({"import", "check", "season.pea", "book.cg3"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_TRUE(std::filesystem::exists(File(kImportLogName)));
    EXPECT_FALSE(std::filesystem::exists(File(kImportDebugPealFile)));
    EXPECT_EQ(Read("book.cg3"), before);
}

TEST_F(ImportCommand, AMissingFileIsNamedAndTheBookIsNotSaved) {
    const std::string before = Read("book.cg3");
    ToolRun run = Run({"import", "sgml", "missing.sgm", "book.cg3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, File("missing.sgm") + " Not Found\n");
    EXPECT_EQ(Read("book.cg3"), before);
    ToolRun fresh = Run({"import", "zelvor", "missing.zpf", "new.cg3"});
    EXPECT_EQ(fresh.status, 1);
    EXPECT_FALSE(std::filesystem::exists(File("new.cg3")));
    EXPECT_FALSE(std::filesystem::exists(File(kImportLogName)));
}

// Under a file-size limit the tool fails as on a full disk, with the message, rather
// than being ended by the signal: no temporary file is left, the book stays as it was,
// and nothing the import added to the lists is written.
TEST_F(ImportCommand, AFileSizeLimitFailsImportAndSaveAsAFullDiskAndWritesNothing) {
    std::vector<CPeal> peals;
    for (int i = 0; i < 40; ++i) {
        CPeal p = FixturePeals()[static_cast<std::size_t>(i % 4)];
        p.m_date =
            MakeDate(static_cast<std::uint8_t>(1 + i % 28), static_cast<std::uint8_t>(1 + i / 28), 2005);
        p.m_nDaySeq = 0;
        p.m_texts[Footnote] = {std::string(2000, 'x')};
        p.m_nNumber = static_cast<std::uint32_t>(i + 1);
        peals.push_back(p);
    }
    WriteBook("big.cg3", peals);
    ASSERT_EQ(Run({"export", "big.cg3", "--format", "sgml-main", "--output", "season.sgm"}).status, 0);
    // Ringers the lists do not hold, for the import to add.
    std::string season = Read("season.sgm");
    for (std::size_t at; (at = season.find("Smith")) != std::string::npos;) season.replace(at, 5, "Smyth");
    Write("season.sgm", season);

    const auto limited = [] {
        rlimit limit{32 * 1024, 32 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    };
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"import", "sgml", "season.sgm", "book.cg3"},
          std::vector<std::string>{"save", "big.cg3"}}) {
        const std::string book = args.back();
        const std::string before = Read(book), persons = Read("data/persons.da3");
        const std::string personsIndex = Read("data/persons.id3");
        ToolRun run = RunWith(args, limited);
        EXPECT_EQ(run.status, 1) << args.front();
        EXPECT_EQ(run.err, "Destination disk drive is full.\n") << args.front();
        EXPECT_EQ(Read(book), before) << args.front();
        EXPECT_EQ(Read("data/persons.da3"), persons) << args.front();
        EXPECT_EQ(Read("data/persons.id3"), personsIndex) << args.front();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.Path()))
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
    // Without the limit the same import adds the new ringer.
    ToolRun free = Run({"import", "sgml", "season.sgm", "book.cg3"});
    EXPECT_EQ(free.status, 0) << free.err;
    EXPECT_NE(Read("data/persons.da3").find("Smyth"), std::string::npos);
}

// Performance XML that the tool wrote, read into a new book over the same lists and
// written again, is the same file; the lists gain no entry.
TEST_F(ImportCommand, PerformanceXmlComesBackAsTheSameFile) {
    ToolRun exported = Run({"export", "book.cg3", "--format", "performance-xml", "--output", "season.xml"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string file = Read("season.xml");
    ASSERT_NE(file.find("<performance>"), std::string::npos);
    const auto lists = [this] {
        std::vector<std::pair<std::string, std::string>> files;
        for (auto& entry : Snapshot())
            if (entry.first.find("data") != std::string::npos) files.push_back(entry);
        return files;
    };
    const auto before = lists();
    ToolRun run = Run({"import", "performance-xml", "season.xml", "new.cg3"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(ReadBook("new.cg3").size(), FixturePeals().size());
    EXPECT_EQ(lists(), before);
    ToolRun again = Run({"export", "new.cg3", "--format", "performance-xml"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, file);
    // A second import replaces every peal with itself.
    const std::string book = Read("new.cg3");
    EXPECT_EQ(Run({"import", "performance-xml", "season.xml", "new.cg3"}).status, 0);
    EXPECT_EQ(Read("new.cg3"), book);
}

TEST_F(ImportCommand, BrokenPerformanceXmlKeepsWhatCameBeforeAndEndsWithStatus1) {
    Write("broken.xml",
          "<performances>\n<performance id=\"P7\"><date>2024-01-06</date></performance>\n"
          "<performance><date>2024-01-07</date></perf>\n</performances>\n");
    ToolRun run = Run({"import", "performance-xml", "broken.xml", "book.cg3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("broken.xml: mismatched tag at line 3, column 39"), std::string::npos) << run.err;
    std::vector<CPeal> peals = ReadBook("book.cg3");
    ASSERT_EQ(peals.size(), FixturePeals().size() + 1);
    EXPECT_EQ(peals.back().m_texts[Source], std::vector<std::string>{"BB 7"});
}

TEST_F(ImportCommand, AnUnknownKindIsAUsageError) {
    ToolRun run = Run({"import", "csv", "season.csv", "book.cg3"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("KIND: csv not in {sgml,old-sgml,zelvor,quorvin,performance-xml,check}"),
              std::string::npos)
        << run.err;
}

// A file of another kind, or a folder, is named as not of the kind: nothing is read,
// logged or saved.
TEST_F(ImportCommand, AFileNotOfTheKindIsRefusedAndTheBookIsNotSaved) {
    Write("empty.sgm", "");
    Write("season.sgm", "<k>144271/1\n<a>Oxford Diocesan Guild\n");
    std::filesystem::create_directory(File("folder.sgm"));
    const auto before = Snapshot();
    struct Case {
        const char* kind;
        const char* file;
        const char* message;
    };
    for (const Case& c :
         {Case{"zelvor", "book.cg3", " is not a Zelvor file: nothing was imported."},
          Case{"sgml", "empty.sgm", " is not an SGML file of peals: nothing was imported."},
          Case{"sgml", "book.cg3", " is not an SGML file of peals: nothing was imported."},
          Case{"old-sgml", "season.sgm", " is not an old SGML file of peals: nothing was imported."},
          Case{"quorvin", "season.sgm", " is not a Quorvin file: nothing was imported."},
          Case{"sgml", "folder.sgm", " is a folder, not a file to import: nothing was imported."}}) {
        ToolRun run = Run({"import", c.kind, c.file, "book.cg3"});
        EXPECT_EQ(run.status, 1) << c.kind << " " << c.file;
        EXPECT_EQ(run.err, File(c.file) + c.message + "\n") << c.kind << " " << c.file;
    }
    EXPECT_EQ(Snapshot(), before);
    // A folder given as the book.
    ToolRun run = Run({"import", "sgml", "season.sgm", "folder.sgm"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, File("folder.sgm") + " is a folder, not a peal file: it was not opened.\n");
}

}  // namespace
}  // namespace chimelog::test
