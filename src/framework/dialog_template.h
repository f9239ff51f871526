// DialogTemplate: a dialog as data (its id, caption and controls, each with its id,
// kind, label, place on a grid and text limit), from which a front end builds the
// window and a Dialog starts its controls.
#pragma once

#include <string>
#include <vector>

namespace fw {

enum class ControlKind {
    StaticText,
    Edit,
    ReadOnlyEdit,
    MultiLineEdit,
    CheckBox,
    RadioButtonFirst,  // opens a radio group; the buttons after it continue the group
    RadioButton,
    DropDownList,
    GroupBox,
    OkButton,
    CancelButton,
    PushButton,
    Icon,  // the program's icon, drawn by the platform
};

inline constexpr int IDC_STATIC = -1;  // a label that no code refers to

struct ControlTemplate {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::StaticText;
    std::string label{};
    // The place on the dialog's grid, from the top left, in rows and columns.
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    int textLimit = 0;                 // edits: at most this many characters (0: no limit)
    std::vector<std::string> items{};  // drop-down lists: the items the list starts with
};

struct DialogTemplate {
    int id = 0;
    std::string caption{};
    std::vector<ControlTemplate> controls{};

    const ControlTemplate* FindControl(int controlId) const;
};

}  // namespace fw
