#include "refdb/list_import.h"

#include <filesystem>

#include "framework/archive.h"
#include "framework/file.h"
#include "framework/platform.h"
#include "framework/wait_cursor.h"
#include "refdb/list_files.h"
#include "text/element_reader.h"

namespace chimelog {

ListImportResult ImportListSgmlFile(KeyedList& list, const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        fw::AppMessageBox(path + kImportIsAFolder, fw::MessageBoxButtons::Ok, fw::MessageBoxIcon::Exclamation);
        return ListImportResult::Refused;
    }
    fw::File file;
    if (!file.Open(path, fw::File::modeRead)) return ListImportResult::NotFound;
    fw::WaitCursor wait;
    fw::Archive in(file, fw::Archive::load);
    ElementReader reader(in);
    if (!list.ImportSgml(reader)) {
        fw::AppMessageBox(path + " is not an SGML file of the list's entries: nothing was imported.",
                          fw::MessageBoxButtons::Ok, fw::MessageBoxIcon::Exclamation);
        return ListImportResult::Refused;
    }
    return ListImportResult::Imported;
}

void ImportListSgml(KeyedList& list) {
    if (!list.CanImport()) return;
    fw::FileDialogRequest request;
    request.kind = fw::FileDialogRequest::Kind::Open;
    request.filter = "SGML Files (*.sgm)|*.sgm||";
    request.defaultExt = "*.sgm";
    request.initialName = "data.sgm";
    request.flags = fw::FileDialogRequest::hideReadOnly;
    std::optional<std::string> path = fw::GetPlatform().FileDialog(request);
    if (path) ImportListSgmlFile(list, *path);
}

}  // namespace chimelog
