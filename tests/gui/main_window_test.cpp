// The Qt platform with a tiny program on it: start-up, the bars and menus and their
// command states, the accelerators, a dialog from its template, and a chooser's answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "framework/mdi_child_wnd.h"
#include "gui/child_window.h"
#include "gui/main_window.h"
#include "gui/template_dialog.h"
#include "gui/text_conversion.h"
#include "gui/view_widget.h"
#include "resources/command_ids.h"
#include "tiny_app.h"

namespace chimelog::gui::test {
namespace {

// Gives each test a settings directory, a platform and a running program of its own, so that
// recent files, recorded messages and window states don't pass from one test to the next. The
// helpers look windows and actions up anew at each call, because menus and child windows can
// change while a test runs.
class GuiTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so the tests may use the
    // platform and the program without checking them. The platform is made first because the
    // program's windows are made on it.
    void SetUp() override {
        ASSERT_TRUE(m_settingsDir.isValid());
        m_platform = std::make_unique<TestPlatform>(m_settingsDir.filePath("settings.ini"));
        m_app = std::make_unique<TinyApp>();
        ASSERT_TRUE(m_app->InitInstance());
        // Lets the events that start-up posted run out, so that a test begins with the windows
        // shown and activated.
        Pump();
    }
    // Undoes SetUp in reverse. The program goes first, and the pump runs the deletions it posted
    // while the platform is still there; the last line runs those that the platform's own end may
    // post.
    void TearDown() override {
        m_app.reset();
        Pump();
        m_platform.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Brings the windows to rest after an input or a command. processEvents alone leaves deferred
    // deletions waiting when no event loop is running, so they are sent separately. Handling one
    // event can post another, hence several rounds, and the short wait at the end gives brief
    // timers their turn.
    static void Pump() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QTest::qWait(20);
    }
    MainWindow& Main() { return *m_platform->GetMainWindow(); }
    QMdiArea& Area() { return *Main().GetMdiArea(); }
    // Titles in the order the windows were made, whatever their stacking. Hidden windows are left
    // out, though they stay in the area.
    std::vector<QString> VisibleTitles() {
        std::vector<QString> titles;
        for (QMdiSubWindow* sub : Area().subWindowList(QMdiArea::CreationOrder))
            if (sub->isVisible()) titles.push_back(sub->windowTitle());
        return titles;
    }
    // The document must have a frame and that frame a child window, since both are dereferenced.
    // Only the first frame is looked at.
    ChildWindow& WindowOf(fw::Document& doc) { return *m_platform->GetChildWindow(*doc.GetFrames().front()); }
    // An action carries its command id as its data. An action without data reads as 0 and so
    // matches no command with another id; null means that the toolbar lacks the command.
    QAction* ToolbarAction(int id) {
        for (QAction* a : Main().GetToolBar()->actions())
            if (a->data().toInt() == id) return a;
        return nullptr;
    }
    // The title must include its ampersand, as in "&File". A command that sits straight on the bar
    // has no menu, so its title gives null as well.
    QMenu* MenuTitled(const QString& title) {
        for (QAction* a : Main().menuBar()->actions())
            if (a->text() == title) return a->menu();
        return nullptr;
    }
    // Looks only at the menu's own items and doesn't go down into submenus.
    QAction* MenuAction(QMenu* menu, int id) {
        for (QAction* a : menu->actions())
            if (a->data().toInt() == id) return a;
        return nullptr;
    }
    // The colour in the middle of a line of a list view, near its right edge.
    QColor LineColour(ChildWindow& window, int line) {
        ViewWidget* view = window.GetViewWidget();
        // The viewport is drawn into an image, so the test sees what the view really paints and
        // not just what the document holds as current.
        QImage image = view->viewport()->grab().toImage();
        const int height = view->fontMetrics().lineSpacing();
        return image.pixelColor(image.width() - 12, ViewWidget::kMargin + line * height + height / 2);
    }

    // The chooser on the names: Adams, Baker, Brown, Carter, then Zed a to Zed t (keys 5
    // to 24), at Zed f.
    void OpenLongChooser() {
        // One letter for each round: 0 gives "Zed a" and 19 gives "Zed t".
        for (int i = 0; i < 20; ++i) m_app->m_names->Add("Zed " + std::string(1, static_cast<char>('a' + i)));
        // The text "Zed f" decides where the chooser opens, and the requester is the one that gets
        // the answer.
        m_app->m_pChooser->OpenChooser(*m_app->m_names, "Zed f", &m_app->m_requester, "Name");
        Pump();
    }
    ViewWidget& ChooserView() { return *WindowOf(*m_app->m_pChooser).GetViewWidget(); }
    ItemKey ChooserCurrent() { return m_app->m_pChooser->m_nCurrent; }
    // The middle of the line-th line drawn (0 the first).
    QPoint Line(int line) {
        // Uses the same line height and margin as LineColour, so a click lands in the middle of
        // the line and not on the border between two. The result is in the viewport's coordinates,
        // which is why the tests click on the viewport and not on the view.
        const int height = ChooserView().fontMetrics().lineSpacing();
        return {40, ViewWidget::kMargin + line * height + height / 2};
    }

    // Members are destroyed from the last to the first, so the directory is removed only after the
    // program and the platform are gone.
    QTemporaryDir m_settingsDir;
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<TinyApp> m_app;
};

TEST_F(GuiTest, StartUpShowsTheMaximisedMainWindowWithOnlyThePealList) {
    EXPECT_TRUE(Main().isVisible());
    EXPECT_TRUE(Main().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Main().windowTitle(), "Chimelog - Peal List");
    EXPECT_EQ(VisibleTitles(), std::vector<QString>{"Peal List"});
    // subWindowList counts hidden windows too, which VisibleTitles leaves out: three exist and one
    // is seen.
    EXPECT_EQ(Area().subWindowList().size(), 3);  // the chooser and the standing window exist, hidden
    EXPECT_EQ(Area().activeSubWindow(), &WindowOf(*m_app->m_pList));

    std::vector<QString> menus;
    for (QAction* a : Main().menuBar()->actions()) menus.push_back(a->text());
    EXPECT_EQ(menus, (std::vector<QString>{"&File", "&Edit", "&Peal", "&Next", "P&rint", "&Window"}));
    EXPECT_EQ(Main().GetMessage(), "Ready");
    // The indicators are found by their object names, so renaming one of those widgets fails here.
    for (const char* name : {"CAP", "NUM", "SCRL"})
        EXPECT_NE(Main().findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(GuiTest, TheCurrentLineIsMarkedAndTheKeysOfTheTableMoveIt) {
    ChildWindow& list = WindowOf(*m_app->m_pList);
    const QColor highlight = list.palette().color(QPalette::Highlight);
    EXPECT_EQ(LineColour(list, 0), highlight);
    EXPECT_NE(LineColour(list, 1), highlight);

    // The key goes to the view inside the child window, which is the widget that handles it.
    QTest::keyClick(list.GetViewWidget(), Qt::Key_Down);
    Pump();
    EXPECT_EQ(m_app->m_pList->m_nCurrent, 1);
    // Both lines are checked, because the old mark must be painted over as well as the new one
    // drawn.
    EXPECT_NE(LineColour(list, 0), highlight);
    EXPECT_EQ(LineColour(list, 1), highlight);

    QTest::keyClick(list.GetViewWidget(), Qt::Key_Up);
    Pump();
    EXPECT_EQ(m_app->m_pList->m_nCurrent, 0);
}

TEST_F(GuiTest, CommandsWithoutAWayToRunAreGreyInTheToolbarAndTheMenus) {
    // Brings the states up to date at once, so the checks don't depend on when the window would
    // next do so by itself.
    Main().RefreshCommandStates();
    // New: its update handler always disables it; Cut, Copy and Paste: no handler anywhere.
    for (int id : {ID_FILE_NEW, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_CHOOSE})
        EXPECT_FALSE(ToolbarAction(id)->isEnabled()) << id;
    for (int id : {ID_FILE_OPEN, ID_BACK, ID_FORWARD}) EXPECT_TRUE(ToolbarAction(id)->isEnabled()) << id;
    EXPECT_FALSE(ToolbarAction(ID_FILE_NEW)->icon().isNull());
    EXPECT_EQ(ToolbarAction(ID_FILE_OPEN)->toolTip(), "Open");
    EXPECT_EQ(ToolbarAction(ID_FILE_OPEN)->statusTip(), "Open an existing document");

    QMenu* file = MenuTitled("&File");
    QMenu* edit = MenuTitled("&Edit");
    ASSERT_TRUE(file && edit);
    // Sends the signal that Qt emits just before a menu opens, on which the items' states are
    // refreshed. Nothing pops up, so the test isn't held in a menu's event loop.
    emit file->aboutToShow();
    emit edit->aboutToShow();
    EXPECT_FALSE(MenuAction(file, ID_FILE_NEW)->isEnabled());
    EXPECT_TRUE(MenuAction(file, ID_FILE_OPEN)->isEnabled());
    EXPECT_FALSE(MenuAction(edit, ID_EDIT_CUT)->isEnabled());
    EXPECT_FALSE(MenuAction(edit, ID_EDIT_PASTE)->isEnabled());
    // Qt shows what follows the tab as the shortcut, in a column of its own.
    EXPECT_EQ(MenuAction(file, ID_FILE_OPEN)->text(), "&Open...\tCtrl+O");
    // Commands straight on the menu bar.
    std::map<QString, bool> bar;
    for (QAction* a : Main().menuBar()->actions()) bar[a->text()] = a->isEnabled();
    EXPECT_TRUE(bar["&Next"]);
    EXPECT_FALSE(bar["P&rint"]);
}

TEST_F(GuiTest, TheRecentFilesAreKeptInTheSettingsAndListedInTheMenu) {
    m_app->m_pList->GetFrames().front()->ShowWindow(fw::ShowCommand::Hide);  // the frame's own menu
    Pump();
    // Fetched only after the list is hidden and the events have run, because the menu bar changes
    // with the active window and an earlier pointer could belong to the other set of menus.
    QMenu* file = MenuTitled("&File");
    ASSERT_TRUE(file);
    emit file->aboutToShow();
    // With no recent files the first entry stays as a grey placeholder and the others are hidden.
    EXPECT_EQ(MenuAction(file, ID_FILE_MRU_FILE1)->text(), "Recent File");
    EXPECT_FALSE(MenuAction(file, ID_FILE_MRU_FILE1)->isEnabled());
    EXPECT_FALSE(MenuAction(file, ID_FILE_MRU_FILE2)->isVisible());

    // The newest file comes first: tower is added, then hand, so hand takes number 1 and moves
    // tower to number 2.
    m_app->AddToRecentFileList("/books/tower.cg3");
    m_app->AddToRecentFileList("/books/hand.cg3");
    // The entries are filled in when the menu is about to show, so the signal is needed again
    // after the list has changed.
    emit file->aboutToShow();
    EXPECT_EQ(MenuAction(file, ID_FILE_MRU_FILE1)->text(), "&1 /books/hand.cg3");
    EXPECT_EQ(MenuAction(file, ID_FILE_MRU_FILE2)->text(), "&2 /books/tower.cg3");
    EXPECT_FALSE(MenuAction(file, ID_FILE_MRU_FILE3)->isVisible());

    // Reads the same file through a separate QSettings object, which checks the key names as well
    // as the values.
    QSettings settings(m_settingsDir.filePath("settings.ini"), QSettings::IniFormat);
    EXPECT_EQ(settings.value("Recent File List/File1").toString(), "/books/hand.cg3");
    EXPECT_EQ(m_platform->LoadRecentFiles(),
              (std::vector<std::string>{"/books/hand.cg3", "/books/tower.cg3"}));
}

TEST_F(GuiTest, ADialogFromItsTemplateTakesInputAndRefusesTextOverItsLimit) {
    // A failed ASSERT inside the lambda only leaves the lambda, and the test itself goes on. The
    // flag is set on the last line, so it shows that every step was reached.
    bool driven = false;
    // The dialog is modal and the command returns only when it closes. The timer is therefore set
    // beforehand and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Focus and typed keys depend on the dialog being the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTest::qWait(50);  // the widgets learn of the activation after the window
        EXPECT_EQ(dialog->windowTitle(), "Ringer");
        auto* name = qobject_cast<QLineEdit*>(dialog->ControlWidget(IDC_NAME));
        auto* conductor = qobject_cast<QCheckBox*>(dialog->ControlWidget(IDC_CONDUCTOR));
        auto* treble = qobject_cast<QRadioButton*>(dialog->ControlWidget(IDC_TREBLE));
        auto* tenor = qobject_cast<QRadioButton*>(dialog->ControlWidget(IDC_TENOR));
        auto* stage = qobject_cast<QComboBox*>(dialog->ControlWidget(IDC_STAGE));
        auto* footnote = qobject_cast<QPlainTextEdit*>(dialog->ControlWidget(IDC_FOOTNOTE));
        auto* ok = qobject_cast<QAbstractButton*>(dialog->ControlWidget(IDOK));
        // One check for all the casts: a control that is missing, or of another widget class than
        // its template calls for, gives null.
        ASSERT_TRUE(name && conductor && treble && tenor && stage && footnote && ok);
        EXPECT_EQ(qobject_cast<QGroupBox*>(tenor->parentWidget())->title(), "Bell");
        EXPECT_TRUE(treble->isChecked());
        EXPECT_EQ(stage->count(), 3);

        // The edit stops at its limit while typing.
        QTest::keyClicks(name, "Hannah Bellamy");
        // The limit is 8 characters: "Hannah" is 6, the space is the 7th and "B" the 8th; the rest
        // of the typing is dropped.
        EXPECT_EQ(name->text(), "Hannah B");
        // A box or button takes clicks on its mark and label, near its left end.
        auto clickLabel = [](QWidget* w) {
            // The default click point is the widget's centre, which can lie to the right of a
            // short label, where a click has no effect.
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        };
        clickLabel(conductor);
        clickLabel(tenor);
        EXPECT_TRUE(tenor->isChecked());
        // The two buttons exclude each other, so choosing the tenor must release the treble that
        // the dialog opened with.
        EXPECT_FALSE(treble->isChecked());
        // Two steps down lead to the last of the three stages.
        QTest::keyClick(stage, Qt::Key_Down);
        QTest::keyClick(stage, Qt::Key_Down);
        EXPECT_EQ(stage->currentText(), "Major");
        EXPECT_TRUE(conductor->isChecked());

        // A footnote over the dialog's own limit is refused with the message, and the
        // focus goes back to it.
        footnote->setFocus();
        // This text has 25 characters, over the limit of 20. Unlike the name, it can be typed in
        // full and is only measured when OK is pressed.
        QTest::keyClicks(footnote, "Rung for a birthday party");
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        // The test's platform records the message, so it can be compared here without a second
        // modal window to answer.
        EXPECT_EQ(m_platform->Messages, std::vector<std::string>{"Enter no more than 20 characters."});
        EXPECT_EQ(QApplication::focusWidget(), footnote);

        // With everything selected, the typing replaces the long text. "Birthday" has 8
        // characters, so the second OK goes through.
        footnote->selectAll();
        QTest::keyClicks(footnote, "Birthday");
        QTest::mouseClick(ok, Qt::LeftButton);
        driven = true;
    });
    // Blocks until the lambda above has closed the dialog; the checks below see the finished
    // result.
    ASSERT_TRUE(m_app->DispatchCommand(ID_RINGER_DIALOG));
    EXPECT_TRUE(driven);
    // The record is made from what the dialog handed back: it has the name as cut to its limit and
    // the second footnote, not the refused one.
    EXPECT_EQ(m_app->m_lastRinger, "Hannah B|1|2|1|Birthday");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(GuiTest, ADialogKeepsItsMembersOnCancelAndEscape) {
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Changes a field first, so that a dialog which copied its controls back on Escape would
        // be found out.
        QTest::keyClicks(dialog->ControlWidget(IDC_NAME), "Nobody");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Set before the command runs, and the timer's steps only come once the dialog is up. The
    // command still counts as handled when its dialog is cancelled.
    m_app->m_lastRinger = "unchanged";
    ASSERT_TRUE(m_app->DispatchCommand(ID_RINGER_DIALOG));
    EXPECT_EQ(m_app->m_lastRinger, "unchanged");
}

TEST_F(GuiTest, AChooserOpenedByACommandHandsItsChoiceBack) {
    QMenu* peal = MenuTitled("&Peal");
    ASSERT_TRUE(peal);
    // Runs the command through its menu item, the way a user would start it.
    MenuAction(peal, ID_OPEN_CHOOSER)->trigger();
    Pump();
    ChildWindow& chooser = WindowOf(*m_app->m_pChooser);
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(chooser.windowTitle(), "Select Name");
    // The question takes the activation and the keys, and its Choose is live at once.
    EXPECT_EQ(Area().activeSubWindow(), &chooser);
    // In stacking order the last window is the topmost.
    EXPECT_EQ(Area().subWindowList(QMdiArea::StackingOrder).back(), &chooser);
    // The framework keeps its own idea of the active frame, and it must agree with Qt's, or
    // commands would go to the wrong document.
    EXPECT_EQ(m_app->GetMainWnd()->MDIGetActive(), m_app->m_pChooser->GetFrames().front());
    EXPECT_EQ(QApplication::focusWidget(), chooser.GetViewWidget());
    Main().RefreshCommandStates();
    EXPECT_TRUE(ToolbarAction(ID_CHOOSE)->isEnabled());

    // The user steps on one entry and presses Enter, where the focus is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    Pump();
    // The list behind the chooser must not have moved with the key.
    EXPECT_EQ(m_app->m_pList->m_nCurrent, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();

    // Exactly one answer: the chooser opened at Baker (key 2) and one step down made it Brown (key
    // 3).
    EXPECT_EQ(m_app->m_requester.Answers, std::vector<ItemKey>{3});  // Brown, after Baker
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(Area().activeSubWindow(), &WindowOf(*m_app->m_pList));
}

TEST_F(GuiTest, ClosingAStandingWindowHidesItAndClosingTheMainWindowEndsTheProgram) {
    // The frame outlives the closing of its window, so this pointer is still good for the checks
    // below.
    fw::FrameWnd* standing = m_app->m_pStanding->GetFrames().front();
    standing->ShowWindow(fw::ShowCommand::Show);
    Pump();
    ChildWindow& window = WindowOf(*m_app->m_pStanding);
    EXPECT_TRUE(window.isVisible());
    window.close();
    Pump();
    // Qt's window and the framework's frame each keep a visible state, and closing through Qt must
    // reach both.
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(standing->IsVisible());
    EXPECT_EQ(m_app->m_pStanding->GetFrames().size(), 1u);

    Main().close();
    EXPECT_TRUE(m_app->IsQuitting());
}

TEST_F(GuiTest, AChoosersLineIsMadeCurrentByAClickAndChosenByADoubleClick) {
    OpenLongChooser();
    // Zed f (key 10) is current, drawn below the five entries before it.
    ASSERT_EQ(ChooserCurrent(), 10u);
    QTest::mouseClick(ChooserView().viewport(), Qt::LeftButton, {}, Line(2));
    Pump();
    EXPECT_EQ(ChooserCurrent(), 7u);  // Zed c
    // A single click only moves the current line; it gives no answer and leaves the chooser open.
    EXPECT_TRUE(m_app->m_requester.Answers.empty());
    EXPECT_TRUE(ChooserView().isVisible());

    // The lines are drawn again around Zed c: Baker, Brown, Carter, Zed a, Zed b, Zed c...
    QTest::mouseDClick(ChooserView().viewport(), Qt::LeftButton, {}, Line(2));
    Pump();
    EXPECT_EQ(m_app->m_requester.Answers, std::vector<ItemKey>{4});  // Carter
    EXPECT_FALSE(ChooserView().isVisible());
}

TEST_F(GuiTest, AChoosersClickBelowItsLastLineChangesNothing) {
    OpenLongChooser();
    // 24 entries and the header: every line of the ring's 25 is drawn but one.
    QTest::mouseClick(ChooserView().viewport(), Qt::LeftButton, {}, Line(30));
    Pump();
    // A click that was wrongly held to the last line drawn would change the current key.
    EXPECT_EQ(ChooserCurrent(), 10u);
}

TEST_F(GuiTest, AChoosersScrollBarShowsAndSetsThePlaceInTheListAndKeepsTheRing) {
    OpenLongChooser();
    QScrollBar* bar = ChooserView().verticalScrollBar();
    EXPECT_EQ(bar->minimum(), 0);
    // 24 entries have the places 0 to 23. The names are in the order of their keys, so an entry's
    // place is its key less one, and Zed f (key 10) stands at 9.
    EXPECT_EQ(bar->maximum(), 23);
    EXPECT_EQ(bar->value(), 9);
    EXPECT_TRUE(bar->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    Pump();
    EXPECT_EQ(bar->value(), 10);

    // The user drags the slider to the foot of the bar: the last entry is current.
    QStyleOptionSlider option;
    // The option is filled in by hand because the bar's own initStyleOption is protected. The
    // style needs the range, the value and the page step to work out where the slider is and how
    // long.
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect handle =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    // The press must hit the slider itself, since a press beside it would page instead of starting
    // a drag.
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    QTest::mouseMove(bar, QPoint(handle.center().x(), bar->height() - 1));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(handle.center().x(), bar->height() - 1));
    Pump();
    // One step back from the header, key 0, goes round to the last entry.
    EXPECT_EQ(ChooserCurrent(), m_app->m_names->PrevKey(0, 1));
    EXPECT_EQ(bar->value(), 23);
    // Forward from the last goes round through the header (shown at the top) to the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    Pump();
    // Key 0 is the header. It has no place of its own on the bar, so it shares 0 with the first
    // entry, and the bar stays still in the next step while the current key changes.
    EXPECT_EQ(ChooserCurrent(), 0u);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    Pump();
    EXPECT_EQ(ChooserCurrent(), 1u);
    EXPECT_EQ(bar->value(), 0);

    // A click in the bar below the slider pages on, as Page Forward does.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() * 3 / 4));
    Pump();
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(ChooserCurrent(), m_app->m_names->NextKey(m_app->m_names->FirstKey(), 10));
}

// Needs no window or program, so it runs without the fixture.
TEST(TextConversion, TextsCrossAsUtf8InNfc) {
    // Written with escapes here and as plain letters in the next line, so the two spellings check
    // each other. The letters take two bytes each in UTF-8 and the euro sign three.
    const std::string names = "Zo\u00eb Bront\u00eb, \u0141ukasz \u0106wik, \u0418\u0432\u0430\u043d, \u20ac";
    EXPECT_EQ(ToQString(names), QString::fromUtf8("Zoë Brontë, Łukasz Ćwik, Иван, €"));
    EXPECT_EQ(ToBytes(ToQString(names)), names);
    std::string ascii;
    // Every ASCII character except the zero byte, control characters included, must come back
    // unchanged.
    for (int b = 1; b < 128; ++b) ascii.push_back(static_cast<char>(b));
    EXPECT_EQ(ToBytes(ToQString(ascii)), ascii);
    // A decomposed letter typed or pasted becomes the composed one the lists keep.
    EXPECT_EQ(ToBytes(QString::fromUtf8("Zoe\u0308")), "Zo\u00eb");
}

}  // namespace
}  // namespace chimelog::gui::test
