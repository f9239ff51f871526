#include "refdb/list_export.h"

#include <sstream>

#include "framework/archive.h"
#include "framework/file.h"
#include "framework/wait_cursor.h"
#include "refdb/list_files.h"
#include "refdb/tagged_field.h"
#include "text/stored_form.h"

namespace chimelog {

namespace {

// The output is written beside its target and renamed over it when whole, so a write
// that fails or is cut short leaves the previous output as it was. Each of these
// throws NotCreated when the output cannot be created or put in place.
void CreateOutput(fw::AtomicFile& file, const std::string& path) {
    fw::FileException::Cause cause = fw::FileException::Cause::Generic;
    if (!file.Open(path, &cause)) throw fw::FileException::NotCreated(cause, path);
}

void CommitOutput(fw::AtomicFile& file, const std::string& path) {
    try {
        file.Commit();
    } catch (const fw::FileException& e) {
        throw fw::FileException::NotCreated(e.GetCause(), path);
    }
}

}  // namespace

std::vector<ItemKey> StoredKeys(KeyedList& list) {
    std::vector<ItemKey> keys;
    const ItemKey places = list.KeyPlaceCount();
    // Links at or beyond the key-place count belong to a damaged index and are not followed.
    ItemKey last = list.Root() < places ? list.Root() : 0;
    for (ItemKey key = 1; key <= last; ++key) {
        const IndexEntry& entry = list.GetEntry(key);
        for (ItemKey link : {entry.Left, entry.Right})
            if (link > last && link < places) last = link;
        if (entry.Offset != 0) keys.push_back(key);
    }
    return keys;
}

void WriteListSgml(KeyedList& list) {
    fw::AtomicFile output;
    WriteListSgml(list, output);
}

void WriteListSgml(KeyedList& list, fw::AtomicFile& output) {
    fw::WaitCursor wait;
    list.FlushList();
    const std::string dataPath = list.DataPath();
    fw::File data;
    fw::FileException::Cause cause = fw::FileException::Cause::Generic;
    if (!data.Open(dataPath, fw::File::modeRead, &cause)) throw ReadFailure(cause, dataPath);
    const std::int64_t end = data.GetLength();
    const std::string path = list.FilePath("sgm");
    CreateOutput(output, path);
    fw::Archive in(data, fw::Archive::load);
    fw::Archive out(output, fw::Archive::store);
    TaggedFieldReader reader(in);
    try {
        for (ItemKey key : StoredKeys(list)) {
            std::int32_t offset = list.GetEntry(key).Offset;
            if (offset <= 0 || offset >= end) continue;
            in.Seek(offset);
            std::string line = "<k>" + std::to_string(key);
            Field field;
            while (reader.Next(field)) {
                if (field.Letter == kKeyFieldLetter) continue;
                if (field.Type <= 2) {
                    if (field.Long != 0)
                        line += std::string("<") + field.Letter + ">" + std::to_string(field.Long);
                } else if (field.Type == 3) {
                    if (!field.Text.empty())
                        line += std::string("<") + field.Letter + ">\"" + EncodeStoredText(field.Text) + "\"";
                }
            }
            line += "\r\n";
            out.WriteText(line);
        }
    } catch (const fw::EndOfFileException&) {
        // The lines of the records before the cut are kept.
        out.Close();
        CommitOutput(output, path);
        throw;
    }
    out.Close();
    CommitOutput(output, path);
}

void WriteListCsv(KeyedList& list) {
    fw::AtomicFile output;
    WriteListCsv(list, output);
}

void WriteListCsv(KeyedList& list, fw::AtomicFile& output) {
    fw::WaitCursor wait;
    list.FlushList();
    std::vector<ItemKey> keys = StoredKeys(list);
    const std::string path = list.FilePath("csv");
    CreateOutput(output, path);
    fw::Archive out(output, fw::Archive::store);
    out.WriteText(list.CsvHeader() + "\n");
    std::ostringstream rows;
    for (ItemKey key : keys) {
        if (const ListItem* item = list.GetItem(key)) item->WriteCsvRow(rows);
        // Handed on in pieces so that a long list is never held whole as text.
        if (rows.tellp() > 64 * 1024) {
            out.WriteText(rows.str());
            rows.str({});
        }
    }
    out.WriteText(rows.str());
    out.Close();
    CommitOutput(output, path);
}

}  // namespace chimelog
