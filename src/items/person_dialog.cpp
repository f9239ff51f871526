/*
 * Edits one person on copies of its fields. Person::Edit builds the dialog from the person,
 * DoDataExchange moves the copies to and from the boxes, and Store writes them back only after OK,
 * so any other way out leaves the person untouched.
 */
#include "items/person_dialog.h"

#include "resources/item_resources.h"
#include "text/name_text.h"

namespace chimelog {

// The box asks the opposite of the stored flag: Deceased 0 loads as 1 (ticked), any other value as
// 0. Store turns it back to exactly 0 or 1, so a stored 2 comes back as 1.
CPersonDialog::CPersonDialog(const Person& person)
    : fw::Dialog(PersonTemplate()),
      m_strSurname(person.Surname),
      m_strInitials(person.Initials),
      m_strFirstNames(person.FirstNames),
      m_strPrefix(person.Title),
      m_strSuffix(person.Suffix),
      m_bAlive(person.Deceased ? 0 : 1) {}

const fw::MessageMap* CPersonDialog::GetMessageMap() const {
    static const fw::MessageMap map(
        fw::Dialog::GetMessageMap(),
        {
            fw::OnNotify(IDC_FIRST_NAMES, fw::Notification::Change, &CPersonDialog::OnFirstNamesChanged),
        });
    return &map;
}

void CPersonDialog::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeText(dx, IDC_SURNAME, m_strSurname, kSurnameChars);
    fw::ExchangeText(dx, IDC_INITIALS, m_strInitials, kInitialsChars);
    fw::ExchangeText(dx, IDC_FIRST_NAMES, m_strFirstNames, kFirstNamesChars);
    fw::ExchangeText(dx, IDC_PERSON_PREFIX, m_strPrefix, kPersonPrefixChars);
    fw::ExchangeText(dx, IDC_PERSON_SUFFIX, m_strSuffix, kPersonSuffixChars);
    fw::ExchangeCheck(dx, IDC_ALIVE, m_bAlive);
}

// Overwrites whatever the Initials box holds, cut to the length that box accepts. The member
// m_strInitials is not touched here; it follows at the next exchange.
void CPersonDialog::OnFirstNamesChanged() {
    // Straight from box to box: no other box is read or checked while the user types.
    SetItemText(IDC_INITIALS, CapitalsOnly(GetItemText(IDC_FIRST_NAMES)).substr(0, kInitialsChars));
}

void CPersonDialog::Store(Person& person) const {
    person.Surname = m_strSurname;
    person.Initials = m_strInitials;
    person.FirstNames = m_strFirstNames;
    person.Title = m_strPrefix;
    person.Suffix = m_strSuffix;
    person.Deceased = m_bAlive ? 0 : 1;
}

// Returns 1 for every OK, even when no field was altered.
int Person::Edit() {
    CPersonDialog dialog(*this);
    if (dialog.DoModal() != fw::DialogResult::Ok) return 0;
    dialog.Store(*this);
    return 1;
}

}  // namespace chimelog
