// CmdUI: the state of one command as its update handler sets it (enabled, check mark,
// menu text), asked for before a menu or toolbar shows the command.
#pragma once

#include <optional>
#include <string>

namespace fw {

class CmdUI {
public:
    explicit CmdUI(int id) : m_id(id) {}

    int GetId() const { return m_id; }

    void Enable(bool on = true) { m_enabled = on; }
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1) { m_check = check; }
    void SetRadio(bool on = true) { m_check = on ? 1 : 0; }
    void SetText(const std::string& text) { m_text = text; }

    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_check; }
    // The menu text an update handler gave, if any.
    const std::optional<std::string>& GetText() const { return m_text; }

private:
    int m_id;
    bool m_enabled = true;
    int m_check = 0;
    std::optional<std::string> m_text;
};

}  // namespace fw
