// Towers: their display texts and marks, the place texts of the peal styles, their
// order, finding or making a tower from imported text, the links to Steeplex towers,
// and the stored form through the list outputs.
#include <sstream>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "item_lists_fixture.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/steeplex_tower.h"
#include "items/tower.h"
#include "items/tower_lookup.h"
#include "items/tower_text.h"
#include "refdb/list_export.h"
#include "refdb/reference_lists.h"
#include "support/test_world.h"

namespace chimelog::test {
namespace {

// The tests build towers from a small stock of counties and dedications, then check the texts, the
// order, the import lookup, the links and the stored form. Keys are handed out from 1 in the order
// of insertion, which several tests rely on when they name a tower by number. Key 0 stands for no
// entry, whether as a county, a dedication, a redirect or a Steeplex link.
class TowerTest : public ItemListsTest {
protected:
    static ItemKey AddCounty(const char* abbrev, const char* name) {
        auto c = std::make_unique<County>();
        c->Abbrev = abbrev;
        c->Name = name;
        return Counties().InsertItem(std::move(c));
    }
    // The kind is type * 4 + prefix. Prefix 2 puts "S" or "St" before the name, depending on the
    // text asked for; prefix 0 is used for a name that already holds its own, such as "Great S
    // Mary".
    static ItemKey AddDedication(int type, int prefix, const char* name) {
        auto d = std::make_unique<Dedication>();
        d->ChurchKind = static_cast<std::uint8_t>(type * 4 + prefix);
        d->Name = name;
        return Dedications().InsertItem(std::move(d));
    }
    static ItemKey AddTower(const char* place, ItemKey county, ItemKey dedication, std::uint16_t tenor = 0,
                            std::uint8_t hide = 0) {
        return Insert(Towers(), MakeTower({.place = place,
                                           .county = static_cast<std::uint8_t>(county),
                                           .dedication = dedication,
                                           .tenor = tenor,
                                           .hideCounty = hide}));
    }
    static Tower& T(ItemKey key) { return *Towers().GetTower(key); }
    // Lists the towers in the order the list keeps them, not by key, and without marks, so that a
    // test can compare the sorting as plain text.
    static std::vector<std::string> PlacesInOrder() {
        std::vector<std::string> names;
        for (ItemKey k : KeysInOrder(Towers())) names.push_back(T(k).DisplayName(false));
        return names;
    }
    // Unlike the other helpers this one takes the key from the caller, because a Steeplex key's
    // value matters in itself: it decides the mark shown and is what an import refers to.
    static ItemKey AddSteeplex(ItemKey key, const char* location, std::uint8_t bells, std::uint16_t tenor,
                               std::uint16_t e, std::uint16_t n) {
        auto s = std::make_unique<SteeplexTower>();
        s->Location = location;
        s->Bells = bells;
        s->Tenor = tenor;
        s->Easting = e;
        s->Northing = n;
        SteeplexTowers().PutItem(std::move(s), key);
        return key;
    }

    void SetUp() override {
        ItemListsTest::SetUp();
        // The order of these insertions counts: ListOutputsHoldEveryStoredField expects key 1 for
        // both Cambs and Bene't in the written files.
        cambs = AddCounty("Cambs", "Cambridgeshire");
        norfolk = AddCounty("Norf", "Norfolk");
        benet = AddDedication(1, 2, "Bene't");
        mary = AddDedication(1, 2, "Mary");
        greatMary = AddDedication(1, 0, "Great S Mary");
    }

    ItemKey cambs = 0, norfolk = 0, benet = 0, mary = 0, greatMary = 0;
};

TEST_F(TowerTest, DisplayNameAndMarks) {
    Tower& t = T(AddTower("Cambridge", cambs, benet));
    EXPECT_EQ(t.DisplayName(false), "CAMBRIDGE,Cambs,S Bene't");
    EXPECT_EQ(t.DisplayName(true), "CAMBRIDGE,Cambs,S Bene't");
    // The two values on either side of 8000 pin down the limit: 7999 still gets the equals mark,
    // 8000 gets the caret.
    t.SteeplexKey = 7999;
    EXPECT_EQ(t.DisplayName(true), "\\=CAMBRIDGE,Cambs,S Bene't");
    t.SteeplexKey = 8000;
    EXPECT_EQ(t.DisplayName(true), "\\^CAMBRIDGE,Cambs,S Bene't");
    EXPECT_EQ(t.DisplayName(false), "CAMBRIDGE,Cambs,S Bene't");
    // The Steeplex key is still set here, so this shows that a redirect's mark takes precedence
    // over a link's.
    t.RedirectKey = 3;
    EXPECT_EQ(t.DisplayName(true), "\\+CAMBRIDGE,Cambs,S Bene't");

    EXPECT_EQ(T(AddTower("Ely", 0, 0)).DisplayName(true), "ELY");
    // A county or dedication that names no entry shows as the empty text.
    EXPECT_EQ(T(AddTower("Nowhere", 99, 0)).DisplayName(false), "NOWHERE,");
}

TEST_F(TowerTest, PlaceTextsOfThePealStyles) {
    Tower& t = T(AddTower("Cambridge", cambs, benet, 2771));
    EXPECT_EQ(TowerPlace(t), "Cambridge");
    EXPECT_EQ(PlaceHeading(t, true), "CAMBRIDGE,Cambs");
    EXPECT_EQ(PlaceHeading(t, false), "Cambridge,Cambs");
    EXPECT_EQ(PlaceCountyLine(t), "CAMBRIDGE, Cambridgeshire");
    EXPECT_EQ(CountyAbbrevText(t), "Cambs");
    // The flag chooses between the full wording with "the Church of St" and the short form with
    // "S", which is also the form used in the display name and the SGML.
    EXPECT_EQ(TowerDedicationText(t, true), "the Church of St Bene't");
    EXPECT_EQ(TowerDedicationText(t, false), "S Bene't");
    EXPECT_EQ(TowerSgml(t), "<t>Cambridge<tc>Cambs<td>S Bene't");
    t.SteeplexKey = 8123;
    EXPECT_EQ(TowerSgml(t), "<t>Cambridge<tc>Cambs<td>S Bene't<tk>8123");

    // A hidden county is left out of every text but the SGML.
    Tower& hidden = T(AddTower("Ely", cambs, 0, 0, 1));
    EXPECT_EQ(hidden.DisplayName(false), "ELY");
    EXPECT_EQ(PlaceHeading(hidden, true), "ELY");
    EXPECT_EQ(PlaceCountyLine(hidden), "ELY");
    // The SGML carries the county as data, so hiding it from readers must not drop it here.
    EXPECT_EQ(TowerSgml(hidden), "<t>Ely<tc>Cambs");

    Tower& bare = T(AddTower("Ely", 0, 0));
    EXPECT_EQ(CountyAbbrevText(bare), "");
    EXPECT_EQ(TowerDedicationText(bare, true), "");
    EXPECT_EQ(TowerSgml(bare), "<t>Ely");
}

TEST_F(TowerTest, OrderByPlaceThenCountyThenDedication) {
    AddTower("Norwich", norfolk, mary);
    // The lower-case spelling has to sort among the other Cambridge towers, so the place is
    // compared without regard to case; the display name then shows it in capitals.
    AddTower("cambridge", norfolk, 0);
    AddTower("Cambridge", cambs, mary);
    AddTower("Cambridge", cambs, benet);
    EXPECT_EQ(PlacesInOrder(), (std::vector<std::string>{"CAMBRIDGE,Cambs,S Bene't", "CAMBRIDGE,Cambs,S Mary",
                                                         "CAMBRIDGE,Norf", "NORWICH,Norf,S Mary"}));
    // Without a county entry the comparison gives 1 whichever side asks, so a new
    // tower without one lands before the others of its place.
    ItemKey none = AddTower("Cambridge", 0, 0);
    EXPECT_EQ(KeysInOrder(Towers()).front(), none);
    EXPECT_EQ(T(none).CompareItems(&T(3)), 1);
    EXPECT_EQ(T(3).CompareItems(&T(none)), 1);
    // Compared with null, a tower gives -1, so it counts as coming before it.
    EXPECT_EQ(T(1).CompareItems(nullptr), -1);
}

TEST_F(TowerTest, FindOrCreateTowerFromOneLineText) {
    // With the peal's tenor at 0 in the calls below, tenors of 1000 and 2000 are far outside the
    // hundredweight that would let a tower be taken by tenor. The rows are therefore matched by
    // their text alone.
    ItemKey withCounty = AddTower("Cambridge", cambs, mary, 1000);
    ItemKey great = AddTower("Cambridge", 0, greatMary, 2000);
    struct Row {
        const char* text;
        ItemKey expected;
    };
    const Row rows[] = {
        {"Cambridge, Cambridgeshire, S Mary", withCounty},
        {"  cambridge ,Cambridgeshire,   S Mary  ", withCounty},
        {"Cambridge, S Mary", withCounty},   // no county given: any county will do
        {"Cambridge, Great S Mary", great},  // one comma: the rest is the dedication
        {"Cambridge, Cambridgeshire, St Mary", withCounty},
    };
    for (const Row& r : rows) {
        std::uint16_t tenor = 0;
        std::ostringstream log;
        // The empty log matters as much as the key: a log entry is written when a tower is made,
        // so it must stay empty for a tower that was found.
        EXPECT_EQ(FindOrCreateTower(Lists(), r.text, 0, tenor, false, &log), r.expected) << r.text;
        EXPECT_EQ(log.str(), "") << r.text;
    }
    EXPECT_EQ(KeysInOrder(Towers()).size(), 2u);

    // A county text that names no county is the first part of the dedication.
    std::uint16_t tenor = 0;
    // "Great" is no county, so the text splits into the place and "Great, S Mary". With its comma
    // that is not the existing "Great S Mary", and a new dedication is made while the county stays
    // 0.
    ItemKey made = FindOrCreateTower(Lists(), "Cambridge, Great, S Mary", 0, tenor, false, nullptr);
    EXPECT_EQ(Dedications().GetDedication(T(made).Dedication)->Name, "Great, S Mary");
    EXPECT_EQ(T(made).County, 0);
}

TEST_F(TowerTest, NewTowersAreLoggedAndFoundAgain) {
    std::uint16_t tenor = 1500;
    std::ostringstream log;
    ItemKey made = FindOrCreateTower(Lists(), "Little Snoring, Norfolk, S Andrew", 0, tenor, false, &log);
    // The log shows the new tower by its display name, with the county's abbreviation although the
    // import gave the full name.
    EXPECT_EQ(log.str(), " ->LITTLE SNORING,Norf,S Andrew ");
    EXPECT_EQ(T(made).County, norfolk);
    // The prefix is split off the imported text and not kept in the name, so that the dedication
    // can later be written with either "S" or "St".
    EXPECT_EQ(Dedications().GetDedication(T(made).Dedication)->Name, "Andrew");
    EXPECT_EQ(T(made).Tenor, 0);  // the tower keeps no tenor of the peal's

    // The tower's own text finds it again, now and after the lists are read back.
    const std::string shown = PlaceCountyLine(T(made)) + ", " + TowerDedicationText(T(made), false);
    EXPECT_EQ(shown, "LITTLE SNORING, Norfolk, S Andrew");
    EXPECT_EQ(FindOrCreateTower(Lists(), shown, 0, tenor, false, nullptr), made);
    Reopen();
    EXPECT_EQ(FindOrCreateTower(Lists(), "Little Snoring, Norfolk, S Andrew", 0, tenor, false, nullptr),
              made);
    // The text lacks the dedication of the tower made above, and that tower's tenor of 0 is not
    // near 1500 either. A new tower is made and gets the next key.
    EXPECT_EQ(FindOrCreateTower(Lists(), "Little Snoring", 0, tenor, false, nullptr),
              0u + made + 1);  // no dedication: another
    EXPECT_EQ(FindOrCreateTower(Lists(), "", 0, tenor, false, nullptr), 0u);
}

TEST_F(TowerTest, ATowerOfThePlaceWithNearlyTheSameTenorIsTaken) {
    ItemKey hidden = AddTower("Ely", cambs, mary, 2000, 1);
    // The tenor is passed by reference and works both ways: going in, it helps to pick a tower;
    // coming out, it holds the taken tower's tenor. Here 2100 is 100 pounds off, within the 112
    // allowed.
    std::uint16_t tenor = 2100;
    // Another dedication, no county given: the tower that hides its county and whose
    // tenor is within a hundredweight is taken, and the peal takes its tenor.
    EXPECT_EQ(FindOrCreateTower(Lists(), "Ely, Holy Trinity", 0, tenor, false, nullptr), hidden);
    EXPECT_EQ(tenor, 2000);

    tenor = 2113;  // 113 pounds off: a new tower
    ItemKey far = FindOrCreateTower(Lists(), "Ely, All Saints", 0, tenor, false, nullptr);
    EXPECT_NE(far, hidden);
    EXPECT_EQ(tenor, 2113);

    // On handbells no other tower of the place is taken.
    tenor = 2000;
    // The tenor now equals the tower's exactly, so it is the handbell flag, not the distance, that
    // keeps the tower from being taken.
    EXPECT_NE(FindOrCreateTower(Lists(), "Ely, S Peter", 0, tenor, true, nullptr), hidden);
}

TEST_F(TowerTest, NoNearTowerWhenOneLacksADedicationOrTwoQualify) {
    AddTower("Ely", cambs, mary, 2000);
    AddTower("Ely", cambs, benet, 2050);
    // Both towers are in reach, 20 and 30 pounds away. The lookup does not settle for the nearer
    // one, and since none is taken the peal's tenor stays at 2020.
    std::uint16_t tenor = 2020;
    ItemKey made = FindOrCreateTower(Lists(), "Ely, Cambridgeshire, Holy Trinity", 0, tenor, false, nullptr);
    EXPECT_EQ(T(made).Place, "Ely");  // two qualify: a new tower
    EXPECT_EQ(tenor, 2020);

    AddTower("Wells", norfolk, mary, 1000);
    // The first Wells tower matches the tenor exactly. This second one, though its own tenor is
    // far off, rules out taking any by tenor because it has no dedication.
    AddTower("Wells", norfolk, 0, 3000);
    tenor = 1000;
    ItemKey wells = FindOrCreateTower(Lists(), "Wells, Norfolk, S Peter", 0, tenor, false, nullptr);
    // Neither tower added above is dedicated to Peter, so this name proves that a new one was
    // made.
    EXPECT_EQ(Dedications().GetDedication(T(wells).Dedication)->Name, "Peter");
}

TEST_F(TowerTest, AResultThatIsRedirectedGivesItsRedirect) {
    ItemKey target = AddTower("Ely", cambs, benet, 2000);
    ItemKey old = AddTower("Ely", cambs, mary, 1000);
    T(old).RedirectKey = target;
    std::uint16_t tenor = 1990;
    // The text fits the old tower, dedication included, and the redirect is followed only after
    // that match. The tenor handed back is therefore 2000 from the target, not the old tower's
    // 1000.
    EXPECT_EQ(FindOrCreateTower(Lists(), "Ely, Cambridgeshire, S Mary", 0, tenor, false, nullptr), target);
    EXPECT_EQ(tenor, 2000);  // the redirect's tenor
}

TEST_F(TowerTest, SteeplexKeyOfTheImportLinksTheTower) {
    AddSteeplex(8123, "Little Snoring", 6, 1234, 15450, 7580);
    ItemKey tower = AddTower("Little Snoring", norfolk, 0, 0);
    std::uint16_t tenor = 1200;
    // The trailing comma leaves an empty dedication, which fits a tower without one. The tower is
    // thus found by its text first and then linked to the key, taking over the Steeplex bells,
    // tenor and grid values checked below.
    EXPECT_EQ(FindOrCreateTower(Lists(), "Little Snoring, Norfolk,", 8123, tenor, false, nullptr), tower);
    EXPECT_EQ(Xref().Tower(8123), tower);
    EXPECT_EQ(T(tower).SteeplexKey, 8123u);
    EXPECT_EQ(T(tower).Bells, 6);
    EXPECT_EQ(T(tower).Tenor, 1234);
    EXPECT_EQ(T(tower).Easting, 15450);
    EXPECT_EQ(T(tower).Northing, 7580);
    // The cross-reference answers first, whatever the text says.
    EXPECT_EQ(FindOrCreateTower(Lists(), "Somewhere Else", 8123, tenor, false, nullptr), tower);
    // A Steeplex key the Steeplex list does not hold links nothing.
    ItemKey other = AddTower("Ely", 0, 0);
    // The tower is still found by its text; only the link is left out, on both sides.
    EXPECT_EQ(FindOrCreateTower(Lists(), "Ely", 555, tenor, false, nullptr), other);
    EXPECT_EQ(Xref().Tower(555), 0u);
    EXPECT_EQ(T(other).SteeplexKey, 0u);
}

TEST_F(TowerTest, LinkingMovesALinkFromTheTowerThatHadIt) {
    // The zeros are deliberate: a Steeplex tower may lack a tenor, and linking must then leave the
    // tower's own value alone.
    AddSteeplex(20000, "Ely", 8, 0, 0, 0);
    AddSteeplex(30, "Ely", 0, 900, 100, 200);
    Tower& first = T(AddTower("Ely", cambs, mary, 500));
    Tower& second = T(AddTower("Ely", cambs, benet, 600));
    LinkAndRecordSteeplexTower(Lists(), first, 20000);
    EXPECT_EQ(Xref().Tower(20000), first.Key);
    EXPECT_EQ(first.Bells, 8);
    EXPECT_EQ(first.Tenor, 500);  // the Steeplex tower records no tenor

    LinkAndRecordSteeplexTower(Lists(), second, 20000);
    // One Steeplex tower belongs to at most one tower, so the earlier holder has to lose its key
    // when the link moves. Otherwise two towers would claim 20000 while the cross-reference names
    // just one.
    EXPECT_EQ(first.SteeplexKey, 0u);
    EXPECT_EQ(second.SteeplexKey, 20000u);
    EXPECT_EQ(Xref().Tower(20000), second.Key);

    // Linking to another Steeplex tower clears the old link.
    LinkAndRecordSteeplexTower(Lists(), second, 30);
    EXPECT_EQ(second.SteeplexKey, 30u);
    EXPECT_EQ(Xref().Tower(20000), 0u);
    EXPECT_EQ(second.Tenor, 900);
    EXPECT_EQ(second.Easting, 100);
    // And s = 0 unlinks.
    LinkSteeplexTower(Lists(), second, 0);
    EXPECT_EQ(second.SteeplexKey, 0u);
    EXPECT_TRUE(Xref().IsChanged());
}

TEST_F(TowerTest, FindOrCreateTowerPartsTakesLinkedTowersOnlyByTheirKey) {
    AddSteeplex(40, "Ely", 0, 0, 0, 0);
    ItemKey linked = AddTower("Ely", cambs, mary, 2000);
    // Key 41 differs from the 40 asked for below. Place, county, dedication and tenor all agree,
    // so the differing link alone must keep this tower from being taken.
    T(linked).SteeplexKey = 41;
    std::uint16_t tenor = 2000;
    // The same county and dedication, but linked elsewhere: a new tower.
    ItemKey made = FindOrCreateTowerParts(Lists(), 40, "Ely", "Cambridgeshire", "S Mary", false, tenor);
    EXPECT_NE(made, linked);
    EXPECT_EQ(T(made).SteeplexKey, 40u);
    EXPECT_EQ(Xref().Tower(40), made);

    T(linked).SteeplexKey = 42;
    // With the cross-reference emptied, the tower can be recognised only by the SteeplexKey it
    // holds itself, and that has to outweigh a dedication that does not fit.
    Xref().Clear();
    EXPECT_EQ(FindOrCreateTowerParts(Lists(), 42, "Ely", "", "Holy Trinity", false, tenor), linked);

    // A hidden county is no match for a candidate here.
    ItemKey hidden = AddTower("Wells", norfolk, mary, 1000, 1);
    tenor = 1000;
    // This differs from the one-line lookup, where a missing county does accept a tower that hides
    // its own.
    EXPECT_NE(FindOrCreateTowerParts(Lists(), 0, "Wells", "", "S Peter", false, tenor), hidden);
    // The call above may have changed the tenor, so it is set again before the next lookup.
    tenor = 1000;
    // Once the county is given it is compared by what the tower stores, hidden or not, and the
    // equal tenor makes up for the other dedication.
    EXPECT_EQ(FindOrCreateTowerParts(Lists(), 0, "Wells", "Norfolk", "S Paul", false, tenor), hidden);
}

TEST_F(TowerTest, PlaceholderTower) {
    // The key is given by the caller, and the place is made from it, so that the tower can be told
    // apart in a list before anything else is known about it.
    Tower* t = CreatePlaceholderTower(Towers(), 77);
    EXPECT_EQ(Towers().GetTower(77), t);
    EXPECT_EQ(t->Place, "#77");
    EXPECT_EQ(t->DisplayName(true), "#77");
}

TEST_F(TowerTest, ListOutputsHoldEveryStoredField) {
    Tower& t = T(AddTower("Cambridge", cambs, benet, 2771, 1));
    t.Bells = 12;
    t.Easting = 15450;
    t.Northing = 300;
    // 70000 does not fit in 16 bits, where it would come back as 4464, so this value shows that
    // the key is written and read at a greater width.
    t.SteeplexKey = 70000;
    t.RedirectKey = 2;
    AddTower("Ely", 0, 0);
    WriteListSgml(Towers());
    WriteListCsv(Towers());
    // The SGML leaves out fields that are 0, as the short line for Ely shows, while the CSV has a
    // fixed set of columns and writes their zeros.
    EXPECT_EQ(m_folder.Read("towers.sgm"),
              "<k>1<p>\"Cambridge\"<x>2<t>70000<c>1<h>1<s>1<b>12<w>2771<e>15450<n>300\r\n"
              "<k>2<p>\"Ely\"\r\n");
    EXPECT_EQ(m_folder.Read("towers.csv"),
              "\"Tower No\",\"Tower Name\",\"County\",\"Saint Name\",\"Steeplex Key\"\n"
              "1,\"Cambridge\",1,1,70000\r\n"
              "2,\"Ely\",0,0,0\r\n");
    Reopen();
    const Tower& back = T(1);
    // The redirect's mark and the missing county show that RedirectKey and the hide flag also came
    // back from the stored record.
    EXPECT_EQ(back.DisplayName(true), "\\+CAMBRIDGE,S Bene't");
    EXPECT_EQ(back.Tenor, 2771);
    EXPECT_EQ(back.Northing, 300);
    EXPECT_EQ(back.SteeplexKey, 70000u);
}

}  // namespace
}  // namespace chimelog::test
