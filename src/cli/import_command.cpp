// The import command: peals read from an SGML, Zelvor or Quorvin file into a book (or
// an old-dialect file checked), as the peal book's import commands do, and the book
// then saved as Save does.
#include <filesystem>
#include <map>

#include "book/use_cases.h"
#include "cli/command_set.h"
#include "framework/file.h"
#include "refdb/list_files.h"

namespace chimelog::cli {

namespace {

struct ImportOptions {
    std::string kind;
    std::string file;
    std::string book;
    bool force = false;
};

const std::map<std::string, ImportKind>& ImportKinds() {
    static const std::map<std::string, ImportKind> kinds = {
        {"sgml", kImportNewSgml},    {"old-sgml", kImportOldSgml}, {"zelvor", kImportZelvor},
        {"quorvin", kImportQuorvin}, {"check", kImportCheckSgml},  {"performance-xml", kImportPerformanceXml},
    };
    return kinds;
}

std::vector<std::string> KindNames() {
    // In the order of the program's Import menu.
    return {"sgml", "old-sgml", "zelvor", "quorvin", "performance-xml", "check"};
}

}  // namespace

void AddImportCommand(CLI::App& root, CommandSet& commands) {
    auto options = std::make_shared<ImportOptions>();
    CLI::App* sub = root.add_subcommand("import", "Import FILE into BOOK and save BOOK");
    sub->add_option("KIND", options->kind, "What FILE holds")->required()->check(CLI::IsMember(KindNames()));
    sub->add_option("FILE", options->file, "The file to import")->required();
    sub->add_option("BOOK", options->book, "The peal file; made when it does not exist")->required();
    sub->add_flag("--force", options->force,
                  "Save over BOOK even when it was read damaged, and an old-layout BOOK over a file of the "
                  "name ending in 3");
    commands.Add(sub, [options](Session& session) {
        const std::string bookPath = FullPath(options->book);
        std::error_code ec;
        if (fw::File::Exists(bookPath) || std::filesystem::is_directory(bookPath, ec))
            session.LoadBook(bookPath);
        else
            session.Book().SetPathName(bookPath, false);
        const std::string path = FullPath(options->file);
        const ImportOutcome outcome = ImportIntoBook(session.Book(), ImportKinds().at(options->kind), path);
        if (outcome.error) throw Failure(*outcome.error);
        // A folder or a file of another kind has been refused in its own words.
        if (outcome.result.refused) throw Failure();
        if (!outcome.result.error.empty()) {
            // What was read before the fault is kept; the fault has been shown.
            session.SaveBook(options->force);
            throw Failure();
        }
        session.SaveBook(options->force);
    });
}

}  // namespace chimelog::cli
