// The Personal Details dialog. The initials follow the first names as they are typed, and
// the user may change them after; merely passing through the First Names box changes
// nothing, so the Initials box always shows what OK stores.
#pragma once

#include <string>

#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "items/person.h"

namespace chimelog {

class CPersonDialog : public fw::Dialog {
public:
    explicit CPersonDialog(const Person& person);
    void DoDataExchange(fw::DataExchange& dx) override;
    void Store(Person& person) const;
    void OnFirstNamesChanged();

    std::string m_strSurname;
    std::string m_strInitials;
    std::string m_strFirstNames;
    std::string m_strPrefix;
    std::string m_strSuffix;
    int m_bAlive = 1;

protected:
    const fw::MessageMap* GetMessageMap() const override;
};

}  // namespace chimelog
