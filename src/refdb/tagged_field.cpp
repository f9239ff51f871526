#include "refdb/tagged_field.h"

#include <algorithm>

#include "text/stored_form.h"

namespace chimelog {

namespace {

// The reader's shared buffers. A text keeps at most kMaxFieldText characters (the old
// 4096-byte buffer less its ending byte and one spare); the arrays grow to the largest
// count met.
struct FieldBuffers {
    std::string stored;  // a text as the file holds it, before its references are read
    std::string text;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint16_t> shorts;
    std::vector<std::uint32_t> longs;
    std::vector<std::string> texts;
};

FieldBuffers& Buffers() {
    static FieldBuffers buffers;
    return buffers;
}

// A text ends at the first byte that is below 32 taken as a signed byte (0x00-0x1F and
// 0x80-0xFF), which is consumed. Only a leading control byte is skipped. The end of the
// file also ends a text; the next tag read then reports it.
void ReadStoredText(fw::Archive& file, std::string& out) {
    out.clear();
    std::uint8_t c = 0;
    if (!file.TryReadByte(c)) return;
    if (c > 0 && c < 0x20 && !file.TryReadByte(c)) return;
    while (c >= 0x20 && c < 0x80) {
        if (out.size() < kMaxFieldText) out.push_back(static_cast<char>(c));
        if (!file.TryReadByte(c)) return;
    }
}

// The characters the byte range cannot hold come as references, read here into UTF-8.
void ReadText(fw::Archive& file, std::string& out) {
    std::string& stored = Buffers().stored;
    ReadStoredText(file, stored);
    if (!NeedsDecoding(stored)) {
        out.swap(stored);
        return;
    }
    // Normalising may lengthen a stored form; the text is kept to what writes back whole.
    out = DecodeStoredText(stored);
    if (StoredSize(out) > kMaxFieldText) out = CutToStoredSize(out, kMaxFieldText);
}

void SetWidths(Field& field, std::uint32_t value) {
    field.Long = value;
    field.Short = static_cast<std::uint16_t>(value);
    field.Byte = static_cast<std::uint8_t>(value);
}

}  // namespace

bool ReadField(fw::Archive& file, Field& field) {
    field = Field{};
    std::uint8_t tag = file.ReadByte();
    if (tag == 0) return false;
    field.Type = static_cast<std::uint8_t>(tag >> 5);
    field.Letter = static_cast<char>((tag & 0x1F) + 0x60);
    FieldBuffers& buf = Buffers();
    switch (field.Type) {
        case 0: SetWidths(field, file.ReadByte()); break;
        case 1: SetWidths(field, file.ReadWord()); break;
        case 2: SetWidths(field, file.ReadDword()); break;
        case 3:
            ReadText(file, buf.text);
            field.Text = buf.text;
            break;
        case 4: {
            std::size_t n = file.ReadByte();
            if (buf.bytes.size() < n) buf.bytes.resize(n);
            if (n > 0) file.Read(buf.bytes.data(), n);
            field.Count = n;
            field.Bytes = buf.bytes.data();
            if (n == 1) SetWidths(field, buf.bytes[0]);
            break;
        }
        case 5: {
            std::size_t n = file.ReadByte();
            if (buf.shorts.size() < n) buf.shorts.resize(n);
            for (std::size_t i = 0; i < n; ++i) buf.shorts[i] = file.ReadWord();
            field.Count = n;
            field.Shorts = buf.shorts.data();
            if (n == 1) SetWidths(field, buf.shorts[0]);
            break;
        }
        case 6: {
            std::size_t n = file.ReadByte();
            if (buf.longs.size() < n) buf.longs.resize(n);
            for (std::size_t i = 0; i < n; ++i) buf.longs[i] = file.ReadDword();
            field.Count = n;
            field.Longs = buf.longs.data();
            if (n == 1) SetWidths(field, buf.longs[0]);
            break;
        }
        default: {
            std::size_t n = file.ReadByte();
            if (buf.texts.size() < n) buf.texts.resize(n);
            for (std::size_t i = 0; i < n; ++i) ReadText(file, buf.texts[i]);
            field.Count = n;
            field.Texts = &buf.texts;
            if (n == 1) field.Text = buf.texts[0];
            break;
        }
    }
    return true;
}

namespace {

std::uint8_t Tag(int type, int id) { return static_cast<std::uint8_t>((type << 5) | (id & 0x1F)); }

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

void EndRecord(fw::Archive& file) { file.WriteByte(0); }

}  // namespace chimelog
