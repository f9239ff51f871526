/*
 * Makes a uniquely named folder on construction, reads and writes whole files in it as raw bytes,
 * and deletes the tree on destruction. The process id separates test programs running at once, and
 * the shared atomic counter separates folders within one process.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace fw::test {

namespace {
std::atomic<unsigned> g_counter{0};
}

TempFolder::TempFolder() {
    namespace fs = std::filesystem;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        fs::path p = fs::temp_directory_path() /
                     ("chimelog-test-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++));
        std::error_code ec;
        // A name that already exists gives false rather than an exception, so the loop goes on
        // with the next counter value.
        if (fs::create_directory(p, ec)) {
            m_path = p.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace fw::test
