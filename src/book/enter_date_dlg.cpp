#include "book/enter_date_dlg.h"

#include "resources/book_resources.h"
#include "text/date.h"
#include "text/date_text.h"
#include "text/number_text.h"

namespace chimelog {

std::string BadDateMessage(std::string_view boxName) {
    return "Please enter a valid date in the " + std::string(boxName) + " box (day/month/year).";
}

namespace {

// Whether a typed date names a day of the calendar. ParseDate gives 0 for every day that
// is not there, and keeps only 8 bits of the day and the month it reads, so that a typed
// 257/1 would be taken for the 1st: the day and month typed must be the date's own.
bool NamesADay(std::string_view text) {
    const DateNumber date = ParseDate(text);
    if (date == 0) return false;
    const std::size_t sep = text.find_first_of("/-:.");
    if (sep == 0) return true;  // "-7": days back from today
    const DateParts parts = SplitDate(date);
    if (ReadNumber(text.substr(0, sep)) != parts.day) return false;
    if (sep == std::string_view::npos || sep + 1 >= text.size()) return true;
    const std::string_view rest = text.substr(sep + 1);
    return ReadNumber(rest.substr(0, rest.find(text[sep]))) == parts.month;
}

}  // namespace

void ExchangeDateText(fw::DataExchange& dx, int id, std::string& value, int maxChars,
                      std::string_view boxName) {
    fw::ExchangeText(dx, id, value, maxChars);
    // A date that names no day would be stored as no date at all.
    if (dx.IsSaving() && value.find_first_not_of(' ') != std::string::npos && !NamesADay(value))
        dx.Fail(BadDateMessage(boxName));
}

CEnterDateDlg::CEnterDateDlg() : fw::Dialog(EnterDateTemplate()) {}

void CEnterDateDlg::DoDataExchange(fw::DataExchange& dx) {
    ExchangeDateText(dx, IDC_PEAL_DATE, m_strDate, kPealDateChars, "Peal Date");
}

}  // namespace chimelog
