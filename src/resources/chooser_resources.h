// The chooser's resources: its menu 106 and the Search for Item dialog 132 of Find.
#pragma once

#include "framework/dialog_template.h"
#include "framework/menu.h"
#include "resources/command_ids.h"
#include "resources/resource_set.h"

namespace chimelog {

inline constexpr int IDC_SEARCH_TEXT = 272;
inline constexpr int kSearchTextChars = 50;

const fw::Menu& ChooserMenu();
const fw::DialogTemplate& SearchTemplate();

void AddChooserResources(ResourceSet& set);

}  // namespace chimelog
