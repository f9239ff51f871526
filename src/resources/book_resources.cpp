#include "resources/book_resources.h"

#include "framework/standard_commands.h"

namespace chimelog {

const fw::DialogTemplate& EnterDateTemplate() {
    using fw::ControlKind;
    static const fw::DialogTemplate dialog{
        IDD_ENTER_DATE,
        "Enter Date",
        {
            {fw::IDC_STATIC, ControlKind::StaticText, "Peal Date", 0, 0, 1, 1, 0, {}},
            {IDC_PEAL_DATE, ControlKind::Edit, "", 0, 1, 1, 2, kPealDateChars, {}},
            {fw::IDOK, ControlKind::OkButton, "OK", 1, 1, 1, 1, 0, {}},
            {fw::IDCANCEL, ControlKind::CancelButton, "Cancel", 1, 2, 1, 1, 0, {}},
        },
    };
    return dialog;
}

}  // namespace chimelog
