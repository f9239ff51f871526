/*
 * Builds the threshold dialog and the menu of the analysis window and hands both, with the prompts
 * of four commands, to a ResourceSet. Both templates are function-local statics: the first call
 * builds the object and later calls return a reference to that same one. AddAnalysisResources
 * calls the two functions itself, so nothing has to be built beforehand. Controls are placed on a
 * grid, as row, column, rows spanned and columns spanned.
 */
#include "resources/analysis_resources.h"

namespace chimelog {

const fw::DialogTemplate& ThresholdTemplate() {
    using fw::ControlKind;
    static const fw::DialogTemplate dialog = [] {
        // Matched by position with kThresholdStageButtons, whose numbers are not consecutive:
        // index 2 is Minor with 251, index 3 is Triples with 241. The loop runs to the size of
        // that array, so a stage added there needs its label here at the same index, or the loop
        // reads past the labels.
        static const char* const labels[] = {"Minimus", "Doubles",    "Minor",    "Triples",
                                             "Major",   "Caters",     "Royal",    "Cinques",
                                             "Maximus", "Sextuples+", "Fourteen+"};
        fw::DialogTemplate d{IDD_THRESHOLD, "Analysis Threshold", {}};
        d.controls.push_back({fw::IDC_STATIC, ControlKind::GroupBox, "Stage", 0, 0, 6, 2, 0, {}});
        for (std::size_t i = 0; i < kThresholdStageButtons.size(); ++i) {
            // Six buttons fill a column: Minimus (0) is at row 0, column 0, Caters (5) at row 5,
            // Royal (6) starts column 1 at row 0 and Fourteen+ (10) ends at row 4.
            int row = static_cast<int>(i % 6);
            int column = static_cast<int>(i / 6);
            d.controls.push_back({kThresholdStageButtons[i],
                                  i == 0 ? ControlKind::RadioButtonFirst : ControlKind::RadioButton,
                                  labels[i],
                                  row,
                                  column,
                                  1,
                                  1,
                                  0,
                                  {}});
        }
        d.controls.push_back({fw::IDC_STATIC, ControlKind::StaticText, "Threshold", 6, 0, 1, 1, 0, {}});
        // Row 6 is the first one below the six-row Stage box. The bounds kThresholdLowest and
        // kThresholdHighest are not part of the template.
        d.controls.push_back({IDC_THRESHOLD_VALUE, ControlKind::Edit, "", 6, 1, 1, 1, 0, {}});
        d.controls.push_back({IDOK, ControlKind::OkButton, "OK", 0, 2, 1, 1, 0, {}});
        d.controls.push_back({IDCANCEL, ControlKind::CancelButton, "Cancel", 1, 2, 1, 1, 0, {}});
        return d;
    }();
    return dialog;
}

const fw::Menu& AnalysisMenu() {
    using fw::MenuItem;
    // Export uses the peal book's number, and its prompt is among those of AddBookPrompts, worded
    // for both windows.
    static const fw::Menu menu{
        IDR_ANALDOC,
        {
            MenuItem::Popup("&File", {MenuItem::Command("&Export...", ID_EXPORT),
                                      MenuItem::Command("Save &As...", ID_FILE_SAVE_AS),
                                      MenuItem::Command("&Clip\tCtrl+C", ID_EDIT_COPY), MenuItem::Separator(),
                                      MenuItem::Command("E&xit", ID_APP_EXIT)}),
            MenuItem::Popup("&View", {MenuItem::Command("&Switch", ID_ANALYSIS_SWITCH),
                                      MenuItem::Command("&Chart", ID_ANALYSIS_CHART), MenuItem::Separator(),
                                      MenuItem::Command("&Toolbar", ID_VIEW_TOOLBAR),
                                      MenuItem::Command("&Status Bar", ID_VIEW_STATUS_BAR)}),
            MenuItem::Popup("&Options", {MenuItem::Command("&Threshold...", ID_ANALYSIS_THRESHOLD),
                                         MenuItem::Command("&Equivalence...", ID_ANALYSIS_EQUIVALENCE)}),
            MenuItem::Popup("&Window", {MenuItem::Command("&Cascade", ID_WINDOW_CASCADE),
                                        MenuItem::Command("&Tile", ID_WINDOW_TILE_HORZ),
                                        MenuItem::Command("&Arrange Icons", ID_WINDOW_ARRANGE)}),
            MenuItem::Popup("&Help", {MenuItem::Command("&About Chimelog...", ID_APP_ABOUT)}),
        },
    };
    return menu;
}

void AddAnalysisResources(ResourceSet& set) {
    set.Add(ThresholdTemplate());
    set.Add(AnalysisMenu());
    // A full sentence, then a newline and the short name of the command.
    set.AddString(ID_ANALYSIS_SWITCH, "Alternative analysis presentation\nSwitch");
    set.AddString(ID_ANALYSIS_CHART, "Show the table as a chart\nChart");
    set.AddString(ID_ANALYSIS_THRESHOLD, "Set the thresholds of the method categories\nThreshold");
    set.AddString(ID_ANALYSIS_EQUIVALENCE, "Count one person as another\nEquivalence");
}

}  // namespace chimelog
