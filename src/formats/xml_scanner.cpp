/*
 * Scans one XML construct per call: Next chooses a handler from the first bytes at the position,
 * and the handler reports how many bytes it used. The position moves on only when a handler
 * answers Done, so a construct cut off by the end of the data is scanned again from its first byte
 * once more data is there. Between calls the phase (before, inside or after the root) and the
 * stack of open element names decide what may come next. The remaining members are scratch whose
 * memory is reused from call to call. Two byte tables and the UTF-8 helpers decide which
 * characters pass in text, attribute values, comments and instructions.
 */
#include "formats/xml_scanner.h"

#include <array>
#include <cstring>

namespace chimelog {

namespace {

using Step = XmlScanner::Step;

// What an ASCII byte is in character data: one that cannot stand in XML at all, one
// that stands for itself, or one that needs a look (& < ] and the line ends).
enum : unsigned char { kBad, kPlain, kLook };

// The loop must run first: it marks everything below 0x20 as bad, and the lines after it take tab,
// line feed and carriage return out again. 0x7F stays plain, as XML 1.0 allows it. '>' is plain
// too, because "]]>" is caught at its first ']'.
constexpr std::array<unsigned char, 128> MakeAsciiTable() {
    std::array<unsigned char, 128> t{};
    for (unsigned c = 0; c < 128; ++c) t[c] = c >= 0x20 ? kPlain : kBad;
    t['\t'] = kPlain;
    t['\n'] = kPlain;
    t['\r'] = kLook;
    t['&'] = kLook;
    t['<'] = kLook;
    t[']'] = kLook;
    return t;
}
// There are 128 entries, so a byte must be known to be below 0x80 before it is used as an index;
// every user tests that first.
constexpr std::array<unsigned char, 128> kAscii = MakeAsciiTable();

// These four are XML's white space. std::isspace would also take vertical tab and form feed, which
// XML does not allow.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The ASCII bytes of names: 2 may begin one, 1 may follow.
constexpr std::array<unsigned char, 256> MakeNameTable() {
    // With 256 entries any byte can be an index. Bytes beyond ASCII keep 0 and so end a name;
    // Name() then looks at such a byte itself.
    std::array<unsigned char, 256> t{};
    for (unsigned c = 'a'; c <= 'z'; ++c) t[c] = 2;
    for (unsigned c = 'A'; c <= 'Z'; ++c) t[c] = 2;
    t['_'] = 2;
    t[':'] = 2;
    for (unsigned c = '0'; c <= '9'; ++c) t[c] = 1;
    t['.'] = 1;
    t['-'] = 1;
    return t;
}
constexpr std::array<unsigned char, 256> kName = MakeNameTable();

bool IsNameStart(char c) {
    return kName[static_cast<unsigned char>(c)] == 2;
}

bool IsNameChar(char c) {
    return kName[static_cast<unsigned char>(c)] != 0;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the UTF-8 character beginning with a byte beyond ASCII; 0 when it is
// malformed, cut short, a surrogate or one of U+FFFE and U+FFFF.
std::size_t Utf8Length(const char* at, const char* end) {
    // Expects at < end, as the first byte is read unchecked. The callers pass a complete run, so a
    // character cut short by end is malformed and not one that waits for more data.
    const auto* p = reinterpret_cast<const unsigned char*>(at);
    const auto avail = static_cast<std::size_t>(end - at);
    const unsigned char c = p[0];
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII; they match no range here and fall
    // through to 0, as does a stray continuation byte.
    if (c >= 0xC2 && c <= 0xDF) return avail >= 2 && IsContinuation(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (avail < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
        if (c == 0xE0 && p[1] < 0xA0) return 0;  // overlong
        if (c == 0xED && p[1] > 0x9F) return 0;  // surrogate
        // EF BF BE and EF BF BF are U+FFFE and U+FFFF; EF BF BD, which is U+FFFD, still passes.
        if (c == 0xEF && p[1] == 0xBF && p[2] > 0xBD) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (avail < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) return 0;
        if (c == 0xF0 && p[1] < 0x90) return 0;  // overlong
        if (c == 0xF4 && p[1] > 0x8F) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

// Needed for character references, whose number can name anything: "&#0;" or "&#xD800;" is spelled
// in good ASCII yet names no XML character.
bool IsXmlChar(unsigned long v) {
    return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
           (v >= 0x10000 && v <= 0x10FFFF);
}

// Expects a value IsXmlChar() has accepted. For 233 (U+00E9) the second branch gives 0xC0 | 3 =
// 0xC3 and 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned long v) {
    if (v < 0x80) {
        out += static_cast<char>(v);
    } else if (v < 0x800) {
        out += static_cast<char>(0xC0 | (v >> 6));
        out += static_cast<char>(0x80 | (v & 0x3F));
    } else if (v < 0x10000) {
        out += static_cast<char>(0xE0 | (v >> 12));
        out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (v & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (v >> 18));
        out += static_cast<char>(0x80 | ((v >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (v & 0x3F));
    }
}

// The reference at p ("&amp;", "&#233;", "&#x1F514;") within [p, end) appended to out;
// the position after it, or nullptr for anything else.
const char* Reference(const char* p, const char* end, std::string& out) {
    ++p;  // the '&'
    if (p < end && *p == '#') {
        ++p;
        // Only a lower-case 'x' marks a hexadecimal reference; with "&#X41;" the 'X' is taken for
        // a digit and refused.
        const bool hex = p < end && *p == 'x';
        if (hex) ++p;
        unsigned long v = 0;
        const char* digits = p;
        for (; p < end && *p != ';'; ++p) {
            const char c = *p;
            unsigned d;
            if (c >= '0' && c <= '9')
                d = static_cast<unsigned>(c - '0');
            else if (hex && c >= 'a' && c <= 'f')
                d = static_cast<unsigned>(c - 'a' + 10);
            else if (hex && c >= 'A' && c <= 'F')
                d = static_cast<unsigned>(c - 'A' + 10);
            else
                return nullptr;
            v = v * (hex ? 16 : 10) + d;
            // Tested after each digit, so v is at most 0x10FFFF before the next multiplication and
            // cannot overflow, however many digits follow. "&#x41;" runs 4, then 4 * 16 + 1 = 65,
            // which is 'A'.
            if (v > 0x10FFFF) return nullptr;
        }
        // Refuses "&#;" (no digits), a reference without its ';' and a number that is no XML
        // character.
        if (p == digits || p == end || !IsXmlChar(v)) return nullptr;
        AppendUtf8(out, v);
        return p + 1;
    }
    const char* name = p;
    while (p < end && *p != ';') ++p;
    if (p == end) return nullptr;
    // Without a document type declaration these five are the only entities there are, so any other
    // name is left to expat.
    const std::string_view entity(name, static_cast<std::size_t>(p - name));
    if (entity == "amp")
        out += '&';
    else if (entity == "lt")
        out += '<';
    else if (entity == "gt")
        out += '>';
    else if (entity == "quot")
        out += '"';
    else if (entity == "apos")
        out += '\'';
    else
        return nullptr;
    return p + 1;
}

// Whether [p, end) holds only characters that may stand in XML.
bool AllChars(const char* p, const char* end) {
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            // Only kBad counts here: '&', '<' and ']' mean nothing special inside a comment or an
            // instruction.
            if (kAscii[c] == kBad) return false;
            ++p;
        } else {
            const std::size_t n = Utf8Length(p, end);
            if (n == 0) return false;
            p += n;
        }
    }
    return true;
}

// Character data of [p, end) (a text run up to the next '<', or a CDATA section's
// contents) given as events with its line ends normalised and, outside a CDATA
// section, its references replaced. False at a fault.
bool GiveText(const char* p, const char* end, bool cdata, std::string& scratch, XmlEvents& events) {
    // Start of the stretch not yet given. Plain bytes merely move p on, and the stretch is given
    // as one view into the data when something has to be replaced: "a&amp;b" comes as "a", "&" and
    // "b". Pieces given before a fault are not taken back, so a caller that gets Unsure may
    // already hold part of the text.
    const char* piece = p;
    auto flush = [&](const char* to) {
        if (to > piece) events.Text(std::string_view(piece, static_cast<std::size_t>(to - piece)));
    };
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            const std::size_t n = Utf8Length(p, end);
            if (n == 0) return false;
            p += n;
            continue;
        }
        const unsigned char kind = kAscii[c];
        if (kind == kPlain) {
            ++p;
            continue;
        }
        if (kind == kBad) return false;
        // CR LF and a lone CR both become one line feed. The text of a reference goes through
        // scratch and is not looked at again, so "&#13;" stays a carriage return.
        if (c == '\r') {
            flush(p);
            events.Text("\n");
            ++p;
            if (p < end && *p == '\n') ++p;
            piece = p;
        } else if (cdata || c == '<') {
            ++p;  // the ']' and '<' of a CDATA section's contents are themselves
        } else if (c == ']') {
            // "]]>" may not stand in character data. Moving on by one byte otherwise lets "]]]>"
            // be caught at its second ']'.
            if (end - p >= 3 && p[1] == ']' && p[2] == '>') return false;
            ++p;
        } else {  // '&'
            flush(p);
            scratch.clear();
            p = Reference(p, end, scratch);
            if (!p) return false;
            events.Text(scratch);
            piece = p;
        }
    }
    flush(p);
    return true;
}

// The answer when the data ends inside a construct: more bytes may complete it, unless these were
// the last.
Step Short(bool final) {
    return final ? Step::Unsure : Step::More;
}

// The ASCII name at p, the data going on after it: Done with its end in q; Unsure
// when none begins there or a byte beyond ASCII (which may go on with a name)
// follows it.
Step Name(const char* p, const char* end, bool final, const char*& q) {
    if (p == end) return Short(final);
    if (!IsNameStart(*p)) return Step::Unsure;
    q = p + 1;
    while (q < end && IsNameChar(*q)) ++q;
    // A name that touches the end of the data may go on in the next bytes: "perf" could still
    // become "performance".
    if (q == end) return Short(final);
    return static_cast<unsigned char>(*q) >= 0x80 ? Step::Unsure : Step::Done;
}

const char* SkipSpace(const char* p, const char* end) {
    while (p < end && IsSpace(*p)) ++p;
    return p;
}

// Whether [p, end) begins with the literal: 1 yes, 0 no, -1 cannot tell yet (the data
// ends inside a prefix of it).
int Begins(const char* p, const char* end, std::string_view literal) {
    // With no data at all the answer is -1, not 0. For the literal "--", "-" gives -1, "-x" gives
    // 0 and "--x" gives 1.
    const auto avail = static_cast<std::size_t>(end - p);
    const std::size_t n = avail < literal.size() ? avail : literal.size();
    if (n > 0 && std::memcmp(p, literal.data(), n) != 0) return 0;
    return n == literal.size() ? 1 : -1;
}

const char* Find(const char* p, const char* end, std::string_view literal) {
    const std::string_view hay(p, static_cast<std::size_t>(end - p));
    const std::size_t at = hay.find(literal);
    return at == std::string_view::npos ? nullptr : p + at;
}

// Only a is folded, so b must be given in upper case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

Step XmlScanner::Next(std::string_view data, std::size_t& at, bool final, XmlEvents& events) {
    // Expects at to be no greater than data.size().
    const char* const begin = data.data() + at;
    const char* const end = data.data() + data.size();
    std::size_t used = 0;
    Step step = Step::Done;
    if (m_phase == Phase::Start) {
        const char* p = begin;
        const int bom = Begins(p, end, "\xEF\xBB\xBF");
        // An empty input or the first bytes of a byte order mark cannot be judged yet; the phase
        // stays Start, so the next call looks again.
        if (bom < 0) return Short(final);
        if (bom > 0) p += 3;
        const int declared = Begins(p, end, "<?xml");
        // The byte after "<?xml" is needed as well: white space makes it the declaration, while
        // "<?xml-stylesheet" is an instruction with a longer name.
        if (declared < 0 || (declared > 0 && p + 5 == end)) return Short(final);
        m_phase = Phase::Prolog;
        if (declared > 0 && IsSpace(p[5])) {
            step = Declaration(p + 5, end, final, used);
            if (step != Step::Done) {
                // Back to Start, so that a repeated call after More sees the byte order mark and
                // the declaration again from the beginning.
                m_phase = Phase::Start;
                return step;
            }
            // Declaration() counts from behind "<?xml", so the mark and those five bytes are
            // added. A byte order mark and <?xml version="1.0"?> make 8 + 16 = 24.
            used += static_cast<std::size_t>(p + 5 - begin);
        } else {
            used = static_cast<std::size_t>(p - begin);
        }
        // Without a mark or a declaration used is 0: this Done leaves the position where it was
        // and has changed only the phase.
        at += used;
        return Step::Done;
    }
    if (begin == end) {
        if (!final) return Step::More;
        // Only after the root's end is the document complete. In Prolog there was no root, and in
        // Root some element is still open.
        return m_phase == Phase::Epilog ? Step::End : Step::Unsure;
    }
    if (*begin != '<') {
        step = CharacterData(begin, end, final, used, events);
    } else if (begin + 1 == end) {
        return Short(final);
    } else if (begin[1] == '/') {
        step = EndTag(begin + 2, end, final, used, events);
        used += 2;
    } else if (begin[1] == '?') {
        step = Instruction(begin + 2, end, final, used);
        used += 2;
    } else if (begin[1] == '!') {
        step = Markup(begin + 2, end, final, used, events);
        used += 2;
    } else {
        step = StartTag(begin + 1, end, final, used, events);
        used += 1;
    }
    // The handlers count from behind the opening bytes, which were added above. After More or
    // Unsure used means nothing and the position stays.
    if (step == Step::Done) at += used;
    return step;
}

Step XmlScanner::CharacterData(const char* p, const char* end, bool final, std::size_t& used,
                               XmlEvents& events) {
    // The run is handled only when its '<' is there, or at the end of the document. No reference,
    // CR LF pair, "]]>" or UTF-8 character is thus split between two calls, but a long text must
    // be wholly in the data.
    const char* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
    if (!lt) {
        if (!final) return Step::More;
        lt = end;  // the document's last bytes
    }
    if (m_phase != Phase::Root) {
        // Outside the root only white space may stand, and it is no character data.
        for (const char* q = p; q < lt; ++q)
            if (!IsSpace(*q)) return Step::Unsure;
    } else if (!GiveText(p, lt, false, m_text, events)) {
        return Step::Unsure;
    }
    used = static_cast<std::size_t>(lt - p);
    return Step::Done;
}

Step XmlScanner::StartTag(const char* p, const char* end, bool final, std::size_t& used, XmlEvents& events) {
    // The root has ended, and a document has just one.
    if (m_phase == Phase::Epilog) return Step::Unsure;
    const char* const from = p;
    const char* q = nullptr;
    if (const Step step = Name(p, end, final, q); step != Step::Done) return step;
    const std::string_view name(p, static_cast<std::size_t>(q - p));
    p = q;
    m_attributes.clear();
    bool empty = false;
    for (;;) {
        // The tag is scanned to its end before any event is given or the phase changes, so each
        // return of Short() in this loop leaves nothing to undo. A '>' inside a quoted value is no
        // end, which is why the tag is walked attribute by attribute.
        const char* s = SkipSpace(p, end);
        if (s == end) return Short(final);
        if (*s == '>') {
            p = s + 1;
            break;
        }
        if (*s == '/') {
            if (s + 1 == end) return Short(final);
            if (s[1] != '>') return Step::Unsure;
            p = s + 2;
            empty = true;
            break;
        }
        // '>' and '/' were handled above, as they may follow directly. What is left is a name, so
        // a="1"b="2" stops here.
        if (s == p) return Step::Unsure;  // an attribute must follow white space
        if (const Step step = Name(s, end, final, q); step != Step::Done) return step;
        Attribute attribute;
        attribute.name = std::string_view(s, static_cast<std::size_t>(q - s));
        s = SkipSpace(q, end);
        if (s == end) return Short(final);
        if (*s != '=') return Step::Unsure;
        s = SkipSpace(s + 1, end);
        if (s == end) return Short(final);
        if (*s != '"' && *s != '\'') return Step::Unsure;
        const char* close =
            static_cast<const char*>(std::memchr(s + 1, *s, static_cast<std::size_t>(end - s - 1)));
        if (!close) return Short(final);
        attribute.raw = std::string_view(s + 1, static_cast<std::size_t>(close - s - 1));
        // An attribute name may stand only once in a tag. The search is linear over the attributes
        // so far.
        for (const Attribute& other : m_attributes)
            if (other.name == attribute.name) return Step::Unsure;
        m_attributes.push_back(attribute);
        p = close + 1;
    }
    // Every value checked and, where it holds a reference or a white space other than
    // the space, rewritten as normalisation asks.
    std::size_t rewritten = 0;
    for (Attribute& attribute : m_attributes) {
        const char* v = attribute.raw.data();
        const char* vend = v + attribute.raw.size();
        bool plain = true;
        for (const char* c = v; c < vend;) {
            const auto ch = static_cast<unsigned char>(*c);
            if (ch >= 0x80) {
                const std::size_t n = Utf8Length(c, vend);
                if (n == 0) return Step::Unsure;
                c += n;
                continue;
            }
            // A '<' may not stand literally in a value, though "&lt;" may.
            if (kAscii[ch] == kBad || ch == '<') return Step::Unsure;
            if (ch == '&' || ch == '\t' || ch == '\n' || ch == '\r') plain = false;
            ++c;
        }
        if (plain) continue;
        // The strings stay in m_values from tag to tag and are refilled from the first on, so
        // their memory is reused.
        if (m_values.size() <= rewritten) m_values.emplace_back();
        std::string& value = m_values[rewritten++];
        value.clear();
        while (v < vend) {
            const char ch = *v;
            if (ch == '&') {
                v = Reference(v, vend, value);
                if (!v) return Step::Unsure;
            } else if (ch == '\r') {
                // CR LF becomes one space, as line ends are normalised before white space is
                // replaced. A reference is kept as it is: a literal line feed gives a space, but
                // "&#10;" gives a line feed.
                value += ' ';
                ++v;
                if (v < vend && *v == '\n') ++v;
            } else {
                value += ch == '\t' || ch == '\n' ? ' ' : ch;
                ++v;
            }
        }
        // rewritten was already raised, so this is index + 1. A view taken here could dangle once
        // m_values grows for a later attribute, hence the index.
        attribute.decoded = rewritten;
    }
    // Built only now that m_values no longer changes; the views must hold until StartElement()
    // returns.
    m_views.clear();
    for (const Attribute& attribute : m_attributes)
        m_views.emplace_back(attribute.name, attribute.decoded
                                                 ? std::string_view(m_values[attribute.decoded - 1])
                                                 : attribute.raw);
    m_phase = Phase::Root;
    events.StartElement(name, m_views);
    if (empty) {
        events.EndElement();
        // With nothing open, the empty element was the root itself, as in "<a/>".
        if (m_open.empty()) m_phase = Phase::Epilog;
    } else {
        // Keeps a copy of the name, because the view points into the caller's data, which may be
        // gone when the end tag comes.
        m_open.emplace_back(name);
    }
    used = static_cast<std::size_t>(p - from);
    return Step::Done;
}

Step XmlScanner::EndTag(const char* p, const char* end, bool final, std::size_t& used, XmlEvents& events) {
    const char* const from = p;
    const char* q = nullptr;
    if (const Step step = Name(p, end, final, q); step != Step::Done) return step;
    const std::string_view name(p, static_cast<std::size_t>(q - p));
    q = SkipSpace(q, end);
    if (q == end) return Short(final);
    // The empty test must come before back(). It also declines an end tag before or after the
    // root, where nothing is open.
    if (*q != '>' || m_open.empty() || m_open.back() != name) return Step::Unsure;
    m_open.pop_back();
    if (m_open.empty()) m_phase = Phase::Epilog;
    events.EndElement();
    used = static_cast<std::size_t>(q + 1 - from);
    return Step::Done;
}

Step XmlScanner::Markup(const char* p, const char* end, bool final, std::size_t& used, XmlEvents& events) {
    const int comment = Begins(p, end, "--");
    if (comment < 0) return Short(final);
    if (comment > 0) {
        // The search starts behind the opening dashes, so "<!-->" is not taken for a closed
        // comment.
        const char* dashes = Find(p + 2, end, "--");
        // The byte after the dashes decides, so it must be there. The first "--" has to be the
        // end: "<!--a--->" has '-' in that place and is declined.
        if (!dashes || dashes + 2 == end) return Short(final);
        if (dashes[2] != '>' || !AllChars(p + 2, dashes)) return Step::Unsure;
        used = static_cast<std::size_t>(dashes + 3 - p);
        return Step::Done;
    }
    const int cdata = Begins(p, end, "[CDATA[");
    if (cdata < 0) return Short(final);
    if (cdata == 0 || m_phase != Phase::Root) return Step::Unsure;  // a DOCTYPE goes to expat
    const char* close = Find(p + 7, end, "]]>");
    if (!close) return Short(final);
    // With cdata set, '&', '<' and ']' stay as they are, while line ends are still normalised.
    if (!GiveText(p + 7, close, true, m_text, events)) return Step::Unsure;
    used = static_cast<std::size_t>(close + 3 - p);
    return Step::Done;
}

Step XmlScanner::Instruction(const char* p, const char* end, bool final, std::size_t& used) {
    const char* q = nullptr;
    if (const Step step = Name(p, end, final, q); step != Step::Done) return step;
    // "xml" in any case is reserved; the declaration stands only at the start.
    if (q - p >= 3 && EqualsNoCase(std::string_view(p, 3), "XML")) return Step::Unsure;
    // Nothing is given for an instruction. The search starts at the end of the name, so "<?a?>" is
    // accepted with close == q; otherwise white space must follow the name.
    const char* close = Find(q, end, "?>");
    if (!close) return Short(final);
    if (close != q && !IsSpace(*q)) return Step::Unsure;
    if (!AllChars(q, close)) return Step::Unsure;
    used = static_cast<std::size_t>(close + 2 - p);
    return Step::Done;
}

// The XML declaration after "<?xml": version 1.0, an encoding of UTF-8 or US-ASCII if any, and a
// standalone of yes or no, in that order.
Step XmlScanner::Declaration(const char* p, const char* end, bool final, std::size_t& used) {
    const char* const from = p;
    // Waits for the whole declaration, so the parts below are read within [p, close) and a failure
    // there is final and needs no More.
    const char* close = Find(p, end, "?>");
    if (!close) return Short(final);
    // Reads white space, key, '=' and a quoted value. p moves only on success, so a key that is
    // not there leaves the position for the next one to be tried.
    auto pseudo = [&](std::string_view key, std::string_view& value) {
        const char* s = SkipSpace(p, close);
        if (s == p || Begins(s, close, key) != 1) return false;
        s = SkipSpace(s + key.size(), close);
        if (s == close || *s != '=') return false;
        s = SkipSpace(s + 1, close);
        if (s == close || (*s != '"' && *s != '\'')) return false;
        const char* v = s + 1;
        const char* e = v;
        while (e < close && *e != *s) ++e;
        if (e == close) return false;
        value = std::string_view(v, static_cast<std::size_t>(e - v));
        p = e + 1;
        return true;
    };
    std::string_view value;
    if (!pseudo("version", value) || value != "1.0") return Step::Unsure;
    const char* mark = p;
    if (pseudo("encoding", value)) {
        // The reader reads every file as UTF-8, whatever it declares (as expat does, told
        // so); of the declarations only these two are taken here.
        if (!EqualsNoCase(value, "UTF-8") && !EqualsNoCase(value, "US-ASCII")) return Step::Unsure;
        mark = p;
    } else {
        p = mark;
    }
    if (pseudo("standalone", value)) {
        if (value != "yes" && value != "no") return Step::Unsure;
    } else {
        p = mark;
    }
    // Only white space may be left. An encoding after standalone, or an unknown key, is still
    // there at this point and is declined.
    if (SkipSpace(p, close) != close) return Step::Unsure;
    used = static_cast<std::size_t>(close + 2 - from);
    return Step::Done;
}

}  // namespace chimelog
