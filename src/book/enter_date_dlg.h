// CEnterDateDlg: the Enter Date dialog of Goto, asking for the date to go to.
#pragma once

#include <string>

#include "framework/data_exchange.h"
#include "framework/dialog.h"

namespace chimelog {

class CEnterDateDlg : public fw::Dialog {
public:
    CEnterDateDlg();
    void DoDataExchange(fw::DataExchange& dx) override;

    std::string m_strDate;
};

}  // namespace chimelog
