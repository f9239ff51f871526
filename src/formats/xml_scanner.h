// A strict hand-written scanner for the XML files this program meets: UTF-8 documents
// without a document type declaration. It is the fast path of PerformanceXmlReader;
// expat stays the reference.
//
// Contract: for every input it either gives exactly the events expat would give
// (start tags with their normalised attributes, end tags, character data with line
// ends normalised, entities and character references replaced) or stops with Unsure
// at the first thing it does not handle, leaving the input to expat. It is at least
// as strict as expat: whatever it accepts, expat accepts with the same events; it
// never reports an error itself, so every message, line and column is expat's.
// Declined: a DOCTYPE, names with bytes beyond ASCII, processing instructions whose
// target begins with "xml", declared encodings other than UTF-8 and US-ASCII, and every fault.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chimelog {

using XmlAttributeView = std::pair<std::string_view, std::string_view>;

// What a scan gives; the views last only for the call.
class XmlEvents {
public:
    virtual void StartElement(std::string_view name, std::span<const XmlAttributeView> attributes) = 0;
    virtual void EndElement() = 0;
    // Character data; an element's text may come in several pieces.
    virtual void Text(std::string_view text) = 0;

protected:
    ~XmlEvents() = default;
};

class XmlScanner {
public:
    enum class Step {
        Done,    // one construct consumed (a tag, a text, a comment...)
        More,    // the construct at the position runs past the data: give more
        Unsure,  // not handled, or not well-formed: leave the document to expat
        End      // the document ended well-formed (only when final)
    };

    // Scans the construct at data[at...], advancing at past it and giving its events.
    // final: the data holds the rest of the document. After More, call again with the
    // same bytes from at and more behind them; nothing was given for that construct.
    Step Next(std::string_view data, std::size_t& at, bool final, XmlEvents& events);

private:
    enum class Phase { Start, Prolog, Root, Epilog };

    Step StartTag(const char* p, const char* end, bool final, std::size_t& used, XmlEvents& events);
    Step EndTag(const char* p, const char* end, bool final, std::size_t& used, XmlEvents& events);
    Step Markup(const char* p, const char* end, bool final, std::size_t& used, XmlEvents& events);
    Step Instruction(const char* p, const char* end, bool final, std::size_t& used);
    Step Declaration(const char* p, const char* end, bool final, std::size_t& used);
    Step CharacterData(const char* p, const char* end, bool final, std::size_t& used, XmlEvents& events);

    Phase m_phase = Phase::Start;
    std::vector<std::string> m_open;  // the names of the open elements, outermost first
    // Scratch of a start tag: each attribute's name, and its value as a view into the
    // data or an index into m_values when it had to be rewritten.
    struct Attribute {
        std::string_view name;
        std::string_view raw;
        std::size_t decoded = 0;  // index + 1 into m_values; 0 for the raw view
    };
    std::vector<Attribute> m_attributes;
    std::vector<std::string> m_values;
    std::string m_text;  // a reference's replacement in character data
    std::vector<XmlAttributeView> m_views;
};

}  // namespace chimelog
