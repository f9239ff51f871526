/*
 * These tests check a set of user-interface resources in two ways. The first two build small
 * resources by hand, to pin down lookup, the refusal of repeated ids and the dialog checker. The
 * last two run over the program's real resources, so a new dialog or a new command in one of the
 * listed menus is checked without a change here.
 */
#include "resources/resource_set.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "resources/command_ids.h"
#include "resources/program_resources.h"

namespace {

using chimelog::ResourceSet;
using fw::ControlKind;

TEST(ResourceSet, FindsEachKindOfResourceByIdAndRefusesAnIdTwice) {
    ResourceSet set;
    set.Add(fw::DialogTemplate{
        chimelog::IDD_ENTER_DATE, "Enter Date", {{105, ControlKind::Edit, "", 0, 1, 1, 1, 10}}});
    set.Add(
        fw::Menu{chimelog::IDR_PEALDOC,
                 {fw::MenuItem::Popup(
                     "&Peal", {fw::MenuItem::Command("&Back", chimelog::ID_BACK), fw::MenuItem::Separator(),
                               fw::MenuItem::Command("&Main", chimelog::ID_PEAL_MAIN)})}});
    // The accelerators and the toolbar below share one id: an id need only be unique within its
    // kind of resource.
    set.Add(fw::AcceleratorTable{chimelog::IDR_MAINFRAME,
                                 {{fw::key::Up, fw::modNone, chimelog::ID_BACK},
                                  {'G', fw::modAlt, chimelog::ID_FIND_NEXT},
                                  {fw::key::Insert, fw::modControl, chimelog::ID_EDIT_COPY}}});
    set.Add(fw::Toolbar{chimelog::IDR_MAINFRAME,
                        {chimelog::ID_FILE_NEW, chimelog::ID_SEPARATOR, chimelog::ID_EDIT_COPY}});
    set.AddString(chimelog::IDR_PEALTYPE,
                  "\nPeal\nPEAL Document\nPeal Files (*.cg*;*.qg*)\n.*g*\nPealFileType\nPeal File Type");

    // Lookups use plain numbers where the set was filled by constant, so renumbering a constant
    // fails here. The assertion ends the test before a null pointer is dereferenced.
    ASSERT_NE(set.FindDialog(124), nullptr);
    EXPECT_EQ(set.FindDialog(124)->caption, "Enter Date");
    EXPECT_EQ(set.FindDialog(124)->FindControl(105)->textLimit, 10);
    EXPECT_EQ(set.FindDialog(125), nullptr);
    // Neither the popup nor the separator adds an id, so only the two commands come back, in menu
    // order.
    EXPECT_EQ(set.FindMenu(101)->CommandIds(), (std::vector<int>{32769, 32806}));
    EXPECT_EQ(set.FindMenu(101)->FindCommand(32806)->text, "&Main");
    EXPECT_EQ(set.FindMenu(101)->FindCommand(32770), nullptr);
    const fw::AcceleratorTable* keys = set.FindAccelerators(2);
    EXPECT_EQ(keys->Find(fw::key::Up, fw::modNone), 32769);
    EXPECT_EQ(keys->Find('G', fw::modAlt), 32836);
    EXPECT_EQ(keys->Find('G', fw::modControl), 0);
    EXPECT_EQ(keys->Find(fw::key::Insert, fw::modControl), 57634);
    // Unlike in the menu's command ids, the separator counts here: two commands and one separator
    // make 3.
    EXPECT_EQ(set.FindToolbar(2)->buttons.size(), 3u);
    // Parts are split at line breaks and counted from 0. The string opens with a break, so part 0
    // is empty, 1 is "Peal" and 3 the file filter; 7 lies past the last part and gives an empty
    // string.
    EXPECT_EQ(fw::SubString(set.GetStrings().Get(3), 3), "Peal Files (*.cg*;*.qg*)");
    EXPECT_EQ(fw::SubString(set.GetStrings().Get(3), 4), ".*g*");
    EXPECT_EQ(fw::SubString(set.GetStrings().Get(3), 7), "");
    EXPECT_EQ(set.GetStrings().Get(4), "");

    EXPECT_THROW(set.Add(fw::DialogTemplate{124, "Again", {}}), std::logic_error);
    EXPECT_THROW(set.AddString(3, "again"), std::logic_error);
}

TEST(ResourceSet, TheCheckFindsRepeatedControlsAndStrayRadioButtons) {
    // IDC_STATIC may repeat, and 13 is accepted because it follows the group begun by 12. Control
    // 11 comes before any RadioButtonFirst.
    fw::DialogTemplate bad{1,
                           "Bad",
                           {{fw::IDC_STATIC, ControlKind::StaticText, "A"},
                            {fw::IDC_STATIC, ControlKind::StaticText, "B"},
                            {10, ControlKind::Edit, ""},
                            {10, ControlKind::CheckBox, "Again"},
                            {11, ControlKind::RadioButton, "Stray"},
                            {12, ControlKind::RadioButtonFirst, "Tower"},
                            {13, ControlKind::RadioButton, "Hand"}}};
    EXPECT_EQ(chimelog::CheckDialogTemplate(bad),
              (std::vector<std::string>{"dialog 1: control 10 appears twice",
                                        "dialog 1: radio button 11 continues no group"}));
}

TEST(ProgramResources, EveryDialogOfTheProgramIsSound) {
    const ResourceSet& resources = chimelog::ProgramResources();
    for (int id : resources.DialogIds()) {
        EXPECT_EQ(chimelog::CheckDialogTemplate(*resources.FindDialog(id)), std::vector<std::string>{});
        EXPECT_EQ(chimelog::GetDialogTemplate(id).id, id);
    }
    // An unknown id throws here, where FindDialog returns null.
    EXPECT_THROW(chimelog::GetDialogTemplate(-5), std::out_of_range);
}

TEST(ProgramResources, EveryMenuCommandHasAPromptForTheStatusBar) {
    const ResourceSet& resources = chimelog::ProgramResources();
    using namespace chimelog;
    for (int menuId : {IDR_MAINFRAME, IDR_PEALTYPE, IDR_PEALDOC, IDR_CHOOSEDOC, IDR_ANALDOC}) {
        const fw::Menu* menu = resources.FindMenu(menuId);
        ASSERT_NE(menu, nullptr) << menuId;
        // A command's prompt is part 0 of the string with the command's own id; a missing string
        // reads as empty and fails too.
        for (int id : menu->CommandIds())
            EXPECT_NE(fw::SubString(resources.GetStrings().Get(id), 0), "")
                << "menu " << menuId << ": " << menu->FindCommand(id)->text;
    }
}

}  // namespace
