#include "peals/peal_file.h"

namespace chimelog {

bool IsOldLayoutPath(std::string_view path) {
    return !path.empty() && path.back() == '0';
}

std::string CurrentLayoutPath(std::string path) {
    if (IsOldLayoutPath(path)) path.back() = '3';
    return path;
}

std::size_t ReadPealFile(fw::Archive& ar, bool oldLayout,
                         const std::function<void(std::unique_ptr<CPeal>)>& sink) {
    std::size_t count = 0;
    for (;;) {
        auto peal = std::make_unique<CPeal>();
        try {
            peal->Exchange(ar, oldLayout);
        } catch (const fw::EndOfFileException&) {
            return count;
        }
        ++count;
        sink(std::move(peal));
    }
}

}  // namespace chimelog
