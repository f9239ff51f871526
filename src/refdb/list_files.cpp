#include "refdb/list_files.h"

#include <filesystem>

#include "framework/platform.h"

namespace chimelog {

void ShowFileMessage(const std::string& path, const char* what) {
    if (fw::HasPlatform()) fw::MessageBoxOk(path + what);
}

std::string DataDirectoryOf(const std::string& dir) {
    std::error_code ec;
    std::filesystem::path p = dir.empty() ? std::filesystem::current_path(ec) : std::filesystem::absolute(dir, ec);
    std::string out = ec ? dir : p.lexically_normal().string();
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

std::string CurrentDataDirectory() { return DataDirectoryOf(""); }

}  // namespace chimelog
