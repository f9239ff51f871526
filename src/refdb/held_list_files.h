// Holds the files of some of a folder's lists open for a long run of lookups (an export,
// an analysis, an import, a listing), so that each entry is read from the list's data
// file read whole rather than by opening both files once an entry
// (KeyedList::OpenListFiles). Whatever it holds is let go when it ends.
#pragma once

#include <initializer_list>
#include <vector>

#include "framework/file_exception.h"
#include "refdb/keyed_list.h"
#include "refdb/reference_lists.h"

namespace chimelog {

class HeldListFiles {
public:
    // What a list whose files cannot be held does to the holding.
    enum class OnFailure {
        // The failure is kept (Failures) and the other lists are held: a list not held
        // still answers, opening its files for each lookup and failing there.
        Keep,
        // What was held is let go and the failure is thrown as it came.
        Throw,
    };

    HeldListFiles() = default;
    // Holds the lists of ids that the lists have; nothing when lists is null or the
    // lists are not open.
    HeldListFiles(const ReferenceLists* lists, std::initializer_list<ListId> ids,
                  OnFailure onFailure = OnFailure::Keep);
    // Holds one list's files.
    explicit HeldListFiles(KeyedList& list, OnFailure onFailure = OnFailure::Keep);
    ~HeldListFiles();
    HeldListFiles(const HeldListFiles&) = delete;
    HeldListFiles& operator=(const HeldListFiles&) = delete;

    // The failures kept, in the order of the lists tried.
    const std::vector<fw::FileException>& Failures() const { return m_failures; }

private:
    void Hold(KeyedList& list, OnFailure onFailure);
    void LetGo();

    std::vector<KeyedList*> m_held;
    std::vector<fw::FileException> m_failures;
};

}  // namespace chimelog
