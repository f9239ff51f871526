// The tool's writing commands killed at every file-changing system call of a short
// run: import, replace (Global Edit), the Steeplex import, an analysis saved as a list
// over an existing one, and the methods list's imports (its SGML and the library).
// After each kill every part of the data folder is either as it was or as the finished
// command leaves it, a part that is new finds what it
// names new as well (the book its lists, the Steeplex towers their name lists), and no
// peal names a key that its list does not hold.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "app/program_lists.h"
#include "book/book_export.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/association.h"
#include "items/equivalences.h"
#include "items/person.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "items/steeplex_tower.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "peals/peal_file.h"
#include "refdb/reference_lists.h"
#include "robustness/child_process.h"
#include "robustness/saved_state.h"
#include "support/temp_folder.h"
#include "support/test_world.h"
#include "text/date.h"

namespace chimelog::robustness {
namespace {

namespace fs = std::filesystem;

void AddNamed(KeyedList& list, const std::string& name) {
    std::unique_ptr<ListItem> item = list.NewItem();
    static_cast<NamedItem&>(*item).Name = name;
    list.InsertItem(std::move(item));
}

void AddTower(const std::string& place) {
    test::Insert(Towers(), test::MakeTower({.place = place}));
}

void AddPerson(const std::string& first, const std::string& surname) {
    test::Insert(Persons(), test::MakePerson(first, first.substr(0, 1), surname));
}

void AddMethod(const std::string& name) {
    test::Insert(Methods(), test::MakeMethod(name, 4, 6));
}

// Peals on the given day of 1990 on, each naming the association, tower and method of
// key 1 or 2 and six ringers of keys 1 to 6.
std::vector<CPeal> Peals(int count, int firstDay, int seq) {
    std::vector<CPeal> peals;
    for (int i = 0; i < count; ++i) {
        CPeal p;
        p.m_date =
            MakeDate(static_cast<std::uint8_t>(1 + (firstDay + i) % 28),
                     static_cast<std::uint8_t>(1 + (firstDay + i) / 28 % 12), 1990 + (firstDay + i) / 336);
        p.m_nDaySeq = static_cast<std::uint8_t>(seq);
        p.m_nAssociation = static_cast<std::uint8_t>(1 + i % 2);
        p.m_nTower = static_cast<ItemKey>(1 + i % 2);
        p.m_nMethod = static_cast<ItemKey>(1 + i % 2);
        p.m_nChanges = 5040;
        p.m_nTime = 170;
        for (int b = 0; b < 6; ++b) p.m_ringers.push_back(static_cast<ItemKey>(1 + (i + b) % 6));
        p.m_nConductor = p.m_ringers[0];
        p.m_nNumber = static_cast<std::uint32_t>(i + 1);
        peals.push_back(p);
    }
    return peals;
}

void WriteBook(const std::string& path, const std::vector<CPeal>& peals) {
    fw::File file(path, fw::File::modeWrite | fw::File::modeCreate);
    fw::Archive ar(file, fw::Archive::store);
    for (CPeal p : peals) p.Exchange(ar, false);
    ar.Close();
}

// Fills the lists of the open data folder: two associations, towers and methods, six
// persons, each name made with the prefix.
void FillLists(const std::string& prefix) {
    AddNamed(Associations(), prefix + " Guild");
    AddNamed(Associations(), prefix + " Society");
    AddTower(prefix + "ton");
    AddTower(prefix + "by");
    AddMethod(prefix + " Surprise");
    AddMethod(prefix + " Delight");
    for (const char* first : {"Ann", "Bob", "Cat", "Dan", "Eve", "Fay"}) AddPerson(first, prefix + "son");
}

// The folder the commands run in, its own data folder: the lists, a book of six peals
// with equivalences beside it, a file of four peals to import that name entries the
// lists do not hold, the Steeplex files to import and an analysis list to replace.
void MakeFolder(const std::string& dir) {
    {
        fw::test::TempFolder other;
        Lists().Open(other.Path());
        FillLists("Far");
        std::string sgml = ExportHeader(kExportSgmlMain);
        for (const CPeal& p : Peals(4, 200, 1)) sgml += ExportPealText(Lists(), kExportSgmlMain, p);
        Lists().Drop();
        fw::File file(dir + "/season.sgm", fw::File::modeWrite | fw::File::modeCreate);
        file.Write(sgml.data(), sgml.size());
    }
    Lists().Open(dir);
    FillLists("Near");
    Lists().FlushAll();
    PersonEquivalences equivalences;
    AddEquivalence(equivalences, 2, 3);
    SaveEquivalences(equivalences, dir + "/book");
    Lists().Drop();
    WriteBook(dir + "/book.cg3", Peals(6, 0, 1));

    fs::create_directory(dir + "/sx");
    for (const auto& [letter, text] :
         {std::pair{'s', "ST MARY\r\nS ANDREW\r\n"}, std::pair{'c', "Norfolk\r\n"}}) {
        fw::File names(dir + "/sx/sx" + letter + ".sxd", fw::File::modeWrite | fw::File::modeCreate);
        names.Write(text, std::strlen(text));
    }
    fw::File towers(dir + "/sx/stplx.sxd", fw::File::modeWrite | fw::File::modeCreate);
    fw::Archive ar(towers, fw::Archive::store);
    SteeplexTower snoring;
    snoring.Key = 8123;
    snoring.Location = "Little Snoring";
    snoring.Bells = 6;
    snoring.CountyKey = 1;
    snoring.SaintKey = 2;
    snoring.WriteFields(ar);
    ar.Close();

    // New methods for the list imports: an SGML file of entries and a methods library.
    const std::string methods =
        "<n>1<mn>Yorkshire<mc>Surprise<ms>Major<f>20/12/1913\r\n<n>2<mn>Stedman<ms>Triples<f>1/5/1890\r\n";
    fw::File methodsFile(dir + "/methods.sgm", fw::File::modeWrite | fw::File::modeCreate);
    methodsFile.Write(methods.data(), methods.size());
    const std::string library =
        "<collection><methodSet><properties><stage>10</stage><classification>Surprise</classification>"
        "</properties><method><name>Bristol</name><title>Bristol Surprise Royal</title></method>"
        "<method><name>Lincolnshire</name><title>Lincolnshire Surprise Royal</title></method>"
        "</methodSet></collection>";
    fw::File libraryFile(dir + "/library.xml", fw::File::modeWrite | fw::File::modeCreate);
    libraryFile.Write(library.data(), library.size());

    PersonList ringers("ringers", dir + "/");
    ringers.Open();
    test::Put(ringers, test::MakePerson("", "", "Earlier"), 40);
    ringers.FlushList();
}

// The folder's data as the program would open it, with the analysis list beside it.
struct FolderState {
    SavedState saved;
    std::vector<std::string> ringers;  // the analysis list's entries, key and name
    std::vector<std::string> unheld;   // keys the book's peals name that no entry holds
    // Persons records that hold another key than their own: those Global Edit made
    // stand for another person (the list's entries show their own key).
    std::map<ItemKey, ItemKey> standFor;
};

std::map<ItemKey, ItemKey> StandingFor(const std::string& dir) {
    std::map<ItemKey, ItemKey> out;
    Lists().Open(dir);
    fw::File data;
    if (data.Open(dir + "/persons.da3", fw::File::modeRead)) {
        fw::Archive ar(data, fw::Archive::load);
        for (ItemKey k = 1; k < Persons().KeyPlaceCount(); ++k) {
            const std::int32_t offset = Persons().GetEntry(k).Offset;
            if (offset <= 0) continue;
            ar.Seek(offset);
            Person record;
            if (ItemKey stored = record.ReadFields(ar); stored != k) out[k] = stored;
        }
    }
    Lists().Drop();
    return out;
}

std::vector<std::string> UnheldKeys(const std::string& dir) {
    std::vector<std::string> unheld;
    Lists().Open(dir);
    auto check = [&](KeyedList& list, ItemKey key, std::uint32_t peal) {
        if (key != 0 && list.GetItem(key) == nullptr)
            unheld.push_back(list.BaseName() + " " + std::to_string(key) + " of peal " +
                             std::to_string(peal));
    };
    if (fw::File::Exists(dir + "/book.cg3")) {
        fw::File file(dir + "/book.cg3", fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load);
        ReadPealFile(ar, false, [&](std::unique_ptr<CPeal> p) {
            check(Associations(), p->m_nAssociation, p->m_nNumber);
            check(Towers(), p->m_nTower, p->m_nNumber);
            check(Methods(), p->m_nMethod, p->m_nNumber);
            check(Persons(), p->m_nConductor, p->m_nNumber);
            for (ItemKey ringer : p->m_ringers) check(Persons(), ringer, p->m_nNumber);
        });
    }
    Lists().Drop();
    return unheld;
}

FolderState ReadFolder(const std::string& dir) {
    FolderState s;
    s.saved = ReadSavedState(dir, "book.cg3");
    s.unheld = UnheldKeys(dir);
    s.standFor = StandingFor(dir);
    PersonList ringers("ringers", dir + "/");
    ringers.Open();
    for (ItemKey k = ringers.FirstKey(); k != 0 && s.ringers.size() < 100; k = ringers.NextKey(k)) {
        ListItem* item = ringers.GetItem(k);
        s.ringers.push_back(std::to_string(k) + " " + (item ? item->DisplayName(false) : "?"));
    }
    return s;
}

// The parts of a state that are new while a part they name is still old.
std::vector<std::string> NewBeforeWhatItNames(const FolderState& s, const FolderState& before,
                                              const FolderState& after) {
    std::vector<std::string> out;
    auto isNew = [&](const std::string& list) {
        const auto& now = s.saved.lists.at(list);
        return now == after.saved.lists.at(list) && now != before.saved.lists.at(list);
    };
    auto isOld = [&](const std::string& list) {
        const auto& now = s.saved.lists.at(list);
        return now == before.saved.lists.at(list) && now != after.saved.lists.at(list);
    };
    if (s.saved.book == after.saved.book && s.saved.book != before.saved.book) {
        for (const auto& [name, entries] : s.saved.lists)
            if (isOld(name)) out.push_back("the book is new, the list " + name + " old");
        if (s.saved.equivalences != after.saved.equivalences)
            out.push_back("the book is new, its equivalences old");
        if (s.standFor != after.standFor) out.push_back("the book is new, the persons' replacements old");
    }
    if (isNew("stplx"))
        for (const char* names : {"sxs", "sxi", "sxc", "sxa", "sxn", "sxm"})
            if (isOld(names))
                out.push_back(std::string("the Steeplex towers are new, the list ") + names + " old");
    return out;
}

// The tool run in dir on its own data, its output dropped.
std::function<void()> Tool(const std::string& dir, std::vector<std::string> args) {
    return [dir, args] {
        std::vector<std::string> argv = {CHIMELOG_CLI_PATH, "--data-dir", "."};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // The leak checker stops the world with ptrace, which a traced process cannot.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    };
}

void CopyFolder(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

struct Scenario {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> changes;  // the parts the finished command changes
};

// The parts that differ between two states.
std::vector<std::string> Changed(const FolderState& a, const FolderState& b) {
    std::vector<std::string> parts;
    if (a.saved.book != b.saved.book) parts.push_back("book");
    if (a.saved.equivalences != b.saved.equivalences) parts.push_back("equivalences");
    for (const auto& [name, entries] : a.saved.lists)
        if (b.saved.lists.count(name) == 0 || b.saved.lists.at(name) != entries) parts.push_back(name);
    if (a.standFor != b.standFor) parts.push_back("replacements");
    if (a.ringers != b.ringers) parts.push_back("ringers");
    return parts;
}

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

class ToolCrashSafety : public ::testing::TestWithParam<Scenario> {};

TEST_P(ToolCrashSafety, AKillAtAnyWriteLeavesTheOldOrTheNewDataWithNothingNamedThatIsMissing) {
    if (!CanCountWrites()) GTEST_SKIP() << "counting a child's writes needs ptrace on x86-64 Linux";
    RegisterItemLists();
    fw::test::TempFolder temp;
    const std::string pristine = temp.File("old"), work = temp.File("work");
    fs::create_directory(pristine);
    MakeFolder(pristine);
    const FolderState before = ReadFolder(pristine);
    ASSERT_TRUE(before.saved.problems.empty());
    ASSERT_EQ(before.unheld, std::vector<std::string>{});

    CopyFolder(pristine, work);
    const std::vector<std::string>& args = GetParam().args;
    ChildResult whole = RunCountingWrites(Tool(work, args));
    if (whole.untraceable) GTEST_SKIP() << "this system does not let a test trace its child";
    ASSERT_TRUE(whole.exited && whole.exitCode == 0) << "the command itself failed: " << whole.exitCode;
    const FolderState after = ReadFolder(work);
    ASSERT_TRUE(after.saved.problems.empty());
    ASSERT_EQ(after.unheld, std::vector<std::string>{});
    // Every part the command changes can be told old from new.
    ASSERT_EQ(Changed(before, after), GetParam().changes);
    ASSERT_GT(whole.writes, 0u);

    bool seenOld = false, seenNew = false;
    for (std::uint64_t k = 1; k <= whole.writes; ++k) {
        CopyFolder(pristine, work);
        ChildResult cut = RunCountingWrites(Tool(work, args), k);
        ASSERT_TRUE(cut.killed) << "the tool ended before write " << k << " of " << whole.writes;
        const FolderState state = ReadFolder(work);
        std::vector<std::string> bad = NeitherOldNorNew(state.saved, before.saved, after.saved);
        if (state.ringers != before.ringers && state.ringers != after.ringers)
            bad.push_back("the analysis list");
        if (state.standFor != before.standFor && state.standFor != after.standFor)
            bad.push_back("the persons' replacements");
        for (const std::string& what : NewBeforeWhatItNames(state, before, after)) bad.push_back(what);
        for (const std::string& key : state.unheld) bad.push_back("the book names " + key);
        for (const std::string& what : bad)
            ADD_FAILURE() << "killed at write " << k << " of " << whole.writes << ": " << what;
        const bool old = Changed(state, before).empty();
        (old ? seenOld : seenNew) = true;
    }
    EXPECT_TRUE(seenOld);
    EXPECT_TRUE(seenNew);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolCrashSafety,
    ::testing::Values(
        Scenario{"Import",
                 {"import", "sgml", "season.sgm", "book.cg3"},
                 {"book", "assocs", "methods", "persons", "towers"}},
        Scenario{"Replace",
                 {"replace", "book.cg3", "--item", "person", "--from-key", "2", "--to-key", "1"},
                 {"book", "replacements"}},
        Scenario{"SteeplexImport", {"steeplex", "import", "sx/stplx.sxd"}, {"stplx", "sxc", "sxs"}},
        Scenario{"AnalysisSaveAs",
                 {"analyse", "book.cg3", "--by", "ringer", "--save-as", "ringers.dat", "--force"},
                 {"ringers"}},
        Scenario{"ImportMethods", {"lists", "import-methods", "methods.sgm"}, {"methods"}},
        Scenario{"ImportLibrary", {"lists", "import-library", "library.xml"}, {"methods"}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chimelog::robustness
