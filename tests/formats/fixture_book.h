// The book the format tests print: reference lists opened over a fresh temporary
// folder and filled in code, and five peals that between them use every part of the
// styles: a spliced tower peal with a composition, prefixes, suffixes, bell labels with
// gaps, notes of every kind and a conductor who rings; a peal with composer and
// arranger, an attribution, no time and a conductor who does not ring; a handbell
// peal; a quarter peal without an association; and a peal whose keys name nothing.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "items/association.h"
#include "items/composition.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/person_list.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "peals/peal.h"
#include "refdb/reference_lists.h"
#include "support/scoped_lists.h"
#include "support/scripted_platform.h"
#include "support/test_world.h"
#include "text/date.h"

namespace chimelog::test {

// Keys of the fixture's entries.
enum : ItemKey {
    kAscy = 1,
    kOdg = 7,
    kCambs = 3,
    kOxon = 4,
    kStMary = 5,       // the Church of St Mary: short "S Mary"
    kPeterPaul = 6,    // Abbey Church of SS Peter & Paul
    kCambridge = 10,   // CAMBRIDGE,Cambs
    kDorchester = 11,  // DORCHESTER,Oxon
    kBurford = 12,     // no county, no dedication
    kKidlington = 13,  // county hidden
    kJohnSmith = 20,
    kMaryJones = 21,   // Rev Mary Ann Jones
    kPeterBrown = 22,  // Peter Brown (jnr)
    kAlanWhite = 23,   // deceased
    kClareGreen = 24,
    kDavidBlack = 25,
    kEmmaGray = 26,
    kFrankHill = 27,
    kGeorgeKing = 28,  // composer
    kHelenLee = 29,    // arranger
    kCambridgeMajor = 30,
    kSplicedMajor = 31,  // Spliced Surprise Major  (8m)
    kPlainBobMinor = 32,
    kGrandsireDoubles = 33,
    kSplicedComp = 40,   // George King's, 5056 spliced, "No. 3"
    kArrangedComp = 41,  // George King's arranged by Helen Lee, no details, "Twin-bob"
};

class FormatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Named(Associations(), kAscy, "Ancient Society of College Youths", "ASCY");
        Named(Associations(), kOdg, "Oxford Diocesan Guild", "ODG");
        Named(Counties(), kCambs, "Cambridgeshire", "Cambs");
        Named(Counties(), kOxon, "Oxfordshire", "Oxon");
        AddDedication(kStMary, 1 * 4 + 2, "Mary");
        AddDedication(kPeterPaul, 2 * 4 + 1, "Peter & Paul");
        AddTower(kCambridge, "Cambridge", kCambs, 0, kStMary);
        AddTower(kDorchester, "Dorchester", kOxon, 0, kPeterPaul);
        AddTower(kBurford, "Burford", 0, 0, 0);
        AddTower(kKidlington, "Kidlington", kOxon, 1, 0);
        AddPerson(kJohnSmith, "John", "J", "Smith");
        AddPerson(kMaryJones, "Mary Ann", "MA", "Jones", "Rev");
        AddPerson(kPeterBrown, "Peter", "P", "Brown", "", "jnr");
        AddPerson(kAlanWhite, "Alan", "A", "White", "", "", 1);
        AddPerson(kClareGreen, "Clare", "C", "Green");
        AddPerson(kDavidBlack, "David", "D", "Black");
        AddPerson(kEmmaGray, "Emma", "E", "Gray");
        AddPerson(kFrankHill, "Frank", "F", "Hill");
        AddPerson(kGeorgeKing, "George", "G", "King");
        AddPerson(kHelenLee, "Helen", "H", "Lee");
        AddMethod(kCambridgeMajor, "Cambridge", 4, 8, 1, 0);
        AddMethod(kSplicedMajor, "", 4, 8, 8, 1);
        AddMethod(kPlainBobMinor, "Plain", 2, 6, 1, 0);
        AddMethod(kGrandsireDoubles, "Grandsire", 0, 5, 1, 0);
        AddComposition(kSplicedComp, kGeorgeKing, kSplicedMajor, 5056, 0, "Cambridge, Yorkshire, Bristol",
                       "No. 3");
        AddComposition(kArrangedComp, kGeorgeKing, kCambridgeMajor, 5040, kHelenLee, "", "Twin-bob");
    }
    // No. 12: Monday 1 January 1996, the second peal of the day.
    static CPeal PealA() {
        CPeal p;
        p.m_nNumber = 12;
        p.m_nRWPage = 1999;
        p.m_nAssociation = kAscy;
        p.m_nTower = kCambridge;
        p.m_nTenor = 2771;
        p.m_date = MakeDate(1, 1, 1996);
        p.m_nDaySeq = 2;
        p.m_nTime = 178;
        p.m_nChanges = 5056;
        p.m_nMethod = kSplicedMajor;
        p.m_nComposer = kGeorgeKing;
        p.m_nComposition = kSplicedComp;
        p.m_nConductor = kPeterBrown;
        p.m_ringers = {kClareGreen, kMaryJones,  kJohnSmith, kPeterBrown,
                       kAlanWhite,  kDavidBlack, kEmmaGray,  kFrankHill};
        p.m_texts[Source] = {"Bell News", ""};
        p.m_texts[Correction] = {"Date corrected"};
        p.m_texts[Footnote] = {"First peal on the bells.", "", "Rung for the 100th anniversary & more."};
        p.m_texts[Validity] = {"Withdrawn by the band", "Short of changes"};
        p.SetTextAt(Bells, 5, "6b");  // entries 0 to 4 empty
        p.SetTextAt(Prefix, 2, "Dr");
        p.SetTextAt(Suffix, 3, "1st peal");
        p.m_texts[Extra] = {"Ex one", "", "Ex three"};
        return p;
    }

    // No. 13: Saturday 15 March 1997, reported in the journal of the year after.
    static CPeal PealB() {
        CPeal p;
        p.m_nNumber = 13;
        p.m_nRWPage = 4096 + 123;
        p.m_nAssociation = kOdg;
        p.m_nTower = kDorchester;
        p.m_nTenor = 1500;
        p.m_date = MakeDate(15, 3, 1997);
        p.m_nChanges = 5040;
        p.m_nMethod = kCambridgeMajor;
        p.m_nComposer = kGeorgeKing;
        p.m_nArranger = kHelenLee;
        p.m_nComposition = kArrangedComp;
        p.m_nConductor = kDavidBlack;
        p.m_ringers = {kJohnSmith, kMaryJones, kPeterBrown, kClareGreen, kEmmaGray};
        return p;
    }

    // No. 14: handbells, Saturday 4 July 1998.
    static CPeal PealC() {
        CPeal p;
        p.m_nNumber = 14;
        p.m_bHand = 1;
        p.m_nTower = kBurford;
        p.m_nTenor = 15;
        p.m_date = MakeDate(4, 7, 1998);
        p.m_nTime = 125;
        p.m_nChanges = 5000;
        p.m_nMethod = kPlainBobMinor;
        p.m_nConductor = kFrankHill;
        p.m_ringers = {kFrankHill, kAlanWhite, kEmmaGray};
        return p;
    }

    // No. 15: a quarter peal without an association, Tuesday 21 December 1999.
    static CPeal PealD() {
        CPeal p;
        p.m_nNumber = 15;
        p.m_nTower = kKidlington;
        p.m_date = MakeDate(21, 12, 1999);
        p.m_nTime = 45;
        p.m_nChanges = 1260;
        p.m_nMethod = kGrandsireDoubles;
        p.m_nConductor = kJohnSmith;
        p.m_ringers = {kClareGreen, kJohnSmith, kMaryJones, kDavidBlack, kPeterBrown};
        p.m_texts[Footnote] = {"", "For the Millennium"};
        return p;
    }

    // No. 16: Saturday 1 January 2000; every key names an entry its list does not hold,
    // and the first ringer's place has no ringer recorded.
    static CPeal PealE() {
        CPeal p;
        p.m_nNumber = 16;
        p.m_nAssociation = 9;
        p.m_nTower = 99;
        p.m_date = MakeDate(1, 1, 2000);
        p.m_nChanges = 5040;
        p.m_nMethod = 98;
        p.m_nComposer = 96;
        p.m_nComposition = 95;
        p.m_nConductor = 97;
        p.m_ringers = {0, 94};
        return p;
    }

    // A tower peal of 1 January 1996 with nothing else.
    static CPeal BarePeal() {
        CPeal p;
        p.m_nNumber = 1;
        p.m_date = MakeDate(1, 1, 1996);
        return p;
    }

private:
    static void Named(KeyedList& list, ItemKey key, const char* name, const char* abbrev) {
        Put(list, MakeNamed(list, name, abbrev), key);
    }
    static void AddDedication(ItemKey key, std::uint8_t kind, const char* name) {
        auto d = std::make_unique<Dedication>();
        d->ChurchKind = kind;
        d->Name = name;
        Dedications().PutItem(std::move(d), key);
    }
    static void AddTower(ItemKey key, const char* place, std::uint8_t county, std::uint8_t hide,
                         ItemKey dedication) {
        Put(Towers(),
            MakeTower({.place = place, .county = county, .dedication = dedication, .hideCounty = hide}), key);
    }
    static void AddPerson(ItemKey key, const char* first, const char* initials, const char* surname,
                          const char* title = "", const char* suffix = "", std::uint8_t deceased = 0) {
        Put(Persons(), MakePerson(first, initials, surname, title, suffix, deceased), key);
    }
    static void AddMethod(ItemKey key, const char* name, std::uint16_t cls, std::uint8_t stage,
                          std::uint16_t count, std::uint16_t spliced) {
        Put(Methods(), MakeMethod(name, cls, stage, count, spliced), key);
    }
    static void AddComposition(ItemKey key, ItemKey composer, ItemKey method, std::int32_t length,
                               ItemKey arranger, const char* details, const char* name) {
        std::unique_ptr<Composition> c(static_cast<Composition*>(Compositions().NewItem().release()));
        c->Composer = composer;
        c->Method = method;
        c->Length = length;
        c->Arranger = arranger;
        c->MethodDetails = details;
        c->CompName = name;
        Compositions().PutItem(std::move(c), key);
    }

    fw::test::ScriptedPlatform m_platform;
    ScopedLists m_lists;
};

// n spaces, for the columns of the prose style.
inline std::string Spaces(std::size_t n) {
    return std::string(n, ' ');
}

}  // namespace chimelog::test
