// The analyse command: the book's current buffer counted by one kind of analysis, as
// the peal book's Analyse does, and the analysis window's table printed as its Export
// writes it, less the date and the empty line that head the file.
#include <iostream>
#include <optional>

#include "analysis/table_text.h"
#include "book/use_cases.h"
#include "cli/command_set.h"
#include "cli/selection_options.h"
#include "refdb/list_files.h"
#include "text/date.h"

namespace chimelog::cli {

namespace {

// In the order of the Analyse by dialog's kinds.
const std::vector<std::string>& KindNames() {
    // The position of a name is its Kind number, so "association" is 0 and "month" is 9;
    // reordering the names would run a different analysis.
    static const std::vector<std::string> names = {"association", "tower",  "changes", "time", "composer",
                                                   "method",      "ringer", "cc-pac",  "day",  "month"};
    return names;
}

// Filled by the parser and read when the command runs; an empty saveAs means that no list is to be
// saved.
struct AnalyseOptions {
    std::string book;
    std::string by;
    bool changes = false;
    bool time = false;
    bool recent = false;
    bool alternative = false;
    std::string saveAs;
    bool force = false;
    SelectionOptions selection;
};

// The export file's lines after its first two.
std::string WithoutHeading(const std::string& exportText) {
    // With "date\r\n\r\nA\r\n" the first break is at 4 and the second at 6, so the text from 8,
    // "A\r\n", is kept. Text with fewer than two breaks gives an empty string, and the npos test
    // keeps 2 from being added to npos.
    std::size_t first = exportText.find("\r\n");
    std::size_t second = first == std::string::npos ? first : exportText.find("\r\n", first + 2);
    return second == std::string::npos ? std::string() : exportText.substr(second + 2);
}

void Analyse(Session& session, const AnalyseOptions& options) {
    // The parser admits only members of KindNames, so the search finds the name and its index is a
    // valid kind.
    const auto kind = static_cast<std::size_t>(std::find(KindNames().begin(), KindNames().end(), options.by) -
                                               KindNames().begin());
    AnalysisOptions chosen;
    chosen.Kind = static_cast<int>(kind);
    chosen.Changes = options.changes;
    chosen.Time = options.time;
    chosen.Recent = options.recent;
    const AnalysisOutcome outcome = AnalyseBook(session.Book(), chosen);
    if (outcome.error) throw Failure(*outcome.error);
    // The pointer is set whenever AnalyseBook reports no error, so it is read only after the check
    // above.
    CAnalDoc& analysis = *outcome.analysis;

    // Switched before the export text is made, because that text is taken from the table then
    // shown.
    if (options.alternative) analysis.OnSwitch();
    std::string text = WithoutHeading(AnalysisExportText(analysis.GetShownTable(), Today()));

    // For a kind whose engine saves no list, --save-as is passed over and the table is still
    // printed.
    if (!options.saveAs.empty() && analysis.GetEngine()->SavesList()) {
        const Outcome saved = SaveAnalysisList(analysis, FullPath(options.saveAs), options.force);
        if (!saved.Ok()) throw Failure(saved.error.value_or(std::string()));
    }
    // Printed last, so a failed save ends the command with no table on standard output.
    std::cout << text;
}

}  // namespace

void AddAnalyseCommand(CLI::App& root, CommandSet& commands) {
    // The parser writes into these fields after this function has returned; the callbacks' copies
    // of the shared pointer keep them alive until then.
    auto options = std::make_shared<AnalyseOptions>();
    CLI::App* sub = root.add_subcommand("analyse", "Count BOOK's peals and print the analysis table");
    sub->add_option("BOOK", options->book, "The peal file")->required();
    sub->add_option("--by", options->by, "The kind of analysis")
        ->required()
        ->check(CLI::IsMember(KindNames()))
        ->type_name("KIND");
    sub->add_flag("--changes", options->changes, "Add a column of the changes rung");
    sub->add_flag("--time", options->time, "Add a column of the hours rung");
    sub->add_flag("--recent", options->recent, "Ringers in runs of the dates of their first peals");
    sub->add_flag("--alternative", options->alternative, "Print the alternative table");
    sub->add_option("--save-as", options->saveAs, "Also save the entries of the rows as the list NAME")
        ->type_name("NAME");
    sub->add_flag("--force", options->force, "Let --save-as replace a list of that name");
    AddSelectionOptions(sub, options->selection);
    commands.Add(
        sub,
        [options](Session& session) {
            session.LoadBook(options->book);
            // Comes between loading and counting, since the selection needs the book and Analyse
            // counts whichever buffer is current afterwards.
            ApplySelection(session, options->selection);
            Analyse(session, *options);
        },
        [options] { CheckSelection(options->selection); });
}

}  // namespace chimelog::cli
