// The Personal Details dialog on the Qt platform: whichever way the user leaves the First
// Names box, or closes the dialog from it, the Initials box shows what OK stores.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui/template_dialog.h"
#include "items/person.h"
#include "resources/item_resources.h"
#include "tiny_app.h"

namespace chimelog::gui::test {
namespace {

// How the user ends: something done first (nothing, or Tab), then OK by Enter or a click.
struct Finish {
    const char* how;
    bool tabFirst;
    bool clickOk;
};

TEST(PersonDialog, TheInitialsBoxShowsWhatOkStores) {
    QTemporaryDir dir;
    TestPlatform platform(dir.filePath("settings.ini"));
    const Finish finishes[] = {
        {"Tab, then Enter", true, false},
        {"Tab, then a click on OK", true, true},
        {"Enter in the box", false, false},
        {"a click on OK from the box", false, true},
    };
    for (const Finish& finish : finishes) {
        Person person;
        person.Surname = "Pennington";
        person.FirstNames = "Clara Jane";
        person.Initials = "CJ";
        std::string shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            QTest::qWait(30);
            auto* firstNames = qobject_cast<QLineEdit*>(dialog->ControlWidget(IDC_FIRST_NAMES));
            auto* initials = qobject_cast<QLineEdit*>(dialog->ControlWidget(IDC_INITIALS));
            ASSERT_TRUE(firstNames && initials);
            // The user visits the box, leaves it, comes back and types the names anew.
            firstNames->setFocus();
            firstNames->selectAll();
            QTest::keyClicks(firstNames, "Clara ");
            QTest::keyClick(firstNames, Qt::Key_Tab);
            firstNames->setFocus();
            firstNames->end(false);
            QTest::keyClicks(firstNames, "Joan");
            if (finish.tabFirst) QTest::keyClick(firstNames, Qt::Key_Tab);
            // What the user reads just before OK.
            shown = initials->text().toStdString();
            if (finish.clickOk)
                QTest::mouseClick(dialog->ControlWidget(fw::IDOK), Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(person.Edit(), 1) << finish.how;
        EXPECT_EQ(person.FirstNames, "Clara Joan") << finish.how;
        EXPECT_EQ(person.Initials, "CJ") << finish.how;
        EXPECT_EQ(shown, person.Initials) << finish.how;
    }
}

}  // namespace
}  // namespace chimelog::gui::test
