/*
 * Lays out the seven dialogs in which the entries of the lists are edited: associations, counties,
 * towers, dedications, persons, compositions and methods. Small helpers each return one
 * ControlTemplate by value, so a dialog can be written as a single braced list of rows. The tower
 * dialog is the exception, as part of it comes from a loop. Each dialog is a static built on first
 * use, and AddItemResources passes all seven to the set. Labels and controls are separate entries
 * and are related only by their grid positions.
 */
#include "resources/item_resources.h"

namespace chimelog {

namespace {

using fw::ControlKind;
using fw::ControlTemplate;

// Labels share the number fw::IDC_STATIC, so a label cannot be told from another by its number.
ControlTemplate Label(const char* text, int row, int column, int columnSpan = 1) {
    return {fw::IDC_STATIC, ControlKind::StaticText, text, row, column, 1, columnSpan, 0, {}};
}

// Fixes the height at one row. Group boxes and multi-line edits need more and are therefore
// written out as full braces in the dialogs. The label comes last, so check boxes and radio
// buttons must spell out the span and limit before it, as in 1, 0, "Alive".
ControlTemplate Control(int id, ControlKind kind, int row, int column, int columnSpan = 1, int limit = 0,
                        const char* label = "") {
    return {id, kind, label, row, column, 1, columnSpan, limit, {}};
}

// Fixes the width at two columns, so a control to the right of a list has to start two columns
// further on. The items are taken by value and moved into the template.
ControlTemplate List(int id, int row, int column, std::vector<std::string> items) {
    return {id, ControlKind::DropDownList, "", row, column, 1, 2, 0, std::move(items)};
}

ControlTemplate OkButton(int row, int column) {
    return {IDOK, ControlKind::OkButton, "OK", row, column, 1, 1, 0, {}};
}

ControlTemplate CancelButton(int row, int column) {
    return {IDCANCEL, ControlKind::CancelButton, "Cancel", row, column, 1, 1, 0, {}};
}

}  // namespace

const fw::DialogTemplate& AssociationTemplate() {
    // The affiliation box covers rows 2 to 4 and its three buttons sit in column 1 of those rows.
    // The buttons form one group, opened by the RadioButtonFirst entry, so a further choice
    // belongs directly after Special.
    static const fw::DialogTemplate dialog{
        IDD_ASSOCIATION_DETAILS,
        "Association Details",
        {
            Label("Association", 0, 0),
            Control(IDC_ASSOCIATION_NAME, ControlKind::Edit, 0, 1, 3, kAssociationNameChars),
            Label("Abbreviation", 1, 0),
            Control(IDC_ABBREVIATION, ControlKind::Edit, 1, 1, 1, kAssociationAbbrevChars),
            {fw::IDC_STATIC, ControlKind::GroupBox, "CC Affiliation", 2, 0, 3, 2, 0, {}},
            Control(IDC_CC_AFFILIATED, ControlKind::RadioButtonFirst, 2, 1, 1, 0, "CC Affiliated"),
            Control(IDC_NON_AFFILIATED, ControlKind::RadioButton, 3, 1, 1, 0, "Non-Affiliated"),
            Control(IDC_SPECIAL_AFFILIATION, ControlKind::RadioButton, 4, 1, 1, 0, "Special"),
            OkButton(2, 3),
            CancelButton(3, 3),
        },
    };
    return dialog;
}

const fw::DialogTemplate& CountyTemplate() {
    // The abbreviation edit has the same number as the one in the association dialog but its own
    // limit, so the two dialogs must be told apart before the number is used.
    static const fw::DialogTemplate dialog{
        IDD_COUNTY_DETAILS,
        "County Details",
        {
            Label("County", 0, 0),
            Control(IDC_COUNTY_NAME, ControlKind::Edit, 0, 1, 3, kCountyNameChars),
            Label("Abbreviation", 1, 0),
            Control(IDC_ABBREVIATION, ControlKind::Edit, 1, 1, 1, kCountyAbbrevChars),
            OkButton(2, 2),
            CancelButton(2, 3),
        },
    };
    return dialog;
}

const fw::DialogTemplate& TowerTemplate() {
    // A lambda fills the static because the lower block is generated by a loop. Rows 0 to 5 hold
    // the tower's own data and the box takes rows 6 to 13, with the check box and the key in its
    // first row.
    static const fw::DialogTemplate dialog = [] {
        fw::DialogTemplate d{
            IDD_TOWER_DETAILS,
            "Tower Details",
            {
                Label("Place", 0, 0),
                Control(IDC_TOWER_PLACE, ControlKind::Edit, 0, 1, 3, kTowerPlaceChars),
                Label("County", 1, 0),
                Control(IDC_TOWER_COUNTY, ControlKind::Edit, 1, 1, 1, kTowerCountyChars),
                Control(IDC_TOWER_HIDE_COUNTY, ControlKind::CheckBox, 1, 2, 1, 0, "Hide County"),
                Label("Dedication", 2, 0),
                Control(IDC_TOWER_DEDICATION, ControlKind::Edit, 2, 1, 3, kTowerDedicationChars),
                Label("Bells", 3, 0),
                Control(IDC_TOWER_BELLS, ControlKind::Edit, 3, 1),
                Label("Tenor", 4, 0),
                Control(IDC_TOWER_TENOR, ControlKind::Edit, 4, 1, 1, kTowerTenorChars),
                Label("Grid Ref", 5, 0),
                Control(IDC_TOWER_GRID, ControlKind::Edit, 5, 1, 1, kTowerGridChars),
                {fw::IDC_STATIC, ControlKind::GroupBox, "Steeplex", 6, 0, 8, 4, 0, {}},
                Control(IDC_TOWER_STEEPLEX, ControlKind::CheckBox, 6, 1, 1, 0, "Steeplex Data"),
                Control(IDC_TOWER_STEEPLEX_KEY, ControlKind::ReadOnlyEdit, 6, 2),
            },
        };
        // The constant sets the size of the array. With fewer labels than it asks for, the
        // remaining entries would be null pointers and reach Label as such; with more, the code
        // does not compile.
        static const char* const kSteeplexLabels[kSteeplexTextControls] = {
            "Location", "Saint", "Building", "County", "Association", "Practice", "Map"};
        for (int i = 0; i < kSteeplexTextControls; ++i) {
            d.controls.push_back(Label(kSteeplexLabels[i], 7 + i, 0));
            // Numbers are counted up from IDC_STEEPLEX_LOCATION, so the controls of this block
            // must be numbered consecutively in the order of the labels: Location is + 0, Saint +
            // 1 and Map + 6. Map is at row 13, the last row of the box, so an eighth line would
            // need a taller box as well. The edits are read-only.
            d.controls.push_back(Control(IDC_STEEPLEX_LOCATION + i, ControlKind::ReadOnlyEdit, 7 + i, 1, 3,
                                         kSteeplexTextChars));
        }
        // The buttons are appended after the loop and so end the list of controls; their place on
        // the grid is at the top right, in column 4.
        d.controls.push_back(OkButton(0, 4));
        d.controls.push_back(CancelButton(1, 4));
        return d;
    }();
    return dialog;
}

const fw::DialogTemplate& DedicationTemplate() {
    // Both lists cover columns 1 and 2, which is why the name edit begins at column 3, next to its
    // prefix. Church type and prefix are picked from fixed lists, while the name is free text up
    // to its limit.
    static const fw::DialogTemplate dialog{
        IDD_DEDICATION_DETAILS,
        "Dedication Details",
        {
            Label("Church Type", 0, 0),
            List(IDC_CHURCH_TYPE, 0, 1,
                 {"", "Church of", "Abbey Church of", "Cathedral Church of", "Parish Church of",
                  "Priory Church of"}),
            Label("Dedication", 1, 0),
            List(IDC_DEDICATION_PREFIX, 1, 1, {"", "SS", "St", "the"}),
            Control(IDC_DEDICATION_NAME, ControlKind::Edit, 1, 3, 2, kDedicationNameChars),
            OkButton(2, 3),
            CancelButton(2, 4),
        },
    };
    return dialog;
}

const fw::DialogTemplate& PersonTemplate() {
    // The five text fields follow one another in rows 0 to 4. Initials is one column wide and the
    // others two, so the buttons in column 3 are clear of them all.
    static const fw::DialogTemplate dialog{
        IDD_PERSON_DETAILS,
        "Personal Details",
        {
            Label("Surname", 0, 0),
            Control(IDC_SURNAME, ControlKind::Edit, 0, 1, 2, kSurnameChars),
            Label("First Names", 1, 0),
            Control(IDC_FIRST_NAMES, ControlKind::Edit, 1, 1, 2, kFirstNamesChars),
            Label("Initials", 2, 0),
            Control(IDC_INITIALS, ControlKind::Edit, 2, 1, 1, kInitialsChars),
            Label("Prefix", 3, 0),
            Control(IDC_PERSON_PREFIX, ControlKind::Edit, 3, 1, 2, kPersonPrefixChars),
            Label("Suffix", 4, 0),
            Control(IDC_PERSON_SUFFIX, ControlKind::Edit, 4, 1, 2, kPersonSuffixChars),
            Control(IDC_ALIVE, ControlKind::CheckBox, 5, 1, 1, 0, "Alive"),
            OkButton(0, 3),
            CancelButton(1, 3),
        },
    };
    return dialog;
}

const fw::DialogTemplate& CompositionTemplate() {
    // Length, method, composer and arranger are read-only here; the name, the method details and
    // the figures can be edited. The details take rows 4 to 6 and the figures rows 7 to 10, so the
    // height of the first fixes the row of the second and of its label: making the details taller
    // means moving both down.
    static const fw::DialogTemplate dialog{
        IDD_COMPOSITION_DETAILS,
        "Composition Details",
        {
            Control(IDC_COMP_LENGTH, ControlKind::ReadOnlyEdit, 0, 0),
            Control(IDC_COMP_METHOD, ControlKind::ReadOnlyEdit, 0, 1, 3),
            Label("By", 1, 0),
            Control(IDC_COMP_COMPOSER, ControlKind::ReadOnlyEdit, 1, 1, 3),
            Label("Arranged", 2, 0),
            Control(IDC_COMP_ARRANGER, ControlKind::ReadOnlyEdit, 2, 1, 3),
            Label("Name", 3, 0),
            Control(IDC_COMP_NAME, ControlKind::Edit, 3, 1, 3, kCompNameChars),
            Label("Method Details", 4, 0),
            {IDC_COMP_DETAILS, ControlKind::MultiLineEdit, "", 4, 1, 3, 3, kCompDetailsChars, {}},
            Label("Figures", 7, 0),
            {IDC_COMP_FIGURES, ControlKind::MultiLineEdit, "", 7, 1, 4, 3, kCompFiguresChars, {}},
            OkButton(0, 4),
            CancelButton(1, 4),
        },
    };
    return dialog;
}

const fw::DialogTemplate& MethodTemplate() {
    // The stage list runs without a gap, so item i stands for i + 4 bells: Major, index 4, is 8
    // and Dodecuples, index 21, is 25. An item left out or inserted would shift all the later
    // ones. The class list opens with (None), which puts Place at index 1. Little, Spliced and
    // Mixed Stages are independent check boxes in one row, not alternatives.
    static const fw::DialogTemplate dialog{
        IDD_METHOD_DETAILS,
        "Method Details",
        {
            Label("Name", 0, 0),
            Control(IDC_METHOD_NAME, ControlKind::Edit, 0, 1, 3, kMethodNameChars),
            Label("Class", 1, 0),
            List(IDC_METHOD_CLASS, 1, 1,
                 {"(None)", "Place", "Bob", "Treble Bob", "Surprise", "Delight", "Treble Place", "Alliance",
                  "Hybrid", "Slow Course", "Plain", "Treble Dodging"}),
            Label("Stage", 2, 0),
            // From 4 bells on; the two compound names are written with a space here.
            List(IDC_METHOD_STAGE, 2, 1,
                 {"Minimus",    "Doubles",    "Minor",       "Triples",   "Major",    "Caters",
                  "Royal",      "Cinques",    "Maximus",     "Sextuples", "Fourteen", "Septuples",
                  "Sixteen",    "Octuples",   "Eighteen",    "Nonuples",  "Twenty",   "Decuples",
                  "Twenty Two", "Undecuples", "Twenty Four", "Dodecuples"}),
            Control(IDC_METHOD_LITTLE, ControlKind::CheckBox, 3, 1, 1, 0, "Little"),
            Control(IDC_METHOD_SPLICED, ControlKind::CheckBox, 3, 2, 1, 0, "Spliced"),
            Control(IDC_METHOD_MIXED, ControlKind::CheckBox, 3, 3, 1, 0, "Mixed Stages"),
            Label("Number of methods", 4, 0),
            Control(IDC_METHOD_COUNT, ControlKind::Edit, 4, 1),
            Label("First rung", 5, 0),
            Control(IDC_METHOD_FIRST_RUNG, ControlKind::Edit, 5, 1),
            OkButton(0, 4),
            CancelButton(1, 4),
        },
    };
    return dialog;
}

// The first call also builds the seven templates. They stay alive until the statics are destroyed
// at exit, so the references passed to the set do not dangle while the program runs.
void AddItemResources(ResourceSet& set) {
    set.Add(AssociationTemplate());
    set.Add(CountyTemplate());
    set.Add(TowerTemplate());
    set.Add(DedicationTemplate());
    set.Add(PersonTemplate());
    set.Add(CompositionTemplate());
    set.Add(MethodTemplate());
}

}  // namespace chimelog
