// The program's dialogs, choosers, menus and help on the Qt platform, driven as a user
// drives them: keys and mouse clicks on the real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <memory>

#include "analysis/threshold_dialog.h"
#include "app/chimelog_app.h"
#include "book/chimelog_doc.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "gui/child_window.h"
#include "gui/help_window.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/template_dialog.h"
#include "gui/view_widget.h"
#include "peals/peal.h"
#include "refdb/choose_doc.h"
#include "resources/analysis_resources.h"
#include "resources/command_ids.h"
#include "resources/editing_resources.h"
#include "resources/item_resources.h"
#include "resources/program_resources.h"

namespace chimelog::gui::test {
namespace {

// The program's own platform, with message boxes recorded instead of shown.
class RecordingPlatform : public QtPlatform {
public:
    explicit RecordingPlatform(const QString& settings) : QtPlatform(ProgramResources(), settings) {}
    // Answering Ok at once keeps a failed check from opening a second modal box, which would block
    // the script driving the dialog. The title, buttons and icon are not recorded, and every
    // caller is told Ok whichever buttons it offered.
    fw::DialogResult MessageBox(const std::string& text, const std::string&, fw::MessageBoxButtons,
                                fw::MessageBoxIcon) override {
        Messages.push_back(text);
        return fw::DialogResult::Ok;
    }
    // The texts in the order they were raised. Nothing clears them during a test, so a later size
    // check covers everything since start-up.
    std::vector<std::string> Messages;
};

// Each test gets its own program, started in an empty temporary folder and ended again in
// TearDown, so no lists or settings pass from one test to the next.
class ProgramWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_oldDir = QDir::currentPath();
        // The current folder belongs to the whole process and must be changed before InitInstance,
        // as the program takes its data from the folder it starts in.
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        m_platform = std::make_unique<RecordingPlatform>(m_dir.filePath("settings.ini"));
        m_app = std::make_unique<CChimelogApp>();
        ASSERT_TRUE(m_app->InitInstance());
        Pump();
    }
    void TearDown() override {
        // The reverse of SetUp: the application goes while its platform still exists, then the
        // widgets left for later deletion, then the platform.
        m_app.reset();
        // No event loop runs here to carry out deleteLater, so the pending deletions are sent by
        // hand, repeated in case one deletion posts another.
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_platform.reset();
        // Leaves the temporary folder before m_dir removes it; some systems refuse to delete a
        // folder that is current.
        QDir::setCurrent(m_oldDir);
    }
    // Handles what is already queued, then runs the event loop for 30 ms so that short timers and
    // window activations get through as well.
    static void Pump() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QTest::qWait(30);
    }
    MainWindow& Main() { return *m_platform->GetMainWindow(); }
    // The document must already have a frame and the frame a window: neither front() nor the
    // pointer is checked.
    ChildWindow& WindowOf(fw::Document& doc) { return *m_platform->GetChildWindow(*doc.GetFrames().front()); }
    QMdiSubWindow* Active() { return Main().GetMdiArea()->activeSubWindow(); }
    // StackingOrder lists the windows from the bottom up, so the last visible one is on top. Gives
    // nullptr when all are hidden.
    QMdiSubWindow* Topmost() {
        QMdiSubWindow* top = nullptr;
        for (QMdiSubWindow* sub : Main().GetMdiArea()->subWindowList(QMdiArea::StackingOrder))
            if (sub->isVisible()) top = sub;
        return top;
    }

    // Drives the modal dialog that the next step opens, once it is up and active.
    static void WhenDialogOpens(std::function<void(TemplateDialog&)> drive, int tries = 100) {
        // Call this before the step that opens the dialog: that step blocks until the dialog
        // closes, and the timer fires inside the dialog's own event loop. The script is captured
        // by value because this function returns long before it runs; whatever the script itself
        // captured by reference must still be alive then.
        QTimer::singleShot(10, [drive, tries] {
            auto* dialog = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                // With the default of 100 tries at 10 ms apart, the search gives up after about a
                // second. The assertion leaves only this lambda, not the test, which is why tests
                // keep a flag to show that their script ran to its end.
                ASSERT_GT(tries, 0) << "no dialog opened";
                WhenDialogOpens(drive, tries - 1);
                return;
            }
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            QTest::qWait(50);  // the widgets learn of the activation after the window
            // The script has to close the dialog itself, or the step that opened it does not
            // return.
            drive(*dialog);
        });
    }
    static QLineEdit* Edit(TemplateDialog& dialog, int id) {
        // Gives nullptr when the control is not a line edit.
        return qobject_cast<QLineEdit*>(dialog.ControlWidget(id));
    }
    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Replaces a box's text as a user does: into it, select all, type.
    static void TypeInto(QLineEdit* box, const QString& text) {
        Click(box);
        // Without the selection the typed text would be added to what the box holds instead of
        // replacing it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    // Members are destroyed from the last to the first, so the application goes before the
    // platform, and the folder outlives both.
    QTemporaryDir m_dir;
    QString m_oldDir;
    std::unique_ptr<RecordingPlatform> m_platform;
    std::unique_ptr<CChimelogApp> m_app;
};

TEST_F(ProgramWindowsTest, AfterAFailedCheckTheFocusGoesBackOnceAndTypingThenLandsWhereItIsTyped) {
    bool driven = false;
    WhenDialogOpens([&](TemplateDialog& dialog) {
        QLineEdit* changes = Edit(dialog, IDC_DETAILS_CHANGES);
        QLineEdit* time = Edit(dialog, IDC_DETAILS_TIME);
        QWidget* ok = dialog.ControlWidget(fw::IDOK);
        ASSERT_TRUE(changes && time && ok);
        TypeInto(changes, "x");
        Click(ok);
        // Comparing the whole list also shows that the failed check spoke only once.
        ASSERT_EQ(m_platform->Messages, std::vector<std::string>{"Please enter an integer."});
        // The failed box has the focus back, its text selected, once.
        EXPECT_EQ(QApplication::focusWidget(), changes);
        EXPECT_EQ(changes->selectedText().toStdString(), "x");

        // The selected "x" is replaced by the first key. Had the selection been lost, the box
        // would read "x5040".
        QTest::keyClicks(changes, "5040");
        EXPECT_EQ(changes->text().toStdString(), "5040");
        // If the failed check still pulled the focus back, "2h55" would land in the changes box;
        // the checks on both boxes' texts rule that out.
        Click(time);
        QTest::keyClicks(time, "2h55");
        EXPECT_EQ(QApplication::focusWidget(), time);
        EXPECT_EQ(time->text().toStdString(), "2h55");
        EXPECT_EQ(changes->text().toStdString(), "5040");
        Click(ok);
        driven = true;
    });
    // Returns only once the dialog has closed, so the flag and the peal can be checked straight
    // after.
    ASSERT_TRUE(m_app->DispatchCommand(ID_NEW_ITEM));
    ASSERT_TRUE(driven);
    CPeal* peal = m_app->m_pDoc->CurrentPeal();
    ASSERT_NE(peal, nullptr);
    EXPECT_EQ(peal->m_nChanges, 5040);
    // The time is kept in minutes: "2h55" gives 175.
    EXPECT_EQ(peal->m_nTime, 2 * 60 + 55);
    EXPECT_EQ(m_platform->Messages.size(), 1u);
}

TEST_F(ProgramWindowsTest, TheChooserThatAsksIsActiveOnTopWithTheKeysAndTheOneItFollowsWaitsHidden) {
    WhenDialogOpens([](TemplateDialog& dialog) {
        TypeInto(Edit(dialog, IDC_DETAILS_TOWER), "Newtown");
        Click(dialog.ControlWidget(fw::IDOK));
    });
    ASSERT_TRUE(m_app->DispatchCommand(ID_NEW_ITEM));
    Pump();
    ChildWindow& towers = WindowOf(*m_app->m_pChooser);
    ChildWindow& dedications = WindowOf(*m_app->m_pTowerChooser);
    ChildWindow& list = WindowOf(*m_app->m_pDoc);
    ASSERT_TRUE(towers.isVisible());
    EXPECT_EQ(towers.windowTitle().toStdString(), "Select Tower");
    // The active window, the topmost window and the widget with the keys are separate states in
    // Qt, and one can be right while another is wrong, so all three are checked.
    EXPECT_EQ(Active(), &towers);
    EXPECT_EQ(Topmost(), &towers);
    EXPECT_EQ(QApplication::focusWidget(), towers.GetViewWidget());

    // Insert in the chooser adds a tower; its dedication is then asked in the other chooser.
    WhenDialogOpens([](TemplateDialog& dialog) {
        TypeInto(Edit(dialog, IDC_TOWER_PLACE), "Newtown");
        TypeInto(Edit(dialog, IDC_TOWER_DEDICATION), "S Peter");
        Click(dialog.ControlWidget(fw::IDOK));
    });
    // The key goes to whatever has the focus, not to a named widget, so this works only if the
    // chooser really has the keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    Pump();
    ASSERT_TRUE(dedications.isVisible());
    EXPECT_EQ(dedications.windowTitle().toStdString(), "Select Dedication");
    EXPECT_FALSE(towers.isVisible());
    EXPECT_EQ(Active(), &dedications);
    EXPECT_EQ(Topmost(), &dedications);
    EXPECT_EQ(QApplication::focusWidget(), dedications.GetViewWidget());
    // Remembered here, while the new tower is the chooser's current entry, to compare with what
    // the peal gets at the end.
    const ItemKey tower = m_app->m_pChooser->m_nCurrent;
    EXPECT_NE(tower, 0u);

    // Enter answers the chooser in front; the tower chooser comes back with the keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_FALSE(dedications.isVisible());
    ASSERT_TRUE(towers.isVisible());
    EXPECT_EQ(Active(), &towers);
    EXPECT_EQ(QApplication::focusWidget(), towers.GetViewWidget());
    ASSERT_NE(m_app->m_pDoc->CurrentPeal(), nullptr);
    // The first Enter answered only the dedication. The peal has no tower (0) until the second
    // Enter answers the tower chooser.
    EXPECT_EQ(m_app->m_pDoc->CurrentPeal()->m_nTower, 0u);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_FALSE(towers.isVisible());
    EXPECT_EQ(m_app->m_pDoc->CurrentPeal()->m_nTower, tower);
    EXPECT_EQ(Active(), &list);
}

// A program folder with the guide laid out beside it as the install puts it
// (prefix/bin and prefix/share/doc/chimelog) or as the build tree has it (doc/).
QString LayOutGuide(const QString& root, bool installed) {
    // For a root "r", installed gives the guide in r/share/doc/chimelog and returns r/bin;
    // otherwise the guide is in r/doc and r itself is returned. The result is the folder the guide
    // is searched from.
    const QString docs = installed ? root + "/share/doc/chimelog" : root + "/doc";
    const QString program = installed ? root + "/bin" : root;
    // QFile::copy does not create folders, so they must exist first; mkpath makes the missing
    // parents too.
    QDir().mkpath(docs + "/images");
    QDir().mkpath(program);
    // CHIMELOG_DOC_DIR has to be a string literal, as it is joined to the path simply by standing
    // next to it.
    QFile::copy(CHIMELOG_DOC_DIR "/user-guide.md", docs + "/user-guide.md");
    for (const QString& name : QDir(CHIMELOG_DOC_DIR "/images").entryList({"*.png"}))
        QFile::copy(CHIMELOG_DOC_DIR "/images/" + name, docs + "/images/" + name);
    return program;
}

TEST(HelpWindowGuide, IsFoundBesideTheInstalledProgramOrInTheBuildTree) {
    QTemporaryDir installed, built, neither;
    const QString bin = LayOutGuide(installed.path(), true);
    const QString build = LayOutGuide(built.path(), false);
    // The canonical path is compared because the temporary folder may itself be reached through a
    // symbolic link.
    EXPECT_EQ(
        HelpWindow::FindGuide(bin).toStdString(),
        QFileInfo(installed.path() + "/share/doc/chimelog/user-guide.md").canonicalFilePath().toStdString());
    EXPECT_EQ(HelpWindow::FindGuide(build).toStdString(),
              QFileInfo(built.path() + "/doc/user-guide.md").canonicalFilePath().toStdString());
    EXPECT_TRUE(HelpWindow::FindGuide(neither.path()).isEmpty());
}

TEST_F(ProgramWindowsTest, HelpShowsTheGuideWithItsPicturesAndFindsText) {
    QTemporaryDir prefix;
    // Must come before the guide is asked for, so that the copy laid out here is the one found.
    Main().SetGuideSearchDir(LayOutGuide(prefix.path(), true));
    // Help > User's Guide, by the mouse.
    QMenu* help = nullptr;
    for (QAction* a : Main().menuBar()->actions())
        if (a->text() == "&Help") help = a->menu();
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(Main().menuBar(), Qt::LeftButton, {},
                      Main().menuBar()->actionGeometry(help->menuAction()).center());
    // The popup has to be on screen before its items can be clicked at their places.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    ASSERT_EQ(help->actions().value(0)->text().toStdString(), "&User's Guide");
    QTest::mouseClick(help, Qt::LeftButton, {}, help->actionGeometry(help->actions().value(0)).center());
    Pump();

    HelpWindow* window = Main().GetHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(m_platform->Messages.empty());
    QTextBrowser* text = window->Browser();
    EXPECT_TRUE(text->toPlainText().startsWith("Chimelog user's guide"));
    EXPECT_TRUE(text->toPlainText().contains("The chooser"));
    // The pictures are read from beside the guide.
    QStringList pictures;
    // A picture is a text fragment with an image format, and its name is the path as the guide
    // writes it, relative to the guide.
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures << it.fragment().charFormat().toImageFormat().name();
    ASSERT_FALSE(pictures.isEmpty());
    EXPECT_TRUE(pictures.contains("images/chooser-persons.png"));
    for (const QString& picture : pictures) {
        // Asks the browser itself, so the relative name is resolved as it is for display. A
        // picture that cannot be read comes back null.
        const QVariant image = text->loadResource(QTextDocument::ImageResource, QUrl(picture));
        EXPECT_FALSE(image.isNull()) << picture.toStdString();
    }

    // Typing marks every place and goes to the first; Enter goes on, Shift+Enter back, round.
    QTest::keyClicks(window->SearchBox(), "chooser");
    // Fields are counted from 0, so "1 of 23" gives "23".
    const QString all = window->MatchText().section(' ', 2);
    // Enough matches that the first, the second and the last are different places in the steps
    // below.
    ASSERT_GT(all.toInt(), 3);
    EXPECT_EQ(window->MatchText().toStdString(), "1 of " + all.toStdString());
    EXPECT_EQ(window->CurrentMatch().toLower().toStdString(), "chooser");
    EXPECT_EQ(text->extraSelections().size(), all.toInt());
    const int first = text->textCursor().position();
    QTest::keyClick(window->SearchBox(), Qt::Key_Return);
    EXPECT_EQ(window->MatchText().toStdString(), "2 of " + all.toStdString());
    EXPECT_GT(text->textCursor().position(), first);
    // From the second match, one step back reaches the first and the next wraps round to the last.
    QTest::keyClick(window->SearchBox(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(window->SearchBox(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(window->MatchText().toStdString(), all.toStdString() + " of " + all.toStdString());
    // The keys are added to the word already in the box, so the search is now for "chooserzz".
    QTest::keyClicks(window->SearchBox(), "zz");
    EXPECT_EQ(window->MatchText().toStdString(), "Not found");
    EXPECT_TRUE(text->extraSelections().isEmpty());

    // Asked again, the one window comes back.
    window->close();
    Main().ShowUserGuide();
    // The same pointer as before: closing the window only hid it.
    EXPECT_EQ(Main().GetHelpWindow(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ProgramWindowsTest, HelpSaysSoWhenTheGuideIsNotInstalled) {
    QTemporaryDir empty;
    Main().SetGuideSearchDir(empty.path());
    Main().ShowUserGuide();
    EXPECT_EQ(m_platform->Messages, std::vector<std::string>{"The user's guide is not installed."});
    // No empty window may be left behind when there is no guide to show.
    EXPECT_EQ(Main().GetHelpWindow(), nullptr);
}

TEST_F(ProgramWindowsTest, AMenuItemPutsItsPromptInTheStatusBar) {
    auto popupOf = [&](const QList<QAction*>& actions, const QString& text) -> QMenu* {
        for (QAction* a : actions)
            if (a->text() == text) return a->menu();
        return nullptr;
    };
    // Searches one menu only, not its submenus, so the item of a submenu is looked up in that
    // submenu.
    auto itemOf = [](QMenu* menu, int id) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->data().toInt() == id) return a;
        return nullptr;
    };
    QMenu* list = popupOf(Main().menuBar()->actions(), "&List");
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(Main().menuBar(), Qt::LeftButton, {},
                      Main().menuBar()->actionGeometry(list->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    // The mouse only rests on the item; nothing is chosen, so the prompt must come from the
    // highlighting alone.
    QTest::mouseMove(list, list->actionGeometry(itemOf(list, ID_SELECT)).center());
    Pump();
    EXPECT_EQ(Main().GetMessage().toStdString(), "Select peals into a new buffer");
    // One Escape closes the popup and the other takes the menu bar out of its active state, so
    // that the click on File starts afresh.
    QTest::keyClick(list, Qt::Key_Escape);
    QTest::keyClick(Main().menuBar(), Qt::Key_Escape);
    Pump();

    // An item of a submenu: File > Import > Zelvor.
    QMenu* file = popupOf(Main().menuBar()->actions(), "&File");
    ASSERT_NE(file, nullptr);
    QTest::mouseClick(Main().menuBar(), Qt::LeftButton, {},
                      Main().menuBar()->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QMenu* import = popupOf(file->actions(), "&Import");
    ASSERT_NE(import, nullptr);
    QTest::mouseMove(file, file->actionGeometry(import->menuAction()).center());
    // The Right key opens the submenu at once, without waiting for the hover delay.
    QTest::keyClick(file, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(import));
    QTest::mouseMove(import, import->actionGeometry(itemOf(import, ID_IMPORT_ZELVOR)).center());
    Pump();
    EXPECT_EQ(Main().GetMessage().toStdString(), "Import peals from a Zelvor file");
}

TEST_F(ProgramWindowsTest, AfterTheThresholdsRangeMessageTheValueBoxTakesTypingAgain) {
    AnalysisThresholds thresholds;
    CThresholdDlg dialog(thresholds);
    bool driven = false;
    WhenDialogOpens([&](TemplateDialog& window) {
        auto stage = [&](std::size_t i) { return window.ControlWidget(kThresholdStageButtons[i]); };
        QLineEdit* value = Edit(window, IDC_THRESHOLD_VALUE);
        ASSERT_TRUE(value && stage(0) && stage(1));
        Click(stage(0));
        TypeInto(value, "5000");
        // Moving on to the next stage checks the value: it is out of range.
        Click(stage(1));
        ASSERT_EQ(m_platform->Messages,
                  std::vector<std::string>{"Please enter an integer between 1 and 1000."});
        EXPECT_EQ(QApplication::focusWidget(), value);
        EXPECT_EQ(value->selectedText().toStdString(), "5000");
        // The selected 5000 is replaced; without the selection the box would not read just "40".
        QTest::keyClicks(value, "40");
        EXPECT_EQ(value->text().toStdString(), "40");
        Click(window.ControlWidget(fw::IDOK));
        driven = true;
    });
    EXPECT_EQ(dialog.DoModal(), fw::DialogResult::Ok);
    ASSERT_TRUE(driven);
    // 40 lies between 1 and 1000, so OK raised no second message.
    EXPECT_EQ(m_platform->Messages.size(), 1u);
    dialog.Apply(thresholds);
    // T is not indexed by a button's place in kThresholdStageButtons: the script clicked only
    // buttons 0 and 1, yet the value belongs at index 4.
    EXPECT_EQ(thresholds.T[4], 40u);
}

}  // namespace
}  // namespace chimelog::gui::test
