/*
 * Judges from the outside whether a list's files can be opened together, without reading their
 * records. CheckListFiles gets both lengths from ReadableLength, where -1 stands for an absent
 * file, and decides from those two numbers and the presence of the older pair. A refusal leaves as
 * a file exception that carries the path concerned.
 */
#include "refdb/list_files.h"

#include <algorithm>
#include <filesystem>

#include "framework/file.h"

namespace chimelog {

namespace {

// A data file made new holds three zero bytes and a compacted one starts with one:
// neither holds a record.
constexpr std::int64_t kEmptyDataLength = 3;
constexpr std::uint64_t kIndexEntriesAlwaysPlausible = std::uint64_t{1} << 20;
constexpr std::uint64_t kPlausibleIndexEntriesPerByte = 8;
constexpr std::int64_t kIndexEntryBytes = 24;

[[noreturn]] void Refuse(const std::string& text, fw::FileException::Cause cause, const std::string& path) {
    throw fw::FileException::Refused(cause, path, text);
}

// The file's length when it is there, -1 when it is not; a file that is there but
// cannot be read is refused.
std::int64_t ReadableLength(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw fw::FileException::NotRead(fw::FileException::Cause::IsAFolder, path);
    // symlink_status does not follow a link, so a link to nothing counts as present here and is
    // sorted out by the failed open below.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return -1;
    fw::File file;
    fw::FileException::Cause cause = fw::FileException::Cause::Generic;
    // An open failure thrown in here is caught by the handler below, so open and read failures
    // both come out through ReadFailure.
    try {
        if (!file.Open(path, fw::File::modeRead, &cause)) {
            if (cause == fw::FileException::Cause::FileNotFound) return -1;  // a link to nothing
            throw fw::FileException(cause, path);
        }
        char first[kIndexEntryBytes];
        // The bytes are discarded: the read is only there to make an unreadable file fail now.
        file.Read(first, sizeof first);
        return file.GetLength();
    } catch (const fw::FileException& e) {
        throw ReadFailure(e.GetCause(), path);
    }
}

}  // namespace

fw::FileException ReadFailure(fw::FileException::Cause cause, const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) cause = fw::FileException::Cause::IsAFolder;
    return fw::FileException::NotRead(cause, path);
}

std::string DataDirectoryOf(const std::string& dir) {
    std::error_code ec;
    std::filesystem::path p =
        dir.empty() ? std::filesystem::current_path(ec) : std::filesystem::absolute(dir, ec);
    // The path is normalised as text, so links are not resolved: /a/b/../c becomes /a/c/. If it
    // cannot be made absolute, the directory is kept as given.
    std::string out = ec ? dir : p.lexically_normal().string();
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

std::uint64_t MaxPlausibleIndexEntries(std::int64_t dataLength) {
    std::uint64_t bytes = dataLength > 0 ? static_cast<std::uint64_t>(dataLength) : 0;
    // The floor of 1048576 entries holds up to 131072 data bytes; 200000 bytes allow 1600000.
    return std::max(kIndexEntriesAlwaysPlausible, bytes * kPlausibleIndexEntriesPerByte);
}

void CheckListFiles(const ListFilePaths& paths, bool canConvert) {
    using Cause = fw::FileException::Cause;
    const std::int64_t data = ReadableLength(paths.data);
    const std::int64_t index = ReadableLength(paths.index);
    if (index >= 0 && data < 0)
        Refuse(paths.data + fw::kNotFound + ": the list is not opened without it (its index " + paths.index +
                   " is there)",
               Cause::FileNotFound, paths.data);
    if (index < 0) {
        const bool older = fw::File::Exists(paths.olderIndex) && fw::File::Exists(paths.olderData);
        if (older && !canConvert)
            Refuse(paths.olderIndex + " is of the older form, which only a program that may write converts",
                   Cause::AccessDenied, paths.olderIndex);
        // An absent data file has length -1 and passes too, so a list with neither file is
        // accepted as new.
        if (data > kEmptyDataLength && !older)
            Refuse(paths.index + fw::kNotFound + ": the list is not opened without it (its data file " +
                       paths.data + " holds records)",
                   Cause::FileNotFound, paths.index);
        return;
    }
    // Both files exist from here on. The division drops a partial last entry: 50 bytes count as 2
    // entries.
    const std::uint64_t entries = static_cast<std::uint64_t>(index / kIndexEntryBytes);
    if (entries > MaxPlausibleIndexEntries(data))
        Refuse(paths.index + " claims " + std::to_string(entries) + " keys, more than its data file " +
                   paths.data + " can hold: the index is damaged",
               Cause::Damaged, paths.index);
}

void RemoveStaleSaveFiles(const std::string& newPath, const std::string& ndxPath) {
    for (const std::string& path : {newPath, ndxPath}) {
        // The try is inside the loop so that a failure on the first path does not keep the second
        // from being removed.
        try {
            fw::File::Remove(path);
        } catch (const fw::FileException&) {
            // What cannot be removed is removed by the next full save, which writes it anew.
        }
    }
}

}  // namespace chimelog
