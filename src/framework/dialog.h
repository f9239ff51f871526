// Dialog: a modal dialog built from a DialogTemplate. It keeps the state of its
// controls (texts, checks, selections, list items); DoDataExchange moves values
// between the controls and the class's members, and OK closes the dialog only when
// every check passes, leaving it open on the control that failed. Control
// notifications reach the dialog through its own message map (OnNotify entries).
// The platform runs the dialog: it shows the controls, writes the user's input into
// them and calls ClickControl and Notify.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/command_target.h"
#include "framework/dialog_template.h"
#include "framework/platform.h"

namespace fw {

class DataExchange;

class Dialog : public CommandTarget {
public:
    explicit Dialog(DialogTemplate dialogTemplate);

    // Runs OnInitDialog and hands the dialog to the platform. The controls start from
    // the template when the dialog is constructed and keep their state between runs.
    virtual DialogResult DoModal();

    const DialogTemplate& GetTemplate() const { return m_template; }
    int GetId() const { return m_template.id; }
    const std::string& GetCaption() const { return m_caption; }
    void SetCaption(const std::string& caption) { m_caption = caption; }

    // What the platform calls.
    // A button or box clicked: a radio button is checked in its group, a check box
    // toggled, then the dialog's map is asked; OK and Cancel without an entry run
    // OnOK and OnCancel.
    void ClickControl(int id);
    // A notification other than a click (an edit changed or losing the focus, ...).
    void Notify(int id, fw::Notification code);
    bool IsEnded() const { return m_bEnded; }
    DialogResult GetResult() const { return m_result; }
    // The control that the last failed check named (the focus goes there); 0 when none.
    int GetFailedControl() const { return m_failedControl; }
    // How many checks have failed in this run of the dialog: a front end moves the focus
    // to the failed control once for each new failure, not after every later action.
    int GetFailureCount() const { return m_failures; }

    // What dialog classes call and override.
    // Moves the members into the controls (false) or reads and checks them (true);
    // false when a check failed, after its message was shown.
    bool UpdateData(bool saveAndValidate = true);
    void EndDialog(DialogResult result);
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(DataExchange& dx);

    // Controls. Asking for a control the template lacks is a programming error
    // (std::out_of_range).
    bool HasControl(int id) const;
    ControlKind GetControlKind(int id) const;
    std::string GetItemText(int id) const;
    void SetItemText(int id, const std::string& text);
    // The longest text an edit takes (0: no limit); a front end enforces it while typing.
    int GetTextLimit(int id) const;
    void SetTextLimit(int id, int limit);
    int GetCheck(int id) const;
    void SetCheck(int id, int check);
    // The ids of the radio group that holds id, in order.
    std::vector<int> GetRadioGroup(int id) const;
    // Checks one radio button and clears the others of its group.
    void CheckRadioButton(int id);
    const std::vector<std::string>& GetListItems(int id) const;
    void SetListItems(int id, std::vector<std::string> items);
    void AddListItem(int id, const std::string& item);
    // The selected item of a drop-down list; -1 when none.
    int GetSelection(int id) const;
    void SetSelection(int id, int index);
    bool IsControlEnabled(int id) const;
    void EnableControl(int id, bool enable);

private:
    struct ControlState {
        std::string text;
        int check = 0;
        int selection = -1;
        int textLimit = 0;
        bool enabled = true;
        std::vector<std::string> items;
    };
    ControlState& State(int id);
    const ControlState& State(int id) const;

    DialogTemplate m_template;
    std::string m_caption;
    std::map<int, ControlState> m_controls;
    bool m_bEnded = false;
    DialogResult m_result = DialogResult::Cancel;
    int m_failedControl = 0;
    int m_failures = 0;
};

}  // namespace fw
