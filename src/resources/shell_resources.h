// The main frame's resources and those of the windows it holds: the menus of the main
// frame (2), the peal book (3) and the single peal (101), the one accelerator table,
// the toolbar, the peal book's document strings, the command prompts and the About box.
#pragma once

#include <string>

#include "framework/accelerator_table.h"
#include "framework/dialog_template.h"
#include "framework/menu.h"
#include "framework/toolbar.h"
#include "resources/command_ids.h"
#include "resources/resource_set.h"

namespace chimelog {

// The About box: the program's icon and its version line.
inline constexpr int IDC_ABOUT_ICON = 1001;
inline constexpr int IDC_ABOUT_VERSION = 1002;
inline constexpr const char* kVersionText = "Chimelog  Version 3.02";

// The peal book's document strings: its file filter and default extension.
inline constexpr const char* kPealDocStrings =
    "\nPeal\nPEAL Document\nPeal Files (*.cg*;*.qg*)\n.*g*\nPealFileType\nPeal File Type";

const fw::Menu& MainFrameMenu();   // 2: no peal book active
const fw::Menu& PealBookMenu();    // 3
const fw::Menu& SinglePealMenu();  // 101
const fw::AcceleratorTable& MainAccelerators();
const fw::Toolbar& MainToolbar();
const fw::DialogTemplate& AboutTemplate();

// Adds the menus, the accelerator table, the toolbar, the strings and the About box.
void AddShellResources(ResourceSet& set);

}  // namespace chimelog
