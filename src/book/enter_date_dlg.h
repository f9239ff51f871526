// CEnterDateDlg: the Enter Date dialog of Goto, asking for the date to go to; and the
// check that the date dialogs make of a typed date.
#pragma once

#include <string>
#include <string_view>

#include "framework/data_exchange.h"
#include "framework/dialog.h"

namespace chimelog {

// A date box as text, refusing on OK a text that names no day of the calendar
// (31/2/2024, 0/5/2000): the message names the box (its label) and the focus goes back
// to it. An empty box is no date, and passes.
void ExchangeDateText(fw::DataExchange& dx, int id, std::string& value, int maxChars,
                      std::string_view boxName);

// The message that refuses a date typed in the box of that label.
std::string BadDateMessage(std::string_view boxName);

class CEnterDateDlg : public fw::Dialog {
public:
    CEnterDateDlg();
    void DoDataExchange(fw::DataExchange& dx) override;

    std::string m_strDate;
};

}  // namespace chimelog
