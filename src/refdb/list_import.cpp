/*
 * Imports entries into a list from an SGML file, named by the caller or picked in a file dialog.
 * The dialog path ends in ImportListSgmlFile, which feeds the file through an archive and an
 * element reader to the list's ImportSgml and returns the outcome as a value.
 */
#include "refdb/list_import.h"

#include <filesystem>

#include "framework/archive.h"
#include "framework/file.h"
#include "framework/platform.h"  // the file dialog
#include "framework/wait_cursor.h"
#include "refdb/list_files.h"
#include "text/element_reader.h"

namespace chimelog {

ListImport ImportListSgmlFile(KeyedList& list, const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return {ListImportResult::Refused, path + kImportIsAFolder};
    fw::File file;
    // Whatever the reason the open fails, the result is NotFound without a text.
    if (!file.Open(path, fw::File::modeRead)) return {ListImportResult::NotFound, {}};
    fw::WaitCursor wait;
    fw::Archive in(file, fw::Archive::load);
    ElementReader reader(in);
    if (!list.ImportSgml(reader))
        return {ListImportResult::Refused,
                path + " is not an SGML file of the list's entries: nothing was imported."};
    return {ListImportResult::Imported, {}};
}

std::optional<ListImport> ImportListSgml(KeyedList& list) {
    // Asked before the dialog is shown; an empty result means that no file was tried.
    if (!list.CanImport()) return std::nullopt;
    fw::FileDialogRequest request;
    request.kind = fw::FileDialogRequest::Kind::Open;
    request.filter = "SGML Files (*.sgm)|*.sgm||";
    request.defaultExt = "*.sgm";
    request.initialName = "data.sgm";
    request.flags = fw::FileDialogRequest::hideReadOnly;
    std::optional<std::string> path = fw::GetPlatform().FileDialog(request);
    if (!path) return std::nullopt;
    return ImportListSgmlFile(list, *path);
}

}  // namespace chimelog
