// The one interface between the program and the desktop. The Qt front end
// implements it; tests use a scripted implementation.
#pragma once

#include <string>

namespace fw {

enum class MessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageBoxIcon { None, Information, Exclamation, Question, Stop };
enum class DialogResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class Platform {
public:
    virtual ~Platform() = default;

    virtual DialogResult MessageBox(const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                                    MessageBoxIcon icon) = 0;

    enum class ClipboardResult { Ok, CannotAllocate, CannotOpen };
    // Hands a plain text to the clipboard; the text holds no terminating zero.
    virtual ClipboardResult SetClipboardText(const std::string& text) = 0;
};

// The platform of this run: set once at start-up (or by a test), reached through here.
Platform& GetPlatform();
void SetPlatform(Platform* platform);
bool HasPlatform();

// An information box with an OK button, captioned with the program's name.
void MessageBoxOk(const std::string& text);

}  // namespace fw
