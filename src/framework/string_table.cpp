/*
 * Keeps texts by number in a map and cuts them into parts at line breaks. Add refuses a number
 * already present and leaves its first text in place; Find gives null for an absent number, where
 * Get gives an empty copy.
 */
#include "framework/string_table.h"

#include <stdexcept>

namespace fw {

void StringTable::Add(int id, std::string text) {
    if (!m_strings.emplace(id, std::move(text)).second)
        throw std::logic_error("string " + std::to_string(id) + " added twice");
}

const std::string* StringTable::Find(int id) const {
    auto it = m_strings.find(id);
    return it == m_strings.end() ? nullptr : &it->second;
}

std::string StringTable::Get(int id) const {
    const std::string* s = Find(id);
    return s ? *s : std::string();
}

// For "prompt\ntip", index 1 skips one break and gives "tip"; index 2 finds no second break and
// gives nothing.
std::string SubString(std::string_view text, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) return {};
        start = nl + 1;
    }
    std::size_t end = text.find('\n', start);
    return std::string(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

}  // namespace fw
