// The Composition Details dialog: the length, method, composer and arranger shown as
// they stand (a peal changes them by finding or making another composition), and the
// name, methods and figures to edit.
#pragma once

#include <string>

#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "items/composition.h"

namespace chimelog {

class CCompositionDialog : public fw::Dialog {
public:
    // The method, composer and arranger named from the lists holding the composition.
    CCompositionDialog(const ReferenceLists& lists, const Composition& composition);
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void Store(Composition& composition) const;

    std::string m_strName;
    std::string m_strDetails;
    std::string m_strFigures;

private:
    std::string m_strLength;
    std::string m_strMethod;
    std::string m_strComposer;
    std::string m_strArranger;
};

}  // namespace chimelog
