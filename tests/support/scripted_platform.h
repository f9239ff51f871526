// ScriptedPlatform: the platform of the tests. A test says what each dialog does (by
// its id: set controls, press OK or Cancel), answers file dialogs from a queue and
// message boxes by a rule, and reads back what the program did: every message box,
// clipboard text, window state and title, redraw, wait cursor and progress. A dialog,
// file dialog or question that the test did not expect fails the test. Constructing
// one installs it as the platform; destroying it restores the one before and fails
// the test when queued answers were left unused or the wait cursor is still shown.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/frame_wnd.h"
#include "framework/platform.h"
#include "support/recording_canvas.h"

namespace fw {
class MDIChildWnd;
}

namespace fw::test {

// What a dialog script works with: the user's actions on one running dialog.
class ScriptedDialog {
public:
    explicit ScriptedDialog(Dialog& dialog) : m_dialog(dialog) {}

    Dialog& GetDialog() { return m_dialog; }
    int Id() const { return m_dialog.GetId(); }
    const std::string& Caption() const { return m_dialog.GetCaption(); }

    // Replaces an edit's text (as pasted: the edit's limit is not applied, so that the
    // dialog's own check is what refuses a long text) and sends Change.
    void SetText(int id, const std::string& text);
    // The focus leaves a control (KillFocus).
    void Leave(int id);
    // SetText, then Leave.
    void Type(int id, const std::string& text);
    // Clicks a button, check box or radio button.
    void Click(int id);
    // Selects an item of a drop-down list and sends SelChange.
    void Select(int id, int index);
    void PressOk();
    void PressCancel();

    std::string Text(int id) const { return m_dialog.GetItemText(id); }
    bool IsChecked(int id) const { return m_dialog.GetCheck(id) != 0; }
    int Selection(int id) const { return m_dialog.GetSelection(id); }
    const std::vector<std::string>& Items(int id) const { return m_dialog.GetListItems(id); }
    bool IsEnabled(int id) const { return m_dialog.IsControlEnabled(id); }
    bool IsOpen() const { return !m_dialog.IsEnded(); }
    // The control a failed check left the focus on; 0 when none.
    int FailedControl() const { return m_dialog.GetFailedControl(); }

private:
    bool Usable(int id, const char* action) const;
    Dialog& m_dialog;
};

using DialogScript = std::function<void(ScriptedDialog&)>;

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
    DialogResult answer = DialogResult::Ok;
};

struct FileDialogRecord {
    FileDialogRequest request;
    std::optional<std::string> answer;
};

struct WindowRecord {
    bool visible = false;
    FrameWnd::State state = FrameWnd::State::Normal;
    std::string title;
    std::vector<ShowCommand> shows;  // every show or hide, in order
    int activations = 0;
    int raises = 0;
};

struct ProgressRecord {
    std::string label;
    long long total = 0;
    std::vector<long long> steps;
    bool ended = false;
};

class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform();
    ~ScriptedPlatform() override;
    ScriptedPlatform(const ScriptedPlatform&) = delete;
    ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

    // Dialogs. A queued script runs the next time the dialog opens; a standing one
    // every time no queued script is waiting.
    void OnDialog(int id, DialogScript script) { m_standing[id] = std::move(script); }
    void QueueDialog(int id, DialogScript script) { m_queued[id].push_back(std::move(script)); }
    // The ids of the dialogs run, in order.
    const std::vector<int>& DialogsRun() const { return m_dialogsRun; }

    // File dialogs: each answers with the next queued path, or cancels.
    void QueueFile(const std::string& path) { m_files.emplace_back(path); }
    void QueueFileCancel() { m_files.emplace_back(std::nullopt); }
    const std::vector<FileDialogRecord>& FileDialogs() const { return m_fileDialogs; }

    // Message boxes: a queued answer first, else the rule. Without a rule a box with
    // only OK is answered OK and any question fails the test (answered Cancel or No).
    void QueueAnswer(DialogResult answer) { m_answers.push_back(answer); }
    void SetAnswerRule(std::function<DialogResult(const MessageBoxRecord&)> rule) {
        m_rule = std::move(rule);
    }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_messageBoxes; }
    std::vector<std::string> MessageTexts() const;
    void ClearMessageBoxes() { m_messageBoxes.clear(); }

    // The clipboard.
    const std::vector<std::string>& ClipboardTexts() const { return m_clipboardTexts; }
    void SetClipboardResult(ClipboardResult result) { m_clipboardResult = result; }
    void SetClipboardContents(const std::string& text) { m_clipboard = text; }

    // Windows. Window() of a frame the platform never saw fails the test.
    const WindowRecord& Window(const FrameWnd& frame) const;
    bool Knows(const FrameWnd& frame) const { return m_windows.count(&frame) != 0; }
    // Every window event in order: "show <title> <command>", "title <title>", "top <title>",
    // "activate <title>", "destroy <title>".
    const std::vector<std::string>& WindowLog() const { return m_windowLog; }
    int MenuId() const { return m_menuId; }
    const std::string& StatusText() const { return m_statusText; }
    const std::vector<ArrangeKind>& Arrangements() const { return m_arrangements; }
    bool QuitRequested() const { return m_quit; }

    // Redraws asked for each view since the last reset.
    int RedrawCount(const View& view) const;
    void ResetRedraws() { m_redraws.clear(); }

    // The user's actions on windows.
    // Closes a frame's window; true when the frame was destroyed.
    bool UserCloses(FrameWnd& frame);
    void UserActivates(MDIChildWnd& child);
    // Draws a view as the screen would, into a recording canvas.
    RecordingCanvas Paint(View& view, Rect client = {0, 0, 640, 480});

    // The wait cursor: how deep it is now, and how many times it was shown.
    int WaitCursorDepth() const { return m_waitDepth; }
    int WaitCursorCount() const { return m_waitCount; }
    const std::vector<ProgressRecord>& Progresses() const { return m_progress; }

    // The profile's recent-file list, and what the program last saved there.
    void SetProfileRecentFiles(std::vector<std::string> paths) { m_profile = std::move(paths); }
    const std::vector<std::string>& ProfileRecentFiles() const { return m_profile; }

    const Color& DialogBackground() const { return m_dialogBackground; }
    // The size a scrolling view last gave, and where it last scrolled to.
    Size ScrollSize(const ScrollView& view) const;
    Point ScrollPosition(const ScrollView& view) const;
    bool IsControlBarShown(ControlBar bar) const {
        return m_barsShown.count(bar) ? m_barsShown.at(bar) : true;
    }

    // Platform.
    DialogResult MessageBox(const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                            MessageBoxIcon icon) override;
    ClipboardResult SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override { return m_clipboard; }
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
    DialogResult RunModalDialog(Dialog& dialog) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void BeginProgress(const std::string& label, long long total) override;
    void SetProgress(long long done) override;
    void EndProgress() override;
    bool CreateFrameWindow(FrameWnd& frame) override;
    void DestroyFrameWindow(FrameWnd& frame) override;
    void ShowWindow(FrameWnd& frame, ShowCommand command) override;
    void BringWindowToTop(FrameWnd& frame) override;
    void ActivateFrame(FrameWnd& frame) override;
    void SetWindowTitle(FrameWnd& frame, const std::string& title) override;
    void SetMenu(MDIFrameWnd& frame, int menuId) override;
    void SetStatusText(const std::string& text) override { m_statusText = text; }
    void ArrangeWindows(MDIFrameWnd& frame, ArrangeKind kind) override;
    void InvalidateView(View& view) override { ++m_redraws[&view]; }
    void SetScrollSizes(ScrollView& view, Size total) override { m_scrollSizes[&view] = total; }
    void ScrollTo(ScrollView& view, Point position) override { m_scrollPositions[&view] = position; }
    void ShowControlBar(MDIFrameWnd&, ControlBar bar, bool show) override { m_barsShown[bar] = show; }
    void SetDialogColors(Color background, Color text) override;
    void Quit() override { m_quit = true; }
    std::vector<std::string> LoadRecentFiles() override { return m_profile; }
    void SaveRecentFiles(const std::vector<std::string>& paths) override { m_profile = paths; }

    // Charts: every request is recorded and answered as the test set, by default as a
    // platform that has no charts.
    void SetChartsShown(bool shown) { m_chartsShown = shown; }
    const std::vector<ChartRequest>& Charts() const { return m_charts; }
    bool ShowChart(const ChartRequest& chart) override {
        m_charts.push_back(chart);
        return m_chartsShown;
    }

    // Makes the next CreateFrameWindow fail.
    void FailNextWindow() { m_failNextWindow = true; }

private:
    WindowRecord& Record(FrameWnd& frame);

    Platform* m_previous = nullptr;
    bool m_hadPrevious = false;
    std::map<int, DialogScript> m_standing;
    std::map<int, std::deque<DialogScript>> m_queued;
    std::vector<int> m_dialogsRun;
    std::deque<std::optional<std::string>> m_files;
    std::vector<FileDialogRecord> m_fileDialogs;
    std::deque<DialogResult> m_answers;
    std::function<DialogResult(const MessageBoxRecord&)> m_rule;
    std::vector<MessageBoxRecord> m_messageBoxes;
    std::vector<std::string> m_clipboardTexts;
    std::string m_clipboard;
    ClipboardResult m_clipboardResult = ClipboardResult::Ok;
    std::map<const FrameWnd*, WindowRecord> m_windows;
    std::vector<std::string> m_windowLog;
    std::map<const View*, int> m_redraws;
    std::map<const ScrollView*, Size> m_scrollSizes;
    std::map<const ScrollView*, Point> m_scrollPositions;
    std::map<ControlBar, bool> m_barsShown;
    int m_menuId = 0;
    std::string m_statusText;
    std::vector<ArrangeKind> m_arrangements;
    bool m_quit = false;
    int m_waitDepth = 0;
    int m_waitCount = 0;
    std::vector<ProgressRecord> m_progress;
    std::vector<std::size_t> m_openProgress;
    std::vector<std::string> m_profile;
    Color m_dialogBackground;
    bool m_failNextWindow = false;
    std::vector<ChartRequest> m_charts;
    bool m_chartsShown = false;
};

const char* ShowCommandName(ShowCommand command);

}  // namespace fw::test
