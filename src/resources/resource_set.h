// ResourceSet: the program's resources as data (dialog templates, menus, accelerator
// tables, toolbars and strings), found by id. Adding an id twice is a programming
// error (std::logic_error).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/accelerator_table.h"
#include "framework/dialog_template.h"
#include "framework/menu.h"
#include "framework/string_table.h"
#include "framework/toolbar.h"

namespace chimelog {

class ResourceSet {
public:
    void Add(fw::DialogTemplate dialog);
    void Add(fw::Menu menu);
    void Add(fw::AcceleratorTable table);
    void Add(fw::Toolbar toolbar);
    void AddString(int id, std::string text) { m_strings.Add(id, std::move(text)); }

    // nullptr when absent.
    const fw::DialogTemplate* FindDialog(int id) const;
    const fw::Menu* FindMenu(int id) const;
    const fw::AcceleratorTable* FindAccelerators(int id) const;
    const fw::Toolbar* FindToolbar(int id) const;
    const fw::StringTable& GetStrings() const { return m_strings; }

    std::vector<int> DialogIds() const;

private:
    std::map<int, fw::DialogTemplate> m_dialogs;
    std::map<int, fw::Menu> m_menus;
    std::map<int, fw::AcceleratorTable> m_accelerators;
    std::map<int, fw::Toolbar> m_toolbars;
    fw::StringTable m_strings;
};

// The faults of a dialog template that would confuse a front end: two controls with one
// id (labels with IDC_STATIC aside), and a radio button that continues no group.
std::vector<std::string> CheckDialogTemplate(const fw::DialogTemplate& dialog);

}  // namespace chimelog
