// The dialogs of peal editing and of the peal book's selection, global edit and analysis:
// Peal Details (104), Extra Peal Details (128), Select Peals (110), Global Edit (130),
// Analyse by (116) and Set Equivalence (120), with the numbers of their controls.
#pragma once

#include <array>

#include "framework/dialog_template.h"
#include "resources/command_ids.h"
#include "resources/resource_set.h"

namespace chimelog {

// Peal Details.
inline constexpr int IDC_DETAILS_ASSOCIATION = 102;
inline constexpr int IDC_DETAILS_TOWER = 103;
inline constexpr int IDC_DETAILS_DEDICATION = 162;
inline constexpr int IDC_DETAILS_DATE = 105;
inline constexpr int IDC_DETAILS_DAY_SEQ = 252;
inline constexpr int IDC_DETAILS_TIME = 106;
inline constexpr int IDC_DETAILS_TENOR = 107;
inline constexpr int IDC_DETAILS_CHANGES = 108;
inline constexpr int IDC_DETAILS_METHOD = 109;
inline constexpr int IDC_DETAILS_COMPOSER = 110;
inline constexpr int IDC_DETAILS_ARRANGER = 111;
inline constexpr int IDC_DETAILS_COMPOSITION = 134;
inline constexpr int IDC_DETAILS_CONDUCTOR = 112;
inline constexpr int IDC_DETAILS_RINGER1 = 113;  // ringers 1 to 18 are 113 to 130
inline constexpr int kDetailsRingers = 18;
inline constexpr std::array<int, 3> kDetailsFootnotes = {138, 139, 140};
inline constexpr int IDC_DETAILS_RW_PAGE = 133;
inline constexpr int IDC_DETAILS_TOWER_BELLS = 131;  // the radio group Tower, Hand
inline constexpr int IDC_DETAILS_HAND_BELLS = 132;

inline constexpr int kDetailsAssociationChars = 30;
inline constexpr int kDetailsTowerChars = 30;
inline constexpr int kDetailsDedicationChars = 50;
inline constexpr int kDetailsDateChars = 12;
inline constexpr int kDetailsTimeChars = 10;
inline constexpr int kDetailsTenorChars = 10;
inline constexpr int kDetailsMethodChars = 40;
inline constexpr int kDetailsPersonChars = 20;
inline constexpr int kDetailsCompositionChars = 50;
inline constexpr int kDetailsFootnoteChars = 1000;
inline constexpr unsigned kDetailsRWPageHighest = 1001999;

// Extra Peal Details: one radio button per kind of note, in the order of the peal's
// notes, and the 18 lines of the kind shown.
inline constexpr std::array<int, 8> kExtraKindButtons = {215, 220, 239, 216, 217, 218, 219, 256};
inline constexpr int kExtraLines = 18;
constexpr int ExtraLineId(int i) {
    return i < 9 ? 221 + i : 230 + (i - 9);
}

// Select Peals.
inline constexpr std::array<int, 12> kSelectCriterionButtons = {102, 103, 165, 109, 209, 157,
                                                                112, 108, 106, 133, 105, 270};
inline constexpr int IDC_SELECT_ALL_BUFFERS = 148;
inline constexpr int IDC_SELECT_EXCLUDE = 147;
inline constexpr int IDC_SELECT_SEARCH = 161;
inline constexpr int IDC_SELECT_START = 197;
inline constexpr int IDC_SELECT_END = 198;
inline constexpr std::array<int, 3> kSelectKindButtons = {131, 206, 207};  // Tower, Hand, Both
inline constexpr int IDC_SELECT_VALID = 150;
inline constexpr int IDC_SELECT_ANALYSIS = 271;
inline constexpr int kSelectSearchChars = 20;
inline constexpr int kSelectRangeChars = 10;

// Global Edit: the kind of entry (Association, Tower, Method, Person) and the two names.
inline constexpr std::array<int, 4> kGlobalEditKindButtons = {253, 213, 214, 254};
inline constexpr int IDC_GLOBAL_FROM = 181;
inline constexpr int IDC_GLOBAL_TO = 182;
inline constexpr int kGlobalEditChars = 20;

// Analyse by: the kinds in the order of the analysis kinds, and the three options.
inline constexpr std::array<int, 10> kAnalyseKindButtons = {102, 103, 108, 106, 110, 109, 157, 212, 105, 194};
inline constexpr int IDC_ANALYSE_CHANGES = 147;
inline constexpr int IDC_ANALYSE_TIME = 148;
inline constexpr int IDC_ANALYSE_RECENT = 150;

// Set Equivalence: the two persons, From counted as To.
inline constexpr int IDC_EQUIVALENCE_FROM = 181;
inline constexpr int IDC_EQUIVALENCE_TO = 182;
inline constexpr int kEquivalenceChars = 12;

const fw::DialogTemplate& PealDetailsTemplate();
const fw::DialogTemplate& ExtraDetailsTemplate();
const fw::DialogTemplate& SelectPealsTemplate();
const fw::DialogTemplate& GlobalEditTemplate();
const fw::DialogTemplate& AnalyseTemplate();
const fw::DialogTemplate& EquivalenceTemplate();

// Adds the six dialogs to the program's resources.
void AddEditingResources(ResourceSet& set);

}  // namespace chimelog
