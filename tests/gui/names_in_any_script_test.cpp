// A name beyond ASCII typed into the program's person dialog is kept whole through the
// persons list's files and found again in the chooser with and without its accents.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/chimelog_app.h"
#include "app/program_lists.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "gui/child_window.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/template_dialog.h"
#include "gui/view_widget.h"
#include "items/person_list.h"
#include "refdb/choose_doc.h"
#include "refdb/reference_lists.h"
#include "resources/chooser_resources.h"
#include "resources/command_ids.h"
#include "resources/item_resources.h"
#include "resources/program_resources.h"
#include "support/test_world.h"

namespace chimelog::gui::test {
namespace {

class NamesInAnyScriptGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        Start();
    }
    void TearDown() override {
        Stop();
        QDir::setCurrent(m_oldDir);
    }
    void Start() {
        m_platform = std::make_unique<QtPlatform>(ProgramResources(), m_dir.filePath("settings.ini"));
        m_app = std::make_unique<CChimelogApp>();
        ASSERT_TRUE(m_app->InitInstance());
        QTest::qWait(50);
    }
    // Ends the program, which writes the lists back to their files.
    void Stop() {
        m_app.reset();
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_platform.reset();
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QTest::qWait(20);
    }
    // The persons chooser, shown and active, as the user would have it.
    CChooseDoc& OpenPersons() {
        CChooseDoc& chooser = *m_app->m_pChooser;
        chooser.OpenChooser(Persons(), "A", nullptr, "Person");
        Pump();
        ChildWindow* window = m_platform->GetChildWindow(*chooser.GetFrames().front());
        // The user clicks into the chooser: the commands go to it from then on.
        EXPECT_TRUE(window->isVisible());
        m_platform->GetMainWindow()->GetMdiArea()->setActiveSubWindow(window);
        Pump();
        QTest::mouseClick(window->GetViewWidget()->viewport(), Qt::LeftButton);
        Pump();
        EXPECT_EQ(m_app->GetMainWnd()->MDIGetActive(), chooser.GetFrames().front());
        return chooser;
    }
    // Runs a command that opens a modal dialog, which the script drives.
    bool WithDialog(int command, const std::function<void(TemplateDialog&)>& script) {
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            QTest::qWait(30);
            script(*dialog);
            driven = true;
        });
        EXPECT_TRUE(m_app->DispatchCommand(command));
        Pump();
        return driven;
    }
    // Types the text key by key; a key beyond ASCII comes as the keyboard of its language
    // sends it, a key event carrying the character.
    static void Type(QWidget* widget, const QString& text) {
        for (QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(widget, static_cast<char>(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static QLineEdit* Edit(TemplateDialog& dialog, int id) {
        return qobject_cast<QLineEdit*>(dialog.ControlWidget(id));
    }
    static void ClickOk(TemplateDialog& dialog) {
        QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.ControlWidget(IDOK)), Qt::LeftButton);
    }
    // Find (the chooser's search dialog) with the typed text; the entry it lands on.
    ItemKey Find(CChooseDoc& chooser, const QString& text) {
        EXPECT_TRUE(WithDialog(ID_GOTO, [&](TemplateDialog& dialog) {
            QLineEdit* edit = Edit(dialog, IDC_SEARCH_TEXT);
            ASSERT_TRUE(edit);
            edit->selectAll();
            Type(edit, text);
            ClickOk(dialog);
        }));
        return chooser.m_nCurrent;
    }

    QTemporaryDir m_dir;
    QString m_oldDir;
    std::unique_ptr<QtPlatform> m_platform;
    std::unique_ptr<CChimelogApp> m_app;
};

TEST_F(NamesInAnyScriptGuiTest, ZoeBronteTypedInThePersonDialogIsFoundAgainByInitialsAndSurname) {
    CChooseDoc& chooser = OpenPersons();
    chimelog::test::Insert(Persons(), chimelog::test::MakePerson("Anne", "A", "Baker"));

    ASSERT_TRUE(WithDialog(ID_NEW_ITEM, [&](TemplateDialog& dialog) {
        QLineEdit* surname = Edit(dialog, IDC_SURNAME);
        QLineEdit* first = Edit(dialog, IDC_FIRST_NAMES);
        QLineEdit* initials = Edit(dialog, IDC_INITIALS);
        ASSERT_TRUE(surname && first && initials) << dialog.windowTitle().toStdString();
        surname->setFocus();
        surname->selectAll();
        Type(surname, QString::fromUtf8("Bront\u00eb"));
        first->setFocus();
        Type(first, QString::fromUtf8("Zo\u00eb"));
        // Leaving the first names fills in the initials.
        surname->setFocus();
        Pump();
        EXPECT_EQ(initials->text(), "Z");
        EXPECT_EQ(surname->text(), QString::fromUtf8("Bront\u00eb"));
        ClickOk(dialog);
    }));
    const ItemKey zoe = chooser.m_nCurrent;
    ASSERT_NE(zoe, 0u);
    EXPECT_EQ(PersonName(*Persons().GetPerson(zoe)), "Zo\u00eb Bront\u00eb");

    Stop();
    Start();
    CChooseDoc& again = OpenPersons();
    const Person* read = Persons().GetPerson(zoe);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->FirstNames, "Zo\u00eb");
    EXPECT_EQ(read->Surname, "Bront\u00eb");
    EXPECT_EQ(read->Initials, "Z");

    EXPECT_EQ(Find(again, "ZB"), zoe);
    const ItemKey anne = Find(again, "AB");
    EXPECT_NE(anne, zoe);
    // Written as a surname, the search walks on from the current B to her, accents folded.
    EXPECT_EQ(Find(again, "Bronte"), zoe);
    EXPECT_EQ(m_platform->GetMainWindow()->GetMdiArea()->activeSubWindow()->windowTitle(), "Select Person");
}

}  // namespace
}  // namespace chimelog::gui::test
