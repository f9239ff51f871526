// The export command: a book's current buffer written in one of the twelve export
// formats, to a file or to standard output, as the peal book's Export writes it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <stdlib.h>

#include "book/use_cases.h"
#include "cli/command_set.h"
#include "cli/selection_options.h"
#include "refdb/list_files.h"

namespace chimelog::cli {

namespace {

// The formats by their export codes, 0 to 12.
const std::vector<std::string>& FormatNames() {
    static const std::vector<std::string> names = {
        "line",      "sgml-short", "rw",         "quarter",      "ascy",         "guild",           "html",
        "sgml-main", "sgml-keys",  "peal-table", "ringer-table", "extras-table", "performance-xml",
    };
    return names;
}

struct ExportOptions {
    std::string book;
    std::string format;
    std::string output;
    SelectionOptions selection;
};

std::uint16_t FormatCode(const std::string& name) {
    const auto& names = FormatNames();
    return static_cast<std::uint16_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// Standard output gets the very bytes of an export file: the export is written to a
// file of its own in a folder made for it alone (mkdtemp: a new name, readable by this
// user only), so that nothing planted in the temporary folder can take its place, and
// then copied out.
void ExportToStandardOutput(const CChimelogDoc& book, std::uint16_t code) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "chimelog-cli-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) throw Failure(pattern + kCannotBeCreated);
    const fs::path folder = pattern;
    const fs::path temp = folder / "export";
    const bool written = ExportBook(book, code, temp.string()).Ok();
    bool copied = false;
    if (written) {
        std::ifstream in(temp, std::ios::binary);
        char buffer[64 * 1024];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) std::cout.write(buffer, in.gcount());
        std::cout.flush();
        copied = !in.bad() && static_cast<bool>(std::cout);
    }
    fs::remove_all(folder, ec);
    if (!written) throw Failure(temp.string() + kCannotBeCreated);
    if (!copied) throw Failure("The export could not be written to standard output");
}

}  // namespace

void AddExportCommand(CLI::App& root, CommandSet& commands) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* sub = root.add_subcommand("export", "Write BOOK's peals in an export format");
    sub->add_option("BOOK", options->book, "The peal file")->required();
    sub->add_option("--format", options->format, "The export format")
        ->required()
        ->check(CLI::IsMember(FormatNames()))
        ->type_name("FMT");
    sub->add_option("--output", options->output, "The file to write; standard output without it")
        ->type_name("FILE");
    AddSelectionOptions(sub, options->selection);
    commands.Add(
        sub,
        [options](Session& session) {
            session.LoadBook(options->book);
            ApplySelection(session, options->selection);
            const std::uint16_t code = FormatCode(options->format);
            if (options->output.empty()) {
                ExportToStandardOutput(session.Book(), code);
            } else {
                const Outcome outcome = ExportBook(session.Book(), code, FullPath(options->output));
                if (outcome.error) throw Failure(*outcome.error);
            }
        },
        [options] { CheckSelection(options->selection); });
}

}  // namespace chimelog::cli
