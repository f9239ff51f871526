// The Method Details dialog: the name, the class and stage lists (stages from 4 bells),
// Little, Spliced and Mixed Stages, the number of methods and the first-rung date.
#pragma once

#include <cstdint>
#include <string>

#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "methods/method.h"

namespace chimelog {

class CMethodDialog : public fw::Dialog {
public:
    explicit CMethodDialog(const CMethod& method);
    void DoDataExchange(fw::DataExchange& dx) override;
    void Store(CMethod& method) const;
    // A list that loses the focus gives its selection.
    void OnClassLeft();
    void OnStageLeft();

    std::string m_strName;
    std::uint16_t m_nClass = 0;
    std::uint8_t m_nStage = 0;  // the number of bells, without the mixed-stage flag
    int m_bLittle = 0;
    int m_bSpliced = 0;
    int m_bMixed = 0;
    std::uint16_t m_nCount = 1;
    std::string m_strFirstRung;

protected:
    const fw::MessageMap* GetMessageMap() const override;

private:
    void TakeLists();
};

}  // namespace chimelog
