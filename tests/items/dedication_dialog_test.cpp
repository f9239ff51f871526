// The Dedication Details dialog.
#include <gtest/gtest.h>

#include "details_dialog_fixture.h"
#include "items/dedication.h"
#include "resources/item_resources.h"

namespace chimelog::test {
namespace {

using fw::test::ScriptedDialog;

// Checks how the dedication dialog splits one stored number into two choices and joins them again.
// The number is the type times 4 plus the prefix, and each part is the position of an item in its
// drop-down list. The scripts select items by position, and the checks after Edit() look at the
// number that was put together. A type beyond the end of the list must survive an edit.
TEST_F(DetailsDialogTest, DedicationDetailsSplitsTheKindIntoTypeAndPrefix) {
    Dedication d;
    d.ChurchKind = 3 * 4 + 2;  // Cathedral Church of St
    d.Name = "Mary";
    Script(IDD_DEDICATION_DETAILS, [](ScriptedDialog& s) {
        EXPECT_EQ(s.Caption(), "Dedication Details");
        // The position of an item is the stored type, so a change in this order would give
        // existing entries another meaning.
        EXPECT_EQ(s.Items(IDC_CHURCH_TYPE),
                  (std::vector<std::string>{"", "Church of", "Abbey Church of", "Cathedral Church of",
                                            "Parish Church of", "Priory Church of"}));
        EXPECT_EQ(s.Items(IDC_DEDICATION_PREFIX), (std::vector<std::string>{"", "SS", "St", "the"}));
        EXPECT_EQ(s.Selection(IDC_CHURCH_TYPE), 3);
        EXPECT_EQ(s.Selection(IDC_DEDICATION_PREFIX), 2);
        EXPECT_EQ(s.Text(IDC_DEDICATION_NAME), "Mary");
        s.Select(IDC_CHURCH_TYPE, 2);
        s.Select(IDC_DEDICATION_PREFIX, 1);
        s.SetText(IDC_DEDICATION_NAME, "Peter & Paul");
        s.PressOk();
    });
    EXPECT_EQ(d.Edit(), 1);
    // Type 2 and prefix 1 make 9, which reads as "Abbey Church of" and "SS" in the long text
    // below.
    EXPECT_EQ(d.ChurchKind, 2 * 4 + 1);
    EXPECT_EQ(d.Name, "Peter & Paul");
    EXPECT_EQ(DedicationText(d, true), "Abbey Church of SS Peter & Paul");

    Script(IDD_DEDICATION_DETAILS, [](ScriptedDialog& s) {
        s.Select(IDC_CHURCH_TYPE, 0);
        s.PressCancel();
    });
    EXPECT_EQ(d.Edit(), 0);
    EXPECT_EQ(d.ChurchKind, 2 * 4 + 1);
}

TEST_F(DetailsDialogTest, DedicationDetailsKeepsATypeItHasNoItemFor) {
    Dedication d;
    // 27 splits into type 6 and prefix 3. The types listed end at 5, so nothing is selected for
    // the type, while the prefix is shown as usual.
    d.ChurchKind = 6 * 4 + 3;
    d.Name = "Holy Trinity";
    Script(IDD_DEDICATION_DETAILS, [](ScriptedDialog& s) {
        EXPECT_EQ(s.Selection(IDC_CHURCH_TYPE), -1);
        EXPECT_EQ(s.Selection(IDC_DEDICATION_PREFIX), 3);
        s.SetText(IDC_DEDICATION_NAME, std::string(101, 'x'));
        s.PressOk();
        EXPECT_EQ(s.FailedControl(), IDC_DEDICATION_NAME);
        s.SetText(IDC_DEDICATION_NAME, "Trinity");
        // Changing the prefix makes the dialog build the number anew. With no type selected it has
        // to carry over the old one, giving 24 and not 0.
        s.Select(IDC_DEDICATION_PREFIX, 0);
        s.PressOk();
    });
    EXPECT_EQ(d.Edit(), 1);
    EXPECT_EQ(d.ChurchKind, 6 * 4 + 0);
    EXPECT_EQ(d.Name, "Trinity");
}

}  // namespace
}  // namespace chimelog::test
