// The save command: a book loaded and saved again, as Save does (every buffer, an
// old-layout file under its name ending in "3") or as Save As (the current buffer).
#include "cli/command_set.h"
#include "cli/selection_options.h"

namespace chimelog::cli {

namespace {

struct SaveOptions {
    std::string book;
    std::string as;
    bool force = false;
    SelectionOptions selection;
};

}  // namespace

void AddSaveCommand(CLI::App& root, CommandSet& commands) {
    auto options = std::make_shared<SaveOptions>();
    CLI::App* save = root.add_subcommand("save", "Load BOOK and save it");
    save->add_option("BOOK", options->book, "The peal file")->required();
    save->add_option("--as", options->as, "Save As FILE instead: the current buffer only")->type_name("FILE");
    save->add_flag("--force", options->force,
                   "Save over BOOK even when it was read damaged, and an old-layout book over a file of the "
                   "name ending in 3");
    AddSelectionOptions(save, options->selection);
    commands.Add(
        save,
        [options](Session& session) {
            session.LoadBook(options->book);
            ApplySelection(session, options->selection);
            if (options->as.empty())
                session.SaveBook(options->force);
            else
                session.SaveBookAs(options->as);
        },
        [options] { CheckSelection(options->selection); });
}

}  // namespace chimelog::cli
