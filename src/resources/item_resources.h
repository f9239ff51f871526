// The details dialogs of the reference entries: Association (111), County (112), Tower
// (113), Dedication (114), Personal Details (109), Composition (121) and Method (107),
// with their control numbers and text limits.
#pragma once

#include "framework/dialog_template.h"
#include "resources/command_ids.h"
#include "resources/resource_set.h"

namespace chimelog {

// Association and County Details.
inline constexpr int IDC_ASSOCIATION_NAME = 102;
// One id with two limits: kAssociationAbbrevChars is 10 and kCountyAbbrevChars is 20, so code that
// handles this control has to pick the limit by dialog.
inline constexpr int IDC_ABBREVIATION = 164;
inline constexpr int IDC_CC_AFFILIATED = 212;  // then Non-Affiliated 213 and Special 214
inline constexpr int IDC_NON_AFFILIATED = 213;
inline constexpr int IDC_SPECIAL_AFFILIATION = 214;
inline constexpr int IDC_COUNTY_NAME = 165;
inline constexpr int kAssociationNameChars = 100;
inline constexpr int kAssociationAbbrevChars = 10;
inline constexpr int kCountyNameChars = 50;
inline constexpr int kCountyAbbrevChars = 20;

// Tower Details.
inline constexpr int IDC_TOWER_PLACE = 166;
// The value 165 is also IDC_COUNTY_NAME. Control ids have to differ only within one dialog, which
// is how CheckDialogTemplate tests them, so 147, 148 and 173 also recur here with other meanings.
// Look a control up in its own dialog, not by number alone.
inline constexpr int IDC_TOWER_COUNTY = 165;
inline constexpr int IDC_TOWER_DEDICATION = 104;
inline constexpr int IDC_TOWER_BELLS = 169;
inline constexpr int IDC_TOWER_TENOR = 170;
inline constexpr int IDC_TOWER_GRID = 171;
inline constexpr int IDC_TOWER_HIDE_COUNTY = 148;
inline constexpr int IDC_TOWER_STEEPLEX = 147;
inline constexpr int IDC_TOWER_STEEPLEX_KEY = 262;
// The linked Steeplex tower's Location, Saint, Building, County, Association, Practice
// and Map: 263 to 269.
inline constexpr int IDC_STEEPLEX_LOCATION = 263;
// Counting up from IDC_STEEPLEX_LOCATION, index 0 is 263 and index 6 is 263 + 6 = 269, so the
// seven ids must stay consecutive.
inline constexpr int kSteeplexTextControls = 7;
inline constexpr int kTowerPlaceChars = 50;
// Equal to kCountyAbbrevChars and below kCountyNameChars: a county name of 30 characters is within
// its own limit of 50 but over this one.
inline constexpr int kTowerCountyChars = 20;
inline constexpr int kTowerDedicationChars = 100;
inline constexpr int kTowerTenorChars = 10;
inline constexpr int kTowerGridChars = 8;
inline constexpr int kSteeplexTextChars = 50;
inline constexpr int kTowerMostBells = 24;

// Dedication Details.
inline constexpr int IDC_CHURCH_TYPE = 172;
inline constexpr int IDC_DEDICATION_PREFIX = 175;
inline constexpr int IDC_DEDICATION_NAME = 173;
inline constexpr int kDedicationNameChars = 100;

// Personal Details.
inline constexpr int IDC_SURNAME = 151;
inline constexpr int IDC_INITIALS = 152;
inline constexpr int IDC_FIRST_NAMES = 153;
inline constexpr int IDC_PERSON_PREFIX = 210;
inline constexpr int IDC_PERSON_SUFFIX = 211;
inline constexpr int IDC_ALIVE = 147;
inline constexpr int kSurnameChars = 25;
inline constexpr int kInitialsChars = 10;
inline constexpr int kFirstNamesChars = 20;
inline constexpr int kPersonPrefixChars = 20;
inline constexpr int kPersonSuffixChars = 30;

// Composition Details.
inline constexpr int IDC_COMP_LENGTH = 108;
inline constexpr int IDC_COMP_METHOD = 109;
inline constexpr int IDC_COMP_COMPOSER = 110;
inline constexpr int IDC_COMP_ARRANGER = 111;
inline constexpr int IDC_COMP_NAME = 173;
inline constexpr int IDC_COMP_DETAILS = 187;
inline constexpr int IDC_COMP_FIGURES = 188;
inline constexpr int kCompNameChars = 100;
inline constexpr int kCompDetailsChars = 5000;
inline constexpr int kCompFiguresChars = 5000;

// Method Details. The stage list starts at 4 bells.
inline constexpr int IDC_METHOD_NAME = 143;
inline constexpr int IDC_METHOD_CLASS = 146;
inline constexpr int IDC_METHOD_STAGE = 145;
inline constexpr int IDC_METHOD_LITTLE = 148;
inline constexpr int IDC_METHOD_SPLICED = 147;
inline constexpr int IDC_METHOD_MIXED = 150;
inline constexpr int IDC_METHOD_COUNT = 261;
inline constexpr int IDC_METHOD_FIRST_RUNG = 105;
inline constexpr int kMethodNameChars = 50;
// The offset between a list row and a stage: with one row per stage, 8 bells is row 8 - 4 = 4.
inline constexpr int kFirstStageListed = 4;
inline constexpr int kMethodCountLowest = 1;
inline constexpr int kMethodCountHighest = 1023;

// ResourceSet::Add takes its argument by value, so adding one of these const references stores a
// copy; the template that GetDialogTemplate returns is then a separate object.
const fw::DialogTemplate& AssociationTemplate();
const fw::DialogTemplate& CountyTemplate();
const fw::DialogTemplate& TowerTemplate();
const fw::DialogTemplate& DedicationTemplate();
const fw::DialogTemplate& PersonTemplate();
const fw::DialogTemplate& CompositionTemplate();
const fw::DialogTemplate& MethodTemplate();

// Runs while ProgramResources is still building its set, so it must not call ProgramResources,
// GetDialogTemplate or LoadString, which would re-enter that initialisation. A dialog id already
// in the set makes Add throw.
void AddItemResources(ResourceSet& set);

}  // namespace chimelog
