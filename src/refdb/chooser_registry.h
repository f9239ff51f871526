// ChooserRegistry: the choosers of one set of reference lists. It names the two
// standing choosers through which the layers below the application ask for an entry,
// and it knows every chooser window open over the lists: they hide under each other's
// questions, are redrawn after an answer, and forget a requester that goes away.
#pragma once

#include <string_view>
#include <vector>

#include "refdb/chooser_service.h"

namespace chimelog {

class CChooseDoc;

class ChooserRegistry {
public:
    ChooserRegistry() = default;
    // The windows still open stop belonging to it and drop the questions they hold, so
    // that the windows and the requesters may end after it.
    ~ChooserRegistry();
    ChooserRegistry(const ChooserRegistry&) = delete;
    ChooserRegistry& operator=(const ChooserRegistry&) = delete;

    // Null until set: the application sets its two at start-up, a test its double.
    ChooserService* Get(StandingChooser which) const;
    void Set(StandingChooser which, ChooserService* chooser);
    // Asks the standing chooser for a choice; without one the requester is told 0 at once.
    void Open(StandingChooser which, KeyedList& list, std::string_view text, ChooserClient* requester,
              std::string_view listName) const;

    // The chooser windows open over the lists, in the order they were made. A CChooseDoc
    // joins at its making and leaves at its end, when it also stops being a standing
    // chooser here.
    const std::vector<CChooseDoc*>& Windows() const { return m_windows; }
    void Join(CChooseDoc& chooser);
    void Leave(CChooseDoc& chooser);

    // A requester that is about to go is never told: every window here forgets it.
    void ForgetRequester(ChooserClient* requester);
    // A window here has taken the requester. A requester waits on the windows of one
    // registry at a time: a question it left pending with another is forgotten there.
    void Waits(ChooserClient& requester);
    // A window here has let the requester go (answered it, or asked for another).
    void Released(ChooserClient* requester);

private:
    bool Holds(const ChooserClient* requester) const;

    ChooserService* m_standing[2] = {nullptr, nullptr};
    std::vector<CChooseDoc*> m_windows;
};

}  // namespace chimelog
