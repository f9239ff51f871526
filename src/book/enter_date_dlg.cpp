#include "book/enter_date_dlg.h"

#include "resources/book_resources.h"
#include "text/date_text.h"

namespace chimelog {

std::string BadDateMessage(std::string_view boxName) {
    return "Please enter a valid date in the " + std::string(boxName) + " box (day/month/year).";
}

void ExchangeDateText(fw::DataExchange& dx, int id, std::string& value, int maxChars, std::string_view boxName) {
    fw::ExchangeText(dx, id, value, maxChars);
    // ParseDate reads every failure as day 0, which would be stored as no date at all.
    if (dx.IsSaving() && value.find_first_not_of(' ') != std::string::npos && ParseDate(value) == 0)
        dx.Fail(BadDateMessage(boxName));
}

CEnterDateDlg::CEnterDateDlg() : fw::Dialog(EnterDateTemplate()) {}

void CEnterDateDlg::DoDataExchange(fw::DataExchange& dx) {
    ExchangeDateText(dx, IDC_PEAL_DATE, m_strDate, kPealDateChars, "Peal Date");
}

}  // namespace chimelog
