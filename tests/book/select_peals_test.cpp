// Select: the Select Peals dialog, the chooser for criteria that name an entry, and the
// split of the current buffer into the peals that match, in a new buffer before it,
// and the rest.
#include "book/peal_selection.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "analysis/anal_doc.h"
#include "editing_fixture.h"
#include "resources/editing_resources.h"
#include "text/clock.h"
#include "text/date.h"

namespace chimelog {
namespace {

using fw::test::ScriptedDialog;

// Checks how a selection splits the current buffer, from the dialog and the chooser down to the
// links of the tree. Small books with known peals fix what a criterion takes in, and a generated
// book of 3000 peals compares selections with a plain test of each peal. BufferProblems then walks
// the trees and threads and names any rule that is broken. The last part restores the links as
// they were, repeats each division with WalkingDivision, and requires the same shape node by node.
// Settings and buffers persist between selections, so tests combine the buffers before selecting
// again.
constexpr ItemKey kJohnSmith = 20;
constexpr ItemKey kMaryJones = 21;
constexpr ItemKey kPeterBrown = 22;

// The criterion's value is the index, so the button table must be in the order of the enumeration.
int CriterionButton(SelectCriterion c) {
    return kSelectCriterionButtons[static_cast<std::size_t>(c)];
}

// The conductor is kept apart from the ringers, so a peal can have a conductor who is not among
// its ringers. Key 0 means none.
CPeal Peal(DateNumber date, std::vector<ItemKey> ringers = {}, ItemKey conductor = 0) {
    CPeal p;
    p.m_date = date;
    p.m_ringers = std::move(ringers);
    p.m_nConductor = conductor;
    return p;
}

// What is wrong with the book's buffers: each tree in peal order, its thread the same
// order with matching back links, parents that know their children, no node in two
// buffers, and each buffer's current peal one of its own.
std::string BufferProblems(const CChimelogDoc& d) {
    // Problems are gathered as text, so a failed comparison with "" prints every fault found. An
    // empty result means that the rules hold.
    std::ostringstream out;
    // Shared by all the buffers, so a node reached from two roots is caught when it is met the
    // second time.
    std::set<NodeNumber> seen;
    for (unsigned b = 0; b < d.BufferCount(); ++b) {
        std::vector<NodeNumber> tree;
        // An in-order walk with a stack of its own: go left as far as possible, take a node, then
        // turn to its right subtree. The tree is thus listed in peal order without using Prev,
        // Next or the parent links under test.
        std::vector<NodeNumber> stack;
        NodeNumber n = d.m_roots[b];
        if (n != 0 && d.Node(n).Parent != 0) out << "buffer " << b << ": root has a parent\n";
        while (n != 0 || !stack.empty()) {
            while (n != 0) {
                stack.push_back(n);
                for (NodeNumber child : {d.Node(n).Left, d.Node(n).Right})
                    if (child != 0 && d.Node(child).Parent != n)
                        out << "node " << child << ": wrong parent\n";
                n = d.Node(n).Left;
            }
            n = stack.back();
            stack.pop_back();
            tree.push_back(n);
            if (!seen.insert(n).second) out << "node " << n << " in two buffers\n";
            // No tree can hold more than m_nCount nodes, so a longer list means the links lead
            // back on themselves. The walk stops with the problems found so far.
            if (tree.size() > d.m_nCount + 1) return out.str() + "a loop\n";
            n = d.Node(n).Right;
        }
        std::vector<NodeNumber> thread = d.BufferNodes(b);
        if (thread != tree) out << "buffer " << b << ": thread differs from tree\n";
        for (std::size_t i = 0; i < thread.size(); ++i) {
            // The first node of a thread must have 0 as its Prev.
            NodeNumber before = i ? thread[i - 1] : 0;
            if (d.Node(thread[i]).Prev != before) out << "node " << thread[i] << ": wrong prev\n";
            // Neighbours must compare strictly below zero; two that compare equal count as out of
            // order too.
            if (i && CPeal::Compare(*d.PealOf(before), *d.PealOf(thread[i])) >= 0)
                out << "buffer " << b << ": out of order at node " << thread[i] << "\n";
            // The subtree sizes the moves keep give each peal its place.
            if (d.RankOf(thread[i]) != i + 1) out << "node " << thread[i] << ": wrong place\n";
        }
        if (d.BufferSize(b) != thread.size()) out << "buffer " << b << ": wrong size\n";
        NodeNumber current = d.m_current[b];
        // The current peal is 0 exactly when the buffer is empty; otherwise it must be a node of
        // this buffer's tree.
        if ((current == 0) != tree.empty() ||
            (current != 0 && std::find(tree.begin(), tree.end(), current) == tree.end()))
            out << "buffer " << b << ": current peal " << current << " is not its own\n";
    }
    return out.str();
}

// The book, the platform, the chooser and the record of shown peals come from BookTest. This class
// adds three persons and helpers that work the Select dialog.
class SelectPeals : public test::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        AddPerson(kJohnSmith, "John", "J", "Smith");
        AddPerson(kMaryJones, "Mary", "M", "Jones");
        AddPerson(kPeterBrown, "Peter", "P", "Brown");
    }

    // Select with the dialog worked by the script (OK pressed after it).
    void Select(std::function<void(ScriptedDialog&)> script) {
        // The script is copied into the queued answer and runs when the command opens the dialog.
        // That happens inside Run below, so scripts may refer to the caller's locals.
        platform.QueueDialog(IDD_SELECT_PEALS, [script](ScriptedDialog& d) {
            script(d);
            d.PressOk();
        });
        // For a criterion that names an entry the command returns before anything is split, and
        // the test has to call chooser.Answer to go on.
        ASSERT_TRUE(Run(ID_SELECT));
    }
    void SelectRange(SelectCriterion c, const std::string& start, const std::string& end) {
        Select([&](ScriptedDialog& d) {
            // The criterion is clicked first, then the range typed. What a script leaves alone
            // keeps its value from the select before.
            d.Click(CriterionButton(c));
            d.Type(IDC_SELECT_START, start);
            d.Type(IDC_SELECT_END, end);
        });
    }
    // The record numbers of a buffer's peals in peal order.
    std::vector<std::uint32_t> Numbers(unsigned b) const {
        std::vector<std::uint32_t> numbers;
        for (NodeNumber n : doc->BufferNodes(b)) numbers.push_back(doc->PealOf(n)->m_nNumber);
        return numbers;
    }
    using Numbers_t = std::vector<std::uint32_t>;
};

TEST_F(SelectPeals, ARingerIsChosenThenHisPealsFormANewBufferBeforeTheRest) {
    AddPeal(Peal(1000, {kMaryJones}));
    AddPeal(Peal(1001, {kJohnSmith, kMaryJones}));
    AddPeal(Peal(1002, {kMaryJones}, kJohnSmith));  // conducted, not rung, by him
    AddPeal(Peal(1003, {kPeterBrown}));
    AddPeal(Peal(1004, {kMaryJones, kPeterBrown, kJohnSmith}, kJohnSmith));
    AddPeal(Peal(1005));
    Select([](ScriptedDialog& d) {
        EXPECT_TRUE(d.IsChecked(CriterionButton(kSelectRinger)));  // Ringer at first
        EXPECT_TRUE(d.IsChecked(kSelectKindButtons[2]));           // Both
        d.Type(IDC_SELECT_SEARCH, "JS");
    });
    ASSERT_EQ(chooser.Requests.size(), 1u);
    EXPECT_EQ(chooser.Requests[0].List, "persons");
    EXPECT_EQ(chooser.Requests[0].Text, "JS");
    EXPECT_EQ(chooser.Requests[0].Title, "Select Ringer");
    EXPECT_EQ(chooser.Requests[0].Requester, &doc->m_selection);
    EXPECT_EQ(doc->BufferCount(), 2u);  // nothing happens before the answer

    chooser.Answer(kJohnSmith);
    EXPECT_EQ(doc->m_select.m_nKey, kJohnSmith);
    ASSERT_EQ(doc->BufferCount(), 3u);
    // John Smith is among the ringers of 2 and 5. Peal 3 has him as conductor only, so it stays
    // with the rest under this criterion.
    EXPECT_EQ(Numbers(1), (Numbers_t{2, 5}));
    EXPECT_EQ(Numbers(2), (Numbers_t{1, 3, 4, 6}));
    EXPECT_EQ(doc->m_nBuffer, 1);
    EXPECT_EQ(doc->CurrentOf(1), 5u);  // each buffer on its last peal
    EXPECT_EQ(doc->CurrentOf(2), 6u);
    // The new buffer becomes the current one, so the peal shown last is its current peal, 5.
    EXPECT_EQ(shown.peals.back(), doc->PealOf(5));
    EXPECT_TRUE(platform.MessageTexts().empty());
    EXPECT_EQ(BufferProblems(*doc), "");
}

TEST_F(SelectPeals, TheConductorCriterionAndExcludeWithTheKindTest) {
    AddPeal(Peal(1000, {kJohnSmith}, kMaryJones));
    CPeal hand = Peal(1001, {kJohnSmith});
    hand.m_bHand = 1;
    AddPeal(hand);
    AddPeal(Peal(1002, {kMaryJones}, kJohnSmith));
    AddPeal(Peal(1003, {kPeterBrown}));

    Select([](ScriptedDialog& d) {
        d.Click(CriterionButton(kSelectConductor));
        d.Type(IDC_SELECT_SEARCH, "JS");
    });
    EXPECT_EQ(chooser.Requests.back().Title, "Select Conductor");
    chooser.Answer(kJohnSmith);
    // Only peal 3 has him as conductor; that he rings in 1 and 2 does not count here.
    EXPECT_EQ(Numbers(1), (Numbers_t{3}));
    ASSERT_TRUE(Run(ID_BUFFER_COMBINE));

    // Tower peals without him, and every peal that fails the kind test.
    Select([](ScriptedDialog& d) {
        // The search text JS is still there from the select before, so the chooser is asked again
        // without typing.
        d.Click(CriterionButton(kSelectRinger));
        d.Click(kSelectKindButtons[0]);
        d.Click(IDC_SELECT_EXCLUDE);
    });
    chooser.Answer(kJohnSmith);
    // Peal 1 is the only tower peal he rang: 2 is in hand, and 3 and 4 do not have him as a
    // ringer. Exclude turns round the whole test, the kind included, so 2 is selected along with 3
    // and 4.
    EXPECT_EQ(Numbers(1), (Numbers_t{2, 3, 4}));
    EXPECT_EQ(Numbers(2), (Numbers_t{1}));
    EXPECT_EQ(BufferProblems(*doc), "");
}

TEST_F(SelectPeals, TheDialogKeepsItsSettingsFromOneSelectToTheNext) {
    AddPeal(Peal(1000, {kJohnSmith}));
    Select([](ScriptedDialog& d) {
        d.Click(CriterionButton(kSelectChanges));
        d.Type(IDC_SELECT_START, "5000");
        d.Type(IDC_SELECT_END, "5100");
        d.Type(IDC_SELECT_SEARCH, "Smith");
        d.Click(kSelectKindButtons[1]);
        d.Click(IDC_SELECT_VALID);
        d.Click(IDC_SELECT_ALL_BUFFERS);
    });
    platform.ClearMessageBoxes();
    platform.QueueDialog(IDD_SELECT_PEALS, [](ScriptedDialog& d) {
        EXPECT_TRUE(d.IsChecked(CriterionButton(kSelectChanges)));
        EXPECT_EQ(d.Text(IDC_SELECT_START), "5000");
        EXPECT_EQ(d.Text(IDC_SELECT_END), "5100");
        EXPECT_EQ(d.Text(IDC_SELECT_SEARCH), "Smith");
        EXPECT_TRUE(d.IsChecked(kSelectKindButtons[1]));
        EXPECT_TRUE(d.IsChecked(IDC_SELECT_VALID));
        EXPECT_TRUE(d.IsChecked(IDC_SELECT_ALL_BUFFERS));
        EXPECT_FALSE(d.IsChecked(IDC_SELECT_EXCLUDE));
        d.PressCancel();
    });
    ASSERT_TRUE(Run(ID_SELECT));
    // The typed texts are held as numbers after OK, and the cancelled dialog leaves them as they
    // were.
    EXPECT_EQ(doc->m_select.m_nStart, 5000u);
    EXPECT_EQ(doc->m_select.m_nEnd, 5100u);
    EXPECT_EQ(doc->m_select.m_bAllBuffers, 1);
}

TEST_F(SelectPeals, DateRangesEndTodayWhenTheEndIsEmpty) {
    // Fixes today at 1 June 1999, so peal 4 lies on the last day of an open range and peal 5 one
    // day outside it.
    ScopedLocalDate today({1999, 6, 1});
    AddPeal(Peal(0));                     // 1: no date
    AddPeal(Peal(MakeDate(1, 1, 1996)));  // 2
    AddPeal(Peal(MakeDate(1, 1, 1998)));  // 3
    AddPeal(Peal(MakeDate(1, 6, 1999)));  // 4: today
    AddPeal(Peal(MakeDate(2, 6, 1999)));  // 5: tomorrow
    struct Case {
        const char* start;
        const char* end;
        Numbers_t selected;
    };
    // An empty start lets in the undated peal, whose date is 0. A start of 1997 drops it together
    // with the one of 1996. Both ends belong to the range: 1/1/1996 takes in peal 2 of that very
    // day.
    const Case cases[] = {
        {"", "", {1, 2, 3, 4}},
        {"1/1/1997", "", {3, 4}},
        {"1/1/1996", "31/12/1998", {2, 3}},
    };
    for (const Case& c : cases) {
        SelectRange(kSelectDate, c.start, c.end);
        EXPECT_EQ(Numbers(1), c.selected) << c.start << " - " << c.end;
        EXPECT_EQ(BufferProblems(*doc), "");
        // Puts the two parts back into one buffer, so the next row again selects from all five
        // peals.
        ASSERT_TRUE(Run(ID_BUFFER_COMBINE));
    }
}

TEST_F(SelectPeals, DuplicatesAreTheSameTowerOnTheSameDateWithNoOtherDateBetween) {
    // Two peals count as duplicates by date and tower, so these are the fields that vary here.
    auto at = [](DateNumber date, ItemKey tower) {
        CPeal p = Peal(date);
        p.m_nTower = tower;
        return p;
    };
    AddPeal(at(1000, 10));  // 1 and 2: consecutive record numbers
    AddPeal(at(1000, 10));
    AddPeal(at(1000, 11));  // same date, another tower
    AddPeal(at(2000, 12));  // 4 and 6: a peal of another date between
    AddPeal(at(2001, 12));
    AddPeal(at(2000, 12));
    AddPeal(at(3000, 13), 0);  // 7: a deleted peal counts too
    AddPeal(at(3000, 13));
    Select([](ScriptedDialog& d) { d.Click(CriterionButton(kSelectDuplicate)); });
    EXPECT_TRUE(chooser.Requests.empty());
    // 1 and 2 share date and tower. 8 has its match in 7, which lies in the deleted buffer: 7
    // counts for the comparison but is not moved. Between 4 and 6 comes 5 with another date, so
    // neither is taken.
    EXPECT_EQ(Numbers(1), (Numbers_t{1, 2, 8}));
    // The rest is in peal order, not record order: 6 has the date 2000 and so comes before 5 with
    // 2001.
    EXPECT_EQ(Numbers(2), (Numbers_t{3, 4, 6, 5}));
    EXPECT_EQ(Numbers(0), (Numbers_t{7}));
    EXPECT_EQ(BufferProblems(*doc), "");
}

TEST_F(SelectPeals, NoMatchLeavesTheBuffersAsTheyWereWithTheOldBufferOnItsLastPeal) {
    AddPeal(Peal(1000, {kMaryJones}));
    AddPeal(Peal(1001, {kMaryJones}));
    AddPeal(Peal(1002, {kMaryJones}));
    // Starts on the first peal, so that ending on the third shows the move to the last one.
    doc->m_current[1] = 1;
    Select([](ScriptedDialog& d) { d.Type(IDC_SELECT_SEARCH, "PB"); });
    chooser.Answer(kPeterBrown);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"No Match Found"});
    ASSERT_EQ(doc->BufferCount(), 2u);
    EXPECT_EQ(Numbers(1), (Numbers_t{1, 2, 3}));
    EXPECT_EQ(doc->m_nBuffer, 1);
    EXPECT_EQ(doc->CurrentOf(1), 3u);
    EXPECT_EQ(shown.peals.back(), doc->PealOf(3));
    EXPECT_EQ(BufferProblems(*doc), "");
}

TEST_F(SelectPeals, NothingHappensWithoutAnEndOrAnEntryOrOnCancel) {
    AddPeal(Peal(1000, {kMaryJones}));
    AddPeal(Peal(1001, {kMaryJones}));
    // This differs from a date range, where an empty End stands for today.
    SelectRange(kSelectChanges, "100", "");  // an empty End selects nothing
    Select([](ScriptedDialog& d) {           // an empty search: the chooser answers 0 at once
        d.Click(CriterionButton(kSelectRinger));
        d.Type(IDC_SELECT_SEARCH, "");
    });
    Select([](ScriptedDialog& d) { d.Type(IDC_SELECT_SEARCH, "MJ"); });
    chooser.Answer(0);  // the chooser cancelled
    platform.QueueDialog(IDD_SELECT_PEALS, [](ScriptedDialog& d) { d.PressCancel(); });
    ASSERT_TRUE(Run(ID_SELECT));
    EXPECT_EQ(doc->BufferCount(), 2u);
    EXPECT_EQ(Numbers(1), (Numbers_t{1, 2}));
    EXPECT_TRUE(platform.MessageTexts().empty());
    // Only the search for MJ was recorded as a request. The empty search was answered without one,
    // and the range and the cancelled dialog had no use for the chooser.
    EXPECT_EQ(chooser.Requests.size(), 1u);
}

TEST_F(SelectPeals, ARingerSelectionTakesThePealsOfHisEquivalentsToo) {
    AddEquivalence(doc->m_equivalences, kMaryJones, kJohnSmith);  // Mary Jones counted as John Smith
    AddPeal(Peal(1000, {kJohnSmith}));
    AddPeal(Peal(1001, {kMaryJones}));
    AddPeal(Peal(1002, {kPeterBrown}));
    AddPeal(Peal(1003, {kJohnSmith, kMaryJones}));
    Select([](ScriptedDialog& d) { d.Type(IDC_SELECT_SEARCH, "JS"); });
    chooser.Answer(kJohnSmith);
    // 1 has John Smith himself, 2 has him through Mary Jones, and 4 has both but is selected once.
    // Peter Brown's peal is the only one left.
    EXPECT_EQ(Numbers(1), (Numbers_t{1, 2, 4}));
    // The key stored stays the one chosen; the equivalents are not written into the setting.
    EXPECT_EQ(doc->m_select.m_nKey, kJohnSmith);
    ASSERT_TRUE(Run(ID_BUFFER_COMBINE));
    // Excluded: the peals in which he rang under neither key.
    Select([](ScriptedDialog& d) {
        d.Click(CriterionButton(kSelectRinger));  // Combine went back to Date
        d.Click(IDC_SELECT_EXCLUDE);
    });
    chooser.Answer(kJohnSmith);
    EXPECT_EQ(Numbers(1), (Numbers_t{3}));
    EXPECT_EQ(BufferProblems(*doc), "");
}

TEST_F(SelectPeals, TheAnalysisBoxKeepsPealsWithARingerTheAnalysisCounts) {
    AddPeal(Peal(1000, {kJohnSmith}));
    AddPeal(Peal(1001, {kMaryJones}));
    AddPeal(Peal(1002, {kPeterBrown}));
    // Without an analysis table no peal passes.
    Select([](ScriptedDialog& d) {
        d.Click(CriterionButton(kSelectDate));
        // An end far in the future keeps the date range from deciding the result, which leaves it
        // to the Analysis box.
        d.Type(IDC_SELECT_END, "1/1/2100");
        d.Click(IDC_SELECT_ANALYSIS);
    });
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"No Match Found"});

    CAnalDoc analysis;
    doc->m_pAnalDoc = &analysis;
    AnalysisOptions options;
    options.Kind = static_cast<int>(AnalysisKind::Ringer);
    // The analysis is run on this one peal and not on the book, so Mary Jones is the only ringer
    // it has to count.
    CPeal counted = Peal(1001, {kMaryJones});
    const AnalysisContext context{.Equivalences = &doc->m_equivalences, .Lists = &doc->GetLists()};
    ASSERT_TRUE(analysis.Analyse(options, context, [&](const PealVisitor& visit) { visit(counted); }));
    ASSERT_TRUE(analysis.ShowsKey(kMaryJones));
    AddEquivalence(doc->m_equivalences, kPeterBrown, kMaryJones);  // a ringer counts through his equivalent
    // The empty script keeps the date range and the Analysis box from the first select. Peal 2
    // passes by Mary Jones herself and 3 because Peter Brown now counts as her; John Smith's peal
    // 1 does not pass.
    Select([](ScriptedDialog&) {});
    EXPECT_EQ(Numbers(1), (Numbers_t{2, 3}));
    // The analysis is a local of this test while the document belongs to the fixture, so the
    // pointer must be cleared before the analysis goes.
    doc->m_pAnalDoc = nullptr;
}

// A generated book: every criterion selects exactly the peals a plain test of each peal
// picks, and every buffer stays in order.
class SelectGeneratedBook : public SelectPeals {
protected:
    void SetUp() override {
        SelectPeals::SetUp();
        // Keys 23 to 29 join the three persons of the base fixture. Ringers and conductors are
        // drawn from 19 to 29, so key 19 is in no list.
        for (ItemKey p = 23; p < 30; ++p) AddPerson(p, "Ringer", "R", "Many");
        // The last argument is the county: 10 and 11 share county 3, which is the pair the county
        // case expects.
        AddTower(10, "Aton", 1000, 3);
        AddTower(11, "Bton", 1200, 3);
        AddTower(12, "Cton", 1400, 4);
        AddTower(13, "Dton", 1600, 0);
        AddMethod(30, "Plain", 2, 6);
        AddMethod(31, "Cambridge", 4, 8);
        AddMethod(32, "Bristol", 4, 10);
        AddMethod(33, "", 2, 128 + 6);  // Doubles and Minor
        // A fixed seed repeats the same book from run to run with one standard library. Another
        // library may turn the same random numbers into other values, so the tests compute what
        // they expect instead of listing it.
        std::mt19937 random(20240601);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        DateNumber date = MakeDate(1, 1, 1995);
        ItemKey tower = 10;
        for (int i = 0; i < 3000; ++i) {
            // Runs of peals of one day, some at one tower, so that Duplicate finds some.
            if (pick(0, 9) < 6) date = pick(0, 30) == 0 ? 0 : MakeDate(1, 1, 1995) + pick(0, 1500);
            if (pick(0, 2) != 0) tower = static_cast<ItemKey>(pick(10, 14));  // 14 is in no list
            CPeal p;
            p.m_date = date;
            p.m_nDaySeq = static_cast<std::uint8_t>(pick(0, 3));
            p.m_nTower = tower;
            p.m_nAssociation = static_cast<std::uint8_t>(pick(0, 3));
            p.m_nMethod = static_cast<ItemKey>(pick(29, 33));  // 29 is in no list
            p.m_nChanges = pick(0, 3) == 0 ? 0 : pick(1000, 6000);
            p.m_nTime = static_cast<std::uint16_t>(pick(0, 240));
            p.m_nRWPage = static_cast<std::uint16_t>(pick(0, 5000));
            p.m_bHand = pick(0, 4) == 0;
            // From 0 to 8 ringers, drawn independently, so a peal may have no ringers or the same
            // one twice.
            for (int r = pick(0, 8); r > 0; --r) p.m_ringers.push_back(static_cast<ItemKey>(pick(19, 29)));
            p.m_nConductor = static_cast<ItemKey>(pick(19, 29));
            if (pick(0, 9) == 0) p.m_texts[Validity] = {"Short"};
            // About one peal in twenty goes to buffer 0, the deleted ones, which a selection must
            // leave alone.
            AddPeal(p, pick(0, 19) == 0 ? 0 : 1);
        }
        AddEquivalence(doc->m_equivalences, 24, 23);
        AddEquivalence(doc->m_equivalences, 25, 24);  // a chain: 23, then 24, then 25
    }
};

TEST_F(SelectGeneratedBook, EverySelectionIsAPlainFilterAndLeavesTheBuffersInOrder) {
    // The generated dates end 1500 days after 1 January 1995, early in 1999. With today set to
    // 2000, an open date range therefore takes in every peal, and the buffer of the rest is empty.
    ScopedLocalDate today({2000, 1, 1});
    struct Case {
        const char* name;
        SelectCriterion criterion;
        const char* start;
        const char* end;
        ItemKey key;  // answered to the chooser
        int kind;     // 0 tower, 1 hand, 2 both
        bool exclude;
        bool valid;
        std::function<bool(const CPeal&)> test;
    };
    auto ringsAny = [](const CPeal& p, std::set<ItemKey> keys) {
        return std::any_of(p.m_ringers.begin(), p.m_ringers.end(),
                           [&](ItemKey r) { return keys.count(r) != 0; });
    };
    // 134 is 128 + 6, the mixed stage of method 33. The range 5 to 6 takes it in, while 6 to 8
    // does not. Method 29 is in no list and gives -1, so no stage range can match it.
    auto stageOf = [](ItemKey m) { return m == 30 ? 6 : m == 31 ? 8 : m == 32 ? 10 : m == 33 ? 134 : -1; };
    // The predicates read the peal's fields directly and share nothing with the selection. Typed
    // values are turned into stored ones by hand: "2h" to "3h30" is 120 to 210 minutes. A key of 0
    // marks a criterion that asks no chooser.
    const Case cases[] = {
        {"association", kSelectAssociation, "", "", 2, 2, false, false,
         [](const CPeal& p) { return p.m_nAssociation == 2; }},
        {"tower, tower peals", kSelectTower, "", "", 12, 0, false, false,
         [](const CPeal& p) { return p.m_nTower == 12 && !p.m_bHand; }},
        {"county", kSelectCounty, "", "", 3, 2, false, false,
         [](const CPeal& p) { return p.m_nTower == 10 || p.m_nTower == 11; }},
        {"method, valid", kSelectMethod, "", "", 31, 2, false, true,
         [](const CPeal& p) { return p.m_nMethod == 31 && !p.m_texts[Validity].empty(); }},
        {"stage", kSelectStage, "6", "8", 0, 2, false, false,
         [&](const CPeal& p) { return stageOf(p.m_nMethod) == 6 || stageOf(p.m_nMethod) == 8; }},
        {"mixed stage", kSelectStage, "5", "6", 0, 2, false, false,
         [&](const CPeal& p) { return stageOf(p.m_nMethod) == 6 || stageOf(p.m_nMethod) == 134; }},
        {"ringer chain", kSelectRinger, "", "", 23, 2, false, false,
         [&](const CPeal& p) {
             // Choosing 23 takes in 24, which counts as 23, and also 25, which counts as 24.
             return ringsAny(p, {23, 24, 25});
         }},
        {"ringer excluded, hand", kSelectRinger, "", "", 26, 1, true, false,
         [&](const CPeal& p) { return !(p.m_bHand && ringsAny(p, {26})); }},
        {"conductor", kSelectConductor, "", "", 27, 2, false, false,
         [](const CPeal& p) { return p.m_nConductor == 27; }},
        {"changes", kSelectChanges, "0", "4000", 0, 2, false, false,
         [](const CPeal& p) { return p.m_nChanges <= 4000; }},
        {"time", kSelectTime, "2h", "3h30", 0, 2, false, false,
         [](const CPeal& p) { return p.m_nTime >= 120 && p.m_nTime <= 210; }},
        {"RW page", kSelectRWPage, "100", "1999", 0, 2, false, false,
         [](const CPeal& p) { return p.m_nRWPage >= 100 && p.m_nRWPage <= 1999; }},
        {"date, excluded", kSelectDate, "1/1/1996", "31/12/1997", 0, 2, true, false,
         [](const CPeal& p) {
             // The negation covers the whole range test, so undated peals, with date 0, are among
             // those selected.
             return !(p.m_date >= MakeDate(1, 1, 1996) && p.m_date <= MakeDate(31, 12, 1997));
         }},
        {"date to today", kSelectDate, "", "", 0, 2, false, false, [](const CPeal&) { return true; }},
    };

    // Duplicate's plain rule: runs of record numbers whose peals share a date; a peal is a
    // duplicate when another of its run has its tower.
    std::set<NodeNumber> duplicates;
    {
        std::vector<NodeNumber> run;
        // Counts the towers within the finished run, then takes every node whose tower occurs more
        // than once, the first of them included.
        auto close = [&] {
            std::map<ItemKey, int> towers;
            for (NodeNumber n : run) ++towers[doc->PealOf(n)->m_nTower];
            for (NodeNumber n : run)
                if (towers[doc->PealOf(n)->m_nTower] > 1) duplicates.insert(n);
            run.clear();
        };
        // Goes by record number over the whole book, so deleted peals take part and can also break
        // a run.
        for (NodeNumber n = 1; n <= doc->m_nCount; ++n) {
            if (!run.empty() && doc->PealOf(run.back())->m_date != doc->PealOf(n)->m_date) close();
            run.push_back(n);
        }
        // The last run has no change of date after it and must be closed here.
        close();
    }
    ASSERT_FALSE(duplicates.empty());

    // Taken before the first selection. Each check ends by comparing the combined buffer with it,
    // so every case starts from the same book.
    const std::vector<NodeNumber> all = doc->BufferNodes(1);
    const std::vector<NodeNumber> deleted = doc->BufferNodes(0);
    auto check = [&](const char* name, const std::function<bool(NodeNumber)>& selected) {
        std::vector<NodeNumber> in, out;
        // Both lists keep the peal order of all, which is the order the two buffers must have.
        for (NodeNumber n : all) (selected(n) ? in : out).push_back(n);
        // A case that selects nothing would prove little, and the new buffer expected below would
        // not be kept.
        ASSERT_FALSE(in.empty()) << name;
        ASSERT_EQ(doc->BufferCount(), 3u) << name;
        EXPECT_EQ(doc->BufferNodes(1), in) << name;
        EXPECT_EQ(doc->BufferNodes(2), out) << name;
        // Every case must leave the deleted peals as they were, whether or not they would match.
        EXPECT_EQ(doc->BufferNodes(0), deleted) << name;
        EXPECT_EQ(BufferProblems(*doc), "") << name;
        ASSERT_TRUE(Run(ID_BUFFER_COMBINE));
        ASSERT_EQ(doc->BufferNodes(1), all);
    };

    for (const Case& c : cases) {
        chooser.Requests.clear();
        Select([&](ScriptedDialog& d) {
            d.Click(CriterionButton(c.criterion));
            // Any text will do, but not an empty one: the chooser would then answer 0 at once and
            // nothing would be selected.
            d.Type(IDC_SELECT_SEARCH, "x");
            d.Type(IDC_SELECT_START, c.start);
            d.Type(IDC_SELECT_END, c.end);
            d.Click(kSelectKindButtons[static_cast<std::size_t>(c.kind)]);
            // A click flips the box, and its state is kept from the case before, so it is clicked
            // only when it differs from the one wanted.
            if (d.IsChecked(IDC_SELECT_EXCLUDE) != c.exclude) d.Click(IDC_SELECT_EXCLUDE);
            if (d.IsChecked(IDC_SELECT_VALID) != c.valid) d.Click(IDC_SELECT_VALID);
        });
        if (c.key != 0) chooser.Answer(c.key);
        check(c.name, [&](NodeNumber n) { return c.test(*doc->PealOf(n)); });
    }

    // The other settings still come from the last case: both kinds of peal, and Valid off. Exclude
    // is switched off here if it is on.
    Select([](ScriptedDialog& d) {
        d.Click(CriterionButton(kSelectDuplicate));
        if (d.IsChecked(IDC_SELECT_EXCLUDE)) d.Click(IDC_SELECT_EXCLUDE);
    });
    check("duplicate", [&](NodeNumber n) { return duplicates.count(n) != 0; });
}

}  // namespace
}  // namespace chimelog

namespace chimelog {
namespace {

// Every link of every node, the buffers' roots and current peals, and the current buffer.
struct BookShape {
    // The order is Parent, Left, Right, Prev, Next, Size, and Restore reads the numbers back by
    // the same positions.
    std::vector<std::array<std::uint32_t, 6>> Nodes;
    std::vector<NodeNumber> Roots, Current;
    unsigned Buffer = 0;
    bool operator==(const BookShape&) const = default;
};

BookShape ShapeOf(const CChimelogDoc& d) {
    BookShape s;
    // Starts at node 0, so the links of the node that stands for none are part of the comparison
    // as well.
    for (NodeNumber n = 0; n <= d.m_nCount; ++n) {
        const CPealNode& node = d.Node(n);
        s.Nodes.push_back({node.Parent, node.Left, node.Right, node.Prev, node.Next, node.Size});
    }
    s.Roots = d.m_roots;
    s.Current = d.m_current;
    s.Buffer = d.m_nBuffer;
    return s;
}

// Puts back links and buffers but not the peals, so the book must have the same nodes as when the
// shape was taken. Replacing the root list also brings back the old number of buffers.
void Restore(CChimelogDoc& d, const BookShape& s) {
    for (NodeNumber n = 0; n <= d.m_nCount; ++n) {
        CPealNode& node = d.Node(n);
        const auto& links = s.Nodes[n];
        node.Parent = links[0], node.Left = links[1], node.Right = links[2];
        node.Prev = links[3], node.Next = links[4], node.Size = links[5];
    }
    d.m_roots = s.Roots;
    d.m_current = s.Current;
    d.m_nBuffer = static_cast<std::uint16_t>(s.Buffer);
}

// The division as a walk over every node of the tree from its root, each node carrying the
// side of the node above it and moving where its own outcome differs; the child taken first
// alternates from node to node, the flag kept from one division to the next.
class WalkingDivision {
public:
    // Splits the current buffer so that the nodes of in end up in a new buffer before it. Answers
    // false, with the buffers as many as before, when none of them was found.
    bool Divide(CChimelogDoc& d, const std::set<NodeNumber>& in) {
        const unsigned c = d.m_nBuffer;
        // The new, empty buffer takes index c and what was the current buffer moves to c + 1. All
        // its nodes start there.
        d.m_roots.insert(d.m_roots.begin() + c, 0);
        d.m_current.insert(d.m_current.begin() + c, 0);
        d.Node(0).Prev = 0;
        d.Node(0).Next = 0;
        // Subtrees still to visit, each with the side of the node above it: true for the new
        // buffer c, false for c + 1.
        std::vector<std::pair<NodeNumber, bool>> work;
        if (d.m_roots[c + 1] != 0) work.emplace_back(d.m_roots[c + 1], false);
        while (!work.empty()) {
            auto [a, side] = work.back();
            work.pop_back();
            while (a != 0) {
                // The children are read before the move, which can change the links of a.
                const NodeNumber left = d.Node(a).Left, right = d.Node(a).Right;
                // A move takes the whole subtree along, so only a change of side needs one. With
                // an unselected root, a selected child moves to c with all below it, and an
                // unselected node under that child moves back to c + 1.
                if (d.PealOf(a) && (in.count(a) != 0) != side) {
                    side = !side;
                    d.MoveSubtree(a, side ? c : c + 1);
                }
                const bool rightFirst = m_alternate;
                m_alternate = !m_alternate;
                // With two children, one is followed at once and the other waits on the stack.
                // With one child the walk goes on to it, whatever the flag says; a leaf gives 0
                // and ends the inner loop.
                NodeNumber next = rightFirst ? right : left, other = rightFirst ? left : right;
                if (next == 0)
                    next = other;
                else if (other != 0)
                    work.emplace_back(other, side);
                a = next;
            }
        }
        // Each part ends on its last peal; for an empty tree no node is left to be current.
        d.m_current[c + 1] = d.Rightmost(d.m_roots[c + 1]);
        d.m_current[c] = d.Rightmost(d.m_roots[c]);
        d.MakeBufferCurrent(c);
        if (d.m_roots[c] != 0) return true;
        // Nothing was selected: the empty buffer is removed, the old one slides back to index c,
        // and it has to be made current again.
        d.m_roots.erase(d.m_roots.begin() + c);
        d.m_current.erase(d.m_current.begin() + c);
        d.MakeBufferCurrent(c);
        return false;
    }

private:
    bool m_alternate = false;
};

// Selections one after another, each within the buffer the last one made or after the
// buffers were combined, leave every node linked exactly as the walk over every node
// leaves it: the same trees, threads, sizes, current peals and current buffer.
// The walk keeps its flag from one call to the next, as the book's selection does.
void ExpectSelectionsMoveAsTheWalk(CChimelogDoc& d, WalkingDivision& walk, int steps, unsigned seed) {
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Both outcomes are counted, because a run that only ever matched or only ever failed would
    // leave one ending of the division untried.
    int divided = 0, unmatched = 0;
    for (int step = 0; step < steps; ++step) {
        // Written straight into the book's settings, so neither the dialog nor the chooser takes
        // part.
        SelectState& s = d.m_select;
        static constexpr SelectCriterion kCriteria[] = {kSelectRinger, kSelectRinger, kSelectConductor,
                                                        kSelectTower,  kSelectDate,   kSelectDuplicate};
        s.m_nCriterion = kCriteria[pick(0, 5)];
        // Key 30 belongs to no ringer or conductor in these books, so some selections find nothing
        // unless Exclude is on.
        s.m_nKey = static_cast<ItemKey>(s.m_nCriterion == kSelectTower ? pick(10, 14) : pick(19, 30));
        s.m_nStart = static_cast<std::uint32_t>(MakeDate(1, 1, 1995) + pick(0, 1500));
        s.m_nEnd = s.m_nStart + static_cast<std::uint32_t>(pick(0, 400));
        s.m_bExclude = pick(0, 3) == 0;
        s.m_nKind = static_cast<std::uint16_t>(pick(0, 2));

        const BookShape before = ShapeOf(d);
        const unsigned c = d.m_nBuffer;
        // The book divides first and its result is saved. The links are then put back and the walk
        // repeats the division from the same starting shape.
        const bool divides = d.m_selection.DivideBuffer();
        const BookShape after = ShapeOf(d);
        // The walk is given the nodes the book selected, so what is compared here is how they are
        // moved, not which ones are chosen. It stays empty when nothing matched.
        std::set<NodeNumber> in;
        if (divides)
            for (NodeNumber n : d.BufferNodes(c)) in.insert(n);
        Restore(d, before);
        EXPECT_EQ(walk.Divide(d, in), divides) << "step " << step;
        // The two shapes are equal at this point, so the next step can go on from the walk's
        // result as if it were the book's.
        ASSERT_TRUE(ShapeOf(d) == after) << "step " << step;
        ASSERT_EQ(BufferProblems(d), "") << "step " << step;
        (divides ? divided : unmatched)++;
        // Now and then the selections are put back together, in a tree of another shape.
        if (pick(0, 3) == 0 || d.BufferSize(d.m_nBuffer) < 20) {
            // Combines from buffer 1 until only it and the deleted buffer are left. Without this
            // the buffers would keep shrinking with each selection.
            d.m_nBuffer = 1;
            while (d.BufferCount() > 2) ASSERT_TRUE(d.CombineBuffers());
        }
    }
    // In a run of 60 steps, more than 20 must divide the buffer and at least one must find no
    // match.
    EXPECT_GT(divided, steps / 3);
    EXPECT_GT(unmatched, 0);
}

TEST_F(SelectGeneratedBook, ASelectionMovesTheSubtreesTheWalkOverEveryNodeMoves) {
    ScopedLocalDate today({2000, 1, 1});
    WalkingDivision walk;
    ExpectSelectionsMoveAsTheWalk(*doc, walk, 60, 7);
}

// A book numbered in peal order, as one read from its file is, moves as the walk does; so
// does it once a deletion, a transfer and new peals of earlier dates break that order.
TEST_F(SelectGeneratedBook, ABookNumberedInPealOrderMovesAsTheWalkBeforeAndAfterItsOrderBreaks) {
    ScopedLocalDate today({2000, 1, 1});
    // Copies, in peal order, made before EmptyBook takes the originals away. Deleted peals are not
    // carried over.
    std::vector<CPeal> peals;
    for (NodeNumber n : doc->BufferNodes(1)) peals.push_back(*doc->PealOf(n));
    doc->EmptyBook();
    // Adding the copies in peal order makes the node numbers rise with that order, which is the
    // condition this test starts from.
    for (CPeal& p : peals) doc->AddNode(std::make_unique<CPeal>(std::move(p)));
    doc->InsertRange(1, doc->m_nCount, 1);
    // The new tree gets its last node as current peal, as BufferProblems requires a non-empty
    // buffer to have one.
    doc->m_current[1] = doc->m_nCount;
    ASSERT_EQ(BufferProblems(*doc), "");
    WalkingDivision walk;
    ExpectSelectionsMoveAsTheWalk(*doc, walk, 40, 11);

    doc->m_nBuffer = 1;
    while (doc->BufferCount() > 2) ASSERT_TRUE(doc->CombineBuffers());
    // The ranks are spread over the tree, and each round first deletes one peal, then transfers
    // another 300 places further on. Setting m_current chooses the peal each command works on.
    for (std::uint32_t rank : {5u, 700u, 1500u}) {
        doc->m_current[1] = doc->NodeAtRank(1, rank);
        ASSERT_TRUE(doc->DeletePeal());
        doc->m_current[1] = doc->NodeAtRank(1, rank + 300);
        ASSERT_TRUE(doc->TransferPeal());
    }
    for (int i = 0; i < 5; ++i) {
        // Dates 200 days apart from 1 January 1995 place these peals early in the book although
        // their numbers come last. The ringers include 26 twice and a 0, so a repeated key and an
        // empty place are tried too.
        CPeal early = Peal(MakeDate(1, 1, 1995) + 200 * i, {23, 26, 26, 0, 25}, 27);
        early.m_nTower = 12;
        doc->NewPeal(std::make_unique<CPeal>(std::move(early)));
    }
    ASSERT_EQ(BufferProblems(*doc), "");
    // The same walk goes on here, because its flag must continue from the first run just as the
    // book's does.
    ExpectSelectionsMoveAsTheWalk(*doc, walk, 40, 13);
}

}  // namespace
}  // namespace chimelog
