// ChooserClient: a ListItem that can ask the chooser for an entry and be told the
// answer. Its item operations do nothing by default; its CSV row is the default one.
#pragma once

#include "refdb/list_item.h"

namespace chimelog {

class ChooserRegistry;

class ChooserClient : public ListItem {
public:
    ChooserClient() = default;
    // A copy waits on no chooser, and an assignment leaves the choosers this one waits on.
    ChooserClient(const ChooserClient& other) : ListItem(other) {}
    ChooserClient& operator=(const ChooserClient& other) {
        ListItem::operator=(other);
        return *this;
    }
    // A requester that goes away while a choice is pending is forgotten by the
    // choosers, so the answer never reaches a destroyed object.
    ~ChooserClient() override;

    ItemKey ReadFields(fw::Archive&) override { return 0; }
    void WriteFields(fw::Archive&) const override {}
    int CompareItems(const ListItem*) const override { return 0; }
    int CompareName(std::string_view) const override { return 0; }
    std::string DisplayName(bool) const override { return {}; }
    int Edit() override { return 0; }
    // The chooser's answer: the chosen key, or 0 when the user cancelled.
    virtual void OnChosen(ItemKey key) { (void)key; }

private:
    friend class ChooserRegistry;
    // The choosers one of which holds this requester's pending question; null while
    // none does. Kept by the registry.
    ChooserRegistry* m_pAskedOf = nullptr;
};

}  // namespace chimelog
