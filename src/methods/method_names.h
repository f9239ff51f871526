// The stage and class tables and the texts made from a method entry: its full
// name, its SGML fragment, and the comparison form of method names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "methods/method.h"

namespace chimelog {

// Indexed by number of bells.
inline constexpr std::array<std::string_view, 26> StageNames = {
    "0",        "1",          "2",          "Singles",     "Minimus",   "Doubles",  "Minor",
    "Triples",  "Major",      "Caters",     "Royal",       "Cinques",   "Maximus",  "Sextuples",
    "Fourteen", "Septuples",  "Sixteen",    "Octuples",    "Eighteen",  "Nonuples", "Twenty",
    "Decuples", "Twenty-Two", "Undecuples", "Twenty-Four", "Dodecuples"};

// Indexed by class number. Stored in list files as the number: never reorder.
inline constexpr std::array<std::string_view, 12> ClassNames = {
    "",         "Place",  "Bob",         "Treble Bob", "Surprise",      "Delight", "Treble Place",
    "Alliance", "Hybrid", "Slow Course", "Plain",      "Treble Dodging"};

// The class's name; the empty text for a number outside the table.
std::string_view ClassName(unsigned classNumber);

// "Major" for 8, "Doubles and Minor" for a mixed 6, "??" for a code that is neither.
std::string StageText(std::uint8_t stage);
// "Major" is 8 and "Doubles & Minor", "Minor & Doubles" or "Doubles and Minor" 128 + 6,
// case ignored; 0 for anything else (a pair that is no pair gives its second stage).
std::uint8_t ParseStage(std::string_view text);

// The form in which method names compare: stops, hyphens and apostrophes dropped,
// runs of spaces made one, " methods" written "m" and " variations" "v".
std::string NormaliseName(std::string_view text);

// The title every display shows: "Cambridge Surprise Major", or
// "Spliced Surprise Major  (8m)" for an unnamed entry. With markers a redirected
// entry starts "\+" and one with a first-rung date "\=".
std::string FullName(const CMethod& method, bool withStage, bool markers);
// <m>name<mn>count<mc>class<ms>stage, without closing tags.
std::string MethodSgml(const CMethod& method);

// The full name without its method-count part, and that part as words ("8 methods").
struct SplitMethodTitle {
    std::string Title;
    std::string Methods;
};
SplitMethodTitle SplitTitle(const CMethod& method);

}  // namespace chimelog
