// The standing choosers at work: a tower's details edited from the main chooser, with
// its follow-up in the tower's own chooser, and a choice left pending for a peal.
#include <gtest/gtest.h>

#include "app/app_test_fixture.h"
#include "app/program_lists.h"
#include "framework/accelerator_table.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/person_list.h"
#include "items/steeplex_tower.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "resources/chooser_resources.h"
#include "resources/item_resources.h"
#include "support/test_world.h"

namespace chimelog::test {
namespace {

using fw::test::ScriptedDialog;

class TowerFollowUpFlow : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Start();
        for (auto [abbrev, name] : {std::pair{"Cambs", "Cambridgeshire"}, std::pair{"Norf", "Norfolk"}}) {
            auto c = std::make_unique<County>();
            c->Abbrev = abbrev;
            c->Name = name;
            m_counties.push_back(Counties().InsertItem(std::move(c)));
        }
        auto andrew = std::make_unique<Dedication>();
        andrew->ChurchKind = 1 * 4 + 2;
        andrew->Name = "Andrew";
        m_andrew = Dedications().InsertItem(std::move(andrew));
        auto s = std::make_unique<SteeplexTower>();
        s->Location = "Cambridge";
        s->Bells = 10;
        SteeplexTowers().PutItem(std::move(s), 8123);
        m_tower = Insert(
            Towers(), MakeTower({.place = "Cambridge", .county = static_cast<std::uint8_t>(m_counties[0])}));
    }
    // Presses a key in a window, as the user would.
    bool Key(fw::Document* in, int key) {
        m_platform.UserActivates(FrameOf(in));
        return m_app->TranslateAccelerator(key, fw::modNone);
    }
    // Edits the tower from the main chooser (F2).
    void EditTower(fw::test::DialogScript script) {
        CChooseDoc* main = m_app->m_pChooser;
        main->OpenChooser(Towers(), "Cambridge", nullptr, "Tower");
        ASSERT_EQ(main->m_nCurrent, m_tower);
        m_platform.QueueDialog(IDD_TOWER_DETAILS, std::move(script));
        ASSERT_TRUE(Key(main, fw::key::F(2)));
    }
    Tower& T() { return *Towers().GetTower(m_tower); }

    std::vector<ItemKey> m_counties;
    ItemKey m_andrew = 0;
    ItemKey m_tower = 0;
};

TEST_F(TowerFollowUpFlow, TheTowersChooserAsksForTheCountyThenTheDedicationThenTheSteeplexTower) {
    EditTower([](ScriptedDialog& d) {
        d.SetText(IDC_TOWER_COUNTY, "No");
        d.SetText(IDC_TOWER_DEDICATION, "Andrew");
        d.Click(IDC_TOWER_STEEPLEX);
        d.PressOk();
    });
    CChooseDoc* second = m_app->m_pTowerChooser;
    EXPECT_TRUE(FrameOf(second).IsVisible());
    EXPECT_EQ(second->GetTitle(), "Select County");
    EXPECT_EQ(second->m_nCurrent, m_counties[1]);
    ASSERT_TRUE(Key(second, fw::key::Return));
    EXPECT_EQ(T().County, m_counties[1]);

    EXPECT_TRUE(FrameOf(second).IsVisible());
    EXPECT_EQ(second->GetTitle(), "Select Dedication");
    EXPECT_EQ(second->m_nCurrent, m_andrew);
    ASSERT_TRUE(Key(second, fw::key::Return));
    EXPECT_EQ(T().Dedication, m_andrew);

    EXPECT_EQ(second->GetTitle(), "Select Steeplex");
    EXPECT_EQ(second->m_nCurrent, 8123u);
    ASSERT_TRUE(Key(second, fw::key::Return));
    EXPECT_FALSE(FrameOf(second).IsVisible());
    EXPECT_EQ(T().SteeplexKey, 8123u);
    EXPECT_EQ(Xref().Tower(8123), m_tower);
    EXPECT_EQ(T().Bells, 10);
    // The main chooser was never asked anything and still shows the towers.
    EXPECT_EQ(m_app->m_pChooser->GetTitle(), "Select Tower");
    EXPECT_EQ(T().DisplayName(true), "\\^CAMBRIDGE,Norf,S Andrew");
}

TEST_F(TowerFollowUpFlow, OnlyAChangedFieldIsAskedFor) {
    EditTower([](ScriptedDialog& d) {
        d.SetText(IDC_TOWER_DEDICATION, "Andrew");
        d.PressOk();
    });
    CChooseDoc* second = m_app->m_pTowerChooser;
    EXPECT_EQ(second->GetTitle(), "Select Dedication");
    ASSERT_TRUE(Key(second, fw::key::Escape));  // cancelled: no dedication
    EXPECT_FALSE(FrameOf(second).IsVisible());
    EXPECT_EQ(T().Dedication, 0u);
    EXPECT_EQ(T().County, m_counties[0]);

    EditTower([](ScriptedDialog& d) { d.PressOk(); });
    EXPECT_FALSE(FrameOf(second).IsVisible());
}

TEST_F(AppTest, AChoicePendingForAPealIsForgottenWhenTheBookIsReplaced) {
    Start(WriteBook("first.cg3", 2));
    PersonList& persons = dynamic_cast<PersonList&>(Lists().Get(ListId::Persons));
    Insert(persons, MakePerson("", "J", "Smith"));
    CChooseDoc* chooser = m_app->m_pChooser;
    chooser->OpenChooser(persons, "JS", Book().CurrentPeal(), "Ringer 1");
    ASSERT_NE(m_app->OpenDocumentFile(WriteBook("second.cg3", 1)), nullptr);
    // The peal that asked is gone: choosing must not reach it.
    m_platform.UserActivates(FrameOf(chooser));
    EXPECT_TRUE(m_app->DispatchCommand(ID_CHOOSE));
    EXPECT_FALSE(FrameOf(chooser).IsVisible());
    EXPECT_EQ(Book().m_nCount, 1u);
}

TEST_F(AppTest, FindTakesANameAsAUserWritesItWhenTheTypedFormFindsNone) {
    Start();
    auto person = [](const char* first, const char* initials, const char* surname) {
        return Insert(Persons(), MakePerson(first, initials, surname));
    };
    const ItemKey edith = person("Edith", "E", "Fairweather");
    const ItemKey eleanor = person("Eleanor", "E", "Fairweather");
    const ItemKey clara = person("Clara Jane", "CJ", "Pennington");
    const ItemKey penn = person("Peter", "P", "Penn");
    auto method = [](std::uint8_t stage) {
        return Insert(Methods(), MakeMethod("Plain", 2 /* Bob */, stage));
    };
    method(8);
    const ItemKey minor = method(6);
    auto saint = [](const char* name) {
        auto d = std::make_unique<Dedication>();
        d->ChurchKind = 1 * 4 + 2;  // the Church of St ...
        d->Name = name;
        return Dedications().InsertItem(std::move(d));
    };
    saint("Mary");
    const ItemKey peter = saint("Peter");

    CChooseDoc* chooser = m_app->m_pChooser;
    auto find = [&](KeyedList& list, const std::string& opened, const std::string& text) {
        chooser->OpenChooser(list, opened, nullptr, "Item");
        m_platform.QueueDialog(IDD_SEARCH, [text](ScriptedDialog& d) {
            d.SetText(IDC_SEARCH_TEXT, text);
            d.PressOk();
        });
        EXPECT_TRUE(chooser->GetFirstView()->OnCmdMsg({ID_GOTO}));
        return chooser->m_nCurrent;
    };
    struct Case {
        KeyedList* list;
        const char* text;
        ItemKey expected;
    };
    const Case cases[] = {
        {&Persons(), "EF", edith},  // the typed form first: initials and the surname's letter
        {&Persons(), "Eleanor Fairweather", eleanor},
        {&Persons(), "eleanor fairweather", eleanor},
        {&Persons(), "Pennington", clara},  // a surname alone
        {&Persons(), "Penn", penn},         // the whole surname before one that begins so
        {&Persons(), "Penning", clara},
        {&Methods(), "Plain Bob Minor", minor},
        {&Dedications(), "S Peter", peter},
        {&Dedications(), "the Church of St Peter", peter},
        {&Dedications(), "Peter", peter},  // the typed form
    };
    for (const Case& c : cases) EXPECT_EQ(find(*c.list, "A", c.text), c.expected) << c.text;
    // A name no entry has leaves the typed form's nearest entry.
    EXPECT_EQ(find(Persons(), "A", "Nobody Known"), Persons().FindText("Nobody Known", edith));
    EXPECT_TRUE(m_platform.MessageTexts().empty());
}

}  // namespace
}  // namespace chimelog::test
