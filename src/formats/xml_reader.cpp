#include "formats/xml_reader.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

#include "formats/xml_scanner.h"

namespace chimelog {

namespace {

constexpr std::size_t kChunk = 1024 * 1024;
// A hostile file cannot make one performance grow without end: text beyond this
// is dropped (every field of a peal is far shorter), and so are elements beyond
// these counts.
constexpr std::size_t kMaxElementText = 64 * 1024;
constexpr std::size_t kMaxChildren = 4096;
constexpr std::size_t kMaxDepth = 64;
// The scanner holds one construct (a tag, a text, a comment) whole; a longer one is
// left to expat.
constexpr std::size_t kMaxConstruct = 16 * 1024 * 1024;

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

namespace {

// The tree of each performance, built from the events of either reader; a hostile
// file's limits apply alike. The tree is filled in over the one the caller handed
// back (the performance before last), element by element in place, so that the
// next performance reuses the strings and vectors of one of much the same shape.
struct PerformanceTree final : XmlEvents {
    struct OpenElement {
        XmlElement* element;
        std::size_t children;  // of its children, those this performance has filled in
    };
    std::size_t depth = 0;          // elements open, the root counting
    std::vector<OpenElement> open;  // the performance's open elements, outermost first
    std::size_t skipped = 0;        // elements open beneath one dropped for the limits
    XmlElement current;
    // Elements left over from a performance with more of them, whose memory the next
    // element made reuses.
    std::vector<XmlElement> spare;
    std::size_t completed = 0;  // performances completed since the document's start

    // Back at the document's start, for the other reader.
    void Restart() {
        depth = 0;
        open.clear();
        skipped = 0;
        completed = 0;
    }

    // The element opened, its attributes still those it held before, or nullptr when it
    // is no part of a performance.
    XmlElement* Open(std::string_view name) {
        ++depth;
        if (skipped > 0) {
            ++skipped;
            return nullptr;
        }
        XmlElement* element;
        if (open.empty()) {
            // A performance is the root, or a child of the root.
            if (depth > 2 || name != "performance") return nullptr;
            element = &current;
        } else {
            OpenElement& parent = open.back();
            if (parent.children >= kMaxChildren || open.size() >= kMaxDepth) {
                skipped = 1;
                return nullptr;
            }
            std::vector<XmlElement>& children = parent.element->children;
            if (parent.children == children.size()) {
                if (spare.empty()) {
                    children.emplace_back();
                } else {
                    children.push_back(std::move(spare.back()));
                    spare.pop_back();
                }
            }
            element = &children[parent.children++];
        }
        element->name = name;
        element->text.clear();
        open.push_back({element, 0});
        return element;
    }

    // The k-th attribute of the element just opened; done, the count of them.
    static void SetAttribute(XmlElement& element, std::size_t k, std::string_view key,
                             std::string_view value) {
        auto& attributes = element.attributes;
        if (k < attributes.size()) {
            attributes[k].first.assign(key);
            attributes[k].second.assign(value);
        } else {
            attributes.emplace_back(key, value);
        }
    }
    static void AttributesDone(XmlElement& element, std::size_t count) {
        element.attributes.erase(element.attributes.begin() + static_cast<std::ptrdiff_t>(count),
                                 element.attributes.end());
    }

    // Whether the element closed completes a performance.
    bool Close() {
        --depth;
        if (skipped > 0) {
            --skipped;
            return false;
        }
        if (open.empty()) return false;
        const OpenElement& closed = open.back();
        std::vector<XmlElement>& children = closed.element->children;
        const auto end = children.begin() + static_cast<std::ptrdiff_t>(closed.children);
        std::move(end, children.end(), std::back_inserter(spare));
        children.erase(end, children.end());
        open.pop_back();
        if (!open.empty()) return false;
        ++completed;
        return true;
    }

    void StartElement(std::string_view name, std::span<const XmlAttributeView> attributes) override {
        XmlElement* element = Open(name);
        if (!element) return;
        for (std::size_t k = 0; k < attributes.size(); ++k)
            SetAttribute(*element, k, attributes[k].first, attributes[k].second);
        AttributesDone(*element, attributes.size());
    }
    void EndElement() override { Close(); }
    void Text(std::string_view text) override {
        if (skipped > 0 || open.empty()) return;
        std::string& into = open.back().element->text;
        if (into.size() >= kMaxElementText) return;
        into.append(text.substr(0, kMaxElementText - into.size()));
    }
};

}  // namespace

struct PerformanceXmlReader::State {
    Source source;
    Rewind rewind;
    PerformanceTree tree;
    bool finished = false;

    // The scanner's read: bytes of the file in [0, filled), those not yet scanned from
    // pos; the buffer grows only for a construct longer than a chunk.
    XmlScanner scanner;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::size_t filled = 0;
    std::size_t pos = 0;
    bool atEnd = false;

    // Expat's read, from the file's start, passing over the performances the scanner
    // handed over already.
    XML_Parser parser = nullptr;
    std::size_t handedOver = 0;
    bool ready = false;
    bool suspended = false;

    ~State() {
        if (parser) XML_ParserFree(parser);
    }

    // False when expat cannot be had; error then says why.
    bool StartExpat(std::string& error) {
        parser = XML_ParserCreate("UTF-8");
        if (!parser) {
            error = "out of memory";
            finished = true;
            return false;
        }
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &State::OnStart, &State::OnEnd);
        XML_SetCharacterDataHandler(parser, &State::OnText);
        return true;
    }

    static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& s = *static_cast<State*>(data);
        XmlElement* element = s.tree.Open(name);
        if (!element) return;
        std::size_t k = 0;
        for (const XML_Char** a = attributes; a[0] && a[1]; a += 2)
            PerformanceTree::SetAttribute(*element, k++, a[0], a[1]);
        PerformanceTree::AttributesDone(*element, k);
    }

    static void OnEnd(void* data, const XML_Char*) {
        auto& s = *static_cast<State*>(data);
        if (s.tree.Close() && s.tree.completed > s.handedOver) {
            s.ready = true;
            XML_StopParser(s.parser, XML_TRUE);
        }
    }

    static void OnText(void* data, const XML_Char* text, int length) {
        static_cast<State*>(data)->tree.Text(std::string_view(text, static_cast<std::size_t>(length)));
    }

    // The next performance by expat; false at the end or a fault.
    bool NextByExpat(std::string& error) {
        ready = false;
        while (!ready) {
            XML_Status status;
            if (suspended) {
                suspended = false;
                status = XML_ResumeParser(parser);
            } else {
                if (finished) return false;
                void* chunk = XML_GetBuffer(parser, static_cast<int>(kChunk));
                if (!chunk) {
                    error = "out of memory";
                    finished = true;
                    return false;
                }
                std::size_t n = source(static_cast<char*>(chunk), kChunk);
                finished = n == 0;
                status = XML_ParseBuffer(parser, static_cast<int>(n), finished ? XML_TRUE : XML_FALSE);
            }
            if (status == XML_STATUS_ERROR) {
                error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                        std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
                        std::to_string(XML_GetCurrentColumnNumber(parser) + 1);
                finished = true;
                suspended = false;
                return false;
            }
            if (status == XML_STATUS_SUSPENDED) suspended = true;
        }
        return true;
    }

    // The bytes not yet scanned moved to the buffer's start, and as many more behind them
    // as a chunk holds, however few each read of the source gives.
    void Refill() {
        if (pos > 0) std::memmove(buffer.get(), buffer.get() + pos, filled - pos);
        filled -= pos;
        pos = 0;
        if (capacity - filled < kChunk) {
            const std::size_t grown = std::max(2 * capacity, filled + kChunk);
            auto larger = std::make_unique_for_overwrite<char[]>(grown);
            if (filled > 0) std::memcpy(larger.get(), buffer.get(), filled);
            buffer = std::move(larger);
            capacity = grown;
        }
        const std::size_t until = filled + kChunk;
        while (filled < until) {
            const std::size_t n = source(buffer.get() + filled, until - filled);
            if (n == 0) {
                atEnd = true;
                break;
            }
            filled += n;
        }
    }

    // The next performance by the scanner: 1 one was read, 0 the document ended, -1 the
    // scanner declined the document.
    int NextByScanner() {
        const std::size_t before = tree.completed;
        for (;;) {
            switch (scanner.Next(std::string_view(buffer.get(), filled), pos, atEnd, tree)) {
                case XmlScanner::Step::Done:
                    if (tree.completed > before) return 1;
                    break;
                case XmlScanner::Step::More:
                    // A construct longer than this is left to expat, which reads any length.
                    if (filled - pos >= kMaxConstruct) return -1;
                    Refill();
                    break;
                case XmlScanner::Step::Unsure:
                    return -1;
                case XmlScanner::Step::End:
                    return 0;
            }
        }
    }
};

PerformanceXmlReader::PerformanceXmlReader(Source source, Rewind rewind)
    : m_state(std::make_unique<State>()) {
    m_state->source = std::move(source);
    m_state->rewind = std::move(rewind);
    if (!m_state->rewind) m_state->StartExpat(m_error);
}

PerformanceXmlReader::~PerformanceXmlReader() = default;

bool PerformanceXmlReader::ReadByExpat() const {
    return m_state->parser != nullptr;
}

bool PerformanceXmlReader::Next(XmlElement& performance) {
    State& s = *m_state;
    if (!s.parser) {
        if (s.finished) return false;
        const int read = s.NextByScanner();
        if (read == 0) {
            s.finished = true;
            return false;
        }
        if (read < 0) {
            s.handedOver = s.tree.completed;
            s.tree.Restart();
            s.buffer.reset();
            s.capacity = 0;
            // A rewind that throws ends the reading: nothing more is read after it.
            s.finished = true;
            s.rewind();
            s.finished = false;
            if (!s.StartExpat(m_error)) return false;
        }
    }
    if (s.parser && !s.NextByExpat(m_error)) return false;
    // The caller's earlier performance stays for the next one to reuse.
    std::swap(performance, s.tree.current);
    return true;
}

}  // namespace chimelog
