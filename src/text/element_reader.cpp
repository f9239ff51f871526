#include "text/element_reader.h"

#include "text/name_text.h"
#include "text/stored_form.h"

namespace chimelog {

ElementReader::ElementReader(fw::Archive& file) : m_file(&file) {}

ElementReader::ElementReader(std::istream& in) : m_in(&in) {}

bool ElementReader::NextByte(std::uint8_t& c) {
    if (m_file) return m_file->TryReadByte(c);
    int got = m_in->get();
    if (got == std::char_traits<char>::eof()) return false;
    c = static_cast<std::uint8_t>(got);
    return true;
}

bool ElementReader::ReadElement(std::string& tag, std::string& text) {
    if (m_pushedBack) {
        m_pushedBack = false;
        tag = m_tag;
        text = m_text;
        return m_last;
    }
    m_tag.clear();
    m_text.clear();
    std::uint8_t c = 0;
    bool started = false;  // a tag character or its closing ">" has been read
    bool ended = true;
    // The tag: everything up to ">", with any "<" and control characters passed over.
    while (NextByte(c)) {
        if (c == '>') {
            started = true;
            ended = false;
            break;
        }
        if (c == '<' || c < 0x20) continue;
        started = true;
        if (m_tag.size() < kMaxTag) m_tag += static_cast<char>(c);
    }
    if (!ended) {
        // The text, after any further ">", up to the "<" that opens the next tag.
        bool inText = false;
        bool brokenLine = false;
        while (NextByte(c)) {
            if (c == '<') break;
            if (c == '>' && !inText) continue;
            inText = true;
            if (c < 0x20) {
                brokenLine = true;
                continue;
            }
            if (brokenLine) {
                // A line break joins with one space, or none after a hyphen or a space.
                if (!m_text.empty() && m_text.back() != '-' && m_text.back() != ' ' && c != ' ')
                    m_text += ' ';
                brokenLine = false;
            }
            m_text += static_cast<char>(c);
        }
    }
    TrimSpaces(m_text);
    // Characters beyond ASCII come as references, or as UTF-8 or Windows-1252 bytes.
    // A reference may stand for a space at either end, which is trimmed as a typed one is.
    if (NeedsDecoding(m_text)) {
        m_text = DecodeStoredText(m_text);
        TrimSpaces(m_text);
    }
    m_last = started;
    tag = m_tag;
    text = m_text;
    return m_last;
}

}  // namespace chimelog
