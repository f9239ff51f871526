// The Composition Details dialog.
#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "details_dialog_fixture.h"
#include "items/composition.h"
#include "items/person_list.h"
#include "methods/method_list.h"
#include "resources/item_resources.h"
#include "support/test_world.h"

namespace chimelog::test {
namespace {

using fw::test::ScriptedDialog;

// Opens the composition dialog on an entry whose method and composer are keys into other lists,
// and checks that it shows them by name. The texts are then pushed past their limits until OK
// accepts them. Only the texts are edited by the script, so the length and composer must come back
// as they were. A second run ends in Cancel and must leave the stored name alone.
TEST_F(DetailsDialogTest, CompositionDetailsShowsItsKeysAndEditsItsTexts) {
    // The method and the person must be in the program's lists before the dialog opens, as the
    // entry holds just their keys.
    ItemKey methodKey = test::Insert(Methods(), test::MakeMethod("Cambridge", 4, 8));
    ItemKey composerKey = test::Insert(Persons(), test::MakePerson("George", "", "King"));

    // An entry of the program's lists, whose method and persons the dialog names.
    std::unique_ptr<ListItem> entry = Compositions().NewItem();
    // The entry stays owned by the pointer above and is not inserted, so Edit() is tested on the
    // object alone.
    Composition& c = static_cast<Composition&>(*entry);
    c.Length = 5056;
    c.Method = methodKey;
    c.Composer = composerKey;
    c.CompName = "No. 3";
    c.MethodDetails = "Cambridge, Yorkshire";
    c.Figures = "W B H";
    Script(IDD_COMPOSITION_DETAILS, [](ScriptedDialog& d) {
        EXPECT_EQ(d.Caption(), "Composition Details");
        EXPECT_EQ(d.Text(IDC_COMP_LENGTH), "5056");
        EXPECT_EQ(d.Text(IDC_COMP_METHOD), "Cambridge Surprise Major");
        EXPECT_EQ(d.Text(IDC_COMP_COMPOSER), "George King");
        // No arranger was given to the entry, which shows as an empty text and not as a
        // placeholder.
        EXPECT_EQ(d.Text(IDC_COMP_ARRANGER), "");
        EXPECT_EQ(d.Text(IDC_COMP_NAME), "No. 3");
        EXPECT_EQ(d.Text(IDC_COMP_DETAILS), "Cambridge, Yorkshire");
        EXPECT_EQ(d.Text(IDC_COMP_FIGURES), "W B H");
        d.SetText(IDC_COMP_FIGURES, std::string(5001, 'x'));
        d.PressOk();
        EXPECT_EQ(d.FailedControl(), IDC_COMP_FIGURES);
        // Within the limit, but more than the list record's text can read back: its
        // characters beyond ASCII take several bytes each.
        d.SetText(IDC_COMP_FIGURES, std::string(4095, 'x'));
        d.PressOk();
        EXPECT_EQ(d.FailedControl(), IDC_COMP_FIGURES);
        // These 700 characters take 1400 bytes in UTF-8, far below the 4094 plain ones accepted
        // further down. The refusal therefore shows that the check measures the stored form and
        // not the length of the typed text.
        std::string accented;
        for (int i = 0; i < 700; ++i) accented += "\u00eb";
        d.SetText(IDC_COMP_FIGURES, accented);
        d.PressOk();
        EXPECT_EQ(d.FailedControl(), IDC_COMP_FIGURES);
        // The longest plain text that is accepted, one less than the 4095 refused above.
        d.SetText(IDC_COMP_FIGURES, std::string(4094, 'x'));
        d.SetText(IDC_COMP_DETAILS, "Cambridge, Yorkshire, Lincolnshire\r\nSuperlative");
        d.SetText(IDC_COMP_NAME, "No. 4");
        d.PressOk();
    });
    EXPECT_EQ(c.Edit(), 1);
    // Three refused OKs give three messages. The assertion stops the test before index 2 is read
    // if there are fewer; that last message belongs to the accented text.
    ASSERT_EQ(m_platform.MessageBoxes().size(), 3u);
    EXPECT_EQ(m_platform.MessageBoxes()[2].text, "This text is too long to be stored; please shorten it.");
    EXPECT_EQ(c.CompName, "No. 4");
    EXPECT_EQ(c.MethodDetails, "Cambridge, Yorkshire, Lincolnshire\r\nSuperlative");
    EXPECT_EQ(c.Figures, std::string(4094, 'x'));
    EXPECT_EQ(c.Length, 5056);
    EXPECT_EQ(c.Composer, composerKey);

    Script(IDD_COMPOSITION_DETAILS, [](ScriptedDialog& d) {
        d.SetText(IDC_COMP_NAME, "None");
        d.PressCancel();
    });
    EXPECT_EQ(c.Edit(), 0);
    EXPECT_EQ(c.CompName, "No. 4");
}

}  // namespace
}  // namespace chimelog::test
