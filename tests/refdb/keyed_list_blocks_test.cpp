#include "refdb/keyed_list_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "name_list.h"
#include "support/temp_folder.h"

namespace chimelog::test {
namespace {

// Opens the file on demand and counts how often a block had to be read from it.
class CountingSource : public DataFileBlocks::Source {
public:
    explicit CountingSource(std::string path) : m_path(std::move(path)) {}
    fw::File& OpenFile() override {
        ++Opens;
        if (!m_file.IsOpen()) m_file.Open(m_path, fw::File::modeRead);
        return m_file;
    }
    int Opens = 0;

private:
    std::string m_path;
    fw::File m_file;
};

std::string ReadFrom(fw::File& file) {
    std::string bytes;
    char buffer[5];  // smaller than a block, so reads stop inside blocks as well
    while (std::size_t n = file.Read(buffer, sizeof buffer)) bytes.append(buffer, n);
    return bytes;
}

// Every offset reads the file's bytes from there to its end across blocks; whole blocks
// are kept, the one the file ends in is read again, so bytes appended later are seen.
TEST(DataFileBlocks, ReadAcrossBlocksKeepOnlyWholeOnesAndSeeTheFileGrow) {
    fw::test::TempFolder dir;
    std::string bytes;
    for (int i = 0; i < 30; ++i) bytes += static_cast<char>('a' + i % 26);
    dir.Write("list.da3", bytes);
    CountingSource source(dir.File("list.da3"));
    DataFileBlocks blocks(8);
    auto readAll = [&] {
        for (std::size_t at = 0; at <= bytes.size() + 3; ++at) {
            fw::File* record = blocks.RecordAt(static_cast<std::int64_t>(at), source);
            if (at >= bytes.size()) {
                EXPECT_EQ(record, nullptr) << at;
                continue;
            }
            ASSERT_NE(record, nullptr) << at;
            EXPECT_EQ(ReadFrom(*record), bytes.substr(at)) << at;
        }
    };
    readAll();
    EXPECT_EQ(blocks.KeptBytes(), 24u);
    source.Opens = 0;
    EXPECT_NE(blocks.RecordAt(23, source), nullptr);
    EXPECT_EQ(source.Opens, 0);
    EXPECT_NE(blocks.RecordAt(24, source), nullptr);
    EXPECT_EQ(source.Opens, 1);

    bytes += "012345678";
    std::ofstream(dir.File("list.da3"), std::ios::binary | std::ios::app) << "012345678";
    readAll();
    EXPECT_EQ(blocks.KeptBytes(), 32u);
    blocks.Drop();
    EXPECT_EQ(blocks.KeptBytes(), 0u);
    source.Opens = 0;
    ASSERT_NE(blocks.RecordAt(3, source), nullptr);
    EXPECT_EQ(source.Opens, 1);
}

// Single lookups, which read the data file's blocks, give the entries that the held
// files' image gives and that were put in: records that cross blocks, deleted entries'
// dead records between them, after single inserts and flushes and after a full save.
class ListBlocksTest : public ListFixture {
protected:
    // The names of the keys asked in a shuffled order, by a list opened afresh.
    std::map<ItemKey, std::string> Names(const std::vector<ItemKey>& keys, bool held) {
        auto list = OpenList();
        if (held) list->OpenListFiles();
        std::vector<ItemKey> order = keys;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        std::map<ItemKey, std::string> names;
        for (ItemKey k : order)
            if (NameItem* item = list->Item(k)) names[k] = item->Name;
        if (held) list->CloseListFiles();
        EXPECT_FALSE(list->IsModified());
        return names;
    }
};

TEST_F(ListBlocksTest, SingleLookupsReadWhatTheHeldFilesRead) {
    std::map<ItemKey, std::string> put;
    {
        auto list = OpenList();
        for (int i = 0; i < 1500; ++i) {
            // Lengths from 1 to 400: a block of the data file holds some hundreds of
            // bytes short of a whole number of records.
            std::string name =
                "N" + std::to_string(i) + std::string(static_cast<std::size_t>(i * 37 % 400), 'x');
            put[list->Add(name)] = name;
            if (i % 500 == 499) list->FlushList();
        }
        for (ItemKey k = 3; k < 1500; k += 7) {
            list->DeleteEntry(k);
            put.erase(k);
        }
        list->FlushList();
    }
    std::vector<ItemKey> keys;
    for (ItemKey k = 1; k <= 1500; ++k) keys.push_back(k);
    EXPECT_GT(std::filesystem::file_size(m_dir.File("names.da3")), 8 * DataFileBlocks::kDefaultBlockBytes);
    const std::map<ItemKey, std::string> single = Names(keys, false);
    EXPECT_EQ(single, put);
    EXPECT_EQ(Names(keys, true), single);

    OpenList()->SaveList();
    EXPECT_EQ(Names(keys, false), put);
    EXPECT_EQ(Names(keys, true), put);
}

}  // namespace
}  // namespace chimelog::test
