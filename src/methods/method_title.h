// Method titles: the method texts of imports (parts, free titles, abbreviated forms)
// turned into method keys, by finding an equal entry or adding one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "methods/method_list.h"

namespace chimelog {

// Where the title forms report what they did, one line at a time, without a line end:
// " ->" and the title of each entry added, " -->" and the title of each entry
// matched that is rung to Triples or above and has no first-rung date yet.
using MethodReport = std::function<void(const std::string& line)>;

// The six values that identify an entry.
struct MethodParts {
    std::string Name;
    std::uint16_t Class = 0;
    std::uint8_t Stage = 0;
    std::uint16_t Spliced = 0;
    std::uint16_t Little = 0;
    std::uint16_t Count = 1;
    bool operator==(const MethodParts&) const = default;
};

// Words taken off the front of a class text before it is read.
inline constexpr std::array<std::string_view, 5> HuntWords = {"Unnamed", "Asymmetric", "Single-hunt",
                                                              "Twin-hunt", "Triple-hunt"};

// How each form reads its input.
MethodParts MethodPartsFromParts(std::uint16_t count, std::string_view name, std::string_view classText,
                                 std::string_view stageText);
MethodParts MethodPartsFromTitle(std::string_view title);
MethodParts MethodPartsFromAbbreviation(std::string_view methodText, std::string_view stageText,
                                        std::string_view detail);

// The entry with these values as it stands (a redirected one too); 0 when there is none.
ItemKey FindMatching(MethodList& list, MethodParts parts, bool surpriseAllowance);

// The entry with these values: its key, or its redirect key when it has one, or the
// key of a new entry made from them. With surpriseAllowance an entry of class
// Surprise also matches a class of 0 (titles often leave the word out).
ItemKey MatchOrAdd(MethodList& list, MethodParts parts, bool surpriseAllowance, const MethodReport& report);

ItemKey FindOrAddMethodByParts(MethodList& list, std::uint16_t count, std::string_view name,
                               std::string_view classText, std::string_view stageText);
ItemKey FindOrAddMethodByTitle(MethodList& list, std::string_view title, const MethodReport& report = {});
ItemKey FindOrAddMethodByAbbreviation(MethodList& list, std::string_view methodText,
                                      std::string_view stageText, std::string_view detail,
                                      const MethodReport& report = {});

}  // namespace chimelog
