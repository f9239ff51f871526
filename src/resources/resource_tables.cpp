// The list of the program's resource tables: each group of windows and dialogs keeps
// its resources in a file of its own here, with one function that adds them, called
// from below.
#include "resources/program_resources.h"

namespace chimelog {

void AddProgramResources(ResourceSet& set) {
    (void)set;
}

}  // namespace chimelog
