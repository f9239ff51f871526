// The program's fixed numbers: commands (menus, toolbar, accelerator table and message
// maps refer to them), the resource numbers of its windows and its dialogs. The
// framework's standard commands are used under their own names.
#pragma once

#include "framework/standard_commands.h"

namespace chimelog {

using fw::ID_SEPARATOR;
using fw::IDCANCEL;
using fw::IDOK;

using fw::ID_FILE_CLOSE;
using fw::ID_FILE_MRU_FILE1;
using fw::ID_FILE_MRU_FILE2;
using fw::ID_FILE_MRU_FILE3;
using fw::ID_FILE_MRU_FILE4;
using fw::ID_FILE_NEW;
using fw::ID_FILE_OPEN;
using fw::ID_FILE_PRINT;
using fw::ID_FILE_PRINT_PREVIEW;
using fw::ID_FILE_PRINT_SETUP;
using fw::ID_FILE_SAVE;
using fw::ID_FILE_SAVE_AS;

using fw::ID_EDIT_COPY;
using fw::ID_EDIT_CUT;
using fw::ID_EDIT_PASTE;
using fw::ID_EDIT_UNDO;

using fw::ID_WINDOW_ARRANGE;
using fw::ID_WINDOW_CASCADE;
using fw::ID_WINDOW_NEW;
using fw::ID_WINDOW_TILE_HORZ;
using fw::ID_WINDOW_TILE_VERT;

using fw::ID_APP_ABOUT;
using fw::ID_APP_EXIT;
using fw::ID_CONTEXT_HELP;
using fw::ID_HELP_INDEX;

using fw::ID_NEXT_PANE;
using fw::ID_PREV_PANE;

using fw::ID_INDICATOR_CAPS;
using fw::ID_INDICATOR_NUM;
using fw::ID_INDICATOR_SCRL;
// The status bar's pane of the current peal's place: "Peal n of N · Buffer b (of B)".
inline constexpr int ID_INDICATOR_PEAL = 59150;

using fw::ID_VIEW_STATUS_BAR;
using fw::ID_VIEW_TOOLBAR;

// Resource numbers of the windows: menu, icon and strings.
inline constexpr int IDR_MAINFRAME = 2;    // main frame, its toolbar and the accelerator table
inline constexpr int IDR_PEALTYPE = 3;     // peal book
inline constexpr int IDR_PEALDOC = 101;    // single peal
inline constexpr int IDR_CHOOSEDOC = 106;  // chooser
inline constexpr int IDR_ANALDOC = 119;    // analysis

// Dialogs.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_PEAL_DETAILS = 104;
inline constexpr int IDD_METHOD_DETAILS = 107;
inline constexpr int IDD_PERSON_DETAILS = 109;
inline constexpr int IDD_SELECT_PEALS = 110;
inline constexpr int IDD_ASSOCIATION_DETAILS = 111;
inline constexpr int IDD_COUNTY_DETAILS = 112;
inline constexpr int IDD_TOWER_DETAILS = 113;
inline constexpr int IDD_DEDICATION_DETAILS = 114;
inline constexpr int IDD_ANALYSIS = 116;
inline constexpr int IDD_EQUIVALENCE = 120;
inline constexpr int IDD_COMPOSITION_DETAILS = 121;
inline constexpr int IDD_ENTER_DATE = 124;
inline constexpr int IDD_EXTRA_DETAILS = 128;
inline constexpr int IDD_THRESHOLD = 129;
inline constexpr int IDD_GLOBAL_EDIT = 130;
inline constexpr int IDD_SEARCH = 132;

// Commands shared by the windows and the accelerator table.
inline constexpr int ID_IMPORT = 32768;         // Ctrl+I
inline constexpr int ID_BACK = 32769;           // Up, Left
inline constexpr int ID_FORWARD = 32770;        // Down, Right
inline constexpr int ID_CHOOSE = 32778;         // Enter
inline constexpr int ID_DELETE = 32779;         // Delete
inline constexpr int ID_EDIT_ITEM = 32780;      // F2
inline constexpr int ID_CANCEL_CHOICE = 32784;  // Esc
inline constexpr int ID_GOTO = 32785;           // Goto (peal book), Find (chooser)
inline constexpr int ID_NEW_ITEM = 32786;       // Insert: a new peal or list entry
inline constexpr int ID_FIND_NEXT = 32836;      // Alt+G
inline constexpr int ID_PAGE_BACK = 32840;      // Page Up
inline constexpr int ID_PAGE_FORWARD = 32841;   // Page Down
inline constexpr int ID_TOP = 32842;            // Home
inline constexpr int ID_BOTTOM = 32843;         // End

// The peal book.
inline constexpr int ID_SELECT = 32787;
inline constexpr int ID_BUFFER_SWAP = 32788;
inline constexpr int ID_BUFFER_ROTATE = 32789;
inline constexpr int ID_BUFFER_COMBINE = 32790;
inline constexpr int ID_BUFFER_CLEAR = 32791;
inline constexpr int ID_BUFFER_ALL = 32792;
inline constexpr int ID_BUFFER_UNDELETE = 32793;
inline constexpr int ID_FILE_COMBINE = 32797;
inline constexpr int ID_ANALYSE = 32798;
inline constexpr int ID_TRANSFER = 32802;
inline constexpr int ID_GLOBAL_EDIT = 32811;
inline constexpr int ID_EXPORT = 32812;
inline constexpr int ID_LOAD_SELECTIVE = 32820;
inline constexpr int ID_STEEPLEX_IMPORT = 32821;
inline constexpr int ID_STEEPLEX_COLLATE = 32822;
inline constexpr int ID_FILE_MORE = 32824;

// Export formats, by code 0 to 11.
inline constexpr int ID_FORMAT_LINE = 32815;
inline constexpr int ID_FORMAT_SGML_SHORT = 32816;
inline constexpr int ID_FORMAT_RW = 32817;
inline constexpr int ID_FORMAT_QUARTER = 32833;
inline constexpr int ID_FORMAT_ASCY = 32819;
inline constexpr int ID_FORMAT_GUILD = 32825;
inline constexpr int ID_FORMAT_HTML = 32826;
inline constexpr int ID_FORMAT_SGML_MAIN = 32828;
inline constexpr int ID_FORMAT_SGML_KEYS = 32835;
inline constexpr int ID_FORMAT_PEAL_TABLE = 32831;
inline constexpr int ID_FORMAT_RINGER_TABLE = 32829;
inline constexpr int ID_FORMAT_EXTRAS_TABLE = 32832;
inline constexpr int ID_FORMAT_PERFORMANCE_XML = 32848;

// Imports.
inline constexpr int ID_IMPORT_NEW_SGML = 32837;
inline constexpr int ID_IMPORT_OLD_SGML = 32838;
inline constexpr int ID_IMPORT_QUORVIN = 32844;
inline constexpr int ID_IMPORT_CHECK_SGML = 32845;
inline constexpr int ID_IMPORT_ZELVOR = 32847;
inline constexpr int ID_IMPORT_PERFORMANCE_XML = 32846;

// The chooser.
inline constexpr int ID_LIST_INDEX = 32771;
inline constexpr int ID_LIST_AUDIT = 32772;
inline constexpr int ID_LIST_SGML = 32773;
inline constexpr int ID_LIST_TABLE = 32774;
inline constexpr int ID_ITEM_REORDER = 32775;
inline constexpr int ID_KEYS_DISPLAY = 32776;
inline constexpr int ID_LIST_IMPORT_LIBRARY = 32901;  // the methods chooser only

// The analysis window; its other commands are numbered with its resources.
inline constexpr int ID_ANALYSIS_CHART = 32853;

// The single-peal window.
inline constexpr int ID_PEAL_MAIN = 32806;
inline constexpr int ID_PEAL_EXTRA = 32807;
inline constexpr int ID_STYLE_RW = 32809;
inline constexpr int ID_STYLE_SGML = 32810;
inline constexpr int ID_STYLE_ASCY = 32818;
inline constexpr int ID_STYLE_RWQ = 32834;

}  // namespace chimelog
