// The benchmarks' generator: one seed gives the same files, and the program reads
// back what it wrote, with every key naming an entry of its list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_lists.h"
#include "bench/generator.h"
#include "book/peal_buffers.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "refdb/reference_lists.h"
#include "support/temp_folder.h"
#include "text/date.h"

namespace chimelog::bench {
namespace {

// The footnote check below scales with this count: at 600, more than 150 peals must carry one.
constexpr std::uint32_t kPeals = 600;

const std::vector<std::string> kFiles = {kBookFileName, kSgmlFileName, "persons.da3", "persons.id3",
                                         "towers.da3",  "methods.da3", "comps.da3",   "assocs.da3"};

// Folders a and b share seed 7 and c takes seed 8. The files are compared byte by byte through one
// list of names, so a file is covered only if it is in kFiles; between the seeds just the book
// file has to differ.
TEST(GeneratorTest, SameSeedWritesTheSameFilesAndAnotherSeedOtherPeals) {
    fw::test::TempFolder a, b, c;
    GenerateDataSet(a.Path(), kPeals, 7);
    GenerateDataSet(b.Path(), kPeals, 7);
    GenerateDataSet(c.Path(), kPeals, 8);
    for (const std::string& name : kFiles) {
        std::string bytes = a.Read(name);
        // Two empty files would compare equal, so the match below means something only after this.
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, b.Read(name)) << name;
    }
    EXPECT_NE(a.Read(kBookFileName), c.Read(kBookFileName));
}

TEST(GeneratorTest, TheProgramReadsBackABookWhoseKeysAllNameEntries) {
    fw::test::TempFolder folder;
    GeneratedSet set = GenerateDataSet(folder.Path(), kPeals, 3);
    EXPECT_EQ(set.Shape.Peals, kPeals);

    RegisterItemLists();
    Lists().Open(folder.Path());
    PealBuffers book;
    {
        // The archive works on the file, so it is declared after it and destroyed first.
        fw::File file(set.BookPath, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load);
        book.ReadPeals(ar, false);
    }
    ASSERT_EQ(book.m_nCount, kPeals);

    std::vector<NodeNumber> nodes = book.BufferNodes(1);
    ASSERT_EQ(nodes.size(), kPeals);
    DateNumber first = MakeDate(1, 1, 1825), last = MakeDate(31, 12, 2024);
    std::uint32_t withFootnotes = 0, handbell = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const CPeal& peal = *book.PealOf(nodes[i]);
        // Written in peal order, so the file's order is the book's.
        EXPECT_EQ(peal.m_nNumber, i + 1);
        EXPECT_GE(peal.m_date, first);
        EXPECT_LE(peal.m_date, last);
        EXPECT_GE(peal.m_ringers.size(), 6u);
        EXPECT_LE(peal.m_ringers.size(), 12u);
        for (ItemKey ringer : peal.m_ringers) EXPECT_NE(Persons().GetPerson(ringer), nullptr) << ringer;
        EXPECT_NE(Towers().GetTower(peal.m_nTower), nullptr);
        EXPECT_NE(Methods().GetMethod(peal.m_nMethod), nullptr);
        // Key 0 stands for no conductor, so it is not looked up.
        if (peal.m_nConductor) {
            EXPECT_NE(Persons().GetPerson(peal.m_nConductor), nullptr);
        }
        // A bool adds 0 or 1, so this counts the peals whose footnote is not empty.
        withFootnotes += !peal.m_texts[Footnote].empty();
        handbell += peal.m_bHand;
    }
    // Realistic books carry notes and a few handbell peals.
    EXPECT_GT(withFootnotes, kPeals / 4);
    EXPECT_GT(handbell, 0u);

    std::uint32_t persons = 0;
    // The walk ends when NextKey gives 0, which is therefore no person's key.
    for (ItemKey k = Persons().FirstKey(); k != 0; k = Persons().NextKey(k, 1)) ++persons;
    EXPECT_EQ(persons, set.Shape.Persons);
    Lists().Drop();

    // The SGML file holds one line per peal.
    std::string sgml = folder.Read(kSgmlFileName);
    std::size_t lines = 0;
    // Each search resumes two characters on, past the line end just found; without that step it
    // would find the same one forever.
    for (std::size_t at = 0; (at = sgml.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, kPeals);
    // Searching backwards from position 0 can match only at the start, so 0 means that the text
    // begins with the tag.
    EXPECT_EQ(sgml.rfind("<k>", 0), 0u);
}

}  // namespace
}  // namespace chimelog::bench
