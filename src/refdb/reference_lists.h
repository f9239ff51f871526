// The reference lists of one data folder, opened in a fixed order; the program's own
// are reached through Lists() at the application edge. The kinds' layers register a
// factory for their list; a list without a factory is not opened.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/file_exception.h"
#include "refdb/chooser_registry.h"
#include "refdb/keyed_list.h"
#include "refdb/steeplex_xref.h"

namespace chimelog {

// In opening order.
enum class ListId {
    Assocs,
    Methods,
    Persons,
    Saints,
    Counts,
    Towers,
    Comps,
    Stplx,
    Sxs,
    Sxi,
    Sxc,
    Sxa,
    Sxn,
    Sxm
};
constexpr int kListCount = 14;
const char* ListBaseName(ListId id);

using ListFactory =
    std::function<std::unique_ptr<KeyedList>(const std::string& baseName, const std::string& dataDir)>;

class ReferenceLists {
public:
    static void RegisterFactory(ListId id, ListFactory factory);

    ReferenceLists() = default;
    ~ReferenceLists();
    ReferenceLists(const ReferenceLists&) = delete;
    ReferenceLists& operator=(const ReferenceLists&) = delete;

    // How the lists of a data folder are opened: by its one writer, or read-only by a
    // run that only reads or that another writer keeps out (KeyedList::SetReadOnly).
    enum class Access { Write, ReadOnly };

    // Opens every registered list over the data directory, in the order of ListId (made
    // absolute, trailing separator added); the associations and towers lists rebuild an
    // empty index from N.old. Lists already open are closed first, without a flush. A
    // writer first removes the hidden copies that killed saves left in the folder. A
    // list that cannot be opened (CheckListFiles) stops the opening with its error.
    void Open(const std::string& dataDir, Access access = Access::Write);
    // For a program that tells the user and goes on showing what it can: a list that
    // cannot be opened reads as empty and the others open. Opened for writing, one list
    // refused opens every list read-only, before any file is made. Gives the refusals in
    // the order they were met, for the caller to tell; none when every list opened.
    std::vector<fw::FileException> OpenShowingWhatOpens(const std::string& dataDir, Access access);
    bool IsReadOnly() const { return m_readOnly; }
    // Flushes every list, then drops them. When a flush fails the lists stay open and
    // the error passes on.
    void Close();
    // Drops the lists without flushing them.
    void Drop();
    // Drops the lists as Drop does, leaving the memory of their entries to the end of
    // the process: for a program about to end.
    void DropToTheEnd();
    // Flushes every list; a list that fails does not stop the others, and the first
    // error passes on after all were tried, carrying the file errors of the later lists
    // that are told to the user (FileException::Further).
    void FlushAll();
    bool IsOpen() const { return m_open; }
    const std::string& DataDir() const { return m_dataDir; }

    // The list, or nullptr when none was registered.
    KeyedList* Find(ListId id) const;
    KeyedList& Get(ListId id) const;  // throws std::logic_error when missing
    // The folder's Steeplex cross-reference: not a list, so opening, closing and
    // dropping the lists leave it as it is.
    SteeplexXref& Xref() const { return m_xref; }
    // The choosers over these lists: the standing two that ask for their entries and the
    // chooser windows open on them. Opening, closing and dropping the lists leave them.
    ChooserRegistry& Choosers() const { return m_choosers; }

private:
    std::unique_ptr<KeyedList> m_lists[kListCount];
    // With refused, a list that cannot be opened is set aside and its error kept there;
    // without, the first error passes on.
    void OpenLists(const std::string& dataDir, Access access, std::vector<fw::FileException>* refused);

    mutable SteeplexXref m_xref;
    mutable ChooserRegistry m_choosers;
    std::string m_dataDir;
    bool m_open = false;
    bool m_readOnly = false;
};

// The registry of the program's own lists, opened over the data folder the program
// runs on. Called by the application and the front ends only (app/program_lists.h);
// below them every function takes the lists it works on from its caller, so that two
// data folders can be open side by side.
ReferenceLists& Lists();

}  // namespace chimelog
