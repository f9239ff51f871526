// The analysis window's resources: its commands, its menu 119 and the Analysis
// Threshold dialog 129 of the method categories.
#pragma once

#include <array>

#include "framework/dialog_template.h"
#include "framework/menu.h"
#include "resources/command_ids.h"
#include "resources/resource_set.h"

namespace chimelog {

// Commands of the analysis window. Export is the peal book's Export number (ID_EXPORT),
// Save As and Clip the framework's, Chart is ID_ANALYSIS_CHART.
inline constexpr int ID_ANALYSIS_SWITCH = 32850;
inline constexpr int ID_ANALYSIS_THRESHOLD = 32851;
inline constexpr int ID_ANALYSIS_EQUIVALENCE = 32852;

// The Analysis Threshold dialog: one radio button per stage from Minimus to Fourteen+,
// in the order of the stages 4 to 14, and the threshold of the chosen stage.
inline constexpr std::array<int, 11> kThresholdStageButtons = {240, 250, 251, 241, 242, 243,
                                                               244, 245, 246, 247, 248};
inline constexpr int IDC_THRESHOLD_VALUE = 249;
inline constexpr int kThresholdLowest = 1;
inline constexpr int kThresholdHighest = 1000;

const fw::DialogTemplate& ThresholdTemplate();
// Menu 119.
const fw::Menu& AnalysisMenu();

// Adds the analysis window's menu, dialog and command prompts to the program's resources.
void AddAnalysisResources(ResourceSet& set);

}  // namespace chimelog
