// The peal book's own resources: the Enter Date dialog of Goto, with its one box
// "Peal Date". The book's command numbers are in command_ids.h.
#pragma once

#include "framework/dialog_template.h"
#include "resources/command_ids.h"
#include "resources/resource_set.h"

namespace chimelog {

inline constexpr int IDC_PEAL_DATE = 1000;
inline constexpr int kPealDateChars = 10;

const fw::DialogTemplate& EnterDateTemplate();

// Adds the peal book's dialogs to the program's resources.
void AddBookResources(ResourceSet& set);
// The status-bar prompts of the peal book's menu commands.
void AddBookPrompts(ResourceSet& set);

}  // namespace chimelog
