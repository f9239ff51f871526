#include "resources/book_resources.h"

namespace chimelog {

const fw::DialogTemplate& EnterDateTemplate() {
    using fw::ControlKind;
    static const fw::DialogTemplate dialog{
        IDD_ENTER_DATE,
        "Enter Date",
        {
            {fw::IDC_STATIC, ControlKind::StaticText, "Peal Date", 0, 0, 1, 1, 0, {}},
            {IDC_PEAL_DATE, ControlKind::Edit, "", 0, 1, 1, 2, kPealDateChars, {}},
            {IDOK, ControlKind::OkButton, "OK", 1, 1, 1, 1, 0, {}},
            {IDCANCEL, ControlKind::CancelButton, "Cancel", 1, 2, 1, 1, 0, {}},
        },
    };
    return dialog;
}

void AddBookResources(ResourceSet& set) {
    set.Add(EnterDateTemplate());
}

}  // namespace chimelog
