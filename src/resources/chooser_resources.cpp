/*
 * Provides the menu and the search dialog of the chooser and registers them, with the prompts of
 * its list commands, in a ResourceSet. The menu and dialog are built on the first call of their
 * functions and shared by reference after that. The menu ties its labels to command numbers only;
 * what a command does is decided where those numbers are handled.
 */
#include "resources/chooser_resources.h"

namespace chimelog {

const fw::Menu& ChooserMenu() {
    using fw::MenuItem;
    // Key names after a tab are part of the label. The accelerator table refers to the same
    // command numbers on its own, so a key changed there has to be changed in the label too. Some
    // numbers are shared with the peal book: ID_GOTO reads Find here and Goto there. Cancel uses
    // ID_CANCEL_CHOICE, not the IDCANCEL of the dialogs. The library import is listed
    // unconditionally, although its number is noted as belonging to the methods chooser only.
    static const fw::Menu menu{
        IDR_CHOOSEDOC,
        {
            MenuItem::Popup(
                "&File",
                {MenuItem::Command("&Save\tCtrl+S", ID_FILE_SAVE), MenuItem::Command("&Index", ID_LIST_INDEX),
                 MenuItem::Command("&Audit", ID_LIST_AUDIT), MenuItem::Separator(),
                 MenuItem::Command("S&GML", ID_LIST_SGML), MenuItem::Command("&Table", ID_LIST_TABLE),
                 MenuItem::Command("I&mport\tCtrl+I", ID_IMPORT),
                 MenuItem::Command("Import Methods &Library...", ID_LIST_IMPORT_LIBRARY),
                 MenuItem::Separator(), MenuItem::Command("E&xit", ID_APP_EXIT)}),
            MenuItem::Popup(
                "&Item",
                {MenuItem::Command("&New\tIns", ID_NEW_ITEM), MenuItem::Command("&Edit\tF2", ID_EDIT_ITEM),
                 MenuItem::Command("&Delete\tDel", ID_DELETE), MenuItem::Command("Reorder", ID_ITEM_REORDER),
                 MenuItem::Separator(), MenuItem::Command("Back\tUp", ID_BACK),
                 MenuItem::Command("Forward\tDn", ID_FORWARD),
                 MenuItem::Command("Page Back\tPg Up", ID_PAGE_BACK),
                 MenuItem::Command("Page Forward\tPg Dn", ID_PAGE_FORWARD), MenuItem::Separator(),
                 MenuItem::Command("Find\tCtrl+G", ID_GOTO),
                 MenuItem::Command("Find Next\tAlt+G", ID_FIND_NEXT), MenuItem::Separator(),
                 MenuItem::Command("&Choose\tEnter", ID_CHOOSE),
                 MenuItem::Command("Cance&l\tEsc", ID_CANCEL_CHOICE)}),
            MenuItem::Popup("&Keys", {MenuItem::Command("&Display", ID_KEYS_DISPLAY)}),
            MenuItem::Popup("&View", {MenuItem::Command("&Toolbar", ID_VIEW_TOOLBAR),
                                      MenuItem::Command("&Status Bar", ID_VIEW_STATUS_BAR)}),
            MenuItem::Popup("&Window", {MenuItem::Command("&Cascade", ID_WINDOW_CASCADE),
                                        MenuItem::Command("&Tile", ID_WINDOW_TILE_HORZ),
                                        MenuItem::Command("&Arrange Icons", ID_WINDOW_ARRANGE)}),
            MenuItem::Popup("&Help", {MenuItem::Command("&About Chimelog...", ID_APP_ABOUT)}),
        },
    };
    return menu;
}

const fw::DialogTemplate& SearchTemplate() {
    using fw::ControlKind;
    // The edit spans columns 1 to 3, with OK and Cancel below its last two columns. The text limit
    // is kSearchTextChars, 50 characters.
    static const fw::DialogTemplate dialog{
        IDD_SEARCH,
        "Search for Item",
        {
            {fw::IDC_STATIC, ControlKind::StaticText, "Find?", 0, 0, 1, 1, 0, {}},
            {IDC_SEARCH_TEXT, ControlKind::Edit, "", 0, 1, 1, 3, kSearchTextChars, {}},
            {IDOK, ControlKind::OkButton, "OK", 1, 2, 1, 1, 0, {}},
            {IDCANCEL, ControlKind::CancelButton, "Cancel", 1, 3, 1, 1, 0, {}},
        },
    };
    return dialog;
}

// Prompts are added for the commands that work on the list, its entries and its keys. Save, Exit,
// the movement commands, Find and Choose get none from this function.
void AddChooserResources(ResourceSet& set) {
    set.Add(ChooserMenu());
    set.Add(SearchTemplate());
    // Each of these strings is a sentence followed, after a newline, by a short name.
    set.AddString(ID_LIST_INDEX, "Rebuild the list's index\nIndex");
    set.AddString(ID_LIST_AUDIT, "Check and repair the list's index\nAudit");
    set.AddString(ID_LIST_SGML, "Write the list as tagged text\nSGML");
    set.AddString(ID_LIST_TABLE, "Write the list as a table\nTable");
    set.AddString(ID_IMPORT, "Read entries into the list\nImport");
    set.AddString(ID_LIST_IMPORT_LIBRARY,
                  "Take the methods list from the methods library's XML file\nImport Library");
    set.AddString(ID_NEW_ITEM, "Add a new entry\nNew");
    set.AddString(ID_EDIT_ITEM, "Edit the current entry\nEdit");
    set.AddString(ID_DELETE, "Delete the current entry\nDelete");
    set.AddString(ID_ITEM_REORDER, "Put the current entry back in its place\nReorder");
    set.AddString(ID_KEYS_DISPLAY, "Show the keys and links of the entries\nDisplay");
}

}  // namespace chimelog
