#include "refdb/tagged_field.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "text/stored_form.h"

namespace chimelog {

namespace {

// The bytes before the first zero byte (all of them when there is none), found a word at
// a time; plain stays true only while none of those bytes is outside ASCII or an '&',
// which begins a reference.
std::size_t ScanToZero(const std::uint8_t* bytes, std::size_t n, bool& plain) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    constexpr std::uint64_t kAmpersands = kOnes * '&';
    auto anyZero = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        if (anyZero(w) != 0) break;
        if (((w & kHighs) | anyZero(w ^ kAmpersands)) != 0) plain = false;
    }
    for (; i < n; ++i) {
        const std::uint8_t c = bytes[i];
        if (c == 0) break;
        if (c >= 0x80 || c == '&') plain = false;
    }
    return i;
}

}  // namespace

// A list text ends at the first byte that is below 32 taken as a signed byte (0x00-0x1F
// and 0x80-0xFF), which is consumed; only a leading control byte is skipped, and the end
// of the file also ends it (the next tag read then reports it). A peal text runs to its
// zero byte. Bytes past the limit are read and dropped.
void TaggedFieldReader::ReadStoredText() {
    m_stored.clear();
    auto keep = [this](const std::uint8_t* bytes, std::size_t n) {
        std::size_t room = m_rule.Limit > m_stored.size() ? m_rule.Limit - m_stored.size() : 0;
        m_stored.append(reinterpret_cast<const char*>(bytes), std::min(n, room));
    };
    if (m_rule.EndsOnlyAtZero) {
        m_plain = true;
        for (;;) {
            std::span<const std::uint8_t> ahead = m_file.Ahead();
            if (ahead.empty()) throw fw::EndOfFileException(m_file.GetPath());
            const std::size_t n = ScanToZero(ahead.data(), ahead.size(), m_plain);
            const bool zero = n < ahead.size();
            keep(ahead.data(), n);
            m_file.Take(zero ? n + 1 : n);
            if (zero) return;
        }
    }
    // Every byte kept is below 0x80, but a reference may be among them.
    m_plain = false;
    std::uint8_t c = 0;
    if (!m_file.TryReadByte(c)) return;
    if (c > 0 && c < 0x20 && !m_file.TryReadByte(c)) return;
    if (c < 0x20 || c >= 0x80) return;
    keep(&c, 1);
    for (;;) {
        std::span<const std::uint8_t> ahead = m_file.Ahead();
        if (ahead.empty()) return;
        std::size_t n = 0;
        while (n < ahead.size() && ahead[n] >= 0x20 && ahead[n] < 0x80) ++n;
        keep(ahead.data(), n);
        if (n < ahead.size()) {
            m_file.Take(n + 1);
            return;
        }
        m_file.Take(n);
    }
}

// The characters the byte range cannot hold come as references (or, from older
// programs, as raw bytes), read here into UTF-8.
void TaggedFieldReader::ReadText(std::string& out) {
    ReadStoredText();
    if (m_plain || !NeedsDecoding(m_stored)) {
        out.swap(m_stored);
        return;
    }
    // Normalising may lengthen a stored form; the text is kept to what writes back whole.
    out = DecodeStoredText(m_stored);
    if (StoredSize(out) > m_rule.Limit) out = CutToStoredSize(out, m_rule.Limit);
}

void TaggedFieldReader::NextOther(std::uint8_t type) {
    Field& field = m_other;
    field = Field{};
    field.Type = type;
    switch (type) {
        case 3:
            ReadText(m_text);
            field.Text = m_text;
            break;
        case 4: {
            std::size_t n = m_file.ReadByte();
            if (n > 0) m_file.Read(m_bytes.data(), n);
            field.Count = n;
            field.Bytes = m_bytes.data();
            if (n == 1) SetWidths(field, m_bytes[0]);
            break;
        }
        default: {
            std::size_t n = m_file.ReadByte();
            if (m_texts.size() < n) m_texts.resize(n);
            for (std::size_t i = 0; i < n; ++i) ReadText(m_texts[i]);
            field.Count = n;
            field.Texts = &m_texts;
            if (n == 1) field.Text = m_texts[0];
            break;
        }
    }
}

namespace {

std::uint8_t Tag(int type, int id) {
    return static_cast<std::uint8_t>((type << 5) | (id & 0x1F));
}

}  // namespace

void WriteByteField(fw::Archive& file, int id, std::uint8_t value) {
    if (value == 0) return;
    file.WriteByte(Tag(0, id));
    file.WriteByte(value);
}

void WriteShortField(fw::Archive& file, int id, std::uint16_t value) {
    if (value < 256) {
        WriteByteField(file, id, static_cast<std::uint8_t>(value));
        return;
    }
    file.WriteByte(Tag(1, id));
    file.WriteWord(value);
}

void WriteLongField(fw::Archive& file, int id, std::uint32_t value) {
    if (value < 65536) {
        WriteShortField(file, id, static_cast<std::uint16_t>(value));
        return;
    }
    file.WriteByte(Tag(2, id));
    file.WriteDword(value);
}

void WriteTextField(fw::Archive& file, int id, std::string_view text) {
    if (text.empty()) return;
    file.WriteByte(Tag(3, id));
    // The reader ends a text at any byte outside 0x20-0x7F and reads what follows as
    // further fields, so a control byte is stored as a space; the stored form is cut
    // between characters to what the reader keeps.
    std::string stored = EncodeStoredText(text, kMaxFieldText);
    for (char& ch : stored)
        if (static_cast<std::uint8_t>(ch) < 0x20) ch = ' ';
    file.Write(stored.data(), stored.size());
    file.WriteByte(0);
}

void WriteShortArrayField(fw::Archive& file, int id, const std::uint16_t* values, std::size_t count) {
    count = std::min<std::size_t>(count, 255);
    file.WriteByte(Tag(5, id));
    file.WriteByte(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) file.WriteWord(values[i]);
}

void EndRecord(fw::Archive& file) {
    file.WriteByte(0);
}

}  // namespace chimelog
