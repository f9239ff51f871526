/*
 * Builds menu items of each kind and walks the finished tree. Both walks go depth first and enter
 * a popup where it stands, so searching and listing follow menu order.
 */
#include "framework/menu.h"

namespace fw {

MenuItem MenuItem::Command(std::string text, int id, bool grayed) {
    MenuItem item;
    item.kind = Kind::Command;
    item.text = std::move(text);
    item.id = id;
    item.grayed = grayed;
    return item;
}

MenuItem MenuItem::Separator() {
    MenuItem item;
    item.kind = Kind::Separator;
    return item;
}

MenuItem MenuItem::Popup(std::string text, std::vector<MenuItem> items) {
    MenuItem item;
    item.kind = Kind::Popup;
    item.text = std::move(text);
    item.items = std::move(items);
    return item;
}

namespace {
const MenuItem* Find(const std::vector<MenuItem>& items, int id) {
    for (const MenuItem& item : items) {
        // The kind is tested too because separators and popups keep the default id 0, which a
        // search for 0 would otherwise hit.
        if (item.kind == MenuItem::Kind::Command && item.id == id) return &item;
        if (item.kind == MenuItem::Kind::Popup)
            if (const MenuItem* found = Find(item.items, id)) return found;
    }
    return nullptr;
}

// Appends to the caller's vector through every level; a command that appears twice is listed
// twice.
void Collect(const std::vector<MenuItem>& items, std::vector<int>& ids) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Command) ids.push_back(item.id);
        if (item.kind == MenuItem::Kind::Popup) Collect(item.items, ids);
    }
}
}  // namespace

// The result points into this menu's items, so changing them can leave it dangling.
const MenuItem* Menu::FindCommand(int commandId) const {
    return Find(items, commandId);
}

std::vector<int> Menu::CommandIds() const {
    std::vector<int> ids;
    Collect(items, ids);
    return ids;
}

}  // namespace fw
