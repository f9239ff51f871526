// The peal book's command numbers and its Enter Date dialog. The numbers are fixed:
// menus, the toolbar, the accelerator table and the message maps refer to them.
#pragma once

#include "framework/dialog_template.h"

namespace chimelog {

// Peal menu
inline constexpr int ID_PEAL_BACK = 32769;
inline constexpr int ID_PEAL_FORWARD = 32770;
inline constexpr int ID_PEAL_DELETE = 32779;
inline constexpr int ID_PEAL_NEW = 32786;
inline constexpr int ID_PEAL_TRANSFER = 32802;
inline constexpr int ID_PEAL_PAGE_BACK = 32840;
inline constexpr int ID_PEAL_PAGE_FORWARD = 32841;
inline constexpr int ID_PEAL_TOP = 32842;
inline constexpr int ID_PEAL_BOTTOM = 32843;
// List menu (Clip is the standard Copy, 57634)
inline constexpr int ID_LIST_GOTO = 32785;
// Buffers menu
inline constexpr int ID_BUFFER_SWAP = 32788;
inline constexpr int ID_BUFFER_ROTATE = 32789;
inline constexpr int ID_BUFFER_COMBINE = 32790;
inline constexpr int ID_BUFFER_CLEAR = 32791;
inline constexpr int ID_BUFFER_ALL = 32792;
inline constexpr int ID_BUFFER_UNDELETE = 32793;

// The Enter Date dialog of Goto: one box "Peal Date".
inline constexpr int IDD_ENTER_DATE = 124;
inline constexpr int IDC_PEAL_DATE = 1000;
inline constexpr int kPealDateChars = 10;
const fw::DialogTemplate& EnterDateTemplate();

}  // namespace chimelog
