/*
 * Moves the Select Peals settings between the dialog's controls and the select state, held by
 * reference so that they outlast the dialog. OnOK stores the controls first, because the criterion
 * just stored decides how the two range texts become numbers.
 */
#include "book/select_dlg.h"

#include "resources/editing_resources.h"
#include "text/date.h"
#include "text/date_text.h"
#include "text/number_text.h"
#include "text/time_text.h"

namespace chimelog {

CSelectDlg::CSelectDlg(SelectState& state) : fw::Dialog(SelectPealsTemplate()), m_state(state) {}

void CSelectDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeCheck(dx, IDC_SELECT_ALL_BUFFERS, m_state.m_bAllBuffers);
    fw::ExchangeRadio(dx, kSelectCriterionButtons[0], m_state.m_nCriterion);
    fw::ExchangeCheck(dx, IDC_SELECT_EXCLUDE, m_state.m_bExclude);
    fw::ExchangeText(dx, IDC_SELECT_SEARCH, m_state.m_strSearch, kSelectSearchChars);
    fw::ExchangeText(dx, IDC_SELECT_START, m_state.m_strStart, kSelectRangeChars);
    fw::ExchangeText(dx, IDC_SELECT_END, m_state.m_strEnd, kSelectRangeChars);
    fw::ExchangeRadio(dx, kSelectKindButtons[0], m_state.m_nKind);
    fw::ExchangeCheck(dx, IDC_SELECT_VALID, m_state.m_bValid);
    fw::ExchangeCheck(dx, IDC_SELECT_ANALYSIS, m_state.m_bAnalysis);
}

void CSelectDlg::OnOK() {
    // When the exchange fails, the dialog is not ended and the numbers keep their earlier values.
    if (!UpdateData(true)) return;
    ReadSelectRange(m_state);
    EndDialog(fw::DialogResult::Ok);
}

void ReadSelectRange(SelectState& state) {
    switch (state.m_nCriterion) {
        case kSelectStage:
        case kSelectChanges:
        case kSelectRWPage:
            state.m_nStart = ReadNumber(state.m_strStart);
            state.m_nEnd = ReadNumber(state.m_strEnd);
            break;
        case kSelectTime:
            state.m_nStart = ParseTime(state.m_strStart);
            state.m_nEnd = ParseTime(state.m_strEnd);
            break;
        case kSelectDate: {
            state.m_nStart = static_cast<std::uint32_t>(ParseDate(state.m_strStart));
            DateNumber end = ParseDate(state.m_strEnd);
            // An end that parses to 0 becomes today, while a start of 0 stays 0. Dates are signed,
            // so CPealSelection casts both back before comparing.
            state.m_nEnd = static_cast<std::uint32_t>(end != 0 ? end : Today());
            break;
        }
        default:
            // The numbers of an earlier range stay in the state.
            break;
    }
}

}  // namespace chimelog
