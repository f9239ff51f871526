// CSearchDialog: the chooser's Find, asking for the text to look for.
#pragma once

#include <string>

#include "framework/data_exchange.h"
#include "framework/dialog.h"

namespace chimelog {

class CSearchDialog : public fw::Dialog {
public:
    CSearchDialog();
    void DoDataExchange(fw::DataExchange& dx) override;

    std::string m_strText;
};

}  // namespace chimelog
