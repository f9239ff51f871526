/*
 * Passes the search text between m_strText and its control, with kSearchTextChars as the limit.
 */
#include "refdb/search_dialog.h"

#include "resources/chooser_resources.h"

namespace chimelog {

CSearchDialog::CSearchDialog() : fw::Dialog(SearchTemplate()) {}

void CSearchDialog::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeText(dx, IDC_SEARCH_TEXT, m_strText, kSearchTextChars);
}

}  // namespace chimelog
