// The peal book's windows in the program on the Qt platform, worked through real widget
// events: clicks, double-clicks and the scroll bar of the peal list, the status pane and
// the unsaved-changes mark, a minimised single-peal window, Cascade, the About box's icon,
// and books whose folders are named outside ASCII.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/chimelog_app.h"
#include "app/program_lists.h"
#include "book/chimelog_doc.h"
#include "book/chimelog_view.h"
#include "book/peal_doc.h"
#include "formats/list_line.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "framework/frame_wnd.h"
#include "gui/child_window.h"
#include "gui/main_window.h"
#include "gui/qt_canvas.h"
#include "gui/qt_platform.h"
#include "gui/system_path.h"
#include "gui/view_widget.h"
#include "items/tower.h"
#include "peals/peal_file.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"
#include "support/test_world.h"

namespace chimelog::gui::test {
namespace {

class BookWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        m_platform = std::make_unique<QtPlatform>(ProgramResources(), m_dir.filePath("settings.ini"));
        StartApp();
    }
    void TearDown() override {
        m_app.reset();
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_platform.reset();
        QDir::setCurrent(m_oldDir);
    }
    void StartApp(const std::string& commandLine = {}) {
        m_app.reset();
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Each run numbers its peal-list windows from buffer 1.
        m_app = std::make_unique<CChimelogApp>();
        m_app->m_strCommandLine = commandLine;
        ASSERT_TRUE(m_app->InitInstance());
        Pump();
    }
    static void Pump(int ms = 30) {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QTest::qWait(ms);
    }
    // A peal file of count peals on successive days, written where the system names path.
    static void WriteBook(const QString& path, int count, ItemKey tower = 0) {
        fw::File f(QFile::encodeName(path).toStdString(), fw::File::modeWrite | fw::File::modeCreate);
        fw::Archive ar(f, fw::Archive::store);
        for (int i = 0; i < count; ++i) {
            CPeal p;
            p.m_date = 140000 + i;
            p.m_nTower = tower;
            p.m_nNumber = static_cast<std::uint32_t>(i + 1);
            p.Exchange(ar, false);
        }
        ar.Close();
    }
    static int PealsIn(const QString& path) {
        fw::File f(QFile::encodeName(path).toStdString(), fw::File::modeRead);
        fw::Archive ar(f, fw::Archive::load);
        int count = 0;
        ReadPealFile(ar, false, [&](std::unique_ptr<CPeal>) { ++count; });
        return count;
    }
    // Does what the user does (a command, a double-click) and answers the modal window it
    // opens with act, from inside that window's own event loop. A message box after that
    // is recorded and closed. A window that act left open (a failed check, a dialog that
    // would not take its answer) fails the test and is closed after a while, so that the
    // test ends rather than waiting on it for ever.
    void Answering(const std::function<void()>& action, const std::function<void(QWidget&)>& act) {
        bool answered = false;
        QPointer<QWidget> acted;
        QElapsedTimer since;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (!answered) {
                answered = true;
                acted = modal;
                since.start();
                act(*modal);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                m_messages.push_back(box->text());
                box->accept();
            } else if (modal == acted && since.elapsed() > 30000) {
                ADD_FAILURE() << "the window \"" << modal->windowTitle().toStdString()
                              << "\" stayed open after it was answered";
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            }
        });
        poll.start(20);
        action();
        // A loaded machine may take seconds to put a file dialog up: wait for it, not for a count.
        QElapsedTimer waited;
        waited.start();
        while (!answered && waited.elapsed() < 60000) Pump(10);
        Pump(100);
        EXPECT_TRUE(answered) << "no modal window opened";
    }
    void RunAnswering(int id, const std::function<void(QWidget&)>& act) {
        Answering([&] { Main().PostCommand(id); }, act);
    }
    // A command that should open no window: one that does fails the test and is closed.
    void Run(int id) {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            ADD_FAILURE() << "command " << id << " opened \"" << modal->windowTitle().toStdString() << "\"";
            if (auto* box = qobject_cast<QMessageBox*>(modal)) m_messages.push_back(box->text());
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
        poll.start(20);
        Main().PostCommand(id);
        Pump();
    }
    void OpenThroughTheDialog(const QString& path) {
        RunAnswering(ID_FILE_OPEN, [&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            // The path goes into the name field as the user types it. selectFile() leaves the
            // field alone once it has the focus, which a loaded machine may already have given it.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(path);
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    MainWindow& Main() { return *m_platform->GetMainWindow(); }
    CChimelogDoc& Book() { return *m_app->m_pDoc; }
    ChildWindow& BookWindow() { return *m_platform->GetChildWindow(*Book().GetFrames().front()); }
    ViewWidget& List() { return *BookWindow().GetViewWidget(); }
    static int LineSpacing() { return QFontMetrics(QtCanvas::FixedPitchFont()).lineSpacing(); }
    // The middle of a line of the list, in the widget's viewport.
    static QPoint LinePoint(int line) {
        return {40, ViewWidget::kMargin + line * LineSpacing() + LineSpacing() / 2};
    }
    int WholeLines() { return (List().viewport()->height() - 2 * ViewWidget::kMargin) / LineSpacing(); }
    QString PealPane() {
        Main().RefreshCommandStates();
        auto* pane = Main().statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(ID_INDICATOR_PEAL));
        return pane ? pane->text() : QStringLiteral("(no pane)");
    }

    QTemporaryDir m_dir;
    QString m_oldDir;
    std::unique_ptr<QtPlatform> m_platform;
    std::unique_ptr<CChimelogApp> m_app;
    std::vector<QString> m_messages;
};

TEST_F(BookWindows, AClickMakesALineCurrentADoubleClickOpensItsMainDetailsAndTheListFillsItsWindow) {
    WriteBook(m_dir.filePath("book.cg3"), 200);
    ASSERT_TRUE(m_app->OpenDocumentFile(PathToBytes(m_dir.filePath("book.cg3"))));
    Pump();
    ASSERT_EQ(Book().CurrentNode(), 200u);
    const int lines = WholeLines();
    ASSERT_GT(lines, 10);
    // On the last peal the window is full: the first line is lines - 1 peals before it.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, LinePoint(0));
    Pump();
    const NodeNumber first = 200 - static_cast<NodeNumber>(lines) + 1;
    EXPECT_EQ(Book().CurrentNode(), first);
    // Five lines above the current one now, so the third line is two before it.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, LinePoint(2));
    Pump();
    EXPECT_EQ(Book().CurrentNode(), first - 3);
    EXPECT_EQ(m_app->m_pPealDoc->m_pPeal, Book().PealOf(first - 3));

    QString caption;
    NodeNumber edited = 0;
    Answering([&] { QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, LinePoint(7)); },
              [&](QWidget& modal) {
                  caption = modal.windowTitle();
                  edited = Book().CurrentNode();
                  static_cast<QDialog&>(modal).reject();
              });
    EXPECT_EQ(caption, "Peal Details");
    EXPECT_EQ(edited, first - 1);
}

TEST_F(BookWindows, TheScrollBarShowsAndSetsThePlaceAndThePaneSaysIt) {
    WriteBook(m_dir.filePath("book.cg3"), 120);
    ASSERT_TRUE(m_app->OpenDocumentFile(PathToBytes(m_dir.filePath("book.cg3"))));
    Pump();
    QScrollBar* bar = List().verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 119);
    EXPECT_EQ(bar->value(), 119);
    EXPECT_EQ(PealPane(), QString::fromUtf8("Peal 120 of 120 \u00B7 Buffer 1 (of 1)"));
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    Pump();
    EXPECT_EQ(Book().CurrentNode(), 1u);
    EXPECT_EQ(PealPane(), QString::fromUtf8("Peal 1 of 120 \u00B7 Buffer 1 (of 1)"));
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    Pump();
    EXPECT_EQ(Book().CurrentNode(), 1u + static_cast<NodeNumber>(bar->pageStep()));
    // The keys move the bar with the current peal.
    QTest::keyClick(List().viewport(), Qt::Key_End);
    Pump();
    EXPECT_EQ(bar->value(), 119);
    Run(ID_TRANSFER);
    EXPECT_EQ(bar->maximum(), 118);
    EXPECT_EQ(PealPane(), QString::fromUtf8("Peal 119 of 119 \u00B7 Buffer 1 (of 2)"));
}

TEST_F(BookWindows, AMinimisedSinglePealWindowComesBackWithoutTakingTheKeys) {
    WriteBook(m_dir.filePath("book.cg3"), 10);
    ASSERT_TRUE(m_app->OpenDocumentFile(PathToBytes(m_dir.filePath("book.cg3"))));
    Pump();
    ChildWindow& peal = *m_platform->GetChildWindow(*m_app->m_pPealDoc->GetPealFrame());
    ASSERT_TRUE(peal.isVisible());
    peal.showMinimized();
    Main().GetMdiArea()->setActiveSubWindow(&BookWindow());
    Pump();
    ASSERT_TRUE(peal.isMinimized());
    QTest::keyClick(List().viewport(), Qt::Key_Up);
    Pump();
    EXPECT_EQ(Book().CurrentNode(), 9u);
    EXPECT_FALSE(peal.isMinimized());
    EXPECT_TRUE(peal.isVisible());
    EXPECT_EQ(Main().GetMdiArea()->activeSubWindow(), &BookWindow());
    EXPECT_TRUE(peal.windowTitle().startsWith("No 9 (")) << peal.windowTitle().toStdString();
}

TEST_F(BookWindows, TheTitlesCarryTheUnsavedChangesMarkWhileTheBookIsModified) {
    const QString path = m_dir.filePath("book.cg3");
    WriteBook(path, 5);
    ASSERT_TRUE(m_app->OpenDocumentFile(PathToBytes(path)));
    Pump();
    Main().RefreshCommandStates();
    EXPECT_FALSE(BookWindow().isWindowModified());
    EXPECT_EQ(BookWindow().windowTitle(), "book.cg3");
    Run(ID_DELETE);
    Main().RefreshCommandStates();
    EXPECT_TRUE(BookWindow().isWindowModified());
    EXPECT_EQ(BookWindow().windowTitle(), "book.cg3[*]");
    EXPECT_TRUE(Main().isWindowModified());
    EXPECT_TRUE(Main().windowTitle().endsWith("[*]"));
    Run(ID_FILE_SAVE);
    Main().RefreshCommandStates();
    EXPECT_FALSE(BookWindow().isWindowModified());
    EXPECT_FALSE(Main().isWindowModified());
    EXPECT_EQ(BookWindow().windowTitle(), "book.cg3");
}

TEST_F(BookWindows, CascadeKeepsEveryListWindowWideEnoughForAWholeLine) {
    chimelog::test::Put(
        Towers(),
        chimelog::test::MakeTower(
            {.place = "Great Snoring under Longsdale-on-the-Marsh, St Botolph-without-Aldersgate"}),
        1);
    WriteBook(m_dir.filePath("book.cg3"), 30, 1);
    ASSERT_TRUE(m_app->OpenDocumentFile(PathToBytes(m_dir.filePath("book.cg3"))));
    Pump();
    // A second window on a buffer of its own, and the single-peal window.
    Run(ID_TRANSFER);
    Run(ID_WINDOW_NEW);
    Main().showNormal();
    Main().resize(1000, 600);
    Pump();
    Run(ID_WINDOW_CASCADE);
    Pump();
    const int line =
        QFontMetrics(QtCanvas::FixedPitchFont())
            .horizontalAdvance(QString::fromStdString(ListLineText(Lists(), *Book().PealOf(30), true)));
    int lists = 0;
    for (QMdiSubWindow* sub : Main().GetMdiArea()->subWindowList()) {
        auto* child = qobject_cast<ChildWindow*>(sub);
        if (!child || !sub->isVisible() || child->GetFrame()->GetOwnerDocument() != &Book()) continue;
        ++lists;
        EXPECT_GE(child->GetViewWidget()->viewport()->width() - 2 * ViewWidget::kMargin, line)
            << sub->windowTitle().toStdString();
        EXPECT_LE(sub->geometry().right(), Main().GetMdiArea()->viewport()->width());
    }
    EXPECT_EQ(lists, 2);
}

TEST_F(BookWindows, TheAboutBoxShowsTheProgramsIcon) {
    bool icon = false;
    RunAnswering(ID_APP_ABOUT, [&](QWidget& modal) {
        EXPECT_EQ(modal.windowTitle(), "About Chimelog");
        for (QLabel* label : modal.findChildren<QLabel*>())
            if (!label->pixmap().isNull()) icon = true;
        static_cast<QDialog&>(modal).accept();
    });
    EXPECT_TRUE(icon);
}

// Folders named in letters outside ASCII: the file dialog's answer, Save, the recent files,
// the command line and the messages that name the file all reach the same file.
TEST_F(BookWindows, BooksInFoldersNamedOutsideAsciiOpenSaveAndReopen) {
    for (const QString& folder :
         {QString::fromUtf8("Zo\u00EB"), QString::fromUtf8("\u0418\u0432\u0430\u043D")}) {
        SCOPED_TRACE(folder.toStdString());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(folder));
        const QString path = QDir(m_dir.filePath(folder)).filePath(folder + ".cg3");
        WriteBook(path, 4);

        OpenThroughTheDialog(path);
        ASSERT_TRUE(m_messages.empty()) << m_messages.front().toStdString();
        ASSERT_EQ(Book().m_nCount, 4u);
        EXPECT_EQ(BookWindow().windowTitle(), folder + ".cg3");
        Run(ID_DELETE);
        Run(ID_FILE_SAVE);
        EXPECT_FALSE(Book().IsModified());
        EXPECT_EQ(PealsIn(path), 3);

        // Reopened from the recent files, which keep the name as the system gives it.
        Run(ID_FILE_MRU_FILE1);
        EXPECT_EQ(Book().m_nCount, 3u);
        EXPECT_EQ(PathToQString(Book().GetPathName()), QDir::toNativeSeparators(path));
        QSettings settings(m_dir.filePath("settings.ini"), QSettings::IniFormat);
        EXPECT_EQ(settings.value("Recent File List/File1").toString(), QDir::toNativeSeparators(path));

        // And from the command line of a new run.
        StartApp(PathToBytes(path));
        EXPECT_EQ(Book().m_nCount, 3u);
        EXPECT_EQ(BookWindow().windowTitle(), folder + ".cg3");
    }
    EXPECT_TRUE(m_messages.empty()) << m_messages.front().toStdString();
    // A message naming a missing file shows its name as the system spells it.
    const QString missing =
        QDir(m_dir.filePath(QString::fromUtf8("\u0418\u0432\u0430\u043D"))).filePath("gone.cg3");
    QString message;
    Answering([&] { m_app->OpenDocumentFile(PathToBytes(missing)); },
              [&](QWidget& modal) {
                  if (auto* box = qobject_cast<QMessageBox*>(&modal)) message = box->text();
                  static_cast<QDialog&>(modal).accept();
              });
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(missing))) << message.toStdString();
}

}  // namespace
}  // namespace chimelog::gui::test
