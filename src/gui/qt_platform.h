// QtPlatform: the framework's platform in Qt 6 Widgets. The main frame is a MainWindow,
// every other frame a ChildWindow in its MDI area; message boxes, file dialogs, the
// template dialogs, the clipboard, the wait cursor, a progress dialog for long work and
// the recent-file list (kept with QSettings) are Qt's. The framework keeps each window's
// state and decides activation; this class mirrors it on the screen and reports the
// user's own activations back.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "framework/platform.h"

class QMdiArea;
class QProgressDialog;
class QWidget;

namespace chimelog {
class ResourceSet;
}

namespace chimelog::gui {

class ChildWindow;
class MainWindow;
class ViewWidget;

class QtPlatform : public fw::Platform {
public:
    // settingsFile: where the recent files are kept; empty for the desktop's usual place.
    explicit QtPlatform(const ResourceSet& resources, QString settingsFile = {});
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    fw::DialogResult MessageBox(const std::string& text, const std::string& caption,
                                fw::MessageBoxButtons buttons, fw::MessageBoxIcon icon) override;
    ClipboardResult SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;
    std::optional<std::string> FileDialog(const fw::FileDialogRequest& request) override;
    fw::DialogResult RunModalDialog(fw::Dialog& dialog) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void BeginProgress(const std::string& label, long long total) override;
    void SetProgress(long long done) override;
    void EndProgress() override;
    bool CreateFrameWindow(fw::FrameWnd& frame) override;
    void DestroyFrameWindow(fw::FrameWnd& frame) override;
    void ShowWindow(fw::FrameWnd& frame, fw::ShowCommand command) override;
    void BringWindowToTop(fw::FrameWnd& frame) override;
    void ActivateFrame(fw::FrameWnd& frame) override;
    void SetWindowTitle(fw::FrameWnd& frame, const std::string& title) override;
    void SetMenu(fw::MDIFrameWnd& frame, int menuId) override;
    void ShowControlBar(fw::MDIFrameWnd& frame, fw::ControlBar bar, bool show) override;
    void SetStatusText(const std::string& text) override;
    void ArrangeWindows(fw::MDIFrameWnd& frame, fw::ArrangeKind kind) override;
    void InvalidateView(fw::View& view) override;
    void SetScrollSizes(fw::ScrollView& view, fw::Size total) override;
    void ScrollTo(fw::ScrollView& view, fw::Point position) override;
    void SetDialogColors(fw::Color background, fw::Color text) override;
    bool ShowChart(const fw::ChartRequest& chart) override;
    void Quit() override;
    std::vector<std::string> LoadRecentFiles() override;
    void SaveRecentFiles(const std::vector<std::string>& paths) override;

    // What the windows are on the screen (for the program's own tools and the tests).
    MainWindow* GetMainWindow() const { return m_main; }
    ChildWindow* GetChildWindow(const fw::FrameWnd& frame) const;
    // The window that dialogs and message boxes belong to.
    QWidget* DialogParent() const;
    bool IsProgressShown() const;
    // The chart windows open now, the newest last.
    std::vector<QWidget*> ChartWindows() const;

    // Long work shows its progress dialog only after this long.
    static constexpr int kProgressDelayMs = 500;

private:
    ViewWidget* WidgetOf(const fw::View& view) const;
    // Puts the screen's active child where the framework has it.
    void SyncActiveChild();
    void OnUserActivated(QWidget* subWindow);
    // Cascaded windows are widened, as far as the area allows, to show their lines whole.
    static void WidenForWholeLines(QMdiArea& area);

    const ResourceSet& m_resources;
    QString m_settingsFile;
    MainWindow* m_main = nullptr;
    fw::MDIFrameWnd* m_mainFrame = nullptr;
    std::map<const fw::FrameWnd*, QPointer<ChildWindow>> m_children;
    std::vector<QPointer<QWidget>> m_charts;
    int m_suppressActivation = 0;

    struct ProgressState {
        QString label;
        long long total = 0;
    };
    std::vector<ProgressState> m_progress;
    QElapsedTimer m_progressClock;
    QElapsedTimer m_progressPump;
    QPointer<QProgressDialog> m_progressDialog;
};

}  // namespace chimelog::gui
