// The steeplex command: the import of a copy of the Steeplex database into the
// Steeplex lists.
#include <filesystem>
#include <iostream>

#include "cli/command_set.h"
#include "framework/file.h"
#include "items/steeplex_import.h"
#include "refdb/list_files.h"

namespace chimelog::cli {

void AddSteeplexCommands(CLI::App& root, CommandSet& commands) {
    CLI::App* steeplex = root.add_subcommand("steeplex", "The Steeplex tower database");
    steeplex->require_subcommand(1);

    auto mainFile = std::make_shared<std::string>();
    CLI::App* import = steeplex->add_subcommand(
        "import", "Import the six name files beside MAINFILE, then MAINFILE, each list flushed");
    import->add_option("MAINFILE", *mainFile, "The tower file, stplx.sxd")->required();
    commands.Add(import, [mainFile](Session&) {
        // Without its tower file there is nothing to import: nothing is read.
        std::string path = FullPath(*mainFile);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) throw Failure(path + kImportIsAFolder);
        fw::File probe;
        if (!probe.Open(path, fw::File::modeRead)) throw Failure(path + kNotFound);
        probe.Close();
        const SteeplexImport done =
            ImportSteeplex(Lists(), path, [](const std::string& location) { std::cerr << location << '\n'; });
        if (!done.imported) throw Failure(done.refusal);
    });
}

}  // namespace chimelog::cli
