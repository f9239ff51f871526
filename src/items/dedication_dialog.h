// The Dedication Details dialog: the church type, the prefix and the name.
#pragma once

#include <string>

#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "items/dedication.h"

namespace chimelog {

class CDedicationDialog : public fw::Dialog {
public:
    explicit CDedicationDialog(const Dedication& dedication);
    void DoDataExchange(fw::DataExchange& dx) override;
    void Store(Dedication& dedication) const;

    int m_nType = -1;    // the church type's item; -1 when none is selected
    int m_nPrefix = -1;  // the prefix's item
    std::string m_strName;

private:
    int m_nOldType;
    int m_nOldPrefix;
};

}  // namespace chimelog
