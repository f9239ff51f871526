// The Association Details and County Details dialogs.
#include <gtest/gtest.h>

#include "details_dialog_fixture.h"
#include "items/association.h"
#include "items/county.h"
#include "resources/item_resources.h"

namespace chimelog::test {
namespace {

using fw::test::ScriptedDialog;

// Drives the association and county dialogs by script: each test fills an item, queues a script
// for the dialog id, and then calls Edit(), which runs the script against the open dialog. Checks
// inside the script cover what the dialog shows and refuses, and checks after Edit() cover what
// reached the item. Edit() gives 1 when OK stored the texts and 0 after Cancel. A script serves
// one run, so each further Edit() needs its own Script() call first.
TEST_F(DetailsDialogTest, AssociationDetailsShowsTheEntryAndOkStoresIt) {
    Association a;
    a.Name = "Oxford Diocesan Guild";
    a.Abbrev = "ODG";
    a.Kind = kNonAffiliated;
    Script(IDD_ASSOCIATION_DETAILS, [](ScriptedDialog& d) {
        EXPECT_EQ(d.Caption(), "Association Details");
        EXPECT_EQ(d.Text(IDC_ASSOCIATION_NAME), "Oxford Diocesan Guild");
        EXPECT_EQ(d.Text(IDC_ABBREVIATION), "ODG");
        EXPECT_FALSE(d.IsChecked(IDC_CC_AFFILIATED));
        EXPECT_TRUE(d.IsChecked(IDC_NON_AFFILIATED));
        d.SetText(IDC_ASSOCIATION_NAME, "Oxford Diocesan Guild of Church Bell Ringers");
        d.SetText(IDC_ABBREVIATION, "ODGCBR");
        // The kind buttons exclude one another, so choosing this one must clear the button that
        // was checked when the dialog opened.
        d.Click(IDC_SPECIAL_AFFILIATION);
        EXPECT_FALSE(d.IsChecked(IDC_NON_AFFILIATED));
        d.PressOk();
    });
    EXPECT_EQ(a.Edit(), 1);
    EXPECT_EQ(a.Name, "Oxford Diocesan Guild of Church Bell Ringers");
    EXPECT_EQ(a.Abbrev, "ODGCBR");
    EXPECT_EQ(a.Kind, kSpecialAffiliation);
}

TEST_F(DetailsDialogTest, AssociationDetailsRefusesLongTextsAndCancelChangesNothing) {
    Association a;
    a.Name = "Name";
    a.Abbrev = "N";
    a.Kind = 7;  // a kind without a button: none is checked, and it is kept
    Script(IDD_ASSOCIATION_DETAILS, [](ScriptedDialog& d) {
        for (int id : {IDC_CC_AFFILIATED, IDC_NON_AFFILIATED, IDC_SPECIAL_AFFILIATION})
            EXPECT_FALSE(d.IsChecked(id));
        // One character over the limit of 10: OK is refused, the dialog stays open and the
        // abbreviation is named as the failing control.
        d.SetText(IDC_ABBREVIATION, std::string(11, 'A'));
        d.PressOk();
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(d.FailedControl(), IDC_ABBREVIATION);
        // Exactly 10 characters pass, so the next refusal can come from the name alone, at 101
        // characters against its limit of 100.
        d.SetText(IDC_ABBREVIATION, std::string(10, 'A'));
        d.SetText(IDC_ASSOCIATION_NAME, std::string(101, 'n'));
        d.PressOk();
        EXPECT_EQ(d.FailedControl(), IDC_ASSOCIATION_NAME);
        d.SetText(IDC_ASSOCIATION_NAME, std::string(100, 'n'));
        d.PressOk();
        EXPECT_FALSE(d.IsOpen());
    });
    EXPECT_EQ(a.Edit(), 1);
    EXPECT_EQ(a.Name, std::string(100, 'n'));
    // No kind button was clicked, so OK must not replace the unknown kind with a default.
    EXPECT_EQ(a.Kind, 7);
    // One message for each refused OK, in the order of the refusals; the accepted third OK adds
    // none.
    EXPECT_EQ(m_platform.MessageTexts(), (std::vector<std::string>{"Enter no more than 10 characters.",
                                                                   "Enter no more than 100 characters."}));

    // Cancel must drop both a changed text and a clicked button; the item keeps what the earlier
    // OK stored.
    Script(IDD_ASSOCIATION_DETAILS, [](ScriptedDialog& d) {
        d.SetText(IDC_ASSOCIATION_NAME, "Other");
        d.Click(IDC_CC_AFFILIATED);
        d.PressCancel();
    });
    EXPECT_EQ(a.Edit(), 0);
    EXPECT_EQ(a.Name, std::string(100, 'n'));
    EXPECT_EQ(a.Kind, 7);
}

TEST_F(DetailsDialogTest, CountyDetailsEditsTheNameAndAbbreviation) {
    County c;
    c.Name = "Cambridgeshire";
    c.Abbrev = "Cambs";
    c.Kind = 3;
    Script(IDD_COUNTY_DETAILS, [](ScriptedDialog& d) {
        EXPECT_EQ(d.Caption(), "County Details");
        EXPECT_EQ(d.Text(IDC_COUNTY_NAME), "Cambridgeshire");
        EXPECT_EQ(d.Text(IDC_ABBREVIATION), "Cambs");
        // An abbreviation of 21 characters is refused here, while "ODGCBR"-sized limits of the
        // association dialog do not apply.
        d.SetText(IDC_ABBREVIATION, std::string(21, 'x'));
        d.PressOk();
        EXPECT_TRUE(d.IsOpen());
        d.SetText(IDC_ABBREVIATION, "Cambridge");
        d.SetText(IDC_COUNTY_NAME, "County of Cambridge");
        d.PressOk();
    });
    EXPECT_EQ(c.Edit(), 1);
    EXPECT_EQ(c.Name, "County of Cambridge");
    EXPECT_EQ(c.Abbrev, "Cambridge");
    // The script leaves the kind alone, and storing the two texts must not disturb it.
    EXPECT_EQ(c.Kind, 3);
    Script(IDD_COUNTY_DETAILS, [](ScriptedDialog& d) {
        d.SetText(IDC_COUNTY_NAME, "x");
        d.PressCancel();
    });
    EXPECT_EQ(c.Edit(), 0);
    EXPECT_EQ(c.Name, "County of Cambridge");
}

}  // namespace
}  // namespace chimelog::test
