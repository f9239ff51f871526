/*
 * Implements a keyed list of named entries and the checks its tests rest on. Entries are saved as
 * tagged fields and ordered by a caseless comparison of their names, which insertion and text
 * search must share. The list's contents can be read through its next links or its tree links, and
 * the soundness check compares the two views. A fixture helper decodes raw index bytes, so that
 * stored files can be checked without opening a list.
 */
#include "refdb/name_list.h"

#include <algorithm>
#include <filesystem>

#include "refdb/tagged_field.h"
#include "text/compare_text.h"

namespace chimelog::test {

namespace {

// Drops just the hyphen, and only while the switch is set: "Smith-Jones" then compares as
// "SmithJones".
std::string SortForm(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!NameItem::s_ignorePunctuation || c != '-') out += c;
    return out;
}

}  // namespace

// The key is returned, not stored in the item. Fields with other letters are skipped, and a record
// without a name leaves Name as it was.
ItemKey NameItem::ReadFields(fw::Archive& file) {
    ItemKey key = 0;
    TaggedFieldReader reader(file);
    Field f;
    while (reader.Next(f)) {
        if (f.Letter == kKeyFieldLetter)
            key = f.Long;
        else if (f.Letter == 'n')
            Name = std::string(f.Text);
    }
    return key;
}

void NameItem::WriteFields(fw::Archive& file) const {
    WriteLongField(file, kKeyFieldLetter, Key);
    WriteTextField(file, 'n', Name);
    EndRecord(file);
}

int NameItem::CompareItems(const ListItem* other) const {
    ++s_compares;
    // An item sorts before null; the call is counted all the same.
    if (!other) return -1;
    return CompareNoCase(SortForm(Name), SortForm(static_cast<const NameItem*>(other)->Name));
}

int NameItem::CompareName(std::string_view text) const {
    ++s_compares;
    // Both sides take the same form as in CompareItems, or a search would follow another order
    // than the tree's.
    return CompareNoCaseSign(SortForm(Name), SortForm(text));
}

std::vector<std::string> NameList::Names() {
    std::vector<std::string> names;
    for (ItemKey k : Keys()) names.push_back(Item(k) ? Item(k)->Name : "#" + std::to_string(k));
    return names;
}

std::vector<ItemKey> NameList::Keys() {
    std::vector<ItemKey> keys;
    // Entry 0 is the head of the thread. The size limit ends the walk if damaged links form a
    // loop.
    for (ItemKey k = NextKey(0, 1); k != 0 && keys.size() <= KeyPlaceCount(); k = NextKey(k, 1))
        keys.push_back(k);
    return keys;
}

int NameList::Height() {
    int best = 0;
    std::vector<std::pair<ItemKey, int>> stack;
    if (Root()) stack.emplace_back(Root(), 1);
    while (!stack.empty()) {
        auto [k, depth] = stack.back();
        stack.pop_back();
        best = std::max(best, depth);
        // No sound path is deeper than the number of key places, so a greater depth means a cycle.
        if (depth > static_cast<int>(KeyPlaceCount())) break;
        const IndexEntry& e = GetEntry(k);
        if (e.Left) stack.emplace_back(e.Left, depth + 1);
        if (e.Right) stack.emplace_back(e.Right, depth + 1);
    }
    return best;
}

::testing::AssertionResult TreeIsSound(NameList& list) {
    std::vector<ItemKey> inOrder;
    std::vector<char> seen(list.KeyPlaceCount(), 0);
    // In-order walk without recursion: a list built in order is a chain.
    std::vector<ItemKey> stack;
    // Pushes k and its chain of left children, checking each link before following it. With root 2
    // over 1 and 3 it pushes 2 and 1; popping 2 then descends to 3, which gives 1, 2, 3.
    auto descend = [&](ItemKey k, ItemKey parent) {
        while (k != 0) {
            if (k >= list.KeyPlaceCount() || seen[k] || list.GetEntry(k).Parent != parent) return false;
            seen[k] = 1;
            stack.push_back(k);
            parent = k;
            k = list.GetEntry(k).Left;
        }
        return true;
    };
    bool ok = descend(list.Root(), 0);
    while (ok && !stack.empty()) {
        ItemKey k = stack.back();
        stack.pop_back();
        inOrder.push_back(k);
        ok = descend(list.GetEntry(k).Right, k);
    }
    if (!ok) return ::testing::AssertionFailure() << "the tree has a bad link or parent";
    std::vector<ItemKey> threads = list.Keys();
    if (threads != inOrder) return ::testing::AssertionFailure() << "the threads differ from the tree";
    if (!inOrder.empty() &&
        (list.GetEntry(inOrder.front()).Prev != 0 || list.GetEntry(0).Prev != inOrder.back()))
        return ::testing::AssertionFailure() << "the ends of the thread are wrong";
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        if (list.GetEntry(inOrder[i]).Offset == 0)
            return ::testing::AssertionFailure() << "a free key in the tree";
        if (i > 0 && list.GetEntry(inOrder[i]).Prev != inOrder[i - 1])
            return ::testing::AssertionFailure() << "a previous link is wrong at " << inOrder[i];
        // Equal neighbours are allowed. These comparisons also raise s_compares.
        if (i > 0 && list.Item(inOrder[i - 1])->CompareItems(list.Item(inOrder[i])) > 0)
            return ::testing::AssertionFailure() << "out of order at key " << inOrder[i];
    }
    for (ItemKey k = 1; k < list.KeyPlaceCount(); ++k)
        if (list.GetEntry(k).Offset != 0 && !seen[k])
            return ::testing::AssertionFailure() << "key " << k << " holds a record but is not in the tree";
    return ::testing::AssertionSuccess();
}

bool ListFixture::Exists(const std::string& name) const {
    return std::filesystem::exists(m_dir.File(name));
}

IndexEntry ListFixture::StoredEntry(const std::string& index, std::size_t k) {
    auto field = [&](std::size_t i) {
        std::uint32_t v = 0;
        // Values are little-endian, so the highest byte is taken first. Field 4 of entry 2 starts
        // at byte 2 * 24 + 4 * 4 = 64; at() throws if the bytes are too few.
        for (int b = 3; b >= 0; --b)
            v = (v << 8) | static_cast<unsigned char>(index.at(k * 24 + i * 4 + static_cast<std::size_t>(b)));
        return v;
    };
    IndexEntry e;
    e.Offset = static_cast<std::int32_t>(field(0));
    e.Parent = field(1);
    e.Left = field(2);
    e.Right = field(3);
    e.Prev = field(4);
    e.Next = field(5);
    return e;
}

}  // namespace chimelog::test
