/*
 * Splits a filter text at its bars into trimmed parts and pairs them as a name and its patterns,
 * which are split again at semicolons.
 */
#include "framework/file_dialog.h"

namespace fw {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The "<=" also takes the empty part after a closing bar: "A|*.a||" gives "A", "*.a", "" and
    // "".
    while (start <= filter.size()) {
        std::size_t bar = filter.find('|', start);
        if (bar == std::string_view::npos) bar = filter.size();
        parts.push_back(Trim(filter.substr(start, bar - start)));
        start = bar + 1;
    }
    std::vector<FileFilter> result;
    // Steps by pairs; a last name without a pattern part is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing "||"
        FileFilter f{std::string(parts[i]), {}};
        std::string_view patterns = parts[i + 1];
        std::size_t p = 0;
        while (p <= patterns.size()) {
            std::size_t semi = patterns.find(';', p);
            if (semi == std::string_view::npos) semi = patterns.size();
            std::string_view one = Trim(patterns.substr(p, semi - p));
            if (!one.empty()) f.patterns.emplace_back(one);
            p = semi + 1;
        }
        result.push_back(std::move(f));
    }
    return result;
}

}  // namespace fw
