/*
 * Keeps a dialog's controls as plain state looked up by id, so they can be loaded, changed and
 * read without a window. DoModal resets the outcome of the previous run, loads the controls
 * through OnInitDialog and hands over to the platform, which feeds input back through ClickControl
 * and Notify. UpdateData runs DoDataExchange in either direction and turns a failed check into a
 * false return and the id of the control. EndDialog closes nothing itself: it records the result
 * and the flag that IsEnded reports.
 */
#include "framework/dialog.h"

#include <stdexcept>

#include "framework/data_exchange.h"
#include "framework/standard_commands.h"

namespace fw {

Dialog::Dialog(DialogTemplate dialogTemplate) : m_template(std::move(dialogTemplate)) {
    m_caption = m_template.caption;
    for (const ControlTemplate& c : m_template.controls) {
        ControlState state;
        // Edits and lists start with empty text; a label given to them in the template is not
        // taken as their content.
        switch (c.kind) {
            case ControlKind::Edit:
            case ControlKind::ReadOnlyEdit:
            case ControlKind::MultiLineEdit:
            case ControlKind::DropDownList:
                break;
            default:
                state.text = c.label;
                break;
        }
        state.textLimit = c.textLimit;
        state.items = c.items;
        // emplace keeps the first state stored for an id, so controls that share one, such as
        // several IDC_STATIC labels, share the state of the first.
        m_controls.emplace(c.id, std::move(state));
    }
}

DialogResult Dialog::DoModal() {
    m_bEnded = false;
    m_result = DialogResult::Cancel;
    m_failedControl = 0;
    m_failures = 0;
    OnInitDialog();
    // With no platform nobody could answer, so the run counts as cancelled, but OnInitDialog has
    // already filled the controls.
    if (!HasPlatform()) {
        EndDialog(DialogResult::Cancel);
        return m_result;
    }
    return GetPlatform().RunModalDialog(*this);
}

bool Dialog::OnInitDialog() {
    return UpdateData(false);
}

void Dialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(DialogResult::Ok);
}

void Dialog::OnCancel() {
    EndDialog(DialogResult::Cancel);
}

void Dialog::DoDataExchange(DataExchange&) {}

void Dialog::EndDialog(DialogResult result) {
    m_bEnded = true;
    m_result = result;
}

bool Dialog::UpdateData(bool saveAndValidate) {
    DataExchange dx(*this, saveAndValidate);
    try {
        // Only a Failure is turned into false; other exceptions pass through to the caller.
        // Nothing is rolled back: members stored before the failing control keep their new values.
        DoDataExchange(dx);
    } catch (const DataExchange::Failure&) {
        m_failedControl = dx.GetLastControl();
        ++m_failures;
        return false;
    }
    m_failedControl = 0;
    return true;
}

void Dialog::ClickControl(int id) {
    const ControlKind kind = GetControlKind(id);
    if (!IsControlEnabled(id)) return;
    // The check state changes before the map is asked, so a click handler already reads the new
    // state.
    if (kind == ControlKind::RadioButtonFirst || kind == ControlKind::RadioButton)
        CheckRadioButton(id);
    else if (kind == ControlKind::CheckBox)
        SetCheck(id, GetCheck(id) ? 0 : 1);
    // An entry for the button replaces the default action. A dialog that maps IDOK must therefore
    // call OnOK or EndDialog from its handler if the click is to close it.
    if (DispatchOwn({id, fw::Notification::Clicked, CommandMessage::Kind::Execute, nullptr})) return;
    if (kind == ControlKind::OkButton || id == IDOK)
        OnOK();
    else if (kind == ControlKind::CancelButton || id == IDCANCEL)
        OnCancel();
}

void Dialog::Notify(int id, fw::Notification code) {
    DispatchOwn({id, code, CommandMessage::Kind::Execute, nullptr});
}

Dialog::ControlState& Dialog::State(int id) {
    auto it = m_controls.find(id);
    if (it == m_controls.end())
        throw std::out_of_range("dialog " + std::to_string(GetId()) + " has no control " +
                                std::to_string(id));
    return it->second;
}

const Dialog::ControlState& Dialog::State(int id) const {
    // The shared lookup uses find, which never inserts, so casting away const leaves the map
    // unchanged.
    return const_cast<Dialog*>(this)->State(id);
}

bool Dialog::HasControl(int id) const {
    return m_controls.count(id) != 0;
}

ControlKind Dialog::GetControlKind(int id) const {
    const ControlTemplate* c = m_template.FindControl(id);
    if (!c)
        throw std::out_of_range("dialog " + std::to_string(GetId()) + " has no control " +
                                std::to_string(id));
    return c->kind;
}

std::string Dialog::GetItemText(int id) const {
    return State(id).text;
}

void Dialog::SetItemText(int id, const std::string& text) {
    State(id).text = text;
}

int Dialog::GetTextLimit(int id) const {
    return State(id).textLimit;
}

void Dialog::SetTextLimit(int id, int limit) {
    State(id).textLimit = limit;
}

int Dialog::GetCheck(int id) const {
    return State(id).check;
}

void Dialog::SetCheck(int id, int check) {
    State(id).check = check;
}

std::vector<int> Dialog::GetRadioGroup(int id) const {
    const auto& controls = m_template.controls;
    auto isRadio = [](ControlKind k) {
        return k == ControlKind::RadioButtonFirst || k == ControlKind::RadioButton;
    };
    std::size_t at = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].id == id && isRadio(controls[i].kind)) at = i;
    if (at == controls.size()) return {};
    std::size_t first = at;
    // Walks back to the button that opens the group, then forward over the buttons that continue
    // it. With RadioButtonFirst 10, RadioButton 11 and 12, then an edit, asking for 12 starts at
    // index 2, steps back to 0 and returns 10, 11, 12. A control of another kind ends the group on
    // either side.
    while (first > 0 && controls[first].kind == ControlKind::RadioButton && isRadio(controls[first - 1].kind))
        --first;
    std::vector<int> group{controls[first].id};
    for (std::size_t i = first + 1; i < controls.size() && controls[i].kind == ControlKind::RadioButton; ++i)
        group.push_back(controls[i].id);
    return group;
}

void Dialog::CheckRadioButton(int id) {
    for (int member : GetRadioGroup(id)) SetCheck(member, member == id ? 1 : 0);
}

const std::vector<std::string>& Dialog::GetListItems(int id) const {
    return State(id).items;
}

void Dialog::SetListItems(int id, std::vector<std::string> items) {
    ControlState& s = State(id);
    s.items = std::move(items);
    // An index that still fits is kept, even though it may now stand for a different item.
    if (s.selection >= static_cast<int>(s.items.size())) s.selection = -1;
}

void Dialog::AddListItem(int id, const std::string& item) {
    State(id).items.push_back(item);
}

int Dialog::GetSelection(int id) const {
    return State(id).selection;
}

void Dialog::SetSelection(int id, int index) {
    ControlState& s = State(id);
    // An index outside the current items becomes -1, so a list has to be filled before its
    // selection is loaded.
    s.selection = index >= 0 && index < static_cast<int>(s.items.size()) ? index : -1;
}

bool Dialog::IsControlEnabled(int id) const {
    return State(id).enabled;
}

void Dialog::EnableControl(int id, bool enable) {
    State(id).enabled = enable;
}

}  // namespace fw
