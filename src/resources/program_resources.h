// The program's resources, gathered once on first use, and lookups by id.
#pragma once

#include <string>

#include "resources/resource_set.h"

namespace chimelog {

const ResourceSet& ProgramResources();

// The dialog template of an id; an unknown id is a programming error (std::out_of_range).
const fw::DialogTemplate& GetDialogTemplate(int id);
// The text of a string number; empty when absent.
std::string LoadString(int id);

// Adds every window's and dialog's resources to the set (resource_tables.cpp).
void AddProgramResources(ResourceSet& set);

}  // namespace chimelog
