// CliPlatform: the desktop as the command-line tool stands in for it. Message boxes
// go to standard error, one line each; file dialogs are answered from what the
// command's options chose; a modal dialog is cancelled (the commands call the book's
// operations directly, never through its dialogs); every window operation does nothing.
#pragma once

#include <deque>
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
    // The next queued path; with none left the dialog is cancelled.
    std::optional<std::string> FileDialog(const fw::FileDialogRequest& request) override;
    // Cancelled: nobody is there to fill it in.
    fw::DialogResult RunModalDialog(fw::Dialog& dialog) override;

    void QueueFile(const std::string& path) { m_files.push_back(path); }
    // With --force, a question (whether to replace a file) is answered Yes, without a
    // word; otherwise it is shown and declined.
    void SetForce(bool force) { m_force = force; }

private:
    fw::Platform* m_previous;
    std::deque<std::string> m_files;
    bool m_force = false;
};

}  // namespace chimelog::cli
