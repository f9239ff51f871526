/*
 * Defines the shell's menus, accelerator keys, toolbar, About dialog and status-bar strings as
 * data, and adds them to a ResourceSet. Each public builder fills a local static on its first call
 * and returns a const reference to it; AddShellResources copies the results into the set. Command
 * ids tie the tables together: ID_FILE_OPEN, for example, is in two menus, the accelerator table,
 * the toolbar and the prompts, so changing a command usually means visiting several tables.
 * IDR_MAINFRAME is at once the number of a menu, an accelerator table, a toolbar and a string,
 * which works because the set stores each kind separately.
 */
#include "resources/shell_resources.h"

namespace chimelog {

namespace {

using fw::MenuItem;

// Returns a new item on each call, so every menu that uses it owns its copy while the commands are
// still written down once. All three menus here include it.
MenuItem ViewPopup() {
    // The & marks the letter that picks an item from the keyboard. Within each popup here these
    // letters differ, which is why some sit inside a word, as in "Page B&ack" beside "&Back"; a
    // new item needs a letter still free in its popup.
    return MenuItem::Popup("&View", {MenuItem::Command("&Toolbar", ID_VIEW_TOOLBAR),
                                     MenuItem::Command("&Status Bar", ID_VIEW_STATUS_BAR)});
}

// Used by the peal book and single peal menus but not by MainFrameMenu, which has no Window popup.
MenuItem WindowPopup() {
    return MenuItem::Popup("&Window", {MenuItem::Command("&New Window", ID_WINDOW_NEW),
                                       MenuItem::Command("&Cascade", ID_WINDOW_CASCADE),
                                       MenuItem::Command("&Tile", ID_WINDOW_TILE_HORZ),
                                       MenuItem::Command("&Arrange Icons", ID_WINDOW_ARRANGE)});
}

MenuItem HelpPopup() {
    return MenuItem::Popup("&Help", {MenuItem::Command("&About Chimelog...", ID_APP_ABOUT)});
}

MenuItem RecentFiles() {
    // Carries the first of the recent-file ids. FILE2 to FILE4 have prompts in AddShellResources
    // but no item in these menus.
    return MenuItem::Command("Recent File", ID_FILE_MRU_FILE1, true);
}

}  // namespace

// The shortest File popup that can open a file: it offers New, which PealBookMenu lacks, but no
// Save, export or print command other than the setup.
const fw::Menu& MainFrameMenu() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. The text after \t in a label is only shown; the key itself is bound in
    // MainAccelerators, so a changed shortcut has to be edited in both places.
    static const fw::Menu menu{
        IDR_MAINFRAME,
        {
            MenuItem::Popup("&File",
                            {MenuItem::Command("&New\tCtrl+N", ID_FILE_NEW),
                             MenuItem::Command("&Open...\tCtrl+O", ID_FILE_OPEN),
                             MenuItem::Command("P&rint Setup...", ID_FILE_PRINT_SETUP), MenuItem::Separator(),
                             RecentFiles(), MenuItem::Separator(), MenuItem::Command("E&xit", ID_APP_EXIT)}),
            ViewPopup(),
            HelpPopup(),
        },
    };
    return menu;
}

// The fullest menu, with Import and Export Format nested inside File. Analyse is a plain command
// on the top level, so code that walks the menu cannot assume that each top-level item has
// children.
const fw::Menu& PealBookMenu() {
    // Labels repeat with different commands, so tell items apart by id: Combine is ID_FILE_COMBINE
    // under File and ID_BUFFER_COMBINE under Buffers, and Import is a popup under File but the
    // command ID_STEEPLEX_IMPORT under Steeplex.
    static const fw::Menu menu{
        IDR_PEALTYPE,
        {
            MenuItem::Popup(
                "&File",
                {
                    MenuItem::Command("&Open...\tCtrl+O", ID_FILE_OPEN),
                    MenuItem::Command("&Load Selective...", ID_LOAD_SELECTIVE, true),
                    MenuItem::Command("&Save\tCtrl+S", ID_FILE_SAVE),
                    MenuItem::Command("Save &As...", ID_FILE_SAVE_AS),
                    MenuItem::Command("Com&bine...", ID_FILE_COMBINE),
                    MenuItem::Popup("&Import",
                                    {MenuItem::Command("&Old SGML (KLV)", ID_IMPORT_OLD_SGML),
                                     MenuItem::Command("&New SGML (ZPRT)", ID_IMPORT_NEW_SGML),
                                     MenuItem::Command("&Zelvor", ID_IMPORT_ZELVOR),
                                     MenuItem::Command("&Quorvin", ID_IMPORT_QUORVIN),
                                     MenuItem::Command("&Performance XML", ID_IMPORT_PERFORMANCE_XML),
                                     MenuItem::Command("&Check SGML", ID_IMPORT_CHECK_SGML)}),
                    MenuItem::Command("&More...", ID_FILE_MORE),
                    MenuItem::Separator(),
                    MenuItem::Command("&Export", ID_EXPORT),
                    MenuItem::Popup(
                        "Export &Format",
                        {MenuItem::Command("&Line", ID_FORMAT_LINE), MenuItem::Command("R&W", ID_FORMAT_RW),
                         MenuItem::Command("&Quarter Peal", ID_FORMAT_QUARTER),
                         MenuItem::Command("&ASCY", ID_FORMAT_ASCY),
                         MenuItem::Command("&Guild", ID_FORMAT_GUILD),
                         MenuItem::Command("&HTML", ID_FORMAT_HTML),
                         MenuItem::Command("SGML (&Short)", ID_FORMAT_SGML_SHORT),
                         MenuItem::Command("SGML (&Main)", ID_FORMAT_SGML_MAIN),
                         MenuItem::Command("SGML (&Keys)", ID_FORMAT_SGML_KEYS),
                         MenuItem::Command("Peal &Table", ID_FORMAT_PEAL_TABLE),
                         MenuItem::Command("&Ringer Table", ID_FORMAT_RINGER_TABLE),
                         MenuItem::Command("E&xtras Table", ID_FORMAT_EXTRAS_TABLE),
                         MenuItem::Command("&Performance XML", ID_FORMAT_PERFORMANCE_XML)}),
                    MenuItem::Separator(),
                    MenuItem::Command("&Print...\tCtrl+P", ID_FILE_PRINT),
                    MenuItem::Command("Print Pre&view", ID_FILE_PRINT_PREVIEW),
                    MenuItem::Command("P&rint Setup...", ID_FILE_PRINT_SETUP),
                    MenuItem::Separator(),
                    RecentFiles(),
                    MenuItem::Separator(),
                    MenuItem::Command("E&xit", ID_APP_EXIT),
                }),
            MenuItem::Popup("&List", {MenuItem::Command("&Select...", ID_SELECT),
                                      MenuItem::Command("&Goto...\tCtrl+G", ID_GOTO),
                                      MenuItem::Command("&Clip\tCtrl+C", ID_EDIT_COPY),
                                      MenuItem::Command("Global &Edit...", ID_GLOBAL_EDIT)}),
            MenuItem::Popup(
                "&Peal",
                {MenuItem::Command("&New\tIns", ID_NEW_ITEM), MenuItem::Command("&Delete\tDel", ID_DELETE),
                 MenuItem::Command("&Transfer", ID_TRANSFER), MenuItem::Separator(),
                 MenuItem::Command("&Back\tUp", ID_BACK), MenuItem::Command("&Forward\tDn", ID_FORWARD),
                 MenuItem::Command("Page B&ack\tPg Up", ID_PAGE_BACK),
                 MenuItem::Command("Page F&orward\tPg Dn", ID_PAGE_FORWARD),
                 MenuItem::Command("To&p\tHome", ID_TOP), MenuItem::Command("Botto&m\tEnd", ID_BOTTOM)}),
            MenuItem::Popup(
                "&Buffers",
                {MenuItem::Command("&Swap", ID_BUFFER_SWAP), MenuItem::Command("&Rotate", ID_BUFFER_ROTATE),
                 MenuItem::Command("&Combine", ID_BUFFER_COMBINE),
                 MenuItem::Command("C&lear", ID_BUFFER_CLEAR), MenuItem::Command("&All", ID_BUFFER_ALL),
                 MenuItem::Command("&Undelete", ID_BUFFER_UNDELETE)}),
            MenuItem::Command("&Analyse", ID_ANALYSE),
            MenuItem::Popup("&Steeplex", {MenuItem::Command("&Import", ID_STEEPLEX_IMPORT),
                                          MenuItem::Command("&Collate", ID_STEEPLEX_COLLATE)}),
            ViewPopup(),
            WindowPopup(),
            HelpPopup(),
        },
    };
    return menu;
}

// Reuses the ids of the peal book menu for Back, Forward and the page moves, so the same
// accelerator rows serve both menus. Clip moves to the File popup here, still as ID_EDIT_COPY.
const fw::Menu& SinglePealMenu() {
    // Exit carries ID_APP_EXIT, the same command as in the other two menus, so choosing it here is
    // no different from choosing it there.
    static const fw::Menu menu{
        IDR_PEALDOC,
        {
            MenuItem::Popup("&File", {MenuItem::Command("&Clip\tCtrl+C", ID_EDIT_COPY), MenuItem::Separator(),
                                      MenuItem::Command("E&xit", ID_APP_EXIT)}),
            MenuItem::Popup(
                "&Peal",
                {MenuItem::Command("&Back\tUp", ID_BACK), MenuItem::Command("&Forward\tDn", ID_FORWARD),
                 MenuItem::Command("Page B&ack\tPg Up", ID_PAGE_BACK),
                 MenuItem::Command("Page F&orward\tPg Dn", ID_PAGE_FORWARD), MenuItem::Separator(),
                 MenuItem::Command("&Main...", ID_PEAL_MAIN), MenuItem::Command("&Extra...", ID_PEAL_EXTRA)}),
            MenuItem::Popup(
                "&Style",
                {MenuItem::Command("&RW", ID_STYLE_RW), MenuItem::Command("RW&Q", ID_STYLE_RWQ),
                 MenuItem::Command("&SGML", ID_STYLE_SGML), MenuItem::Command("&ASCY", ID_STYLE_ASCY)}),
            ViewPopup(),
            WindowPopup(),
            HelpPopup(),
        },
    };
    return menu;
}

// Each row gives a key, its modifiers and the command sent. Several rows may send one command, as
// Up and Left both send ID_BACK, but a pair of key and modifiers must occur only once, or the
// command would be ambiguous.
const fw::AcceleratorTable& MainAccelerators() {
    using namespace fw::key;
    using fw::modAlt;
    using fw::modControl;
    using fw::modNone;
    using fw::modShift;
    // The modifiers have to match exactly. Delete alone sends ID_DELETE while Shift+Delete sends
    // ID_EDIT_CUT, and Insert means a new item alone, copy with Ctrl and paste with Shift.
    // ID_EDIT_ITEM, ID_IMPORT, ID_EDIT_UNDO and the two pane commands are in none of this file's
    // menus or its toolbar, so removing their rows would leave them without a way in from these
    // tables.
    static const fw::AcceleratorTable table{
        IDR_MAINFRAME,
        {
            {Up, modNone, ID_BACK},
            {Left, modNone, ID_BACK},
            {Down, modNone, ID_FORWARD},
            {Right, modNone, ID_FORWARD},
            {PageUp, modNone, ID_PAGE_BACK},
            {PageDown, modNone, ID_PAGE_FORWARD},
            {Home, modNone, ID_TOP},
            {End, modNone, ID_BOTTOM},
            {Insert, modNone, ID_NEW_ITEM},
            {Delete, modNone, ID_DELETE},
            {F(2), modNone, ID_EDIT_ITEM},
            {Return, modNone, ID_CHOOSE},
            {Escape, modNone, ID_CANCEL_CHOICE},
            // Find Next is Alt+G; Ctrl+G, which the menus show beside Goto and Find, is left
            // unbound.
            {'G', modAlt, ID_FIND_NEXT},
            {'I', modControl, ID_IMPORT},
            {'N', modControl, ID_FILE_NEW},
            {'O', modControl, ID_FILE_OPEN},
            {'S', modControl, ID_FILE_SAVE},
            {'P', modControl, ID_FILE_PRINT},
            // Clip: the menus show Ctrl+C.
            {'C', modControl, ID_EDIT_COPY},
            {Insert, modControl, ID_EDIT_COPY},
            {'X', modControl, ID_EDIT_CUT},
            {Delete, modShift, ID_EDIT_CUT},
            {'V', modControl, ID_EDIT_PASTE},
            {Insert, modShift, ID_EDIT_PASTE},
            {'Z', modControl, ID_EDIT_UNDO},
            {Back, modAlt, ID_EDIT_UNDO},
            {F(6), modNone, ID_NEXT_PANE},
            {F(6), modShift, ID_PREV_PANE},
        },
    };
    return table;
}

// A flat list of command ids in button order. It holds no text: a button's tip is the part after
// "\n" in its prompt in AddShellResources, so a new button needs a row there as well.
const fw::Toolbar& MainToolbar() {
    // ID_SEPARATOR is a gap, not a command, and may repeat: five of them divide the 17 buttons
    // into six groups. Code that looks up a prompt or a handler for each entry has to skip it.
    static const fw::Toolbar toolbar{
        IDR_MAINFRAME,
        {ID_FILE_NEW,     ID_FILE_OPEN, ID_FILE_SAVE,  ID_SEPARATOR,    ID_EDIT_CUT,     ID_EDIT_COPY,
         ID_EDIT_PASTE,   ID_SEPARATOR, ID_FILE_PRINT, ID_APP_ABOUT,    ID_CONTEXT_HELP, ID_SEPARATOR,
         ID_GOTO,         ID_FIND_NEXT, ID_SEPARATOR,  ID_PAGE_BACK,    ID_BACK,         ID_FORWARD,
         ID_PAGE_FORWARD, ID_SEPARATOR, ID_CHOOSE,     ID_CANCEL_CHOICE},
    };
    return toolbar;
}

// The version line takes its text from kVersionText, so a new version needs no change in this
// table.
const fw::DialogTemplate& AboutTemplate() {
    using fw::ControlKind;
    static const fw::DialogTemplate dialog{
        IDD_ABOUTBOX,
        "About Chimelog",
        {
            {IDC_ABOUT_ICON, ControlKind::Icon, "", 0, 0, 2, 1, 0, {}},
            {IDC_ABOUT_VERSION, ControlKind::StaticText, kVersionText, 0, 1, 1, 2, 0, {}},
            {IDOK, ControlKind::OkButton, "OK", 0, 3, 1, 1, 0, {}},
        },
    };
    return dialog;
}

// Meant to run once per set: a second call would throw std::logic_error at the first Add, because
// the main frame menu is already there. An exception part of the way through leaves the earlier
// entries in the set.
void AddShellResources(ResourceSet& set) {
    // The argument's type picks the overload and so the map. The order of these calls does not
    // matter, since lookups go by id.
    set.Add(MainFrameMenu());
    set.Add(PealBookMenu());
    set.Add(SinglePealMenu());
    set.Add(MainAccelerators());
    set.Add(MainToolbar());
    set.Add(AboutTemplate());

    // These strings go into the same string table as the prompts below, so the IDR_ numbers used
    // here must differ from the command ids used there.
    set.AddString(IDR_MAINFRAME, "Chimelog");
    set.AddString(IDR_PEALTYPE, kPealDocStrings);

    // Status-bar prompts: the prompt, then the button's tip after "\n".
    static const struct {
        // The command id doubles as the string number: LoadString(ID_FILE_OPEN) gives "Open a peal
        // file\nOpen", which splits into the prompt "Open a peal file" and the tip "Open". Some
        // rows have no "\n", such as the recent files and the CAP, NUM and SCRL indicators, so
        // code that splits the text must accept a missing tip.
        int id;
        // Must not be null, because AddString takes a std::string and building one from a null
        // pointer is undefined.
        const char* text;
    } kPrompts[] = {
        {ID_FILE_NEW, "Create a new document\nNew"},
        {ID_FILE_OPEN, "Open a peal file\nOpen"},
        {ID_FILE_SAVE, "Save the active document\nSave"},
        {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
        {ID_FILE_PRINT, "Print the active document\nPrint"},
        {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
        {ID_FILE_MRU_FILE1, "Open this document"},
        {ID_FILE_MRU_FILE2, "Open this document"},
        {ID_FILE_MRU_FILE3, "Open this document"},
        {ID_FILE_MRU_FILE4, "Open this document"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
        {ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows\nHelp"},
        {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
        {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
        {ID_EDIT_UNDO, "Goto Peal"},
        {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
        {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
        {ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
        {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
        {ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows"},
        {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_LOAD_SELECTIVE, "Load part of a peal file\nLoad Selective"},
        {ID_FILE_COMBINE, "Combine another peal file with this one\nCombine"},
        {ID_FILE_MORE, "More file commands\nMore"},
        {ID_GOTO, "Go to a peal by its date, or find an entry\nGoto"},
        {ID_FIND_NEXT, "Find the next entry that matches\nFind Next"},
        {ID_BACK, "Back one\nBack"},
        {ID_FORWARD, "Forward one\nForward"},
        {ID_PAGE_BACK, "Back one page\nPage Back"},
        {ID_PAGE_FORWARD, "Forward one page\nPage Forward"},
        {ID_TOP, "Go to the first peal\nTop"},
        {ID_BOTTOM, "Go to the last peal\nBottom"},
        {ID_CHOOSE, "Choose the current entry\nChoose"},
        {ID_CANCEL_CHOICE, "Close the list without choosing\nCancel"},
        {ID_PEAL_MAIN, "Edit the peal's details\nMain"},
        {ID_PEAL_EXTRA, "Edit the peal's notes\nExtra"},
        {ID_STYLE_RW, "Show the peal as the journal prints it\nRW"},
        {ID_STYLE_RWQ, "Show the peal as a quarter peal\nRWQ"},
        {ID_STYLE_SGML, "Show the peal as SGML\nSGML"},
        {ID_STYLE_ASCY, "Show the peal as a peal board\nASCY"},
    };
    // A command without a row gets no text from here; ID_ANALYSE is one. Adding a row to the table
    // is enough, as the loop takes its length from the array.
    for (const auto& prompt : kPrompts) set.AddString(prompt.id, prompt.text);
}

}  // namespace chimelog
