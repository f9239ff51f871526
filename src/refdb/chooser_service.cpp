/*
 * Keeps two process-wide standing choosers, not owned; with none set, a non-null requester gets
 * OnChosen(0) before OpenChooser returns.
 */
#include "refdb/chooser_service.h"

namespace chimelog {

namespace {
// Indexed by the enum's value, Main 0 and Second 1; another enumerator needs another slot.
ChooserService* g_choosers[2] = {nullptr, nullptr};
}

ChooserService* GetChooser(StandingChooser which) {
    return g_choosers[static_cast<int>(which)];
}

void SetChooser(StandingChooser which, ChooserService* chooser) {
    g_choosers[static_cast<int>(which)] = chooser;
}

void OpenChooser(StandingChooser which, KeyedList& list, std::string_view text, ChooserClient* requester,
                 std::string_view listName) {
    if (ChooserService* chooser = GetChooser(which))
        chooser->OpenChooser(list, text, requester, listName);
    else if (requester)
        requester->OnChosen(0);
}

}  // namespace chimelog
