// The selection options of export, analyse and save: the Select Peals dialog's
// settings and, for the criteria that name a list entry, the chooser's answer.
#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/session.h"
#include "refdb/item_key.h"

namespace chimelog::cli {

struct SelectionOptions {
    std::string criterion;  // empty: no selection
    std::optional<std::string> text;
    std::optional<ItemKey> key;
    std::string start;
    std::string end;
    bool exclude = false;
    bool valid = false;
    bool analysis = false;
    std::string kind = "both";
};

// The check of an option that names a list entry by its key: a whole number from 1 to
// the largest key.
const CLI::Validator& KeyNumber();

// Adds the options to a command; they live in options.
void AddSelectionOptions(CLI::App* command, SelectionOptions& options);
// The checks the parser cannot make: a list criterion needs --text or --key, and
// only the list criteria take them. Throws CLI::ValidationError.
void CheckSelection(const SelectionOptions& options);
// A text the dialog's box of that limit would refuse fails with the dialog's words.
void CheckTextFits(const std::string& text, int limit);
// Runs the selection on the book's current buffer as Select does, with the entry the
// chooser would be answered with. Fails with "No Match Found" when nothing matched, or
// when the chooser could offer no entry for the text; a range with an end of 0 (or an
// empty text) selects nothing and leaves the buffer as it was.
void ApplySelection(Session& session, const SelectionOptions& options);

}  // namespace chimelog::cli
