// A small list kind for the tests of the keyed lists: an entry with a name, sorted by
// name ignoring case, and a platform that records the messages shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/platform.h"
#include "refdb/keyed_list.h"
#include "refdb/list_item.h"
#include "support/temp_folder.h"

namespace chimelog::test {

class NameItem : public ListItem {
public:
    NameItem() = default;
    explicit NameItem(std::string name) : Name(std::move(name)) {}

    std::string Name;

    // Counts every comparison made, so tests can see what a search costs.
    static inline long s_compares = 0;
    // When set, names compare with their punctuation left out: a second order for
    // tests of lists stored by a different comparison.
    static inline bool s_ignorePunctuation = false;

    ItemKey ReadFields(fw::Archive& file) override;
    void WriteFields(fw::Archive& file) const override;
    int CompareItems(const ListItem* other) const override;
    int CompareName(std::string_view text) const override;
    std::string DisplayName(bool full) const override { return full ? "*" + Name : Name; }
};

class NameList : public KeyedList {
public:
    NameList(const std::string& baseName, const std::string& dataDir) : KeyedList(baseName, dataDir) {}
    explicit NameList(NameList& other) : KeyedList(other) {}
    std::unique_ptr<ListItem> NewItem() const override { return std::make_unique<NameItem>(); }

    NameItem* Item(ItemKey key) { return static_cast<NameItem*>(GetItem(key)); }
    ItemKey Add(const std::string& name) { return InsertItem(std::make_unique<NameItem>(name)); }
    // The names along the next links from the first entry.
    std::vector<std::string> Names();
    // The keys along the next links from the first entry.
    std::vector<ItemKey> Keys();
    // The height of the tree from the root.
    int Height();
};

// Checks the invariants of the tree: the in-order walk of the tree gives the keys of
// the threads, every parent field names the parent, every key in the tree holds a record
// and the entries are in order.
::testing::AssertionResult TreeIsSound(NameList& list);

class RecordingPlatform : public fw::Platform {
public:
    fw::DialogResult MessageBox(const std::string& text, const std::string&, fw::MessageBoxButtons,
                                fw::MessageBoxIcon) override {
        Messages.push_back(text);
        return fw::DialogResult::Ok;
    }
    ClipboardResult SetClipboardText(const std::string&) override { return ClipboardResult::Ok; }

    std::vector<std::string> Messages;
};

// A temporary data directory and a recording platform for one test.
class ListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fw::SetPlatform(&m_platform);
        NameItem::s_ignorePunctuation = false;
    }
    void TearDown() override {
        fw::SetPlatform(nullptr);
        NameItem::s_ignorePunctuation = false;
    }

    std::string Dir() const { return m_dir.Path() + "/"; }
    std::unique_ptr<NameList> OpenList(const std::string& baseName = "names") {
        auto list = std::make_unique<NameList>(baseName, Dir());
        list->Open();
        return list;
    }
    bool Exists(const std::string& name) const;
    std::string Read(const std::string& name) const { return m_dir.Read(name); }
    void Write(const std::string& name, const std::string& bytes) const { m_dir.Write(name, bytes); }
    // The six fields of index entry k as stored in a file's bytes.
    static IndexEntry StoredEntry(const std::string& index, std::size_t k);

    fw::test::TempFolder m_dir;
    RecordingPlatform m_platform;
};

}  // namespace chimelog::test
