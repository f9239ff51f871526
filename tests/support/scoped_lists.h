// ScopedLists: the reference lists of the items and methods (or of the methods alone)
// opened over a folder for the life of the object and dropped, without a flush, when it
// ends (or closed with one, when asked), so that no test leaves its lists open for the
// next one, whichever way it ends.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "items/register_item_lists.h"
#include "refdb/reference_lists.h"
#include "support/temp_folder.h"

namespace chimelog::test {

class ScopedLists {
public:
    enum class AtEnd { Drop, Flush };

    // Over a fresh temporary folder of its own, removed after the lists are dropped.
    ScopedLists() : m_own(std::make_unique<fw::test::TempFolder>()), m_path(m_own->Path()) {
        Open([] { RegisterItemLists(); });
    }
    // Over a folder the caller keeps.
    explicit ScopedLists(std::string folder) : m_path(std::move(folder)) {
        Open([] { RegisterItemLists(); });
    }
    // Over a folder the caller keeps, with the lists that registerLists registers (the
    // methods' own tests, whose layer has no items, register the methods list alone),
    // dropped or closed with a flush (every list written back) at the end.
    ScopedLists(std::string folder, void (*registerLists)(), AtEnd atEnd)
        : m_path(std::move(folder)), m_atEnd(atEnd) {
        Open(registerLists);
    }
    ~ScopedLists() {
        if (m_atEnd == AtEnd::Flush)
            Lists().Close();
        else
            Lists().Drop();
    }
    ScopedLists(const ScopedLists&) = delete;
    ScopedLists& operator=(const ScopedLists&) = delete;

    const std::string& Path() const { return m_path; }
    // Flushes every list and opens them again from their files.
    void Reopen() {
        Lists().Close();
        Lists().Open(m_path);
    }

private:
    void Open(const std::function<void()>& registerLists) {
        registerLists();
        Lists().Open(m_path);
    }

    std::unique_ptr<fw::test::TempFolder> m_own;
    std::string m_path;
    AtEnd m_atEnd = AtEnd::Drop;
};

}  // namespace chimelog::test
