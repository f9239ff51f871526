#include "methods/method_title.h"

#include <memory>
#include <utility>

#include "methods/method_names.h"
#include "text/compare_text.h"
#include "text/name_text.h"
#include "text/number_text.h"

namespace chimelog {

namespace {

constexpr std::uint16_t kSurprise = 4;
constexpr std::uint16_t kBob = 2;
constexpr std::uint8_t kTriples = 7;

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && EqualsNoCase(text.substr(0, start.size()), start);
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

// The text ends with the word, which is the whole text or follows a space.
bool EndsWithWord(std::string_view text, std::string_view word) {
    return text.ends_with(word) && (text.size() == word.size() || text[text.size() - word.size() - 1] == ' ');
}

void DropEnd(std::string& text, std::size_t count) {
    text.erase(text.size() - count);
}

std::string Trimmed(std::string text) {
    TrimSpaces(text);
    return text;
}

std::uint16_t NormalCount(std::uint16_t count) {
    return count < 2 ? 1 : count;
}

struct ClassWord {
    std::string_view Word;
    std::uint16_t Class;
};

// The last word of a title, compared exactly.
constexpr ClassWord kTitleClasses[] = {{"Alliance", 7}, {"Delight", 5}, {"Surprise", 4}, {"Plain", 10},
                                       {"Bob", 2},      {"Place", 1},   {"Hybrid", 8}};
// Abbreviations that end the method text of the abbreviated form, stop included.
constexpr ClassWord kStopClasses[] = {{"S.", 4},    {"T. B.", 3}, {"T.B.", 3}, {"T. D.", 11}, {"T.D.", 11},
                                      {"T. P.", 6}, {"T.P.", 6},  {"B.", 2},   {"D.", 5},     {"A.", 7}};
// Whole words that end the method text of the abbreviated form.
constexpr ClassWord kWordClasses[] = {
    {"All", 7},        {"Alliance", 7}, {"Delight", 5},      {"Surprise", 4}, {"Plain", 10},
    {"Treble Bob", 3}, {"Bob", 2},      {"Treble Place", 6}, {"Place", 1},    {"Treble Dodging", 11}};

}  // namespace

MethodParts MethodPartsFromParts(std::uint16_t count, std::string_view nameText, std::string_view classText,
                                 std::string_view stageText) {
    MethodParts parts;
    parts.Stage = ParseStage(stageText);
    std::string cls(classText);
    std::string name(nameText);
    if (cls.starts_with("Spliced")) {
        parts.Spliced = 1;
        cls = Trimmed(cls.substr(7));
    }
    for (std::string_view hunt : HuntWords)
        if (StartsWithNoCase(cls, hunt)) cls = Trimmed(cls.substr(hunt.size()));
    if (cls.starts_with("Little")) {
        parts.Little = 1;
        cls = Trimmed(cls.substr(6));
    }
    // With no class text the class may end the name ("Cambridge Surprise"). "Bob" is
    // tried before "Treble Bob", so "Kent Treble Bob" gives "Kent Treble" and Bob.
    if (cls.empty()) {
        for (std::size_t i = 1; i < ClassNames.size(); ++i) {
            if (EndsWithNoCase(name, ClassNames[i])) {
                cls = ClassNames[i];
                DropEnd(name, ClassNames[i].size());
                TrimSpaces(name);
                break;
            }
        }
    }
    if (name.ends_with("Little")) {
        parts.Little = 1;
        DropEnd(name, 6);
        TrimSpaces(name);
    }
    // Every class name is read, so that a class written out as its name reads back.
    for (std::size_t i = 1; i < ClassNames.size(); ++i) {
        if (EqualsNoCase(cls, ClassNames[i])) {
            parts.Class = static_cast<std::uint16_t>(i);
            break;
        }
    }
    if (count < 2 && parts.Little && name.empty()) {
        parts.Little = 0;
        name = "Little";
    }
    parts.Name = std::move(name);
    parts.Count = NormalCount(count);
    return parts;
}

MethodParts MethodPartsFromTitle(std::string_view title) {
    MethodParts parts;
    std::string t = Trimmed(std::string(title));
    std::string detail;
    if (t.ends_with(')')) {
        std::size_t open = t.find('(');
        if (open != std::string::npos) {
            if (EndsWithNoCase(t, "methods)"))
                parts.Count = NormalCount(ReadNumber(std::string_view(t).substr(open)));
            else
                detail = t.substr(open);
            t = Trimmed(t.substr(0, open));
        }
    }

    // The last word is the stage. One that is no stage stays in the name.
    std::size_t space = t.rfind(' ');
    std::size_t stageAt = space == std::string::npos ? 0 : space + 1;
    std::string stageText = t.substr(stageAt);
    parts.Stage = ParseStage(stageText);
    if (parts.Stage != 0) t = Trimmed(t.substr(0, stageAt));

    if (t.ends_with("Treble Bob")) {
        parts.Class = 3;
        DropEnd(t, 10);
    } else if (t.ends_with("Treble Place")) {
        parts.Class = 6;
        DropEnd(t, 12);
    } else {
        space = t.rfind(' ');
        std::size_t wordAt = space == std::string::npos ? 0 : space + 1;
        std::string_view word = std::string_view(t).substr(wordAt);
        if (word == "and" || word == "&") {
            // "Doubles and Minor": the word before may be the stage next to this one.
            t = Trimmed(t.substr(0, wordAt));
            space = t.rfind(' ');
            std::size_t pairAt = space == std::string::npos ? 0 : space + 1;
            std::uint8_t pair = ParseStage(t.substr(pairAt) + " & " + stageText);
            if (pair != parts.Stage) {
                parts.Stage = pair;
                t.erase(pairAt);
            } else {
                t += " and ";
            }
        } else {
            for (const ClassWord& w : kTitleClasses) {
                if (word == w.Word) {
                    parts.Class = w.Class;
                    t.erase(wordAt);
                    break;
                }
            }
        }
    }

    TrimSpaces(t);
    if (t.ends_with("Little")) {
        parts.Little = 1;
        DropEnd(t, 6);
        TrimSpaces(t);
    }
    if (t.starts_with("Spliced")) {
        parts.Spliced = 1;
        t = t.size() > 8 ? t.substr(8) : std::string();
    }
    t = Trimmed(t + " " + detail);
    if (parts.Count == 1 && t.empty() && parts.Class == kBob && parts.Little) {
        t = "Little";
        parts.Little = 0;
    }
    // The college's method arrives spelt many ways; they are all one entry.
    if (NormaliseName(t).starts_with("St Clements")) t = "St Clement's College";
    parts.Name = std::move(t);
    return parts;
}

MethodParts MethodPartsFromAbbreviation(std::string_view methodText, std::string_view stageText,
                                        std::string_view detail) {
    MethodParts parts;
    std::string t(methodText);
    parts.Stage = ParseStage(stageText);
    if (parts.Stage == 0) {
        t += ' ';
        t += stageText;
    }
    std::size_t little = t.find(" Little");
    if (little != std::string::npos && little > 0) {
        parts.Little = 1;
        t.erase(little, 7);
    }
    if (t.starts_with("Spliced")) {
        parts.Spliced = 1;
        t = Trimmed(t.substr(7));
    }

    // A class abbreviated with stops ends the text: "Cambridge S.", "Kent T. B.".
    // Stops already looked at are held as kSeen, so that the search moves on.
    constexpr char kSeen = '\x01';
    while (parts.Class == 0) {
        std::size_t stop = t.find('.', 1);
        if (stop == std::string::npos) break;
        std::string tail = t.substr(stop - 1);
        t.erase(stop - 1);
        for (const ClassWord& w : kStopClasses) {
            if (tail == w.Word) {
                parts.Class = w.Class;
                break;
            }
        }
        if (parts.Class == 0) {
            t += tail[0];
            t += kSeen;
            t += tail.substr(2);
        }
    }
    for (char& c : t)
        if (c == kSeen) c = '.';
    TrimSpaces(t);

    if (parts.Class == 0 && !t.empty()) {
        unsigned char last = static_cast<unsigned char>(t.back());
        if (last >= 64 && last <= 95) {
            // A capital abbreviation without stops: "Bristol S", "Ashtead T D".
            if (last == 'S') {
                parts.Class = 4;
                DropEnd(t, 1);
            } else if (t.ends_with("T B")) {
                parts.Class = 3;
                DropEnd(t, 3);
            } else if (t.ends_with("TB")) {
                parts.Class = 3;
                DropEnd(t, 2);
            } else if (t.ends_with("T D")) {
                parts.Class = 11;
                DropEnd(t, 3);
            } else if (t.ends_with("TD")) {
                parts.Class = 11;
                DropEnd(t, 2);
            } else if (last == 'D') {
                parts.Class = 5;
                DropEnd(t, 1);
            }
        } else {
            for (const ClassWord& w : kWordClasses) {
                if (EndsWithWord(t, w.Word)) {
                    parts.Class = w.Class;
                    DropEnd(t, w.Word.size());
                    break;
                }
            }
        }
        TrimSpaces(t);
    }

    // An unnamed entry takes its count from the detail: "(8m) Cambridge, Yorkshire".
    if (t.empty() && !detail.empty()) {
        std::string d(detail);
        std::size_t space = d.find(' ', 1);
        if (space != std::string::npos && static_cast<unsigned char>(d[space - 1]) < '@') d.erase(space, 1);
        std::size_t end = d.find_first_of(" :;)", 1);
        if (end != std::string::npos) {
            t = d.substr(0, end) + ")";
            for (char& c : t) c = FoldCase(c);
            if (t.starts_with('(') && t.ends_with("m)")) {
                std::string_view between = std::string_view(t).substr(1, t.size() - 3);
                if (between.find_first_not_of("0123456789()") == std::string_view::npos) {
                    parts.Count = NormalCount(ReadNumber(between));
                    t.clear();
                }
            }
        }
    }
    parts.Name = std::move(t);
    return parts;
}

ItemKey FindMatching(MethodList& list, MethodParts parts, bool surpriseAllowance) {
    parts.Count = NormalCount(parts.Count);
    // The list is ordered by name, count, stage, class, little and spliced, so the
    // candidates are one run from the first entry of this name and count. The walk is
    // bounded in case a damaged thread loops.
    ItemKey steps = 0;
    for (ItemKey key = list.FirstWithNameAndCount(parts.Name, parts.Count);
         key != 0 && steps < list.KeyPlaceCount(); key = list.NextKey(key), ++steps) {
        const CMethod* m = list.GetMethod(key);
        if (!m || m->CompareName(parts.Name) != 0 || m->MethodCount != parts.Count) break;
        bool classAgrees =
            m->Class == parts.Class || (surpriseAllowance && parts.Class == 0 && m->Class == kSurprise);
        if (!classAgrees || m->Stage != parts.Stage || (m->Spliced != 0) != (parts.Spliced != 0) ||
            (m->Little != 0) != (parts.Little != 0))
            continue;
        return key;
    }
    return 0;
}

namespace {

// A title with no class word may name a library method whose classification its title
// leaves out ("Grandsire Triples" of class Bob): the one library entry of that name,
// stage and flags in any class; 0 when there is none or more than one.
ItemKey LibraryEntryOfAnyClass(MethodList& list, const MethodParts& parts) {
    if (parts.Class != 0 || parts.Count != 1 || !list.HasLibrary()) return 0;
    ItemKey found = 0;
    ItemKey steps = 0;
    for (ItemKey key = list.FirstWithNameAndCount(parts.Name, parts.Count);
         key != 0 && steps < list.KeyPlaceCount(); key = list.NextKey(key), ++steps) {
        const CMethod* m = list.GetMethod(key);
        if (!m || m->CompareName(parts.Name) != 0 || m->MethodCount != parts.Count) break;
        if (m->Stage != parts.Stage || (m->Spliced != 0) != (parts.Spliced != 0) ||
            (m->Little != 0) != (parts.Little != 0) || !list.InLibrary(key))
            continue;
        if (found != 0) return 0;
        found = key;
    }
    return found;
}

}  // namespace

ItemKey MatchOrAdd(MethodList& list, MethodParts parts, bool surpriseAllowance, const MethodReport& report) {
    parts.Count = NormalCount(parts.Count);
    // Once the methods library has been imported, a single method it does not hold
    // is worth a line of its own.
    auto reportOutsideLibrary = [&](ItemKey key, const CMethod& m) {
        if (report && parts.Count < 2 && list.HasLibrary() && !list.InLibrary(key))
            report(" " + FullName(m, true, false) + " is not in the methods library ");
    };
    ItemKey matched = FindMatching(list, parts, surpriseAllowance);
    if (matched == 0 && surpriseAllowance) matched = LibraryEntryOfAnyClass(list, parts);
    if (ItemKey key = matched) {
        const CMethod* m = list.GetMethod(key);
        if (m->RedirectKey != 0) return m->RedirectKey;
        if (report && m->Stage >= kTriples && m->FirstRung == 0 && parts.Count < 2)
            report(" -->" + FullName(*m, true, false) + " ");
        reportOutsideLibrary(key, *m);
        return key;
    }

    auto method = std::make_unique<CMethod>();
    method->Name = std::move(parts.Name);
    method->Class = parts.Class;
    method->Stage = parts.Stage;
    method->Spliced = parts.Spliced ? 1 : 0;
    method->Little = parts.Little ? 1 : 0;
    method->MethodCount = parts.Count;
    std::string added = report ? " ->" + FullName(*method, true, false) + " " : std::string();
    const CMethod* placed = method.get();
    ItemKey key = list.InsertItem(std::move(method));
    if (report) report(added);
    if (key != 0) reportOutsideLibrary(key, *placed);
    return key;
}

ItemKey FindOrAddMethodByParts(MethodList& list, std::uint16_t count, std::string_view name,
                               std::string_view classText, std::string_view stageText) {
    return MatchOrAdd(list, MethodPartsFromParts(count, name, classText, stageText), false, {});
}

ItemKey FindOrAddMethodByTitle(MethodList& list, std::string_view title, const MethodReport& report) {
    return MatchOrAdd(list, MethodPartsFromTitle(title), true, report);
}

ItemKey FindOrAddMethodByAbbreviation(MethodList& list, std::string_view methodText,
                                      std::string_view stageText, std::string_view detail,
                                      const MethodReport& report) {
    return MatchOrAdd(list, MethodPartsFromAbbreviation(methodText, stageText, detail), false, report);
}

}  // namespace chimelog
