// The dialogs of editing, selection, global edit and analysis as the program's resources
// hold them: sound templates, each edit with its limit, each radio group in its order.
#include "resources/editing_resources.h"

#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "resources/program_resources.h"

namespace chimelog {
namespace {

// CheckDialogTemplate returns a list of problems, and comparing it with an empty vector makes a
// failure print the problems themselves beside the dialog's number.
TEST(EditingResources, TheDialogsAreSoundAndFoundByTheirNumbers) {
    const int ids[] = {IDD_PEAL_DETAILS, IDD_EXTRA_DETAILS, IDD_SELECT_PEALS,
                       IDD_GLOBAL_EDIT,  IDD_ANALYSIS,      IDD_EQUIVALENCE};
    for (int id : ids) {
        const fw::DialogTemplate& dialog = GetDialogTemplate(id);
        EXPECT_EQ(CheckDialogTemplate(dialog), std::vector<std::string>{}) << id;
        EXPECT_NE(dialog.FindControl(IDOK), nullptr) << id;
        EXPECT_NE(dialog.FindControl(IDCANCEL), nullptr) << id;
    }
    EXPECT_EQ(GetDialogTemplate(IDD_GLOBAL_EDIT).caption, "Global Edit");
    EXPECT_EQ(GetDialogTemplate(IDD_ANALYSIS).caption, "Analyse by");
    EXPECT_EQ(GetDialogTemplate(IDD_EQUIVALENCE).caption, "Set Equivalence");
}

// Button arrays are indexed by the value chosen: kExtraKindButtons[Source], for one, is the button
// of the source lines. A template whose buttons ran in another order would pair a value with the
// wrong button.
TEST(EditingResources, RadioGroupsRunInTheOrderOfTheirIndexes) {
    struct Group {
        const fw::DialogTemplate& dialog;
        std::vector<int> buttons;
    };
    const Group groups[] = {
        {PealDetailsTemplate(), {IDC_DETAILS_TOWER_BELLS, IDC_DETAILS_HAND_BELLS}},
        {ExtraDetailsTemplate(), {kExtraKindButtons.begin(), kExtraKindButtons.end()}},
        {SelectPealsTemplate(), {kSelectCriterionButtons.begin(), kSelectCriterionButtons.end()}},
        {SelectPealsTemplate(), {kSelectKindButtons.begin(), kSelectKindButtons.end()}},
        {GlobalEditTemplate(), {kGlobalEditKindButtons.begin(), kGlobalEditKindButtons.end()}},
        {AnalyseTemplate(), {kAnalyseKindButtons.begin(), kAnalyseKindButtons.end()}},
    };
    for (const Group& g : groups) {
        fw::Dialog dialog(g.dialog);
        // The whole group must come back equal from its first button, so a missing, extra or
        // misplaced button fails. The select dialog has two groups, and the first must end where
        // the second begins.
        EXPECT_EQ(dialog.GetRadioGroup(g.buttons.front()), g.buttons) << g.dialog.id;
    }
}

TEST(EditingResources, EditsCarryTheirLimits) {
    struct Limit {
        const fw::DialogTemplate& dialog;
        int control;
        int chars;
    };
    // The eighteenth ringer's box is reached by adding 17 to the first one's number, so those
    // numbers must stay consecutive.
    const Limit limits[] = {
        {PealDetailsTemplate(), IDC_DETAILS_DEDICATION, 50},
        {PealDetailsTemplate(), IDC_DETAILS_DATE, 12},
        {PealDetailsTemplate(), IDC_DETAILS_RINGER1 + 17, 20},
        {PealDetailsTemplate(), kDetailsFootnotes[2], 1000},
        {SelectPealsTemplate(), IDC_SELECT_SEARCH, 20},
        {SelectPealsTemplate(), IDC_SELECT_END, 10},
        {GlobalEditTemplate(), IDC_GLOBAL_TO, 20},
        {EquivalenceTemplate(), IDC_EQUIVALENCE_FROM, 12},
    };
    for (const Limit& l : limits) {
        const fw::ControlTemplate* control = l.dialog.FindControl(l.control);
        // A missing control ends the test here, because the next check reads through the pointer.
        ASSERT_NE(control, nullptr) << l.control;
        EXPECT_EQ(control->textLimit, l.chars) << l.control;
    }
    // Indexes run from 0 to kExtraLines - 1, and these boxes are checked for presence, not for a
    // limit.
    for (int i = 0; i < kExtraLines; ++i)
        EXPECT_NE(ExtraDetailsTemplate().FindControl(ExtraLineId(i)), nullptr);
}

}  // namespace
}  // namespace chimelog
