// The files of a list: new lists, flushes and full saves read back, the older pair,
// a full save cut short, and files that cannot be opened or created.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/file.h"
#include "refdb/keyed_list.h"
#include "refdb/name_list.h"
#include "support/thrown_file_error.h"

namespace chimelog::test {
namespace {

using ListFilesTest = ListFixture;

// Two bytes, low one first: 5000, which is 0x1388, gives 88 13.
std::string Le16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// The low half goes first, so 5000 gives 88 13 00 00.
std::string Le32(std::uint32_t v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

TEST_F(ListFilesTest, NewListHasNoIndexUntilItsFirstSave) {
    auto list = OpenList();
    // Three zero bytes open the data file, so the first record lies at offset 3 and offset 0 is
    // left to mean a free key.
    EXPECT_EQ(Read("names.da3"), std::string(3, '\0'));
    EXPECT_FALSE(Exists("names.id3"));
    // A new list counts as modified even while empty, since its index has yet to be written.
    EXPECT_TRUE(list->IsModified());
    list->Add("Alpha");
    EXPECT_FALSE(Exists("names.id3"));
    list->FlushList();
    EXPECT_FALSE(list->IsModified());
    std::string index = Read("names.id3");
    // Two entries of 24 bytes: the header and key 1.
    ASSERT_EQ(index.size(), 48u);
    EXPECT_EQ(StoredEntry(index, 1).Offset, 3);
    // The record is the key field 1F with the key in one byte, then 6E, which is the letter n, the
    // name with its zero byte, and a zero byte that ends the record.
    EXPECT_EQ(Read("names.da3"), std::string(3, '\0') +
                                     "\x1F\x01\x6E"
                                     "Alpha" +
                                     std::string(1, '\0') + '\0');
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(ListFilesTest, FlushedAndSavedListsReadBackIdentically) {
    std::vector<std::string> names;
    std::vector<ItemKey> keys;
    {
        auto list = OpenList();
        for (const char* name : {"Carol", "alice", "Bob", "dave", "Eve", "bob", "Mallory", "Trent"})
            list->Add(name);
        // "dave" is deleted and "Mallory" becomes "Aaron" before the first flush, so the files
        // have to show a tree that was already changed.
        list->DeleteEntry(4);
        list->Item(7)->Name = "Aaron";
        list->RelinkItem(7);
        list->FlushList();
        names = list->Names();
        keys = list->Keys();
    }
    auto flushed = OpenList();
    EXPECT_EQ(flushed->Names(), names);
    EXPECT_EQ(flushed->Keys(), keys);
    EXPECT_TRUE(TreeIsSound(*flushed));
    EXPECT_FALSE(flushed->IsModified());

    // A second generation of the renamed entry is dead space until the full save.
    std::size_t before = Read("names.da3").size();
    flushed->Item(2)->Name = "Alicia";
    flushed->RelinkItem(2);
    // The names are taken again but the keys are not: "Alicia" keeps the place of "alice" between
    // "Aaron" and "bob", so the order of the keys stays the same.
    names = flushed->Names();
    flushed->SaveList();
    EXPECT_FALSE(flushed->IsModified());
    // The full save moves the previous pair to .old and .odx, and the .new and .ndx files it wrote
    // take the usual names, so they must be gone.
    EXPECT_TRUE(Exists("names.old"));
    EXPECT_TRUE(Exists("names.odx"));
    EXPECT_FALSE(Exists("names.new"));
    EXPECT_FALSE(Exists("names.ndx"));
    std::string data = Read("names.da3");
    EXPECT_EQ(data[0], '\0');
    // Shorter even though "Alicia" is one byte longer than "alice".
    EXPECT_LT(data.size(), before);
    EXPECT_EQ(StoredEntry(Read("names.id3"), 0).Offset, 1);
    EXPECT_EQ(flushed->Names(), names);

    auto saved = OpenList();
    EXPECT_EQ(saved->Names(), names);
    EXPECT_EQ(saved->Keys(), keys);
    EXPECT_TRUE(TreeIsSound(*saved));
    for (ItemKey k : keys) EXPECT_EQ(saved->Item(k)->Name, flushed->Item(k)->Name);
}

TEST_F(ListFilesTest, IncrementalSaveLeavesOffTrailingFreeKeys) {
    auto list = OpenList();
    for (int i = 1; i <= 10; ++i) list->Add("N" + std::to_string(i));
    list->FlushList();
    list->DeleteEntry(9);
    list->DeleteEntry(10);
    list->FlushList();
    std::string index = Read("names.id3");
    // 11 places of 24 bytes, the header and keys 1 to 10, so the places of the two deleted keys
    // are still in the file.
    ASSERT_EQ(index.size(), 264u);
    EXPECT_GT(StoredEntry(index, 8).Offset, 0);
    // Key 9 starts at byte 216. It and key 10 must be zero throughout, not just in their offsets.
    EXPECT_EQ(index.substr(9 * 24), std::string(48, '\0'));  // their old links are gone too
    auto fresh = OpenList();
    EXPECT_EQ(fresh->KeyPlaceCount(), 11u);
    EXPECT_EQ(fresh->GetItem(9), nullptr);
    EXPECT_EQ(fresh->GetItem(10), nullptr);
    EXPECT_EQ(fresh->Names().size(), 8u);
}

TEST_F(ListFilesTest, EntryPastTheEndOfTheDataFileComesBackAsADefaultEntry) {
    std::int32_t second = 0;
    {
        auto list = OpenList();
        list->Add("Alpha");
        list->Add("Beta");
        list->FlushList();
        // Where the record of "Beta" starts. Cutting the file there leaves "Alpha" whole and key 2
        // pointing exactly at the end.
        second = list->GetEntry(2).Offset;
    }
    std::filesystem::resize_file(m_dir.File("names.da3"), static_cast<std::uintmax_t>(second));
    auto list = OpenList();
    // Opening reads no record, so the damage shows at the first lookup. That lookup makes a
    // default entry, marks it as held in memory and so makes the list modified.
    EXPECT_FALSE(list->IsModified());
    ASSERT_NE(list->Item(2), nullptr);
    EXPECT_EQ(list->Item(2)->Name, "");
    EXPECT_EQ(list->GetEntry(2).Offset, kOffsetInMemory);
    EXPECT_TRUE(list->IsModified());
    list->FlushList();
    auto fresh = OpenList();
    // The new record is added at the end of the data file, which is the very offset where the lost
    // one began.
    EXPECT_EQ(fresh->GetEntry(2).Offset, second);
    EXPECT_EQ(fresh->Item(2)->Name, "");
    EXPECT_EQ(fresh->Item(1)->Name, "Alpha");
    EXPECT_FALSE(fresh->IsModified());
}

TEST_F(ListFilesTest, StoredKeyIsWrittenAndTheEntryTakesItsOwnKeyBack) {
    {
        auto list = OpenList();
        list->Add("Alpha");
        list->Add("Beta");
        list->FlushList();
        // Makes the record of entry 2 carry key 7, while its place in the index stays 2.
        list->SetStoredKey(2, 7);
        EXPECT_TRUE(list->IsModified());
        list->FlushList();
        std::int32_t at = list->GetEntry(2).Offset;
        // The second byte is the stored key, now 7, between the key field's letter and the name's.
        EXPECT_EQ(Read("names.da3").substr(static_cast<std::size_t>(at), 3), "\x1F\x07\x6E");
    }
    auto fresh = OpenList();
    // On reading, the place in the index wins over the key in the record, and the difference marks
    // the list as modified.
    EXPECT_EQ(fresh->Item(2)->Key, 2u);
    EXPECT_EQ(fresh->Item(2)->Name, "Beta");
    EXPECT_TRUE(fresh->IsModified());
}

TEST_F(ListFilesTest, StoredKeyIsKeptByAFullSaveAndByMovingTheEntry) {
    // Returns the first three bytes of an entry's record: the key field's letter, the key and the
    // name's letter. This fits keys stored in one byte. The entry must have been written, since
    // its offset is used as a position in the file.
    auto storedKeyOf = [&](NameList& list, ItemKey key) {
        const std::int32_t at = list.GetEntry(key).Offset;
        return Read("names.da3").substr(static_cast<std::size_t>(at), 3);
    };
    {
        auto list = OpenList();
        list->Add("Alpha");
        list->Add("Beta");
        list->Add("Gamma");
        list->SetStoredKey(2, 7);
        list->SaveList();
        // The item is still the one in memory, so it keeps the 7. The place's own key comes back
        // when the record is read from the file.
        EXPECT_EQ(list->Item(2)->Key, 7u);
        EXPECT_EQ(storedKeyOf(*list, 2), "\x1F\x07\x6E");
        list->SetStoredKey(3, 1);
        list->Item(3)->Name = "Aaron";
        list->RelinkItem(3);  // moved to its new place
        EXPECT_EQ(list->Item(3)->Key, 1u);
        EXPECT_EQ(list->Names(), (std::vector<std::string>{"Aaron", "Alpha", "Beta"}));
        // Checking the index and building it again must both leave the stored key alone.
        list->AuditIndex();
        list->RebuildIndex();
        EXPECT_EQ(list->Item(3)->Key, 1u);
        list->FlushList();
        EXPECT_EQ(storedKeyOf(*list, 3), "\x1F\x01\x6E");
        EXPECT_EQ(storedKeyOf(*list, 2), "\x1F\x07\x6E");
    }
    auto fresh = OpenList();
    EXPECT_EQ(fresh->Item(2)->Key, 2u);  // read again, each takes its own key back
    EXPECT_EQ(fresh->Item(3)->Key, 3u);
    EXPECT_EQ(fresh->Names(), (std::vector<std::string>{"Aaron", "Alpha", "Beta"}));
}

TEST_F(ListFilesTest, OlderPairIsConvertedOnFirstUse) {
    // N.dat: a zero byte, then key 1 "Beta" with a zero byte field (dropped) and a
    // 16-bit field of 5 (shortened), then key 2 "Alpha" with an array field (dropped).
    std::string dat = std::string(1, '\0');
    // In the older format a record starts with its key as two bare bytes, with no field letter
    // before them. "Beta" starts at 1, takes 14 bytes, and so "Alpha" starts at 15.
    const std::size_t beta = dat.size();
    // The literals are split after 6E because a hex escape takes in every hex digit that follows,
    // and both "Be" and "A" would be read as such.
    dat += Le16(1) +
           "\x6E"
           "Beta" +
           std::string(1, '\0') + std::string("\x02\x00", 2) + "\x37" + Le16(5) + std::string(1, '\0');
    const std::size_t alpha = dat.size();
    dat += Le16(2) +
           "\x6E"
           "Alpha" +
           std::string(1, '\0') + "\x84\x01\x09" + std::string(1, '\0');
    // An older index entry has 14 bytes: the offset in four, then parent, left, right, previous
    // and next in two each.
    auto old = [](std::uint32_t offset, unsigned p, unsigned l, unsigned r, unsigned pr, unsigned n) {
        return Le32(offset) + Le16(p) + Le16(l) + Le16(r) + Le16(pr) + Le16(n);
    };
    // The header has the root, key 1, on its left, the last key 1 as previous and the first key 2
    // as next. The fourth entry points past the end of the data and has a parent with its top bit
    // set.
    std::string idx = old(0, 0, 1, 2, 1, 2) + old(static_cast<std::uint32_t>(beta), 0, 2, 0, 2, 0) +
                      old(static_cast<std::uint32_t>(alpha), 1, 0, 0, 0, 1) + old(5000, 0xFFFF, 0, 0, 0, 0);
    Write("names.dat", dat);
    Write("names.idx", idx);

    auto list = OpenList();
    // The conversion is written out during the opening, so nothing is left for a flush to do.
    EXPECT_FALSE(list->IsModified());
    std::string index = Read("names.id3");
    // Four entries grow from 14 to 24 bytes each, as the five keys take four bytes instead of two.
    ASSERT_EQ(index.size(), 4 * 24u);
    EXPECT_EQ(StoredEntry(index, 0).Left, 1u);
    EXPECT_EQ(StoredEntry(index, 0).Next, 2u);
    EXPECT_EQ(StoredEntry(index, 1).Offset, 3);
    EXPECT_EQ(StoredEntry(index, 2).Parent, 1u);
    EXPECT_EQ(StoredEntry(index, 3).Offset, 5000);         // beyond N.dat: kept
    EXPECT_EQ(StoredEntry(index, 3).Parent, 0xFFFFFFFFu);  // keys are sign-extended
    std::string data = Read("names.da3");
    // The records now begin with a key field, and the 16-bit 5 has become a byte. The lengths 11
    // and 10 are given because a literal with zero bytes in it would otherwise end at the first
    // one.
    EXPECT_EQ(data.substr(3), std::string("\x1F\x01\x6E"
                                          "Beta\0\x17\x05\0",
                                          11) +
                                  std::string("\x1F\x02\x6E"
                                              "Alpha\0\0",
                                              10));
    // The fourth entry is in the index but linked from no other, so a walk does not meet it.
    EXPECT_EQ(list->Names(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(list->FindText("al", 0), 2u);
    // Converted once: a second opening reads N.id3.
    auto again = OpenList();
    EXPECT_EQ(Read("names.da3"), data);
    EXPECT_EQ(again->Names(), (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(ListFilesTest, FullSaveCutShortOpensWithTheOldOrTheNewContent) {
    std::string oldData, oldIndex, newData, newIndex;
    {
        auto list = OpenList();
        list->Add("Old");
        list->FlushList();
        list->Add("New");
        // "New" was never flushed, so the pair that the save moves aside holds "Old" alone. That
        // is what lets the cases tell the two generations apart.
        list->SaveList();
        oldData = Read("names.old");
        oldIndex = Read("names.odx");
        newData = Read("names.da3");
        newIndex = Read("names.id3");
    }
    const std::vector<std::string> oldNames{"Old"}, newNames{"New", "Old"};
    // One moment of a save: the files present then, by extension, and the names that the list must
    // open with.
    struct Case {
        const char* state;
        std::vector<std::pair<std::string, const std::string*>> files;
        const std::vector<std::string>* expected;
    };
    // The cases follow the save from step to step. As long as the old data file has its usual name
    // the old pair counts, even beside a finished new one. Once it has been moved aside the new
    // files are used, whether or not they have been renamed yet.
    const Case cases[] = {
        {"not begun",
         {{"da3", &oldData}, {"id3", &oldIndex}, {"new", &newData}, {"ndx", &newIndex}},
         &oldNames},
        {"new data written, index not yet",
         {{"da3", &oldData}, {"id3", &oldIndex}, {"new", &newData}},
         &oldNames},
        {"data moved aside",
         {{"old", &oldData}, {"id3", &oldIndex}, {"new", &newData}, {"ndx", &newIndex}},
         &newNames},
        {"both moved aside",
         {{"old", &oldData}, {"odx", &oldIndex}, {"new", &newData}, {"ndx", &newIndex}},
         &newNames},
        {"new data in place",
         {{"old", &oldData}, {"odx", &oldIndex}, {"da3", &newData}, {"ndx", &newIndex}},
         &newNames},
        {"only the old generation", {{"old", &oldData}, {"odx", &oldIndex}}, &oldNames},
        {"done", {{"old", &oldData}, {"odx", &oldIndex}, {"da3", &newData}, {"id3", &newIndex}}, &newNames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The opening in the case before leaves files of its own, and one left over would change
        // the state being tested.
        for (const char* ext : {"da3", "id3", "new", "ndx", "old", "odx"})
            std::filesystem::remove(m_dir.File(std::string("names.") + ext));
        for (const auto& [ext, bytes] : c.files) Write("names." + ext, *bytes);
        auto list = OpenList();
        EXPECT_EQ(list->Names(), *c.expected);
        EXPECT_TRUE(TreeIsSound(*list));
        // Whatever the state was, the opening must end with the pair under its usual names.
        EXPECT_TRUE(Exists("names.da3"));
        EXPECT_TRUE(Exists("names.id3"));
    }
}

TEST_F(ListFilesTest, FlushThatCannotCreateTheDataFileKeepsTheEntriesModified) {
    auto list = OpenList();
    list->Add("Alpha");
    std::filesystem::remove(m_dir.File("names.da3"));
    // A folder in the place of the data file keeps it from being created.
    std::filesystem::create_directory(m_dir.File("names.da3"));
    EXPECT_EQ(fw::test::ThrownFileErrorText([&] { list->FlushList(); }),
              Dir() + "names.da3 Cannot be Created");
    EXPECT_TRUE(m_platform.Messages.empty());
    EXPECT_TRUE(list->IsModified());
    // The failed flush must not give the entry an offset, or the next flush would take it for
    // written. The index is not written either, since it would point to a record that does not
    // exist.
    EXPECT_EQ(list->GetEntry(1).Offset, kOffsetInMemory);
    EXPECT_FALSE(Exists("names.id3"));
    std::filesystem::remove(m_dir.File("names.da3"));
    list->FlushList();  // the data file is made again
    auto fresh = OpenList();
    EXPECT_EQ(fresh->Names(), (std::vector<std::string>{"Alpha"}));
}

TEST_F(ListFilesTest, SaveThatCannotCreateTheNewFileLeavesTheListAsItWas) {
    auto list = OpenList();
    list->Add("Alpha");
    list->FlushList();
    std::string data = Read("names.da3"), index = Read("names.id3");
    std::filesystem::create_directory(m_dir.File("names.new"));
    // With something inside it, the folder also withstands an attempt to clear names.new out of
    // the way first.
    std::filesystem::create_directory(
        m_dir.File("names.new/x"));  // a folder that cannot be removed as a file
    EXPECT_EQ(fw::test::ThrownFileErrorText([&] { list->SaveList(); }),
              Dir() + "names.new Cannot be Created");
    EXPECT_TRUE(m_platform.Messages.empty());
    // The save writes beside the pair in use, so a failure at its first file leaves both files
    // byte for byte as they were.
    EXPECT_EQ(Read("names.da3"), data);
    EXPECT_EQ(Read("names.id3"), index);
    EXPECT_TRUE(list->IsModified());  // every entry waits for the next flush
    std::filesystem::remove_all(m_dir.File("names.new"));
    list->FlushList();
    auto fresh = OpenList();
    EXPECT_EQ(fresh->Names(), (std::vector<std::string>{"Alpha"}));
}

TEST_F(ListFilesTest, LookupWithoutTheDataFileSaysNotFound) {
    {
        auto list = OpenList();
        list->Add("Alpha");
        list->FlushList();
    }
    auto list = OpenList();
    // Removed after the opening, which needed no record, so the error comes from the lookup
    // itself.
    std::filesystem::remove(m_dir.File("names.da3"));
    EXPECT_EQ(fw::test::ThrownFileErrorText([&] { list->GetItem(1); }), Dir() + "names.da3 Not Found");
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(ListFilesTest, HeldFilesServeLookupsAndSurviveAFlush) {
    {
        auto list = OpenList();
        for (const char* name : {"Carol", "Alice", "Bob"}) list->Add(name);
        list->FlushList();
    }
    auto list = OpenList();
    list->OpenListFiles();
    EXPECT_EQ(list->Item(1)->Name, "Carol");
    list->Add("Dave");
    // Both the flush and the full save run while the files are held, and the save puts other files
    // in their place. The list must go on working until CloseListFiles.
    list->FlushList();
    list->SaveList();
    EXPECT_EQ(list->Names(), (std::vector<std::string>{"Alice", "Bob", "Carol", "Dave"}));
    list->CloseListFiles();
    // A list opened afresh has nothing in memory, so this checks what reached the files.
    auto fresh = OpenList();
    fresh->OpenListFiles();
    EXPECT_EQ(fresh->Names(), (std::vector<std::string>{"Alice", "Bob", "Carol", "Dave"}));
    fresh->CloseListFiles();
}

// Held files serve records from the data file read whole: a record cut short by the
// file's end, and one past it, read as they do one by one, and so does a walk that
// keeps no entry.
TEST_F(ListFilesTest, HeldFilesReadDamagedRecordsAsSingleReadsDo) {
    std::int32_t last = 0;
    {
        auto list = OpenList();
        for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}) list->Add(name);
        list->FlushList();
        last = list->GetEntry(5).Offset;
    }
    // Two bytes before "Epsilon" are the zero bytes that end the name and the record of "Delta".
    // Key 4 is thus cut short after its text, and key 5 starts past the end.
    std::filesystem::resize_file(m_dir.File("names.da3"), static_cast<std::uintmax_t>(last - 2));
    // What one pass over the keys gives, compared as a whole: the names, the offsets after reading
    // and whether the list became modified.
    struct Seen {
        std::vector<std::string> names;
        std::vector<std::int32_t> offsets;
        bool modified = false;
        bool operator==(const Seen&) const = default;
    };
    // peek: read as a walk over the whole list reads them, keeping none that reads whole.
    auto read = [&](bool held, bool peek = false) {
        auto list = OpenList();
        if (held) list->OpenListFiles();
        Seen seen;
        // Owns an entry that PeekItem does not leave in the list, so it must outlive the use of
        // item below.
        std::unique_ptr<ListItem> uncached;
        for (ItemKey k = 1; k <= 5; ++k) {
            const ListItem* item = peek ? list->PeekItem(k, uncached) : list->Item(k);
            seen.names.push_back(static_cast<const NameItem*>(item)->Name);
            seen.offsets.push_back(list->GetEntry(k).Offset);
            if (peek) {
                // Keys 1 to 3 read whole and are not kept. Keys 4 and 5 are damaged and stay in
                // the list, which now has the one copy to write back.
                EXPECT_EQ(list->CachedItem(k) == nullptr, k <= 3) << k;
            }
        }
        seen.modified = list->IsModified();
        if (held) list->CloseListFiles();
        return seen;
    };
    const Seen single = read(false);
    EXPECT_EQ(single.names, (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Delta", ""}));
    // "Delta" still gives its full name, but the missing end of its record is enough to mark it
    // for writing again.
    EXPECT_EQ(single.offsets[3], kOffsetInMemory);
    EXPECT_EQ(single.offsets[4], kOffsetInMemory);
    EXPECT_TRUE(read(true) == single);
    EXPECT_TRUE(read(true, true) == single);
}

TEST_F(ListFilesTest, IndexIsReadInBlocksAsFarAsTheKeysAskedFor) {
    {
        auto list = OpenList();
        for (int i = 0; i < 3000; ++i) list->Add("N" + std::to_string(i));
        list->FlushList();
    }
    auto list = OpenList();
    // The header and 3000 entries. The count is known before the later blocks of the index are
    // read.
    EXPECT_EQ(list->EntriesInFile(), 3001u);
    EXPECT_EQ(list->KeyPlaceCount(), 3001u);
    // Only the first block is read until a key beyond it is asked for.
    EXPECT_EQ(list->Item(1)->Name, "N0");
    // Without the index file, a key can be answered just from what has been read already. Key 1000
    // lies in the first block and key 2000 does not.
    std::filesystem::remove(m_dir.File("names.id3"));
    EXPECT_EQ(list->Item(1000)->Name, "N999");
    EXPECT_TRUE(m_platform.Messages.empty());
    // The block that holds key 2000 has to be read now, and the error names the index, not the
    // data file.
    EXPECT_EQ(fw::test::ThrownFileErrorText([&] { list->GetItem(2000); }), Dir() + "names.id3 Not Found");
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(ListFilesTest, IndexBlocksReadLaterMatchTheFile) {
    {
        auto list = OpenList();
        for (int i = 0; i < 3000; ++i) list->Add("N" + std::to_string(i));
        list->FlushList();
    }
    auto list = OpenList();
    // The last key is asked for before one from the middle, so the blocks are not called for in
    // order. Key k must hold the name with the number k - 1.
    EXPECT_EQ(list->Item(3000)->Name, "N2999");
    EXPECT_EQ(list->Item(1500)->Name, "N1499");
    EXPECT_TRUE(m_platform.Messages.empty());
}

}  // namespace
}  // namespace chimelog::test
