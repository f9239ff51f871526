// Tower: the building where a peal was rung, with its place, county, dedication,
// bells, tenor and grid reference, and its link to one Steeplex tower; and the
// towers list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "refdb/chooser_client.h"
#include "refdb/keyed_list.h"

namespace chimelog {

class ReferenceLists;
class Tower;

// The follow-up of a tower's dialog after OK (tower_dialog.h): what the dialog showed
// and what the user typed, and the lists it resolves them in. One per towers list:
// the dialog is modal, and a new follow-up replaces the last.
struct TowerFollowUp {
    const ReferenceLists* lists = nullptr;
    Tower* tower = nullptr;  // the tower waiting; it forgets the follow-up when it goes
    std::string countyShown;
    std::string countyTyped;
    std::string dedicationShown;
    std::string dedicationTyped;
    int steeplexShown = 0;
    int steeplexChecked = 0;

    TowerFollowUp() = default;
    TowerFollowUp(const TowerFollowUp&) = delete;
    TowerFollowUp& operator=(const TowerFollowUp&) = delete;
    ~TowerFollowUp() { Clear(); }
    // Ends the follow-up: the tower no longer waits, and the texts are dropped.
    void Clear();
};

class Tower : public ChooserClient {
public:
    // Stored field letters. Stored in list files: never change.
    static constexpr char kPlaceField = 'p';
    static constexpr char kRedirectField = 'x';
    static constexpr char kSteeplexField = 't';
    static constexpr char kCountyField = 'c';
    static constexpr char kHideCountyField = 'h';
    static constexpr char kDedicationField = 's';
    static constexpr char kBellsField = 'b';
    static constexpr char kTenorField = 'w';
    static constexpr char kEastingField = 'e';
    static constexpr char kNorthingField = 'n';
    // Steeplex keys from here on are drawn with their own mark.
    static constexpr ItemKey kSteeplexMarkFrom = 8000;

    std::string Place;
    std::uint8_t HideCounty = 0;
    std::uint8_t County = 0;    // key of the counties list; 0 none
    std::uint8_t Bells = 0;     // 0 not recorded
    std::uint16_t Tenor = 0;    // pounds; 0 not recorded
    std::uint16_t Easting = 0;  // units of 100 m
    std::uint16_t Northing = 0;
    ItemKey Dedication = 0;   // key of the dedications list; 0 none
    ItemKey SteeplexKey = 0;  // key of the Steeplex towers list; 0 not linked

    ItemKey ReadFields(fw::Archive& file) override;
    void WriteFields(fw::Archive& file) const override;
    void WriteCsvRow(std::ostream& out) const override;
    // By place ignoring case, then by the counties' order, then by the
    // dedications' order, in the lists of this tower's list; 1 when this tower's county
    // (or dedication) names no entry there.
    int CompareItems(const ListItem* other) const override;
    int CompareName(std::string_view text) const override;
    // "CAMBRIDGE,Cambs,S Bene't" (the county and dedication of the lists of this tower's
    // list); with full set, a leading marker code for a redirected tower or one linked
    // to Steeplex.
    std::string DisplayName(bool full) const override;
    // The Tower Details dialog over the lists of this tower's list; after OK its
    // follow-up asks the tower's chooser for a changed county or dedication and for a
    // Steeplex link (tower_dialog.cpp). 0 for a tower of no data folder's lists.
    int Edit() override;
    // The answer of the tower's chooser to the follow-up's question.
    void OnChosen(ItemKey key) override;

    Tower() = default;
    Tower(const Tower&) = default;
    Tower& operator=(const Tower&) = default;
    ~Tower() override;

    // The follow-up waiting for this tower's chooser, if any. Not copied: a copy of a
    // tower waits for nothing, and an assigned tower keeps its own.
    class FollowUpLink {
    public:
        FollowUpLink() = default;
        FollowUpLink(const FollowUpLink&) {}
        FollowUpLink& operator=(const FollowUpLink&) { return *this; }
        TowerFollowUp* waiting = nullptr;
    };
    FollowUpLink FollowUp;

    // The lists of the data folder whose towers list holds this tower (KeyedList::Siblings);
    // nullptr until a list opened among them makes or takes it. A copy keeps them.
    const ReferenceLists* SiblingLists() const { return m_pSiblings; }

private:
    friend class TowerList;
    const ReferenceLists* m_pSiblings = nullptr;
};

class TowerList : public KeyedList {
public:
    using KeyedList::KeyedList;
    // A tower of this list's lists.
    std::unique_ptr<ListItem> NewItem() const override;
    std::string CsvHeader() const override;
    Tower* GetTower(ItemKey key) { return static_cast<Tower*>(GetItem(key)); }

    TowerFollowUp FollowUp;

protected:
    void Adopt(ListItem& item) const override;
};

// The list of the given data folder's lists.
TowerList& Towers(const ReferenceLists& lists);

}  // namespace chimelog
