// CExtraDetailsDlg: the Extra Peal Details dialog, where the lines of one kind of a peal's
// notes at a time are edited in 18 boxes. Picking another kind stores the boxes into the
// kind shown before showing the new one, so Cancel keeps what earlier switches stored.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "peals/peal.h"

namespace chimelog {

using PealNotes = PealTexts;

class CExtraDetailsDlg : public fw::Dialog {
public:
    explicit CExtraDetailsDlg(PealNotes& notes);
    void OnOK() override;
    // Refuses a line whose stored form the peal's record could not read back whole.
    void DoDataExchange(fw::DataExchange& dx) override;

    // The kind of note in the boxes; -1 before one is picked.
    int ShownKind() const { return m_nShown; }

protected:
    const fw::MessageMap* GetMessageMap() const override;

private:
    void OnKind(int id);
    // Rebuilds the shown kind's lines from the boxes.
    void StoreShown();

    PealNotes* m_pNotes;
    int m_nShown = -1;
};

}  // namespace chimelog
