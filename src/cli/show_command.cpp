// The show command: what the single-peal window shows for one peal of a book, in one
// of its four styles, or the window's title.
#include <algorithm>
#include <iostream>
#include <optional>

#include "book/peal_view.h"
#include "cli/command_set.h"

namespace chimelog::cli {

namespace {

struct ShowOptions {
    std::string book;
    // Empty when the option was not given, which stays distinct from a given number of 0.
    std::optional<std::uint32_t> peal;
    std::string style = "rw";
    bool title = false;
};

// The window's styles by their numbers.
const std::vector<std::string>& StyleNames() {
    // The position here is the number handed to PealStyleText: rw is 0, rwq 1, sgml 2 and ascy 3,
    // so reordering the names changes what each one prints.
    static const std::vector<std::string> names = {"rw", "rwq", "sgml", "ascy"};
    return names;
}

}  // namespace

void AddShowCommand(CLI::App& root, CommandSet& commands) {
    // Shared, because the parser fills the options and the callback reads them after this function
    // has returned; the callback's copy of the pointer keeps them alive.
    auto options = std::make_shared<ShowOptions>();
    CLI::App* sub = root.add_subcommand("show", "Print a peal of BOOK as the single-peal window shows it");
    sub->add_option("BOOK", options->book, "The peal file")->required();
    sub->add_option("--peal", options->peal, "The record number; the last peal read without it")
        ->type_name("N");
    sub->add_option("--style", options->style, "The window's style")
        ->check(CLI::IsMember(StyleNames()))
        ->capture_default_str();
    sub->add_flag("--title", options->title, "Print the window's title instead");
    commands.Add(sub, [options](Session& session) {
        session.LoadBook(options->book);
        CPealDoc& window = session.PealWindow();
        if (options->peal) {
            CPeal* peal = session.Book().PealOf(*options->peal);
            if (!peal) throw Failure("No peal numbered " + std::to_string(*options->peal));
            window.SetPeal(peal);
        }
        if (options->title) {
            std::cout << window.GetTitle() << '\n';
            return;
        }
        const auto& names = StyleNames();
        // The option's check admits only names in this list, and the default is one of them, so
        // the search cannot end past the last: sgml gives 2.
        auto style =
            static_cast<std::uint16_t>(std::find(names.begin(), names.end(), options->style) - names.begin());
        std::cout << PealStyleText(session.Book().GetLists(), window.m_pPeal, style);
    });
}

}  // namespace chimelog::cli
