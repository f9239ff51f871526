// MemoryFile: a write-only file that keeps what is written to it in memory, for
// taking the bytes of a record or an export without a file on disk.
#pragma once

#include <cstddef>
#include <string>

#include "framework/file.h"

namespace fw::test {

class MemoryFile : public File {
public:
    void Write(const void* buffer, std::size_t count) override {
        bytes.append(static_cast<const char*>(buffer), count);
    }
    std::string bytes;
};

}  // namespace fw::test
