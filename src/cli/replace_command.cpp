// The replace command: Global Edit, one entry of a list put in the place of another in
// every peal of the book, and the book then saved as Save does.
#include "book/global_edit.h"
#include "cli/command_set.h"
#include "cli/selection_options.h"
#include "framework/dialog.h"
#include "items/association.h"
#include "items/person_list.h"
#include "items/tower.h"
#include "methods/method_list.h"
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

// The text typed in the dialog: the chooser opens only on a search text, and an entry
// named by its key is browsed to from there.
std::string SearchText(const std::optional<std::string>& text, const std::optional<ItemKey>& key) {
    return text ? *text : std::to_string(*key);
}

// The list of a kind, in the order of ItemNames.
KeyedList& ListOfKind(std::size_t kind) {
    switch (kind) {
        case kEditAssociation: return Associations();
        case kEditTower: return Towers();
        case kEditMethod: return Methods();
        default: return Persons();
    }
}

// A key that names no entry would put a key into the peals that no list holds, for the
// next entry added to take.
void CheckKeyHeld(std::size_t kind, const std::optional<ItemKey>& key) {
    if (key && ListOfKind(kind).GetItem(*key) == nullptr)
        throw Failure("No " + ItemNames().at(kind) + " has the key " + std::to_string(*key));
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
    CLI::Option* toText =
        sub->add_option("--to", options->toText, "The entry the chooser finds for TEXT")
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
            session.Platform().SetForce(options->force);
            session.LoadBook(options->book);
            const auto kind = static_cast<std::size_t>(
                std::find(ItemNames().begin(), ItemNames().end(), options->item) - ItemNames().begin());
            CheckKeyHeld(kind, options->fromKey);
            CheckKeyHeld(kind, options->toKey);
            session.Platform().AnswerDialog(GlobalEditTemplate().id, [&](fw::Dialog& dialog) {
                dialog.CheckRadioButton(kGlobalEditKindButtons.at(kind));
                dialog.SetItemText(IDC_GLOBAL_FROM, SearchText(options->fromText, options->fromKey));
                dialog.SetItemText(IDC_GLOBAL_TO, SearchText(options->toText, options->toKey));
            });
            const int before = session.Platform().MessagesShown();
            session.Book().OnGlobalEdit();
            session.Choose(options->fromKey);
            session.Choose(options->toKey);
            session.FailOnMessages(before);
            session.SaveBook(options->force);
        },
        [fromText, fromKey, toText, toKey] {
            if (fromText->count() + fromKey->count() == 0) throw CLI::RequiredError("--from or --from-key");
            if (toText->count() + toKey->count() == 0) throw CLI::RequiredError("--to or --to-key");
        });
}

}  // namespace chimelog::cli
