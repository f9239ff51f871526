/*
 * Stores each kind of resource in its own map keyed by id, so one number may serve a menu, a
 * toolbar and a dialog at once. The Add overloads pass through Insert, which refuses duplicates,
 * and the Find methods through Find, which gives a pointer into the map. CheckDialogTemplate
 * stands apart and inspects a single template.
 */
#include "resources/resource_set.h"

#include <set>
#include <stdexcept>

namespace chimelog {

namespace {
template <class T>
void Insert(std::map<int, T>& into, int id, T value, const char* kind) {
    // On a duplicate, emplace leaves the first entry in place and reports false, so the set is
    // unchanged when the exception leaves.
    if (!into.emplace(id, std::move(value)).second)
        throw std::logic_error(std::string(kind) + " " + std::to_string(id) + " added twice");
}

template <class T>
const T* Find(const std::map<int, T>& in, int id) {
    // The pointer stays valid while more entries are added, since std::map does not move its
    // elements, but not beyond the life of the set.
    auto it = in.find(id);
    return it == in.end() ? nullptr : &it->second;
}
}  // namespace

void ResourceSet::Add(fw::DialogTemplate dialog) {
    // Copied out first so that the id is not read from a dialog already moved from.
    int id = dialog.id;
    Insert(m_dialogs, id, std::move(dialog), "dialog");
}

void ResourceSet::Add(fw::Menu menu) {
    int id = menu.id;
    Insert(m_menus, id, std::move(menu), "menu");
}

void ResourceSet::Add(fw::AcceleratorTable table) {
    int id = table.id;
    Insert(m_accelerators, id, std::move(table), "accelerator table");
}

void ResourceSet::Add(fw::Toolbar toolbar) {
    int id = toolbar.id;
    Insert(m_toolbars, id, std::move(toolbar), "toolbar");
}

const fw::DialogTemplate* ResourceSet::FindDialog(int id) const {
    return Find(m_dialogs, id);
}
const fw::Menu* ResourceSet::FindMenu(int id) const {
    return Find(m_menus, id);
}
const fw::AcceleratorTable* ResourceSet::FindAccelerators(int id) const {
    return Find(m_accelerators, id);
}
const fw::Toolbar* ResourceSet::FindToolbar(int id) const {
    return Find(m_toolbars, id);
}

std::vector<int> ResourceSet::DialogIds() const {
    std::vector<int> ids;
    // Map order makes the ids ascending.
    for (const auto& [id, dialog] : m_dialogs) ids.push_back(id);
    return ids;
}

std::vector<std::string> CheckDialogTemplate(const fw::DialogTemplate& dialog) {
    std::vector<std::string> problems;
    const std::string name = "dialog " + std::to_string(dialog.id);
    std::set<int> seen;
    bool inGroup = false;
    for (const fw::ControlTemplate& c : dialog.controls) {
        if (c.id != fw::IDC_STATIC && !seen.insert(c.id).second)
            problems.push_back(name + ": control " + std::to_string(c.id) + " appears twice");
        if (c.kind == fw::ControlKind::RadioButton && !inGroup)
            problems.push_back(name + ": radio button " + std::to_string(c.id) + " continues no group");
        // A label between two radio buttons ends the group. A stray RadioButton sets this too, so
        // only the first of a stray run is reported.
        inGroup = c.kind == fw::ControlKind::RadioButtonFirst || c.kind == fw::ControlKind::RadioButton;
    }
    return problems;
}

}  // namespace chimelog
