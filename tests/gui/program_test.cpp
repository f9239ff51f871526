// The program itself on the Qt platform: what start-up shows, and the commands that are
// grey in every window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "app/chimelog_app.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"

namespace chimelog::gui::test {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_oldDir = QDir::currentPath();
        // The program's data folder is the folder it starts in.
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        m_platform = std::make_unique<QtPlatform>(ProgramResources(), m_dir.filePath("settings.ini"));
        m_app = std::make_unique<CChimelogApp>();
        ASSERT_TRUE(m_app->InitInstance());
        QTest::qWait(50);
    }
    void TearDown() override {
        m_app.reset();
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_platform.reset();
        QDir::setCurrent(m_oldDir);
    }
    MainWindow& Main() { return *m_platform->GetMainWindow(); }
    std::vector<QString> Titles(bool visible) {
        std::vector<QString> titles;
        for (QMdiSubWindow* sub : Main().GetMdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (sub->isVisible() == visible) titles.push_back(sub->windowTitle());
        return titles;
    }
    QAction* Find(const QList<QAction*>& actions, int id) {
        for (QAction* a : actions) {
            if (a->data().toInt() == id && !a->menu()) return a;
            if (a->menu())
                if (QAction* inner = Find(a->menu()->actions(), id)) return inner;
        }
        return nullptr;
    }
    void ShowMenus(const QList<QAction*>& actions) {
        for (QAction* a : actions)
            if (QMenu* menu = a->menu()) {
                emit menu->aboutToShow();
                ShowMenus(menu->actions());
            }
    }

    QTemporaryDir m_dir;
    QString m_oldDir;
    std::unique_ptr<QtPlatform> m_platform;
    std::unique_ptr<CChimelogApp> m_app;
};

TEST_F(ProgramTest, StartUpShowsTheMaximisedMainWindowWithOnlyThePealList) {
    EXPECT_TRUE(Main().isVisible());
    EXPECT_TRUE(Main().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Titles(true), std::vector<QString>{"Peal List"});
    // The two choosers, the analysis and the single peal wait hidden.
    EXPECT_EQ(Titles(false), (std::vector<QString>{"Select", "Select", "Analysis", "Current Peal"}));
    EXPECT_EQ(Main().GetMdiArea()->activeSubWindow()->windowTitle(), "Peal List");
    EXPECT_EQ(Main().windowTitle(), "Chimelog - Peal List");
}

TEST_F(ProgramTest, TheCommandsTheProgramDoesNotOfferAreGreyInTheMenusAndTheToolbar) {
    Main().RefreshCommandStates();
    ShowMenus(Main().menuBar()->actions());
    // The peal book's menus (New is on the toolbar only there).
    for (int id :
         {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, ID_FILE_COMBINE, ID_FILE_MORE}) {
        QAction* item = Find(Main().menuBar()->actions(), id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    // Cut, Paste and Context Help have no handler anywhere.
    for (int id : {ID_FILE_NEW, ID_EDIT_CUT, ID_EDIT_PASTE, ID_FILE_PRINT, ID_CONTEXT_HELP}) {
        QAction* button = Find(Main().GetToolBar()->actions(), id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->isEnabled()) << button->toolTip().toStdString();
    }
    EXPECT_TRUE(Find(Main().GetToolBar()->actions(), ID_FILE_OPEN)->isEnabled());
    EXPECT_TRUE(Find(Main().menuBar()->actions(), ID_ANALYSE)->isEnabled());
}

// File > Import > Performance XML: its file dialog offers the XML files, and the file
// typed into it is imported, with the log beside it.
TEST_F(ProgramTest, ThePerformanceXmlImportOpensItsFileDialogAndImportsTheFileChosen) {
    {
        QFile file(m_dir.filePath("season.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "<performances><performance id=\"P77\"><date>2024-03-02</date>"
            "<title><changes>5040</changes> <method>Plain Bob Major</method></title>"
            "<ringers><ringer bell=\"1\">Ned Orrin</ringer></ringers></performance></performances>");
    }
    Main().RefreshCommandStates();
    ShowMenus(Main().menuBar()->actions());
    QAction* item = Find(Main().menuBar()->actions(), ID_IMPORT_PERFORMANCE_XML);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Performance XML");
    ASSERT_TRUE(item->isEnabled());
    QStringList filters;
    bool driven = false;
    // The command runs from the event loop: the dialog is looked for until it is there.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || driven) return;
        poll.stop();
        filters = dialog->nameFilters();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("season.xml"));
        QTest::keyClick(name, Qt::Key_Return);
        driven = true;
    });
    poll.start();
    item->trigger();
    // A loaded machine may take seconds to put a file dialog up: wait for it, not for a count.
    QElapsedTimer waited;
    waited.start();
    while (!driven && waited.elapsed() < 60000) QTest::qWait(20);
    QTest::qWait(50);
    EXPECT_TRUE(driven);
    EXPECT_EQ(filters, QStringList{QStringLiteral("Performance XML (*.xml)")});
    QFile log(m_dir.filePath("debug.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().startsWith("2024-03-02 "));
}

}  // namespace
}  // namespace chimelog::gui::test
