// The replace command: Global Edit with the chooser answered from the options, and
// the book saved after.
#include <tuple>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "cli_fixture.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/association.h"
#include "items/person_list.h"

namespace chimelog::test {
namespace {

using ReplaceCommand = CliTest;

// A key no entry holds would go into the peals for the next new entry to take.
TEST_F(ReplaceCommand, AKeyThatNoEntryHoldsIsRefusedAndNothingIsWritten) {
    // The snapshot is taken once, before both runs, so a write by either of them shows in the
    // comparison at the end.
    const auto before = Snapshot();
    // The third value is the key the message must name. With 99 to 1 the key to replace is
    // missing; with 1 to 7 the first key is held, so the complaint must be about the replacement.
    for (const auto& [from, to, named] : {std::tuple{"99", "1", "99"}, std::tuple{"1", "7", "7"}}) {
        ToolRun run = Run({"replace", "book.cg3", "--item", "person", "--from-key", from, "--to-key", to});
        EXPECT_EQ(run.status, 1) << from << " " << to;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("No person has the key ") + named + "\n");
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ReplaceCommand, AKeyOutOfRangeIsAUsageErrorThatSaysWhatAKeyIs) {
    // 0 lies just below the range and 4294967296, which is 2 to the power 32, just above it. The
    // twenty-digit number does not fit in 64 bits either, so it must be refused and not wrapped
    // round to some valid key. The last two have a sign and a trailing letter.
    for (const char* key : {"0", "4294967296", "99999999999999999999", "-3", "2x"}) {
        ToolRun run = Run({"replace", "book.cg3", "--item", "person", "--from-key", key, "--to-key", "1"});
        EXPECT_EQ(run.status, 2) << key;
        EXPECT_NE(run.err.find(std::string("--from-key: ") + key +
                               " is not a key: a key is a whole number from 1 to 4294967295\n"),
                  std::string::npos)
            << run.err;
        // The key of a selection is held to the same rule, so export is given the same values;
        // here only the part of the message that names the key is compared.
        ToolRun selected =
            Run({"export", "book.cg3", "--format", "line", "--select", "ringer", "--key", key});
        EXPECT_EQ(selected.status, 2) << key;
        EXPECT_NE(selected.err.find(std::string(key) + " is not a key"), std::string::npos) << selected.err;
    }
}

TEST_F(ReplaceCommand, APersonIsReplacedInEveryRingerPlaceButNotAsConductor) {
    ToolRun run = Run({"replace", "book.cg3", "--item", "person", "--from-key", "1", "--to-key", "6"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    // The expected book is made from the fixture by changing the ringers alone, so comparing whole
    // peals also shows that no other field was touched.
    std::vector<CPeal> expected = FixturePeals();
    for (CPeal& p : expected)
        for (ItemKey& r : p.m_ringers)
            if (r == kJohnSmith) r = kEmmaGray;
    const std::vector<CPeal> saved = ReadBook("book.cg3");
    EXPECT_EQ(saved, expected);
    // Peal 2 is conducted by the person being replaced, which makes it the case where a
    // replacement reaching too far would show.
    EXPECT_EQ(saved[1].m_nConductor, kJohnSmith);
    // John Smith's record now holds Emma Gray's key.
    std::int32_t offset = 0;
    {
        // The offset is taken from the entry of the replaced person, which is still found under
        // the old key, and the lists are closed again before the data file is read directly.
        auto open = OpenLists();
        offset = Persons().GetEntry(kJohnSmith).Offset;
    }
    // Seeking to an offset that is not positive would read something other than a record, so the
    // test stops here instead.
    ASSERT_GT(offset, 0);
    fw::File data(DataFile("persons.da3"), fw::File::modeRead);
    fw::Archive in(data, fw::Archive::load);
    in.Seek(offset);
    Person stored;
    // ReadFields returns the key stored in the record itself. Reading at the old entry's offset
    // and getting the new key shows that the entry and its record now differ: the entry is for key
    // 1, the record says 6.
    EXPECT_EQ(stored.ReadFields(in), kEmmaGray);
}

TEST_F(ReplaceCommand, TextsAreResolvedAsTheChooserOpensOnThem) {
    // Neither end is given as a key: each text has to find its entry first, and a beginning such
    // as the single letter O is enough.
    ToolRun run = Run({"replace", "book.cg3", "--item", "association", "--from", "O", "--to", "ASCY"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    // Every peal must end with the same association, including those that the replacement had no
    // reason to change because they held it already.
    for (const CPeal& p : ReadBook("book.cg3")) EXPECT_EQ(p.m_nAssociation, kAscy);
}

TEST_F(ReplaceCommand, AnEntryTheChooserCannotOfferFailsAndTheBookIsNotSaved) {
    const std::string before = Read("book.cg3");
    // Each end fails in turn while the other is a valid key, so a text that finds nothing is
    // caught whether it names the entry to replace or the replacement.
    for (const std::vector<std::string>& ends :
         {std::vector<std::string>{"--from", "ZZZ", "--to-key", "1"},
          std::vector<std::string>{"--from-key", "1", "--to", "ZZZ"}}) {
        std::vector<std::string> args = {"replace", "book.cg3", "--item", "association"};
        args.insert(args.end(), ends.begin(), ends.end());
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "No Match Found\n");
        // Compared inside the loop, so a failure belongs to the run that has just ended.
        EXPECT_EQ(Read("book.cg3"), before);
    }
}

TEST_F(ReplaceCommand, UsageErrors) {
    // In order: no replacement, nothing to replace, a text and a key for the same end, a kind of
    // item that replace does not take, no kind at all, and a key below the range. All but the last
    // two rows name an item that is spelt as the option expects or nearly so, leaving one mistake
    // in each.
    const std::vector<std::string> cases[] = {
        {"replace", "book.cg3", "--item", "person", "--from-key", "1"},
        {"replace", "book.cg3", "--item", "person", "--to-key", "1"},
        {"replace", "book.cg3", "--item", "person", "--from", "J", "--from-key", "1", "--to-key", "2"},
        {"replace", "book.cg3", "--item", "county", "--from-key", "1", "--to-key", "2"},
        {"replace", "book.cg3", "--from-key", "1", "--to-key", "2"},
        {"replace", "book.cg3", "--item", "person", "--from-key", "0", "--to-key", "2"},
    };
    // The snapshot covers all the cases together: a usage error has to be found before anything is
    // written, whichever option is wrong.
    const auto before = Snapshot();
    for (const auto& args : cases) {
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage: chimelog-cli replace"), std::string::npos) << run.err;
    }
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace chimelog::test
