/*
 * Edits one method through a copy of its fields: the constructor takes them from the method,
 * DoDataExchange moves them to and from the controls, and Store puts them back after OK, so a
 * cancelled dialog leaves the method as it was. The mixed-stage flag is split from the stage for
 * the screen and joined to it again on storing.
 */
#include "methods/method_dialog.h"

#include "methods/method_names.h"
#include "resources/item_resources.h"
#include "text/date_text.h"

namespace chimelog {

CMethodDialog::CMethodDialog(const CMethod& method)
    : fw::Dialog(MethodTemplate()),
      m_strName(method.Name),
      m_nClass(method.Class),
      m_nStage(static_cast<std::uint8_t>(method.Stage & ~kMixedStage)),
      m_bLittle(method.Little ? 1 : 0),
      m_bSpliced(method.Spliced ? 1 : 0),
      m_bMixed((method.Stage & kMixedStage) ? 1 : 0),
      m_nCount(method.MethodCount),
      m_strFirstRung(method.FirstRung != 0 ? DateSlashText(method.FirstRung) : std::string()) {}

const fw::MessageMap* CMethodDialog::GetMessageMap() const {
    static const fw::MessageMap map(
        fw::Dialog::GetMessageMap(),
        {
            fw::OnNotify(IDC_METHOD_CLASS, fw::Notification::KillFocus, &CMethodDialog::OnClassLeft),
            fw::OnNotify(IDC_METHOD_STAGE, fw::Notification::KillFocus, &CMethodDialog::OnStageLeft),
        });
    return &map;
}

void CMethodDialog::OnClassLeft() {
    const int selection = GetSelection(IDC_METHOD_CLASS);
    if (selection >= 0) m_nClass = static_cast<std::uint16_t>(selection);
}

void CMethodDialog::OnStageLeft() {
    const int selection = GetSelection(IDC_METHOD_STAGE);
    // Row 0 stands for kFirstStageListed, hence the offset. A negative selection means that no row
    // is chosen and leaves m_nStage alone.
    if (selection >= 0) m_nStage = static_cast<std::uint8_t>(selection + kFirstStageListed);
}

void CMethodDialog::TakeLists() {
    OnClassLeft();
    OnStageLeft();
}

void CMethodDialog::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeText(dx, IDC_METHOD_NAME, m_strName, kMethodNameChars);
    if (dx.IsSaving()) {
        // OK takes the lists as they stand, whether or not the focus left them.
        TakeLists();
    } else {
        // A class or stage the lists do not hold shows no selection and is kept.
        SetSelection(IDC_METHOD_CLASS, m_nClass);
        // Worked out as int, so a stage below the first listed gives a negative row instead of
        // wrapping round to a large one.
        SetSelection(IDC_METHOD_STAGE, static_cast<int>(m_nStage) - kFirstStageListed);
    }
    fw::ExchangeCheck(dx, IDC_METHOD_LITTLE, m_bLittle);
    fw::ExchangeCheck(dx, IDC_METHOD_SPLICED, m_bSpliced);
    fw::ExchangeCheck(dx, IDC_METHOD_MIXED, m_bMixed);
    fw::ExchangeNumber(dx, IDC_METHOD_COUNT, m_nCount, kMethodCountLowest, kMethodCountHighest);
    fw::ExchangeText(dx, IDC_METHOD_FIRST_RUNG, m_strFirstRung);
}

void CMethodDialog::Store(CMethod& method) const {
    method.Name = m_strName;
    method.Class = m_nClass;
    // Stage 136 was split into 8 and a set Mixed box; 128 | 8 makes 136 again. The mask keeps the
    // number of bells from setting the flag by itself.
    method.Stage = static_cast<std::uint8_t>((m_bMixed ? kMixedStage : 0) | (m_nStage & ~kMixedStage));
    method.Spliced = m_bSpliced ? 1 : 0;
    method.Little = m_bLittle ? 1 : 0;
    method.MethodCount = m_nCount;
    // An empty text goes back to 0 without being parsed, matching the constructor, which shows a
    // date of 0 as empty text.
    method.FirstRung = m_strFirstRung.empty() ? 0 : ParseDate(m_strFirstRung);
}

int CMethod::Edit() {
    CMethodDialog dialog(*this);
    if (dialog.DoModal() != fw::DialogResult::Ok) return 0;
    dialog.Store(*this);
    return 1;
}

}  // namespace chimelog
