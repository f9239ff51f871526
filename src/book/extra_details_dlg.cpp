/*
 * Edits one kind of note at a time in a fixed set of text boxes, working directly on the caller's
 * notes. OnKind and OnOK both check the boxes through UpdateData, then let StoreShown write them
 * into the shown kind; OnKind goes on to fill them from the kind picked. The notes are held by
 * pointer and must outlive the dialog.
 */
#include "book/extra_details_dlg.h"

#include <algorithm>
#include <utility>

#include "framework/data_exchange.h"
#include "peals/peal.h"
#include "resources/editing_resources.h"
#include "text/stored_form.h"

namespace chimelog {

CExtraDetailsDlg::CExtraDetailsDlg(PealNotes& notes) : fw::Dialog(ExtraDetailsTemplate()), m_pNotes(&notes) {}

const fw::MessageMap* CExtraDetailsDlg::GetMessageMap() const {
    using fw::Notification;
    // One entry for the span of the kind buttons; OnKind passes over the boxes among them.
    static constexpr int first = *std::min_element(kExtraKindButtons.begin(), kExtraKindButtons.end());
    static constexpr int last = *std::max_element(kExtraKindButtons.begin(), kExtraKindButtons.end());
    static const fw::MessageMap map(
        fw::Dialog::GetMessageMap(),
        {
            fw::OnNotifyRange(first, last, fw::Notification::Clicked, &CExtraDetailsDlg::OnKind),
        });
    return &map;
}

void CExtraDetailsDlg::DoDataExchange(fw::DataExchange& dx) {
    // The exchange only checks lengths: OnKind fills the boxes, and before a kind is picked there
    // is nothing to check.
    if (!dx.IsSaving() || m_nShown < 0) return;
    for (int i = 0; i < kExtraLines; ++i) {
        std::string text;
        fw::ExchangeText(dx, ExtraLineId(i), text);
        if (StoredSize(text) > kMaxPealText)
            dx.Fail("This text is too long to be stored; please shorten it.");
    }
}

void CExtraDetailsDlg::OnKind(int id) {
    auto it = std::find(kExtraKindButtons.begin(), kExtraKindButtons.end(), id);
    if (it == kExtraKindButtons.end()) return;
    // A line too long to keep holds the boxes on their kind until it is shortened.
    if (m_nShown >= 0 && !UpdateData(true)) return;
    if (m_nShown >= 0) StoreShown();
    // A kind is the place of its button in kExtraKindButtons, and the same number indexes the
    // notes.
    m_nShown = static_cast<int>(it - kExtraKindButtons.begin());
    const PealTexts::Texts& lines = std::as_const(*m_pNotes)[static_cast<std::size_t>(m_nShown)];
    for (int i = 0; i < kExtraLines; ++i) {
        std::size_t n = static_cast<std::size_t>(i);
        SetItemText(ExtraLineId(i), n < lines.size() ? lines[n] : std::string());
    }
}

void CExtraDetailsDlg::StoreShown() {
    PealTexts::Texts& lines = (*m_pNotes)[static_cast<std::size_t>(m_nShown)];
    // Lines past the last box are not shown and stay as they were.
    std::vector<std::string> beyond;
    if (lines.size() > static_cast<std::size_t>(kExtraLines))
        beyond.assign(lines.begin() + kExtraLines, lines.end());
    lines.clear();
    for (int i = 0; i < kExtraLines; ++i) {
        std::string text = GetItemText(ExtraLineId(i));
        if (!text.empty()) {
            // Pads with empty lines for blank boxes above: text in boxes 0 and 2 gives three
            // lines, the middle one empty. Blank boxes after the last text add no line.
            lines.resize(static_cast<std::size_t>(i));
            lines.push_back(std::move(text));
        }
    }
    if (!beyond.empty()) {
        // Padding to the full number of boxes keeps the hidden lines at their old index even when
        // the last boxes are blank.
        lines.resize(static_cast<std::size_t>(kExtraLines));
        lines.insert(lines.end(), beyond.begin(), beyond.end());
    }
}

void CExtraDetailsDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (m_nShown >= 0) StoreShown();
    EndDialog(fw::DialogResult::Ok);
}

}  // namespace chimelog
