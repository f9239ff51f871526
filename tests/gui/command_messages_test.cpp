// The program on the Qt platform: a command run from a menu ends with its line in the
// status bar, and the line stays once the menu has closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/chimelog_app.h"
#include "app/program_lists.h"
#include "gui/child_window.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "items/person_list.h"
#include "menu_command.h"
#include "refdb/choose_doc.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"
#include "support/test_world.h"

namespace chimelog::gui::test {
namespace {

TEST(CommandMessages, TheChoosersTableSaysInTheStatusBarWhereTheFileWent) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString oldDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    auto platformOwner = std::make_unique<QtPlatform>(ProgramResources(), dir.filePath("settings.ini"));
    auto appOwner = std::make_unique<CChimelogApp>();
    {
        QtPlatform& platform = *platformOwner;
        CChimelogApp& app = *appOwner;
        ASSERT_TRUE(app.InitInstance());
        QTest::qWait(50);
        chimelog::test::Insert(Persons(), chimelog::test::MakePerson("", "E", "Fairweather"));
        app.m_pChooser->OpenChooser(Persons(), "EF", nullptr, "Person");
        ChildWindow* chooser = platform.GetChildWindow(*app.m_pChooser->GetFrames().front());
        ASSERT_NE(chooser, nullptr);
        MainWindow& main = *platform.GetMainWindow();
        main.GetMdiArea()->setActiveSubWindow(chooser);
        QTest::qWait(50);
        main.RefreshCommandStates();

        QAction* table = MenuCommand(main.menuBar()->actions(), ID_LIST_TABLE);
        ASSERT_NE(table, nullptr);
        auto* menu = qobject_cast<QMenu*>(table->parent());
        ASSERT_NE(menu, nullptr);
        // As a click on the item does: the menu closes, then the command runs.
        emit menu->aboutToHide();
        table->trigger();
        QTest::qWait(100);
        const std::string csv = Persons().FilePath("csv");
        EXPECT_EQ(main.GetMessage().toStdString(), "Table of persons written to " + csv);
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(csv)));
    }
    // The windows the program leaves go while the platform that made them is still there.
    appOwner.reset();
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platformOwner.reset();
    QDir::setCurrent(oldDir);
}

}  // namespace
}  // namespace chimelog::gui::test
