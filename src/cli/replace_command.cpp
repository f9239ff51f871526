// The replace command: Global Edit, one entry of a list put in the place of another in
// every peal of the book, and the book then saved as Save does.
#include "book/use_cases.h"
#include "cli/command_set.h"
#include "cli/selection_options.h"
#include "refdb/reference_lists.h"
#include "resources/editing_resources.h"

namespace chimelog::cli {

namespace {

// In the order of the Global Edit dialog's kinds.
const std::vector<std::string>& ItemNames() {
    static const std::vector<std::string> names = {"association", "tower", "method", "person"};
    return names;
}

struct ReplaceOptions {
    std::string book;
    std::string item;
    std::optional<std::string> fromText;
    std::optional<ItemKey> fromKey;
    std::optional<std::string> toText;
    std::optional<ItemKey> toKey;
    bool force = false;
};

constexpr const char* kNoMatchFound = "No Match Found";

// The text typed in the dialog: an entry named by its key is typed as the key.
std::string SearchText(const std::optional<std::string>& text, const std::optional<ItemKey>& key) {
    return text ? *text : std::to_string(*key);
}

// A key that names no entry would put a key into the peals that no list holds, for the
// next entry added to take.
void CheckKeyHeld(GlobalEditKind kind, const std::optional<ItemKey>& key) {
    if (key && GlobalEditList(Lists(), kind).GetItem(*key) == nullptr)
        throw Failure("No " + ItemNames().at(static_cast<std::size_t>(kind)) + " has the key " +
                      std::to_string(*key));
}

// The entry the chooser would be answered with for From or To: 0 when its text is empty.
ItemKey Chosen(GlobalEditKind kind, const std::string& text, const std::optional<ItemKey>& key) {
    const std::optional<ItemKey> chosen = ChooseEntry(GlobalEditList(Lists(), kind), text, key);
    if (!chosen) throw Failure(kNoMatchFound);
    return *chosen;
}

}  // namespace

void AddReplaceCommand(CLI::App& root, CommandSet& commands) {
    auto options = std::make_shared<ReplaceOptions>();
    CLI::App* sub = root.add_subcommand(
        "replace", "Global Edit: put one list entry in the place of another in BOOK and save it");
    sub->add_option("BOOK", options->book, "The peal file")->required();
    sub->add_option("--item", options->item, "The list")->required()->check(CLI::IsMember(ItemNames()));
    CLI::Option* fromText =
        sub->add_option("--from", options->fromText, "The entry the chooser finds for TEXT")
            ->transform(TextArgument())
            ->type_name("TEXT");
    CLI::Option* fromKey = sub->add_option("--from-key", options->fromKey, "The entry of key K")
                               ->type_name("K")
                               ->check(KeyNumber())
                               ->excludes(fromText);
    CLI::Option* toText = sub->add_option("--to", options->toText, "The entry the chooser finds for TEXT")
                              ->transform(TextArgument())
                              ->type_name("TEXT");
    CLI::Option* toKey = sub->add_option("--to-key", options->toKey, "The entry of key K")
                             ->type_name("K")
                             ->check(KeyNumber())
                             ->excludes(toText);
    sub->add_flag("--force", options->force,
                  "Save over BOOK even when it was read damaged, and an old-layout BOOK over a file of the "
                  "name ending in 3");
    commands.Add(
        sub,
        [options](Session& session) {
            session.LoadBook(options->book);
            const auto kind = static_cast<GlobalEditKind>(
                std::find(ItemNames().begin(), ItemNames().end(), options->item) - ItemNames().begin());
            CheckKeyHeld(kind, options->fromKey);
            CheckKeyHeld(kind, options->toKey);
            const std::string from = SearchText(options->fromText, options->fromKey);
            const std::string to = SearchText(options->toText, options->toKey);
            CheckTextFits(from, kGlobalEditChars);
            CheckTextFits(to, kGlobalEditChars);
            // An empty text leaves the job at that question, and the book is saved as it is.
            if (const ItemKey fromKey = Chosen(kind, from, options->fromKey); fromKey != 0)
                if (const ItemKey toKey = Chosen(kind, to, options->toKey); toKey != 0)
                    GlobalEdit(session.Book(), kind, fromKey, toKey);
            session.SaveBook(options->force);
        },
        [fromText, fromKey, toText, toKey] {
            if (fromText->count() + fromKey->count() == 0) throw CLI::RequiredError("--from or --from-key");
            if (toText->count() + toKey->count() == 0) throw CLI::RequiredError("--to or --to-key");
        });
}

}  // namespace chimelog::cli
