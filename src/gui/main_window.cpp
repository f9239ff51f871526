/*
 * Ties the framework's commands to Qt's menus, toolbar, status bar and keys. A click or an
 * accelerator key goes through PostCommand, which waits until the current event is over and no
 * long work is running, asks the update handler whether the command is enabled, and then
 * dispatches it. The same handlers feed the display: a timer refreshes the toolbar and status
 * panes, while a menu is refreshed just before it opens. The frame is not owned here; after Detach
 * the pointer is null, which is why the code tests it again wherever control returns later.
 */
#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

#include "framework/app.h"
#include "framework/document.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/string_table.h"
#include "gui/busy_state.h"
#include "gui/child_window.h"
#include "gui/command_icons.h"
#include "gui/lock_keys.h"
#include "gui/system_path.h"
#include "gui/text_conversion.h"
#include "gui/window_title.h"
#include "resources/command_ids.h"
#include "resources/resource_set.h"

namespace chimelog::gui {

namespace {

constexpr int kRecentFiles = 4;
// On a menu this property says that the open windows are listed in it; on an action it says that
// the entry belongs to that list and is replaced at the next opening.
constexpr const char* kWindowListProperty = "chimelogWindowList";

// Gives 0 for an action without a command number, such as a separator, a submenu or the guide's
// entry, so callers can skip those.
int CommandOf(const QAction* action) {
    return action->data().isValid() ? action->data().toInt() : 0;
}

// Turns a menu text into a tool tip: "&Open...\tCtrl+O" becomes "Open". A doubled ampersand stands
// for a real one, so it is parked as \x01 while the access-key marks are removed: "Save && E&xit"
// becomes "Save & Exit".
QString PlainMenuText(QString text) {
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.remove(QStringLiteral("...")).trimmed();
}

}  // namespace

MainWindow::MainWindow(fw::MDIFrameWnd& frame, const ResourceSet& resources)
    : m_frame(&frame), m_resources(resources), m_mdi(new QMdiArea(this)) {
    setObjectName(QStringLiteral("MainWindow"));
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    if (const fw::AcceleratorTable* table = resources.FindAccelerators(frame.GetResourceId()))
        m_accelerators = *table;
    m_idleText = QStringLiteral("Ready");
    // The filter sits on the application because a key goes to the widget with the focus, which
    // may lie deep inside a child window; eventFilter then sorts out the keys of other windows.
    qApp->installEventFilter(this);

    // State can change without an event reaching this window, for instance a lock key or a
    // document's modified flag, so it is asked for four times a second.
    auto* idle = new QTimer(this);
    idle->setInterval(250);
    connect(idle, &QTimer::timeout, this, &MainWindow::RefreshCommandStates);
    idle->start();
}

// The filter comes off while the members still exist; otherwise an event sent during the rest of
// the destruction could reach eventFilter in a half-destroyed window.
MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
}

// The number stored as the action's data is what CommandOf reads back later. The command's string
// holds several parts: part 0 is the status bar prompt, used here, and part 1 the tool tip, used
// by BuildBars.
QAction* MainWindow::MakeCommandAction(const std::string& text, int id, QObject* parent) {
    auto* action = new QAction(ToQString(text), parent);
    action->setData(id);
    const std::string prompt = fw::SubString(m_resources.GetStrings().Get(id), 0);
    if (!prompt.empty()) action->setStatusTip(ToQString(prompt));
    connect(action, &QAction::triggered, this, [this, id] { PostCommand(id); });
    return action;
}

// Builds a popup and, by recursion, its submenus. A submenu has the outer menu as its parent, so
// it is deleted with it and findChildren in BuildBars reaches its actions too.
QMenu* MainWindow::BuildPopup(const fw::MenuItem& item, QWidget* parent) {
    auto* menu = new QMenu(ToQString(item.text), parent);
    for (const fw::MenuItem& sub : item.items) {
        switch (sub.kind) {
            case fw::MenuItem::Kind::Separator:
                menu->addSeparator();
                break;
            case fw::MenuItem::Kind::Popup:
                menu->addMenu(BuildPopup(sub, menu));
                break;
            case fw::MenuItem::Kind::Command:
                if (sub.id == ID_FILE_MRU_FILE1) {
                    // One recent-file item in the resource stands for four commands with
                    // consecutive numbers, sub.id to sub.id + 3. The last three start without a
                    // text and get one in UpdateMenu when the handler supplies it.
                    for (int i = 0; i < kRecentFiles; ++i)
                        menu->addAction(
                            MakeCommandAction(i == 0 ? sub.text : std::string(), sub.id + i, menu));
                } else {
                    menu->addAction(MakeCommandAction(sub.text, sub.id, menu));
                }
                // The menu that holds Cascade is the one that lists the open windows.
                if (sub.id == ID_WINDOW_CASCADE) menu->setProperty(kWindowListProperty, true);
                break;
        }
    }
    // Menu entries are not part of the timer's refresh, so their states are fetched at the moment
    // of opening.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
    connect(menu, &QMenu::aboutToHide, this, [this] { SetMessage(m_idleText); });
    return menu;
}

void MainWindow::BuildMenu(const fw::Menu& menu) {
    std::vector<QAction*>& entries = m_menus[menu.id];
    for (const fw::MenuItem& item : menu.items) {
        if (item.kind == fw::MenuItem::Kind::Command) {
            // A command straight on the menu bar.
            entries.push_back(MakeCommandAction(item.text, item.id, this));
            continue;
        }
        // A separator directly on the menu bar is dropped.
        if (item.kind != fw::MenuItem::Kind::Popup) continue;
        QMenu* popup = BuildPopup(item, this);
        entries.push_back(popup->menuAction());
        if (item.text == "&Help") {
            // The user's guide heads every Help menu.
            auto* guide = new QAction(QStringLiteral("&User's Guide"), popup);
            guide->setStatusTip(QStringLiteral("Show the user's guide"));
            connect(guide, &QAction::triggered, this, [this] { ShowUserGuide(); });
            // With an empty popup, value(0) gives null, and inserting before null appends, so the
            // guide still gets its place.
            QAction* first = popup->actions().value(0);
            popup->insertAction(first, guide);
            popup->insertSeparator(first);
        }
    }
}

void MainWindow::ShowMenu(int menuId) {
    if (!m_menus.count(menuId)) {
        const fw::Menu* menu = m_resources.FindMenu(menuId);
        if (!menu) menu = m_resources.FindMenu(m_frame ? m_frame->GetResourceId() : menuId);
        if (menu)
            BuildMenu(*menu);
        else
            m_menus[menuId];
    }
    m_menuId = menuId;
    // Clearing the bar takes the entries off without deleting them: they belong to their popups or
    // to the window, so the same actions can be put back when this menu is shown again.
    menuBar()->clear();
    for (QAction* entry : m_menus[menuId]) menuBar()->addAction(entry);
    RefreshCommandStates();
}

// During long work the entries keep the states they had, since no handler is asked then.
void MainWindow::UpdateMenu(QMenu* menu) {
    fw::App* app = fw::GetApp();
    if (!app || BusyState::IsBusy()) return;
    for (QAction* action : menu->actions()) {
        const int id = CommandOf(action);
        if (id <= 0 || action->property(kWindowListProperty).isValid()) continue;
        // A submenu updates its own entries when it opens.
        if (action->menu()) continue;
        fw::CmdUI ui = app->UpdateCommand(id);
        action->setEnabled(ui.IsEnabled());
        // Qt flips a checkable action by itself when it is clicked, so the mark is set again from
        // the handler's answer. A check value of 0 also takes the check box away.
        action->setCheckable(ui.GetCheck() != 0);
        action->setChecked(ui.GetCheck() != 0);
        if (ui.GetText()) action->setText(TextWithPath(*ui.GetText()));
        // An unused recent-file entry is hidden, except the first, which stays visible but
        // disabled so that the place in the menu is not empty.
        if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFiles)
            action->setVisible(ui.IsEnabled() || id == ID_FILE_MRU_FILE1);
    }
    if (menu->property(kWindowListProperty).isValid()) UpdateWindowList(menu);
}

// Rebuilds the list from nothing at each opening, so closed windows drop out and titles, numbers
// and the check mark are current.
void MainWindow::UpdateWindowList(QMenu* menu) {
    for (QAction* action : menu->actions())
        if (action->property(kWindowListProperty).isValid()) {
            // Deletion waits for the event loop, so the action must leave the menu first or the
            // old entry would show beside the new one.
            menu->removeAction(action);
            action->deleteLater();
        }
    if (!m_frame) return;
    int n = 0;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        auto* child = qobject_cast<ChildWindow*>(sub);
        auto* frame = child ? dynamic_cast<fw::MDIChildWnd*>(child->GetFrame()) : nullptr;
        // Hidden windows and those without an MDI child frame are left out and use up no number.
        if (!frame || !frame->IsVisible()) continue;
        if (n == 0) menu->addSeparator()->setProperty(kWindowListProperty, true);
        ++n;
        QString title = sub->windowTitle();
        // Ampersands in a title are doubled so that they show as text and do not become access
        // keys: the second window, "Rose & Crown", gives "&2 Rose && Crown". The title is filled
        // in after the number, so a "%1" inside it is left alone.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(n).arg(title), menu);
        action->setProperty(kWindowListProperty, true);
        action->setCheckable(true);
        action->setChecked(m_frame->MDIGetActive() == frame);
        // The window may have closed since the list was built. The captured pointer is therefore
        // compared with the frame's present children, and is used only after it has been found
        // among them.
        connect(action, &QAction::triggered, this, [this, frame] {
            if (!m_frame) return;
            for (fw::MDIChildWnd* c : m_frame->GetChildren())
                if (c == frame) {
                    if (frame->IsIconic())
                        frame->ActivateFrame(fw::ShowCommand::Restore);
                    else
                        frame->MDIActivate();
                }
        });
        menu->addAction(action);
    }
}

// Runs once; later calls return at the first line. The menus should have been shown before,
// because a button without a tip of its own borrows its text from the entries in m_menus.
void MainWindow::BuildBars() {
    if (m_barsBuilt || !m_frame) return;
    m_barsBuilt = true;

    // The frame's own button list comes first; the toolbar resource serves when that list is
    // empty.
    std::vector<int> buttons = m_frame->GetToolbar().buttons;
    if (buttons.empty())
        if (const fw::Toolbar* bar = m_resources.FindToolbar(m_frame->GetResourceId()))
            buttons = bar->buttons;
    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(22, 22));
    // The main window's context menu offers this action to hide the toolbar; with the action
    // invisible, the toolbar cannot be switched off there.
    m_toolbar->toggleViewAction()->setVisible(false);
    for (int id : buttons) {
        if (id == ID_SEPARATOR) {
            m_toolbar->addSeparator();
            continue;
        }
        const std::string strings = m_resources.GetStrings().Get(id);
        QAction* action = MakeCommandAction(fw::SubString(strings, 1), id, m_toolbar);
        if (action->text().isEmpty()) {
            // No tip of its own: the command's menu text.
            for (const auto& [menuId, entries] : m_menus)
                for (QAction* entry : entries) {
                    if (CommandOf(entry) == id && action->text().isEmpty())
                        action->setText(PlainMenuText(entry->text()));
                    if (QMenu* popup = entry->menu())
                        for (QAction* a : popup->findChildren<QAction*>())
                            if (CommandOf(a) == id && action->text().isEmpty())
                                action->setText(PlainMenuText(a->text()));
                }
        }
        // The last resort is the command's number, so that the button has a text and a tip.
        if (action->text().isEmpty()) action->setText(QString::number(id));
        action->setToolTip(action->text());
        action->setIcon(CommandIcon(id));
        m_toolbar->addAction(action);
        m_toolbarActions.push_back(action);
    }

    std::vector<int> panes = m_frame->GetStatusIndicators();
    if (panes.empty()) panes = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    QStatusBar* status = statusBar();
    for (int pane : panes) {
        // Points at the member that is to hold a lock light's label, or is null for other panes,
        // which go into m_textPanes with their number.
        QLabel** slot = pane == ID_INDICATOR_CAPS   ? &m_caps
                        : pane == ID_INDICATOR_NUM  ? &m_num
                        : pane == ID_INDICATOR_SCRL ? &m_scroll
                                                    : nullptr;
        if (!slot) {
            // The separator stands for the message pane, which QStatusBar supplies itself.
            if (pane == ID_SEPARATOR) continue;
            auto* label = new QLabel(status);
            label->setObjectName(QStringLiteral("pane%1").arg(pane));
            label->setFrameShape(QFrame::StyledPanel);
            label->setFrameShadow(QFrame::Sunken);
            status->addPermanentWidget(label);
            m_textPanes.emplace_back(pane, label);
            continue;
        }
        const QString text = pane == ID_INDICATOR_CAPS  ? QStringLiteral("CAP")
                             : pane == ID_INDICATOR_NUM ? QStringLiteral("NUM")
                                                        : QStringLiteral("SCRL");
        auto* label = new QLabel(status);
        label->setObjectName(text);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        // The three lights get the width of the longest text, so the neighbouring panes do not
        // shift when a light is switched on or off.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 14);
        // UpdateIndicators empties the label when the light is off, so the text to bring back is
        // kept in a property.
        label->setProperty("indicatorText", text);
        status->addPermanentWidget(label);
        *slot = label;
    }
    SetMessage(m_idleText);
    RefreshCommandStates();
}

void MainWindow::SetMessage(const QString& text) {
    statusBar()->showMessage(text);
}

QString MainWindow::GetMessage() const {
    return statusBar()->currentMessage();
}

void MainWindow::PostCommand(int id) {
    // The timer has this window as its context, so a waiting command is dropped if the window is
    // deleted. Running it outside the click or key event lets the command close windows whose
    // handlers would otherwise still be on the stack.
    QTimer::singleShot(0, this, [this, id] {
        if (BusyState::IsBusy()) {
            // Long work let the events through to paint: the command waits for it to end.
            QTimer::singleShot(50, this, [this, id] { PostCommand(id); });
            return;
        }
        fw::App* app = fw::GetApp();
        if (!app || !m_frame || app->IsQuitting()) return;
        // The handler is asked again because the state on the screen may be out of date, and an
        // accelerator key does not look at an action's enabled state at all.
        if (app->UpdateCommand(id).IsEnabled()) app->DispatchCommand(id);
        // The command may have detached the frame.
        if (m_frame) RefreshCommandStates();
    });
}

// Covers the toolbar and the commands placed straight on the menu bar; entries inside popups are
// left to UpdateMenu.
void MainWindow::RefreshCommandStates() {
    fw::App* app = fw::GetApp();
    if (!app || !m_frame || app->IsQuitting() || BusyState::IsBusy()) return;
    std::vector<QAction*> actions = m_toolbarActions;
    for (QAction* entry : menuBar()->actions())
        if (!entry->menu() && CommandOf(entry) > 0) actions.push_back(entry);
    for (QAction* action : actions) {
        fw::CmdUI ui = app->UpdateCommand(CommandOf(action));
        action->setEnabled(ui.IsEnabled());
        action->setCheckable(ui.GetCheck() != 0);
        action->setChecked(ui.GetCheck() != 0);
    }
    UpdateIndicators();
    UpdateTextPanes();
    UpdateModifiedMarks();
}

// A pane whose handler gives no text is shown empty.
void MainWindow::UpdateTextPanes() {
    fw::App* app = fw::GetApp();
    if (!app) return;
    for (const auto& [id, label] : m_textPanes) {
        const fw::CmdUI ui = app->UpdateCommand(id);
        const QString text = ui.GetText() ? ToQString(*ui.GetText()) : QString();
        if (label->text() != text) label->setText(text);
    }
}

// A child without a document counts as unmodified. The main window carries the mark as soon as one
// child does.
void MainWindow::UpdateModifiedMarks() {
    bool anyModified = false;
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        auto* child = qobject_cast<ChildWindow*>(sub);
        fw::FrameWnd* frame = child ? child->GetFrame() : nullptr;
        fw::Document* doc = frame ? frame->GetOwnerDocument() : nullptr;
        if (!child) continue;
        const bool modified = doc && doc->IsModified();
        SetModifiedMark(*child, modified);
        anyModified = anyModified || modified;
    }
    SetModifiedMark(*this, anyModified);
}

// An unknown state looks the same as a light that is off: an empty pane.
void MainWindow::UpdateIndicators() {
    const LockKeys keys = ReadLockKeys();
    auto show = [&](QLabel* label, bool on) {
        if (label) label->setText(on ? label->property("indicatorText").toString() : QString());
    };
    show(m_caps, keys.known && keys.caps);
    show(m_num, keys.known && keys.num);
    show(m_scroll, keys.known && keys.scroll);
}

// Letters and digits map to their character codes, and function keys are counted from 1: for F5, 1
// + 4 gives fw::key::F(5). A key not covered here gives 0, which AcceleratorCommand takes as no
// command.
int MainWindow::VirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return fw::key::F(1 + qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace:
            return fw::key::Back;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as Backtab; mapped to Tab with the Shift modifier kept, it matches
        // a table entry for Shift+Tab.
        case Qt::Key_Backtab:
            return fw::key::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return fw::key::Return;
        case Qt::Key_Escape:
            return fw::key::Escape;
        case Qt::Key_Space:
            return fw::key::Space;
        case Qt::Key_PageUp:
            return fw::key::PageUp;
        case Qt::Key_PageDown:
            return fw::key::PageDown;
        case Qt::Key_End:
            return fw::key::End;
        case Qt::Key_Home:
            return fw::key::Home;
        case Qt::Key_Left:
            return fw::key::Left;
        case Qt::Key_Up:
            return fw::key::Up;
        case Qt::Key_Right:
            return fw::key::Right;
        case Qt::Key_Down:
            return fw::key::Down;
        case Qt::Key_Insert:
            return fw::key::Insert;
        case Qt::Key_Delete:
            return fw::key::Delete;
        default:
            return 0;
    }
}

// Shift, Control and Alt take part in the lookup; other modifiers are ignored, so a digit on the
// keypad finds the same entry as one in the top row.
int MainWindow::AcceleratorCommand(int qtKey, Qt::KeyboardModifiers modifiers) const {
    const int key = VirtualKey(qtKey);
    if (key == 0) return 0;
    unsigned mods = fw::modNone;
    if (modifiers & Qt::ShiftModifier) mods |= fw::modShift;
    if (modifiers & Qt::ControlModifier) mods |= fw::modControl;
    if (modifiers & Qt::AltModifier) mods |= fw::modAlt;
    return m_accelerators.Find(key, mods);
}

// Qt offers a key first as ShortcutOverride and, once that is accepted, sends it as KeyPress. The
// first pass claims the key and the second posts the command, so the command runs once. Returning
// false leaves the key to its usual receiver.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || !m_frame) return false;
    // An open popup or modal dialog keeps its keys, as does the menu bar while one of its entries
    // is active.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
    if (menuBar()->activeAction()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int id = AcceleratorCommand(key->key(), key->modifiers());
    if (id == 0) return false;
    if (type == QEvent::ShortcutOverride) {
        // The table comes before the menu bar's own Alt+letter keys.
        event->accept();
        return true;
    }
    PostCommand(id);
    return true;
}

// An empty tip arrives when the pointer leaves an entry. It is answered with the idle text and
// kept from QMainWindow, which would blank the message pane.
bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        auto* tip = static_cast<QStatusTipEvent*>(event);
        SetMessage(tip->tip().isEmpty() ? m_idleText : tip->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The frame asks to save and ends the program itself.
    event->ignore();
    if (m_frame) m_frame->OnClose();
}

// Shares are cut to whole pixels, and a neighbour takes the remainder, so the edges meet: in an
// area 1001 wide, the IDR_PEALTYPE window gets 560 and the IDR_PEALDOC window starts at 560 with
// 441.
QRect MainWindow::InitialChildGeometry(int menuId) const {
    const QSize area = m_mdi->viewport()->size();
    const int w = area.width(), h = area.height();
    auto part = [](int whole, double share) { return static_cast<int>(whole * share); };
    switch (menuId) {
        case IDR_PEALTYPE:
            return {0, 0, part(w, 0.56), h};
        case IDR_PEALDOC:
            return {part(w, 0.56), 0, w - part(w, 0.56), part(h, 0.72)};
        case IDR_CHOOSEDOC: {
            // Room for its 25 lines.
            const int lines = QFontMetrics(font()).lineSpacing() * 25 + 48;
            // The lines' height is capped by the space below the top edge. With a line spacing of
            // 16 the lines need 448: an area 700 high leaves 644 and gives 448, one 400 high
            // leaves 368 and gives 368.
            return {part(w, 0.58), part(h, 0.08), w - part(w, 0.58), std::min(h - part(h, 0.08), lines)};
        }
        case IDR_ANALDOC:
            return {part(w, 0.34), part(h, 0.06), w - part(w, 0.34), h - part(h, 0.06)};
        default:
            return {part(w, 0.1), part(h, 0.1), part(w, 0.6), part(h, 0.6)};
    }
}

// The search for the guide is repeated at each call until it succeeds. m_help is a QPointer and
// turns null if the window is deleted, so the next call makes a new one.
void MainWindow::ShowUserGuide() {
    if (!m_help) {
        const QString guide =
            HelpWindow::FindGuide(m_guideDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_guideDir);
        if (guide.isEmpty()) {
            if (fw::HasPlatform())
                fw::GetPlatform().MessageBox("The user's guide is not installed.", fw::GetAppName(),
                                             fw::MessageBoxButtons::Ok, fw::MessageBoxIcon::Information);
            return;
        }
        m_help = new HelpWindow(guide, this);
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

}  // namespace chimelog::gui
