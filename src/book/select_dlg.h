// CSelectDlg: the Select Peals dialog over the peal book's select state, which keeps the
// settings from one Select to the next. On OK the start and end of a range criterion
// are read into numbers.
#pragma once

#include "book/select_state.h"
#include "framework/data_exchange.h"
#include "framework/dialog.h"

namespace chimelog {

class CSelectDlg : public fw::Dialog {
public:
    explicit CSelectDlg(SelectState& state);
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    SelectState& m_state;
};

// Reads the start and end texts of the criterion: numbers for Stage, Changes and RW
// Page, minutes for Time, dates for Date (an empty end being today). Other criteria
// leave them as they are.
void ReadSelectRange(SelectState& state);

}  // namespace chimelog
