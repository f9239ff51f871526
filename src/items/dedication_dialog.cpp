/*
 * Edits a dedication through copies of its fields: Edit builds the dialog from the entry,
 * DoDataExchange ties the copies to the controls, and Store packs them back only after OK, so any
 * other way out leaves the entry unchanged.
 */
#include "items/dedication_dialog.h"

#include "resources/item_resources.h"

namespace chimelog {

namespace {

constexpr int kChurchTypes = 6;

}  // namespace

// A stored type of 6 or more starts with nothing selected: ChurchKind 26 is type 6 with prefix 2,
// and Store gives 26 again unless another choice is made.
CDedicationDialog::CDedicationDialog(const Dedication& dedication)
    : fw::Dialog(DedicationTemplate()),
      m_nType(dedication.ChurchType() < kChurchTypes ? dedication.ChurchType() : -1),
      m_nPrefix(dedication.Prefix()),
      m_strName(dedication.Name),
      m_nOldType(dedication.ChurchType()),
      m_nOldPrefix(dedication.Prefix()) {}

void CDedicationDialog::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeListIndex(dx, IDC_CHURCH_TYPE, m_nType);
    fw::ExchangeListIndex(dx, IDC_DEDICATION_PREFIX, m_nPrefix);
    fw::ExchangeText(dx, IDC_DEDICATION_NAME, m_strName, kDedicationNameChars);
}

void CDedicationDialog::Store(Dedication& dedication) const {
    // Nothing selected keeps what the entry had.
    const int type = m_nType >= 0 ? m_nType : m_nOldType;
    const int prefix = m_nPrefix >= 0 ? m_nPrefix : m_nOldPrefix;
    dedication.ChurchKind = static_cast<std::uint8_t>(type * 4 + prefix);
    dedication.Name = m_strName;
}

int Dedication::Edit() {
    CDedicationDialog dialog(*this);
    if (dialog.DoModal() != fw::DialogResult::Ok) return 0;
    dialog.Store(*this);
    return 1;
}

}  // namespace chimelog
