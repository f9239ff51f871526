/*
 * Pairs OpenListFiles with CloseListFiles: m_held records the lists opened and the destructor
 * closes them, so those lists must outlive this object.
 */
#include "refdb/held_list_files.h"

namespace chimelog {

HeldListFiles::HeldListFiles(const ReferenceLists* lists, std::initializer_list<ListId> ids,
                             OnFailure onFailure) {
    if (!lists || !lists->IsOpen()) return;
    try {
        for (ListId id : ids)
            if (KeyedList* list = lists->Find(id)) Hold(*list, onFailure);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the lists already held are closed
        // here.
        LetGo();
        throw;
    }
}

HeldListFiles::HeldListFiles(KeyedList& list, OnFailure onFailure) {
    Hold(list, onFailure);
}

HeldListFiles::~HeldListFiles() {
    LetGo();
}

void HeldListFiles::Hold(KeyedList& list, OnFailure onFailure) {
    try {
        list.OpenListFiles();
    } catch (const fw::FileException& e) {
        if (onFailure == OnFailure::Throw) throw;
        m_failures.push_back(e);
        return;
    }
    // Reached only once the open succeeded, so LetGo skips lists that failed.
    m_held.push_back(&list);
}

void HeldListFiles::LetGo() {
    for (KeyedList* list : m_held) list->CloseListFiles();
    m_held.clear();
}

}  // namespace chimelog
