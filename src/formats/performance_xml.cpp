/*
 * Reads a performance element of the XML archive into a peal record and writes a peal back as such
 * an element. Reading gathers the parts in any order into the peal and a Pending, then looks up
 * tower, method, persons and composition in a fixed order, since later look-ups take the results
 * of earlier ones. What the record has no field for is kept as an Extra text that begins with the
 * "xml:" prefix, and the export puts it back as an attribute, an element or a cl:extra. The two
 * directions depend on each other: a change to a written form needs the matching change in the
 * reading, or a file no longer comes back as the same peal.
 */
#include "formats/performance_xml.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>
#include <vector>

#include "formats/import_fields.h"
#include "formats/import_names.h"
#include "formats/import_tower.h"
#include "formats/peal_refs.h"
#include "formats/rw_style.h"
#include "items/composition.h"
#include "items/person_list.h"
#include "items/stored_text.h"
#include "items/tenor_text.h"
#include "items/tower_text.h"
#include "methods/method_list.h"
#include "methods/method_names.h"
#include "methods/method_title.h"
#include "text/date_text.h"
#include "text/number_text.h"

namespace chimelog {

namespace {

// A text of a peal record holds at most this many bytes; the ringers' count is a byte.
constexpr std::size_t kMaxPealText = 4095;
constexpr std::size_t kMaxRingers = 255;

// Cut to at most n bytes, never inside a UTF-8 character.
std::string CutText(std::string_view text, std::size_t n = kMaxPealText) {
    if (text.size() <= n) return std::string(text);
    // text[end] is the first byte left out. While it continues a character, the cut moves back to
    // that character's start: with n = 4, "abc" and a two-byte letter are cut to "abc".
    std::size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

std::string Trimmed(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

// A name for the lists on one line: a line break or other control character in it is
// a space, as the list records keep it.
std::string OneLine(std::string_view text) {
    // What trims is a space once the control characters are spaces.
    auto blank = [](char c) {
        // The cast comes first because isspace is undefined for a negative char, which a UTF-8
        // byte can be.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || std::isspace(u);
    };
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    // Trimming comes before the replacement, and inner runs are not collapsed: a CR LF between two
    // words becomes two spaces.
    std::string line(text.substr(b, e - b));
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return line;
}

// The en dash of "1–2" and "24–2–27" read as the hyphen this program writes.
std::string Hyphenated(std::string text) {
    static const std::string kEnDash = "\xE2\x80\x93";
    for (std::size_t at = text.find(kEnDash); at != std::string::npos; at = text.find(kEnDash, at))
        text.replace(at, kEnDash.size(), "-");
    return text;
}

// The archive writes a spliced title's method count as "(8m)"; the title rules read
// "(8 methods)".
std::string TitleWithMethodCount(std::string title) {
    // "(8m)" is the shortest text that can match, hence the 4.
    if (title.size() < 4 || !title.ends_with("m)")) return title;
    std::size_t open = title.rfind('(');
    // Refuses "(m)", which has no digits between the bracket and the "m)".
    if (open == std::string::npos || open + 1 >= title.size() - 2) return title;
    for (std::size_t i = open + 1; i < title.size() - 2; ++i)
        if (!std::isdigit(static_cast<unsigned char>(title[i]))) return title;
    // Drops the "m)" and adds the long form: "Spliced (8m)" is cut to "Spliced (8" and becomes
    // "Spliced (8 methods)".
    return title.substr(0, title.size() - 2) + " methods)";
}

// The three numbers of "2024-05-04": digits only, a hyphen between, nothing else;
// false for any other text (which the stream reads, as its own rules say).
bool PlainIsoDate(std::string_view text, unsigned& y, unsigned& m, unsigned& d) {
    unsigned* parts[] = {&y, &m, &d};
    std::size_t i = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        // Before the second and third numbers a hyphen must stand; the test for the end of the
        // text comes first so that text[i] is not read past it.
        if (k > 0 && (i == text.size() || text[i++] != '-')) return false;
        const std::size_t from = i;
        unsigned n = 0;
        // Nine digits at most, which an unsigned holds without overflow.
        while (i < text.size() && i - from < 9 && std::isdigit(static_cast<unsigned char>(text[i])))
            n = n * 10 + static_cast<unsigned>(text[i++] - '0');
        // Fails on a missing number and on a tenth digit. The outputs may be partly set by then,
        // so the caller must not use them after false.
        if (i == from || (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))) return false;
        *parts[k] = n;
    }
    return i == text.size();
}

DateNumber ParseIsoDate(const std::string& text, bool& valid) {
    unsigned y = 0, m = 0, d = 0;
    // The separators start as hyphens so that a date read by PlainIsoDate, which does not set
    // them, passes the common test below.
    char a = '-', b = '-';
    if (PlainIsoDate(text, y, m, d)) {
        valid = true;
    } else {
        // The stream is the slower and looser way: it skips spaces before each item and ignores
        // what follows the day, so "2024-05-04 Sat" still gives a date.
        std::istringstream in(text);
        valid = static_cast<bool>(in >> y >> a >> m >> b >> d);
    }
    // Both ways end in the same range test. A failure returns 0, the value the rest of this code
    // takes as no date, and the caller then keeps the element itself.
    valid = valid && a == '-' && b == '-' && y > 0 && y < 10000 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
    return valid ? MakeDate(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m),
                            static_cast<std::int32_t>(y))
                 : 0;
}

void AddXmlExtra(CPeal& peal, const XmlElement& element) {
    // The prefix is what KeptElement looks for at export; an Extra without it goes out as plain
    // cl:extra text.
    peal.m_texts[Extra].push_back(CutText(kXmlExtraPrefix + XmlElementText(element)));
}

// The attributes of a known element that the reader does not use, kept as the
// element without its contents so that the export puts them back on it.
void KeepOtherAttributes(CPeal& peal, const XmlElement& element,
                         std::initializer_list<std::string_view> known) {
    auto isKnown = [&known](const std::string& name) {
        for (std::string_view k : known)
            if (name == k) return true;
        // The namespace declarations belong to the file, which the export writes anew.
        return name == "xmlns" || name.starts_with("xmlns:");
    };
    // Most elements hold only known attributes: nothing to keep, nothing to copy.
    if (std::all_of(element.attributes.begin(), element.attributes.end(),
                    [&](const auto& attribute) { return isKnown(attribute.first); }))
        return;
    // The copy has no text and no children, since those are read elsewhere. KeptAttributes finds
    // it again by its element name and takes only copies without contents.
    XmlElement rest;
    rest.name = element.name;
    for (const auto& attribute : element.attributes)
        if (!isKnown(attribute.first)) rest.attributes.push_back(attribute);
    AddXmlExtra(peal, rest);
}

// Builds "Jointly conducted with A", "... A and B" or "... A, B and C". JointConductorsOf takes
// this wording apart again and compares it letter by letter, so both must change together.
std::string JointlyConducted(const std::vector<std::string>& names) {
    std::string text = "Jointly conducted with ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// The person of a ringer's name, with what the person must hold; a person the rules
// made is noted.
// What the rules report of one name, in a stream kept for the whole run: most
// names are found, and a stream made for each would cost more than the search.
std::ostringstream& ReportOfOneName() {
    // The same stream serves all calls of a thread, so a report must be used up before the next
    // name is looked up.
    thread_local std::ostringstream made;
    made.str({});
    // str({}) empties the text but leaves the error flags; clear() resets those.
    made.clear();
    return made;
}

void PassOn(std::ostringstream& made, ItemKey key, std::ostream* log, std::vector<ItemKey>* created) {
    // Nothing written means that the rules had nothing to report, so the person is not listed as
    // created. A failed stream gives -1 and ends here too.
    if (made.tellp() <= 0) return;
    if (log) *log << made.str();
    if (created && key != 0) created->push_back(key);
}

ItemKey ReadPerson(FindOrCreateCache& answers, const std::string& name, const std::string& title,
                   const std::string& suffix, bool& titleTaken, bool& suffixTaken, std::ostream* log,
                   std::vector<ItemKey>* created) {
    std::ostringstream& made = ReportOfOneName();
    ItemKey key = answers.Ringer(name, title, suffix, titleTaken, suffixTaken, &made);
    PassOn(made, key, log, created);
    return key;
}

ItemKey ReadNamed(FindOrCreateCache& answers, const std::string& name, std::ostream* log,
                  std::vector<ItemKey>* created) {
    std::ostringstream& made = ReportOfOneName();
    ItemKey key = answers.NamedPerson(name, &made);
    PassOn(made, key, log, created);
    return key;
}

// What one element gives but cannot be used until the others are read: the tower search needs the
// tenor, and the composition needs the changes, the method and the persons' keys. ReadPerformance
// fills one for each performance.
struct Pending {
    std::string place, county, dedication, tenor;
    ItemKey steeplexKey = 0;
    bool hasTitle = false;
    std::string methodTitle;
    // True when the method carried cl:stage; method then holds the stored values, and they are
    // preferred to methodTitle.
    bool hasParts = false;
    MethodParts method;
    std::string composer, arranger, conductor, details, composition;
    // Points into the performance being read, which must stay alive and unchanged until
    // ReadRingers has run.
    const XmlElement* ringers = nullptr;
};

void ReadPlace(CPeal& peal, const XmlElement& place, Pending& p) {
    KeepOtherAttributes(peal, place, {"cl:steeplex"});
    p.steeplexKey = ReadLongNumber(place.Attribute("cl:steeplex"));
    for (const XmlElement& part : place.children) {
        if (part.name == "place-name") {
            // An empty type counts as the place. A type that is none of the three keeps the whole
            // element as an Extra.
            const std::string& type = part.Attribute("type");
            std::string text = OneLine(part.text);
            if (type == "county")
                p.county = text;
            else if (type == "dedication")
                p.dedication = text;
            else if (type == "place" || type.empty())
                p.place = text;
            else
                AddXmlExtra(peal, part);
        } else if (part.name == "ring") {
            KeepOtherAttributes(peal, part, {"type", "tenor"});
            // Any type other than "hand" makes it a tower peal.
            peal.m_bHand = part.Attribute("type") == "hand" ? 1 : 0;
            // Kept as text for now, because its meaning depends on the hand flag: a bell size for
            // handbells, a weight for a tower.
            p.tenor = Trimmed(part.Attribute("tenor"));
        } else {
            AddXmlExtra(peal, part);
        }
    }
}

void ReadTitle(CPeal& peal, const XmlElement& title, Pending& p) {
    // Becomes true once a changes or method element is seen; the title's own text is then ignored.
    bool parts = false;
    for (const XmlElement& part : title.children) {
        if (part.name == "changes") {
            peal.m_nChanges = static_cast<std::int32_t>(ReadLongNumber(part.text));
            parts = true;
        } else if (part.name == "method") {
            p.hasTitle = true;
            p.methodTitle = OneLine(part.text);
            // The presence of cl:stage stands for the whole set of cl: attributes, which the
            // export writes together.
            if (part.HasAttribute("cl:stage")) {
                // The entry's own values, which find it again exactly.
                p.hasParts = true;
                p.method.Name = StoredTrimmed(OneLine(part.Attribute("cl:name")));
                p.method.Class = ReadNumber(part.Attribute("cl:class"));
                p.method.Stage = static_cast<std::uint8_t>(ReadNumber(part.Attribute("cl:stage")));
                // A count below 1, as from a text that gives 0, is raised to 1.
                p.method.Count = std::max<std::uint16_t>(1, ReadNumber(part.Attribute("cl:count")));
                p.method.Spliced = ReadNumber(part.Attribute("cl:spliced"));
                p.method.Little = ReadNumber(part.Attribute("cl:little"));
            }
            parts = true;
        } else {
            AddXmlExtra(peal, part);
        }
    }
    if (parts) return;
    // A title typed as one text: "5040 Plain Bob Major".
    std::string text = OneLine(title.text);
    // Splits at the first character that is neither digit nor comma: "5040 Plain Bob Major" gives
    // i = 4, the changes 5040 and the title "Plain Bob Major".
    std::size_t i = 0;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ',')) ++i;
    if (i > 0) peal.m_nChanges = static_cast<std::int32_t>(ReadLongNumber(text.substr(0, i)));
    p.methodTitle = Trimmed(text.substr(i));
    // A title that is only a number sets the changes and leaves no method to look for.
    p.hasTitle = !p.methodTitle.empty();
}

void ReadRingers(FindOrCreateCache& answers, CPeal& peal, const XmlElement& ringers, std::ostream* log,
                 std::vector<ItemKey>* created) {
    // Names of marked ringers after the first one, in ringing order; they end up in a single
    // footnote.
    std::vector<std::string> further;
    std::size_t i = 0;
    for (const XmlElement& ringer : ringers.children) {
        // i counts the ringers taken, not the children, so a foreign element between two ringers
        // does not shift the bells. Ringers past the limit are kept as Extras rather than dropped.
        if (ringer.name != "ringer" || i >= kMaxRingers) {
            AddXmlExtra(peal, ringer);
            continue;
        }
        KeepOtherAttributes(peal, ringer,
                            {"bell", "conductor", "cl:title", "cl:suffix", "cl:prefix", "cl:note"});
        std::string name = OneLine(ringer.text);
        bool titleTaken = false;
        bool suffixTaken = false;
        ItemKey key = ReadPerson(answers, name, ringer.Attribute("cl:title"), ringer.Attribute("cl:suffix"),
                                 titleTaken, suffixTaken, log, created);
        // A place whose name gives no person stays in the list with key 0, so the later ringers
        // keep their positions.
        if (peal.m_ringers.size() <= i) peal.m_ringers.resize(i + 1, 0);
        peal.m_ringers[i] = key;
        std::string bell = Hyphenated(Trimmed(ringer.Attribute("bell")));
        // The export writes a bell on every ringer, the default label included. Only a bell that
        // differs from the label is stored, or each reading of an exported file would fill the
        // Bell(s) texts with defaults.
        if (!bell.empty() && bell != BellLabel(peal, i)) peal.SetTextAt(Bells, i, CutText(bell));
        if (!ringer.Attribute("cl:prefix").empty())
            peal.SetTextAt(Prefix, i, CutText(ringer.Attribute("cl:prefix")));
        if (!ringer.Attribute("cl:note").empty())
            peal.SetTextAt(Suffix, i, CutText(ringer.Attribute("cl:note")));
        // The first marked ringer with a person becomes the conductor. With A, B and C marked, A
        // takes the field and the footnote reads "Jointly conducted with B and C".
        if (ringer.Attribute("conductor") == "true" && key != 0) {
            if (peal.m_nConductor == 0)
                peal.m_nConductor = key;
            else
                further.push_back(name);
        }
        ++i;
    }
    // The names are those of the file, without cl:title and cl:suffix; JointConductorsOf compares
    // them with RingerName, which leaves those out as well.
    if (!further.empty()) peal.m_texts[Footnote].push_back(CutText(JointlyConducted(further)));
}

std::string Element(const std::string& indent, const std::string& name, const std::string& text) {
    // The text is escaped here, so callers pass it plain; an empty text gives a self-closed
    // element.
    return indent + "<" + name + (text.empty() ? "/>\n" : ">" + XmlEscaped(text) + "</" + name + ">\n");
}

std::string Attr(const std::string& name, const std::string& value) {
    // Begins with a space, so that results can be strung together directly after an element's
    // name.
    return " " + name + "=\"" + XmlEscaped(value) + "\"";
}

// The kept element of an "xml:" Extra; false when the Extra holds none.
bool KeptElement(const std::string& extra, XmlElement& element) {
    if (!extra.starts_with(kXmlExtraPrefix)) return false;
    std::string text = extra.substr(std::string_view(kXmlExtraPrefix).size());
    // The Extra may have been cut to length or edited, so its text is tested before it goes out as
    // raw XML.
    if (!IsWellFormedElement(text)) return false;
    // Index 0 is the "<"; the name runs up to white space, ">" or "/". In "<ring tenor=..." the
    // loop stops at 5 and the name is "ring".
    std::size_t end = 1;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '>' &&
           text[end] != '/')
        ++end;
    element.name = text.substr(1, end - 1);
    // Here text is the whole element as written, tags included, not its contents as in an element
    // from the reader.
    element.text = text;
    return true;
}

// The attributes of the kept copies of a known element, as they were written.
std::string KeptAttributes(const CPeal& peal, const std::string& name) {
    std::string s;
    for (const std::string& extra : peal.m_texts[Extra]) {
        XmlElement kept;
        if (!KeptElement(extra, kept) || kept.name != name) continue;
        std::string& text = kept.text;
        std::size_t from = 1 + name.size();
        std::size_t to = text.rfind("/>");
        // The first ">" must be the one that closes "/>". An element with contents has an earlier
        // one and is passed over.
        if (to == std::string::npos || to < from || text.find('>') != to + 1)
            continue;  // not an empty element
        // The ring's tenor as typed is kept apart (KeptTenorText).
        if (name == "ring" && text.starts_with("<ring tenor=")) continue;
        // For <place x="1"/> from is 6, just behind the name, and the piece is ' x="1"'. It keeps
        // its leading space and its escaping, so it must not go through Attr again.
        s += text.substr(from, to - from);
    }
    return s;
}

// The tenor weight of a tenor text as the import reads it.
std::uint16_t TenorOfText(const CPeal& peal, const std::string& typed) {
    // ReadPerformance and TenorText both come here, so the import and the later comparison read a
    // tenor text alike. The peal's hand flag must be set before the call.
    std::string tenor = Hyphenated(typed);
    return PealTenor(peal.m_bHand ? ReadNumber(tenor) : ParseTenor(tenor));
}

// The tenor text the file gave ("24–2–27 in D"), while it still reads as the peal's
// tenor; after an edit of the tenor, the peal's own text.
std::string TenorText(const CPeal& peal) {
    for (const std::string& extra : peal.m_texts[Extra]) {
        XmlElement kept;
        if (!KeptElement(extra, kept) || kept.name != "ring" || !kept.text.starts_with("<ring tenor="))
            continue;
        // The reader hands out performances, so the single ring is wrapped in one to have its
        // attributes parsed and unescaped.
        const std::string wrapped = "<performance>" + kept.text + "</performance>";
        std::size_t at = 0;
        PerformanceXmlReader reader(
            [&](char* buffer, std::size_t size) {
                // Copies the next piece and moves on; at the end of the text n is 0. The second
                // function starts again from the beginning.
                std::size_t n = std::min(size, wrapped.size() - at);
                wrapped.copy(buffer, n, at);
                at += n;
                return n;
            },
            [&] { at = 0; });
        XmlElement performance;
        if (!reader.Next(performance) || performance.children.empty()) continue;
        const std::string& typed = performance.children.front().Attribute("tenor");
        // With "24-2-27 in D" kept and the tenor still that weight, the typed text goes out. If
        // the tenor was edited the two differ, and the search goes on to the next kept ring.
        if (!typed.empty() && TenorOfText(peal, typed) == peal.m_nTenor) return typed;
    }
    return PealTenorText(peal);
}

// Ringer i's name as the export writes it; empty for a place without a ringer.
std::string RingerName(const ReferenceLists& lists, const CPeal& peal, std::size_t i) {
    const Person* person = PersonEntry(lists, peal.m_ringers[i]);
    // Title and suffix are left out because they have attributes of their own. Trimming removes
    // the space left by an empty first name or surname. i must be a valid ringer index.
    return person ? Trimmed(person->FirstNames + " " + person->Surname) : std::string();
}

// The further conductors that the import wrote as a footnote go back out as marked
// ringers, in place of the footnote: when each name is a ringer after the conductor,
// so that a reading of the file gives the same conductor and footnote again.
struct JointConductors {
    // One flag for each ringer, the conductor's own left false.
    std::vector<bool> marked;
    // The index of the footnote that the marks replace; npos, which equals no index, when it must
    // be written.
    std::size_t footnote = std::string::npos;
};
JointConductors JointConductorsOf(const ReferenceLists& lists, const CPeal& peal) {
    static const std::string kJointly = "Jointly conducted with ";
    JointConductors joint;
    joint.marked.assign(peal.m_ringers.size(), false);
    // The number of ringers stands for "not found", here and in the search below.
    std::size_t conductor = peal.m_ringers.size();
    for (std::size_t i = 0; i < peal.m_ringers.size() && conductor == peal.m_ringers.size(); ++i)
        if (RingsAsConductor(peal, i)) conductor = i;
    // Without the conductor among the ringers no one may be marked, since a reading would take the
    // first marked ringer for the conductor.
    if (conductor == peal.m_ringers.size()) return joint;
    const auto& footnotes = peal.m_texts[Footnote];
    for (std::size_t k = 0; k < footnotes.size(); ++k) {
        if (!footnotes[k].starts_with(kJointly)) continue;
        std::vector<std::string> names;
        std::string rest = footnotes[k].substr(kJointly.size());
        // "B, C and D" gives B here and leaves "C and D", which is then split at its last " and ".
        for (std::size_t comma; (comma = rest.find(", ")) != std::string::npos; rest.erase(0, comma + 2))
            names.push_back(rest.substr(0, comma));
        std::size_t andAt = rest.rfind(" and ");
        if (andAt != std::string::npos) {
            names.push_back(rest.substr(0, andAt));
            names.push_back(rest.substr(andAt + 5));
        } else {
            names.push_back(rest);
        }
        std::vector<bool> marked(peal.m_ringers.size(), false);
        // Each name is looked for after the one before it, because the import lists them in
        // ringing order. Names in another order do not match, and the footnote stays.
        std::size_t after = conductor;
        bool all = true;
        for (const std::string& name : names) {
            std::size_t j = after + 1;
            while (j < peal.m_ringers.size() && (marked[j] || RingerName(lists, peal, j) != name)) ++j;
            // One name that is empty or not found is enough to give up this footnote; the marks
            // made so far are in a local list and are lost with it.
            if (j >= peal.m_ringers.size() || name.empty()) {
                all = false;
                break;
            }
            marked[j] = true;
            after = j;
        }
        // The names must build exactly the same footnote. "B, C" splits into two names but would
        // come back as "B and C", so it stays a footnote.
        if (!all || JointlyConducted(names) != footnotes[k]) continue;
        joint.marked = std::move(marked);
        joint.footnote = k;
        // One footnote at most is replaced; any further ones are written as they are.
        break;
    }
    return joint;
}

// Tells whether ReadPerformance could take a top-level element of this name for a part of the
// peal. A new name read there must be added here, or a kept element of that name would change the
// peal on the next import. The whole cl: prefix is reserved.
bool IsReadAtTop(const std::string& name) {
    static const char* const kRead[] = {"association", "place",    "date",        "duration", "title",
                                        "details",     "composer", "composition", "ringers",  "footnote"};
    for (const char* read : kRead)
        if (name == read) return true;
    return name.starts_with("cl:");
}

// The elements on which the export writes kept attributes itself. A ringer is not one: its copy
// does not say which ringer it came from, so it goes out as an element of its own.
bool IsAttributeHolder(const std::string& name) {
    return name == "performance" || name == "place" || name == "ring";
}

}  // namespace

std::string PerformanceIdOf(const CPeal& peal) {
    // The first matching Source with something after the prefix gives the id. The number starts at
    // the fourth byte, so the prefix must stay three bytes long; the import took the "P" off, and
    // it is put back here.
    for (const std::string& source : peal.m_texts[Source])
        if (source.starts_with(kPerformanceIdSource) && source.size() > 3) return "P" + source.substr(3);
    return {};
}

// Adds up the numbers in the text, those marked as hours times 60: "3h 16" and "3:16" give 180 +
// 16 = 196, and "196 mins" gives 196. A text without digits gives 0.
std::uint16_t ParseDuration(std::string_view text) {
    // White space around the text is neither a digit nor a unit: nothing to trim.
    unsigned long minutes = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        unsigned long n = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Further digits are skipped once n reaches 100000, so n stays below a million and n *
            // 60 cannot overflow.
            if (n < 100000) n = n * 10 + static_cast<unsigned long>(text[i] - '0');
            ++i;
        }
        while (i < text.size() && text[i] == ' ') ++i;
        // The unit is the word after the number ("h", "hours", "m", "mins"), or the
        // hours of "3:16" and "3.16".
        bool hours = false;
        if (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
            // The first letter decides, and the rest of the word is skipped.
            hours = std::tolower(static_cast<unsigned char>(text[i])) == 'h';
            while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
        } else if (i < text.size() && (text[i] == ':' || text[i] == '.')) {
            // The sign itself is left for the next round, which steps over it as a non-digit.
            hours = true;
        }
        // "3h 16": a bare number after the hours is minutes; a bare number alone is minutes.
        minutes += hours ? n * 60 : n;
    }
    // Held at 65535 rather than wrapped round when the sum does not fit the 16-bit result.
    return static_cast<std::uint16_t>(std::min<unsigned long>(minutes, 0xFFFF));
}

// Fills the peal from one performance, in three steps: id and date, then the other elements in
// file order, then the look-ups. Tower, method, persons and composition go through the run's
// answers and lists, which may gain entries; keys of persons made on the way are added to
// createdPersons when it is given.
void ReadPerformance(ImportRun& run, const XmlElement& performance, std::ostream* log, CPeal& peal,
                     std::vector<ItemKey>* createdPersons) {
    FindOrCreateCache& answers = run.Answers();
    KeepOtherAttributes(peal, performance, {"id"});
    // "P123" and "123" are stored alike, without the letter.
    std::string id = Trimmed(performance.Attribute("id"));
    if (!id.empty())
        peal.m_texts[Source].push_back(CutText(kPerformanceIdSource + (id[0] == 'P' ? id.substr(1) : id)));

    // The date first, so that the log's line begins with it.
    for (const XmlElement& e : performance.children)
        if (e.name == "date") {
            bool valid = false;
            // A date that cannot be read leaves 0 in the field, and the element is kept as an
            // Extra.
            peal.m_date = ParseIsoDate(Trimmed(e.text), valid);
            if (!valid) AddXmlExtra(peal, e);
        }
    if (log) *log << (peal.m_date != 0 ? DateIsoText(peal.m_date) : std::string("-")) << ' ';

    Pending p;
    for (const XmlElement& e : performance.children) {
        const std::string& n = e.name;
        // A footnote keeps its inner line breaks; other texts read through this become one line.
        // The cl: notes below take e.text directly, so that they return exactly as exported.
        auto text = [&n, &e] { return n == "footnote" ? Trimmed(e.text) : OneLine(e.text); };
        if (n == "date") continue;
        // When an element occurs twice, single values take the last one, while the note lists
        // gather them all.
        if (n == "association")
            peal.m_nAssociation = answers.Association(text(), log);
        else if (n == "place")
            ReadPlace(peal, e, p);
        else if (n == "duration")
            peal.m_nTime = ParseDuration(text());
        else if (n == "title")
            ReadTitle(peal, e, p);
        else if (n == "details")
            p.details = text();
        else if (n == "composer")
            p.composer = text();
        else if (n == "composition")
            p.composition = text();
        else if (n == "ringers")
            p.ringers = &e;
        else if (n == "footnote")
            peal.m_texts[Footnote].push_back(CutText(text()));
        else if (n == "cl:seq")
            peal.m_nDaySeq = PealDaySeq(ReadLongNumber(text()));
        else if (n == "cl:rw")
            peal.m_nRWPage = static_cast<std::uint16_t>(ReadLongNumber(text()));
        else if (n == "cl:source")
            peal.m_texts[Source].push_back(CutText(e.text));
        else if (n == "cl:correction")
            peal.m_texts[Correction].push_back(CutText(e.text));
        else if (n == "cl:validity")
            peal.m_texts[Validity].push_back(CutText(e.text));
        else if (n == "cl:extra")
            peal.m_texts[Extra].push_back(CutText(e.text));
        else if (n == "cl:arranger")
            p.arranger = text();
        else if (n == "cl:conductor")
            p.conductor = text();
        else
            AddXmlExtra(peal, e);
    }

    if (!p.tenor.empty()) {
        std::string tenor = Hyphenated(p.tenor);
        // Must follow the loop, as the hand flag comes from the ring, and must come before the
        // tower search, which is given the tenor.
        peal.m_nTenor = TenorOfText(peal, p.tenor);
        // A key note or any other text the record has no field for stays with the ring.
        if (PealTenorText(peal) != tenor) {
            // The tenor has to be the first attribute: KeptAttributes and TenorText know this copy
            // by its start, "<ring tenor=". The typed text goes in, en dashes included.
            XmlElement ring;
            ring.name = "ring";
            ring.attributes.emplace_back("tenor", p.tenor);
            AddXmlExtra(peal, ring);
        }
    }
    peal.m_nTower = answers.SgmlTower(p.steeplexKey, p.place, p.county, p.dedication, peal.m_bHand != 0,
                                      peal.m_nTenor, log);
    // The stored values win over the printed title, which is tried only when they are absent.
    if (p.hasParts)
        peal.m_nMethod = answers.MethodMatching(p.method, LogReport(log));
    else if (p.hasTitle && !p.methodTitle.empty())
        peal.m_nMethod = answers.MethodByTitle(TitleWithMethodCount(p.methodTitle), LogReport(log));
    if (!p.composer.empty()) peal.m_nComposer = ReadNamed(answers, p.composer, log, createdPersons);
    if (!p.arranger.empty()) peal.m_nArranger = ReadNamed(answers, p.arranger, log, createdPersons);
    if (p.ringers) ReadRingers(answers, peal, *p.ringers, log, createdPersons);
    // Runs after the ringers, because cl:conductor names someone who did not ring and must not
    // replace a marked ringer.
    if (!p.conductor.empty() && peal.m_nConductor == 0)
        peal.m_nConductor = ReadNamed(answers, p.conductor, log, createdPersons);
    // Comes last, since it is matched by the changes, method, composer and arranger set above.
    // Without a name or details the peal gets no composition.
    if (!p.composition.empty() || !p.details.empty())
        peal.m_nComposition =
            FindOrCreateComposition(Compositions(run.Lists()), peal.m_nChanges, peal.m_nMethod,
                                    peal.m_nComposer, peal.m_nArranger, p.composition, p.details);
}

std::string PerformanceXmlHeader() {
    // Declares the cl prefix for every cl: name written below; the root stays open until
    // PerformanceXmlFooter closes it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<performances xmlns=\"http://bb.ringingworld.co.uk/NS/performances#\" "
           "xmlns:cl=\"urn:x-chimelog:performance\">\n";
}

std::string PerformanceXmlFooter() {
    return "</performances>\n";
}

// Writes one performance, to be placed between the header and the footer. Empty or zero fields are
// mostly left out, and entries that the lists do not hold are treated as absent.
std::string PerformanceXmlText(const ReferenceLists& lists, const CPeal& peal) {
    const std::string in1 = "    ";
    const std::string in2 = "      ";
    std::string id = PerformanceIdOf(peal);
    std::string s = "  <performance";
    if (!id.empty()) s += Attr("id", id);
    s += KeptAttributes(peal, "performance") + ">\n";
    if (peal.m_nDaySeq != 0) s += Element(in1, "cl:seq", Decimal(peal.m_nDaySeq));
    if (peal.m_nRWPage != 0) s += Element(in1, "cl:rw", Decimal(peal.m_nRWPage));
    // True from the start when there is no id. Otherwise the one Source that became the id
    // attribute is skipped below, and further ones like it go out as cl:source.
    bool idWritten = id.empty();
    for (const std::string& source : peal.m_texts[Source]) {
        if (!idWritten && source.starts_with(kPerformanceIdSource) && source.size() > 3) {
            idWritten = true;
            continue;
        }
        s += Element(in1, "cl:source", source);
    }
    for (const std::string& correction : peal.m_texts[Correction])
        s += Element(in1, "cl:correction", correction);
    if (peal.m_nAssociation != 0)
        if (const Association* association = PealAssociation(lists, peal))
            s += Element(in1, "association", association->DisplayName(false));

    // The key is tested as a signed number, so one with its top bit set counts as no tower, like
    // 0.
    const Tower* tower = static_cast<std::int32_t>(peal.m_nTower) > 0 ? PealTower(lists, peal) : nullptr;
    // A handbell peal needs the place even without a tower or tenor, because the ring's type
    // carries the hand flag.
    if (tower || peal.m_nTenor != 0 || peal.m_bHand) {
        s += in1 + "<place";
        if (tower && tower->SteeplexKey != 0) s += Attr("cl:steeplex", Decimal(tower->SteeplexKey));
        s += KeptAttributes(peal, "place") + ">\n";
        if (tower) {
            s += in2 + "<place-name type=\"place\">" + XmlEscaped(tower->Place) + "</place-name>\n";
            if (tower->County != 0)
                s += in2 + "<place-name type=\"county\">" + XmlEscaped(CountyAbbrevText(*tower)) +
                     "</place-name>\n";
            if (tower->Dedication != 0)
                s += in2 + "<place-name type=\"dedication\">" +
                     XmlEscaped(TowerDedicationText(*tower, false)) + "</place-name>\n";
        }
        std::string ring = Attr("type", peal.m_bHand ? "hand" : "tower");
        if (peal.m_nTenor != 0) ring += Attr("tenor", TenorText(peal));
        s += in2 + "<ring" + ring + KeptAttributes(peal, "ring") + "/>\n";
        s += in1 + "</place>\n";
    }
    if (peal.m_date != 0) s += Element(in1, "date", DateIsoText(peal.m_date));
    if (peal.m_nTime != 0) {
        std::string minutes = Decimal(peal.m_nTime % 60);
        // 45 gives "45 mins" and 196 gives "3h 16"; ParseDuration reads both back to the same
        // minutes.
        s += Element(in1, "duration",
                     peal.m_nTime < 60 ? minutes + " mins" : Decimal(peal.m_nTime / 60) + "h " + minutes);
    }
    const CMethod* method = static_cast<std::int32_t>(peal.m_nMethod) > 0 ? PealMethod(lists, peal) : nullptr;
    if (peal.m_nChanges > 0 || method) {
        s += in1 + "<title>";
        if (peal.m_nChanges > 0) s += "<changes>" + Decimal(peal.m_nChanges) + "</changes>";
        if (method) {
            // The space makes the title's plain text read "5040 Plain Bob Major" for a program
            // that ignores the inner elements.
            if (peal.m_nChanges > 0) s += " ";
            // The cl: attributes let the import find this very entry again; the text between the
            // tags is the title for other readers.
            s += "<method" + Attr("cl:name", method->Name) + Attr("cl:class", Decimal(method->Class)) +
                 Attr("cl:stage", Decimal(method->Stage)) + Attr("cl:count", Decimal(method->MethodCount)) +
                 Attr("cl:spliced", Decimal(method->Spliced)) + Attr("cl:little", Decimal(method->Little)) +
                 ">" + XmlEscaped(FullName(*method, true, false)) + "</method>";
        }
        s += "</title>\n";
    }
    if (static_cast<std::int32_t>(peal.m_nComposer) > 0)
        s += Element(in1, "composer", PersonDisplayText(lists, peal.m_nComposer));
    if (static_cast<std::int32_t>(peal.m_nArranger) > 0)
        s += Element(in1, "cl:arranger", PersonDisplayText(lists, peal.m_nArranger));
    if (static_cast<std::int32_t>(peal.m_nComposition) > 0)
        if (const Composition* composition = PealComposition(lists, peal)) {
            if (!composition->MethodDetails.empty()) s += Element(in1, "details", composition->MethodDetails);
            if (!composition->CompName.empty()) s += Element(in1, "composition", composition->CompName);
        }

    // Settled before the ringers, as it decides both their marks and which footnote is left out
    // further down.
    const JointConductors joint = JointConductorsOf(lists, peal);
    bool conductorRang = false;
    if (!peal.m_ringers.empty()) {
        s += in1 + "<ringers>\n";
        for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
            const Person* person = PersonEntry(lists, peal.m_ringers[i]);
            std::string attributes = Attr("bell", RingerBellText(peal, i));
            if (RingsAsConductor(peal, i) || joint.marked[i]) {
                attributes += Attr("conductor", "true");
                // Remembers that a conductor is marked; if none is, cl:conductor names him after
                // the ringers.
                conductorRang = true;
            }
            if (person && !person->Title.empty()) attributes += Attr("cl:title", person->Title);
            if (person && !person->Suffix.empty()) attributes += Attr("cl:suffix", person->Suffix);
            if (HasPositionalText(peal, Prefix, i)) attributes += Attr("cl:prefix", peal.TextAt(Prefix, i));
            if (HasPositionalText(peal, Suffix, i)) attributes += Attr("cl:note", peal.TextAt(Suffix, i));
            std::string name = RingerName(lists, peal, i);
            // A place without a name still gets an element, or the ringers after it would move up
            // a bell on import.
            s += in2 + "<ringer" + attributes +
                 (name.empty() ? "/>\n" : ">" + XmlEscaped(name) + "</ringer>\n");
        }
        s += in1 + "</ringers>\n";
    }
    if (static_cast<std::int32_t>(peal.m_nConductor) > 0 && !conductorRang)
        s += Element(in1, "cl:conductor", PersonDisplayText(lists, peal.m_nConductor));
    for (std::size_t k = 0; k < peal.m_texts[Footnote].size(); ++k)
        if (k != joint.footnote) s += Element(in1, "footnote", peal.m_texts[Footnote][k]);
    for (const std::string& note : peal.m_texts[Validity]) s += Element(in1, "cl:validity", note);
    for (const std::string& extra : peal.m_texts[Extra]) {
        XmlElement kept;
        // An ordinary Extra, or a kept element that is no longer well formed, goes out as escaped
        // text.
        if (!KeptElement(extra, kept)) {
            s += Element(in1, "cl:extra", extra);
            continue;
        }
        // True when the first ">" ends the text and belongs to "/>", that is, for a single tag
        // without contents.
        const bool empty =
            kept.text.find('>') + 1 == kept.text.size() && kept.text.rfind("/>") + 2 == kept.text.size();
        // This also passes over a kept ring tenor, which TenorText has already used or found out
        // of date.
        if (IsAttributeHolder(kept.name) && empty) continue;  // written on the element itself
        // One the reader would take for a part of the performance (an element kept from
        // inside another) stays an Extra: as an element it would be read as that part.
        if (IsReadAtTop(kept.name))
            s += Element(in1, "cl:extra", extra);
        else
            s += in1 + kept.text + "\n";
    }
    return s + "  </performance>\n";
}

}  // namespace chimelog
