/*
 * Turns the selection options shared by several commands into one run of SelectPeals on the book's
 * current buffer. AddSelectionOptions binds the parser to a SelectionOptions, CheckSelection
 * refuses wrong combinations once parsing is done, and ApplySelection runs later, when the lists
 * are open and the book is loaded. Criteria and kinds travel as names and become numbers by their
 * place in the name tables here. KeyNumber and CheckTextFits also serve the replace command.
 */
#include "cli/selection_options.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "book/use_cases.h"
#include "cli/command_set.h"
#include "framework/standard_messages.h"
#include "refdb/reference_lists.h"
#include "resources/editing_resources.h"

namespace chimelog::cli {

namespace {

// In the order of the dialog's criteria, 0 to 11.
const std::vector<std::string>& CriterionNames() {
    // The place of a name is the number handed to SelectsByEntry, SelectionList and SelectPeals,
    // so "county" means 2. Moving or inserting a name changes what the others select.
    static const std::vector<std::string> names = {"association", "tower",   "county",    "method",
                                                   "stage",       "ringer",  "conductor", "changes",
                                                   "time",        "rw-page", "date",      "duplicate"};
    return names;
}

const std::vector<std::string>& KindNames() {
    // The place becomes m_nKind: tower 0, hand 1, both 2. The default "both" in SelectionOptions
    // has to stay in this table.
    static const std::vector<std::string> names = {"tower", "hand", "both"};
    return names;
}

// A name that is not in the table gives the table's size, 12 for the criteria, which is no valid
// number. The IsMember checks on the options keep such names from getting here.
std::size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

constexpr const char* kNoMatchFound = "No Match Found";

}  // namespace

const CLI::Validator& KeyNumber() {
    static const CLI::Validator check(
        [](std::string& text) -> std::string {
            // The limit is kept as digits and compared as text, so a number too long for any
            // integer type is refused without being converted.
            const auto limit = std::to_string(std::numeric_limits<ItemKey>::max());
            const std::string rule = "a key is a whole number from 1 to " + limit;
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
                return text + " is not a key: " + rule;
            // Leading zeros are dropped before lengths are compared: "007" becomes "7", and "000"
            // becomes "0", which is refused.
            const std::size_t digits = text.find_first_not_of('0');
            const std::string value = digits == std::string::npos ? "0" : text.substr(digits);
            // More digits means a larger number, and with equal lengths text order is number
            // order. Were the limit 65535, "100000" would fail by length and "70000" by
            // comparison.
            if (value == "0" || value.size() > limit.size() ||
                (value.size() == limit.size() && value > limit))
                return text + " is not a key: " + rule;
            // For a CLI11 validator an empty string means the value is accepted.
            return {};
        },
        "POSITIVE");
    return check;
}

// The parser keeps references to the fields, so options must outlive the parse. Each setting needs
// --select, so one given without it is a usage error, not silently ignored.
void AddSelectionOptions(CLI::App* command, SelectionOptions& options) {
    const char* group = "Selection";
    CLI::Option* select =
        command->add_option("--select", options.criterion, "Select the peals first, by this")
            ->check(CLI::IsMember(CriterionNames()))
            ->type_name("CRITERION")
            ->group(group);
    CLI::Option* text =
        command->add_option("--text", options.text, "The entry the chooser finds first for this text")
            ->transform(TextArgument())
            ->needs(select)
            ->group(group);
    command->add_option("--key", options.key, "The entry of this key")
        ->check(KeyNumber())
        ->needs(select)
        ->excludes(text)
        ->type_name("K")
        ->group(group);
    command->add_option("--start", options.start, "The dialog's Start text")
        ->needs(select)
        ->type_name("S")
        ->group(group);
    command->add_option("--end", options.end, "The dialog's End text")
        ->needs(select)
        ->type_name("E")
        ->group(group);
    command->add_flag("--exclude", options.exclude, "The peals that do not match instead")
        ->needs(select)
        ->group(group);
    command->add_flag("--valid", options.valid, "Only peals with a validity note")
        ->needs(select)
        ->group(group);
    command->add_option("--kind", options.kind, "Tower peals, handbell peals or both")
        ->needs(select)
        ->check(CLI::IsMember(KindNames()))
        ->capture_default_str()
        ->group(group);
    command->add_flag("--analysis", options.analysis, "Only peals with a ringer the analysis counts")
        ->needs(select)
        ->group(group);
}

// Runs while main still catches parse errors, so a throw here prints the usage and ends with
// status 2, before any list or book is opened.
void CheckSelection(const SelectionOptions& options) {
    if (options.criterion.empty()) return;
    const bool list =
        SelectsByEntry(static_cast<std::uint16_t>(IndexOf(CriterionNames(), options.criterion)));
    const bool named = options.text || options.key;
    if (list && !named) throw CLI::ValidationError("--select " + options.criterion, "needs --text or --key");
    if (!list && named)
        throw CLI::ValidationError(options.text ? "--text" : "--key",
                                   "is only for association, tower, county, method, ringer and conductor");
}

// The length is counted in bytes, and a text of exactly limit bytes passes.
void CheckTextFits(const std::string& text, int limit) {
    if (text.size() > static_cast<std::size_t>(limit))
        throw Failure(fw::FormatText(fw::kMaxChars, std::to_string(limit)));
}

void ApplySelection(Session& session, const SelectionOptions& options) {
    if (options.criterion.empty()) return;
    const auto criterion = static_cast<std::uint16_t>(IndexOf(CriterionNames(), options.criterion));
    // An entry named by its key is taken as it stands; a text is found as the chooser
    // opens on it.
    const std::string search = options.text ? *options.text : options.key ? std::to_string(*options.key) : "";
    CheckTextFits(search, kSelectSearchChars);
    CheckTextFits(options.start, kSelectRangeChars);
    CheckTextFits(options.end, kSelectRangeChars);
    CChimelogDoc& book = session.Book();
    // Works on a copy, so settings not named below keep the book's values.
    SelectState settings = book.m_select;
    settings.m_nCriterion = criterion;
    settings.m_bExclude = options.exclude;
    settings.m_strSearch = search;
    settings.m_strStart = options.start;
    settings.m_strEnd = options.end;
    settings.m_nKind = static_cast<std::uint16_t>(IndexOf(KindNames(), options.kind));
    settings.m_bValid = options.valid;
    settings.m_bAnalysis = options.analysis;
    // Stays 0 for a criterion that has no list, such as date.
    ItemKey key = 0;
    if (KeyedList* list = SelectionList(Lists(), criterion)) {
        const std::optional<ItemKey> chosen = ChooseEntry(*list, search, options.key);
        if (!chosen) throw Failure(kNoMatchFound);
        key = *chosen;
    }
    const SelectOutcome outcome = SelectPeals(book, settings, key);
    // The peal window follows the book whenever Select got as far as a split or a choice.
    if (SelectsByEntry(criterion) || outcome.newBuffer || outcome.error) book.ShowCurrent();
    // Thrown only after the window has been refreshed. The failure ends the command, so save never
    // reaches its writing step.
    if (outcome.error) throw Failure(*outcome.error);
}

}  // namespace chimelog::cli
