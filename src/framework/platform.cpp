/*
 * Holds the platform pointer and the program's name for the whole run, and captions message boxes
 * with that name.
 */
#include "framework/platform.h"

#include <stdexcept>

namespace fw {

namespace {
Platform* g_platform = nullptr;

std::string& AppName() {
    static std::string name = "Chimelog";
    return name;
}
}  // namespace

Platform& GetPlatform() {
    // Message boxes need a platform and throw here without one; callers that can do without ask
    // HasPlatform first.
    if (!g_platform) throw std::logic_error("no platform set");
    return *g_platform;
}

// Stores the pointer without taking ownership, so the platform must outlive its use; null removes
// it.
void SetPlatform(Platform* platform) {
    g_platform = platform;
}

bool HasPlatform() {
    return g_platform != nullptr;
}

const std::string& GetAppName() {
    return AppName();
}

void SetAppName(const std::string& name) {
    AppName() = name;
}

void MessageBoxOk(const std::string& text) {
    GetPlatform().MessageBox(text, GetAppName(), MessageBoxButtons::Ok, MessageBoxIcon::Information);
}

void ShowStatusMessage(const std::string& text) {
    if (HasPlatform()) GetPlatform().SetStatusText(text);
}

DialogResult AppMessageBox(const std::string& text, MessageBoxButtons buttons, MessageBoxIcon icon) {
    return GetPlatform().MessageBox(text, GetAppName(), buttons, icon);
}

}  // namespace fw
