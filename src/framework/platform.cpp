#include "framework/platform.h"

#include <stdexcept>

namespace fw {

namespace {
Platform* g_platform = nullptr;
}

Platform& GetPlatform() {
    if (!g_platform) throw std::logic_error("no platform set");
    return *g_platform;
}

void SetPlatform(Platform* platform) { g_platform = platform; }

bool HasPlatform() { return g_platform != nullptr; }

void MessageBoxOk(const std::string& text) {
    GetPlatform().MessageBox(text, "Chimelog", MessageBoxButtons::Ok, MessageBoxIcon::Information);
}

}  // namespace fw
