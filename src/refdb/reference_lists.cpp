/*
 * Builds the lists from registered factories and takes them through opening, flushing and
 * dropping. Both public openers share OpenLists and differ only in whether errors are collected or
 * thrown. Opening runs in two passes over the same slots: check all, then open all. FlushAll must
 * come before Drop if changes are to be kept, as Close does.
 */
#include "refdb/reference_lists.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "framework/atomic_file.h"
#include "framework/file_exception.h"
#include "refdb/list_files.h"

namespace chimelog {

namespace {

// Stored in users' data directories: never change.
const char* const kBaseNames[kListCount] = {"assocs", "methods", "persons", "saints", "counts",
                                            "towers", "comps",   "stplx",   "sxs",    "sxi",
                                            "sxc",    "sxa",     "sxn",     "sxm"};

// A function-local static is built at the first call, so a factory can be registered during static
// initialisation of another source file, whatever the order.
ListFactory& FactoryOf(ListId id) {
    static ListFactory factories[kListCount];
    return factories[static_cast<int>(id)];
}

}  // namespace

const char* ListBaseName(ListId id) {
    return kBaseNames[static_cast<int>(id)];
}

// A second registration for the same id replaces the first; lists already open keep their objects
// until the next opening.
void ReferenceLists::RegisterFactory(ListId id, ListFactory factory) {
    FactoryOf(id) = std::move(factory);
}

ReferenceLists::~ReferenceLists() = default;

void ReferenceLists::Open(const std::string& dataDir, Access access) {
    OpenLists(dataDir, access, nullptr);
}

std::vector<fw::FileException> ReferenceLists::OpenShowingWhatOpens(const std::string& dataDir,
                                                                    Access access) {
    std::vector<fw::FileException> refusals;
    OpenLists(dataDir, access, &refusals);
    return refusals;
}

// Every list is checked before any is opened, so that a refusal leaves the folder as
// it was: opening makes the data files of new lists.
void ReferenceLists::OpenLists(const std::string& dataDir, Access access,
                               std::vector<fw::FileException>* refusals) {
    // Drop clears m_readOnly, so it has to run before the new access is set.
    Drop();
    m_dataDir = DataDirectoryOf(dataDir);
    m_readOnly = access == Access::ReadOnly;
    bool refused[kListCount] = {};
    bool anyRefused = false;
    for (int i = 0; i < kListCount; ++i) {
        ListId id = static_cast<ListId>(i);
        const ListFactory& factory = FactoryOf(id);
        if (!factory) continue;
        std::unique_ptr<KeyedList> list = factory(ListBaseName(id), m_dataDir);
        if (!list) continue;
        list->SetSiblings(this);
        list->SetSeedFromOld(id == ListId::Assocs || id == ListId::Towers);
        list->SetReadOnly(m_readOnly);
        try {
            list->CheckBeforeOpen();
        } catch (const fw::FileException& e) {
            if (!refusals) throw;
            refusals->push_back(e);
            refused[i] = anyRefused = true;
        }
        // A refused list is stored too: the second pass skips empty slots and must reach this one
        // to replace it.
        m_lists[i] = std::move(list);
    }
    if (anyRefused) m_readOnly = true;
    if (!m_readOnly) fw::RemoveStaleTempFiles(m_dataDir);
    for (int i = 0; i < kListCount; ++i) {
        std::unique_ptr<KeyedList>& list = m_lists[i];
        if (!list) continue;
        // Repeated because a refusal in the first pass may have turned m_readOnly on after earlier
        // lists were set writable.
        list->SetReadOnly(m_readOnly);
        try {
            if (!refused[i]) list->Open();
        } catch (const fw::FileException& e) {
            if (!refusals) throw;
            refusals->push_back(e);
            refused[i] = true;
        }
        // A refused list's files are left unread: a fresh object over no file is empty.
        if (refused[i]) {
            ListId id = static_cast<ListId>(i);
            list = FactoryOf(id)(ListBaseName(id), m_dataDir);
            list->SetSiblings(this);
            list->SetReadOnly(true);
        }
    }
    // Not reached when an error passes on: IsOpen then stays false, though Find may still give
    // lists already stored.
    m_open = true;
}

// If lists 2 and 5 both fail with file errors, list 2's is thrown, carrying list 5's when that is
// for the user. If list 2 fails with another kind of error, that one is rethrown and list 5's is
// not reported.
void ReferenceLists::FlushAll() {
    std::exception_ptr first;
    std::optional<fw::FileException> firstFileError;
    for (auto& list : m_lists) {
        if (!list) continue;
        try {
            list->FlushList();
        } catch (const fw::FileException& e) {
            // The lists after the first that failed are told with it, each by its file.
            if (!first && !firstFileError)
                firstFileError = e;
            else if (firstFileError && e.IsForUser())
                firstFileError->AddFurther(e);
        } catch (...) {
            if (!first && !firstFileError) first = std::current_exception();
        }
    }
    if (firstFileError) throw *firstFileError;
    if (first) std::rethrow_exception(first);
}

void ReferenceLists::Close() {
    FlushAll();
    Drop();
}

void ReferenceLists::Drop() {
    for (auto& list : m_lists) list.reset();
    m_open = false;
    m_readOnly = false;
}

// The entries must be released from their lists first, since Drop destroys the list objects.
void ReferenceLists::DropToTheEnd() {
    for (auto& list : m_lists)
        if (list) list->LeaveEntriesToTheEnd();
    Drop();
}

KeyedList* ReferenceLists::Find(ListId id) const {
    return m_lists[static_cast<int>(id)].get();
}

KeyedList& ReferenceLists::Get(ListId id) const {
    KeyedList* list = Find(id);
    if (!list) throw std::logic_error(std::string("reference list not open: ") + ListBaseName(id));
    return *list;
}

ReferenceLists& Lists() {
    static ReferenceLists lists;
    return lists;
}

}  // namespace chimelog
