// The Peal Details dialog of Main and New: what it shows, what OK stores at once, and the
// names resolved one at a time through the chooser afterwards.
#include "book/peal_editor.h"

#include "app/program_lists.h"
#include "book/peal_doc.h"
#include "book/peal_view.h"
#include "editing_fixture.h"
#include "items/dedication.h"
#include "resources/editing_resources.h"
#include "text/clock.h"
#include "text/date.h"

namespace chimelog {
namespace {

using fw::test::ScriptedDialog;

// The fixed underlying type lets these constants pass wherever a list key is wanted. No constant
// is 0, because 0 stands for no item in a peal's fields. kAscy must stay 1, as the eight-bit
// association test relies on 257 wrapping to that value.
enum : ItemKey {
    kAscy = 1,
    kOdg = 7,
    kStMary = 5,
    kCambridge = 10,   // tenor 2771
    kDorchester = 11,  // tenor 1500
    kJohnSmith = 20,
    kMaryJones = 21,
    kPeterBrown = 22,
    kClareGreen = 23,
    kGeorgeKing = 28,
    kHelenLee = 29,
    kCambridgeMajor = 30,
    kNoThree = 40,
};

// Fixture for the dialog tests. SetUp fills the reference lists, StoredPeal puts a complete peal
// in the book, and Main runs the dialog on it under a script. Plain fields can be checked as soon
// as Main returns. Changed names wait in the book's pending edit until the test calls
// chooser.Answer, which stores the key and brings up the next question before it returns.
class PealDetails : public test::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        AddNamed(Associations(), kAscy, "Ancient Society of College Youths", "ASCY");
        AddNamed(Associations(), kOdg, "Oxford Diocesan Guild", "ODG");
        auto d = std::make_unique<Dedication>();
        // Together with the name "Mary", this value, 6, makes the dialog's dedication box read
        // "the Church of St Mary".
        d->ChurchKind = 1 * 4 + 2;
        d->Name = "Mary";
        Dedications().PutItem(std::move(d), kStMary);
        AddTower(kCambridge, "Cambridge", 2771);
        // The peal has no dedication of its own: the dialog reaches it through the tower, so the
        // link is set here. Dorchester gets none.
        Towers().GetTower(kCambridge)->Dedication = kStMary;
        AddTower(kDorchester, "Dorchester", 1500);
        AddPerson(kJohnSmith, "John", "J", "Smith");
        AddPerson(kMaryJones, "Mary Ann", "MA", "Jones");
        AddPerson(kPeterBrown, "Peter", "P", "Brown");
        AddPerson(kClareGreen, "Clare", "C", "Green");
        AddPerson(kGeorgeKing, "George", "G", "King");
        AddPerson(kHelenLee, "Helen", "H", "Lee");
        AddMethod(kCambridgeMajor, "Cambridge", 4, 8);
        // NewItem hands back an owning pointer to the base type. Its ownership is released, cast
        // to Composition and taken up again at once, so the fields below can be set and the object
        // moved into the list.
        std::unique_ptr<Composition> c(static_cast<Composition*>(Compositions().NewItem().release()));
        c->Composer = kGeorgeKing;
        c->Method = kCambridgeMajor;
        c->Length = 5040;
        c->CompName = "No. 3";
        Compositions().PutItem(std::move(c), kNoThree);
    }

    // A tower peal of 5040 Cambridge at Cambridge on 1 March 1997 rung by four ringers.
    CPeal& StoredPeal() {
        // The peal is built as a local value and AddPeal returns the one held by the book, so a
        // test sees edits through the reference. A second call adds another peal with the same
        // values.
        CPeal p;
        p.m_nAssociation = kAscy;
        p.m_nTower = kCambridge;
        p.m_nTenor = 2771;
        p.m_date = MakeDate(1, 3, 1997);
        p.m_nDaySeq = 2;
        p.m_nTime = 178;
        p.m_nChanges = 5040;
        p.m_nMethod = kCambridgeMajor;
        p.m_nComposer = kGeorgeKing;
        p.m_nComposition = kNoThree;
        p.m_nConductor = kPeterBrown;
        // The page is kept relative to the peal's own year: one step of 4096 is one year later,
        // and the rest is the page. For a peal of 1997 this shows as 980123, that is 98 followed
        // by 0123.
        p.m_nRWPage = 4096 + 123;
        // Seven places filled by four people. Repeated keys are allowed, and the eighth ringer box
        // has nothing to show.
        p.m_ringers = {kJohnSmith, kMaryJones, kPeterBrown, kClareGreen, kJohnSmith, kMaryJones, kPeterBrown};
        p.m_texts[Footnote] = {"First on the bells"};
        return AddPeal(p);
    }
    // Main on the peal, the script working the dialog.
    void Main(CPeal& peal, std::function<void(ScriptedDialog&)> script) {
        // The script has to be queued first, because EditMain runs the dialog to its end before it
        // returns. That is also why scripts may capture a test's locals by reference.
        platform.QueueDialog(IDD_PEAL_DETAILS, std::move(script));
        EditMain(*doc, &peal);
    }
};

TEST_F(PealDetails, MainShowsThePealInTypingForms) {
    CPeal& peal = StoredPeal();
    // A full copy, so that the comparison after Cancel covers all the fields that CPeal's equality
    // looks at, not just those shown in boxes.
    CPeal before = peal;
    Main(peal, [](ScriptedDialog& d) {
        EXPECT_EQ(d.Text(IDC_DETAILS_ASSOCIATION), "ASCY");
        EXPECT_EQ(d.Text(IDC_DETAILS_TOWER), "Cambridge");
        EXPECT_EQ(d.Text(IDC_DETAILS_DEDICATION), "the Church of St Mary");
        EXPECT_EQ(d.Text(IDC_DETAILS_DATE), "1/3/1997");
        EXPECT_EQ(d.Text(IDC_DETAILS_DAY_SEQ), "2");
        // 178 minutes are 2 * 60 + 58.
        EXPECT_EQ(d.Text(IDC_DETAILS_TIME), "2h58");
        EXPECT_EQ(d.Text(IDC_DETAILS_TENOR), "");  // the tenor box starts empty
        EXPECT_EQ(d.Text(IDC_DETAILS_CHANGES), "5040");
        EXPECT_EQ(d.Text(IDC_DETAILS_METHOD), "Cambridge Surprise Major");
        EXPECT_EQ(d.Text(IDC_DETAILS_COMPOSER), "GK");
        EXPECT_EQ(d.Text(IDC_DETAILS_ARRANGER), "");
        EXPECT_EQ(d.Text(IDC_DETAILS_COMPOSITION), "No. 3");
        EXPECT_EQ(d.Text(IDC_DETAILS_CONDUCTOR), "PB");
        EXPECT_EQ(d.Text(IDC_DETAILS_RINGER1), "JS");
        // The short form joins the stored initials to the first letter of the surname: "MA" and
        // Jones give MAJ.
        EXPECT_EQ(d.Text(IDC_DETAILS_RINGER1 + 1), "MAJ");
        EXPECT_EQ(d.Text(IDC_DETAILS_RINGER1 + 7), "");
        EXPECT_EQ(d.Text(kDetailsFootnotes[0]), "First on the bells");
        EXPECT_EQ(d.Text(IDC_DETAILS_RW_PAGE), "980123");
        // StoredPeal leaves m_bHand at its default, which the dialog shows as tower bells.
        EXPECT_TRUE(d.IsChecked(IDC_DETAILS_TOWER_BELLS));
        EXPECT_FALSE(d.IsChecked(IDC_DETAILS_HAND_BELLS));
        d.PressCancel();
    });
    EXPECT_EQ(peal, before);
    EXPECT_TRUE(chooser.Requests.empty());
    EXPECT_TRUE(doc->IsModified());  // Main marks the book modified even on Cancel
}

// In Main a name is asked for when its box was changed, so untouched boxes keep their keys without
// a chooser. The tenor box opens empty, and leaving it so must keep the stored 2771, which the
// whole-peal comparison would otherwise catch.
TEST_F(PealDetails, OkWithNothingChangedStoresTheSameValuesAndAsksNothing) {
    CPeal& peal = StoredPeal();
    CPeal before = peal;
    Main(peal, [](ScriptedDialog& d) { d.PressOk(); });
    EXPECT_EQ(peal, before);
    EXPECT_TRUE(chooser.Requests.empty());
}

TEST_F(PealDetails, EditingOnlyTheTimeStoresItAndOpensNoChooser) {
    CPeal& peal = StoredPeal();
    // Adding the peal may already have put it in the window's record. Clearing that record makes
    // the later check speak for Main alone.
    shown.peals.clear();
    Main(peal, [](ScriptedDialog& d) {
        // A colon is read as well as the h the dialog itself shows: 3 * 60 + 5 gives 185.
        d.Type(IDC_DETAILS_TIME, "3:05");
        d.PressOk();
    });
    EXPECT_EQ(peal.m_nTime, 185);
    EXPECT_EQ(peal.m_nTower, kCambridge);
    EXPECT_TRUE(chooser.Requests.empty());
    ASSERT_FALSE(shown.peals.empty());  // the single-peal window shows the result
    EXPECT_EQ(shown.peals.back(), &peal);
}

TEST_F(PealDetails, PlainFieldsAreStoredAtOnce) {
    CPeal& peal = StoredPeal();
    Main(peal, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_DATE, "2/3/1998");
        // 259 - 256 leaves 3, the value expected below.
        d.Type(IDC_DETAILS_DAY_SEQ, "259");  // kept in 8 bits
        d.Type(IDC_DETAILS_CHANGES, "5056");
        // Against the new year 1998, 99 is one year on, so the stored value stays 4096 + 123. Read
        // against the old year 1997 it would be two years on and give 2 * 4096 + 123, so the date
        // has to be taken before the page.
        d.Type(IDC_DETAILS_RW_PAGE, "990123");  // the journal of the year after the new date
        d.Type(kDetailsFootnotes[2], "Third note");
        d.Click(IDC_DETAILS_HAND_BELLS);
        // With hand bells chosen the number is stored as typed. On tower bells a plain number
        // counts as hundredweights, as in the New test, where 20 becomes 20 * 112.
        d.Type(IDC_DETAILS_TENOR, "15");  // a handbell size
        d.PressOk();
    });
    EXPECT_EQ(peal.m_date, MakeDate(2, 3, 1998));
    EXPECT_EQ(peal.m_nDaySeq, 3);
    EXPECT_EQ(peal.m_nChanges, 5056);
    EXPECT_EQ(peal.m_nRWPage, 4096 + 123);
    EXPECT_EQ(peal.m_bHand, 1);
    EXPECT_EQ(peal.m_nTenor, 15);
    // The skipped second footnote is stored as an empty string, so the third keeps its position.
    EXPECT_EQ(peal.m_texts[Footnote], (std::vector<std::string>{"First on the bells", "", "Third note"}));
    EXPECT_TRUE(chooser.Requests.empty());
}

TEST_F(PealDetails, AnImpossibleDateIsRefusedOnItsBoxAndAnEmptyBoxIsNoDate) {
    CPeal& peal = StoredPeal();
    // The cases cover a day the month lacks, day zero, text that is no date, and a day and a month
    // of 257. Cut to eight bits, 257 would become 1 and pass as a real date, so the range has to
    // be checked on the full number.
    for (const char* text : {"31/2/2024", "0/5/2000", "soon", "257/1/2000", "1/257/2000"}) {
        // Cleared on each pass, so that the comparison below finds exactly one message for this
        // text.
        platform.ClearMessageBoxes();
        Main(peal, [&](ScriptedDialog& d) {
            d.Type(IDC_DETAILS_DATE, text);
            d.PressOk();
            EXPECT_TRUE(d.IsOpen()) << text;
            EXPECT_EQ(d.FailedControl(), IDC_DETAILS_DATE) << text;
            // The refused dialog stays open and takes a second attempt in the same run. 2024 is a
            // leap year, so 29 February is accepted.
            d.Type(IDC_DETAILS_DATE, "29/2/2024");
            d.PressOk();
            EXPECT_FALSE(d.IsOpen()) << text;
        });
        EXPECT_EQ(platform.MessageTexts(),
                  std::vector<std::string>{"Please enter a valid date in the Date box (day/month/year)."});
        EXPECT_EQ(peal.m_date, MakeDate(29, 2, 2024)) << text;
    }
    // Emptied, the box stores no date; the dialog then shows the empty box again, not the
    // day before the first date.
    Main(peal, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_DATE, "");
        d.PressOk();
    });
    EXPECT_EQ(peal.m_date, 0);
    // Opening the dialog again and pressing OK checks the round trip: date 0 shows as an empty
    // box, and that box is stored as 0 again.
    Main(peal, [](ScriptedDialog& d) {
        EXPECT_EQ(d.Text(IDC_DETAILS_DATE), "");
        d.PressOk();
    });
    EXPECT_EQ(peal.m_date, 0);
}

TEST_F(PealDetails, TheDialogRefusesWhatThePealCannotHold) {
    struct Case {
        int control;
        std::string text;
        std::string message;
    };
    // Number boxes are checked for being a number and then for range, with 1002000 just one above
    // the highest page value. Text boxes are checked for length: 21 characters against 20, and 14
    // against 12 for the date, where the length message appears instead of the one about an
    // invalid date.
    const Case cases[] = {
        {IDC_DETAILS_CHANGES, "-5040", "Please enter an integer between 0 and 2147483647."},
        {IDC_DETAILS_CHANGES, "lots", "Please enter an integer."},
        {IDC_DETAILS_RW_PAGE, "1002000", "Please enter an integer between 0 and 1001999."},
        {IDC_DETAILS_COMPOSER, std::string(21, 'x'), "Enter no more than 20 characters."},
        {IDC_DETAILS_DATE, "1/3/1997 12345", "Enter no more than 12 characters."},
    };
    CPeal& peal = StoredPeal();
    CPeal before = peal;
    for (const Case& c : cases) {
        platform.ClearMessageBoxes();
        Main(peal, [&](ScriptedDialog& d) {
            d.Type(c.control, c.text);
            d.PressOk();
            EXPECT_TRUE(d.IsOpen()) << c.text;
            EXPECT_EQ(d.FailedControl(), c.control);
            // Cancel discards the refused text, so one peal serves all the cases and must still
            // equal its copy at the end.
            d.PressCancel();
        });
        EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(peal, before);
}

TEST_F(PealDetails, ChoosingATowerTakesItsTenorUnlessOneWasTyped) {
    struct Case {
        const char* typedTenor;
        bool hand;
        std::uint16_t tenor;
    };
    // 24-2-27 is hundredweights, quarters and pounds: 24 * 112 + 2 * 28 + 27 = 2771. That equals
    // the tenor the peal already has, so the second case shows that Dorchester's 1500 does not
    // replace it.
    const Case cases[] = {
        {"", false, 1500},         // the tower's recorded tenor
        {"24-2-27", false, 2771},  // the typed tenor stays
        {"", true, 2771},          // a handbell peal keeps its own
    };
    for (const Case& c : cases) {
        // A new peal for each case, so that it starts at Cambridge with tenor 2771 and not with
        // the last case's answer.
        CPeal& peal = StoredPeal();
        // Set before the dialog opens, so the dialog starts on hand bells and the script need not
        // click the button.
        peal.m_bHand = c.hand;
        chooser.Requests.clear();
        Main(peal, [&](ScriptedDialog& d) {
            d.Type(IDC_DETAILS_TOWER, "Dorch");
            d.Type(IDC_DETAILS_TENOR, c.typedTenor);
            d.PressOk();
        });
        ASSERT_EQ(chooser.Requests.size(), 1u);
        EXPECT_EQ(chooser.Requests[0].List, "towers");
        EXPECT_EQ(chooser.Requests[0].Text, "Dorch");
        EXPECT_EQ(chooser.Requests[0].Title, "Select Tower");
        // The request carries the book's pending edit as the party to be answered, which is how
        // the chosen key finds its way back to this peal.
        EXPECT_EQ(chooser.Requests[0].Requester, &doc->GetPendingEdit());
        chooser.Answer(kDorchester);
        EXPECT_EQ(peal.m_nTower, kDorchester);
        EXPECT_EQ(peal.m_nTenor, c.tenor) << c.typedTenor << " " << c.hand;
        EXPECT_FALSE(chooser.IsPending());
    }
}

// The dedication belongs to the tower, so changing it puts the tower in question. The chooser is
// given the text of the tower box, not the dedication typed, and choosing the same tower again
// ends the edit without a second question.
TEST_F(PealDetails, AChangedDedicationAsksForTheTowerOnce) {
    CPeal& peal = StoredPeal();
    Main(peal, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_DEDICATION, "St Peter");
        d.PressOk();
    });
    ASSERT_EQ(chooser.Titles(), std::vector<std::string>{"Select Tower"});
    EXPECT_EQ(chooser.Requests[0].Text, "Cambridge");
    chooser.Answer(kCambridge);
    EXPECT_EQ(chooser.Requests.size(), 1u);
    EXPECT_FALSE(chooser.IsPending());
}

TEST_F(PealDetails, ChangedRingersAreAskedForInBellOrder) {
    CPeal& peal = StoredPeal();
    Main(peal, [](ScriptedDialog& d) {
        // Typed as bell 7 and then bell 3, to show that the order of the questions comes from the
        // bells and not from the typing. The control offset and the index in m_ringers count from
        // 0, the chooser's title from 1.
        d.Type(IDC_DETAILS_RINGER1 + 6, "HL");
        d.Type(IDC_DETAILS_RINGER1 + 2, "GK");
        d.PressOk();
    });
    // Just one title so far: the question for ringer 7 is held back until ringer 3 has been
    // answered.
    ASSERT_EQ(chooser.Titles(), std::vector<std::string>{"Select Ringer 3"});
    EXPECT_EQ(chooser.Requests[0].List, "persons");
    EXPECT_EQ(chooser.Requests[0].Text, "GK");
    chooser.Answer(kGeorgeKing);
    EXPECT_EQ(peal.m_ringers[2], kGeorgeKing);
    ASSERT_EQ(chooser.Titles(), (std::vector<std::string>{"Select Ringer 3", "Select Ringer 7"}));
    EXPECT_EQ(chooser.Requests[1].Text, "HL");
    chooser.Answer(kHelenLee);
    EXPECT_EQ(peal.m_ringers[6], kHelenLee);
    EXPECT_EQ(chooser.Requests.size(), 2u);
    EXPECT_FALSE(chooser.IsPending());
}

TEST_F(PealDetails, ARingerBeyondTheLastGrowsTheRingersAndAnEmptiedBoxClearsItsPlace) {
    CPeal& peal = StoredPeal();
    Main(peal, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_RINGER1 + 1, "");  // answered 0 at once: no chooser shows
        d.Type(IDC_DETAILS_RINGER1 + 9, "HL");
        d.PressOk();
    });
    EXPECT_EQ(chooser.Titles(), std::vector<std::string>{"Select Ringer 10"});
    chooser.Answer(kHelenLee);
    // The second place becomes 0 and is not removed, so the later ringers stay on their bells.
    // Growing from seven to ten fills places 8 and 9 with 0.
    EXPECT_EQ(peal.m_ringers, (std::vector<ItemKey>{kJohnSmith, 0, kPeterBrown, kClareGreen, kJohnSmith,
                                                    kMaryJones, kPeterBrown, 0, 0, kHelenLee}));
}

TEST_F(PealDetails, ACancelledChooserClearsItsNameAndTheNextIsAsked) {
    CPeal& peal = StoredPeal();
    Main(peal, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_COMPOSER, "HL");
        d.Type(IDC_DETAILS_CONDUCTOR, "JS");
        d.PressOk();
    });
    EXPECT_EQ(chooser.Titles(), std::vector<std::string>{"Select Composer"});
    // An answer of 0 is a cancelled chooser. It overwrites the stored composer, George King,
    // instead of leaving him, and the edit moves on to the conductor.
    chooser.Answer(0);
    EXPECT_EQ(peal.m_nComposer, 0u);
    EXPECT_EQ(chooser.Titles(), (std::vector<std::string>{"Select Composer", "Select Conductor"}));
    chooser.Answer(kJohnSmith);
    EXPECT_EQ(peal.m_nConductor, kJohnSmith);
    EXPECT_FALSE(chooser.IsPending());
}

TEST_F(PealDetails, TheCompositionChooserTakesThePealsCompositionDefaults) {
    CPeal& peal = StoredPeal();
    Main(peal, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_ARRANGER, "HL");
        d.Type(IDC_DETAILS_COMPOSITION, "No. 4");
        d.PressOk();
    });
    // The arranger has to be settled before the composition is asked for, because the next
    // chooser's title and context already include Helen Lee.
    chooser.Answer(kHelenLee);
    ASSERT_EQ(chooser.Requests.size(), 2u);
    EXPECT_EQ(chooser.Requests[1].List, "comps");
    EXPECT_EQ(chooser.Requests[1].Text, "No. 4");
    EXPECT_EQ(chooser.Requests[1].Title,
              "Select 5040 Cambridge Surprise Major by George King arr. Helen Lee");
    // The context sits on the composition list itself. Composer, method and length come from the
    // stored peal, the arranger from the answer just given.
    const CompositionContext& context = Compositions().Context();
    EXPECT_EQ(context.Composer, kGeorgeKing);
    EXPECT_EQ(context.Method, kCambridgeMajor);
    EXPECT_EQ(context.Length, 5040);
    EXPECT_EQ(context.Arranger, kHelenLee);
    chooser.Answer(kNoThree);
    EXPECT_EQ(peal.m_nComposition, kNoThree);
}

TEST_F(PealDetails, AnAssociationKeyBeyondEightBitsIsNotStored) {
    CPeal& peal = StoredPeal();
    Main(peal, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_ASSOCIATION, "XYZ");
        d.PressOk();
    });
    // Cut to eight bits, 257 is 1, the key of ASCY, which this peal also held before. The expected
    // 0 therefore rules out both a wrapped key and an old value left in place.
    chooser.Answer(257);  // would otherwise name association 1
    EXPECT_EQ(peal.m_nAssociation, 0);
}

TEST_F(PealDetails, AnAnswerForAnEditThatAnotherReplacedIsDropped) {
    CPeal& first = StoredPeal();
    // Both references are used after this second insertion, so the book must not move its peals
    // when it grows.
    CPeal& second = StoredPeal();
    Main(first, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_CONDUCTOR, "JS");
        d.PressOk();
    });
    // A book holds one pending edit, and this run replaces the first peal's. It changes a plain
    // field alone, so no new chooser opens and the old one stays up.
    Main(second, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_TIME, "3h");
        d.PressOk();
    });
    // The first chooser is still showing and now answers for a peal no edit waits for.
    chooser.Answer(kJohnSmith);
    EXPECT_EQ(first.m_nConductor, kPeterBrown);
    EXPECT_EQ(second.m_nConductor, kPeterBrown);
}

// Each book holds its own edit: another book's New neither starts from this book's values
// nor takes over the names this book is still resolving.
TEST_F(PealDetails, EachBookResolvesItsOwnEditAndStartsItsNewFromItsOwnValues) {
    CPeal& peal = StoredPeal();
    Main(peal, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_CONDUCTOR, "JS");
        d.PressOk();
    });
    ASSERT_TRUE(chooser.IsPending());

    // The second book shares the same lists, and so the same chooser, which makes the pending edit
    // the thing that must keep the two apart.
    CChimelogDoc other{Lists()};
    CPeal fresh(1);
    platform.QueueDialog(IDD_PEAL_DETAILS, [](ScriptedDialog& d) {
        EXPECT_EQ(d.Text(IDC_DETAILS_ASSOCIATION), "");
        EXPECT_EQ(d.Text(IDC_DETAILS_CONDUCTOR), "");
        // Typing no name keeps the second book from asking anything, so the question still pending
        // belongs to the first book.
        d.Type(IDC_DETAILS_TIME, "3h");
        d.PressOk();
    });
    ASSERT_TRUE(EditNew(other, fresh));
    EXPECT_EQ(fresh.m_nTime, 180);

    chooser.Answer(kJohnSmith);
    EXPECT_EQ(peal.m_nConductor, kJohnSmith);
    EXPECT_EQ(fresh.m_nConductor, 0u);
}

// A book over a second data folder's lists asks for its names in those lists, through
// their choosers, and takes a chosen tower's tenor from them; the first folder's lists
// are not touched.
TEST_F(PealDetails, ABookOverAnotherFoldersListsResolvesItsNamesThere) {
    // Declared before the lists, so it is destroyed after them and the folder outlasts the lists
    // opened in it.
    fw::test::TempFolder folder;
    ReferenceLists lists;
    lists.Open(folder.Path());
    lists.Choosers().Set(StandingChooser::Main, &chooser);
    // The same key as Dorchester in the first folder but with tenor 900 instead of 1500, so the
    // stored tenor tells which list was read.
    test::Put(Towers(lists), test::MakeTower({.place = "Dorchester", .tenor = 900}), kDorchester);
    {
        // The inner scope ends this book before lists.Drop() below, so that no book still refers
        // to the lists when they are dropped.
        CChimelogDoc other(lists);
        CPeal fresh(1);
        platform.QueueDialog(IDD_PEAL_DETAILS, [](ScriptedDialog& d) {
            d.Type(IDC_DETAILS_TOWER, "Dorch");
            d.Click(IDC_DETAILS_TOWER_BELLS);
            d.PressOk();
        });
        ASSERT_TRUE(EditNew(other, fresh));
        ASSERT_EQ(chooser.Requests.size(), 1u);
        // Compared by address, because the list's name would be the same in both folders.
        EXPECT_EQ(chooser.Requests[0].ListObject, &Towers(lists));
        chooser.Answer(kDorchester);
        EXPECT_EQ(fresh.m_nTower, kDorchester);
        EXPECT_EQ(fresh.m_nTenor, 900);
    }
    EXPECT_EQ(Towers().GetTower(kDorchester)->Tenor, 1500);
    lists.Drop();
}

// Clearing the buffer destroys the peal whose names are being resolved: the chooser's
// answer then has nowhere to go and is dropped.
TEST_F(PealDetails, AnAnswerForAPealTheBookClearedIsDropped) {
    CPeal& kept = StoredPeal();
    // A copy of the first peal placed in buffer 2, so that clearing that buffer leaves the
    // original in the book to be checked.
    CPeal& cleared = AddPeal(kept, 2);
    Main(cleared, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_CONDUCTOR, "JS");
        d.PressOk();
    });
    ASSERT_TRUE(chooser.IsPending());
    // The clear command works on the current buffer and asks for confirmation, so the buffer is
    // selected and the Yes queued before it runs. Afterwards the reference cleared is dangling and
    // must not be read.
    doc->MakeBufferCurrent(2);
    platform.QueueAnswer(fw::DialogResult::Yes);
    ASSERT_TRUE(Run(ID_BUFFER_CLEAR));
    ASSERT_EQ(doc->BufferCount(), 2u);
    chooser.Answer(kJohnSmith);
    EXPECT_EQ(kept.m_nConductor, kPeterBrown);
    EXPECT_FALSE(chooser.IsPending());
}

// New through the book's command: every box that is not empty is confirmed in order,
// and the next New starts from what was entered, less the tenor, footnotes and ringers.
TEST_F(PealDetails, NewConfirmsEveryNameAndTheNextNewCarriesTheEntry) {
    ScopedLocalDate today({1999, 6, 1});
    platform.QueueDialog(IDD_PEAL_DETAILS, [](ScriptedDialog& d) {
        EXPECT_EQ(d.Text(IDC_DETAILS_ASSOCIATION), "");
        EXPECT_EQ(d.Text(IDC_DETAILS_CHANGES), "0");
        EXPECT_FALSE(d.IsChecked(IDC_DETAILS_TOWER_BELLS));
        EXPECT_FALSE(d.IsChecked(IDC_DETAILS_HAND_BELLS));
        d.Type(IDC_DETAILS_ASSOCIATION, "ODG");
        d.Type(IDC_DETAILS_TOWER, "Dorch");
        d.Type(IDC_DETAILS_DATE, "3/4/1999");
        d.Type(IDC_DETAILS_CHANGES, "5040");
        d.Type(IDC_DETAILS_METHOD, "Cambridge S Major");
        d.Type(IDC_DETAILS_COMPOSER, "GK");
        d.Type(IDC_DETAILS_CONDUCTOR, "JS");
        d.Type(IDC_DETAILS_TENOR, "20");
        d.Type(kDetailsFootnotes[0], "A footnote");
        d.Type(IDC_DETAILS_RINGER1, "JS");
        d.Type(IDC_DETAILS_RINGER1 + 1, "MAJ");
        d.Click(IDC_DETAILS_TOWER_BELLS);
        d.PressOk();
    });
    ASSERT_TRUE(Run(ID_NEW_ITEM));
    ASSERT_EQ(doc->m_nCount, 1u);
    // The peal is in the book as soon as the dialog closes, while its names are still to be
    // answered. PealOf counts from 1.
    CPeal& first = *doc->PealOf(1);
    // In the order of the questions, which is not the order of typing in the script. John Smith
    // comes twice, since conductor and ringer 1 are asked separately even though both boxes say
    // JS.
    const ItemKey answers[] = {kOdg,       kDorchester, kCambridgeMajor, kGeorgeKing,
                               kJohnSmith, kJohnSmith,  kMaryJones};
    for (ItemKey key : answers) chooser.Answer(key);
    EXPECT_EQ(chooser.Titles(), (std::vector<std::string>{
                                    "Select Association", "Select Tower", "Select Method", "Select Composer",
                                    "Select Conductor", "Select Ringer 1", "Select Ringer 2"}));
    EXPECT_FALSE(chooser.IsPending());
    EXPECT_EQ(first.m_nAssociation, kOdg);
    EXPECT_EQ(first.m_nTower, kDorchester);
    EXPECT_EQ(first.m_nTenor, 20 * 112);  // typed, not the tower's
    EXPECT_EQ(first.m_date, MakeDate(3, 4, 1999));
    EXPECT_EQ(first.m_nMethod, kCambridgeMajor);
    EXPECT_EQ(first.m_nComposer, kGeorgeKing);
    EXPECT_EQ(first.m_nConductor, kJohnSmith);
    EXPECT_EQ(first.m_ringers, (std::vector<ItemKey>{kJohnSmith, kMaryJones}));
    EXPECT_EQ(first.m_texts[Footnote], std::vector<std::string>{"A footnote"});
    EXPECT_TRUE(doc->IsModified());

    // Emptied so that the last line of the test sees the first question of the second New.
    chooser.Requests.clear();
    platform.QueueDialog(IDD_PEAL_DETAILS, [](ScriptedDialog& d) {
        EXPECT_EQ(d.Text(IDC_DETAILS_ASSOCIATION), "ODG");
        // What is carried over is the text as typed, not the name it was resolved to: "Dorch"
        // here, not "Dorchester".
        EXPECT_EQ(d.Text(IDC_DETAILS_TOWER), "Dorch");
        EXPECT_EQ(d.Text(IDC_DETAILS_DATE), "3/4/1999");
        EXPECT_EQ(d.Text(IDC_DETAILS_METHOD), "Cambridge S Major");
        EXPECT_EQ(d.Text(IDC_DETAILS_CHANGES), "5040");
        EXPECT_TRUE(d.IsChecked(IDC_DETAILS_TOWER_BELLS));
        EXPECT_EQ(d.Text(IDC_DETAILS_TENOR), "");
        EXPECT_EQ(d.Text(kDetailsFootnotes[0]), "");
        EXPECT_EQ(d.Text(IDC_DETAILS_RINGER1), "");
        EXPECT_EQ(d.Text(IDC_DETAILS_RINGER1 + 1), "");
        // Nothing is changed in this dialog, yet the association is asked for again. Unlike Main,
        // New confirms a filled box whether or not it was edited.
        d.PressOk();
    });
    ASSERT_TRUE(Run(ID_NEW_ITEM));
    ASSERT_EQ(doc->m_nCount, 2u);
    EXPECT_EQ(chooser.Titles().front(), "Select Association");
}

TEST_F(PealDetails, NewWithAnEmptyDateKeepsTodayAndCancelAddsNothing) {
    // Pins the date that New falls back on. The order here is year, month, day, while MakeDate
    // below takes day, month, year.
    ScopedLocalDate today({1999, 6, 1});
    platform.QueueDialog(IDD_PEAL_DETAILS, [](ScriptedDialog& d) { d.PressCancel(); });
    // Run reports the command as carried out even when the dialog is cancelled, so the count is
    // what shows that no peal was added.
    ASSERT_TRUE(Run(ID_NEW_ITEM));
    EXPECT_EQ(doc->m_nCount, 0u);
    platform.QueueDialog(IDD_PEAL_DETAILS, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_TIME, "3h");
        d.PressOk();
    });
    ASSERT_TRUE(Run(ID_NEW_ITEM));
    ASSERT_EQ(doc->m_nCount, 1u);
    EXPECT_EQ(doc->PealOf(1)->m_date, MakeDate(1, 6, 1999));
    EXPECT_EQ(doc->PealOf(1)->m_nTime, 180);
    EXPECT_TRUE(chooser.Requests.empty());
}

// Main through the single-peal window's command, which is grey without a peal.
TEST_F(PealDetails, TheSinglePealWindowsMainRunsTheDialogOnThePealShown) {
    fw::DocTemplate* pealTemplate = app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
        IDR_PEALDOC, "", [] { return std::make_unique<CPealDoc>(); },
        [] { return std::make_unique<CPealView>(); }));
    auto* pealDoc = static_cast<CPealDoc*>(pealTemplate->OpenDocumentFile("", false));
    // Book and single-peal document must point at each other before the handlers are installed:
    // the command starts in the window, while the edit and the modified mark belong to the book.
    pealDoc->m_pBook = doc;
    doc->m_pPealDoc = pealDoc;
    InstallEditingHandlers(*doc, pealDoc);
    fw::CmdUI grey(ID_PEAL_MAIN);
    pealDoc->OnUpdateMain(grey);
    EXPECT_FALSE(grey.IsEnabled());

    CPeal& peal = StoredPeal();
    // Hands the stored peal to the single-peal window, after which its Main command must be
    // enabled.
    doc->ShowCurrent();
    fw::CmdUI enabled(ID_PEAL_MAIN);
    pealDoc->OnUpdateMain(enabled);
    EXPECT_TRUE(enabled.IsEnabled());
    platform.QueueDialog(IDD_PEAL_DETAILS, [](ScriptedDialog& d) {
        d.Type(IDC_DETAILS_CHANGES, "5088");
        d.PressOk();
    });
    pealDoc->OnPealMain();
    EXPECT_EQ(peal.m_nChanges, 5088);
    EXPECT_TRUE(doc->IsModified());
    // Gives the book back the fixture's own window, so that it no longer points at this test's
    // document when the fixture is torn down.
    doc->m_pPealDoc = &shown;
}

}  // namespace
}  // namespace chimelog
