#include "text/element_reader.h"

#include <cstring>

#include "text/name_text.h"
#include "text/stored_form.h"

namespace chimelog {

namespace {

// Spaces off both ends, in place.
void TrimInPlace(std::string& text) {
    std::size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(' '));
}

}  // namespace

ElementReader::ElementReader(fw::Archive& file) : m_file(&file) {}

ElementReader::ElementReader(std::istream& in) : m_in(&in) {}

std::span<const std::uint8_t> ElementReader::Ahead() {
    if (m_file) return m_file->Ahead();
    if (!m_hasPeeked) {
        int got = m_in->get();
        if (got == std::char_traits<char>::eof()) return {};
        m_peeked = static_cast<std::uint8_t>(got);
        m_hasPeeked = true;
    }
    return {&m_peeked, 1};
}

void ElementReader::Take(std::size_t count) {
    if (m_file)
        m_file->Take(count);
    else if (count > 0)
        m_hasPeeked = false;
}

bool ElementReader::ReadText() {
    bool inText = false;
    bool brokenLine = false;
    bool unusual = false;
    for (bool stop = false; !stop;) {
        const std::span<const std::uint8_t> ahead = Ahead();
        if (ahead.empty()) break;
        const auto* bytes = reinterpret_cast<const char*>(ahead.data());
        const std::size_t n = ahead.size();
        std::size_t i = 0;
        while (i < n) {
            const auto c = static_cast<std::uint8_t>(bytes[i]);
            if (c == '<') {
                ++i;
                stop = true;
                break;
            }
            if (c == '>' && !inText) {
                ++i;
                continue;
            }
            inText = true;
            if (c < 0x20) {
                brokenLine = true;
                ++i;
                continue;
            }
            if (brokenLine) {
                // A line break joins with one space, or none after a hyphen or a space.
                if (!m_text.empty() && m_text.back() != '-' && m_text.back() != ' ' && c != ' ')
                    m_text += ' ';
                brokenLine = false;
            }
            // The run of plain bytes from here, appended at once.
            std::size_t end = i;
            for (; end < n; ++end) {
                const auto b = static_cast<std::uint8_t>(bytes[end]);
                if (b == '<' || b < 0x20) break;
                unusual = unusual || b >= 0x80 || b == '&';
            }
            m_text.append(bytes + i, end - i);
            i = end;
        }
        Take(i);
    }
    return unusual;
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
    bool started = false;  // a tag character or its closing ">" has been read
    bool ended = true;
    // The tag: everything up to ">", with any "<" and control characters passed over.
    while (ended) {
        const std::span<const std::uint8_t> ahead = Ahead();
        if (ahead.empty()) break;
        std::size_t i = 0;
        while (i < ahead.size()) {
            const std::uint8_t c = ahead[i++];
            if (c == '>') {
                started = true;
                ended = false;
                break;
            }
            if (c == '<' || c < 0x20) continue;
            started = true;
            if (m_tag.size() < kMaxTag) m_tag += static_cast<char>(c);
        }
        Take(i);
    }
    const bool unusual = !ended && ReadText();
    TrimInPlace(m_text);
    // Characters beyond ASCII come as references, or as UTF-8 or Windows-1252 bytes.
    // A reference may stand for a space at either end, which is trimmed as a typed one is.
    if (unusual && NeedsDecoding(m_text)) {
        m_text = DecodeStoredText(m_text);
        TrimSpaces(m_text);
    }
    m_last = started;
    tag = m_tag;
    text = m_text;
    return m_last;
}

}  // namespace chimelog
