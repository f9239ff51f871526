#include "book/book_export.h"

#include <optional>
#include <vector>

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
#include "refdb/held_list_files.h"
#include "refdb/keyed_list.h"
#include "refdb/reference_lists.h"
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

namespace {

// Whether the format's text names entries of the lists, and whether it takes those
// names from the export's cache.
bool NamesFromLists(std::uint16_t code) {
    return code != kExportSgmlKeys && code != kExportPealTable && code != kExportRingerTable &&
           code != kExportExtrasTable;
}
bool NamesFromCache(std::uint16_t code) {
    return code == kExportRw || code == kExportQuarterPeal || code == kExportAscy || code == kExportGuild ||
           code == kExportHtml;
}

// Asks the memory ahead for what a peal's text reads far from the peal itself: the
// slots of the names it writes, spread over the whole lists. Kinds the export has not
// asked for have no slots yet and cost nothing.
void FetchNamesAhead(const CPeal& peal, ExportNames& names) {
    for (ItemKey ringer : peal.m_ringers) names.Prefetch(ExportNames::kPersonName, ringer);
    for (ItemKey person : {peal.m_nConductor, peal.m_nComposer, peal.m_nArranger})
        names.Prefetch(ExportNames::kPersonName, person);
    for (ExportNames::Kind kind :
         {ExportNames::kTowerHeading, ExportNames::kTowerDedication, ExportNames::kTowerPlace})
        names.Prefetch(kind, peal.m_nTower);
    names.Prefetch(ExportNames::kMethodTitle, peal.m_nMethod);
    names.Prefetch(ExportNames::kCompositionLine, peal.m_nComposition);
    names.Prefetch(ExportNames::kCompositionName, peal.m_nComposition);
}

// The arrays of the peal's texts (footnotes, notes, bell labels...), then the texts
// themselves where they are not held in their arrays.
void FetchTextArraysAhead(const CPeal& peal) {
    for (const PealTexts::Texts& texts : peal.m_texts)
        if (!texts.empty()) FetchAhead(texts.data());
}
void FetchTextsAhead(const CPeal& peal) {
    for (const PealTexts::Texts& texts : peal.m_texts)
        for (const std::string& text : texts) FetchAhead(text.data());
}

// The peal itself: its numbers, and where its ringers and texts are.
void FetchPealAhead(const CPeal& peal) {
    FetchAhead(&peal);
    FetchAhead(&peal.m_texts);
}

// What the peal's fields point at: its ringers' keys (which FetchNamesAhead reads) and
// where its texts are held.
void FetchPealArraysAhead(const CPeal& peal) {
    if (!peal.m_ringers.empty()) FetchAhead(peal.m_ringers.data());
    if (const void* texts = peal.m_texts.Storage()) FetchAhead(texts);
}

}  // namespace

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
        // The lists the export names its peals from: a list whose files cannot be held still
        // answers, opening them for each lookup (and failing there as it would have).
        std::optional<HeldListFiles> held;
        if (NamesFromLists(code))
            held.emplace(&lists, std::initializer_list<ListId>{ListId::Assocs, ListId::Counts, ListId::Saints,
                                                               ListId::Towers, ListId::Persons,
                                                               ListId::Methods, ListId::Comps});
        ExportNames names(lists, ExportNames::kWholeBook);
        std::string text;
        text.reserve(kBlock + kBlock / 4);
        text += ExportHeader(code);
        // While a peal is written the memory brings what the next ones need, in steps, each
        // reading what the step before fetched: a later peal, then what it points at, then
        // its texts' arrays, then the next one's names and texts.
        constexpr std::size_t kFar = 8, kNear = 4;
        const bool fetchNames = NamesFromCache(code);
        const bool fetchTexts = code != kExportPealTable && code != kExportRingerTable;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (i + kFar < nodes.size())
                if (const CPeal* later = book.PealOf(nodes[i + kFar])) FetchPealAhead(*later);
            if (i + kNear < nodes.size())
                if (const CPeal* later = book.PealOf(nodes[i + kNear])) FetchPealArraysAhead(*later);
            if (fetchTexts && i + 2 < nodes.size())
                if (const CPeal* later = book.PealOf(nodes[i + 2])) FetchTextArraysAhead(*later);
            if (i + 1 < nodes.size())
                if (const CPeal* next = book.PealOf(nodes[i + 1])) {
                    if (fetchNames) FetchNamesAhead(*next, names);
                    if (fetchTexts) FetchTextsAhead(*next);
                }
            if (const CPeal* peal = book.PealOf(nodes[i])) AppendExportPealText(text, code, *peal, names);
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
