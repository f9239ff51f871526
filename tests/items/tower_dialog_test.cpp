// The Tower Details dialog and its follow-up through the tower's own chooser.
#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "details_dialog_fixture.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/steeplex_tower.h"
#include "items/tower.h"
#include "items/tower_dialog.h"
#include "refdb/reference_lists.h"
#include "resources/item_resources.h"
#include "support/test_world.h"

namespace chimelog::test {
namespace {

using fw::test::ScriptedDialog;
using Question = AnsweredChooser::Question;

// Each test runs a script against the dialog of one tower, Cambridge in Cambs dedicated to Mary,
// and then plays the user's choices through m_chooser. Plain fields are stored when OK is pressed.
// A changed county or dedication name that is not empty is settled by the chooser's answer, which
// reaches the tower itself, and each question must be answered before the next one is asked.
class TowerDialog : public DetailsDialogTest {
protected:
    void SetUp() override {
        DetailsDialogTest::SetUp();
        m_cambs = AddCounty("Cambs", "Cambridgeshire");
        m_norfolk = AddCounty("Norf", "Norfolk");
        // The kind packs two values as type times 4 plus prefix: 1 * 4 + 2 is 6, which the dialog
        // writes out as "the Church of St" before the name.
        m_stMary = AddDedication(1 * 4 + 2, "Mary");
        m_stAndrew = AddDedication(1 * 4 + 2, "Andrew");
        auto t = std::make_unique<Tower>();
        t->Place = "Cambridge";
        t->County = static_cast<std::uint8_t>(m_cambs);
        t->Dedication = m_stMary;
        t->Bells = 12;
        // Tenors are held in pounds: 24 hundredweight of 112, 2 quarters of 28 and 27 pounds make
        // 2688 + 56 + 27 = 2771, shown as 24-2-27.
        t->Tenor = 2771;
        // Grid values count steps of 100 metres from the corner of square VV. Square TL begins at
        // 15000 east and 7000 north, so 15450 and 7580 leave 450 and 580, shown as TL450580.
        t->Easting = 15450;
        t->Northing = 7580;
        m_key = Towers().InsertItem(std::move(t));
    }
    static ItemKey AddCounty(const char* abbrev, const char* name) {
        auto c = std::make_unique<County>();
        c->Abbrev = abbrev;
        c->Name = name;
        return Counties().InsertItem(std::move(c));
    }
    static ItemKey AddDedication(int kind, const char* name) {
        auto d = std::make_unique<Dedication>();
        d->ChurchKind = static_cast<std::uint8_t>(kind);
        d->Name = name;
        return Dedications().InsertItem(std::move(d));
    }
    // Puts a Steeplex tower under the given key, together with the county and saint names it
    // refers to. CountyKey and SaintKey must agree with the keys 1 and 2 those names are put
    // under, or the dialog has no text to show for them.
    static void AddSteeplex(ItemKey key, const char* location) {
        auto s = std::make_unique<SteeplexTower>();
        s->Location = location;
        s->Bells = 8;
        s->Tenor = 1000;
        s->Easting = 15000;
        s->Northing = 7000;
        s->CountyKey = 1;
        s->SaintKey = 2;
        SteeplexTowers().PutItem(std::move(s), key);
        auto county = std::make_unique<NamedItem>();
        county->Name = "CAMBS";
        SteeplexNames(Lists(), kSteeplexCounty).PutItem(std::move(county), 1);
        auto saint = std::make_unique<NamedItem>();
        saint->Name = "S MARY";
        SteeplexNames(Lists(), kSteeplexSaint).PutItem(std::move(saint), 2);
    }
    Tower& T() { return *Towers().GetTower(m_key); }
    // Edits the tower through its dialog, run by the script.
    int Edit(fw::test::DialogScript script) {
        // The script has to be registered before Edit opens the dialog. Edit's result tells how
        // the script ended it: 1 after OK, 0 after Cancel.
        Script(IDD_TOWER_DETAILS, std::move(script));
        return T().Edit();
    }

    ItemKey m_cambs = 0, m_norfolk = 0, m_stMary = 0, m_stAndrew = 0, m_key = 0;
};

TEST_F(TowerDialog, ShowsTheTowersFieldsInTheirWrittenForms) {
    EXPECT_EQ(Edit([](ScriptedDialog& d) {
                  EXPECT_EQ(d.Caption(), "Tower Details");
                  EXPECT_EQ(d.Text(IDC_TOWER_PLACE), "Cambridge");
                  EXPECT_EQ(d.Text(IDC_TOWER_COUNTY), "Cambs");
                  EXPECT_EQ(d.Text(IDC_TOWER_DEDICATION), "the Church of St Mary");
                  EXPECT_EQ(d.Text(IDC_TOWER_BELLS), "12");
                  EXPECT_EQ(d.Text(IDC_TOWER_TENOR), "24-2-27");
                  EXPECT_EQ(d.Text(IDC_TOWER_GRID), "TL450580");
                  EXPECT_FALSE(d.IsChecked(IDC_TOWER_HIDE_COUNTY));
                  EXPECT_FALSE(d.IsChecked(IDC_TOWER_STEEPLEX));
                  EXPECT_EQ(d.Text(IDC_TOWER_STEEPLEX_KEY), "0");
                  // The Steeplex texts have consecutive control ids starting at
                  // IDC_STEEPLEX_LOCATION, and a tower without a link leaves them all empty.
                  for (int i = 0; i < kSteeplexTextControls; ++i)
                      EXPECT_EQ(d.Text(IDC_STEEPLEX_LOCATION + i), "");
                  d.PressCancel();
              }),
              0);
}

TEST_F(TowerDialog, OkStoresThePlainFieldsAndAsksNothingWhenNoNameChanged) {
    EXPECT_EQ(Edit([](ScriptedDialog& d) {
                  d.SetText(IDC_TOWER_PLACE, "Great Cambridge");
                  d.SetText(IDC_TOWER_BELLS, "10");
                  d.SetText(IDC_TOWER_TENOR, "30/1/2");
                  // VV00 is the origin of the grid, so it must replace the old 15450 and 7580 with
                  // two zeros.
                  d.SetText(IDC_TOWER_GRID, "VV00");
                  d.Click(IDC_TOWER_HIDE_COUNTY);
                  d.PressOk();
              }),
              1);
    EXPECT_EQ(T().Place, "Great Cambridge");
    EXPECT_EQ(T().Bells, 10);
    // Slashes are accepted on input although the dialog shows dashes: 3360 + 28 + 2 = 3390 pounds.
    EXPECT_EQ(T().Tenor, 30 * 112 + 28 + 2);
    EXPECT_EQ(T().Easting, 0);
    EXPECT_EQ(T().Northing, 0);
    EXPECT_EQ(T().HideCounty, 1);
    EXPECT_EQ(T().County, m_cambs);
    EXPECT_EQ(T().Dedication, m_stMary);
    EXPECT_TRUE(m_chooser.Questions.empty());
    EXPECT_FALSE(TowerFollowUpWaiting(T()));
}

TEST_F(TowerDialog, BellsAreANumberFromNoneToTwentyFour) {
    Edit([](ScriptedDialog& d) {
        // A refused OK leaves the dialog open on the failing control, so the same script can
        // correct the number and press OK again. One message in all shows that 24 itself was
        // accepted.
        d.SetText(IDC_TOWER_BELLS, "25");
        d.PressOk();
        EXPECT_EQ(d.FailedControl(), IDC_TOWER_BELLS);
        d.SetText(IDC_TOWER_BELLS, "24");
        d.PressOk();
    });
    EXPECT_EQ(T().Bells, 24);
    EXPECT_EQ(m_platform.MessageTexts(),
              std::vector<std::string>{"Please enter an integer between 0 and 24."});
}

TEST_F(TowerDialog, TheFollowUpAsksForTheCountyThenTheDedicationThenTheSteeplexTower) {
    AddSteeplex(8123, "Cambridge");
    Edit([](ScriptedDialog& d) {
        // The typed text goes to the chooser as it stands, even when it is only the start of a
        // name; the key in the answer decides the county.
        d.SetText(IDC_TOWER_COUNTY, "No");
        d.SetText(IDC_TOWER_DEDICATION, "S Andrew");
        d.Click(IDC_TOWER_STEEPLEX);
        d.PressOk();
    });
    ASSERT_EQ(m_chooser.Questions, (std::vector<Question>{{"counts", "No", "County"}}));
    EXPECT_TRUE(TowerFollowUpWaiting(T()));
    m_chooser.Answer(m_norfolk);
    EXPECT_EQ(T().County, m_norfolk);
    ASSERT_EQ(m_chooser.Questions.size(), 2u);
    EXPECT_EQ(m_chooser.Questions[1], (Question{"saints", "S Andrew", "Dedication"}));
    m_chooser.Answer(m_stAndrew);
    EXPECT_EQ(T().Dedication, m_stAndrew);
    ASSERT_EQ(m_chooser.Questions.size(), 3u);
    // Nothing is typed for the Steeplex tower: ticking the box is enough, and the question carries
    // the tower's place as its text.
    EXPECT_EQ(m_chooser.Questions[2], (Question{"stplx", "Cambridge", "Steeplex"}));
    m_chooser.Answer(8123);
    EXPECT_EQ(T().SteeplexKey, 8123u);
    EXPECT_EQ(Xref().Tower(8123), m_key);
    EXPECT_EQ(T().Bells, 8);  // taken from the Steeplex tower
    EXPECT_EQ(T().Tenor, 1000);
    EXPECT_FALSE(m_chooser.Waiting());
    EXPECT_FALSE(TowerFollowUpWaiting(T()));
    // The leading mark is the one for Steeplex keys from 8000 up, which 8123 is.
    EXPECT_EQ(T().DisplayName(true), "\\^CAMBRIDGE,Norf,S Andrew");
}

TEST_F(TowerDialog, OnlyTheFieldsThatChangedAreAskedFor) {
    Edit([](ScriptedDialog& d) {
        d.SetText(IDC_TOWER_DEDICATION, "Andrew");
        d.PressOk();
    });
    ASSERT_EQ(m_chooser.Questions, (std::vector<Question>{{"saints", "Andrew", "Dedication"}}));
    m_chooser.Answer(m_stAndrew);
    // No second question follows, since the county text was left as shown and the Steeplex box
    // stayed clear.
    EXPECT_EQ(m_chooser.Questions.size(), 1u);
    EXPECT_EQ(T().County, m_cambs);
    EXPECT_EQ(T().Dedication, m_stAndrew);
}

TEST_F(TowerDialog, ACancelledOrEmptiedNameClearsItsField) {
    Edit([](ScriptedDialog& d) {
        d.SetText(IDC_TOWER_COUNTY, "");  // answered at once, without a question
        d.SetText(IDC_TOWER_DEDICATION, "Mark");
        d.PressOk();
    });
    EXPECT_EQ(T().County, 0);
    ASSERT_EQ(m_chooser.Questions, (std::vector<Question>{{"saints", "Mark", "Dedication"}}));
    // An answer of 0 means nothing was chosen. It clears the dedication rather than keeping Mary.
    m_chooser.Answer(0);
    EXPECT_EQ(T().Dedication, 0u);
    EXPECT_EQ(T().DisplayName(false), "CAMBRIDGE");
}

TEST_F(TowerDialog, ALinkedTowerShowsTheSteeplexDataAndClearingTheBoxUnlinksIt) {
    AddSteeplex(8123, "Cambridge");
    // A link has two sides, the tower's SteeplexKey and the cross-reference entry. Set by hand as
    // here, both have to be set to agree.
    T().SteeplexKey = 8123;
    Xref().Set(8123, m_key);
    Edit([](ScriptedDialog& d) {
        EXPECT_TRUE(d.IsChecked(IDC_TOWER_STEEPLEX));
        EXPECT_EQ(d.Text(IDC_TOWER_STEEPLEX_KEY), "8123");
        EXPECT_EQ(d.Text(IDC_STEEPLEX_LOCATION), "Cambridge");
        EXPECT_EQ(d.Text(IDC_STEEPLEX_LOCATION + 1), "S MARY");  // saint
        EXPECT_EQ(d.Text(IDC_STEEPLEX_LOCATION + 3), "CAMBS");   // county
        // The tower was set up with 12 bells and a tenor of 2771, but a linked tower shows the
        // Steeplex values: 1000 pounds is 896 + 84 + 20, or 8-3-20.
        EXPECT_EQ(d.Text(IDC_TOWER_BELLS), "8");
        EXPECT_EQ(d.Text(IDC_TOWER_TENOR), "8-3-20");
        EXPECT_EQ(d.Text(IDC_TOWER_GRID), "TL000000");
        d.Click(IDC_TOWER_STEEPLEX);
        d.PressOk();
    });
    EXPECT_TRUE(m_chooser.Questions.empty());
    EXPECT_EQ(T().SteeplexKey, 0u);
    EXPECT_EQ(Xref().Tower(8123), 0u);
    // Unlinking does not bring back the 12 bells the tower had before.
    EXPECT_EQ(T().Bells, 8);
}

TEST_F(TowerDialog, LinkingToASteeplexTowerHeldByAnotherTowerUnlinksThatOne) {
    AddSteeplex(8123, "Cambridge");
    auto other = std::make_unique<Tower>();
    other->Place = "Cambridge";
    other->SteeplexKey = 8123;
    ItemKey otherKey = Towers().InsertItem(std::move(other));
    Xref().Set(8123, otherKey);
    Edit([](ScriptedDialog& d) {
        d.Click(IDC_TOWER_STEEPLEX);
        d.PressOk();
    });
    m_chooser.Answer(8123);
    EXPECT_EQ(T().SteeplexKey, 8123u);
    EXPECT_EQ(Towers().GetTower(otherKey)->SteeplexKey, 0u);
    EXPECT_EQ(Xref().Tower(8123), m_key);
}

TEST_F(TowerDialog, TheChosenCountyPutsTheTowerBackInItsPlace) {
    ItemKey secondKey =
        Insert(Towers(), MakeTower({.place = "Cambridge", .county = static_cast<std::uint8_t>(m_cambs)}));
    auto order = [] {
        std::vector<ItemKey> keys;
        // NextKey gives the first key when started from 0 and returns 0 after the last, so 0 can
        // never be an entry's key.
        for (ItemKey k = Towers().NextKey(0, 1); k != 0; k = Towers().NextKey(k, 1)) keys.push_back(k);
        return keys;
    };
    const std::vector<ItemKey> before = order();
    Edit([](ScriptedDialog& d) {
        d.SetText(IDC_TOWER_COUNTY, "Norf");
        d.PressOk();
    });
    m_chooser.Answer(m_norfolk);
    // Cambs sorts before Norf: the edited tower now comes after the other Cambridge.
    EXPECT_EQ(order(), (std::vector<ItemKey>{secondKey, m_key}));
    // Without this check the test would also pass if the two towers had stood in that order from
    // the start.
    EXPECT_NE(order(), before);
    EXPECT_EQ(Towers().GetEntry(m_key).Offset, kOffsetInMemory);
}

TEST_F(TowerDialog, CancelRunsNoFollowUp) {
    Edit([](ScriptedDialog& d) {
        d.SetText(IDC_TOWER_COUNTY, "Norf");
        d.SetText(IDC_TOWER_PLACE, "Ely");
        d.PressCancel();
    });
    // Neither changed text may lead to a question or be stored once the dialog is cancelled.
    EXPECT_TRUE(m_chooser.Questions.empty());
    EXPECT_EQ(T().Place, "Cambridge");
    // An answer that no follow-up waits for changes nothing.
    T().OnChosen(m_norfolk);
    EXPECT_EQ(T().County, m_cambs);
}

}  // namespace
}  // namespace chimelog::test
