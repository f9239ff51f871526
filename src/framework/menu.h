// Menu: a menu bar as data, popups holding command items and separators. An item with
// the command ID_FILE_MRU_FILE1 marks where the recent files are listed, and the popup
// that holds ID_WINDOW_CASCADE lists the open windows.
#pragma once

#include <string>
#include <vector>

namespace fw {

struct MenuItem {
    enum class Kind { Command, Separator, Popup };

    Kind kind = Kind::Command;
    std::string text;  // "&" marks the mnemonic; a tab separates the shortcut's text
    int id = 0;
    bool grayed = false;          // as the menu was drawn; update handlers decide at run time
    std::vector<MenuItem> items;  // a popup's items

    static MenuItem Command(std::string text, int id, bool grayed = false);
    static MenuItem Separator();
    static MenuItem Popup(std::string text, std::vector<MenuItem> items);
};

struct Menu {
    int id = 0;
    std::vector<MenuItem> items{};

    // The item of a command, searched through every popup; nullptr when absent.
    const MenuItem* FindCommand(int commandId) const;
    // Every command of the menu, in menu order.
    std::vector<int> CommandIds() const;
};

}  // namespace fw
