// The one interface between the program and the desktop. The Qt front end
// implements it; tests use a scripted implementation. Every operation beyond the
// first two has a harmless default, so a small fake need override only what it uses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/canvas.h"
#include "framework/file_dialog.h"

namespace fw {

class Dialog;
class FrameWnd;
class MDIFrameWnd;
class ScrollView;
class View;

enum class MessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageBoxIcon { None, Information, Exclamation, Question, Stop };
enum class DialogResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// How a window is shown or hidden. Show, ShowNormal, ShowMaximized, ShowMinimized and
// Restore also activate it; ShowNoActivate does not, and brings a minimised window back
// to its size; Minimize and Hide pass the activation to the next window.
enum class ShowCommand {
    Hide,
    Show,
    ShowNormal,
    ShowMaximized,
    ShowMinimized,
    ShowNoActivate,
    Restore,
    Minimize
};

// The arrangements of the Window menu.
enum class ArrangeKind { Cascade, TileHorizontal, TileVertical, ArrangeIcons };

enum class ControlBar { Toolbar, StatusBar };

// A chart of a table, for a front end that can draw one: columns (stacked when there
// are several series) over the categories, or horizontal bars, one per category.
struct ChartSeries {
    std::string name;
    std::vector<double> values;  // one per category
};
struct ChartRequest {
    enum class Kind { Columns, StackedColumns, HorizontalBars };
    Kind kind = Kind::Columns;
    std::string title;
    std::vector<std::string> categories;
    std::vector<ChartSeries> series;
    std::string valueAxis;    // what the numbers count ("Peals")
    std::string initialName;  // proposed when the chart is saved as a picture
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual DialogResult MessageBox(const std::string& text, const std::string& caption,
                                    MessageBoxButtons buttons, MessageBoxIcon icon) = 0;

    enum class ClipboardResult { Ok, CannotAllocate, CannotOpen };
    // Hands a plain text to the clipboard; the text holds no terminating zero.
    virtual ClipboardResult SetClipboardText(const std::string& text) = 0;
    virtual std::string GetClipboardText() { return {}; }

    // The open and save file dialogs: the chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) {
        (void)request;
        return std::nullopt;
    }

    // Runs a modal dialog whose controls Dialog::DoModal has started: shows it, lets the
    // user work the controls (through the dialog's control setters, ClickControl and
    // Notify) and returns once dialog.IsEnded(), with dialog.GetResult().
    virtual DialogResult RunModalDialog(Dialog& dialog) {
        (void)dialog;
        return DialogResult::Cancel;
    }

    // The wait cursor; calls nest.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}

    // Progress of long work: a label and a count of steps out of a total (0 when the total
    // is not known). Calls come in Begin, Set..., End order and may nest.
    virtual void BeginProgress(const std::string& label, long long total) {
        (void)label;
        (void)total;
    }
    virtual void SetProgress(long long done) { (void)done; }
    virtual void EndProgress() {}

    // Frame windows. The framework keeps each frame's state (visible, minimised, title);
    // the platform is told of every change and mirrors it on the screen.
    virtual bool CreateFrameWindow(FrameWnd& frame) {
        (void)frame;
        return true;
    }
    virtual void DestroyFrameWindow(FrameWnd& frame) { (void)frame; }
    virtual void ShowWindow(FrameWnd& frame, ShowCommand command) {
        (void)frame;
        (void)command;
    }
    virtual void BringWindowToTop(FrameWnd& frame) { (void)frame; }
    // Makes a child frame the active one inside the main frame.
    virtual void ActivateFrame(FrameWnd& frame) { (void)frame; }
    virtual void SetWindowTitle(FrameWnd& frame, const std::string& title) {
        (void)frame;
        (void)title;
    }
    // The menu (a resource number) that the main frame shows now.
    virtual void SetMenu(MDIFrameWnd& frame, int menuId) {
        (void)frame;
        (void)menuId;
    }
    virtual void ShowControlBar(MDIFrameWnd& frame, ControlBar bar, bool show) {
        (void)frame;
        (void)bar;
        (void)show;
    }
    // The text of the status bar's message pane.
    virtual void SetStatusText(const std::string& text) { (void)text; }
    virtual void ArrangeWindows(MDIFrameWnd& frame, ArrangeKind kind) {
        (void)frame;
        (void)kind;
    }
    // Asks that a view be drawn again (through View::OnDraw) soon.
    virtual void InvalidateView(View& view) { (void)view; }
    // A scrolling view's size in drawing units, and the position it scrolls to.
    virtual void SetScrollSizes(ScrollView& view, Size total) {
        (void)view;
        (void)total;
    }
    virtual void ScrollTo(ScrollView& view, Point position) {
        (void)view;
        (void)position;
    }
    virtual void SetDialogColors(Color background, Color text) {
        (void)background;
        (void)text;
    }
    // Shows a chart in a window of its own, from which it can be saved as a picture;
    // false when this platform draws no charts.
    virtual bool ShowChart(const ChartRequest& chart) {
        (void)chart;
        return false;
    }
    // Ends the message loop once the current command returns.
    virtual void Quit() {}

    // The profile: the recent-file list, most recent first.
    virtual std::vector<std::string> LoadRecentFiles() { return {}; }
    virtual void SaveRecentFiles(const std::vector<std::string>& paths) { (void)paths; }
};

// The platform of this run: set once at start-up (or by a test), reached through here.
Platform& GetPlatform();
void SetPlatform(Platform* platform);
bool HasPlatform();

// The program's name: the caption of its message boxes.
const std::string& GetAppName();
void SetAppName(const std::string& name);

// An information box with an OK button, captioned with the program's name.
void MessageBoxOk(const std::string& text);
// A short message in the status bar's message pane, saying what a command did; it stays
// until the next message there. Nothing without a platform.
void ShowStatusMessage(const std::string& text);

// A message box captioned with the program's name.
DialogResult AppMessageBox(const std::string& text, MessageBoxButtons buttons = MessageBoxButtons::Ok,
                           MessageBoxIcon icon = MessageBoxIcon::Exclamation);

}  // namespace fw
