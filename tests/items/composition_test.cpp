// Compositions: the context that their names and display texts are relative to,
// their order, the composition line, finding or making one, and the stored form
// through the list outputs.
#include <set>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "item_lists_fixture.h"
#include "items/composition.h"
#include "items/person_list.h"
#include "methods/method_list.h"
#include "refdb/list_export.h"
#include "support/test_world.h"

namespace chimelog::test {
namespace {

// Checks compositions against the context of their list, which holds a composer, method, length
// and arranger. The context supplies the values of new entries, decides whether an entry is shown
// briefly or in full, and stands in for the missing fields when an entry is compared with a bare
// text. Each test starts with two methods and two persons put in by SetUp, adds entries through
// Add, and sets the context itself where it matters. Reopen() is used where a result must hold for
// entries that were written and read back.
class CompositionTest : public ItemListsTest {
protected:
    // The base class sets up first, before anything is put into the lists. John Smith is added
    // before Anne Jones, which gives them the person keys 1 and 2 that the expected list outputs
    // contain.
    void SetUp() override {
        ItemListsTest::SetUp();
        cambridge = PutMethod(10, "Cambridge", 4, 8, 1, 0);
        spliced = PutMethod(11, "", 4, 8, 8, 1);
        composer = FindOrCreatePerson(Persons(), "John Smith", true, nullptr);
        arranger = FindOrCreatePerson(Persons(), "Anne Jones", true, nullptr);
    }
    // Stores the method under a key chosen by the caller, so that expected outputs can name 10 and
    // 11 outright.
    static ItemKey PutMethod(ItemKey key, const char* name, std::uint16_t cls, std::uint8_t stage,
                             std::uint16_t count, std::uint16_t splicedFlag) {
        Put(Methods(), MakeMethod(name, cls, stage, count, splicedFlag), key);
        return key;
    }
    // Inserts an entry directly, without the search that FindOrCreateComposition makes, so equal
    // entries can be added. NewItem() fills the entry from the current context; every one of those
    // fields is overwritten here, so the context at the time of the call has no effect. Ownership
    // passes from the base pointer to the typed one, and then to the list.
    static ItemKey Add(std::int32_t length, ItemKey method, ItemKey composer, ItemKey arranger,
                       const char* details, const char* name, const char* figures = "") {
        std::unique_ptr<Composition> c(static_cast<Composition*>(Compositions().NewItem().release()));
        c->Length = length;
        c->Method = method;
        c->Composer = composer;
        c->Arranger = arranger;
        c->MethodDetails = details;
        c->CompName = name;
        c->Figures = figures;
        return Compositions().InsertItem(std::move(c));
    }
    // The key must belong to an entry, since the result is dereferenced unchecked.
    static const Composition& C(ItemKey key) { return *Compositions().GetComposition(key); }

    ItemKey cambridge = 0, spliced = 0, composer = 0, arranger = 0;
};

TEST_F(CompositionTest, DisplayNamesAreRelativeToTheContext) {
    ItemKey fits = Add(5040, cambridge, composer, 0, "Cambridge", "No. 3");
    ItemKey longer = Add(5056, cambridge, composer, 0, "Cambridge", "No. 4");
    ItemKey arranged = Add(5040, cambridge, composer, arranger, "Cambridge", "No. 5");
    // The order of the values is composer, method, length, arranger.
    Compositions().SetContext({composer, cambridge, 5040, 0});
    EXPECT_EQ(C(fits).DisplayName(true), "Cambridge No. 3");
    EXPECT_EQ(C(fits).DisplayName(false), "Cambridge No. 3");
    // Only the length differs from the context, 5056 against 5040, and that is enough for the full
    // form. The initials of the composer come last, and the missing arranger leaves the trailing
    // space.
    EXPECT_EQ(C(longer).DisplayName(true), "\\-5056 Cambridge Surprise Major JS ");
    EXPECT_EQ(C(arranged).DisplayName(false), "\\-5040 Cambridge Surprise Major JS AJ");
    EXPECT_EQ(ContextTitle(Lists(), Compositions().Context()), "5040 Cambridge Surprise Major by John Smith");
    // With the arranger in the context the same entry now fits, and its text changes from the full
    // form to details and name.
    Compositions().SetContext({composer, cambridge, 5040, arranger});
    EXPECT_EQ(ContextTitle(Lists(), Compositions().Context()),
              "5040 Cambridge Surprise Major by John Smith arr. Anne Jones");
    EXPECT_EQ(C(arranged).DisplayName(false), "Cambridge No. 5");
    // An empty context still gives a title: the length 0 and its space, with no method or
    // composer.
    Compositions().SetContext({0, 0, 0, 0});
    EXPECT_EQ(ContextTitle(Lists(), Compositions().Context()), "0 ");
}

TEST_F(CompositionTest, OrderByComposerMethodLengthArrangerThenDetails) {
    ItemKey a = Add(40320, cambridge, composer, 0, "Cambridge", "Extent");
    ItemKey b = Add(5040, cambridge, composer, 0, "cambridge", "One");
    ItemKey c = Add(5040, cambridge, composer, 0, "Cambridge", "Two", "other figures");
    ItemKey d = Add(5040, cambridge, composer, 0, "Bristol", "Three");
    ItemKey e = Add(100, spliced, composer, 0, "A", "");
    ItemKey f = Add(5040, cambridge, 0, 0, "Z", "");
    // Equal entries (here differing only in name and figures): the newer lies first.
    EXPECT_EQ(KeysInOrder(Compositions()), (std::vector<ItemKey>{f, d, c, b, a, e}));
    EXPECT_EQ(C(b).CompareItems(&C(c)), 0);
    EXPECT_EQ(C(a).CompareItems(nullptr), -1);

    Compositions().SetContext({composer, cambridge, 5040, 0});
    // A bare text is compared as though it were the details of an entry with the context's
    // composer, method and length. Case does not count.
    EXPECT_EQ(C(b).CompareName("CAMBRIDGE"), 0);
    EXPECT_LT(C(d).CompareName("Cambridge"), 0);
    EXPECT_GT(C(a).CompareName("A"), 0);  // longer than the context
    EXPECT_LT(C(f).CompareName("Z"), 0);  // no composer sorts first
    // The search takes the beginning of a text, and of the two entries that match within the
    // context it gives the one that lies first, the newer c.
    EXPECT_EQ(Compositions().FindText("Cam", 0), c);
}

TEST_F(CompositionTest, NewEntriesTakeTheContext) {
    Compositions().SetContext({composer, spliced, 5056, arranger});
    auto item = Compositions().NewItem();
    const auto& fresh = static_cast<const Composition&>(*item);
    EXPECT_EQ(fresh.Composer, composer);
    EXPECT_EQ(fresh.Method, spliced);
    EXPECT_EQ(fresh.Length, 5056);
    EXPECT_EQ(fresh.Arranger, arranger);
    // The context holds no details, so these start empty.
    EXPECT_EQ(fresh.MethodDetails, "");
}

TEST_F(CompositionTest, LinesNamesAndShortTexts) {
    ItemKey plain = Add(5040, cambridge, composer, 0, "Cambridge", "No. 3");
    // The method has an empty name and a count of 8, which the bracketed line shows as "8m".
    ItemKey spliceds = Add(5056, spliced, composer, 0, "Cambridge, Yorkshire, ...", "");
    // No method has the key 999. The line must then fall back to the details alone, even when
    // brackets are asked for.
    ItemKey unknown = Add(5040, 999, composer, 0, "Stedman", "X");
    struct Row {
        ItemKey key;
        bool brackets;
        const char* line;
    };
    const Row rows[] = {
        {plain, false, "Cambridge"},
        {plain, true, "Cambridge"},  // the method's title has no bracket
        {spliceds, false, "Cambridge, Yorkshire, ..."},
        {spliceds, true, "(8m: Cambridge, Yorkshire, ...)"},
        {unknown, true, "Stedman"},
        {0, true, "???"},
        {777, false, "???"},
    };
    for (const Row& r : rows) EXPECT_EQ(CompositionLine(Lists(), r.key, r.brackets), r.line) << r.key;
    EXPECT_EQ(CompositionName(Lists(), plain), "No. 3");
    EXPECT_EQ(CompositionName(Lists(), 777), "???");
    EXPECT_EQ(CompositionShortText(Lists(), plain), "Cambridge");
    EXPECT_EQ(CompositionShortText(Lists(), 0), "");
    ItemKey wordy = Add(5040, cambridge, composer, 0, std::string(60, 'x').c_str(), "");
    // The short text is cut to 50 characters, here from 60.
    EXPECT_EQ(CompositionShortText(Lists(), wordy), std::string(50, 'x'));
    EXPECT_EQ(CompositionSgml(C(plain)), "<cm>Cambridge<cn>No. 3");
    // An entry without a name gets no name tag at all.
    EXPECT_EQ(CompositionSgml(C(spliceds)), "<cm>Cambridge, Yorkshire, ...");
}

TEST_F(CompositionTest, FindOrCreateCompositionSetsTheContextAndMatchesExactly) {
    ItemKey made =
        FindOrCreateComposition(Compositions(), 5040, cambridge, composer, 0, "No. 3", "Cambridge");
    EXPECT_EQ(Compositions().Context().Length, 5040);
    EXPECT_EQ(Compositions().Context().Method, cambridge);
    EXPECT_EQ(C(made).CompName, "No. 3");
    EXPECT_EQ(FindOrCreateComposition(Compositions(), 5040, cambridge, composer, 0, "No. 3", "Cambridge"),
              made);
    // A name or details differing only in case, or another length, make another entry.
    ItemKey caseName =
        FindOrCreateComposition(Compositions(), 5040, cambridge, composer, 0, "NO. 3", "Cambridge");
    ItemKey caseDetails =
        FindOrCreateComposition(Compositions(), 5040, cambridge, composer, 0, "No. 3", "CAMBRIDGE");
    ItemKey other =
        FindOrCreateComposition(Compositions(), 5056, cambridge, composer, 0, "No. 3", "Cambridge");
    // A set drops duplicates, so a size of 4 proves that the four keys differ.
    EXPECT_EQ((std::set<ItemKey>{made, caseName, caseDetails, other}).size(), 4u);
    EXPECT_EQ(Compositions().Context().Length, 5056);

    // Found again after the lists are written and read back, whatever the context then.
    Reopen();
    // Clearing the context shows that the search depends on its arguments alone.
    Compositions().SetContext({});
    EXPECT_EQ(FindOrCreateComposition(Compositions(), 5040, cambridge, composer, 0, "No. 3", "Cambridge"),
              made);
    EXPECT_EQ(FindOrCreateComposition(Compositions(), 5040, cambridge, composer, 0, "NO. 3", "Cambridge"),
              caseName);
    // Still four entries: the two calls after reopening found theirs and added nothing.
    EXPECT_EQ(KeysInOrder(Compositions()).size(), 4u);
}

// Two folders' lists side by side: each compositions list has its own context, which its
// new entries take and its entries are shown against.
TEST_F(CompositionTest, EachListHasItsOwnContext) {
    // Declared before the lists that are opened over it, so the folder is destroyed after them.
    fw::test::TempFolder folder;
    ReferenceLists other;
    other.Open(folder.Path());
    CompositionList& theirs = Compositions(other);
    Compositions().SetContext({composer, cambridge, 5040, 0});
    EXPECT_EQ(theirs.Context().Length, 0);
    auto mine = Compositions().NewItem();
    auto made = theirs.NewItem();
    EXPECT_EQ(static_cast<Composition&>(*mine).Length, 5040);
    auto& entry = static_cast<Composition&>(*made);
    EXPECT_EQ(entry.Length, 0);
    entry.Composer = composer;
    entry.Method = cambridge;
    entry.Length = 5040;
    // The entry has just the values of the first list's context, but its own list's context is
    // still empty, so it does not fit.
    EXPECT_FALSE(entry.FitsContext());
    theirs.SetContext({composer, cambridge, 5040, 0});
    EXPECT_TRUE(entry.FitsContext());
    // Clearing one context must change the answer for that list's entry and leave the other list's
    // entry fitting.
    Compositions().SetContext({});
    EXPECT_TRUE(entry.FitsContext());
    EXPECT_FALSE(static_cast<Composition&>(*mine).FitsContext());
    other.Drop();
}

TEST_F(CompositionTest, ReadingTakesNothingFromTheContext) {
    ItemKey key = Add(0, cambridge, 0, 0, "Cambridge", "");
    Reopen();
    // Set before the entry is fetched, with values that differ from all the stored ones. Any field
    // that reading filled from the context would show up below, above all those stored as 0.
    Compositions().SetContext({composer, spliced, 5040, arranger});
    const Composition& back = C(key);
    EXPECT_EQ(back.Length, 0);
    EXPECT_EQ(back.Composer, 0u);
    EXPECT_EQ(back.Arranger, 0u);
    EXPECT_EQ(back.Method, cambridge);
}

TEST_F(CompositionTest, ListOutputsHoldEveryStoredField) {
    Add(5040, cambridge, composer, arranger, "Cambridge, \"Yorkshire\"", "No. 3", "WHMB");
    // A length of 70000 does not fit in 16 bits, so a narrowed field would show in both outputs.
    Add(70000, spliced, 0, 0, "", "");
    WriteListSgml(Compositions());
    WriteListCsv(Compositions());
    // Fields that are 0 or empty are left out, and quotes inside a text are not doubled. The rows
    // follow the keys and not the list's order, in which the entry without a composer would come
    // first.
    EXPECT_EQ(m_folder.Read("comps.sgm"),
              "<k>1<l>5040<m>10<c>1<a>2<i>\"Cambridge, \"Yorkshire\"\"<n>\"No. 3\"<d>\"WHMB\"\r\n"
              "<k>2<l>70000<m>11\r\n");
    // Here every column is written, with 0 or an empty text where there is no value, and inner
    // quotes are doubled. The figures have no column. The heading ends in a bare newline, the rows
    // in a carriage return and newline.
    EXPECT_EQ(m_folder.Read("comps.csv"),
              "\"Composition No\",\"Length\",\"Method\",\"Composer\",\"Arranger\",\"Methods\",\"Name\"\n"
              "1,5040,10,1,2,\"Cambridge, \"\"Yorkshire\"\"\",\"No. 3\"\r\n"
              "2,70000,11,0,0,\"\",\"\"\r\n");
}

}  // namespace
}  // namespace chimelog::test
