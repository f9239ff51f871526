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

std::string ExportChoice::ExportMenuText() const {
    return "&Export (" + m_strExportExt + ")";
}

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
        case kExportPealTable:
            return kPealTableHeader;
        case kExportRingerTable:
            return kRingerTableHeader;
        case kExportExtrasTable:
            return kExtrasTableHeader;
        case kExportPerformanceXml:
            return PerformanceXmlHeader();
        default:
            return {};
    }
}

std::string ExportFooter(std::uint16_t code) {
    return code == kExportPerformanceXml ? PerformanceXmlFooter() : std::string();
}

std::string ExportPealText(const ReferenceLists& lists, std::uint16_t code, const CPeal& peal) {
    ExportNames names(lists);
    std::string text;
    AppendExportPealText(text, code, peal, names);
    return text;
}

void AppendExportPealText(std::string& out, std::uint16_t code, const CPeal& peal, ExportNames& names) {
    static constexpr const char* kLineEnd = "\r\n";
    const ReferenceLists& lists = names.NamedFrom();
    switch (code) {
        case kExportLine:
            out += ListLineText(lists, peal, true);
            break;
        // The SGML kinds carry characters beyond ASCII as the peal file does, which their import reads back.
        case kExportSgmlShort:
            out += EncodeStoredText(SgmlShortText(lists, peal));
            break;
        case kExportRw:
            AppendRwStyleText(out, peal, false, true, names);
            break;
        case kExportQuarterPeal:
            AppendQuarterPealText(out, peal, names);
            break;
        case kExportAscy:
            AppendProseStyleText(out, peal, names);
            break;
        case kExportGuild:
            AppendRwStyleText(out, peal, true, false, names);
            break;
        case kExportHtml:
            AppendHtmlStyleText(out, peal, names);
            break;
        case kExportSgmlMain:
            out += EncodeStoredText(SgmlMainText(lists, peal));
            break;
        case kExportSgmlKeys:
            out += EncodeStoredText(SgmlKeysText(peal));
            break;
        case kExportPealTable:
            AppendPealTableRow(out, peal);
            return;
        case kExportRingerTable:
            AppendRingerTableRows(out, peal);
            return;
        case kExportExtrasTable:
            AppendExtrasTableRows(out, peal);
            return;
        case kExportPerformanceXml:
            out += PerformanceXmlText(lists, peal);
            return;
        default:
            return;
    }
    out += kLineEnd;
}

bool ExportPeals(const ReferenceLists& lists, const PealBuffers& book, std::uint16_t code,
                 const std::string& path) {
    // Written in blocks of about this size, so that a large book is never held as one text.
    constexpr std::size_t kBlock = 1 << 20;
    fw::WaitCursor wait;
    fw::AtomicFile file;
    if (!file.Open(path)) return false;
    std::vector<NodeNumber> nodes = book.BufferNodes(book.m_nBuffer);
    fw::Progress progress("Exporting", static_cast<long long>(nodes.size()));
    try {
        ExportNames names(lists, ExportNames::kWholeBook);
        std::string text;
        text.reserve(kBlock + kBlock / 4);
        text += ExportHeader(code);
        for (NodeNumber node : nodes) {
            if (const CPeal* peal = book.PealOf(node)) AppendExportPealText(text, code, *peal, names);
            if (text.size() >= kBlock) {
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
