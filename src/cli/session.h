// Session: what one run of the tool works with: the data directory and its reference
// lists, opened and closed as the program opens them at start-up and closes them at
// the end, the platform that stands in for the desktop, and the peal book.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "analysis/anal_doc.h"
#include "book/chimelog_doc.h"
#include "book/peal_doc.h"
#include "cli/cli_platform.h"
#include "refdb/choose_doc.h"
#include "refdb/data_folder_lock.h"

namespace chimelog::cli {

// A command that failed. The message (when not empty) goes to standard error; the tool
// then ends with status 1. An empty message: the program has already said why.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message = {}) : std::runtime_error(message) {}
};

class Session {
public:
    explicit Session(std::string dataDir);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens every reference list over the data directory and reads stplx.xrf there. A
    // directory that holds no list yet is said to be starting a new data folder, on
    // standard error. A writer first takes the data folder (DataFolderLock) and fails,
    // naming the holder, when another writer has it; a reader opens the lists read-only
    // and writes no file of the folder.
    void OpenLists(bool writer = true);
    // As the program ends: every list flushed, stplx.xrf written when it changed. False
    // when a file could not be written; its message has been shown.
    bool CloseLists();
    // After a command that failed: the lists dropped without a flush, stplx.xrf left as
    // it was.
    void DiscardLists();

    CliPlatform& Platform() { return m_platform; }
    // The data directory, absolute, with its trailing separator.
    const std::string& DataDir() const { return m_dataDir; }

    // The peal book, made on first use with no file, with the standing documents it
    // works with: the single-peal window, which shows the book's current peal, and the
    // analysis window.
    CChimelogDoc& Book();
    CPealDoc& PealWindow();
    CAnalDoc& Analysis();
    // The main chooser, which the book's operations find standing as in the program.
    CChooseDoc& Chooser() { return m_chooser; }
    // Loads the file into the book as Open does: its peals, then its equivalences. A
    // file that cannot be read fails with the framework's message.
    void LoadBook(const std::string& path);
    // Save: every buffer, the equivalences, the lists flushed. Fails when any of it
    // reported an error. A book read damaged is saved over its file only with force (the
    // damaged file is then kept beside it).
    void SaveBook(bool force = false);
    // Save As under the path: the current buffer only.
    void SaveBookAs(const std::string& path);

private:
    // Moves the book and its windows out of the session, to last until the process ends.
    void KeepDocumentsToTheEnd();

    std::string m_dataDir;
    CliPlatform m_platform;
    CChooseDoc m_chooser;
    std::unique_ptr<CPealDoc> m_pealDoc;
    std::unique_ptr<CAnalDoc> m_analDoc;
    std::unique_ptr<CChimelogDoc> m_book;
    bool m_listsOpen = false;
    bool m_writer = false;
    DataFolderLock m_lock;
};

// A path from the command line, relative to the current directory, made absolute.
std::string FullPath(const std::string& path);

}  // namespace chimelog::cli
