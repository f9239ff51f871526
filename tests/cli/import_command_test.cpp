// The import command: a file of peals read into a book, which is then saved.
#include <filesystem>

#include <gtest/gtest.h>

#include "book/book_import.h"
#include "cli_fixture.h"
#include "formats/sgml_export.h"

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
        for (const CPeal& p : peals) lines.push_back(SgmlMainText(p));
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
    EXPECT_NE(run.err.find("KIND: csv not in {sgml,old-sgml,zelvor,quorvin,performance-xml,check}"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace chimelog::test
