#include "book/book_export.h"

#include "formats/html_style.h"
#include "formats/list_line.h"
#include "formats/peal_tables.h"
#include "formats/performance_xml.h"
#include "formats/prose_style.h"
#include "formats/rw_style.h"
#include "formats/sgml_export.h"
#include "framework/atomic_file.h"
#include "framework/progress.h"
#include "framework/standard_messages.h"
#include "framework/wait_cursor.h"
#include "resources/command_ids.h"
#include "text/stored_form.h"

namespace chimelog {

const std::array<ExportFormat, kExportFormatCount>& ExportFormats() {
    static const std::array<ExportFormat, kExportFormatCount> formats = {{
        {kExportLine, ID_FORMAT_LINE, "&Line", "prn"},
        {kExportSgmlShort, ID_FORMAT_SGML_SHORT, "SGML (&Short)", "sgm"},
        {kExportRw, ID_FORMAT_RW, "R&W", "prn"},
        {kExportQuarterPeal, ID_FORMAT_QUARTER, "&Quarter Peal", nullptr},
        {kExportAscy, ID_FORMAT_ASCY, "&ASCY", "prn"},
        {kExportGuild, ID_FORMAT_GUILD, "&Guild", "prn"},
        {kExportHtml, ID_FORMAT_HTML, "&HTML", "htm"},
        {kExportSgmlMain, ID_FORMAT_SGML_MAIN, "SGML (&Main)", "sgm"},
        {kExportSgmlKeys, ID_FORMAT_SGML_KEYS, "SGML (&Keys)", "prn"},
        {kExportPealTable, ID_FORMAT_PEAL_TABLE, "Peal &Table", "csv"},
        {kExportRingerTable, ID_FORMAT_RINGER_TABLE, "&Ringer Table", "csv"},
        {kExportExtrasTable, ID_FORMAT_EXTRAS_TABLE, "E&xtras Table", "csv"},
        {kExportPerformanceXml, ID_FORMAT_PERFORMANCE_XML, "&Performance XML", "xml"},
    }};
    return formats;
}

const ExportFormat* ExportFormatOfCommand(int command) {
    for (const ExportFormat& format : ExportFormats())
        if (format.command == command) return &format;
    return nullptr;
}

void ExportChoice::Choose(std::uint16_t code) {
    if (code >= kExportFormatCount) return;
    m_nExportFormat = code;
    if (const char* extension = ExportFormats()[code].extension) m_strExportExt = extension;
}

std::string ExportChoice::ExportMenuText() const { return "&Export (" + m_strExportExt + ")"; }

std::string ProposedExportName(const std::string& bookPath, const std::string& extension) {
    std::string name = "export.";
    if (!bookPath.empty()) {
        std::size_t slash = bookPath.find_last_of("/\\");
        name = slash == std::string::npos ? bookPath : bookPath.substr(slash + 1);
    }
    std::size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    return name + "." + extension;
}

fw::FileDialogRequest ExportFileRequest(const std::string& bookPath, const std::string& extension) {
    fw::FileDialogRequest request;
    request.kind = fw::FileDialogRequest::Kind::Save;
    request.initialName = ProposedExportName(bookPath, extension);
    request.defaultExt = "*." + extension;
    request.filter = "(*." + extension + ")|*." + extension + "|(*.*)|*.*||";
    request.flags = fw::FileDialogRequest::hideReadOnly | fw::FileDialogRequest::overwritePrompt;
    return request;
}

std::string ExportHeader(std::uint16_t code) {
    switch (code) {
        case kExportPealTable: return kPealTableHeader;
        case kExportRingerTable: return kRingerTableHeader;
        case kExportExtrasTable: return kExtrasTableHeader;
        case kExportPerformanceXml: return PerformanceXmlHeader();
        default: return {};
    }
}

std::string ExportFooter(std::uint16_t code) {
    return code == kExportPerformanceXml ? PerformanceXmlFooter() : std::string();
}

std::string ExportPealText(std::uint16_t code, const CPeal& peal) {
    static const std::string kLineEnd = "\r\n";
    switch (code) {
        case kExportLine: return ListLineText(peal, true) + kLineEnd;
        // The SGML kinds carry characters beyond ASCII as the peal file does, which their import reads back.
        case kExportSgmlShort: return EncodeStoredText(SgmlShortText(peal)) + kLineEnd;
        case kExportRw: return RwStyleText(peal, false, true) + kLineEnd;
        case kExportQuarterPeal: return QuarterPealText(peal) + kLineEnd;
        case kExportAscy: return ProseStyleText(peal) + kLineEnd;
        case kExportGuild: return RwStyleText(peal, true, false) + kLineEnd;
        case kExportHtml: return HtmlStyleText(peal) + kLineEnd;
        case kExportSgmlMain: return EncodeStoredText(SgmlMainText(peal)) + kLineEnd;
        case kExportSgmlKeys: return EncodeStoredText(SgmlKeysText(peal)) + kLineEnd;
        case kExportPealTable: return PealTableRow(peal);
        case kExportRingerTable: return RingerTableRows(peal);
        case kExportExtrasTable: return ExtrasTableRows(peal);
        case kExportPerformanceXml: return PerformanceXmlText(peal);
        default: return {};
    }
}

bool ExportPeals(const PealBuffers& book, std::uint16_t code, const std::string& path) {
    fw::WaitCursor wait;
    fw::AtomicFile file;
    if (!file.Open(path)) return false;
    std::vector<NodeNumber> nodes = book.BufferNodes(book.m_nBuffer);
    fw::Progress progress("Exporting", static_cast<long long>(nodes.size()));
    try {
        std::string text = ExportHeader(code);
        for (NodeNumber node : nodes) {
            if (const CPeal* peal = book.PealOf(node)) text += ExportPealText(code, *peal);
            // Written in pieces, so that a large book is never held as one text.
            if (text.size() >= 64 * 1024) {
                file.Write(text.data(), text.size());
                text.clear();
            }
            progress.Step();
        }
        text += ExportFooter(code);
        file.Write(text.data(), text.size());
        file.Commit();
    } catch (const fw::FileException& e) {
        // A list that could not be read names its file; the output's own failure is the
        // caller's to tell.
        fw::ShowFileErrorIfForUser(e);
        file.Abandon();
        return false;
    }
    return true;
}

}  // namespace chimelog
