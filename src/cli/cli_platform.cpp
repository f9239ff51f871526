/*
 * Answers the framework's requests for a user when there is none, by writing messages to standard
 * error and declining or cancelling the rest. Constructing the object makes it the current
 * platform and destroying it restores the earlier one, so nested instances must end in reverse
 * order.
 */
#include "cli/cli_platform.h"

#include <iostream>

#include "framework/dialog.h"
#include "framework/standard_commands.h"

namespace chimelog::cli {

// HasPlatform is asked first; with no platform set, null is remembered and later restored.
CliPlatform::CliPlatform() : m_previous(fw::HasPlatform() ? &fw::GetPlatform() : nullptr) {
    fw::SetPlatform(this);
}

CliPlatform::~CliPlatform() {
    fw::SetPlatform(m_previous);
}

fw::DialogResult CliPlatform::MessageBox(const std::string& text, const std::string&,
                                         fw::MessageBoxButtons buttons, fw::MessageBoxIcon) {
    std::cerr << text << '\n';
    // Nobody is there to answer a question: it is declined.
    switch (buttons) {
        case fw::MessageBoxButtons::Ok:
            return fw::DialogResult::Ok;
        case fw::MessageBoxButtons::OkCancel:
            return fw::DialogResult::Cancel;
        default:
            return fw::DialogResult::No;
    }
}

fw::Platform::ClipboardResult CliPlatform::SetClipboardText(const std::string&) {
    return ClipboardResult::CannotOpen;
}

std::optional<std::string> CliPlatform::FileDialog(const fw::FileDialogRequest&) {
    return std::nullopt;
}

fw::DialogResult CliPlatform::RunModalDialog(fw::Dialog& dialog) {
    // A dialog that has already ended keeps its own result.
    if (!dialog.IsEnded()) dialog.ClickControl(fw::IDCANCEL);
    return dialog.GetResult();
}

}  // namespace chimelog::cli
