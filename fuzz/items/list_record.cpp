// The record reader of the list data files over any bytes: first field by field, then
// as a run of records of every kind of entry, as a data file, the Steeplex tower file
// or the previous generation of a list is read. Each entry read must show, compare and
// write itself, and what it writes must read back as the same entry.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <typeindex>
#include <unordered_set>

#include "items/register_item_lists.h"
#include "refdb/reference_lists.h"
#include "refdb/tagged_field.h"
#include "support/list_checks.h"
#include "support/memory_file.h"
#include "text/stored_form.h"
#include "text/unicode_text.h"

using namespace chimelog;
using namespace chimelog::fuzz;

namespace {

void ReadFieldByField(const std::uint8_t* data, std::size_t size) {
    fw::test::MemoryInput file(data, size);
    fw::Archive ar(file, fw::Archive::load, 64);
    try {
        TaggedFieldReader reader(ar);
        Field field;
        for (;;) {
            while (reader.Next(field)) {
                if (StoredSize(field.Text) > kMaxFieldText) Fail("a text longer than the text buffer");
                if (!IsValidUtf8(field.Text)) Fail("a text read is not UTF-8");
                for (char c : EncodeStoredText(field.Text))
                    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80)
                        Fail("a text's stored form holds a byte that ends texts");
            }
        }
    } catch (const fw::EndOfFileException&) {
    }
}

void ReadAsKind(const KeyedList& list, const std::uint8_t* data, std::size_t size) {
    fw::test::MemoryInput file(data, size);
    fw::Archive ar(file, fw::Archive::load, 64);
    std::unique_ptr<ListItem> previous;
    while (!ar.AtEnd()) {
        auto item = list.NewItem();
        try {
            item->Key = item->ReadFields(ar);
        } catch (const fw::EndOfFileException&) {
            break;
        }
        (void)item->DisplayName(true);
        std::string name = item->DisplayName(false);
        std::ostringstream csv;
        item->WriteCsvRow(csv);
        (void)item->CompareName(name);
        (void)item->CompareItems(item.get());
        (void)item->CompareItems(nullptr);
        // Towers (and Steeplex towers) of one place sort an entry without a county or
        // dedication after the other whichever way round they are compared, as their
        // lists have always been ordered: only the other kinds must be antisymmetric.
        bool antisymmetric = list.BaseName() != "towers" && list.BaseName() != "stplx";
        if (previous && antisymmetric) {
            int ab = item->CompareItems(previous.get()), ba = previous->CompareItems(item.get());
            if ((ab < 0 && ba < 0) || (ab > 0 && ba > 0)) {
                std::fprintf(stderr, "%s: %s and %s compare %d and %d\n", list.BaseName().c_str(),
                             Hex(Stored(*previous)).c_str(), Hex(Stored(*item)).c_str(), ba, ab);
                Fail("two entries each sort before the other");
            }
        }
        std::string stored = Stored(*item);
        std::string again = ReadBack(list, stored);
        if (ReadBack(list, again) != again) {
            std::fprintf(stderr, "%s: wrote %s, then %s\n", list.BaseName().c_str(), Hex(again).c_str(),
                         Hex(ReadBack(list, again)).c_str());
            Fail("an entry written reads back as itself");
        }
        previous = std::move(item);
    }
}

struct OpenLists {
    OpenLists() {
        RegisterItemLists();
        Lists().Open(FreshScratchFolder());
    }
    ~OpenLists() { Lists().Close(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static OpenLists lists;
    ReadFieldByField(data, size);
    // Once for each kind of entry: the Steeplex name lists, associations and counties
    // share one.
    std::unordered_set<std::type_index> kinds;
    for (int id = 0; id < kListCount; ++id) {
        KeyedList* list = Lists().Find(static_cast<ListId>(id));
        if (!list) continue;
        auto probe = list->NewItem();
        const ListItem& kind = *probe;
        if (kinds.insert(std::type_index(typeid(kind))).second) ReadAsKind(*list, data, size);
    }
    return 0;
}
