// ScopedLists: the reference lists of the items and methods opened over a folder for
// the life of the object and dropped, without a flush, when it ends, so that no test
// leaves its lists open for the next one, whichever way it ends.
#pragma once

#include <memory>
#include <string>

#include "items/register_item_lists.h"
#include "refdb/reference_lists.h"
#include "support/temp_folder.h"

namespace chimelog::test {

class ScopedLists {
public:
    // Over a fresh temporary folder of its own, removed after the lists are dropped.
    ScopedLists() : m_own(std::make_unique<fw::test::TempFolder>()), m_path(m_own->Path()) { Open(); }
    // Over a folder the caller keeps.
    explicit ScopedLists(std::string folder) : m_path(std::move(folder)) { Open(); }
    ~ScopedLists() { Lists().Drop(); }
    ScopedLists(const ScopedLists&) = delete;
    ScopedLists& operator=(const ScopedLists&) = delete;

    const std::string& Path() const { return m_path; }
    // Flushes every list and opens them again from their files.
    void Reopen() {
        Lists().Close();
        Lists().Open(m_path);
    }

private:
    void Open() {
        RegisterItemLists();
        Lists().Open(m_path);
    }

    std::unique_ptr<fw::test::TempFolder> m_own;
    std::string m_path;
};

}  // namespace chimelog::test
