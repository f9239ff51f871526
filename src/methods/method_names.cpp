/*
 * Turns the numbers and flags of a method entry into the texts shown and exported, and reads stage
 * names back into numbers. StageText and ParseStage are a pair over one table and share the mixed
 * codes above kMixedStage. FullName builds the title; SplitTitle takes that finished title apart
 * again, so a change to how FullName places brackets must be carried into SplitTitle.
 */
#include "methods/method_names.h"

#include "text/compare_text.h"
#include "text/name_text.h"
#include "text/number_text.h"

namespace chimelog {

std::string_view ClassName(unsigned classNumber) {
    return classNumber < ClassNames.size() ? ClassNames[classNumber] : std::string_view();
}

std::string StageText(std::uint8_t stage) {
    if (stage < StageNames.size()) return std::string(StageNames[stage]);
    if (stage <= kMixedStage) return "??";
    // Code 128 + 6 gives the names of 5 and 6, "Doubles and Minor". What is left after the
    // subtraction is at most 127, so the recursion goes one level deep.
    return StageText(static_cast<std::uint8_t>(stage - kMixedStage - 1)) + " and " +
           StageText(static_cast<std::uint8_t>(stage - kMixedStage));
}

namespace {

// Where " and " first stands in the text, case ignored.
std::size_t FindAnd(std::string_view text) {
    constexpr std::string_view kAnd = " and ";
    for (std::size_t i = 0; i + kAnd.size() <= text.size(); ++i)
        if (EqualsNoCase(text.substr(i, kAnd.size()), kAnd)) return i;
    return std::string_view::npos;
}

}  // namespace

std::uint8_t ParseStage(std::string_view text) {
    std::size_t amp = text.find('&');
    std::size_t andAt = FindAnd(text);
    if (amp == std::string_view::npos && andAt == std::string_view::npos) {
        for (std::size_t n = 4; n < StageNames.size(); ++n)
            if (EqualsNoCase(text, StageNames[n])) return static_cast<std::uint8_t>(n);
        return 0;
    }
    std::string_view a;
    std::string_view b;
    // npos is the largest value, so a missing separator loses this comparison, and of two present
    // the earlier one splits the text.
    if (andAt < amp) {
        // "A and B", as StageText writes a pair, so that a written stage reads back.
        a = text.substr(0, andAt);
        b = text.substr(andAt + 5);
    } else {
        // "A & B": one space either side of the "&".
        a = amp > 0 ? text.substr(0, amp - 1) : std::string_view();
        b = amp + 2 <= text.size() ? text.substr(amp + 2) : std::string_view();
    }
    std::uint8_t c = ParseStage(b);
    if (c == 0) return 0;
    // A second "&" has already made a pair, which cannot pair again.
    if (c >= StageNames.size()) return c;
    // Here c is 4 to 25, so c - 1 is a valid index. A pair is coded by its higher stage whichever
    // comes first: "Doubles & Minor" has c = 6 and "Minor & Doubles" c = 5, and both give 128 + 6.
    // The test below c = 25 keeps c + 1 inside the table.
    if (EqualsNoCase(a, StageNames[c - 1])) return static_cast<std::uint8_t>(kMixedStage + c);
    if (c < 25 && EqualsNoCase(a, StageNames[c + 1])) return static_cast<std::uint8_t>(kMixedStage + c + 1);
    return c;
}

namespace {

void ReplaceFirst(std::string& text, std::string_view what, std::string_view with) {
    std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace

std::string NormaliseName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\'') continue;
        // Turned into a space before the test for runs, so "St. Clement's" becomes "St Clements"
        // with one space.
        if (c == '.' || c == '-') c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    // Runs of spaces are single by now, so "8  methods" also becomes "8m". Case counts here, and
    // just the first occurrence is replaced.
    ReplaceFirst(out, " methods", "m");
    ReplaceFirst(out, " variations", "v");
    TrimSpaces(out);
    return out;
}

std::string FullName(const CMethod& method, bool withStage, bool markers) {
    // A name that opens with a bracket goes behind the stage; an empty name takes the same path.
    bool nameFirst = !method.Name.empty() && method.Name[0] != '(';
    std::string text = nameFirst ? method.Name + " " : std::string();
    if (method.Little) text += "Little ";
    if (std::string_view cls = ClassName(method.Class); !cls.empty()) {
        text += cls;
        text += ' ';
    }
    if (withStage) text += StageText(method.Stage);
    if (method.Spliced) text.insert(0, "Spliced ");
    // The space is added for an empty name too, hence the two spaces before the count of an
    // unnamed entry.
    if (!nameFirst) text += " " + method.Name;
    if (markers) {
        if (method.RedirectKey != 0)
            text.insert(0, "\\+");
        else if (method.FirstRung != 0)
            text.insert(0, "\\=");
    }
    if (method.MethodCount > 1) text += " (" + NumberText(method.MethodCount) + "m)";
    return text;
}

std::string MethodSgml(const CMethod& method) {
    std::string out = "<m>" + method.Name;
    if (method.MethodCount > 1) out += "<mn>" + NumberText(method.MethodCount);
    // Spliced, Little, class is the order in which MethodPartsFromParts takes the words off again.
    std::string classPart = method.Spliced ? "Spliced " : "";
    if (method.Little) classPart += "Little ";
    classPart += ClassName(method.Class);
    TrimSpaces(classPart);
    if (!classPart.empty()) out += "<mc>" + classPart;
    out += "<ms>" + StageText(method.Stage);
    return out;
}

SplitMethodTitle SplitTitle(const CMethod& method) {
    std::string title = FullName(method, true, false);
    std::size_t open = title.rfind('(');
    if (title.empty() || title.back() != ')' || open == std::string::npos) return {title, ""};
    // The count part goes with the space in front of it.
    title.erase(open > 0 ? open - 1 : 0);
    if (method.MethodCount > 1) return {title, NumberText(method.MethodCount) + " methods"};
    // A single entry may hold its count in the name: "(8m)" has "m)" at 2, which gives "8
    // methods". Another bracketed name is handed back whole.
    std::size_t m = method.Name.find("m)");
    if (m != std::string::npos && m > 0) return {title, method.Name.substr(1, m - 1) + " methods"};
    return {title, method.Name};
}

}  // namespace chimelog
