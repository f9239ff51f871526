// StringTable: the program's texts by number: status-bar prompts of commands ("prompt\ntip")
// and the document templates' strings, whose parts are separated by "\n".
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace fw {

class StringTable {
public:
    // Adding a number twice is a programming error (std::logic_error).
    void Add(int id, std::string text);
    const std::string* Find(int id) const;
    // The text of a number; empty when absent.
    std::string Get(int id) const;
    const std::map<int, std::string>& GetAll() const { return m_strings; }

private:
    std::map<int, std::string> m_strings;
};

// Part index of a text whose parts are separated by "\n"; empty past the last part.
std::string SubString(std::string_view text, int index);

}  // namespace fw
