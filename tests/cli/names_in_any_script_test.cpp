// Names beyond ASCII at the command line, and the stored files that hold only the old
// characters: the sample data set and the tool's fixture are rewritten byte for byte.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "cli_fixture.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/person.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "peals/peal_file.h"
#include "refdb/reference_lists.h"
#include "support/test_world.h"

namespace chimelog::test {
namespace {

// Reads in binary mode, so no line ending is translated and the length is that of the stored file.
// A path that cannot be opened gives an empty string rather than an error, so callers also check
// that there was something to compare.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every record of every list in the folder, read into its entry and written again, is the
// bytes it was; so is the peal book, read and written peal by peal.
void ExpectRewrittenUnchanged(const std::filesystem::path& folder, const std::string& book) {
    const std::filesystem::path scratch = folder / "rewritten.tmp";
    // Gives the bytes that a write produces by sending it through a real file archive. The one
    // scratch file is created anew for each call, so nothing of an earlier record is left in it.
    auto written = [&](const std::function<void(fw::Archive&)>& write) {
        {
            // The inner block ends the archive and the file before Bytes opens the same path; read
            // any earlier, the scratch file could still lack buffered output.
            fw::File file(scratch.string(), fw::File::modeWrite | fw::File::modeCreate);
            fw::Archive ar(file, fw::Archive::store);
            write(ar);
            ar.Close();
        }
        return Bytes(scratch);
    };
    RegisterItemLists();
    Lists().Open(folder.string());
    std::size_t records = 0;
    for (int id = 0; id < kListCount; ++id) {
        KeyedList& list = Lists().Get(static_cast<ListId>(id));
        const std::string data = Bytes(list.DataPath());
        // A character beyond the old set is stored as a numeric reference beginning with these two
        // characters, so finding none shows that the file is of the kind this comparison is about.
        EXPECT_EQ(data.find("&#"), std::string::npos) << list.BaseName();
        // Keys run from 1, and KeyPlaceCount is the exclusive upper bound, so key 0 is not asked
        // for.
        for (ItemKey key = 1; key < list.KeyPlaceCount(); ++key) {
            const std::int32_t offset = list.GetEntry(key).Offset;
            // A place without a positive offset has no record in the data file to compare with.
            if (offset <= 0) continue;
            const ListItem* item = list.GetItem(key);
            ASSERT_TRUE(item) << list.BaseName() << " " << key;
            const std::string record = written([&](fw::Archive& ar) { item->WriteFields(ar); });
            // The slice takes its length from the rewritten record: one stored at offset 40 and
            // rewritten as 25 bytes is compared with bytes 40 to 64 of the data file.
            EXPECT_EQ(data.substr(static_cast<std::size_t>(offset), record.size()), record)
                << list.BaseName() << " " << key;
            ++records;
        }
    }
    // Without this, a folder whose lists hold no records would pass with nothing compared.
    EXPECT_GT(records, 0u);
    Lists().Drop();

    const std::string original = Bytes(folder / book);
    EXPECT_EQ(original.find("&#"), std::string::npos);
    std::vector<std::unique_ptr<CPeal>> peals;
    {
        fw::File file((folder / book).string(), fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load);
        ReadPealFile(ar, false, [&](std::unique_ptr<CPeal> peal) { peals.push_back(std::move(peal)); });
    }
    EXPECT_FALSE(peals.empty());
    // The peals go one after another into a single archive and are compared with the whole file,
    // so their order and any byte before, between or after them count too, unlike the
    // record-by-record comparison of the lists.
    EXPECT_EQ(written([&](fw::Archive& ar) {
                  for (auto& peal : peals) peal->Exchange(ar, false);
              }),
              original);
    std::filesystem::remove(scratch);
}

class NamesInAnyScript : public CliTest {};

TEST_F(NamesInAnyScript, TheSampleDataSetIsRewrittenByteForByte) {
    fw::test::TempFolder sample;
    // The path is quoted for the shell, and the program's own output is discarded; only its exit
    // status and the files it leaves matter here.
    const std::string command = std::string(CHIMELOG_SAMPLE_PATH) + " '" + sample.Path() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ExpectRewrittenUnchanged(sample.Path(), "sample.cg3");
}

TEST_F(NamesInAnyScript, TheToolsFixtureIsRewrittenByteForByte) {
    // The fixture keeps its book beside the data folder and not in it, hence the step up from the
    // folder.
    ExpectRewrittenUnchanged(std::filesystem::path(File("data")), "../book.cg3");
}

TEST_F(NamesInAnyScript, ArgumentsAndOutputsAreUtf8) {
    {
        // The lists opened here go out of scope at the end of the block, after the flush, so the
        // tool then reads the new person from disk.
        auto lists = OpenLists();
        Insert(Persons(), MakePerson("Zo\u00eb", "Z", "Bront\u00eb"));
        Persons().FlushList();
    }
    ToolRun run = Run({"lists", "show", "persons"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Zo\u00eb Bront\u00eb\n"), std::string::npos) << run.out;
    // Found by her initials as typed, in either case.
    for (const char* typed : {"ZB", "zb"}) {
        ToolRun found = Run({"lists", "find", "persons", typed});
        EXPECT_EQ(found.status, 0) << typed;
        EXPECT_NE(found.out.find("Zo\u00eb Bront\u00eb"), std::string::npos) << typed << ": " << found.out;
    }
    // The stored form differs from the one shown: U+00EB is 235 in decimal, so the letter printed
    // above as UTF-8 stands in the data file as an ASCII reference.
    EXPECT_NE(Read("data/persons.da3").find("Zo&#235;"), std::string::npos);
}

}  // namespace
}  // namespace chimelog::test
