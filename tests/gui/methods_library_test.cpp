// The methods chooser's File > Import Methods Library... on the Qt platform: the file
// typed into the file dialog is read into the list, and the status bar gives the summary.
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
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/chimelog_app.h"
#include "app/program_lists.h"
#include "gui/child_window.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "menu_command.h"
#include "methods/method_list.h"
#include "methods/method_names.h"
#include "refdb/choose_doc.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"
#include "support/test_world.h"

namespace chimelog::gui::test {
namespace {

constexpr const char* kLibrary =
    "<collection><methodSet><properties><stage>12</stage><classification>Surprise</classification>"
    "</properties><method id=\"a\"><name>Bristol</name><title>Bristol Surprise Maximus</title>"
    "<performances><firstTowerbellPeal><date>1960-04-09</date></firstTowerbellPeal></performances>"
    "</method></methodSet><methodSet><properties><stage>7</stage><classification/></properties>"
    "<method id=\"b\"><name>Erin</name><title>Erin Triples</title></method></methodSet></collection>\n";

TEST(MethodsLibraryImport, TheMethodsChoosersMenuReadsTheFileTypedIntoTheDialog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString oldDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString libraryPath = dir.filePath("library.xml");
    {
        QFile file(libraryPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kLibrary);
    }
    auto platformOwner = std::make_unique<QtPlatform>(ProgramResources(), dir.filePath("settings.ini"));
    auto appOwner = std::make_unique<CChimelogApp>();
    {
        QtPlatform& platform = *platformOwner;
        CChimelogApp& app = *appOwner;
        ASSERT_TRUE(app.InitInstance());
        QTest::qWait(50);
        chimelog::test::Insert(Methods(), chimelog::test::MakeMethod("Plain", 2, 6));
        app.m_pChooser->OpenChooser(Methods(), "Plain", nullptr, "Method");
        ChildWindow* chooser = platform.GetChildWindow(*app.m_pChooser->GetFrames().front());
        ASSERT_NE(chooser, nullptr);
        MainWindow& main = *platform.GetMainWindow();
        main.GetMdiArea()->setActiveSubWindow(chooser);
        QTest::qWait(50);
        main.RefreshCommandStates();

        QAction* command = MenuCommand(main.menuBar()->actions(), ID_LIST_IMPORT_LIBRARY);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->text(), "Import Methods &Library...");
        EXPECT_TRUE(command->isEnabled());

        // The dialog is modal: type the file's path into its name field once it is up.
        // A loaded machine may take seconds to put the file dialog up and make it active: it
        // is looked for until it is there, and typed into again should the keys have reached
        // it before it took them; after a minute it is cancelled, which fails the test.
        bool typed = false;
        bool driving = false;
        QString title;
        QElapsedTimer waited;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || driving) return;
            if (waited.elapsed() > 60000) return dialog->reject();
            driving = true;
            title = dialog->windowTitle();
            (void)QTest::qWaitForWindowActive(dialog);  // typed into again below if it was not
            QTest::qWait(50);  // the widgets learn of the activation after the window
            if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) {
                name->setFocus();
                name->selectAll();
                QTest::keyClicks(name, libraryPath);
                QTest::keyClick(name, Qt::Key_Return);
                typed = true;
            } else {
                dialog->reject();
            }
            driving = false;
        });
        auto* menu = qobject_cast<QMenu*>(command->parent());
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToHide();
        waited.start();
        poll.start();
        command->trigger();
        QTest::qWait(100);
        poll.stop();
        ASSERT_TRUE(typed);
        EXPECT_EQ(title, "Import Methods Library");

        const std::string log = Methods().FilePath("log");
        EXPECT_EQ(
            main.GetMessage().toStdString(),
            "Imported 2 methods from library.xml: 2 added, 0 updated, 0 not placed; the log is in " + log);
        std::vector<std::string> names;
        for (ItemKey k = Methods().NextKey(0); k != 0 && names.size() < 10; k = Methods().NextKey(k))
            names.push_back(FullName(*Methods().GetMethod(k), true, false));
        EXPECT_EQ(names,
                  (std::vector<std::string>{"Bristol Surprise Maximus", "Erin Triples", "Plain Bob Minor"}));
    }
    appOwner.reset();
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platformOwner.reset();
    QDir::setCurrent(oldDir);
}

}  // namespace
}  // namespace chimelog::gui::test
