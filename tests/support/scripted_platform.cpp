/*
 * Stands in for the window system and the user in tests. While a ScriptedPlatform object lives it
 * is the installed platform, and program calls for message boxes, file dialogs and modal dialogs
 * are answered from what the test queued beforehand. A modal dialog is handed to a script, which
 * works its controls through ScriptedDialog as a user would. Calls about windows, progress, the
 * wait cursor and the clipboard are recorded for the test to inspect. Unexpected requests,
 * impossible user actions and unused answers become non-fatal test failures, and the code carries
 * on with a fallback.
 */
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/scroll_view.h"
#include "framework/standard_commands.h"
#include "framework/view.h"

namespace fw::test {

const char* ShowCommandName(ShowCommand command) {
    switch (command) {
        case ShowCommand::Hide:
            return "Hide";
        case ShowCommand::Show:
            return "Show";
        case ShowCommand::ShowNormal:
            return "ShowNormal";
        case ShowCommand::ShowMaximized:
            return "ShowMaximized";
        case ShowCommand::ShowMinimized:
            return "ShowMinimized";
        case ShowCommand::ShowNoActivate:
            return "ShowNoActivate";
        case ShowCommand::Restore:
            return "Restore";
        case ShowCommand::Minimize:
            return "Minimize";
    }
    // Reached when a value matches no case, so that ShowWindow still has a word to put in its log
    // line.
    return "?";
}

// ScriptedDialog

bool ScriptedDialog::Usable(int id, const char* action) const {
    if (!m_dialog.HasControl(id)) {
        ADD_FAILURE() << action << ": dialog " << Id() << " \"" << Caption() << "\" has no control " << id;
        return false;
    }
    if (!m_dialog.IsControlEnabled(id)) {
        ADD_FAILURE() << action << ": control " << id << " of dialog " << Id() << " is disabled";
        return false;
    }
    return true;
}

void ScriptedDialog::SetText(int id, const std::string& text) {
    if (!Usable(id, "SetText")) return;
    ControlKind kind = m_dialog.GetControlKind(id);
    if (kind != ControlKind::Edit && kind != ControlKind::MultiLineEdit) {
        ADD_FAILURE() << "SetText: control " << id << " of dialog " << Id()
                      << " is not an edit the user can type in";
        return;
    }
    // The text goes in before the notification, so a change handler that reads the control finds
    // the new text.
    m_dialog.SetItemText(id, text);
    m_dialog.Notify(id, fw::Notification::Change);
}

void ScriptedDialog::Leave(int id) {
    if (!Usable(id, "Leave")) return;
    m_dialog.Notify(id, fw::Notification::KillFocus);
}

// Typing followed by moving away: handlers see Change first, then KillFocus. If the Change handler
// disables the control, Leave reports a failure.
void ScriptedDialog::Type(int id, const std::string& text) {
    SetText(id, text);
    Leave(id);
}

void ScriptedDialog::Click(int id) {
    if (!Usable(id, "Click")) return;
    m_dialog.ClickControl(id);
}

void ScriptedDialog::Select(int id, int index) {
    if (!Usable(id, "Select")) return;
    // An index of -1 is let through to mean no selection; with three items, -1 to 2 pass and 3
    // fails. The cast matters: compared with an unsigned size, -1 would turn into a huge number
    // and be refused.
    if (index < -1 || index >= static_cast<int>(m_dialog.GetListItems(id).size())) {
        ADD_FAILURE() << "Select: list " << id << " of dialog " << Id() << " has no item " << index;
        return;
    }
    m_dialog.SetSelection(id, index);
    m_dialog.Notify(id, fw::Notification::SelChange);
}

// With an OK button the press goes through Click, so a disabled button fails the test. A dialog
// without one gets OnOK directly.
void ScriptedDialog::PressOk() {
    if (m_dialog.HasControl(IDOK))
        Click(IDOK);
    else
        m_dialog.OnOK();
}

void ScriptedDialog::PressCancel() {
    if (m_dialog.HasControl(IDCANCEL))
        Click(IDCANCEL);
    else
        m_dialog.OnCancel();
}

// ScriptedPlatform

ScriptedPlatform::ScriptedPlatform() {
    m_hadPrevious = HasPlatform();
    if (m_hadPrevious) m_previous = &GetPlatform();
    SetPlatform(this);
}

ScriptedPlatform::~ScriptedPlatform() {
    // Answers left over mean the program asked less than the test expected. Queues stay in the map
    // after their last script is taken, hence the check for empty ones. Standing scripts are not
    // checked, as they may go unused.
    for (const auto& [id, scripts] : m_queued)
        if (!scripts.empty())
            ADD_FAILURE() << scripts.size() << " script(s) for dialog " << id << " never ran";
    if (!m_files.empty()) ADD_FAILURE() << m_files.size() << " file dialog answer(s) never used";
    if (!m_answers.empty()) ADD_FAILURE() << m_answers.size() << " message box answer(s) never used";
    if (m_waitDepth != 0) ADD_FAILURE() << "the wait cursor is still shown (depth " << m_waitDepth << ")";
    if (!m_openProgress.empty()) ADD_FAILURE() << "a progress report was never ended";
    SetPlatform(m_hadPrevious ? m_previous : nullptr);
}

std::vector<std::string> ScriptedPlatform::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : m_messageBoxes) texts.push_back(m.text);
    return texts;
}

namespace {
bool Allowed(MessageBoxButtons buttons, DialogResult answer) {
    switch (buttons) {
        case MessageBoxButtons::Ok:
            return answer == DialogResult::Ok;
        case MessageBoxButtons::OkCancel:
            return answer == DialogResult::Ok || answer == DialogResult::Cancel;
        case MessageBoxButtons::YesNo:
            return answer == DialogResult::Yes || answer == DialogResult::No;
        case MessageBoxButtons::YesNoCancel:
            return answer == DialogResult::Yes || answer == DialogResult::No ||
                   answer == DialogResult::Cancel;
    }
    return false;
}
}  // namespace

DialogResult ScriptedPlatform::MessageBox(const std::string& text, const std::string& caption,
                                          MessageBoxButtons buttons, MessageBoxIcon icon) {
    MessageBoxRecord record{text, caption, buttons, icon, DialogResult::Ok};
    // A queued answer comes first, then the rule, then the plain OK default. Even a box with just
    // an OK button uses up a queued answer, so a Yes queued for a later question would be taken
    // here and reported below as not a button.
    if (!m_answers.empty()) {
        record.answer = m_answers.front();
        m_answers.pop_front();
    } else if (m_rule) {
        record.answer = m_rule(record);
    } else if (buttons == MessageBoxButtons::Ok) {
        record.answer = DialogResult::Ok;
    } else {
        ADD_FAILURE() << "unexpected question \"" << text << "\"";
        // The program needs some answer to go on, so it gets the refusing one: No where the box
        // has no Cancel button, Cancel otherwise.
        record.answer = buttons == MessageBoxButtons::YesNo ? DialogResult::No : DialogResult::Cancel;
    }
    // Checks answers from the queue and the rule alike. A Cancel queued for a YesNo box, for
    // example, adds a failure and is replaced by No, so the caller does not receive a result that
    // its buttons could not give.
    if (!Allowed(buttons, record.answer)) {
        ADD_FAILURE() << "answer " << static_cast<int>(record.answer) << " is not a button of \"" << text
                      << "\"";
        record.answer = buttons == MessageBoxButtons::Ok      ? DialogResult::Ok
                        : buttons == MessageBoxButtons::YesNo ? DialogResult::No
                                                              : DialogResult::Cancel;
    }
    // Stored last, so the record holds the answer actually returned, after any replacement.
    m_messageBoxes.push_back(record);
    return record.answer;
}

Platform::ClipboardResult ScriptedPlatform::SetClipboardText(const std::string& text) {
    // When the test has set another result, the copy counts as failed: the earlier clipboard text
    // stays and nothing is added to the history.
    if (m_clipboardResult == ClipboardResult::Ok) {
        m_clipboardTexts.push_back(text);
        m_clipboard = text;
    }
    return m_clipboardResult;
}

std::optional<std::string> ScriptedPlatform::FileDialog(const FileDialogRequest& request) {
    FileDialogRecord record{request, std::nullopt};
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file dialog \"" << request.title << "\" proposing \""
                      << request.initialName << "\"";
    } else {
        record.answer = m_files.front();
        m_files.pop_front();
    }
    // An unexpected dialog is recorded too, with no answer, and the caller gets an empty result.
    m_fileDialogs.push_back(record);
    return record.answer;
}

DialogResult ScriptedPlatform::RunModalDialog(Dialog& dialog) {
    const int id = dialog.GetId();
    m_dialogsRun.push_back(id);
    DialogScript script;
    auto queued = m_queued.find(id);
    if (queued != m_queued.end() && !queued->second.empty()) {
        // The script is taken off the queue before it runs, so if it opens a dialog with the same
        // id again, that one gets the next script. With two queued and one standing, the third run
        // falls to the standing script, which is copied and stays for later runs.
        script = std::move(queued->second.front());
        queued->second.pop_front();
    } else if (auto standing = m_standing.find(id); standing != m_standing.end()) {
        script = standing->second;
    }
    if (!script) {
        ADD_FAILURE() << "unexpected dialog " << id << " \"" << dialog.GetCaption() << "\"";
        dialog.EndDialog(DialogResult::Cancel);
        return dialog.GetResult();
    }
    ScriptedDialog scripted(dialog);
    script(scripted);
    // A script has to end the dialog itself. Otherwise the dialog is cancelled here, so that the
    // modal call can return a result.
    if (!dialog.IsEnded()) {
        ADD_FAILURE() << "dialog " << id << " \"" << dialog.GetCaption() << "\" was left open by its script";
        dialog.EndDialog(DialogResult::Cancel);
    }
    return dialog.GetResult();
}

void ScriptedPlatform::BeginWaitCursor() {
    // The depth follows nesting and must be back at zero when the platform is destroyed; the count
    // keeps the total of begins, which EndWaitCursor does not lower.
    ++m_waitDepth;
    ++m_waitCount;
}

void ScriptedPlatform::EndWaitCursor() {
    if (m_waitDepth == 0)
        ADD_FAILURE() << "the wait cursor was ended more often than begun";
    else
        --m_waitDepth;
}

void ScriptedPlatform::BeginProgress(const std::string& label, long long total) {
    m_progress.push_back({label, total, {}, false});
    // Open reports are kept as a stack of indexes into m_progress, which stay right as more
    // reports are appended. If report 0 is open and report 1 begins, steps go to 1 until
    // EndProgress pops it, then to 0 again.
    m_openProgress.push_back(m_progress.size() - 1);
}

void ScriptedPlatform::SetProgress(long long done) {
    if (m_openProgress.empty()) {
        ADD_FAILURE() << "progress " << done << " reported outside a progress report";
        return;
    }
    m_progress[m_openProgress.back()].steps.push_back(done);
}

void ScriptedPlatform::EndProgress() {
    if (m_openProgress.empty()) {
        ADD_FAILURE() << "a progress report was ended more often than begun";
        return;
    }
    m_progress[m_openProgress.back()].ended = true;
    m_openProgress.pop_back();
}

// Adds an empty record for a frame not seen before, so the recording calls work without
// CreateFrameWindow. Window, which tests read through, reports such a frame as a failure instead.
WindowRecord& ScriptedPlatform::Record(FrameWnd& frame) {
    auto it = m_windows.find(&frame);
    if (it == m_windows.end()) it = m_windows.emplace(&frame, WindowRecord{}).first;
    return it->second;
}

const WindowRecord& ScriptedPlatform::Window(const FrameWnd& frame) const {
    auto it = m_windows.find(&frame);
    if (it != m_windows.end()) return it->second;
    ADD_FAILURE() << "the platform never saw the window \"" << frame.GetWindowText() << "\"";
    // Static because the function returns a reference, which must outlive the call.
    static const WindowRecord none{};
    return none;
}

bool ScriptedPlatform::CreateFrameWindow(FrameWnd& frame) {
    if (m_failNextWindow) {
        // The flag is cleared as it is used, so one request fails one creation; the next succeeds.
        // The failed frame gets no record.
        m_failNextWindow = false;
        return false;
    }
    // Replaces any record already held under this address, so counts start from zero.
    m_windows[&frame] = WindowRecord{};
    m_windows[&frame].title = frame.GetWindowText();
    return true;
}

void ScriptedPlatform::DestroyFrameWindow(FrameWnd& frame) {
    m_windowLog.push_back("destroy " + frame.GetWindowText());
    // The maps are keyed by address. Entries left behind could be picked up by a later view
    // allocated at the same place, which would then start with another view's redraw count or
    // scroll position.
    for (const auto& view : frame.GetViews()) {
        m_redraws.erase(view.get());
        if (auto* scrolling = dynamic_cast<const ScrollView*>(view.get())) {
            m_scrollSizes.erase(scrolling);
            m_scrollPositions.erase(scrolling);
        }
    }
    m_windows.erase(&frame);
}

void ScriptedPlatform::ShowWindow(FrameWnd& frame, ShowCommand command) {
    WindowRecord& r = Record(frame);
    // Visibility and state are read from the frame, not worked out from the command, so the frame
    // must have updated them before it calls the platform.
    r.visible = frame.IsVisible();
    r.state = frame.GetState();
    r.shows.push_back(command);
    m_windowLog.push_back("show " + frame.GetWindowText() + " " + ShowCommandName(command));
}

void ScriptedPlatform::BringWindowToTop(FrameWnd& frame) {
    ++Record(frame).raises;
    m_windowLog.push_back("top " + frame.GetWindowText());
}

void ScriptedPlatform::ActivateFrame(FrameWnd& frame) {
    ++Record(frame).activations;
    m_windowLog.push_back("activate " + frame.GetWindowText());
}

void ScriptedPlatform::SetWindowTitle(FrameWnd& frame, const std::string& title) {
    Record(frame).title = title;
    m_windowLog.push_back("title " + title);
}

void ScriptedPlatform::SetMenu(MDIFrameWnd&, int menuId) {
    m_menuId = menuId;
}

void ScriptedPlatform::ArrangeWindows(MDIFrameWnd&, ArrangeKind kind) {
    m_arrangements.push_back(kind);
}

void ScriptedPlatform::SetDialogColors(Color background, Color) {
    m_dialogBackground = background;
}

int ScriptedPlatform::RedrawCount(const View& view) const {
    auto it = m_redraws.find(&view);
    return it == m_redraws.end() ? 0 : it->second;
}

Size ScriptedPlatform::ScrollSize(const ScrollView& view) const {
    auto it = m_scrollSizes.find(&view);
    return it == m_scrollSizes.end() ? Size{} : it->second;
}

Point ScriptedPlatform::ScrollPosition(const ScrollView& view) const {
    auto it = m_scrollPositions.find(&view);
    return it == m_scrollPositions.end() ? Point{} : it->second;
}

bool ScriptedPlatform::UserCloses(FrameWnd& frame) {
    return frame.OnClose();
}

void ScriptedPlatform::UserActivates(MDIChildWnd& child) {
    // Counted here directly, so this step adds no "activate" line to the window log. A child
    // without a main frame is counted and nothing more.
    ++Record(child).activations;
    if (MDIFrameWnd* main = child.GetMDIFrame()) main->SetActiveChild(&child);
}

// Draws straight into a fresh canvas and returns it with the lines recorded. The canvas keeps its
// default metrics of 8 by 16 per character, so a text of five characters measures 40 wide.
RecordingCanvas ScriptedPlatform::Paint(View& view, Rect client) {
    RecordingCanvas canvas(client);
    view.OnDraw(canvas);
    return canvas;
}

}  // namespace fw::test
