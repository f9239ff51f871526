// ChooserService: how lower layers ask a standing chooser for a choice. The lists'
// ChooserRegistry names the two standing choosers: the shell fills them in at start-up,
// tests set a double of their own.
#pragma once

#include <string_view>

#include "refdb/chooser_client.h"
#include "refdb/keyed_list.h"

namespace chimelog {

// The main chooser, and the second one that a tower's follow-up questions use.
enum class StandingChooser { Main, Second };

class ChooserService {
public:
    virtual ~ChooserService() = default;
    // Shows the chooser on the list at the entry nearest the text, captioned "Select "
    // and the list's name. The requester (which may be null) is told the chosen key, or
    // 0, through OnChosen: at once when the text is empty, otherwise once the user
    // chooses or cancels, after this call has returned.
    virtual void OpenChooser(KeyedList& list, std::string_view text, ChooserClient* requester,
                             std::string_view listName) = 0;
};

}  // namespace chimelog
