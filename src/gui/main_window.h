// MainWindow: the main frame on the screen: an MDI area for the documents' windows,
// the menu bar of the active window, the toolbar and the status bar (message pane,
// Caps, Num and Scroll Lock). It runs the accelerator table's keys and keeps every
// command's enabled state and check mark current from the update handlers.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <vector>

#include "framework/accelerator_table.h"
#include "framework/menu.h"
#include "gui/help_window.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace fw {
class MDIFrameWnd;
}

namespace chimelog {
class ResourceSet;
}

namespace chimelog::gui {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(fw::MDIFrameWnd& frame, const ResourceSet& resources);
    ~MainWindow() override;

    fw::MDIFrameWnd* GetFrame() const { return m_frame; }
    void Detach() { m_frame = nullptr; }
    QMdiArea* GetMdiArea() const { return m_mdi; }
    QToolBar* GetToolBar() const { return m_toolbar; }

    // The menu bar of a menu resource (built once, then reused).
    void ShowMenu(int menuId);
    int GetMenuId() const { return m_menuId; }
    // The toolbar and status panes, from the frame's or the resources' lists.
    void BuildBars();
    void SetMessage(const QString& text);
    QString GetMessage() const;

    // Runs a command once the current event is over, when it is enabled.
    void PostCommand(int id);
    // Asks every toolbar button and indicator for its state now.
    void RefreshCommandStates();
    // The key of a key event as the accelerator table names it; 0 for none.
    static int VirtualKey(int qtKey);
    // The command a key runs in this window; 0 for none.
    int AcceleratorCommand(int qtKey, Qt::KeyboardModifiers modifiers) const;

    // The frame's suggestion for a new child's place: the window's kind decides.
    QRect InitialChildGeometry(int menuId) const;

    // Help > User's Guide: the guide's window, made once and shown again; a message when
    // the guide is not installed.
    void ShowUserGuide();
    HelpWindow* GetHelpWindow() const { return m_help; }
    // Where the guide is looked for as the program's folder is (by default the program's
    // own folder).
    void SetGuideSearchDir(const QString& dir) { m_guideDir = dir; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu(const fw::Menu& menu);
    QMenu* BuildPopup(const fw::MenuItem& item, QWidget* parent);
    void UpdateMenu(QMenu* menu);
    void UpdateWindowList(QMenu* menu);
    void UpdateIndicators();
    // The panes whose text their update handler gives.
    void UpdateTextPanes();
    // The windows of a modified document carry the unsaved-changes mark.
    void UpdateModifiedMarks();
    QAction* MakeCommandAction(const std::string& text, int id, QObject* parent);

    fw::MDIFrameWnd* m_frame;
    const ResourceSet& m_resources;
    QMdiArea* m_mdi;
    QToolBar* m_toolbar = nullptr;
    std::map<int, std::vector<QAction*>> m_menus;  // the menu bar's entries, by menu resource
    int m_menuId = 0;
    fw::AcceleratorTable m_accelerators;
    std::vector<QAction*> m_toolbarActions;
    QLabel* m_caps = nullptr;
    QLabel* m_num = nullptr;
    QLabel* m_scroll = nullptr;
    std::vector<std::pair<int, QLabel*>> m_textPanes;
    bool m_barsBuilt = false;
    QString m_idleText;
    QPointer<HelpWindow> m_help;
    QString m_guideDir;
};

}  // namespace chimelog::gui
