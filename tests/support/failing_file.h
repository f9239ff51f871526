// FailingWrites<F>: a file of kind F (File, AtomicFile) whose writes fail with a full
// disk once a given number of bytes has been written, for testing writers' failures.
#pragma once

#include <cstddef>

#include "framework/file.h"

namespace fw::test {

template <class F>
class FailingWrites : public F {
public:
    explicit FailingWrites(std::size_t limit) : m_limit(limit) {}

    void Write(const void* buffer, std::size_t count) override {
        if (m_written + count > m_limit) {
            std::size_t n = m_limit - m_written;
            if (n > 0) F::Write(buffer, n);
            m_written = m_limit;
            throw FileException(FileException::Cause::DiskFull, this->GetFilePath());
        }
        F::Write(buffer, count);
        m_written += count;
    }

    std::size_t GetWritten() const { return m_written; }

private:
    std::size_t m_limit;
    std::size_t m_written = 0;
};

}  // namespace fw::test
