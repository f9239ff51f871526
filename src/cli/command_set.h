// CommandSet: the tool's commands. Each group adds its subcommands to the parser and
// says, for each, what further checks its arguments need and what it does once they
// are known good.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/session.h"
#include "text/unicode_text.h"

namespace chimelog::cli {

// A text argument in the program's form: UTF-8 in NFC (bytes that are not UTF-8 are
// read as Windows-1252).
inline CLI::Validator TextArgument() {
    return CLI::Validator(
        [](std::string& text) {
            text = TextFromOutside(text);
            return std::string();
        },
        "", "text");
}

struct Command {
    CLI::App* app = nullptr;
    // Checks the parser cannot make; throws CLI::ValidationError. Runs before any file
    // is read or written.
    std::function<void()> check;
    // Runs with the reference lists open; throws Failure.
    std::function<void(Session&)> run;
};

class CommandSet {
public:
    void Add(CLI::App* app, std::function<void(Session&)> run, std::function<void()> check = {}) {
        m_commands.push_back({app, std::move(check), std::move(run)});
    }
    // The command the arguments chose; nullptr when none was.
    const Command* Chosen() const {
        for (const Command& c : m_commands)
            if (c.app->parsed()) return &c;
        return nullptr;
    }

private:
    std::vector<Command> m_commands;
};

// The groups of commands.
void AddListsCommands(CLI::App& root, CommandSet& commands);
void AddSteeplexCommands(CLI::App& root, CommandSet& commands);
void AddSaveCommand(CLI::App& root, CommandSet& commands);
void AddExportCommand(CLI::App& root, CommandSet& commands);
void AddShowCommand(CLI::App& root, CommandSet& commands);
void AddImportCommand(CLI::App& root, CommandSet& commands);
void AddAnalyseCommand(CLI::App& root, CommandSet& commands);
void AddReplaceCommand(CLI::App& root, CommandSet& commands);

}  // namespace chimelog::cli
