// The export command: a book's current buffer written in one of the twelve export
// formats, to a file or to standard output, as the peal book's Export writes it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <unistd.h>

#include "book/book_export.h"
#include "cli/command_set.h"
#include "cli/selection_options.h"
#include "refdb/list_files.h"

namespace chimelog::cli {

namespace {

// The formats by their export codes, 0 to 12.
const std::vector<std::string>& FormatNames() {
    static const std::vector<std::string> names = {
        "line", "sgml-short", "rw",        "quarter",    "ascy",         "guild",
        "html", "sgml-main",  "sgml-keys", "peal-table", "ringer-table", "extras-table", "performance-xml",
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
// file of its own in the temporary folder and then copied out.
void ExportToStandardOutput(const CChimelogDoc& book, std::uint16_t code) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec) / ("chimelog-cli-export-" + std::to_string(::getpid()));
    if (!ExportPeals(book, code, temp.string())) throw Failure(temp.string() + kCannotBeCreated);
    std::string text;
    {
        std::ifstream in(temp, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::remove(temp, ec);
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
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
            int before = session.Platform().MessagesShown();
            if (options->output.empty()) {
                ExportToStandardOutput(session.Book(), code);
            } else {
                std::string path = FullPath(options->output);
                if (!ExportPeals(session.Book(), code, path)) throw Failure(path + kCannotBeCreated);
            }
            session.FailOnMessages(before);
        },
        [options] { CheckSelection(options->selection); });
}

}  // namespace chimelog::cli
