/*
 * Edits a tower in a modal dialog and then settles, one question at a time, what needs the
 * chooser. Tower::Edit runs the dialog, stores the plain fields and calls RunTowerFollowUp, which
 * fills the single TowerFollowUp of the towers list. Continue opens a chooser for the first open
 * question; Tower::OnChosen stores the answer, marks the question settled and calls Continue again
 * until none is left. The tower and its follow-up point at each other, so whichever ends first
 * must clear the other's pointer.
 */
#include "items/tower_dialog.h"

#include "items/county.h"
#include "items/dedication.h"
#include "items/grid_ref.h"
#include "items/steeplex_tower.h"
#include "items/tenor_text.h"
#include "items/tower_lookup.h"
#include "items/tower_text.h"
#include "refdb/chooser_service.h"
#include "refdb/reference_lists.h"

namespace chimelog {

namespace {

// A tower already in its list goes back into its sorted place; a new one that its list
// has not taken yet is placed when it is inserted.
void PutBack(const ReferenceLists& lists, Tower& tower) {
    Towers(lists).RelinkItem(tower.Key);
}

// Opens at most one chooser and returns; the next question waits for OnChosen. An answer does not
// say which question it belongs to, so OnChosen must test the same conditions in the same order.
// With county and dedication both retyped, the county is asked first, then the dedication.
void Continue(TowerFollowUp& f, Tower& tower) {
    const ReferenceLists& lists = *f.lists;
    if (f.countyTyped != f.countyShown) {
        lists.Choosers().Open(StandingChooser::Second, Counties(lists), f.countyTyped, &tower, "County");
    } else if (f.dedicationTyped != f.dedicationShown) {
        lists.Choosers().Open(StandingChooser::Second, Dedications(lists), f.dedicationTyped, &tower,
                              "Dedication");
    } else if (f.steeplexChecked && !f.steeplexShown) {
        lists.Choosers().Open(StandingChooser::Second, SteeplexTowers(lists), tower.Place, &tower,
                              "Steeplex");
    } else {
        if (!f.steeplexChecked && f.steeplexShown && tower.SteeplexKey != 0) {
            const ItemKey old = tower.SteeplexKey;
            tower.SteeplexKey = 0;
            // The cross-reference is cleared only if it names this tower, so an entry that leads
            // from the same Steeplex key to another tower stays.
            if (lists.Xref().Tower(old) == tower.Key) lists.Xref().Set(old, 0);
            PutBack(lists, tower);
        }
        f.Clear();
    }
}

}  // namespace

void TowerFollowUp::Clear() {
    // The tower may by now wait on another follow-up, so its link is cleared only when it still
    // points here.
    if (tower && tower->FollowUp.waiting == this) tower->FollowUp.waiting = nullptr;
    tower = nullptr;
    lists = nullptr;
    countyShown.clear();
    countyTyped.clear();
    dedicationShown.clear();
    dedicationTyped.clear();
    steeplexShown = 0;
    steeplexChecked = 0;
}

Tower::~Tower() {
    // Without this the follow-up would keep a pointer to a destroyed tower, which the next Clear
    // would follow.
    if (FollowUp.waiting && FollowUp.waiting->tower == this) FollowUp.waiting->tower = nullptr;
}

CTowerDialog::CTowerDialog(const ReferenceLists& lists, const Tower& tower)
    : fw::Dialog(TowerTemplate()),
      m_strPlace(tower.Place),
      m_strCounty(CountyAbbrevText(lists, tower)),
      m_strDedication(TowerDedicationText(lists, tower, true)),
      m_nBells(tower.Bells),
      m_bHideCounty(tower.HideCounty ? 1 : 0),
      m_bSteeplex(tower.SteeplexKey != 0 ? 1 : 0),
      m_nSteeplexKey(tower.SteeplexKey) {
    std::uint16_t tenor = tower.Tenor;
    std::uint16_t easting = tower.Easting;
    std::uint16_t northing = tower.Northing;
    KeyedList* steeplex = lists.Find(ListId::Stplx);
    // The key is checked against the list's size before the lookup, since a stored link may lie
    // beyond the list now loaded.
    if (tower.SteeplexKey != 0 && steeplex && tower.SteeplexKey < steeplex->KeyPlaceCount()) {
        if (auto* source = static_cast<const SteeplexTower*>(steeplex->GetItem(tower.SteeplexKey))) {
            m_steeplexTexts = {source->Location,
                               SteeplexNameText(lists, kSteeplexSaint, source->SaintKey),
                               SteeplexNameText(lists, kSteeplexBuilding, source->BuildingKey),
                               SteeplexNameText(lists, kSteeplexCounty, source->CountyKey),
                               SteeplexNameText(lists, kSteeplexAssociation, source->AssociationKey),
                               SteeplexNameText(lists, kSteeplexPractice, source->PracticeKey),
                               SteeplexNameText(lists, kSteeplexMap, source->MapKey)};
            // Values recorded in the linked Steeplex tower replace the tower's own in the dialog,
            // and Store writes them back on OK. A zero counts as not recorded and leaves the
            // tower's value.
            if (source->Bells != 0) m_nBells = source->Bells;
            if (source->Tenor != 0) tenor = source->Tenor;
            // Easting and northing are taken as a pair, so that the grid reference is not mixed
            // from two sources.
            if (source->Easting != 0 || source->Northing != 0) {
                easting = source->Easting;
                northing = source->Northing;
            }
        }
    }
    m_strTenor = TenorCqlText(tenor);
    m_strGrid = GridRefText(easting, northing);
    // These copies stay as they are while DoDataExchange changes the edited members; the follow-up
    // compares the two to find what the user changed.
    m_strCountyShown = m_strCounty;
    m_strDedicationShown = m_strDedication;
    m_bSteeplexShown = m_bSteeplex;
}

bool CTowerDialog::OnInitDialog() {
    SetItemText(IDC_TOWER_STEEPLEX_KEY, std::to_string(m_nSteeplexKey));
    // The text controls have consecutive ids, so their order must match the order in which the
    // constructor fills m_steeplexTexts, from location to map.
    for (int i = 0; i < kSteeplexTextControls; ++i)
        SetItemText(IDC_STEEPLEX_LOCATION + i, m_steeplexTexts[static_cast<std::size_t>(i)]);
    return fw::Dialog::OnInitDialog();
}

void CTowerDialog::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeText(dx, IDC_TOWER_PLACE, m_strPlace, kTowerPlaceChars);
    fw::ExchangeText(dx, IDC_TOWER_COUNTY, m_strCounty, kTowerCountyChars);
    fw::ExchangeText(dx, IDC_TOWER_DEDICATION, m_strDedication, kTowerDedicationChars);
    fw::ExchangeNumber(dx, IDC_TOWER_BELLS, m_nBells, 0, kTowerMostBells);
    fw::ExchangeText(dx, IDC_TOWER_TENOR, m_strTenor, kTowerTenorChars);
    fw::ExchangeText(dx, IDC_TOWER_GRID, m_strGrid, kTowerGridChars);
    fw::ExchangeCheck(dx, IDC_TOWER_HIDE_COUNTY, m_bHideCounty);
    fw::ExchangeCheck(dx, IDC_TOWER_STEEPLEX, m_bSteeplex);
}

// County, dedication and the Steeplex link are left alone here, because typed text must first be
// resolved to a key by the follow-up.
void CTowerDialog::Store(Tower& tower) const {
    tower.Place = m_strPlace;
    tower.Bells = m_nBells;
    tower.Tenor = ParseTenor(m_strTenor);
    tower.HideCounty = m_bHideCounty ? 1 : 0;
    GridRef grid = ParseGridRef(m_strGrid);
    tower.Easting = grid.Easting;
    tower.Northing = grid.Northing;
}

void RunTowerFollowUp(const ReferenceLists& lists, Tower& tower, const CTowerDialog& dialog) {
    TowerFollowUp& f = Towers(lists).FollowUp;
    // Clearing first releases a tower still waiting from an earlier dialog. Both links and all
    // texts must be set before Continue, since OnChosen reads them when the answer comes.
    f.Clear();
    f.lists = &lists;
    f.tower = &tower;
    tower.FollowUp.waiting = &f;
    f.countyShown = dialog.m_strCountyShown;
    f.countyTyped = dialog.m_strCounty;
    f.dedicationShown = dialog.m_strDedicationShown;
    f.dedicationTyped = dialog.m_strDedication;
    f.steeplexShown = dialog.m_bSteeplexShown;
    f.steeplexChecked = dialog.m_bSteeplex;
    Continue(f, tower);
}

bool TowerFollowUpWaiting(const Tower& tower) {
    // Both directions must agree, so a link to a follow-up that has moved on to another tower does
    // not count.
    return tower.FollowUp.waiting && tower.FollowUp.waiting->tower == &tower;
}

int Tower::Edit() {
    if (!m_pSiblings) return 0;
    const ReferenceLists& lists = *m_pSiblings;
    CTowerDialog dialog(lists, *this);
    if (dialog.DoModal() != fw::DialogResult::Ok) return 0;
    dialog.Store(*this);
    // The follow-up copies the texts it needs, as the dialog is gone once this returns, possibly
    // with a chooser question still open.
    RunTowerFollowUp(lists, *this, dialog);
    return 1;
}

void Tower::OnChosen(ItemKey key) {
    if (!TowerFollowUpWaiting(*this)) return;
    TowerFollowUp& f = *FollowUp.waiting;
    const ReferenceLists& lists = *f.lists;
    if (f.countyTyped != f.countyShown) {
        // Towers hold county keys in 8 bits: a key beyond them names no county.
        County = key <= 0xFF ? static_cast<std::uint8_t>(key) : 0;
        // Making shown equal to typed marks the question as settled; otherwise Continue would ask
        // it again.
        f.countyShown = f.countyTyped;
        PutBack(lists, *this);
    } else if (f.dedicationTyped != f.dedicationShown) {
        Dedication = key;
        f.dedicationShown = f.dedicationTyped;
        // The dedication takes part in CompareItems, so a new one can change the tower's place in
        // its list.
        PutBack(lists, *this);
    } else if (f.steeplexChecked && !f.steeplexShown) {
        if (key != 0)
            LinkAndRecordSteeplexTower(lists, *this, key);
        else
            LinkSteeplexTower(lists, *this, 0);
        f.steeplexShown = f.steeplexChecked;
    }
    Continue(f, *this);
}

}  // namespace chimelog
