#include "book/book_import.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include <map>
#include <unordered_map>

#include "formats/merge_peal.h"
#include "formats/performance_xml.h"
#include "formats/quorvin_import.h"
#include "formats/sgml_import.h"
#include "formats/zelvor_import.h"
#include "framework/archive.h"
#include "framework/atomic_file.h"
#include "framework/file.h"
#include "framework/platform.h"
#include "framework/progress.h"
#include "framework/wait_cursor.h"
#include "items/list_search.h"
#include "items/person_list.h"
#include "refdb/held_list_files.h"
#include "refdb/list_files.h"
#include "refdb/reference_lists.h"
#include "resources/command_ids.h"
#include "text/compare_text.h"
#include "text/element_reader.h"

namespace chimelog {

const std::array<ImportCommand, 6>& ImportCommands() {
    static const std::array<ImportCommand, 6> commands = {{
        {ID_IMPORT_NEW_SGML, kImportNewSgml, "sgm", "1997.sgm", "Peal Files (*.sgm)|*.sgm||"},
        {ID_IMPORT_OLD_SGML, kImportOldSgml, "pea", "1997.pea", "Peal Files (*.pea)|*.pea||"},
        {ID_IMPORT_ZELVOR, kImportZelvor, "zpf", "all.zpf", "Zelvor Files (*.zpf)|*.zpf||"},
        {ID_IMPORT_QUORVIN, kImportQuorvin, "plf", "peals.plf", "Quorvin Files (*.plf)|*.plf||"},
        {ID_IMPORT_CHECK_SGML, kImportCheckSgml, "pea", "1997.pea", "Peal Files (*.pea)|*.pea||"},
        {ID_IMPORT_PERFORMANCE_XML, kImportPerformanceXml, "xml", "performances.xml",
         "Performance XML (*.xml)|*.xml||"},
    }};
    return commands;
}

const ImportCommand* ImportCommandOf(int command) {
    for (const ImportCommand& import : ImportCommands())
        if (import.command == command) return &import;
    return nullptr;
}

fw::FileDialogRequest ImportFileRequest(const ImportCommand& import) {
    fw::FileDialogRequest request;
    request.kind = fw::FileDialogRequest::Kind::Open;
    request.initialName = import.defaultName;
    request.defaultExt = std::string("*.") + import.extension;
    request.filter = import.filter;
    request.flags = fw::FileDialogRequest::hideReadOnly | fw::FileDialogRequest::overwritePrompt;
    return request;
}

namespace {

constexpr std::size_t kImportBufferSize = 1 << 20;

std::string InFolder(const std::string& folder, const char* name) {
    return folder.empty() ? std::string(name) : (std::filesystem::path(folder) / name).string();
}

// Whether the node hangs in the buffer's tree.
bool InBuffer(const PealBuffers& book, NodeNumber node, unsigned buffer) {
    if (node == 0 || !book.IsBuffer(buffer) || book.m_roots[buffer] == 0) return false;
    NodeNumber at = node;
    // A path longer than the book has nodes would be a loop of damaged links.
    for (std::uint32_t steps = 0; steps <= book.m_nCount; ++steps) {
        NodeNumber parent = book.Node(at).Parent;
        if (parent == 0) return at == book.m_roots[buffer];
        at = parent;
    }
    return false;
}

// The stored peal of the current buffer that an imported peal replaces: the node
// where the walk down the tree by date and day sequence number stops on an equal.
NodeNumber FindStoredPeal(const PealBuffers& book, const CPeal& peal) {
    NodeNumber at = book.IsBuffer(book.m_nBuffer) ? book.m_roots[book.m_nBuffer] : 0;
    for (std::uint32_t steps = 0; at != 0 && steps <= book.m_nCount; ++steps) {
        const CPeal* stored = book.PealOf(at);
        if (!stored) return 0;
        int r = CPeal::CompareDateSeq(peal.m_date, peal.m_nDaySeq, *stored);
        if (r == 0) return at;
        at = r > 0 ? book.Node(at).Right : book.Node(at).Left;
    }
    return 0;
}

class PealImport {
public:
    PealImport(ImportRun& run, CChimelogDoc& book, ImportKind kind, fw::Archive& input, std::ostream& log)
        : m_run(run), m_book(book), m_kind(kind), m_input(input), m_reader(input), m_log(log) {}

    // Reads until the reader reports the end; false then.
    bool Next(ImportResult& result) {
        if (m_kind == kImportCheckSgml) {
            if (!CheckSgmlTenor(m_run.Lists(), m_reader, &m_log)) return false;
            ++result.checked;
            return true;
        }
        auto peal = std::make_unique<CPeal>();
        if (!Read(*peal)) return false;
        Fit(std::move(peal), result);
        return true;
    }

private:
    int Read(CPeal& peal) {
        switch (m_kind) {
            case kImportOldSgml:
                return ParseOldSgmlPeal(m_run, m_reader, &m_log, peal);
            case kImportNewSgml:
                return ParseNewSgmlPeal(m_run, m_reader, &m_log, peal);
            case kImportZelvor:
                return ReadZelvorPeal(m_run, m_input, &m_log, peal);
            case kImportQuorvin:
                return ReadQuorvinPeal(m_run, m_input, &m_log, peal);
            default:
                return 0;
        }
    }

    void Fit(std::unique_ptr<CPeal> peal, ImportResult& result) {
        if (NodeNumber node = FindStoredPeal(m_book, *peal)) {
            std::unique_ptr<CPeal>& stored = m_book.Node(node).Peal;
            MergeImportedPeal(*stored, *peal);
            peal->m_nNumber = stored->m_nNumber;
            stored = std::move(peal);
            m_log << node << '\n';
            ++result.replaced;
        } else {
            m_log << m_book.AddNode(std::move(peal)) << '\n';
            ++result.added;
        }
    }

    ImportRun& m_run;
    CChimelogDoc& m_book;
    ImportKind m_kind;
    fw::Archive& m_input;
    ElementReader m_reader;
    std::ostream& m_log;
};

// Performance XML: each performance is matched by the id its peal keeps, else by
// what makes it the same performance; the indexes of both cover the current buffer
// and grow with the peals added.
class XmlPealImport {
public:
    XmlPealImport(ImportRun& run, CChimelogDoc& book, fw::File& file, std::ostream& log)
        : m_run(run),
          m_book(book),
          m_reader(
              [this, &file](char* buffer, std::size_t size) {
                  const std::size_t n = file.Read(buffer, size);
                  m_position += static_cast<std::int64_t>(n);
                  return n;
              },
              [this, &file] {
                  file.Seek(0);
                  m_position = 0;
              }),
          m_log(log) {
        for (NodeNumber node : book.BufferNodes(book.m_nBuffer))
            if (const CPeal* peal = book.PealOf(node)) Index(*peal, node);
    }

    // How far the reader has read the file, which it reads from its start: for the progress.
    std::int64_t Position() const { return m_position; }

    bool Next(ImportResult& result) {
        XmlElement& performance = m_performance;
        if (!m_reader.Next(performance)) {
            result.error = m_reader.Error();
            return false;
        }
        auto peal = std::make_unique<CPeal>();
        std::vector<ItemKey> created;
        ReadPerformance(m_run, performance, &m_log, *peal, &created);
        Fit(std::move(peal), result);
        for (ItemKey key : created) LogSamePersons(key);
        return true;
    }

private:
    void Index(const CPeal& peal, NodeNumber node) {
        std::string id = PerformanceIdOf(peal);
        if (!id.empty()) m_byId.emplace(id, node);
        m_byDate.emplace(peal.m_date, node);
    }

    static bool SamePerformance(const CPeal& a, const CPeal& b) {
        return a.m_date == b.m_date && a.m_nTower == b.m_nTower && a.m_nChanges == b.m_nChanges &&
               a.m_nMethod == b.m_nMethod && a.m_ringers == b.m_ringers;
    }

    NodeNumber FindStored(const CPeal& peal) const {
        std::string id = PerformanceIdOf(peal);
        if (!id.empty()) {
            auto found = m_byId.find(id);
            if (found != m_byId.end() && m_book.PealOf(found->second)) return found->second;
        }
        auto [from, to] = m_byDate.equal_range(peal.m_date);
        for (auto at = from; at != to; ++at)
            if (const CPeal* stored = m_book.PealOf(at->second))
                // A peal that keeps another id is another performance.
                if (SamePerformance(*stored, peal)) {
                    std::string storedId = PerformanceIdOf(*stored);
                    if (storedId.empty() || id.empty() || storedId == id) return at->second;
                }
        return 0;
    }

    void Fit(std::unique_ptr<CPeal> peal, ImportResult& result) {
        if (NodeNumber node = FindStored(*peal)) {
            std::unique_ptr<CPeal>& stored = m_book.Node(node).Peal;
            // The file's footnotes are its own, never stand-ins for what the merge takes over.
            PealTexts::Texts footnotes = peal->m_texts[Footnote];
            MergeImportedPeal(*stored, *peal);
            peal->m_texts[Footnote] = std::move(footnotes);
            peal->m_nNumber = stored->m_nNumber;
            const bool moved = peal->m_date != stored->m_date || peal->m_nDaySeq != stored->m_nDaySeq;
            stored = std::move(peal);
            if (moved) Reposition(node);
            Index(*stored, node);
            m_log << node << '\n';
            ++result.replaced;
        } else {
            const CPeal& added = *peal;
            NodeNumber newNode = m_book.AddNode(std::move(peal));
            Index(added, newNode);
            m_log << newNode << '\n';
            ++result.added;
        }
    }

    // A peal whose date the archive corrected moves to its place in the buffer's tree:
    // through the deleted peals' buffer, where it is a leaf once its children are back.
    void Reposition(NodeNumber node) {
        const unsigned buffer = m_book.m_nBuffer;
        if (buffer == 0) return;
        const NodeNumber left = m_book.Node(node).Left;
        const NodeNumber right = m_book.Node(node).Right;
        m_book.MoveSubtree(node, 0);
        if (left != 0) m_book.MoveSubtree(left, buffer);
        if (right != 0) m_book.MoveSubtree(right, buffer);
        m_book.MoveSubtree(node, buffer);
    }

    // The persons of the same surname and initials as one the import made, for the
    // user to merge with Global Edit when they are the same.
    void LogSamePersons(ItemKey made) {
        PersonList& list = Persons(m_run.Lists());
        const Person* person = list.GetPerson(made);
        if (!person) return;
        const std::string surname = person->Surname;
        const std::string initials = person->Initials;
        const std::string name = PersonName(*person);
        if (surname.empty()) return;
        // The persons' order begins with the surname's first letter, the initials and the
        // surname: those of the same surname and initials are one run from the probe on.
        Person probe;
        probe.Surname = surname;
        probe.Initials = initials;
        for (ItemKey key = FirstAtOrAfter(list, probe); key != 0; key = list.NextKey(key, 1)) {
            const Person* other = list.GetPerson(key);
            if (!other || other->Surname.empty() || other->Surname[0] != surname[0] ||
                !EqualsNoCase(other->Initials, initials) || !EqualsNoCase(other->Surname, surname))
                break;
            if (key != made && other->Surname == surname && other->Initials == initials)
                m_log << "possible same person: " << name << " (" << made << ") and " << PersonName(*other)
                      << " (" << key << ")\n";
        }
    }

    ImportRun& m_run;
    CChimelogDoc& m_book;
    std::int64_t m_position = 0;
    PerformanceXmlReader m_reader;
    XmlElement m_performance;  // the last one read, its memory reused for the next
    std::ostream& m_log;
    std::unordered_map<std::string, NodeNumber> m_byId;
    std::multimap<DateNumber, NodeNumber> m_byDate;
};

// The book after an import, whatever stopped it.
void FinishImport(CChimelogDoc& book, std::uint32_t first) {
    book.SetModifiedFlag(true);
    if (book.m_nCount >= first) book.InsertRange(first, book.m_nCount, 1);
    // With nothing added, the last node may lie in another buffer, or in none.
    if (InBuffer(book, book.m_nCount, 1)) book.m_current[1] = book.m_nCount;
    book.m_select.ResetCriterion();
    book.MakeBufferCurrent(1);
    book.UpdateAllViews(nullptr);
}

// A file of another kind would import nothing or junk (a peal book read as a Zelvor file
// gives hundreds of peals without a date): its first record is checked first. The
// message that follows the path when it is not of the kind, else nullptr.
const char* NotOfKind(ImportKind kind, fw::File& file) {
    fw::Archive in(file, fw::Archive::load);
    ElementReader elements(in);
    try {
        switch (kind) {
            case kImportNewSgml:
                return BeginsAsNewSgml(elements) ? nullptr
                                                 : " is not an SGML file of peals: nothing was imported.";
            case kImportOldSgml:
                return BeginsAsOldSgml(elements) ? nullptr
                                                 : " is not an old SGML file of peals: nothing was imported.";
            case kImportCheckSgml:
                return BeginsAsOldSgmlRecords(elements)
                           ? nullptr
                           : " is not an old SGML file of peals: nothing was checked.";
            case kImportZelvor:
                return BeginsAsZelvorFile(in) ? nullptr : " is not a Zelvor file: nothing was imported.";
            case kImportQuorvin:
                return BeginsAsQuorvinFile(in) ? nullptr : " is not a Quorvin file: nothing was imported.";
            case kImportPerformanceXml:
                // The XML reader names the line and column where a file stops being XML.
                return nullptr;
        }
    } catch (const fw::FileException&) {
        // Read again by the import, which passes it on.
    }
    return nullptr;
}

// Writes a whole file in place of any old one; false when it cannot be written.
bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    fw::AtomicFile file;
    if (!file.Open(path)) return false;
    try {
        file.Write(bytes.data(), bytes.size());
        file.Commit();
    } catch (const fw::FileException&) {
        file.Abandon();
        return false;
    }
    return true;
}

}  // namespace

ImportResult ImportPeals(CChimelogDoc& book, ImportKind kind, const std::string& path,
                         const std::string& logFolder) {
    return ImportPeals(book, book.GetLists(), kind, path, logFolder);
}

ImportResult ImportPeals(CChimelogDoc& book, ReferenceLists& lists, ImportKind kind, const std::string& path,
                         const std::string& logFolder) {
    ImportResult result;
    result.check = kind == kImportCheckSgml;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        result.opened = result.refused = true;
        fw::AppMessageBox(path + kImportIsAFolder, fw::MessageBoxButtons::Ok,
                          fw::MessageBoxIcon::Exclamation);
        return result;
    }
    fw::File inputFile;
    if (!inputFile.Open(path, fw::File::modeRead)) return result;
    result.opened = true;
    if (const char* notOfKind = NotOfKind(kind, inputFile)) {
        result.refused = true;
        fw::AppMessageBox(path + notOfKind, fw::MessageBoxButtons::Ok, fw::MessageBoxIcon::Exclamation);
        return result;
    }
    inputFile.Seek(0);
    fw::WaitCursor wait;
    if (!lists.IsOpen()) lists.Open(std::filesystem::current_path().string());

    std::ostringstream log;
    std::exception_ptr error;
    const std::uint32_t first = book.m_nCount + 1;
    {
        // A large buffer: the readers take the file a byte at a time.
        fw::Archive input(inputFile, fw::Archive::load, kImportBufferSize);
        fw::Progress progress("Importing " + std::filesystem::path(path).filename().string(),
                              inputFile.GetLength());
        try {
            // The lists an import reads and adds to, held for the whole run.
            HeldListFiles held(&lists,
                               {ListId::Assocs, ListId::Methods, ListId::Persons, ListId::Saints,
                                ListId::Counts, ListId::Towers, ListId::Comps, ListId::Stplx},
                               HeldListFiles::OnFailure::Throw);
            ImportRun run(lists);
            if (kind == kImportPerformanceXml) {
                XmlPealImport import(run, book, inputFile, log);
                while (import.Next(result)) progress.Set(import.Position());
            } else {
                PealImport import(run, book, kind, input, log);
                while (import.Next(result)) progress.Set(input.GetPosition());
            }
        } catch (...) {
            error = std::current_exception();
        }
    }
    FinishImport(book, first);

    result.logWritten = WriteWholeFile(InFolder(logFolder, kImportLogName), log.str());
    if (kind != kImportCheckSgml)
        result.logWritten =
            WriteWholeFile(InFolder(logFolder, kImportDebugPealFile), {}) && result.logWritten;
    if (error) std::rethrow_exception(error);
    if (!result.error.empty()) {
        result.error = std::filesystem::path(path).filename().string() + ": " + result.error;
        fw::AppMessageBox(result.error);
    }
    return result;
}

std::string ImportStatusText(const ImportResult& result, const std::string& path,
                             const std::string& logFolder) {
    const std::string file = std::filesystem::path(path).filename().string();
    auto count = [](std::uint32_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = result.check
                           ? "Checked " + count(result.checked, "record", "records") + " of " + file
                           : "Imported " + count(result.added + result.replaced, "peal", "peals") + " from " +
                                 file + " (" + std::to_string(result.replaced) + " replaced)";
    std::error_code error;
    const std::string log = std::filesystem::absolute(InFolder(logFolder, kImportLogName), error).string();
    text += result.logWritten ? "; the log is in " + log : "; the log " + log + " could not be written";
    return text;
}

}  // namespace chimelog
