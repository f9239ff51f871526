// CliPlatform: the desktop as the command-line tool stands in for it. Message boxes
// go to standard error, one line each; a file dialog or a modal dialog is cancelled (the
// commands call the book's operations directly with the names and answers their options
// give, never through its dialogs); every window operation does nothing.
#pragma once

#include <optional>
#include <string>

#include "framework/platform.h"

namespace chimelog::cli {

class CliPlatform : public fw::Platform {
public:
    // Installs itself as the platform; the destructor puts the one before back.
    CliPlatform();
    ~CliPlatform() override;
    CliPlatform(const CliPlatform&) = delete;
    CliPlatform& operator=(const CliPlatform&) = delete;

    fw::DialogResult MessageBox(const std::string& text, const std::string& caption,
                                fw::MessageBoxButtons buttons, fw::MessageBoxIcon icon) override;
    ClipboardResult SetClipboardText(const std::string& text) override;
    // Cancelled: nobody is there to choose a file.
    std::optional<std::string> FileDialog(const fw::FileDialogRequest& request) override;
    // Cancelled: nobody is there to fill it in.
    fw::DialogResult RunModalDialog(fw::Dialog& dialog) override;

    // With --force, a question (whether to replace a file) is answered Yes, without a
    // word; otherwise it is shown and declined.
    void SetForce(bool force) { m_force = force; }

private:
    fw::Platform* m_previous;
    bool m_force = false;
};

}  // namespace chimelog::cli
