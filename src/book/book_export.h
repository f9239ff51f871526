// The peal book's Export: the twelve formats with their commands and file
// extensions, the text each writes for a peal, the file name proposed, and the
// writing of the current buffer's peals into a file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "book/peal_buffers.h"
#include "formats/export_names.h"
#include "framework/file_dialog.h"

namespace chimelog {

// The export formats by code; the book keeps the chosen code. Codes are kept from
// one choice to the next: never renumber.
enum ExportFormatCode : std::uint16_t {
    kExportLine,
    kExportSgmlShort,
    kExportRw,
    kExportQuarterPeal,
    kExportAscy,
    kExportGuild,
    kExportHtml,
    kExportSgmlMain,
    kExportSgmlKeys,
    kExportPealTable,
    kExportRingerTable,
    kExportExtrasTable,
    kExportPerformanceXml,
};
constexpr std::size_t kExportFormatCount = 13;

struct ExportFormat {
    std::uint16_t code;
    int command;            // the Export Format menu's command
    const char* menuText;   // "&Line"
    const char* extension;  // nullptr: the extension offered stays as it was
};

// In the order of their codes.
const std::array<ExportFormat, kExportFormatCount>& ExportFormats();
// The format a menu command chooses; nullptr for any other command.
const ExportFormat* ExportFormatOfCommand(int command);

// The book's choice of format and the file extension that Export offers.
struct ExportChoice {
    std::uint16_t m_nExportFormat = kExportLine;
    std::string m_strExportExt = "prn";

    // The format of the code, and its extension (the Quarter Peal keeps the one before).
    void Choose(std::uint16_t code);
    // "&Export (prn)".
    std::string ExportMenuText() const;
};

// The file name of the book's path with everything from its first "." replaced by
// "." and the extension: "1997.cg3" gives "1997.sgm"; a book with no path gives
// "export." and the extension.
std::string ProposedExportName(const std::string& bookPath, const std::string& extension);
// The save dialog that Export opens: that name, the extension, overwrite prompt.
fw::FileDialogRequest ExportFileRequest(const std::string& bookPath, const std::string& extension);

// What goes before the peals: a table's header, or nothing for the text formats.
std::string ExportHeader(std::uint16_t code);
// What comes after the peals: the closing of the XML's root, else nothing.
std::string ExportFooter(std::uint16_t code);
// What one peal adds: its text and CR LF for the text formats, its rows for the
// tables, named from the lists. Empty for a code that is no format.
std::string ExportPealText(const ReferenceLists& lists, std::uint16_t code, const CPeal& peal);
// The same text added to out, taking names from the export's cache.
void AppendExportPealText(std::string& out, std::uint16_t code, const CPeal& peal, ExportNames& names);

// Writes the header and the peals of the book's current buffer, in peal order, named
// from the lists the book's peals name, as a whole new file in place of any old one,
// with the wait cursor and the progress shown. False when the file cannot be written:
// the old file then stays as it was.
bool ExportPeals(const ReferenceLists& lists, const PealBuffers& book, std::uint16_t code,
                 const std::string& path);

}  // namespace chimelog
