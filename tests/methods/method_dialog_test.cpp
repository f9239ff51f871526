// The Method Details dialog.
#include "methods/method_dialog.h"

#include <gtest/gtest.h>

#include "methods/method_names.h"
#include "resources/item_resources.h"
#include "support/scripted_platform.h"
#include "text/date.h"
#include "text/date_text.h"

namespace chimelog {
namespace {

using fw::test::ScriptedDialog;

// Drives the Method Details dialog through scripts and checks what it shows and what it stores in
// the entry. A script is queued on the scripted platform first, and the following Edit or DoModal
// call runs it, so queueing must come before opening. Expectations inside a script look at the
// open dialog, those after the call look at the entry. Most scripts start from this unnamed
// spliced entry of eight methods, whose fields all differ from what the OK test later enters.
CMethod SplicedMajor() {
    CMethod m;
    m.Name = "";
    m.Class = 4;
    m.Stage = 8;
    m.MethodCount = 8;
    m.Spliced = 1;
    m.FirstRung = MakeDate(5, 3, 1996);
    return m;
}

TEST(MethodDialog, ShowsTheEntryWithTheClassAndStageLists) {
    fw::test::ScriptedPlatform platform;
    CMethod m = SplicedMajor();
    platform.QueueDialog(IDD_METHOD_DETAILS, [](ScriptedDialog& d) {
        EXPECT_EQ(d.Caption(), "Method Details");
        EXPECT_EQ(d.Text(IDC_METHOD_NAME), "");
        // A fatal assertion in a lambda returns from the lambda alone. It protects the indexing
        // below, but the test body still carries on after Edit.
        ASSERT_EQ(d.Items(IDC_METHOD_CLASS).size(), ClassNames.size());
        // Row 0 has its own text, so the comparison with ClassNames starts at row 1.
        EXPECT_EQ(d.Items(IDC_METHOD_CLASS)[0], "(None)");
        for (std::size_t i = 1; i < ClassNames.size(); ++i)
            EXPECT_EQ(d.Items(IDC_METHOD_CLASS)[i], ClassNames[i]);
        const std::vector<std::string>& stages = d.Items(IDC_METHOD_STAGE);
        // The list runs from stage 4 to stage 25, which makes 25 - 4 + 1 = 22 rows, and stage n
        // sits in row n - 4.
        ASSERT_EQ(stages.size(), 22u);
        for (std::size_t n = 4; n <= 25; ++n) {
            std::string name(StageNames[n]);
            // Index 6 is the hyphen after "Twenty"; the dialog shows a space there, unlike the
            // table.
            if (n == 22 || n == 24) name[6] = ' ';  // "Twenty Two", "Twenty Four"
            EXPECT_EQ(stages[n - 4], name);
        }
        // The class row equals the class code, while the stage row is the stage less 4, so both
        // rows are 4 here for class 4 and stage 8.
        EXPECT_EQ(d.Selection(IDC_METHOD_CLASS), 4);
        EXPECT_EQ(d.Selection(IDC_METHOD_STAGE), 4);  // Major
        EXPECT_FALSE(d.IsChecked(IDC_METHOD_LITTLE));
        EXPECT_TRUE(d.IsChecked(IDC_METHOD_SPLICED));
        EXPECT_FALSE(d.IsChecked(IDC_METHOD_MIXED));
        EXPECT_EQ(d.Text(IDC_METHOD_COUNT), "8");
        EXPECT_EQ(d.Text(IDC_METHOD_FIRST_RUNG), "5/3/1996");
        d.PressCancel();
    });
    // Cancel makes Edit return 0, and the entry keeps its stage.
    EXPECT_EQ(m.Edit(), 0);
    EXPECT_EQ(m.Stage, 8);
}

TEST(MethodDialog, OkStoresTheListsTheBoxesTheCountAndTheDate) {
    fw::test::ScriptedPlatform platform;
    CMethod m = SplicedMajor();
    platform.QueueDialog(IDD_METHOD_DETAILS, [](ScriptedDialog& d) {
        d.SetText(IDC_METHOD_NAME, "Cambridge");
        d.Select(IDC_METHOD_CLASS, 10);  // Plain
        d.Select(IDC_METHOD_STAGE, 2);   // Minor
        // Clicks toggle. Mixed and Little start clear and become set, while Spliced starts ticked
        // in this entry and becomes clear.
        d.Click(IDC_METHOD_MIXED);
        d.Click(IDC_METHOD_LITTLE);
        d.Click(IDC_METHOD_SPLICED);
        d.SetText(IDC_METHOD_COUNT, "1");
        d.SetText(IDC_METHOD_FIRST_RUNG, "");
        d.PressOk();
    });
    EXPECT_EQ(m.Edit(), 1);
    EXPECT_EQ(m.Name, "Cambridge");
    EXPECT_EQ(m.Class, 10);
    // Row 2 means stage 2 + 4 = 6, and the Mixed box adds kMixedStage. The stored number is the
    // higher stage of the pair, so 6 stands for Doubles and Minor.
    EXPECT_EQ(m.Stage, kMixedStage + 6);
    EXPECT_EQ(m.Little, 1);
    EXPECT_EQ(m.Spliced, 0);
    EXPECT_EQ(m.MethodCount, 1);
    // An empty date field is stored as 0, replacing the date the entry had.
    EXPECT_EQ(m.FirstRung, 0);
    EXPECT_EQ(FullName(m, true, false), "Cambridge Little Plain Doubles and Minor");

    // Opening the same entry again checks the way back: the combined code must split into the
    // ticked Mixed box and row 2.
    platform.QueueDialog(IDD_METHOD_DETAILS, [](ScriptedDialog& d) {
        EXPECT_TRUE(d.IsChecked(IDC_METHOD_MIXED));
        EXPECT_EQ(d.Selection(IDC_METHOD_STAGE), 2);
        d.SetText(IDC_METHOD_FIRST_RUNG, "12.11.1910");
        d.PressOk();
    });
    EXPECT_EQ(m.Edit(), 1);
    EXPECT_EQ(m.FirstRung, MakeDate(12, 11, 1910));
    EXPECT_EQ(m.Stage, kMixedStage + 6);
}

TEST(MethodDialog, TheCountRunsFromOneTo1023) {
    fw::test::ScriptedPlatform platform;
    CMethod m = SplicedMajor();
    platform.QueueDialog(IDD_METHOD_DETAILS, [](ScriptedDialog& d) {
        // These are the nearest values outside each end of the range. A rejected OK leaves the
        // dialog open, which lets the same script try again.
        for (const char* wrong : {"0", "1024"}) {
            d.SetText(IDC_METHOD_COUNT, wrong);
            d.PressOk();
            EXPECT_TRUE(d.IsOpen()) << wrong;
            EXPECT_EQ(d.FailedControl(), IDC_METHOD_COUNT);
        }
        d.SetText(IDC_METHOD_COUNT, "1023");
        d.PressOk();
    });
    EXPECT_EQ(m.Edit(), 1);
    EXPECT_EQ(m.MethodCount, 1023);
    // One message is expected for each of the two rejected counts, and none for 1023.
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<std::string>(2, "Please enter an integer between 1 and 1023."));
}

TEST(MethodDialog, ListsGiveTheirSelectionWhenTheyLoseTheFocus) {
    fw::test::ScriptedPlatform platform;
    CMethod m;  // no stage: the stage list starts with nothing selected
    // The dialog is built directly instead of through Edit so that the script can read its members
    // while it is open.
    CMethodDialog dialog(m);
    platform.QueueDialog(IDD_METHOD_DETAILS, [&](ScriptedDialog& d) {
        EXPECT_EQ(d.Selection(IDC_METHOD_STAGE), -1);
        d.Select(IDC_METHOD_STAGE, 21);
        // Choosing a row does not change the member yet; leaving the list does, and row 21 then
        // gives stage 21 + 4 = 25.
        EXPECT_EQ(dialog.m_nStage, 0);
        d.Leave(IDC_METHOD_STAGE);
        EXPECT_EQ(dialog.m_nStage, 25);
        d.Select(IDC_METHOD_CLASS, 3);
        d.Leave(IDC_METHOD_CLASS);
        EXPECT_EQ(dialog.m_nClass, 3);
        d.PressCancel();
    });
    dialog.DoModal();
    // The dialog's own member had reached 25, but Cancel keeps it out of the entry.
    EXPECT_EQ(m.Stage, 0);

    // A stage the list does not hold is kept when nothing is chosen.
    CMethod odd;
    odd.Stage = 3;  // Singles
    platform.QueueDialog(IDD_METHOD_DETAILS, [](ScriptedDialog& d) { d.PressOk(); });
    EXPECT_EQ(odd.Edit(), 1);
    EXPECT_EQ(odd.Stage, 3);
}

}  // namespace
}  // namespace chimelog
