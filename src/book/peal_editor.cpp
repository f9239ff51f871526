/*
 * Applies the text typed in the details dialog to a peal, asking the user to confirm each changed
 * name. ApplyDetails stores the plain values at once and leaves the closing and opening texts in
 * the PendingEdit, where every name that still differs is work to do. ResumeResolution opens a
 * chooser for the first such name; the answer arrives in OnChosen, which stores the key, makes the
 * two texts equal and resumes. When no name differs, the book is shown afresh. The peal must stay
 * alive until then, as the edit holds only a pointer to it.
 */
#include "book/peal_editor.h"

#include <string>

#include "book/chimelog_doc.h"
#include "book/extra_details_dlg.h"
#include "items/association.h"
#include "items/composition.h"
#include "items/person_list.h"
#include "items/tenor_text.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "refdb/chooser_service.h"
#include "refdb/reference_lists.h"
#include "text/date_text.h"
#include "text/number_text.h"
#include "text/time_text.h"

namespace chimelog {

namespace {

// The names in the order they are resolved; ringer i (from 0) is kRinger + i.
enum NameField {
    // kRingerName has to stay last, because the values above it stand for the further ringers:
    // kRingerName + 2 is the third.
    kNoName,
    kAssociationName,
    kTowerName,
    kMethodName,
    kComposerName,
    kArrangerName,
    kConductorName,
    kCompositionName,
    kRingerName
};

// Progress is kept nowhere else: the next name is whatever still differs. If the association and
// the second ringer were changed, this gives kAssociationName first and, once that is marked
// resolved, kRingerName + 1.
int FirstUnresolved(const PendingEdit& p) {
    const PealDetails& c = p.m_closing;
    const PealDetails& o = p.m_opening;
    if (c.m_strAssociation != o.m_strAssociation) return kAssociationName;
    // Tower and dedication count as one name, so a change to either or both asks for the tower
    // once.
    if (c.m_strTower != o.m_strTower || c.m_strDedication != o.m_strDedication) return kTowerName;
    if (c.m_strMethod != o.m_strMethod) return kMethodName;
    if (c.m_strComposer != o.m_strComposer) return kComposerName;
    if (c.m_strArranger != o.m_strArranger) return kArrangerName;
    if (c.m_strConductor != o.m_strConductor) return kConductorName;
    // Checked after composer, method and arranger, because ResumeResolution gives the peal's keys
    // for these to the composition list as context.
    if (c.m_strComposition != o.m_strComposition) return kCompositionName;
    for (std::size_t i = 0; i < c.m_strRingers.size(); ++i)
        if (c.m_strRingers[i] != o.m_strRingers[i]) return kRingerName + static_cast<int>(i);
    return kNoName;
}

// Making the opening text equal to the closing one is what moves the edit on; a field left out
// here would be asked for again and again.
void MarkResolved(PendingEdit& p, int field) {
    PealDetails& c = p.m_closing;
    PealDetails& o = p.m_opening;
    switch (field) {
        case kAssociationName:
            o.m_strAssociation = c.m_strAssociation;
            break;
        case kTowerName:
            o.m_strTower = c.m_strTower;
            o.m_strDedication = c.m_strDedication;
            break;
        case kMethodName:
            o.m_strMethod = c.m_strMethod;
            break;
        case kComposerName:
            o.m_strComposer = c.m_strComposer;
            break;
        case kArrangerName:
            o.m_strArranger = c.m_strArranger;
            break;
        case kConductorName:
            o.m_strConductor = c.m_strConductor;
            break;
        case kCompositionName:
            o.m_strComposition = c.m_strComposition;
            break;
        // Takes kRingerName and above. kNoName must not get here, as the index would wrap round;
        // OnChosen returns before that.
        default: {
            std::size_t i = static_cast<std::size_t>(field - kRingerName);
            o.m_strRingers[i] = c.m_strRingers[i];
        }
    }
}

void Ask(const ReferenceLists& lists, KeyedList& list, const std::string& text, PendingEdit& edit,
         const std::string& listName) {
    // The chooser is handed a pointer to the edit, whose OnChosen receives the key, so the edit
    // must stay where it is while an answer is awaited.
    lists.Choosers().Open(StandingChooser::Main, list, text, &edit, listName);
}

}  // namespace

void EditMain(CChimelogDoc& book, CPeal* peal) {
    if (!peal) return;
    CPealDetailsDlg dialog(DetailsOf(book.GetLists(), *peal));
    // A copy is needed: Values() refers to the dialog's own fields, which change while it runs,
    // and a reference would show no differences afterwards.
    const PealDetails opening = dialog.Values();
    if (dialog.DoModal() == fw::DialogResult::Ok)
        ApplyDetails(book.GetPendingEdit(), dialog.Values(), opening, *peal);
    book.SetModifiedFlag(true);
}

bool EditNew(CChimelogDoc& book, CPeal& peal) {
    // The last edit's closing values are the starting point, so association, tower, method, date
    // and the like carry over to the new peal.
    PealDetails start = book.GetPendingEdit().m_closing;
    // A tenor carried over would count as typed when compared with the empty opening values, and
    // would keep the chosen tower from supplying its own.
    start.m_strTenor.clear();
    for (std::string& text : start.m_strFootnotes) text.clear();
    for (std::string& text : start.m_strRingers) text.clear();
    CPealDetailsDlg dialog(start);
    if (dialog.DoModal() != fw::DialogResult::Ok) return false;
    // Against an empty dialog every box that is not empty is confirmed through the chooser.
    ApplyDetails(book.GetPendingEdit(), dialog.Values(), PealDetails{}, peal);
    return true;
}

void ApplyDetails(PendingEdit& p, const PealDetails& closing, const PealDetails& opening, CPeal& peal) {
    // Either may be the pending edit's own values.
    PealDetails c = closing;
    PealDetails o = opening;

    // Set first, because the tenor below is read differently for handbells. Neither button chosen
    // (-1) is stored as 0, tower bells.
    peal.m_bHand = c.m_nHand == 1 ? 1 : 0;
    // Only a changed box is parsed, here and below, so an untouched one leaves the stored value
    // exactly as it was.
    if (c.m_strDate != o.m_strDate) {
        peal.m_date = ParseDate(c.m_strDate);
        o.m_strDate = c.m_strDate;
    }
    peal.m_nDaySeq = static_cast<std::uint8_t>(c.m_nDaySeq);
    if (c.m_nRWPage != o.m_nRWPage) {
        // The conversion is given the peal too, which by now holds its new date.
        peal.m_nRWPage = CPeal::RWPageFromDisplay(peal, c.m_nRWPage);
        o.m_nRWPage = c.m_nRWPage;
    }
    if (c.m_strTime != o.m_strTime) {
        peal.m_nTime = ParseTime(c.m_strTime);
        o.m_strTime = c.m_strTime;
    }
    // The tenor stays unresolved: a typed tenor keeps the choice of a tower from
    // replacing it.
    if (c.m_strTenor != o.m_strTenor)
        peal.m_nTenor = peal.m_bHand ? ReadNumber(c.m_strTenor) : ParseTenor(c.m_strTenor);
    if (c.m_nChanges != o.m_nChanges) {
        peal.m_nChanges = c.m_nChanges;
        o.m_nChanges = c.m_nChanges;
    }
    for (std::size_t i = 0; i < c.m_strFootnotes.size(); ++i)
        if (c.m_strFootnotes[i] != o.m_strFootnotes[i]) {
            peal.SetTextAt(Footnote, i, c.m_strFootnotes[i]);
            o.m_strFootnotes[i] = c.m_strFootnotes[i];
        }

    p.m_closing = std::move(c);
    p.m_opening = std::move(o);
    // Must be set before resuming, since ResumeResolution returns at once without a peal.
    p.m_pPeal = &peal;
    ResumeResolution(p);
}

// Opens at most one chooser per call; OnChosen calls it again for the next name.
void ResumeResolution(PendingEdit& p) {
    if (!p.m_pPeal) return;
    CPeal& peal = *p.m_pPeal;
    const ReferenceLists& lists = p.m_pBook->GetLists();
    const PealDetails& c = p.m_closing;
    int field = FirstUnresolved(p);
    switch (field) {
        case kNoName:
            p.m_pBook->ShowCurrent();
            p.m_pBook->UpdateAllViews(nullptr);
            return;
        case kAssociationName:
            Ask(lists, Associations(lists), c.m_strAssociation, p, "Association");
            return;
        case kTowerName:
            Ask(lists, Towers(lists), c.m_strTower, p, "Tower");
            return;
        case kMethodName:
            Ask(lists, Methods(lists), c.m_strMethod, p, "Method");
            return;
        case kComposerName:
            Ask(lists, Persons(lists), c.m_strComposer, p, "Composer");
            return;
        case kArrangerName:
            Ask(lists, Persons(lists), c.m_strArranger, p, "Arranger");
            return;
        case kConductorName:
            Ask(lists, Persons(lists), c.m_strConductor, p, "Conductor");
            return;
        case kCompositionName: {
            // A composition added from the chooser takes the peal's composer, method,
            // length and arranger.
            CompositionList& compositions = Compositions(lists);
            // The context must be set before Ask, whose title is made from it.
            compositions.SetContext({peal.m_nComposer, peal.m_nMethod, peal.m_nChanges, peal.m_nArranger});
            Ask(lists, compositions, c.m_strComposition, p, ContextTitle(lists, compositions.Context()));
            return;
        }
        default: {
            int i = field - kRingerName;
            Ask(lists, Persons(lists), c.m_strRingers[static_cast<std::size_t>(i)], p,
                "Ringer " + std::to_string(i + 1));
        }
    }
}

// The answer does not say which name it is for, so the field is worked out again with
// FirstUnresolved; the texts must not have changed since the chooser was opened. Key 0 stands for
// no entry and still settles the name.
void PendingEdit::OnChosen(ItemKey key) {
    if (!m_pPeal) return;
    CPeal& peal = *m_pPeal;
    PendingEdit& p = *this;
    int field = FirstUnresolved(p);
    switch (field) {
        case kNoName:
            return;
        // Key 255 is stored as it is and 256 or more as 0; a bare cast would turn 257 into 1.
        case kAssociationName:
            // Peals keep association keys in 8 bits; a wider key would name another entry.
            peal.m_nAssociation = key <= 0xFF ? static_cast<std::uint8_t>(key) : 0;
            break;
        case kTowerName:
            // The tower's tenor is taken only for tower bells and only when the tenor box was left
            // alone, which shows because ApplyDetails never evens out the two tenor texts.
            peal.m_nTower = key;
            if (p.m_closing.m_strTenor == p.m_opening.m_strTenor && !peal.m_bHand && key != 0)
                if (const Tower* tower = Towers(m_pBook->GetLists()).GetTower(key))
                    peal.m_nTenor = tower->Tenor;
            break;
        case kMethodName:
            peal.m_nMethod = key;
            break;
        case kComposerName:
            peal.m_nComposer = key;
            break;
        case kArrangerName:
            peal.m_nArranger = key;
            break;
        case kConductorName:
            peal.m_nConductor = key;
            break;
        case kCompositionName:
            peal.m_nComposition = key;
            break;
        default: {
            std::size_t i = static_cast<std::size_t>(field - kRingerName);
            // A key grows the list just far enough, with 0 in the gaps: for the fifth ringer of a
            // peal with two, i = 4, the size becomes 5 and places 2 and 3 hold 0. Key 0 clears an
            // existing place but never lengthens the list.
            if (key != 0) {
                if (peal.m_ringers.size() <= i) peal.m_ringers.resize(i + 1, 0);
                peal.m_ringers[i] = key;
            } else if (i < peal.m_ringers.size()) {
                peal.m_ringers[i] = 0;
            }
        }
    }
    // Marked before resuming, or the same chooser would open again.
    MarkResolved(p, field);
    ResumeResolution(p);
}

// The extra texts hold no names to look up, so the book is shown again directly, without going
// through the pending edit.
void EditExtra(CChimelogDoc& book, CPeal* peal) {
    if (!peal) return;
    CExtraDetailsDlg dialog(peal->m_texts);
    dialog.DoModal();
    book.SetModifiedFlag(true);
    book.ShowCurrent();
}

}  // namespace chimelog
