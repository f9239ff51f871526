/*
 * Moves bytes between a File and one buffer whose meaning depends on the mode. When loading, the
 * bytes from m_pos to m_end are read ahead; when storing, the first m_end bytes wait for Flush.
 * m_bufferStart ties the buffer to the file, so positions are computed without asking it.
 */
#include "framework/archive.h"

#include <algorithm>
#include <cstring>

namespace fw {

// At least 16 bytes, so a word or dword always takes the buffered path in Write.
Archive::Archive(File& file, Mode mode, std::size_t bufferSize)
    : m_file(file), m_mode(mode), m_buffer(std::max<std::size_t>(bufferSize, 16)) {
    m_bufferStart = m_file.IsOpen() ? m_file.GetPosition() : 0;
}

Archive::~Archive() {
    if (!m_closed && m_mode == store) {
        try {
            Flush();
        } catch (...) {
        }
    }
}

bool Archive::Fill() {
    // Advance past the old contents before m_end is overwritten, or GetPosition() would drift.
    m_bufferStart += static_cast<std::int64_t>(m_end);
    m_pos = 0;
    m_end = m_file.Read(m_buffer.data(), m_buffer.size());
    return m_end > 0;
}

void Archive::Read(void* buffer, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        // Bytes copied before the throw stay consumed; the position is not rolled back.
        if (m_pos == m_end && !Fill()) throw EndOfFileException(GetPath());
        std::size_t n = std::min(count, m_end - m_pos);
        std::memcpy(out, m_buffer.data() + m_pos, n);
        m_pos += n;
        out += n;
        count -= n;
    }
}

std::uint8_t Archive::ReadByteRefill() {
    if (!Fill()) throw EndOfFileException(GetPath());
    return m_buffer[m_pos++];
}

bool Archive::AtEnd() {
    return m_pos == m_end && !Fill();
}

// Handles a word that may straddle two buffers: bytes 0x34, 0x12 give 0x1234.
std::uint16_t Archive::ReadWordSplit() {
    std::uint8_t b[2];
    Read(b, 2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t Archive::ReadDwordSplit() {
    std::uint8_t b[4];
    Read(b, 4);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void Archive::Write(const void* buffer, std::size_t count) {
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    // A block as large as the buffer goes straight to the file, after a flush that keeps the bytes
    // in order.
    if (count >= m_buffer.size()) {
        Flush();
        m_file.Write(in, count);
        m_bufferStart += static_cast<std::int64_t>(count);
        return;
    }
    while (count > 0) {
        if (m_end == m_buffer.size()) Flush();
        std::size_t n = std::min(count, m_buffer.size() - m_end);
        std::memcpy(m_buffer.data() + m_end, in, n);
        m_end += n;
        in += n;
        count -= n;
    }
}

void Archive::WriteByte(std::uint8_t value) {
    if (m_end == m_buffer.size()) Flush();
    m_buffer[m_end++] = value;
}

void Archive::WriteWord(std::uint16_t value) {
    std::uint8_t b[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    Write(b, 2);
}

void Archive::WriteDword(std::uint32_t value) {
    std::uint8_t b[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                         static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    Write(b, 4);
}

std::int64_t Archive::GetPosition() const {
    return m_bufferStart + static_cast<std::int64_t>(m_mode == load ? m_pos : m_end);
}

void Archive::Seek(std::int64_t position) {
    if (m_mode == store) Flush();
    m_file.Seek(position);
    m_bufferStart = position;
    m_pos = m_end = 0;
}

void Archive::Flush() {
    if (m_mode != store || m_end == 0) return;
    std::size_t n = m_end;
    // Emptied before writing, so a failed write is not repeated by a later flush.
    m_end = 0;
    m_file.Write(m_buffer.data(), n);
    m_bufferStart += static_cast<std::int64_t>(n);
}

void Archive::Close() {
    if (m_closed) return;
    // Marked first, so if Flush throws, the destructor does not try again.
    m_closed = true;
    if (m_mode == store) Flush();
}

}  // namespace fw
