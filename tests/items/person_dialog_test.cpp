// The Personal Details dialog.
#include <gtest/gtest.h>

#include "details_dialog_fixture.h"
#include "items/person.h"
#include "resources/item_resources.h"

namespace chimelog::test {
namespace {

using fw::test::ScriptedDialog;

// Drives the dialog that Person::Edit opens through scripts given to Script before the call. A
// script reads and changes the controls while Edit is running, and the checks after the call look
// at what reached the Person. Edit gives 1 when the dialog ends with OK and 0 when it ends with
// Cancel.
TEST_F(DetailsDialogTest, PersonalDetailsShowsTheInitialsOkStores) {
    Person p;
    p.Surname = "Smith";
    p.FirstNames = "John";
    p.Initials = "J";
    p.Title = "Rev";
    p.Suffix = "jnr";
    Script(IDD_PERSON_DETAILS, [](ScriptedDialog& d) {
        EXPECT_EQ(d.Caption(), "Personal Details");
        EXPECT_EQ(d.Text(IDC_SURNAME), "Smith");
        EXPECT_EQ(d.Text(IDC_INITIALS), "J");
        EXPECT_EQ(d.Text(IDC_FIRST_NAMES), "John");
        EXPECT_EQ(d.Text(IDC_PERSON_PREFIX), "Rev");
        EXPECT_EQ(d.Text(IDC_PERSON_SUFFIX), "jnr");
        EXPECT_TRUE(d.IsChecked(IDC_ALIVE));
        // The initials follow the names as they are typed, whether or not the box is left.
        d.SetText(IDC_FIRST_NAMES, "Mary ");
        EXPECT_EQ(d.Text(IDC_INITIALS), "M");
        d.SetText(IDC_FIRST_NAMES, "Mary Ann");
        EXPECT_EQ(d.Text(IDC_INITIALS), "MA");
        d.Leave(IDC_FIRST_NAMES);
        EXPECT_EQ(d.Text(IDC_INITIALS), "MA");
        d.Type(IDC_INITIALS, "MAX");  // the user may change them after
        d.Leave(IDC_FIRST_NAMES);     // passing through the names again keeps them
        EXPECT_EQ(d.Text(IDC_INITIALS), "MAX");
        d.Type(IDC_SURNAME, "Jones");
        // The box starts checked because the new Person has Deceased at 0, so one click unchecks
        // it and OK stores Deceased as 1.
        d.Click(IDC_ALIVE);
        d.PressOk();
    });
    EXPECT_EQ(p.Edit(), 1);
    EXPECT_EQ(p.FirstNames, "Mary Ann");
    EXPECT_EQ(p.Initials, "MAX");
    EXPECT_EQ(p.Surname, "Jones");
    EXPECT_EQ(p.Deceased, 1);
    EXPECT_EQ(p.DisplayName(false), "+Rev Mary Ann Jones (jnr)");
}

TEST_F(DetailsDialogTest, PersonalDetailsChecksEveryLimitAndCancelChangesNothing) {
    Person p;
    // Deceased is the reverse of the Alive box, so each round below must open with the box
    // unchecked. The same person goes through all the rounds and keeps what each OK stored.
    p.Deceased = 1;
    struct Limit {
        int id;
        std::size_t chars;
    };
    // The first names before the initials, which follow them as they are typed.
    for (Limit limit : {Limit{IDC_SURNAME, 25}, Limit{IDC_FIRST_NAMES, 20}, Limit{IDC_INITIALS, 10},
                        Limit{IDC_PERSON_PREFIX, 20}, Limit{IDC_PERSON_SUFFIX, 30}}) {
        Script(IDD_PERSON_DETAILS, [limit](ScriptedDialog& d) {
            EXPECT_FALSE(d.IsChecked(IDC_ALIVE));
            // One character over the limit: OK leaves the dialog open and names the control at
            // fault, so the same script can go on. For the surname, 26 characters are refused and
            // 25 accepted.
            d.SetText(limit.id, std::string(limit.chars + 1, 'x'));
            d.PressOk();
            EXPECT_EQ(d.FailedControl(), limit.id);
            d.SetText(limit.id, std::string(limit.chars, 'x'));
            d.PressOk();
            EXPECT_FALSE(d.IsOpen());
        });
        EXPECT_EQ(p.Edit(), 1) << limit.id;
    }
    EXPECT_EQ(p.Surname, std::string(25, 'x'));
    EXPECT_EQ(p.Suffix, std::string(30, 'x'));
    // The person now holds the longest accepted texts. Typing first names would also change the
    // initials shown, so both fields are checked after Cancel: still 20 and 10 characters.
    Script(IDD_PERSON_DETAILS, [](ScriptedDialog& d) {
        d.Type(IDC_FIRST_NAMES, "Alan Bert");
        d.PressCancel();
    });
    EXPECT_EQ(p.Edit(), 0);
    EXPECT_EQ(p.FirstNames, std::string(20, 'x'));
    EXPECT_EQ(p.Initials, std::string(10, 'x'));
}

}  // namespace
}  // namespace chimelog::test
