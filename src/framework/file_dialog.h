// What the program asks of the open and save file dialogs, and the reading of the
// filter texts it passes ("Name|*.a;*.b|Name|*.c||", spaces around each part ignored).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct FileDialogRequest {
    enum class Kind { Open, Save };
    enum Flags : unsigned {
        hideReadOnly = 0x1,
        fileMustExist = 0x2,
        overwritePrompt = 0x4,
        pathMustExist = 0x8,
    };

    Kind kind = Kind::Open;
    std::string title;        // empty: the platform's own "Open" or "Save As"
    std::string filter;       // as the program writes it; read with ParseFileFilter
    std::string defaultExt;   // added to a typed name without one; ignored when it holds a wildcard
    std::string initialName;  // the name proposed in the dialog
    unsigned flags = 0;
};

struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

std::vector<FileFilter> ParseFileFilter(std::string_view filter);

}  // namespace fw
