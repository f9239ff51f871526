/*
 * Carries out the framework's window, dialog, progress and settings requests with Qt widgets. The
 * main frame is recognised by comparing its address with m_mainFrame, other frames are looked up
 * in m_children, whose QPointers turn null when Qt deletes a window. Activation travels both ways:
 * requests from the framework raise m_suppressActivation while they touch the MDI area, so the
 * subWindowActivated signals they cause stop in OnUserActivated, and the user's own go on to
 * SetActiveChild. The Begin and End calls for the wait cursor and for progress must pair up,
 * because both count in BusyState, which also holds back user activations. The main frame has to
 * be created before the children that are to live in its area.
 */
#include "gui/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include "framework/dialog.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/scroll_view.h"
#include "framework/view.h"
#include "gui/busy_state.h"
#include "gui/chart_window.h"
#include "gui/child_window.h"
#include "gui/main_window.h"
#include "gui/system_path.h"
#include "gui/template_dialog.h"
#include "gui/text_conversion.h"
#include "gui/view_widget.h"
#include "gui/window_title.h"

namespace chimelog::gui {

namespace {

// While a box or dialog of the program's own is up, the pointer is an arrow even in the
// middle of long work.
class ArrowWhileModal {
public:
    // An arrow is pushed on Qt's stack of override cursors only if an override is already up;
    // otherwise the normal cursors of the widgets are left to work.
    ArrowWhileModal() : m_active(QApplication::overrideCursor() != nullptr) {
        if (m_active) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    // Goes by the stored flag, not by the cursor of the moment, so it pops exactly what the
    // constructor pushed and never an override that belongs to the long work.
    ~ArrowWhileModal() {
        if (m_active) QApplication::restoreOverrideCursor();
    }
    // A copy would pop the cursor a second time for a single push.
    ArrowWhileModal(const ArrowWhileModal&) = delete;
    ArrowWhileModal& operator=(const ArrowWhileModal&) = delete;

private:
    // True when an arrow was pushed and still has to be popped.
    bool m_active;
};

// A Qt name filter from one of the program's filters: its name without its own pattern
// list, then the patterns, with "*.*" meaning every file.
QString QtFilter(const fw::FileFilter& filter) {
    QStringList patterns;
    for (const std::string& p : filter.patterns)
        patterns << (p == "*.*" ? QStringLiteral("*") : ToQString(p));
    QString name = ToQString(filter.name).trimmed();
    // Only a bracket that closes the name is cut: "Text Files (*.txt)" becomes "Text Files", and
    // the parsed patterns are put back in the return line. A name with text after its bracket
    // stays whole.
    const int open = static_cast<int>(name.lastIndexOf(QLatin1Char('(')));
    if (open >= 0 && name.endsWith(QLatin1Char(')'))) name = name.left(open).trimmed();
    // A filter without a name gets one from its patterns: "*" alone gives "All Files", and "*.txt"
    // gives "TXT Files" from the first pattern's suffix.
    if (name.isEmpty()) {
        if (patterns == QStringList{QStringLiteral("*")})
            name = QStringLiteral("All Files");
        else
            name = QFileInfo(patterns.value(0)).suffix().toUpper() + QStringLiteral(" Files");
    }
    // The two-argument arg() fills both places in one pass, so a "%2" that happens to stand in the
    // name is not replaced.
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

}  // namespace

// Registers this object as the framework's platform. The resources are held by reference and must
// outlive it; the settings file is opened only when the recent files are loaded or saved.
QtPlatform::QtPlatform(const ResourceSet& resources, QString settingsFile)
    : m_resources(resources), m_settingsFile(std::move(settingsFile)) {
    fw::SetPlatform(this);
}

QtPlatform::~QtPlatform() {
    // Unregisters only itself, so a platform installed since then stays in place. HasPlatform is
    // asked first because GetPlatform hands out a reference.
    if (fw::HasPlatform() && &fw::GetPlatform() == this) fw::SetPlatform(nullptr);
    delete m_progressDialog;
    // A chart that Qt has already deleted left a null QPointer behind, and deleting null does
    // nothing.
    for (QPointer<QWidget>& chart : m_charts) delete chart.data();
}

// An open modal window comes first, so that a box raised from inside a dialog belongs to that
// dialog. Before the main window exists the result is null and the box has no parent.
QWidget* QtPlatform::DialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return m_main;
}

// Null for a frame without an entry, which includes the main frame, and for one whose window Qt
// has already deleted. Callers have to test for it.
ChildWindow* QtPlatform::GetChildWindow(const fw::FrameWnd& frame) const {
    auto it = m_children.find(&frame);
    return it == m_children.end() ? nullptr : it->second.data();
}

// Goes from the view to its frame, then to the child window and its widget. A missing link gives
// null, which the view methods below take as nothing to do.
ViewWidget* QtPlatform::WidgetOf(const fw::View& view) const {
    fw::FrameWnd* frame = view.GetParentFrame();
    ChildWindow* child = frame ? GetChildWindow(*frame) : nullptr;
    return child ? child->GetViewWidget() : nullptr;
}

// Message boxes, dialogs, the clipboard

fw::DialogResult QtPlatform::MessageBox(const std::string& text, const std::string& caption,
                                        fw::MessageBoxButtons buttons, fw::MessageBoxIcon icon) {
    // Declared before the box and so destroyed after it: the long work's cursor returns once the
    // box is gone.
    ArrowWhileModal arrow;
    QMessageBox box(DialogParent());
    box.setWindowTitle(ToQString(caption));
    box.setText(TextWithPath(text));
    // Left to itself, Qt would guess the format and could take text with angle brackets for
    // markup.
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
        case fw::MessageBoxIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case fw::MessageBoxIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case fw::MessageBoxIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case fw::MessageBoxIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case fw::MessageBoxIcon::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    // The default button, taken by Enter, is the agreeing one, while closing the box gives the
    // declining answer. In a Yes/No/Cancel box that is Yes for Enter and Cancel for Escape.
    switch (buttons) {
        case fw::MessageBoxButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case fw::MessageBoxButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case fw::MessageBoxButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case fw::MessageBoxButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            break;
    }
    // Cancel has no case of its own: it falls to the default, which returns Cancel for both sets
    // of buttons that contain it.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return fw::DialogResult::Yes;
        case QMessageBox::No:
            return fw::DialogResult::No;
        case QMessageBox::Ok:
            return fw::DialogResult::Ok;
        default:
            // Escape or the close box: the answer that changes nothing.
            return buttons == fw::MessageBoxButtons::Ok      ? fw::DialogResult::Ok
                   : buttons == fw::MessageBoxButtons::YesNo ? fw::DialogResult::No
                                                             : fw::DialogResult::Cancel;
    }
}

fw::Platform::ClipboardResult QtPlatform::SetClipboardText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return ClipboardResult::CannotOpen;
    // setText returns no result, so Ok means that the text was handed to Qt, not that the desktop
    // confirmed it.
    clipboard->setText(ToQString(text));
    return ClipboardResult::Ok;
}

// An empty string stands both for no clipboard and for a clipboard that holds no text.
std::string QtPlatform::GetClipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? ToBytes(clipboard->text()) : std::string();
}

// Turns the request into a QFileDialog and blocks until it closes. The chosen path comes back with
// the platform's own separators; nullopt means that nothing was chosen.
std::optional<std::string> QtPlatform::FileDialog(const fw::FileDialogRequest& request) {
    ArrowWhileModal arrow;
    const bool open = request.kind == fw::FileDialogRequest::Kind::Open;
    QString title = ToQString(request.title);
    if (title.isEmpty()) title = open ? QStringLiteral("Open") : QStringLiteral("Save As");
    QFileDialog dialog(DialogParent(), title);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Only an Open request with fileMustExist is held to files that exist. Otherwise a new name
    // may be typed, as saving needs.
    dialog.setFileMode(open && (request.flags & fw::FileDialogRequest::fileMustExist)
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    // Qt asks before overwriting unless told not to, so the option is the reverse of the request's
    // flag.
    if (!open && !(request.flags & fw::FileDialogRequest::overwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (request.flags & fw::FileDialogRequest::hideReadOnly) dialog.setOption(QFileDialog::ReadOnly, false);
    QStringList filters;
    for (const fw::FileFilter& f : fw::ParseFileFilter(request.filter)) filters << QtFilter(f);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    // "*.txt", ".txt" and "txt" all end as "txt", while "*.*" ends empty and sets no suffix. An
    // extension with a wildcard left inside it is not used either, since it would be added
    // literally to the typed name.
    QString ext = ToQString(request.defaultExt);
    while (ext.startsWith(QLatin1Char('*')) || ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    if (!ext.isEmpty() && !ext.contains(QLatin1Char('*')) && !ext.contains(QLatin1Char('?')))
        dialog.setDefaultSuffix(ext);
    const QFileInfo initial(PathToQString(request.initialName));
    dialog.setDirectory(!request.initialName.empty() && initial.isAbsolute() ? initial.absolutePath()
                                                                             : QDir::currentPath());
    if (!request.initialName.empty()) dialog.selectFile(initial.fileName());
    // Acceptance with an empty selection counts as a cancel, which also makes first() below valid.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return PathToBytes(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

// The window lives on the stack for this call only, so no pointer to it may be kept once Run has
// returned.
fw::DialogResult QtPlatform::RunModalDialog(fw::Dialog& dialog) {
    ArrowWhileModal arrow;
    TemplateDialog window(dialog, DialogParent());
    return window.Run();
}

// Long work

void QtPlatform::BeginWaitCursor() {
    // Qt stacks override cursors, so nested waits work as long as each has its own EndWaitCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BusyState::Enter();
}

void QtPlatform::EndWaitCursor() {
    BusyState::Leave();
    QApplication::restoreOverrideCursor();
}

void QtPlatform::BeginProgress(const std::string& label, long long total) {
    // Only the outermost level starts the clocks. The delay before the dialog is therefore
    // measured over the whole work and does not begin again with each inner stage.
    if (m_progress.empty()) {
        m_progressClock.start();
        m_progressPump.start();
    }
    // Levels form a stack: the dialog shows the innermost one, and the outer label and total
    // return with the first SetProgress after the inner level ends.
    m_progress.push_back({ToQString(label), total});
    BusyState::Enter();
}

// Does three things in turn: makes the dialog once the delay has passed, updates it, and lets Qt
// paint. A call outside BeginProgress and EndProgress is ignored.
void QtPlatform::SetProgress(long long done) {
    if (m_progress.empty()) return;
    const ProgressState& state = m_progress.back();
    // The dialog is made here and not in BeginProgress, so work that ends within kProgressDelayMs
    // shows none.
    if (!m_progressDialog && m_progressClock.elapsed() >= kProgressDelayMs) {
        // Not modal: the work pumps the events itself, leaving out the user's input.
        m_progressDialog = new QProgressDialog(DialogParent());
        m_progressDialog->setWindowTitle(ToQString(fw::GetAppName()));
        m_progressDialog->setCancelButton(nullptr);
        // Both switches are off because the dialog would otherwise reset and hide itself when a
        // level reaches its total, though an outer level may still be running.
        m_progressDialog->setAutoClose(false);
        m_progressDialog->setAutoReset(false);
        // The dialog has a delay of its own, which would come on top of the one already waited.
        m_progressDialog->setMinimumDuration(0);
        m_progressDialog->setMinimumWidth(360);
        m_progressDialog->show();
    }
    if (m_progressDialog) {
        m_progressDialog->setLabelText(state.label);
        const long long total = state.total;
        // The bar counts in ints: large totals are scaled down.
        const long long scale = total > 1000000 ? total / 1000000 + 1 : 1;
        // With a total of 2,500,000 the scale is 3: the maximum is 833,333, and 1,250,000 done
        // shows as 416,666. A done above the total is held at the total. A total of zero or less
        // gives the range 0 to 0, which Qt draws as a busy bar without a percentage.
        m_progressDialog->setMaximum(static_cast<int>(total > 0 ? total / scale : 0));
        m_progressDialog->setValue(static_cast<int>(total > 0 ? std::min(done, total) / scale : 0));
    }
    // Events are pumped at most every 40 ms, so the work may call this as often as it likes. User
    // input stays queued meanwhile, which keeps a command from starting in the middle of the work,
    // but painting and timers do run.
    if (m_progressPump.elapsed() >= 40) {
        m_progressPump.restart();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// Must be called once for each BeginProgress. A call too many returns before BusyState::Leave, so
// it cannot upset the busy count.
void QtPlatform::EndProgress() {
    if (m_progress.empty()) return;
    m_progress.pop_back();
    BusyState::Leave();
    // The dialog stays up until the outermost level ends. Clearing the pointer at once lets the
    // next long work build a new dialog, although Qt deletes this one later.
    if (m_progress.empty() && m_progressDialog) {
        m_progressDialog->hide();
        m_progressDialog->deleteLater();
        m_progressDialog = nullptr;
    }
}

bool QtPlatform::IsProgressShown() const {
    return m_progressDialog && m_progressDialog->isVisible();
}

// Windows

bool QtPlatform::CreateFrameWindow(fw::FrameWnd& frame) {
    // The frame's type decides: an MDIFrameWnd becomes the main window, and everything else a
    // ChildWindow.
    if (auto* main = dynamic_cast<fw::MDIFrameWnd*>(&frame)) {
        m_mainFrame = main;
        m_main = new MainWindow(*main, m_resources);
        SetMarkedTitle(*m_main, TextWithPath(frame.GetWindowText()));
        // Connected with m_main as context, so the connection ends with that window. Qt also sends
        // this signal with a null window when none is active, which OnUserActivated copes with.
        QObject::connect(m_main->GetMdiArea(), &QMdiArea::subWindowActivated, m_main,
                         [this](QMdiSubWindow* sub) { OnUserActivated(sub); });
        return true;
    }
    auto* child = new ChildWindow(frame);
    SetMarkedTitle(*child, TextWithPath(frame.GetWindowText()));
    auto* mdiChild = dynamic_cast<fw::MDIChildWnd*>(&frame);
    if (m_main && mdiChild && mdiChild->GetMDIFrame()) {
        // Adding and hiding a window can change the area's active one, and that is not the user's
        // doing. The child stays hidden until ShowWindow places and shows it.
        ++m_suppressActivation;
        m_main->GetMdiArea()->addSubWindow(child);
        child->hide();
        --m_suppressActivation;
    }
    m_children[&frame] = child;
    return true;
}

void QtPlatform::DestroyFrameWindow(fw::FrameWnd& frame) {
    if (&frame == m_mainFrame) {
        // The children are detached as well, since those in the area are deleted along with the
        // main window. Their map entries stay until their own frames are destroyed.
        for (auto& [f, child] : m_children)
            if (child) child->Detach();
        m_main->Detach();
        m_main->hide();
        // Deletion waits for the event loop, so the window outlives this call for a while; that is
        // why it is detached and hidden first and the pointers are cleared now.
        m_main->deleteLater();
        m_main = nullptr;
        m_mainFrame = nullptr;
        return;
    }
    auto it = m_children.find(&frame);
    if (it == m_children.end()) return;
    if (ChildWindow* child = it->second) {
        child->Detach();
        // Hiding the active child can make the area activate another one, which must not be
        // reported as the user's choice.
        ++m_suppressActivation;
        child->hide();
        --m_suppressActivation;
        child->deleteLater();
    }
    // The entry goes even when Qt has already deleted the window, because the frame's address may
    // be used again by a later frame.
    m_children.erase(it);
}

// The main frame is shown directly. A child is placed at its first showing, shown as the command
// says, and then the area's activation is set to match the command.
void QtPlatform::ShowWindow(fw::FrameWnd& frame, fw::ShowCommand command) {
    using fw::ShowCommand;
    if (&frame == m_mainFrame && m_main) {
        // The bars are built before the window is shown, so that the layout activated below
        // already counts them.
        m_main->BuildBars();
        switch (command) {
            case ShowCommand::Hide:
                m_main->hide();
                break;
            case ShowCommand::ShowMaximized:
                // Without a window manager nothing maximises: the screen's size does it then.
                if (QScreen* screen = QGuiApplication::primaryScreen())
                    m_main->setGeometry(screen->availableGeometry());
                m_main->showMaximized();
                break;
            case ShowCommand::ShowMinimized:
            case ShowCommand::Minimize:
                m_main->showMinimized();
                break;
            case ShowCommand::ShowNormal:
            case ShowCommand::Restore:
                m_main->showNormal();
                break;
            case ShowCommand::Show:
            case ShowCommand::ShowNoActivate:
                m_main->show();
                break;
        }
        // Lays the window out now and not at the next event, so that children shown straight
        // afterwards find the MDI area at its real size.
        if (m_main->layout()) m_main->layout()->activate();
        return;
    }
    ChildWindow* child = GetChildWindow(frame);
    if (!child) return;
    // A counter and not a flag, so that an inner call that ends does not lift the suppression of
    // an outer one.
    ++m_suppressActivation;
    QMdiArea* area = m_main ? m_main->GetMdiArea() : nullptr;
    // Read before the child is shown, because showing it may change the active window.
    QMdiSubWindow* before = area ? area->activeSubWindow() : nullptr;
    // Only the first real showing places the window; later ones keep the position it has since
    // been given. Hide does not count as a showing.
    if (command != ShowCommand::Hide && !child->m_bPlaced && m_main) {
        child->m_bPlaced = true;
        if (m_main->layout()) m_main->layout()->activate();
        auto* mdiChild = dynamic_cast<fw::MDIChildWnd*>(&frame);
        child->setGeometry(m_main->InitialChildGeometry(mdiChild ? mdiChild->GetMenuId() : 0));
    }
    switch (command) {
        case ShowCommand::Hide:
            child->hide();
            break;
        case ShowCommand::ShowMinimized:
        case ShowCommand::Minimize:
            child->showMinimized();
            break;
        case ShowCommand::ShowMaximized:
            child->showMaximized();
            break;
        case ShowCommand::ShowNormal:
        case ShowCommand::Restore:
            child->showNormal();
            break;
        case ShowCommand::Show:
            child->show();
            break;
        // A minimised window is restored here, whereas plain Show leaves it minimised.
        case ShowCommand::ShowNoActivate:
            if (child->isMinimized())
                child->showNormal();
            else
                child->show();
            break;
    }
    if (area) {
        // ShowMinimized activates the child but Minimize does not; otherwise the two do the same.
        const bool activates = command != ShowCommand::Hide && command != ShowCommand::ShowNoActivate &&
                               command != ShowCommand::Minimize;
        if (activates) {
            area->setActiveSubWindow(child);
        } else if (command == ShowCommand::ShowNoActivate && before && before->isVisible()) {
            // Gives the activation back to the window that had it before. If there was none, or it
            // is hidden, the area's own choice stands.
            area->setActiveSubWindow(before);
        }
    }
    --m_suppressActivation;
}

void QtPlatform::BringWindowToTop(fw::FrameWnd& frame) {
    if (&frame == m_mainFrame && m_main) {
        m_main->raise();
        return;
    }
    if (ChildWindow* child = GetChildWindow(frame)) {
        // Taken before the raise, so that it is the window that had the focus until now.
        QMdiSubWindow* active = m_main ? m_main->GetMdiArea()->activeSubWindow() : nullptr;
        child->raise();
        // Raising is not activating: the active window keeps the focus.
        if (active && active != child) active->widget()->setFocus();
    }
}

void QtPlatform::ActivateFrame(fw::FrameWnd& frame) {
    if (&frame == m_mainFrame && m_main) {
        m_main->activateWindow();
        m_main->raise();
        return;
    }
    ChildWindow* child = GetChildWindow(frame);
    if (!child || !m_main) return;
    ++m_suppressActivation;
    // The child has to be visible before it is made the area's active window.
    if (!child->isVisible()) child->show();
    m_main->GetMdiArea()->setActiveSubWindow(child);
    child->raise();
    // A dialog that just closed may leave no window of the program active: the window
    // made active here is where the keys go next.
    if (!QApplication::activeModalWidget() && QApplication::activeWindow() != m_main)
        m_main->activateWindow();
    // The focus goes to the view widget and not to the window around it, so that keys reach the
    // view.
    child->GetViewWidget()->setFocus(Qt::OtherFocusReason);
    --m_suppressActivation;
}

void QtPlatform::SyncActiveChild() {
    if (!m_main || !m_mainFrame) return;
    ++m_suppressActivation;
    QMdiArea* area = m_main->GetMdiArea();
    ChildWindow* wanted = nullptr;
    if (fw::MDIChildWnd* active = m_mainFrame->MDIGetActive()) wanted = GetChildWindow(*active);
    // A child that the framework holds active but that is still hidden is left alone, and no call
    // is made when the screen already agrees.
    if (wanted && wanted->isVisible() && area->activeSubWindow() != wanted) area->setActiveSubWindow(wanted);
    --m_suppressActivation;
}

void QtPlatform::OnUserActivated(QWidget* subWindow) {
    // Activations caused by this class, or arriving during long work, are not passed on. The
    // screen may then differ from the framework until SyncActiveChild puts it right.
    if (m_suppressActivation || !m_mainFrame || BusyState::IsBusy()) return;
    auto* child = qobject_cast<ChildWindow*>(subWindow);
    // Covers the signal's null window and a child whose frame is already gone.
    if (!child || !child->GetFrame()) return;
    auto* frame = dynamic_cast<fw::MDIChildWnd*>(child->GetFrame());
    // The comparison stops a report of what the framework already knows.
    if (frame && frame->IsVisible() && m_mainFrame->MDIGetActive() != frame)
        m_mainFrame->SetActiveChild(frame);
}

// A title for a frame that has no window is not kept here; CreateFrameWindow reads the frame's own
// text instead.
void QtPlatform::SetWindowTitle(fw::FrameWnd& frame, const std::string& title) {
    if (&frame == m_mainFrame && m_main) {
        SetMarkedTitle(*m_main, TextWithPath(title));
        return;
    }
    if (ChildWindow* child = GetChildWindow(frame)) SetMarkedTitle(*child, TextWithPath(title));
}

void QtPlatform::SetMenu(fw::MDIFrameWnd& frame, int menuId) {
    if (&frame != m_mainFrame || !m_main) return;
    // The menu is replaced only when its id differs, but the activation and the repainting below
    // follow on every call, since two children can share one menu.
    if (m_main->GetMenuId() != menuId) m_main->ShowMenu(menuId);
    SyncActiveChild();
    // The activation moved: the windows mark their current lines anew.
    for (auto& entry : m_children)
        if (entry.second) entry.second->GetViewWidget()->viewport()->update();
}

void QtPlatform::ShowControlBar(fw::MDIFrameWnd& frame, fw::ControlBar bar, bool show) {
    if (&frame != m_mainFrame || !m_main) return;
    // Built first, so that there is a bar to show or hide even before the main window has been
    // shown.
    m_main->BuildBars();
    if (bar == fw::ControlBar::Toolbar) {
        if (m_main->GetToolBar()) m_main->GetToolBar()->setVisible(show);
    } else {
        m_main->statusBar()->setVisible(show);
    }
}

void QtPlatform::SetStatusText(const std::string& text) {
    if (m_main) m_main->SetMessage(TextWithPath(text));
}

void QtPlatform::ArrangeWindows(fw::MDIFrameWnd& frame, fw::ArrangeKind kind) {
    if (&frame != m_mainFrame || !m_main) return;
    QMdiArea* area = m_main->GetMdiArea();
    std::vector<QMdiSubWindow*> shown;
    // Stacking order runs from the bottom window to the top one, so the bottom one gets the first
    // tile. Hidden and minimised windows take no tile.
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized()) shown.push_back(sub);
    switch (kind) {
        case fw::ArrangeKind::Cascade:
            area->cascadeSubWindows();
            WidenForWholeLines(*area);
            break;
        case fw::ArrangeKind::TileHorizontal:
        case fw::ArrangeKind::TileVertical: {
            if (shown.empty()) break;
            const QSize size = area->viewport()->size();
            const int n = static_cast<int>(shown.size());
            for (int i = 0; i < n; ++i) {
                QMdiSubWindow* sub = shown[static_cast<std::size_t>(i)];
                // A maximised window is restored first, so that it can take the tile's size.
                sub->showNormal();
                // Multiplying before dividing keeps rounding errors from adding up: three windows
                // in a height of 500 start at 0, 166 and 333, each 166 high.
                if (kind == fw::ArrangeKind::TileHorizontal)
                    sub->setGeometry(0, size.height() * i / n, size.width(), size.height() / n);
                else
                    sub->setGeometry(size.width() * i / n, 0, size.width() / n, size.height());
            }
            break;
        }
        case fw::ArrangeKind::ArrangeIcons: {
            // The minimised windows in a row along the foot of the area.
            int x = 0;
            const int bottom = area->viewport()->height();
            // Creation order gives each icon the same place however the windows were last used.
            // Icons 160 wide stand at 0, 160 and 320.
            for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
                if (!sub->isVisible() || !sub->isMinimized()) continue;
                sub->move(x, bottom - sub->height());
                x += sub->width();
            }
            break;
        }
    }
}

void QtPlatform::WidenForWholeLines(QMdiArea& area) {
    const int room = area.viewport()->width();
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::StackingOrder)) {
        auto* child = qobject_cast<ChildWindow*>(sub);
        if (!child || !sub->isVisible() || sub->isMinimized()) continue;
        // The window's frame around its view, and the view's own need.
        const int frame = sub->width() - child->GetViewWidget()->width();
        // A window 400 wide with a view of 380 has a frame of 20, so a whole line of 600 asks for
        // 620. The limit of room keeps the left edge worked out below from going negative.
        const int wanted = std::min(child->GetViewWidget()->WholeLineWidth() + frame, room);
        if (wanted <= sub->width()) continue;
        // Moved left as far as the wider window needs, the cascade's steps kept below.
        sub->setGeometry(std::min(sub->x(), room - wanted), sub->y(), wanted, sub->height());
    }
}

void QtPlatform::InvalidateView(fw::View& view) {
    // The viewport is what a scroll area paints on. update() only schedules the painting, so
    // several calls in a row end in one.
    if (ViewWidget* widget = WidgetOf(view)) widget->viewport()->update();
}

void QtPlatform::SetScrollSizes(fw::ScrollView& view, fw::Size total) {
    // Without a widget the sizes are dropped and not kept for later.
    if (ViewWidget* widget = WidgetOf(view)) widget->SetScrollSizes(total.cx, total.cy);
}

void QtPlatform::ScrollTo(fw::ScrollView& view, fw::Point position) {
    if (ViewWidget* widget = WidgetOf(view)) widget->ScrollTo(position.x, position.y);
}

void QtPlatform::SetDialogColors(fw::Color, fw::Color) {
    // Dialogs keep the desktop's colours, as every other program's do.
}

bool QtPlatform::ShowChart(const fw::ChartRequest& chart) {
#ifdef CHIMELOG_HAVE_CHARTS
    auto* window = new ChartWindow(chart, m_main);
    // Kept as a QPointer: when the window is deleted the entry turns null and stays in the list.
    m_charts.emplace_back(window);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
#else
    (void)chart;
    // Tells the caller that this build opened no window.
    return false;
#endif
}

std::vector<QWidget*> QtPlatform::ChartWindows() const {
    std::vector<QWidget*> windows;
    // Opening order is kept and deleted windows are passed over, so back() is the newest chart,
    // the one the screenshot tour pictures.
    for (const auto& w : m_charts)
        if (w) windows.push_back(w);
    return windows;
}

void QtPlatform::Quit() {
    // Only asks the event loop to end; the caller goes on running until control returns to the
    // loop.
    QCoreApplication::quit();
}

// The profile

std::vector<std::string> QtPlatform::LoadRecentFiles() {
    // Without a file name, QSettings uses the place that belongs to the application's organisation
    // and name. SaveRecentFiles makes the same choice, and the two must agree.
    std::unique_ptr<QSettings> settings =
        m_settingsFile.isEmpty() ? std::make_unique<QSettings>()
                                 : std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat);
    std::vector<std::string> paths;
    settings->beginGroup(QStringLiteral("Recent File List"));
    for (int i = 1; i <= 16; ++i) {
        const QString path = settings->value(QStringLiteral("File%1").arg(i)).toString();
        // The first missing entry ends the list, so the keys must run from File1 without a gap.
        if (path.isEmpty()) break;
        paths.push_back(PathToBytes(path));
    }
    return paths;
}

void QtPlatform::SaveRecentFiles(const std::vector<std::string>& paths) {
    std::unique_ptr<QSettings> settings =
        m_settingsFile.isEmpty() ? std::make_unique<QSettings>()
                                 : std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat);
    // The old group is cleared first: when a list of five shrinks to three, File4 and File5 would
    // otherwise be read back.
    settings->remove(QStringLiteral("Recent File List"));
    settings->beginGroup(QStringLiteral("Recent File List"));
    for (std::size_t i = 0; i < paths.size(); ++i)
        settings->setValue(QStringLiteral("File%1").arg(i + 1), PathToQString(paths[i]));
    settings->endGroup();
    // Writes the list out now and picks up changes that other processes made to the same settings.
    settings->sync();
}

}  // namespace chimelog::gui
