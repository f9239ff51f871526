/*
 * Lays out the six dialogs for editing, selecting and analysing peals. A Make function fills a
 * Builder control by control and returns the finished template; the matching Template function
 * keeps that result in a static, so the layout runs once and callers share one object.
 * AddEditingResources passes all six to the set. Control numbers are unique only within a dialog:
 * 102 is an edit in Peal Details but a radio button in Select Peals and in Analyse by. Code that
 * handles a number must therefore know which dialog it came from.
 */
#include "resources/editing_resources.h"

#include <string>

namespace chimelog {

namespace {

using fw::ControlKind;

// Collects controls for one dialog. Methods only append to d, so the order of the calls is the
// order of the controls in the template. It is an aggregate, which is why the Make functions start
// it with double braces: the inner pair fills d.
struct Builder {
    fw::DialogTemplate d;

    void Label(const std::string& text, int row, int column, int columnSpan = 1) {
        d.controls.push_back(
            {fw::IDC_STATIC, ControlKind::StaticText, text, row, column, 1, columnSpan, 0, {}});
    }
    // The only helper that takes a row span. A box is just another control and does not contain
    // the others; they fall inside it because their cells lie within its span.
    void Group(const std::string& text, int row, int column, int rowSpan, int columnSpan) {
        d.controls.push_back(
            {fw::IDC_STATIC, ControlKind::GroupBox, text, row, column, rowSpan, columnSpan, 0, {}});
    }
    void Edit(int id, int row, int column, int columnSpan, int limit) {
        d.controls.push_back({id, ControlKind::Edit, "", row, column, 1, columnSpan, limit, {}});
    }
    // A label with its edit to the right of it.
    void Field(const std::string& label, int id, int row, int column, int columnSpan, int limit) {
        // Takes columnSpan + 1 columns in all. Tower in Peal Details, at column 3 with span 3, has
        // its label in column 3 and its edit in columns 4 to 6.
        Label(label, row, column);
        Edit(id, row, column + 1, columnSpan, limit);
    }
    void Check(int id, const std::string& label, int row, int column) {
        d.controls.push_back({id, ControlKind::CheckBox, label, row, column, 1, 1, 0, {}});
    }
    // Pass true for the button that opens a group and false for those that follow it. The members
    // of a group have to be added one after another, or a button would land behind the start of
    // another group.
    void Radio(int id, const std::string& label, bool first, int row, int column) {
        d.controls.push_back({id,
                              first ? ControlKind::RadioButtonFirst : ControlKind::RadioButton,
                              label,
                              row,
                              column,
                              1,
                              1,
                              0,
                              {}});
    }
    // Takes two rows: OK at the given row and Cancel just below it.
    void Buttons(int row, int column) {
        d.controls.push_back({IDOK, ControlKind::OkButton, "OK", row, column, 1, 1, 0, {}});
        d.controls.push_back({IDCANCEL, ControlKind::CancelButton, "Cancel", row + 1, column, 1, 1, 0, {}});
    }
};

fw::DialogTemplate MakePealDetails() {
    Builder b{{IDD_PEAL_DETAILS, "Peal Details", {}}};
    b.Field("Association", IDC_DETAILS_ASSOCIATION, 0, 0, 2, kDetailsAssociationChars);
    b.Field("Tower", IDC_DETAILS_TOWER, 0, 3, 3, kDetailsTowerChars);
    b.Field("Dedication", IDC_DETAILS_DEDICATION, 1, 0, 5, kDetailsDedicationChars);
    b.Field("Date", IDC_DETAILS_DATE, 2, 0, 1, kDetailsDateChars);
    // The fields No, Changes and RWPage pass 0 as their limit; the other fields pass a character
    // count from the header.
    b.Field("No", IDC_DETAILS_DAY_SEQ, 2, 2, 1, 0);
    b.Field("Time", IDC_DETAILS_TIME, 2, 4, 1, kDetailsTimeChars);
    b.Field("Tenor", IDC_DETAILS_TENOR, 3, 0, 1, kDetailsTenorChars);
    b.Field("Changes", IDC_DETAILS_CHANGES, 3, 2, 1, 0);
    b.Field("RWPage", IDC_DETAILS_RW_PAGE, 3, 4, 1, 0);
    b.Field("Method", IDC_DETAILS_METHOD, 4, 0, 5, kDetailsMethodChars);
    b.Field("Composer", IDC_DETAILS_COMPOSER, 5, 0, 1, kDetailsPersonChars);
    b.Field("Arranger", IDC_DETAILS_ARRANGER, 5, 2, 1, kDetailsPersonChars);
    b.Field("Conductor", IDC_DETAILS_CONDUCTOR, 5, 4, 1, kDetailsPersonChars);
    b.Field("Composition", IDC_DETAILS_COMPOSITION, 6, 0, 5, kDetailsCompositionChars);
    b.Group("Ringers", 7, 0, 7, 6);
    // Three columns of six, each a number and a name. Ringer 8 (i = 7) gets number 120 at row 9,
    // column 2, and ringer 18 gets 130 at row 13, column 4. The next number, 131, is the Tower
    // button, so kDetailsRingers cannot grow without renumbering.
    for (int i = 0; i < kDetailsRingers; ++i)
        b.Field(std::to_string(i + 1), IDC_DETAILS_RINGER1 + i, 8 + i % 6, (i / 6) * 2, 1,
                kDetailsPersonChars);
    b.Group("Footnotes", 14, 0, 4, 6);
    // The edits take rows 15 to 17, the rest of the four-row box that starts at row 14.
    for (std::size_t i = 0; i < kDetailsFootnotes.size(); ++i)
        b.Edit(kDetailsFootnotes[i], 15 + static_cast<int>(i), 0, 6, kDetailsFootnoteChars);
    b.Radio(IDC_DETAILS_TOWER_BELLS, "Tower", true, 0, 7);
    b.Radio(IDC_DETAILS_HAND_BELLS, "Hand", false, 1, 7);
    b.Buttons(3, 7);
    return b.d;
}

fw::DialogTemplate MakeExtraDetails() {
    static const char* const kinds[] = {"Source",  "Correction", "Footnote", "Validity",
                                        "Bell(s)", "Prefix",     "Suffix",   "Extra"};
    Builder b{{IDD_EXTRA_DETAILS, "Extra Peal Details", {}}};
    b.Group("Field", 0, 0, 9, 1);
    // Labels and buttons pair by index, and the numbers are out of sequence: Footnote, index 2, is
    // 239.
    for (std::size_t i = 0; i < kExtraKindButtons.size(); ++i)
        b.Radio(kExtraKindButtons[i], kinds[i], i == 0, 1 + static_cast<int>(i), 0);
    for (int i = 0; i < kExtraLines; ++i)
        b.Field(std::to_string(i + 1), ExtraLineId(i), i % 9, 1 + (i / 9) * 2, 1, 0);
    b.Buttons(0, 5);
    return b.d;
}

fw::DialogTemplate MakeSelectPeals() {
    static const char* const criteria[] = {"Association", "Tower",   "County",    "Method",
                                           "Stage",       "Ringer",  "Conductor", "Changes",
                                           "Time",        "RW Page", "Date",      "Duplicate"};
    Builder b{{IDD_SELECT_PEALS, "Select Peals", {}}};
    b.Group("Select By", 0, 0, 7, 2);
    for (std::size_t i = 0; i < kSelectCriterionButtons.size(); ++i) {
        int n = static_cast<int>(i);
        // Ringer (5) ends column 0 at row 6 and Conductor (6) starts column 1 at row 1; row 0 is
        // left to the title of the box.
        b.Radio(kSelectCriterionButtons[i], criteria[i], i == 0, 1 + n % 6, n / 6);
    }
    b.Field("Search for", IDC_SELECT_SEARCH, 0, 2, 2, kSelectSearchChars);
    b.Field("Start", IDC_SELECT_START, 1, 2, 1, kSelectRangeChars);
    b.Field("End", IDC_SELECT_END, 2, 2, 1, kSelectRangeChars);
    // Starts a second radio group, so that choosing Tower, Hand or Both leaves the chosen
    // criterion alone.
    b.Radio(kSelectKindButtons[0], "Tower", true, 3, 2);
    b.Radio(kSelectKindButtons[1], "Hand", false, 3, 3);
    b.Radio(kSelectKindButtons[2], "Both", false, 3, 4);
    b.Check(IDC_SELECT_EXCLUDE, "Exclude", 4, 2);
    b.Check(IDC_SELECT_VALID, "Valid", 4, 3);
    b.Check(IDC_SELECT_ANALYSIS, "Analysis", 5, 2);
    b.Check(IDC_SELECT_ALL_BUFFERS, "All Buffers", 5, 3);
    b.Buttons(0, 5);
    return b.d;
}

fw::DialogTemplate MakeGlobalEdit() {
    static const char* const kinds[] = {"Association", "Tower", "Method", "Person"};
    Builder b{{IDD_GLOBAL_EDIT, "Global Edit", {}}};
    b.Group("Item", 0, 0, 5, 1);
    for (std::size_t i = 0; i < kGlobalEditKindButtons.size(); ++i)
        b.Radio(kGlobalEditKindButtons[i], kinds[i], i == 0, 1 + static_cast<int>(i), 0);
    b.Field("From", IDC_GLOBAL_FROM, 0, 1, 2, kGlobalEditChars);
    b.Field("To", IDC_GLOBAL_TO, 1, 1, 2, kGlobalEditChars);
    b.Buttons(3, 2);
    return b.d;
}

fw::DialogTemplate MakeAnalyse() {
    static const char* const kinds[] = {"Association", "Tower",  "Changes", "Time",       "Composer",
                                        "Method",      "Ringer", "CC PAC",  "Date (d-m)", "Date (m-y)"};
    Builder b{{IDD_ANALYSIS, "Analyse by", {}}};
    b.Group("Analyse by", 0, 0, 6, 2);
    for (std::size_t i = 0; i < kAnalyseKindButtons.size(); ++i) {
        int n = static_cast<int>(i);
        // Five to a column: Composer (4) is at row 5 of column 0, Method (5) at row 1 of column 1.
        b.Radio(kAnalyseKindButtons[i], kinds[i], i == 0, 1 + n % 5, n / 5);
    }
    b.Check(IDC_ANALYSE_CHANGES, "Changes", 0, 2);
    b.Check(IDC_ANALYSE_TIME, "Time", 1, 2);
    b.Check(IDC_ANALYSE_RECENT, "Recent", 2, 2);
    b.Buttons(0, 3);
    return b.d;
}

fw::DialogTemplate MakeEquivalence() {
    Builder b{{IDD_EQUIVALENCE, "Set Equivalence", {}}};
    // Uses 181 and 182, the same numbers as From and To in Global Edit, but with a limit of 12
    // characters in place of 20.
    b.Field("From", IDC_EQUIVALENCE_FROM, 0, 0, 1, kEquivalenceChars);
    b.Field("To", IDC_EQUIVALENCE_TO, 1, 0, 1, kEquivalenceChars);
    b.Buttons(0, 2);
    return b.d;
}

}  // namespace

const fw::DialogTemplate& PealDetailsTemplate() {
    // Runs the Make function on the first call only. Should it throw, the static stays
    // uninitialised and the next call tries again.
    static const fw::DialogTemplate dialog = MakePealDetails();
    return dialog;
}

const fw::DialogTemplate& ExtraDetailsTemplate() {
    static const fw::DialogTemplate dialog = MakeExtraDetails();
    return dialog;
}

const fw::DialogTemplate& SelectPealsTemplate() {
    static const fw::DialogTemplate dialog = MakeSelectPeals();
    return dialog;
}

const fw::DialogTemplate& GlobalEditTemplate() {
    static const fw::DialogTemplate dialog = MakeGlobalEdit();
    return dialog;
}

const fw::DialogTemplate& AnalyseTemplate() {
    static const fw::DialogTemplate dialog = MakeAnalyse();
    return dialog;
}

const fw::DialogTemplate& EquivalenceTemplate() {
    static const fw::DialogTemplate dialog = MakeEquivalence();
    return dialog;
}

void AddEditingResources(ResourceSet& set) {
    set.Add(PealDetailsTemplate());
    set.Add(ExtraDetailsTemplate());
    set.Add(SelectPealsTemplate());
    set.Add(GlobalEditTemplate());
    set.Add(AnalyseTemplate());
    set.Add(EquivalenceTemplate());
}

}  // namespace chimelog
