/*
 * Builds one shared ResourceSet on first use and answers lookups by id from it.
 */
#include "resources/program_resources.h"

#include <stdexcept>

namespace chimelog {

const ResourceSet& ProgramResources() {
    // Initialised once, even with several threads; if a duplicate id throws, the next call tries
    // again.
    static const ResourceSet resources = [] {
        ResourceSet set;
        AddProgramResources(set);
        return set;
    }();
    return resources;
}

const fw::DialogTemplate& GetDialogTemplate(int id) {
    const fw::DialogTemplate* dialog = ProgramResources().FindDialog(id);
    if (!dialog) throw std::out_of_range("no dialog template " + std::to_string(id));
    return *dialog;
}

std::string LoadString(int id) {
    return ProgramResources().GetStrings().Get(id);
}

}  // namespace chimelog
