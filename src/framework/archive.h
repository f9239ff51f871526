// Buffered byte reading or writing over a File, with little-endian numbers.
// A read that cannot be satisfied whole throws EndOfFileException.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/file.h"

namespace fw {

class Archive {
public:
    enum Mode { load, store };

    Archive(File& file, Mode mode, std::size_t bufferSize = 64 * 1024);
    // A storing archive that was not closed flushes here, swallowing errors: call Close
    // to learn whether the write succeeded.
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    File& GetFile() { return m_file; }
    // The path of the file, for messages and exceptions.
    const std::string& GetPath() const { return m_file.GetFilePath(); }

    // Reading. Each throws EndOfFileException when the file ends first.
    void Read(void* buffer, std::size_t count);
    std::uint8_t ReadByte() {
        if (m_pos == m_end) return ReadByteRefill();
        return m_buffer[m_pos++];
    }
    std::uint16_t ReadWord() {
        if (m_end - m_pos < 2) return ReadWordSplit();
        const std::uint8_t* b = m_buffer.data() + m_pos;
        m_pos += 2;
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::uint32_t ReadDword() {
        if (m_end - m_pos < 4) return ReadDwordSplit();
        const std::uint8_t* b = m_buffer.data() + m_pos;
        m_pos += 4;
        return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
               (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
    // Reads one byte if there is one; false at the end of the file.
    bool TryReadByte(std::uint8_t& value) {
        if (m_pos == m_end && !Fill()) return false;
        value = m_buffer[m_pos++];
        return true;
    }
    // The bytes read ahead and not yet taken, for a reader that scans them in place: the
    // buffer is refilled when it is empty, so the span is empty only at the end of the
    // file. It stays valid until the next read; Take(n) consumes n of its bytes.
    std::span<const std::uint8_t> Ahead() {
        if (m_pos == m_end) Fill();
        return {m_buffer.data() + m_pos, m_end - m_pos};
    }
    void Take(std::size_t count) { m_pos += count; }
    // True when no byte is left to read.
    bool AtEnd();

    // Writing.
    void Write(const void* buffer, std::size_t count);
    void WriteByte(std::uint8_t value);
    void WriteWord(std::uint16_t value);
    void WriteDword(std::uint32_t value);
    void WriteText(const std::string& text) { Write(text.data(), text.size()); }

    // The position in the file of the next byte read or written.
    std::int64_t GetPosition() const;
    // Moves to a position: a storing archive flushes first, a loading one drops its buffer.
    void Seek(std::int64_t position);
    void Flush();
    void Close();

private:
    bool Fill();
    // The reads when the buffer holds too few bytes: they refill it, or throw at the end.
    std::uint8_t ReadByteRefill();
    std::uint16_t ReadWordSplit();
    std::uint32_t ReadDwordSplit();

    File& m_file;
    Mode m_mode;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_pos = 0;           // next byte in the buffer
    std::size_t m_end = 0;           // bytes held (loading) or written (storing)
    std::int64_t m_bufferStart = 0;  // file position of m_buffer[0]
    bool m_closed = false;
};

}  // namespace fw
