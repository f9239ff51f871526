// RecordingPlatform: a platform that keeps the text of every message box (answered
// OK) and every file dialog asked for, and answers file dialogs with ChosenFile.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/platform.h"

namespace fw::test {

class RecordingPlatform : public Platform {
public:
    DialogResult MessageBox(const std::string& text, const std::string&, MessageBoxButtons,
                            MessageBoxIcon) override {
        Messages.push_back(text);
        return DialogResult::Ok;
    }
    ClipboardResult SetClipboardText(const std::string&) override { return ClipboardResult::Ok; }
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override {
        Requests.push_back(request);
        return ChosenFile;
    }

    std::vector<std::string> Messages;
    std::vector<FileDialogRequest> Requests;
    std::optional<std::string> ChosenFile;
};

}  // namespace fw::test
