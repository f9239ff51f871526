// The list of the program's resource tables: each group of windows and dialogs keeps
// its resources in a file of its own here, with one function that adds them, called
// from below.
#include "resources/analysis_resources.h"
#include "resources/book_resources.h"
#include "resources/chooser_resources.h"
#include "resources/editing_resources.h"
#include "resources/item_resources.h"
#include "resources/program_resources.h"
#include "resources/shell_resources.h"

namespace chimelog {

void AddProgramResources(ResourceSet& set) {
    AddShellResources(set);
    AddChooserResources(set);
    AddItemResources(set);
    AddBookResources(set);
    AddEditingResources(set);
    AddAnalysisResources(set);
}

}  // namespace chimelog
