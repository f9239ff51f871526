// A streaming reader of performance XML: the file is read in chunks and handed over
// one <performance> at a time, as a small tree of that performance's own elements, so
// that memory stays that of one performance whatever the file's size. The strict
// scanner of xml_scanner.h reads the common file; on the first thing it declines,
// expat reads the file again from its start, so that every answer is expat's.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chimelog {

// One element with its attributes in document order, its text (the character data
// directly inside it, joined) and its child elements.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlElement> children;

    // The attribute's value; empty when the element has none of that name.
    const std::string& Attribute(std::string_view attribute) const;
    bool HasAttribute(std::string_view attribute) const;
};

// Text escaped for XML character data and attribute values: & < > " and the line
// breaks and tabs as character references, so that the text stays on one line.
std::string XmlEscaped(const std::string& text);

// The element written back as XML on one line: its name, attributes, text and
// children, everything escaped.
std::string XmlElementText(const XmlElement& element);

// Whether the text is one well-formed XML element.
bool IsWellFormedElement(const std::string& text);

class PerformanceXmlReader {
public:
    // Fills the buffer with up to size bytes of the file; 0 at its end. It may give
    // fewer than asked, and is asked again until it gives 0.
    using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

    // Puts the source back at the file's start (it may throw as a read does).
    using Rewind = std::function<void()>;

    // Without a rewind, expat reads the file from its start.
    explicit PerformanceXmlReader(Source source, Rewind rewind = {});
    ~PerformanceXmlReader();
    PerformanceXmlReader(const PerformanceXmlReader&) = delete;
    PerformanceXmlReader& operator=(const PerformanceXmlReader&) = delete;

    // The next <performance> (the root itself, or a child of the root); false at the
    // end of the file or at the first fault of the XML, which Error() then describes.
    // Every performance completed before a fault is handed over first. What the
    // element held before is kept for the next performance to reuse its memory: a
    // caller that passes the same element each time saves most allocations.
    bool Next(XmlElement& performance);

    // "not well-formed (invalid token) at line 12, column 7"; empty without a fault.
    const std::string& Error() const { return m_error; }

    // Whether expat reads the file: without a rewind, or since the scanner declined it.
    bool ReadByExpat() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    std::string m_error;
};

}  // namespace chimelog
