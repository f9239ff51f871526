// In-memory files: MemoryFile, a write-only file that keeps what is written to it, for
// taking the bytes of a record or an export without a file on disk; MemoryInput, a
// read-only file over bytes the caller keeps, which an Archive loads from as from a
// disk file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "framework/file.h"

namespace fw::test {

class MemoryFile : public File {
public:
    MemoryFile() = default;
    // Named, for messages that name the file written.
    explicit MemoryFile(std::string name) { SetFilePath(std::move(name)); }
    void Write(const void* buffer, std::size_t count) override {
        bytes.append(static_cast<const char*>(buffer), count);
    }
    std::string bytes;
};

class MemoryInput : public File {
public:
    MemoryInput(const void* data, std::size_t size, std::string name = "memory-input")
        : m_data(static_cast<const char*>(data)), m_size(size) {
        SetFilePath(std::move(name));
    }
    std::size_t Read(void* buffer, std::size_t count) override {
        std::size_t n = std::min(count, m_size - m_pos);
        if (n > 0) std::memcpy(buffer, m_data + m_pos, n);
        m_pos += n;
        return n;
    }

private:
    const char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

}  // namespace fw::test
