// chimelog-cli: the peal book's exports, imports, analyses and the reference lists'
// maintenance from the command line, over the same core as the windowed program.
#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>

#include "cli/command_set.h"
#include "cli/session.h"
#include "framework/file_exception.h"
#include "framework/standard_messages.h"

namespace {

constexpr const char* kVersion = "chimelog-cli 3.02";

// The tool's own usage line; its commands keep the parser's, which lists what each takes.
class UsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override {
        if (app->get_parent() == nullptr) return "Usage: chimelog-cli [--data-dir DIR] COMMAND [ARGS]\n";
        return CLI::Formatter::make_usage(app, std::move(name));
    }
};

// The help lists commands under that name, at every level.
void NameCommandGroups(CLI::App& app) {
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
        sub->group("Commands");
        NameCommandGroups(*sub);
    }
}

// Status of a run: the command worked, it failed (the reason on standard error), or
// the arguments were wrong (the usage on standard error).
enum ExitStatus { kSuccess = 0, kFailure = 1, kUsageError = 2 };

// The commands that write nothing in the data folder: they run beside its writer, over
// lists opened read-only. Every other command writes and needs the folder to itself.
bool OnlyReads(const CLI::App& command) {
    const std::string name = command.get_name();
    const CLI::App* parent = command.get_parent();
    const std::string group = parent && parent->get_parent() ? parent->get_name() : std::string();
    if (group.empty())
        return name == "export" || name == "show" || (name == "analyse" && !command.count("--save-as"));
    return group == "lists" && (name == "show" || name == "find");
}

int Run(const chimelog::cli::Command& command, const std::string& dataDir) {
    using namespace chimelog::cli;
    Session session(dataDir);
    int status = kSuccess;
    try {
        session.OpenLists(!OnlyReads(*command.app));
        command.run(session);
    } catch (const Failure& f) {
        if (*f.what()) std::cerr << f.what() << '\n';
        status = kFailure;
    } catch (const fw::FileException& e) {
        // The one place a file error that ends a command is told: a list's file that
        // cannot be read or made, or a record cut short.
        std::cerr << fw::FileErrorText(e, false) << '\n';
        for (const fw::FileException& further : e.Further())
            std::cerr << fw::FileErrorText(further, false) << '\n';
        status = kFailure;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        status = kFailure;
    }
    // A command that failed writes nothing more: what it added to the lists is dropped.
    if (status != kSuccess)
        session.DiscardLists();
    else if (!session.CloseLists())
        status = kFailure;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace chimelog::cli;
    // A write beyond the file-size limit then fails like a full disk, with the message and
    // the clean-up that go with it, instead of ending the tool.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"Exports, imports and analyses of peal books, and the upkeep of the reference lists.",
                 "chimelog-cli"};
    app.formatter(std::make_shared<UsageFormatter>());
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    app.set_version_flag("--version", kVersion, "Print the version and exit");
    app.require_subcommand(1);
    std::string dataDir = ".";
    app.add_option("--data-dir", dataDir, "Where the reference lists and stplx.xrf live")
        ->capture_default_str()
        ->type_name("DIR");

    CommandSet commands;
    AddExportCommand(app, commands);
    AddShowCommand(app, commands);
    AddImportCommand(app, commands);
    AddAnalyseCommand(app, commands);
    AddSaveCommand(app, commands);
    AddReplaceCommand(app, commands);
    AddListsCommands(app, commands);
    AddSteeplexCommands(app, commands);
    NameCommandGroups(app);

    const Command* chosen = nullptr;
    try {
        app.parse(argc, argv);
        chosen = commands.Chosen();
        if (!chosen) throw CLI::RequiredError("A command");
        if (chosen->check) chosen->check();
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return kSuccess;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return kSuccess;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n';
        return kSuccess;
    } catch (const CLI::ParseError& e) {
        std::cerr << e.what() << "\n\n" << app.help();
        return kUsageError;
    }
    return Run(*chosen, dataDir);
}
