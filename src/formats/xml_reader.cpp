#include "formats/xml_reader.h"

#include <expat.h>

#include <cstring>

namespace chimelog {

namespace {

constexpr std::size_t kChunk = 1024 * 1024;
// A hostile file cannot make one performance grow without end: text beyond this
// is dropped (every field of a peal is far shorter), and so are elements beyond
// these counts.
constexpr std::size_t kMaxElementText = 64 * 1024;
constexpr std::size_t kMaxChildren = 4096;
constexpr std::size_t kMaxDepth = 64;

const std::string kNone;

}  // namespace

const std::string& XmlElement::Attribute(std::string_view attribute) const {
    for (const auto& [key, value] : attributes)
        if (key == attribute) return value;
    return kNone;
}

bool XmlElement::HasAttribute(std::string_view attribute) const {
    for (const auto& [key, value] : attributes)
        if (key == attribute) return true;
    return false;
}

std::string XmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                // Control characters cannot stand in XML 1.0 at all.
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
                break;
        }
    }
    return out;
}

std::string XmlElementText(const XmlElement& element) {
    std::string s = "<" + element.name;
    for (const auto& [name, value] : element.attributes) s += " " + name + "=\"" + XmlEscaped(value) + "\"";
    if (element.text.empty() && element.children.empty()) return s + "/>";
    s += ">" + XmlEscaped(element.text);
    for (const XmlElement& child : element.children) s += XmlElementText(child);
    return s + "</" + element.name + ">";
}

bool IsWellFormedElement(const std::string& text) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) return false;
    bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

struct PerformanceXmlReader::State {
    XML_Parser parser = nullptr;
    Source source;
    std::size_t depth = 0;          // elements open, the root counting
    std::vector<XmlElement*> open;  // the performance's open elements, outermost first
    std::size_t skipped = 0;        // elements open beneath one dropped for the limits
    XmlElement current;
    // Elements of an earlier performance, emptied, whose memory the next one reuses.
    std::vector<XmlElement> spare;
    bool ready = false;
    bool suspended = false;
    bool finished = false;

    void Recycle(XmlElement& element) {
        for (XmlElement& child : element.children) {
            Recycle(child);
            spare.push_back(std::move(child));
        }
        element.children.clear();
        element.name.clear();
        element.attributes.clear();
        element.text.clear();
    }

    static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& s = *static_cast<State*>(data);
        ++s.depth;
        if (s.skipped > 0) {
            ++s.skipped;
            return;
        }
        XmlElement* parent = s.open.empty() ? nullptr : s.open.back();
        if (!parent) {
            // A performance is the root, or a child of the root.
            if (s.depth > 2 || std::strcmp(name, "performance") != 0) return;
            s.Recycle(s.current);
            s.open.push_back(&s.current);
        } else {
            if (parent->children.size() >= kMaxChildren || s.open.size() >= kMaxDepth) {
                s.skipped = 1;
                return;
            }
            if (s.spare.empty()) {
                parent->children.emplace_back();
            } else {
                parent->children.push_back(std::move(s.spare.back()));
                s.spare.pop_back();
            }
            s.open.push_back(&parent->children.back());
        }
        XmlElement& element = *s.open.back();
        element.name = name;
        for (const XML_Char** a = attributes; a[0] && a[1]; a += 2)
            element.attributes.emplace_back(a[0], a[1]);
    }

    static void OnEnd(void* data, const XML_Char*) {
        auto& s = *static_cast<State*>(data);
        --s.depth;
        if (s.skipped > 0) {
            --s.skipped;
            return;
        }
        if (s.open.empty()) return;
        s.open.pop_back();
        if (s.open.empty()) {
            s.ready = true;
            XML_StopParser(s.parser, XML_TRUE);
        }
    }

    static void OnText(void* data, const XML_Char* text, int length) {
        auto& s = *static_cast<State*>(data);
        if (s.skipped > 0 || s.open.empty()) return;
        std::string& into = s.open.back()->text;
        if (into.size() >= kMaxElementText) return;
        into.append(text,
                    std::min<std::size_t>(static_cast<std::size_t>(length), kMaxElementText - into.size()));
    }
};

PerformanceXmlReader::PerformanceXmlReader(Source source) : m_state(std::make_unique<State>()) {
    m_state->source = std::move(source);
    m_state->parser = XML_ParserCreate("UTF-8");
    if (!m_state->parser) {
        m_error = "out of memory";
        m_state->finished = true;
        return;
    }
    XML_SetUserData(m_state->parser, m_state.get());
    XML_SetElementHandler(m_state->parser, &State::OnStart, &State::OnEnd);
    XML_SetCharacterDataHandler(m_state->parser, &State::OnText);
}

PerformanceXmlReader::~PerformanceXmlReader() {
    if (m_state->parser) XML_ParserFree(m_state->parser);
}

bool PerformanceXmlReader::Next(XmlElement& performance) {
    State& s = *m_state;
    s.ready = false;
    while (!s.ready) {
        XML_Status status;
        if (s.suspended) {
            s.suspended = false;
            status = XML_ResumeParser(s.parser);
        } else {
            if (s.finished) return false;
            void* buffer = XML_GetBuffer(s.parser, static_cast<int>(kChunk));
            if (!buffer) {
                m_error = "out of memory";
                s.finished = true;
                return false;
            }
            std::size_t n = s.source(static_cast<char*>(buffer), kChunk);
            s.finished = n == 0;
            status = XML_ParseBuffer(s.parser, static_cast<int>(n), s.finished ? XML_TRUE : XML_FALSE);
        }
        if (status == XML_STATUS_ERROR) {
            m_error = std::string(XML_ErrorString(XML_GetErrorCode(s.parser))) + " at line " +
                      std::to_string(XML_GetCurrentLineNumber(s.parser)) + ", column " +
                      std::to_string(XML_GetCurrentColumnNumber(s.parser) + 1);
            s.finished = true;
            s.suspended = false;
            return false;
        }
        if (status == XML_STATUS_SUSPENDED) s.suspended = true;
    }
    // The caller's earlier performance stays for the next one to reuse.
    std::swap(performance, s.current);
    return true;
}

}  // namespace chimelog
