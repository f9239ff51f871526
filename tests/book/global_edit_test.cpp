// Global Edit: one entry replaced by another in every peal of every buffer, and the
// entry marked in its list as standing for the other.
#include "book/global_edit.h"

#include "app/program_lists.h"
#include "editing_fixture.h"
#include "resources/editing_resources.h"

namespace chimelog {
namespace {

using fw::test::ScriptedDialog;

constexpr ItemKey kJohnSmith = 20;
constexpr ItemKey kJonSmith = 21;  // the same ringer, entered twice
constexpr ItemKey kMaryJones = 22;
constexpr ItemKey kPeterBrown = 23;

class GlobalEdit : public test::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        AddPerson(kJohnSmith, "John", "J", "Smith");
        AddPerson(kJonSmith, "Jon", "J", "Smith");
        AddPerson(kMaryJones, "Mary", "M", "Jones");
        AddPerson(kPeterBrown, "Peter", "P", "Brown");
    }
    // Global Edit with the dialog set to the kind and texts and closed with OK.
    void Start(int kind, const std::string& from, const std::string& to) {
        // The script is queued first, because the command opens the dialog while Run is still
        // going. It captures by value, so it keeps its own copies of the texts.
        platform.QueueDialog(IDD_GLOBAL_EDIT, [=](ScriptedDialog& d) {
            // The dialog opens blank each time, also after an earlier Global Edit in the same
            // test.
            for (int button : kGlobalEditKindButtons) EXPECT_FALSE(d.IsChecked(button));
            EXPECT_EQ(d.Text(IDC_GLOBAL_FROM), "");
            // A kind of -1 leaves all the buttons unset.
            if (kind >= 0) d.Click(kGlobalEditKindButtons[static_cast<std::size_t>(kind)]);
            d.Type(IDC_GLOBAL_FROM, from);
            d.Type(IDC_GLOBAL_TO, to);
            d.PressOk();
        });
        ASSERT_TRUE(Run(ID_GLOBAL_EDIT));
    }
    static CPeal Rung(DateNumber date, std::vector<ItemKey> ringers, ItemKey conductor) {
        CPeal p;
        p.m_date = date;
        p.m_ringers = std::move(ringers);
        p.m_nConductor = conductor;
        // The composer is always the entry being replaced, so a test can see that this field is
        // left alone.
        p.m_nComposer = kJonSmith;
        return p;
    }
};

TEST_F(GlobalEdit, APersonIsReplacedInEveryRingerPlaceOfEveryBufferButNotAsConductor) {
    CPeal& main = AddPeal(Rung(1000, {kJonSmith, kMaryJones, kJonSmith}, kJonSmith), 1);
    // Buffers 1, 0 and 2 each get a peal with the old entry, to show that none of them is passed
    // over.
    CPeal& deleted = AddPeal(Rung(1001, {kMaryJones, kJonSmith}, 0), 0);
    CPeal& selected = AddPeal(Rung(1002, {kJonSmith}, kMaryJones), 2);
    CPeal& other = AddPeal(Rung(1003, {kPeterBrown}, kPeterBrown), 1);
    Start(kEditPerson, "JS", "JS");
    ASSERT_EQ(chooser.Requests.size(), 1u);
    EXPECT_EQ(chooser.Requests[0].List, "persons");
    EXPECT_EQ(chooser.Requests[0].Title, "Select From");
    // The chooser hands its answer back to the document's own job, which keeps the From key until
    // To arrives.
    EXPECT_EQ(chooser.Requests[0].Requester, &doc->m_globalEdit);
    chooser.Answer(kJonSmith);
    ASSERT_EQ(chooser.Requests.size(), 2u);
    EXPECT_EQ(chooser.Requests[1].Title, "Select To");
    // From alone changes nothing yet.
    EXPECT_FALSE(doc->IsModified());
    chooser.Answer(kJohnSmith);

    EXPECT_EQ(main.m_ringers, (std::vector<ItemKey>{kJohnSmith, kMaryJones, kJohnSmith}));
    // Conductor and composer keep key 21 in the peal. The list answers that key with entry 20 from
    // now on, so they still lead to the right person.
    EXPECT_EQ(main.m_nConductor, kJonSmith);
    EXPECT_EQ(main.m_nComposer, kJonSmith);
    EXPECT_EQ(deleted.m_ringers, (std::vector<ItemKey>{kMaryJones, kJohnSmith}));
    EXPECT_EQ(selected.m_ringers, std::vector<ItemKey>{kJohnSmith});
    EXPECT_EQ(other.m_ringers, std::vector<ItemKey>{kPeterBrown});
    // The list knows the old entry as the new one from now on.
    EXPECT_EQ(Persons().GetItem(kJonSmith)->Key, kJohnSmith);
    EXPECT_TRUE(Persons().IsModified());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(GlobalEdit, EachKindReplacesItsOwnField) {
    CPeal peal;
    peal.m_nAssociation = 3;
    peal.m_nTower = 10;
    peal.m_nMethod = 30;
    // The ringers carry the same numbers as the tower, association and method, so a replacement
    // that strays into another field makes the peals differ. Replacing person 3 by 4, for example,
    // must give {10, 4, 30} and leave association 3 as it is.
    peal.m_ringers = {10, 3, 30};
    struct Case {
        int kind;
        ItemKey from, to;
        CPeal expected;
    };
    std::vector<Case> cases;
    CPeal e = peal;
    e.m_nAssociation = 4;
    cases.push_back({kEditAssociation, 3, 4, e});
    e = peal;
    e.m_nTower = 11;
    cases.push_back({kEditTower, 10, 11, e});
    e = peal;
    e.m_nMethod = 31;
    cases.push_back({kEditMethod, 30, 31, e});
    e = peal;
    e.m_ringers = {10, 4, 30};
    cases.push_back({kEditPerson, 3, 4, e});
    cases.push_back({kEditTower, 12, 11, peal});  // From names no field of the peal
    for (const Case& c : cases) {
        // Each case works on a fresh copy, so that one replacement can't affect the next.
        CPeal p = peal;
        ReplaceInPeal(p, c.kind, c.from, c.to);
        EXPECT_EQ(p, c.expected) << c.kind;
    }
}

TEST_F(GlobalEdit, TheSameEntryAsFromAndToChangesNoPealButMarksTheBookAndRedraws) {
    CPeal& peal = AddPeal(Rung(1000, {kJonSmith}, 0));
    Start(kEditPerson, "JS", "JS");
    chooser.Answer(kJonSmith);
    // Cleared between the two answers, so that what is shown afterwards comes from the second
    // answer.
    shown.peals.clear();
    chooser.Answer(kJonSmith);
    EXPECT_EQ(peal.m_ringers, std::vector<ItemKey>{kJonSmith});
    // The entry still stands for itself; no redirection was made.
    EXPECT_EQ(Persons().GetItem(kJonSmith)->Key, kJonSmith);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_FALSE(shown.peals.empty());  // the single-peal window is shown the current peal again
    EXPECT_EQ(shown.peals.back(), &peal);
}

TEST_F(GlobalEdit, TheRedirectionIsKeptByAFullSaveOfTheList) {
    AddPeal(Rung(1000, {kJonSmith}, 0));
    Start(kEditPerson, "JS", "JS");
    chooser.Answer(kJonSmith);
    chooser.Answer(kJohnSmith);
    ASSERT_EQ(Persons().GetItem(kJonSmith)->Key, kJohnSmith);
    // The redirection has to outlast both a full save and a rebuild of the index, so the key is
    // looked up again after each.
    Persons().SaveList();
    EXPECT_EQ(Persons().GetItem(kJonSmith)->Key, kJohnSmith);
    Persons().RebuildIndex();
    EXPECT_EQ(Persons().GetItem(kJonSmith)->Key, kJohnSmith);
}

TEST_F(GlobalEdit, CancellingTheDialogOrEitherChooserChangesNothing) {
    CPeal& peal = AddPeal(Rung(1000, {kJonSmith}, 0));
    platform.QueueDialog(IDD_GLOBAL_EDIT, [](ScriptedDialog& d) { d.PressCancel(); });
    ASSERT_TRUE(Run(ID_GLOBAL_EDIT));
    // OK without a kind ends the job before the chooser is asked.
    Start(-1, "JS", "JS");  // no kind picked
    EXPECT_TRUE(chooser.Requests.empty());

    Start(kEditPerson, "JS", "JS");
    chooser.Answer(0);  // From cancelled: the job ends
    EXPECT_EQ(chooser.Requests.size(), 1u);
    Start(kEditPerson, "JS", "JS");
    chooser.Answer(kJonSmith);
    chooser.Answer(0);             // To cancelled
    Start(kEditPerson, "", "JS");  // an empty From: the chooser answers 0 at once
    // The requests add up over the whole test: one from the job cancelled at From, two from the
    // job cancelled at To, and none from the empty text.
    EXPECT_EQ(chooser.Requests.size(), 3u);
    EXPECT_EQ(peal.m_ringers, std::vector<ItemKey>{kJonSmith});
    EXPECT_EQ(Persons().GetItem(kJonSmith)->Key, kJonSmith);
    // Holds for all the attempts above together, as the modified mark is not reset between them.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(GlobalEdit, ASecondGlobalEditDropsTheOneWaitingForItsTo) {
    CPeal& peal = AddPeal(Rung(1000, {kJonSmith, kMaryJones}, 0));
    Start(kEditPerson, "JS", "JS");
    chooser.Answer(kJonSmith);  // the first now waits for To
    // Starting again gives up the waiting job along with its From key, so the next answer is taken
    // as the new From and not as the old To.
    Start(kEditPerson, "MJ", "PB");
    EXPECT_EQ(chooser.Requests.back().Text, "MJ");
    chooser.Answer(kMaryJones);
    EXPECT_EQ(chooser.Requests.back().Text, "PB");
    chooser.Answer(kPeterBrown);
    EXPECT_EQ(peal.m_ringers, (std::vector<ItemKey>{kJonSmith, kPeterBrown}));
    // The dropped job left no redirection behind either.
    EXPECT_EQ(Persons().GetItem(kJonSmith)->Key, kJonSmith);
    // A late answer reaches a job that has finished and does nothing.
    doc->m_globalEdit.OnChosen(kJohnSmith);
    EXPECT_EQ(peal.m_ringers, (std::vector<ItemKey>{kJonSmith, kPeterBrown}));
}

TEST_F(GlobalEdit, AnAssociationMergeKeepsToEightBitKeys) {
    AddNamed(Associations(), 3, "Old Guild", "OG");
    AddNamed(Associations(), 4, "New Guild", "NG");
    CPeal p;
    p.m_nAssociation = 3;
    CPeal& peal = AddPeal(p);
    Start(kEditAssociation, "OG", "NG");
    EXPECT_EQ(chooser.Requests[0].List, "assocs");
    // 259 is 256 + 3, so cut down to eight bits it would be 3, the association of this peal. The
    // job still asks for To, but the peal must keep its 3.
    chooser.Answer(259);  // no association of a peal can name it
    chooser.Answer(4);
    EXPECT_EQ(peal.m_nAssociation, 3);
    // The same edit with the real key 3 does replace it, which shows that the size of the key made
    // the difference.
    Start(kEditAssociation, "OG", "NG");
    chooser.Answer(3);
    chooser.Answer(4);
    EXPECT_EQ(peal.m_nAssociation, 4);
}

}  // namespace
}  // namespace chimelog
