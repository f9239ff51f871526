#include "book/enter_date_dlg.h"

#include "resources/book_resources.h"

namespace chimelog {

CEnterDateDlg::CEnterDateDlg() : fw::Dialog(EnterDateTemplate()) {}

void CEnterDateDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeText(dx, IDC_PEAL_DATE, m_strDate, kPealDateChars);
}

}  // namespace chimelog
