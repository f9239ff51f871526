// A save that is cut off at any point leaves the data whole: a child process saves a
// large peal book (which writes the equivalences and flushes every reference list)
// and then saves the persons list in full, and is killed at points spread over that
// work. After each kill, what the program opens is, file by file and list by list,
// either what was there before or what the finished save leaves, and a new book
// comes with the new lists and equivalences it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

#include "app/program_lists.h"
#include "book/chimelog_doc.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/equivalences.h"
#include "items/person.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "methods/method_list.h"
#include "peals/peal.h"
#include "refdb/reference_lists.h"
#include "robustness/child_process.h"
#include "robustness/saved_state.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace chimelog::robustness {
namespace {

namespace fs = std::filesystem;

constexpr int kPersons = 4000;
constexpr int kPeals = 12000;
constexpr int kKillPoints = 40;

ItemKey AddPerson(const std::string& first, const std::string& surname) {
    auto item = Persons().NewItem();
    auto& person = static_cast<Person&>(*item);
    person.FirstNames = first;
    person.Surname = surname;
    return Persons().InsertItem(std::move(item));
}

// The data before the save: lists of persons and methods, a book whose peals name
// them, and equivalences beside it.
void MakeOldData(const std::string& dir) {
    Lists().Open(dir);
    std::vector<ItemKey> persons;
    for (int i = 0; i < kPersons; ++i)
        persons.push_back(AddPerson("Ringer" + std::to_string(i % 97), "Surname" + std::to_string(i)));
    std::vector<ItemKey> methods;
    for (const char* name : {"Cambridge", "Yorkshire", "Bristol", "London", "Superlative"}) {
        auto item = Methods().NewItem();
        auto& m = static_cast<CMethod&>(*item);
        m.Name = name;
        m.Class = 4;
        m.Stage = 8;
        methods.push_back(Methods().InsertItem(std::move(item)));
    }
    Lists().FlushAll();
    PersonEquivalences equivalences;
    AddEquivalence(equivalences, persons[1], persons[2]);
    SaveEquivalences(equivalences, dir + "/book");
    Lists().Drop();

    fw::File file(dir + "/book.cg3", fw::File::modeWrite | fw::File::modeCreate);
    fw::Archive ar(file, fw::Archive::store);
    for (int i = 0; i < kPeals; ++i) {
        CPeal peal;
        peal.m_date = 140000 + i / 3;
        peal.m_nDaySeq = static_cast<std::uint8_t>(i % 3 + 1);
        peal.m_nChanges = 5040;
        peal.m_nMethod = methods[static_cast<std::size_t>(i) % methods.size()];
        for (int b = 0; b < 8; ++b)
            peal.m_ringers.push_back(persons[static_cast<std::size_t>(i * 8 + b) % persons.size()]);
        peal.m_nConductor = peal.m_ringers[7];
        if (i % 10 == 0) peal.m_texts[Footnote].push_back("Rung for the " + std::to_string(i) + "th time");
        peal.m_nNumber = static_cast<std::uint32_t>(i + 1);
        peal.Exchange(ar, false);
    }
    ar.Close();
}

// The save that is cut off: changes to the book, the lists and the equivalences, the
// book's Save, then a full save of the persons list.
void ChangeAndSave(const std::string& dir) {
    fw::test::ScriptedPlatform platform;
    Lists().Open(dir);
    {
        CChimelogDoc doc{Lists()};
        doc.OnOpenDocument(dir + "/book.cg3");
        doc.SetPathName(dir + "/book.cg3", false);
        std::size_t n = 0;
        for (NodeNumber node : doc.BufferNodes(1))
            if (n++ % 7 == 0) doc.PealOf(node)->m_nChanges += 1;
        doc.SetModifiedFlag();
        for (ItemKey k = 1; k <= kPersons; k += 50) {
            Persons().GetPerson(k)->Surname += "e";
            Persons().MarkModified(k);
        }
        for (int i = 0; i < 300; ++i) AddPerson("New", "Comer" + std::to_string(i));
        Persons().DeleteEntry(17);
        AddEquivalence(doc.m_equivalences, 5, 6);
        doc.OnBookSave();
        Persons().SaveList();
    }
    Lists().Drop();
}

void CopyFolder(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// Kill points spread over [1, total]: one drawn from each of count equal stretches,
// from a fixed seed, so that every run kills at the same points; all of them when
// there are fewer writes than points.
std::vector<std::uint64_t> KillPoints(std::uint64_t total, int count) {
    std::vector<std::uint64_t> points;
    if (total <= static_cast<std::uint64_t>(count)) {
        for (std::uint64_t k = 1; k <= total; ++k) points.push_back(k);
        return points;
    }
    std::mt19937_64 random(1601);
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::uint64_t>(i), of = static_cast<std::uint64_t>(count);
        std::uint64_t lo = 1 + total * at / of, hi = total * (at + 1) / of;
        points.push_back(std::uniform_int_distribution<std::uint64_t>(lo, std::max(lo, hi))(random));
    }
    return points;
}

TEST(CrashSafety, ASaveKilledAtAnyPointLeavesTheOldOrTheNewDataWhole) {
    if (!CanCountWrites()) GTEST_SKIP() << "counting a child's writes needs ptrace on x86-64 Linux";
    RegisterItemLists();
    fw::test::TempFolder temp;
    const std::string pristine = temp.File("old"), work = temp.File("work");
    fs::create_directory(pristine);
    MakeOldData(pristine);
    const SavedState before = ReadSavedState(pristine, "book.cg3");
    ASSERT_EQ(before.peals, static_cast<std::size_t>(kPeals));
    ASSERT_TRUE(before.problems.empty());

    CopyFolder(pristine, work);
    ChildResult whole = RunCountingWrites([&] { ChangeAndSave(work); });
    if (whole.untraceable) GTEST_SKIP() << "this system does not let a test trace its child";
    ASSERT_TRUE(whole.exited && whole.exitCode == 0) << "the save itself failed: signal " << whole.signal;
    const SavedState after = ReadSavedState(work, "book.cg3");
    ASSERT_TRUE(after.problems.empty());
    // The save changed every part, so that old and new can be told apart.
    ASSERT_NE(after.book, before.book);
    ASSERT_EQ(after.peals, before.peals);
    ASSERT_NE(after.equivalences, before.equivalences);
    ASSERT_NE(after.lists.at("persons"), before.lists.at("persons"));
    ASSERT_GT(whole.writes, 20u);

    std::set<std::string> seenOld, seenNew;  // which parts were met in either state
    for (std::uint64_t k : KillPoints(whole.writes, kKillPoints)) {
        CopyFolder(pristine, work);
        ChildResult cut = RunCountingWrites([&] { ChangeAndSave(work); }, k);
        ASSERT_TRUE(cut.killed) << "the child ended before write " << k << " of " << whole.writes;
        SavedState state = ReadSavedState(work, "book.cg3");
        std::vector<std::string> bad = NeitherOldNorNew(state, before, after);
        // The new book names new entries: the lists and the equivalences reached the
        // disk before it.
        if (state.book == after.book) {
            if (state.equivalences != after.equivalences)
                bad.push_back("the book is new, its equivalences old");
            for (const auto& [name, entries] : state.lists)
                if (entries != after.lists.at(name))
                    bad.push_back("the book is new, the list " + name + " old");
        }
        for (const std::string& what : bad)
            ADD_FAILURE() << "killed at write " << k << " of " << whole.writes << ": " << what;
        (state.book == after.book ? seenNew : seenOld).insert("book");
        (state.lists.at("persons") == after.lists.at("persons") ? seenNew : seenOld).insert("persons");
    }
    // The kills fell both before and after the parts were replaced.
    EXPECT_EQ(seenOld, (std::set<std::string>{"book", "persons"}));
    EXPECT_EQ(seenNew, (std::set<std::string>{"book", "persons"}));
}

}  // namespace
}  // namespace chimelog::robustness
