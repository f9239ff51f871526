/*
 * Turns one fuzz input into files that a reader can open by name: SplitParts cuts it up, and
 * WriteBytes puts a part into the folder from FreshScratchFolder. The parts are views into the
 * input and own nothing, so they must not outlive it.
 */
#include "support/fuzz_input.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace chimelog::fuzz {

namespace {

std::string g_scratch;

void RemoveScratch() {
    std::error_code ec;
    if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, ec);
}

}  // namespace

const std::string& FreshScratchFolder() {
    namespace fs = std::filesystem;
    if (g_scratch.empty()) {
        fs::path p = fs::temp_directory_path() / ("chimelog-fuzz-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(p, ec);
        // create_directories also returns false when the folder already exists, so leftovers that
        // remove_all could not delete stop the run here.
        if (!fs::create_directories(p, ec)) throw std::runtime_error("cannot create the scratch folder");
        g_scratch = p.string() + "/";
        // Registered once, on the first call; std::abort skips it, so a failed check leaves its
        // folder behind.
        std::atexit(RemoveScratch);
        return g_scratch;
    }
    for (const auto& entry : fs::directory_iterator(g_scratch)) fs::remove_all(entry.path());
    return g_scratch;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<std::string_view> SplitParts(const std::uint8_t* data, std::size_t size, std::size_t parts) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> out;
    // Stops one short of parts, so the last part keeps any further separators as plain bytes.
    while (out.size() + 1 < parts) {
        std::size_t at = rest.find(kPartSeparator);
        if (at == std::string_view::npos) break;
        out.push_back(rest.substr(0, at));
        rest.remove_prefix(at + kPartSeparator.size());
    }
    out.push_back(rest);
    // With parts 3 and no separator, this adds two empty views after the whole input.
    out.resize(parts);
    return out;
}

}  // namespace chimelog::fuzz
