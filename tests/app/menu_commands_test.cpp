// Every item of every window's menu reaches a handler in that window, apart from the
// commands the program keeps grey.
#include <set>

#include <gtest/gtest.h>

#include "app/app_test_fixture.h"
#include "items/person_list.h"
#include "resources/chooser_resources.h"
#include "resources/program_resources.h"
#include "resources/shell_resources.h"

namespace chimelog::test {
namespace {

// The commands that are grey whatever the state: never offered, or the recent files
// beyond those held.
const std::set<int> kNeverOffered = {ID_FILE_NEW,         ID_FILE_PRINT,   ID_FILE_PRINT_PREVIEW,
                                     ID_FILE_PRINT_SETUP, ID_FILE_COMBINE, ID_FILE_MORE,
                                     ID_FILE_MRU_FILE1};

std::vector<int> GreyCommands(CChimelogApp& app, const fw::Menu& menu) {
    std::vector<int> grey;
    for (int id : menu.CommandIds())
        if (!kNeverOffered.count(id) && !app.UpdateCommand(id).IsEnabled()) grey.push_back(id);
    return grey;
}

TEST_F(AppTest, EveryMenuItemOfEveryWindowHasAHandlerThere) {
    Start(WriteBook("book.cg3", 3));
    for (int id : {IDR_MAINFRAME, IDR_PEALTYPE, IDR_PEALDOC, IDR_CHOOSEDOC, IDR_ANALDOC})
        EXPECT_NE(ProgramResources().FindMenu(id), nullptr) << id;

    m_platform.UserActivates(FrameOf(&Book()));
    ASSERT_EQ(Main().GetCurrentMenuId(), IDR_PEALTYPE);
    EXPECT_EQ(GreyCommands(*m_app, PealBookMenu()), std::vector<int>{});

    m_platform.UserActivates(FrameOf(m_app->m_pPealDoc));
    ASSERT_EQ(Main().GetCurrentMenuId(), IDR_PEALDOC);
    EXPECT_EQ(GreyCommands(*m_app, SinglePealMenu()), std::vector<int>{});

    PersonList& persons = dynamic_cast<PersonList&>(Lists().Get(ListId::Persons));
    m_app->m_pChooser->OpenChooser(persons, "JS", nullptr, "Ringer");
    m_platform.UserActivates(FrameOf(m_app->m_pChooser));
    ASSERT_EQ(Main().GetCurrentMenuId(), IDR_CHOOSEDOC);
    // Only the methods list imports, and only it takes the methods library.
    EXPECT_EQ(GreyCommands(*m_app, ChooserMenu()), (std::vector<int>{ID_IMPORT, ID_LIST_IMPORT_LIBRARY}));

    for (fw::Document* d : Documents()) FrameOf(d).ShowWindow(fw::ShowCommand::Hide);
    ASSERT_EQ(Main().GetCurrentMenuId(), IDR_MAINFRAME);
    EXPECT_EQ(GreyCommands(*m_app, MainFrameMenu()), std::vector<int>{});
}

}  // namespace
}  // namespace chimelog::test
