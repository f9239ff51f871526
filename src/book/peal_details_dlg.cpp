/*
 * Turns a peal into the text and numbers of the dialog's boxes and exchanges those values with the
 * controls. DetailsOf looks up the peal's keys in the reference lists and fills a PealDetails. The
 * dialog inherits that struct, so DoDataExchange works on the very fields that Values() hands
 * back. Nothing here writes to a peal: EditMain and EditNew pass the closing values to
 * ApplyDetails, which works out what differs from the opening ones.
 */
#include "book/peal_details_dlg.h"

#include <limits>

#include "book/enter_date_dlg.h"
#include "formats/peal_refs.h"
#include "items/named_item.h"
#include "items/person_list.h"
#include "items/tower_text.h"
#include "methods/method_names.h"
#include "text/date_text.h"
#include "text/time_text.h"

namespace chimelog {

PealDetails DetailsOf(const ReferenceLists& lists, const CPeal& peal) {
    PealDetails d;
    PersonList& persons = Persons(lists);
    d.m_strAssociation = AbbrevText(PealAssociation(lists, peal));
    if (const Tower* tower = PealTower(lists, peal)) {
        d.m_strTower = TowerPlace(*tower);
        // Cut to the same length that DoDataExchange gives the box, so that the opening text is
        // one the box can hold.
        d.m_strDedication = TowerDedicationText(*tower, true).substr(0, kDetailsDedicationChars);
    }
    // A peal without a date shows an empty box, which OK takes back as no date.
    if (peal.m_date > 0) d.m_strDate = DateSlashText(peal.m_date);
    d.m_nDaySeq = peal.m_nDaySeq;
    d.m_strTime = TimeText(peal.m_nTime);
    d.m_nChanges = peal.m_nChanges;
    if (const CMethod* method = PealMethod(lists, peal)) d.m_strMethod = FullName(*method, true, false);
    d.m_strComposer = PersonInitialsKey(persons, peal.m_nComposer);
    d.m_strArranger = PersonInitialsKey(persons, peal.m_nArranger);
    if (const Composition* composition = PealComposition(lists, peal))
        d.m_strComposition = composition->CompName.substr(0, kDetailsCompositionChars);
    d.m_strConductor = PersonInitialsKey(persons, peal.m_nConductor);
    // Both bounds are needed: a peal with fewer ringers than boxes leaves the remaining boxes
    // empty, and ringers past the last box are not shown.
    for (std::size_t i = 0; i < d.m_strRingers.size() && i < peal.m_ringers.size(); ++i)
        d.m_strRingers[i] = PersonInitialsKey(persons, peal.m_ringers[i]);
    for (std::size_t i = 0; i < d.m_strFootnotes.size(); ++i) d.m_strFootnotes[i] = peal.TextAt(Footnote, i);
    d.m_nRWPage = CPeal::RWPageForDisplay(peal, false);
    d.m_nHand = peal.m_bHand ? 1 : 0;
    return d;
}

CPealDetailsDlg::CPealDetailsDlg() : fw::Dialog(PealDetailsTemplate()) {}

// The values are copied into the PealDetails base, so typing changes the dialog's copy and leaves
// the caller's alone.
CPealDetailsDlg::CPealDetailsDlg(const PealDetails& values)
    : fw::Dialog(PealDetailsTemplate()), PealDetails(values) {}

void CPealDetailsDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::ExchangeText(dx, IDC_DETAILS_ASSOCIATION, m_strAssociation, kDetailsAssociationChars);
    fw::ExchangeText(dx, IDC_DETAILS_TOWER, m_strTower, kDetailsTowerChars);
    fw::ExchangeText(dx, IDC_DETAILS_DEDICATION, m_strDedication, kDetailsDedicationChars);
    ExchangeDateText(dx, IDC_DETAILS_DATE, m_strDate, kDetailsDateChars, "Date");
    fw::ExchangeNumber(dx, IDC_DETAILS_DAY_SEQ, m_nDaySeq);
    fw::ExchangeText(dx, IDC_DETAILS_TIME, m_strTime, kDetailsTimeChars);
    fw::ExchangeText(dx, IDC_DETAILS_TENOR, m_strTenor, kDetailsTenorChars);
    // The peal file keeps no negative count of changes.
    fw::ExchangeNumber(dx, IDC_DETAILS_CHANGES, m_nChanges, 0, std::numeric_limits<std::int32_t>::max());
    fw::ExchangeText(dx, IDC_DETAILS_METHOD, m_strMethod, kDetailsMethodChars);
    fw::ExchangeText(dx, IDC_DETAILS_COMPOSER, m_strComposer, kDetailsPersonChars);
    fw::ExchangeText(dx, IDC_DETAILS_ARRANGER, m_strArranger, kDetailsPersonChars);
    fw::ExchangeText(dx, IDC_DETAILS_COMPOSITION, m_strComposition, kDetailsCompositionChars);
    fw::ExchangeText(dx, IDC_DETAILS_CONDUCTOR, m_strConductor, kDetailsPersonChars);
    // The ringers' control ids must follow one another without a gap: the third ringer has i = 2
    // and so uses IDC_DETAILS_RINGER1 + 2.
    for (int i = 0; i < kDetailsRingers; ++i)
        fw::ExchangeText(dx, IDC_DETAILS_RINGER1 + i, m_strRingers[static_cast<std::size_t>(i)],
                         kDetailsPersonChars);
    // The footnote ids come from a table instead and need not be consecutive. The table's size
    // also sets the length of m_strFootnotes, so i fits both.
    for (std::size_t i = 0; i < kDetailsFootnotes.size(); ++i)
        fw::ExchangeText(dx, kDetailsFootnotes[i], m_strFootnotes[i], kDetailsFootnoteChars);
    fw::ExchangeNumber(dx, IDC_DETAILS_RW_PAGE, m_nRWPage, 0u, kDetailsRWPageHighest);
    fw::ExchangeRadio(dx, IDC_DETAILS_TOWER_BELLS, m_nHand);
}

}  // namespace chimelog
