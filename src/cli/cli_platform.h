// CliPlatform: the desktop as the command-line tool stands in for it. Message boxes
// go to standard error, one line each, and a question is declined (what --force allows
// the commands tell the book's operations beforehand); a file dialog or a modal dialog is cancelled (the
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

private:
    fw::Platform* m_previous;
};

}  // namespace chimelog::cli
