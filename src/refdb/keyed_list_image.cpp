/*
 * Copies a whole file into memory and reads from the copy. Take holds every byte or refuses the
 * file. ReaderAt then positions the one shared reader, so a second call moves the reader handed
 * out before.
 */
#include "refdb/keyed_list_image.h"

#include <algorithm>
#include <cstring>

namespace chimelog {

bool DataFileImage::Take(fw::File& file) {
    Drop();
    bool whole = false;
    try {
        const std::int64_t length = file.GetLength();
        if (length >= 0 && length <= kMaxImageBytes) {
            m_path = file.GetFilePath();
            m_bytes.resize(static_cast<std::size_t>(length));
            file.Seek(0);
            whole = file.Read(m_bytes.data(), m_bytes.size()) == m_bytes.size();
        }
    } catch (const fw::FileException&) {
        whole = false;
    }
    if (!whole) {
        Drop();
        m_refused = true;
        return false;
    }
    m_held = true;
    return true;
}

void DataFileImage::Drop() {
    m_bytes = {};
    m_held = false;
    m_refused = false;
}

fw::File& DataFileImage::ReaderAt(std::int64_t position) {
    // A negative position becomes 0 and one past the end becomes the end, so the subtraction in
    // Read cannot wrap below zero.
    const std::size_t at = position > 0 ? static_cast<std::size_t>(position) : 0;
    m_reader.Start(std::min(at, m_bytes.size()), m_path);
    return m_reader;
}

void DataFileImage::Reader::Start(std::size_t at, const std::string& path) {
    m_at = at;
    if (GetFilePath() != path) SetFilePath(path);
}

std::size_t DataFileImage::Reader::Read(void* buffer, std::size_t count) {
    // With 100 bytes held and m_at 90, asking for 64 gives 10, and the next read gives 0.
    const std::size_t n = std::min(count, m_bytes.size() - m_at);
    if (n > 0) std::memcpy(buffer, m_bytes.data() + m_at, n);
    m_at += n;
    return n;
}

}  // namespace chimelog
