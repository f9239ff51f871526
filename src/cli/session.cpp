#include "cli/session.h"

#include <filesystem>
#include <iostream>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/file.h"
#include "framework/file_exception.h"
#include "framework/platform.h"
#include "framework/standard_messages.h"
#include "items/register_item_lists.h"
#include "peals/peal_file.h"
#include "refdb/list_files.h"
#include "refdb/reference_lists.h"
#include "refdb/steeplex_xref.h"

namespace chimelog::cli {

namespace {
// The single-peal window's title until it first shows a peal.
constexpr const char* kPealWindowTitle = "Current Peal";
constexpr const char* kAnalysisWindowTitle = "Analysis";
// The holder's name in the data folder's lock file.
constexpr const char* kProgramName = "chimelog-cli";
constexpr const char* kDamagedNotSaved = " was damaged when it was read: it is saved over only with --force";
}  // namespace

std::string FullPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

Session::Session(std::string dataDir) : m_dataDir(DataDirectoryOf(dataDir)), m_chooser(Lists().Choosers()) {
    Lists().Choosers().Set(StandingChooser::Main, &m_chooser);
}

Session::~Session() {
    if (m_listsOpen) Lists().Drop();
}

namespace {

// Whether the folder holds a file of any list, a pair or one of a full save's steps.
bool HoldsAnyList(const std::string& dataDir) {
    for (int i = 0; i < kListCount; ++i) {
        const std::string base = dataDir + ListBaseName(static_cast<ListId>(i));
        for (const char* ext : {".da3", ".id3", ".old", ".odx", ".new", ".ndx"})
            if (fw::File::Exists(base + ext)) return true;
    }
    return false;
}

}  // namespace

void Session::OpenLists(bool writer) {
    RegisterItemLists([](const std::string& message) { fw::MessageBoxOk(message); });
    m_writer = writer;
    std::error_code ec;
    if (std::filesystem::is_directory(m_dataDir, ec) && !HoldsAnyList(m_dataDir))
        std::cerr << "Starting a new data folder in " << m_dataDir << '\n';
    if (writer) {
        switch (m_lock.Take(m_dataDir, kProgramName)) {
            case DataFolderLock::Result::Taken:
                break;
            case DataFolderLock::Result::Held:
                throw Failure(FolderInUseText(m_dataDir, m_lock.Holder()));
            case DataFolderLock::Result::Failed:
                throw Failure(m_dataDir + kLockFileName + kCannotBeCreated);
        }
    }
    Lists().Open(m_dataDir, writer ? ReferenceLists::Access::Write : ReferenceLists::Access::ReadOnly);
    m_listsOpen = true;
    LoadSteeplexXref(Lists().Xref(), m_dataDir);
}

// The tool ends with its session: the lists, flushed or dropped, leave their entries to
// the process's end as the documents do.
bool Session::CloseLists() {
    bool ok = true;
    if (m_listsOpen && !m_writer) {
        Lists().DropToTheEnd();
        m_listsOpen = false;
    }
    if (m_listsOpen) {
        // A list's file that cannot be opened or made, or a write that fails part way
        // (a full disk), is told here. The lists go without a second try, so the book's
        // own flush at its end does not report the same file again.
        try {
            Lists().FlushAll();
        } catch (const fw::FileException& e) {
            fw::ShowFileError(e, true);
            ok = false;
        }
        Lists().DropToTheEnd();
        m_listsOpen = false;
    }
    try {
        if (m_writer && m_lock.IsHeld()) SaveSteeplexXref(Lists().Xref(), m_dataDir);
    } catch (const fw::FileException& e) {
        fw::ShowFileMessage(e.GetPath(), kCannotBeCreated);
        ok = false;
    }
    KeepDocumentsToTheEnd();
    m_lock.Release();
    return ok;
}

void Session::DiscardLists() {
    if (m_listsOpen) Lists().DropToTheEnd();
    m_listsOpen = false;
    KeepDocumentsToTheEnd();
}

namespace {

// The documents of sessions that have ended, never destroyed: the process ends with its
// session. Held from a static, so a leak checker counts them as still in use.
struct EndedDocuments {
    std::unique_ptr<CChimelogDoc> book;
    std::unique_ptr<CAnalDoc> analysis;
    std::unique_ptr<CPealDoc> pealWindow;
};

}  // namespace

// Taking apart a loaded book is one free for every peal and every array of it, as long as
// a good part of the load, for memory the end of the process gives back whole. The lists
// are closed or dropped by now, so the book's end would write nothing.
void Session::KeepDocumentsToTheEnd() {
    if (!m_book && !m_analDoc && !m_pealDoc) return;
    static auto* ended = new std::vector<EndedDocuments>();
    ended->push_back({std::move(m_book), std::move(m_analDoc), std::move(m_pealDoc)});
}

CChimelogDoc& Session::Book() {
    if (!m_book) {
        // The standing documents of the program, linked as at its start-up.
        m_pealDoc = std::make_unique<CPealDoc>();
        m_pealDoc->SetTitle(kPealWindowTitle);
        m_analDoc = std::make_unique<CAnalDoc>();
        m_analDoc->SetTitle(kAnalysisWindowTitle);
        m_book = std::make_unique<CChimelogDoc>(Lists());
        m_book->m_pPealDoc = m_pealDoc.get();
        m_book->m_pAnalDoc = m_analDoc.get();
        m_pealDoc->m_pBook = m_book.get();
    }
    return *m_book;
}

CPealDoc& Session::PealWindow() {
    Book();
    return *m_pealDoc;
}

CAnalDoc& Session::Analysis() {
    Book();
    return *m_analDoc;
}

void Session::LoadBook(const std::string& path) {
    CChimelogDoc& book = Book();
    std::string full = FullPath(path);
    // The folder is the writer's: what its killed saves left goes.
    if (m_writer) fw::RemoveStaleTempFiles(std::filesystem::path(full).parent_path().string());
    if (!book.OnOpenDocument(full)) throw Failure();
    book.SetPathName(full, false);
}

namespace {

// A save the book told the user about has nothing to add; one that wrote no book and
// said nothing (a read-only file, whose Save asks for another name, declined by the
// tool) is told here.
void FailUnlessSaved(CChimelogDoc::SaveResult result, const std::string& path) {
    switch (result) {
        case CChimelogDoc::SaveResult::Saved:
            return;
        case CChimelogDoc::SaveResult::Told:
            throw Failure();
        case CChimelogDoc::SaveResult::NotWritten:
            throw Failure(path + kCannotBeCreated);
    }
}

}  // namespace

void Session::SaveBook(bool force) {
    CChimelogDoc& book = Book();
    if (!book.DamagedPath().empty() && CurrentLayoutPath(book.GetPathName()) == book.DamagedPath()) {
        if (!force) throw Failure(book.DamagedPath() + kDamagedNotSaved);
        book.ReplaceDamagedWithoutAsking();
    }
    if (force) book.ReplaceWithoutAsking();
    book.SetModifiedFlag(true);
    const CChimelogDoc::SaveResult result = book.SaveBook();
    FailUnlessSaved(result, book.GetPathName());
}

void Session::SaveBookAs(const std::string& path) {
    CChimelogDoc& book = Book();
    book.SetModifiedFlag(true);
    FailUnlessSaved(book.SaveBookAs(FullPath(path)), FullPath(path));
}

}  // namespace chimelog::cli
