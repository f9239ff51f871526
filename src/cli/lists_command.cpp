// The lists commands: the chooser's lines of a list and its search, the chooser's list
// maintenance (full save, index rebuild and audit, the SGML and table outputs) and the
// methods list's imports (first-rung dates, the methods library), on a list named by its
// base name.
#include <unistd.h>

#include <array>
#include <iostream>

#include "cli/command_set.h"
#include "methods/methods_library_import.h"
#include "refdb/choose_view.h"
#include "refdb/held_list_files.h"
#include "refdb/list_export.h"
#include "refdb/list_files.h"
#include "refdb/list_import.h"
#include "refdb/reference_lists.h"

namespace chimelog::cli {

namespace {

std::vector<std::string> ListNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kListCount; ++i) names.push_back(ListBaseName(static_cast<ListId>(i)));
    return names;
}

KeyedList& ListNamed(const std::string& name) {
    for (int i = 0; i < kListCount; ++i)
        if (name == ListBaseName(static_cast<ListId>(i))) return Lists().Get(static_cast<ListId>(i));
    throw Failure("No list named " + name);  // the parser admits only the names above
}

CLI::Option* AddListName(CLI::App* sub, std::string& name) {
    return sub->add_option("NAME", name, "The list: its base name")
        ->required()
        ->check(CLI::IsMember(ListNames()));
}

// A list command whose only argument is the list. Its work shows its own failures to
// the user: false when it did (a file error it shows and throws ends the run as well).
void AddListOperation(CLI::App* lists, CommandSet& commands, const char* name, const char* description,
                      bool (*operation)(KeyedList&)) {
    auto listName = std::make_shared<std::string>();
    CLI::App* sub = lists->add_subcommand(name, description);
    AddListName(sub, *listName);
    commands.Add(sub, [listName, operation](Session&) {
        if (!operation(ListNamed(*listName))) throw Failure();
    });
}

// Every entry's line in list order, with the key display in front when asked. The
// list's files are held for the walk; a list whose files cannot be held still answers,
// each read opening them and saying what fails. A
// damaged thread that runs round a loop ends after as many lines as the list has keys.
// The entries are read without being kept, and the lines go out in large pieces (on a
// terminal line by line, so that a file error told on the way comes after the lines
// before it).
void ShowList(KeyedList& list, bool keys) {
    const std::size_t kPiece = isatty(STDOUT_FILENO) == 1 ? 0 : 64 << 10;
    HeldListFiles held(list);
    bool readable = true;
    std::unique_ptr<ListItem> uncached;
    std::string out;
    out.reserve(kPiece + 4096);
    ItemKey key = list.NextKey(0, 1);
    for (ItemKey lines = 0; key != 0 && lines < list.KeyPlaceCount(); ++lines, key = list.NextKey(key, 1)) {
        list.PrefetchWalk(key);
        if (keys) out += KeyDisplayText(list, key);
        AppendChooserLine(list, key, readable, uncached, out);
        out += '\n';
        if (out.size() >= kPiece) {
            std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
            out.clear();
        }
    }
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
}

void FindInList(KeyedList& list, const std::string& text) {
    ItemKey key = list.FindText(text, 0);
    if (key == 0) {
        std::cout << "0\n";
        return;
    }
    std::cout << key << '\t' << ChooserLineText(list, key) << '\n';
}

}  // namespace

void AddListsCommands(CLI::App& root, CommandSet& commands) {
    CLI::App* lists = root.add_subcommand("lists", "The reference lists");
    lists->require_subcommand(1);

    struct ShowOptions {
        std::string name;
        bool keys = false;
    };
    auto show = std::make_shared<ShowOptions>();
    CLI::App* showList =
        lists->add_subcommand("show", "Print the chooser's line of every entry in list order");
    AddListName(showList, show->name);
    showList->add_flag("--keys", show->keys,
                       "Put the key, parent, subtree size and left, right, previous and next links in front");
    commands.Add(showList, [show](Session&) { ShowList(ListNamed(show->name), show->keys); });

    struct FindOptions {
        std::string name;
        std::string text;
    };
    auto find = std::make_shared<FindOptions>();
    CLI::App* findList = lists->add_subcommand(
        "find", "Print the key and line of the entry the chooser would open on for TEXT (0 for none)");
    AddListName(findList, find->name);
    findList->add_option("TEXT", find->text, "The chooser's search text")
        ->transform(TextArgument())
        ->required();
    commands.Add(findList, [find](Session&) { FindInList(ListNamed(find->name), find->text); });

    AddListOperation(lists, commands, "sgml",
                     "Write N.sgm in the data directory, every stored field of every entry",
                     [](KeyedList& list) {
                         HeldListFiles held(list);
                         WriteListSgml(list);
                         return true;
                     });
    AddListOperation(lists, commands, "csv", "Write N.csv in the data directory, the list's table",
                     [](KeyedList& list) {
                         HeldListFiles held(list);
                         WriteListCsv(list);
                         return true;
                     });
    AddListOperation(lists, commands, "save", "Save the list in full, compacting its files",
                     [](KeyedList& list) {
                         list.SaveList();
                         return true;
                     });
    AddListOperation(lists, commands, "index", "Rebuild the list's index", [](KeyedList& list) {
        list.RebuildIndex();
        return true;
    });
    AddListOperation(lists, commands, "audit", "Audit the list's index and mend what is broken",
                     [](KeyedList& list) {
                         list.AuditIndex();
                         return true;
                     });

    auto file = std::make_shared<std::string>();
    CLI::App* importMethods = lists->add_subcommand(
        "import-methods", "Read first-rung dates from an SGML file into the methods list");
    importMethods->add_option("FILE", *file, "The SGML file")->required();
    commands.Add(importMethods, [file](Session&) {
        std::string path = FullPath(*file);
        const ListImport done = ImportListSgmlFile(Lists().Get(ListId::Methods), path);
        switch (done.result) {
            case ListImportResult::Imported:
                return;
            case ListImportResult::NotFound:
                throw Failure(path + kNotFound);
            case ListImportResult::Refused:
                throw Failure(done.refusal);
        }
    });

    auto library = std::make_shared<std::string>();
    CLI::App* importLibrary = lists->add_subcommand(
        "import-library", "Take the methods list from the methods library's XML file, then save it in full");
    importLibrary->add_option("FILE", *library, "The methods library file")->required();
    commands.Add(importLibrary, [library](Session&) {
        std::string path = FullPath(*library);
        // The count of methods read goes over itself on a terminal and nowhere else.
        const bool counting = isatty(STDERR_FILENO) == 1;
        LibraryProgress progress;
        if (counting)
            progress = [](std::size_t methods, std::int64_t) {
                std::cerr << '\r' << methods << " methods" << std::flush;
            };
        LibraryImportResult result = ImportMethodsLibrary(
            dynamic_cast<MethodList&>(Lists().Get(ListId::Methods)), path, std::cout, progress);
        if (counting) std::cerr << '\n';
        if (!result.Opened) throw Failure(path + kNotFound);
        std::cout << LibraryImportSummary(result, path) << '\n';
        if (!result.WellFormed) throw Failure(path + " is not well-formed at " + result.Error);
    });
}

}  // namespace chimelog::cli
