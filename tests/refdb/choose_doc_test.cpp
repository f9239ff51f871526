// The chooser's opening, its commands and its hand-back to the requester.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/file.h"
#include "framework/mdi_child_wnd.h"
#include "refdb/choose_test_fixture.h"
#include "resources/chooser_resources.h"

namespace chimelog::test {
namespace {

using fw::ShowCommand;

// Add gives out keys from 1, so the answer 0 means no entry. It has to arrive inside Open itself,
// since no command runs here, and the chooser must not hold on to the list it was offered.
TEST_F(ChooserTest, AnEmptyTextAnswersNoneAtOnceAndShowsNothing) {
    Add({"Alpha", "Beta"});
    RecordingRequester requester;
    Open("", &requester);
    EXPECT_EQ(requester.Answers, std::vector<ItemKey>{0});
    EXPECT_FALSE(Frame().IsVisible());
    EXPECT_EQ(m_chooser->m_pList, nullptr);
}

TEST_F(ChooserTest, OpeningShowsTheNearestEntryAsTheActiveWindowAndTitlesTheWindow) {
    Add({"Alpha", "Beta", "Gamma"});
    RecordingRequester requester;
    Open("Be", &requester, "County");
    EXPECT_EQ(CurrentName(), "Beta");
    EXPECT_TRUE(Frame().IsVisible());
    // The question takes the keys: the chooser is the active window.
    EXPECT_EQ(static_cast<fw::FrameWnd*>(m_main->MDIGetActive()), &Frame());
    EXPECT_EQ(m_chooser->GetTitle(), "Select County");
    // The document's title and the frame's caption are checked separately, because the user sees
    // the caption and it has to follow a change of the title.
    EXPECT_EQ(m_platform.Window(Frame()).title, "Select County");
    EXPECT_TRUE(requester.Answers.empty());
}

// The keys follow the order of adding: Smith 1, Smithson 2, Smyth 3. "Smi" first offers Smith, so
// the step forward is what makes the choice differ from the search's own answer; without it the
// second search could not show whether the mark had any effect.
TEST_F(ChooserTest, ChooseMarksTheEntryHidesTheWindowAndAnswersItsKey) {
    Add({"Smith", "Smithson", "Smyth"});
    RecordingRequester requester;
    Open("Smi", &requester);
    Command(ID_FORWARD);
    ASSERT_EQ(CurrentName(), "Smithson");
    Command(ID_CHOOSE);
    EXPECT_EQ(requester.Answers, std::vector<ItemKey>{2});
    EXPECT_FALSE(Frame().IsVisible());
    // The mark makes the next search for the same text offer the entry chosen.
    Open("Smi");
    EXPECT_EQ(CurrentName(), "Smithson");
}

// The second half opens with no requester, so the earlier one must still hold its single 0
// afterwards. A second answer there would mean the chooser had kept a requester it was finished
// with.
TEST_F(ChooserTest, CancelHidesAndAnswersNone) {
    Add({"Alpha"});
    RecordingRequester requester;
    Open("A", &requester);
    Command(ID_CANCEL_CHOICE);
    EXPECT_EQ(requester.Answers, std::vector<ItemKey>{0});
    EXPECT_FALSE(Frame().IsVisible());
    // Without a requester the chooser only hides.
    Open("A");
    Command(ID_CHOOSE);
    EXPECT_EQ(requester.Answers, std::vector<ItemKey>{0});
    EXPECT_FALSE(Frame().IsVisible());
}

// The first requester gets no answer at all, not even the 0 of a cancel. Code that asks must
// therefore not count on being called back once another opening can take the chooser over.
TEST_F(ChooserTest, ANewOpeningReplacesAPendingChoiceWhoseRequesterIsNeverTold) {
    Add({"Alpha", "Beta"});
    RecordingRequester first, second;
    Open("A", &first);
    Open("B", &second);
    Command(ID_CHOOSE);
    EXPECT_TRUE(first.Answers.empty());
    EXPECT_EQ(second.Answers, std::vector<ItemKey>{2});
}

// OnChosen runs inside the choose command, and the new opening happens within it. The chooser must
// be done with the first question before it tells the requester, because hiding the window or
// clearing the requester afterwards would undo the second opening.
TEST_F(ChooserTest, ARequesterMayOpenTheChooserAgainFromItsAnswer) {
    Add({"Alpha", "Beta"});
    RecordingRequester requester;
    requester.Then = [&](ItemKey key) {
        // The test on the key ends the chain: the first answer is 1 for Alpha and opens again, the
        // second is 2 for Beta and does not.
        if (key == 1) Open("Be", &requester, "Second");
    };
    Open("Al", &requester, "First");
    Command(ID_CHOOSE);
    EXPECT_TRUE(Frame().IsVisible());
    EXPECT_EQ(m_chooser->GetTitle(), "Select Second");
    EXPECT_EQ(CurrentName(), "Beta");
    Command(ID_CHOOSE);
    EXPECT_EQ(requester.Answers, (std::vector<ItemKey>{1, 2}));
    EXPECT_FALSE(Frame().IsVisible());
}

TEST_F(ChooserTest, AForgottenRequesterIsNotTold) {
    Add({"Alpha"});
    RecordingRequester requester;
    Open("A", &requester);
    // The question itself stays open after this, so the choose command below still runs and simply
    // has nobody to tell.
    m_choosers.ForgetRequester(&requester);
    Command(ID_CHOOSE);
    EXPECT_TRUE(requester.Answers.empty());
}

// Here nobody calls ForgetRequester by hand: the end of the requester has to withdraw its
// question, or the choice would call into a destroyed object.
TEST_F(ChooserTest, ARequesterDestroyedWhileItsChoiceIsPendingIsNotTold) {
    Add({"Alpha"});
    auto requester = std::make_unique<RecordingRequester>();
    // The flag belongs to the test and not to the requester, whose Answers are gone by the time
    // the result is checked.
    bool told = false;
    requester->Then = [&](ItemKey) { told = true; };
    Open("A", requester.get());
    requester.reset();
    Command(ID_CHOOSE);
    EXPECT_FALSE(told);
    EXPECT_FALSE(Frame().IsVisible());
}

// The header has key 0 and counts as one place in the ring, so twelve entries make 13 places.
// Standing on it is the same as having no current entry.
TEST_F(ChooserTest, SteppingIsCircularThroughTheHeader) {
    Add({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"});
    Open("A");
    Command(ID_BACK);
    EXPECT_EQ(m_chooser->m_nCurrent, 0u);  // back from the first entry: the header
    Command(ID_FORWARD);
    EXPECT_EQ(CurrentName(), "A");
    Command(ID_BACK);
    Command(ID_BACK);
    EXPECT_EQ(CurrentName(), "L");  // back from the header: the last entry

    // From three before the last, ten forward passes the last entry and the header.
    Open("I");
    Command(ID_PAGE_FORWARD);
    EXPECT_EQ(CurrentName(), "F");
    Command(ID_PAGE_BACK);
    EXPECT_EQ(CurrentName(), "I");
}

TEST_F(ChooserTest, DeleteAsksNamingTheEntryAndNoKeepsIt) {
    Add({"Alpha", "Beta", "Gamma"});
    Open("Be");
    // The answer must be queued before the command, because the message box is asked and answered
    // while the command runs.
    m_platform.QueueAnswer(fw::DialogResult::No);
    Command(ID_DELETE);
    ASSERT_EQ(m_platform.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_platform.MessageBoxes()[0].text,
              "Delete \"Beta\"? Peals and entries that name it will lose the name.");
    EXPECT_EQ(m_platform.MessageBoxes()[0].buttons, fw::MessageBoxButtons::YesNo);
    EXPECT_EQ(CurrentName(), "Beta");
    EXPECT_EQ(m_list->Names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

// After Beta goes, its follower Gamma is current. Gamma has only the header after it, so deleting
// it leaves key 0 current and does not fall back to Alpha.
TEST_F(ChooserTest, DeleteMakesTheFollowingEntryCurrentAndTheLastLeavesNone) {
    Add({"Alpha", "Beta", "Gamma"});
    Open("Be");
    // A standing rule, unlike a queued answer, would also say Yes to an unexpected third question.
    // The count of boxes is what shows that the last delete asked nothing.
    m_platform.SetAnswerRule([](const fw::test::MessageBoxRecord&) { return fw::DialogResult::Yes; });
    Command(ID_DELETE);
    EXPECT_EQ(CurrentName(), "Gamma");
    EXPECT_EQ(m_list->Names(), (std::vector<std::string>{"Alpha", "Gamma"}));
    Command(ID_DELETE);
    EXPECT_EQ(m_chooser->m_nCurrent, 0u);
    EXPECT_EQ(m_list->Names(), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(m_platform.MessageBoxes().size(), 2u);
    Command(ID_DELETE);  // nothing current: nothing deleted, nothing asked
    EXPECT_EQ(m_list->Names(), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(m_platform.MessageBoxes().size(), 2u);
}

TEST_F(ChooserTest, EditPutsTheEntryBackInItsPlaceEvenWhenCancelled) {
    Add({"Alpha", "Beta", "Gamma"});
    Open("Al");
    // Another part of the program renamed the entry in place; the name list's Edit
    // shows no dialog and answers as a Cancel does.
    m_list->Item(1)->Name = "Zeta";
    // Edit puts the entry back by its present name even though nothing was accepted, which moves
    // Zeta from the first place to the last. Its key stays 1, so the current entry is still the
    // same one.
    Command(ID_EDIT_ITEM);
    EXPECT_EQ(m_list->Names(), (std::vector<std::string>{"Beta", "Gamma", "Zeta"}));
    EXPECT_EQ(m_chooser->m_nCurrent, 1u);
    EXPECT_TRUE(TreeIsSound(*m_list));

    // Renaming through Item changes the name but not the links, so the list stays out of order
    // until this entry itself is put back in its place.
    m_list->Item(3)->Name = "Aaron";
    Command(ID_ITEM_REORDER);  // current is still Zeta: Gamma stays out of place
    EXPECT_EQ(m_list->Names(), (std::vector<std::string>{"Beta", "Aaron", "Zeta"}));
    // One step back from Zeta reaches key 3, now named Aaron, and the reorder then moves that
    // entry to the front.
    Command(ID_BACK);
    Command(ID_ITEM_REORDER);
    EXPECT_EQ(m_list->Names(), (std::vector<std::string>{"Aaron", "Beta", "Zeta"}));
}

TEST_F(ChooserTest, EditReorderSaveAndIndexKeepAStoredKey) {
    Add({"Alpha", "Beta", "Gamma"});
    // From here the entry in place 2 carries the key 3. Item finds it by its place, while its Key
    // member tells what it stands for; the commands below put back or write the entry and must not
    // reset that member to 2.
    m_list->SetStoredKey(2, 3);  // as Global Edit marks From as standing for To
    Open("Be");
    Command(ID_EDIT_ITEM);
    EXPECT_EQ(m_list->Item(2)->Key, 3u);
    Command(ID_ITEM_REORDER);
    EXPECT_EQ(m_list->Item(2)->Key, 3u);
    Command(ID_LIST_INDEX);
    EXPECT_EQ(m_list->Item(2)->Key, 3u);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_list->Item(2)->Key, 3u);
    EXPECT_EQ(m_list->Names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

// The name list's Edit answers as a Cancel, so the new entry is dropped. The chooser does not
// return to Alpha, which was current before the command.
TEST_F(ChooserTest, NewWithAnEntryThatIsNotAcceptedLeavesNothingCurrent) {
    Add({"Alpha"});
    Open("Al");
    Command(ID_NEW_ITEM);
    EXPECT_EQ(m_chooser->m_nCurrent, 0u);
    EXPECT_EQ(m_list->Names(), std::vector<std::string>{"Alpha"});
}

TEST_F(ChooserTest, FindStartsFromTheLastSearchAndDigitsGoToTheKey) {
    Add({"Alpha", "Beta", "Gamma"});
    Open("Be");
    // The script has to be queued first, since the dialog opens and closes within the command that
    // follows.
    m_platform.QueueDialog(IDD_SEARCH, [](fw::test::ScriptedDialog& d) {
        EXPECT_EQ(d.Caption(), "Search for Item");
        EXPECT_EQ(d.Text(IDC_SEARCH_TEXT), "Be");
        d.SetText(IDC_SEARCH_TEXT, "Ga");
        d.PressOk();
    });
    Command(ID_GOTO);
    EXPECT_EQ(CurrentName(), "Gamma");
    EXPECT_EQ(m_chooser->m_strSearch, "Ga");

    m_platform.QueueDialog(IDD_SEARCH, [](fw::test::ScriptedDialog& d) {
        // A number is taken as a key and not as the start of a name, and the brackets around it do
        // no harm: (1) leads to key 1, Alpha.
        d.SetText(IDC_SEARCH_TEXT, "(1)");
        d.PressOk();
    });
    Command(ID_GOTO);
    EXPECT_EQ(CurrentName(), "Alpha");

    // An empty text, a Cancel and a text too long change nothing.
    m_platform.QueueDialog(IDD_SEARCH, [](fw::test::ScriptedDialog& d) {
        d.SetText(IDC_SEARCH_TEXT, "");
        d.PressOk();
    });
    m_platform.QueueDialog(IDD_SEARCH, [](fw::test::ScriptedDialog& d) {
        // 51 is the first length that is refused. OK then leaves the dialog open, so the script
        // must cancel it for the command to end.
        d.SetText(IDC_SEARCH_TEXT, std::string(51, 'B'));
        d.PressOk();
        EXPECT_TRUE(d.IsOpen());
        d.PressCancel();
    });
    // Two scripts are queued, so the command runs twice: the first takes the empty text, the
    // second the long text and its Cancel. Only the long text produces a message.
    Command(ID_GOTO);
    Command(ID_GOTO);
    EXPECT_EQ(CurrentName(), "Alpha");
    EXPECT_EQ(m_platform.MessageTexts(), std::vector<std::string>{"Enter no more than 50 characters."});
}

TEST_F(ChooserTest, CommandStatesFollowTheList) {
    // Before any opening there is no list: its commands are grey.
    for (int id : {ID_FILE_SAVE, ID_NEW_ITEM, ID_EDIT_ITEM, ID_DELETE, ID_FORWARD, ID_GOTO, ID_LIST_AUDIT}) {
        fw::CmdUI ui(id);
        // The chooser must claim the update even when it greys the command; the return value says
        // that it was handled, not that it is enabled.
        ASSERT_TRUE(
            m_chooser->OnCmdMsg({id, fw::Notification::Command, fw::CommandMessage::Kind::Update, &ui}));
        EXPECT_FALSE(ui.IsEnabled()) << id;
    }
    Add({"Alpha"});
    Open("A");
    // The state is asked anew at each call, so that the check mark can be compared before and
    // after the key display is switched on.
    auto state = [&](int id) {
        fw::CmdUI ui(id);
        m_chooser->OnCmdMsg({id, fw::Notification::Command, fw::CommandMessage::Kind::Update, &ui});
        return ui;
    };
    EXPECT_TRUE(state(ID_DELETE).IsEnabled());
    // The name list neither imports nor finds forward.
    EXPECT_FALSE(state(ID_IMPORT).IsEnabled());
    EXPECT_FALSE(state(ID_FIND_NEXT).IsEnabled());
    EXPECT_EQ(state(ID_KEYS_DISPLAY).GetCheck(), 0);
    Command(ID_KEYS_DISPLAY);
    EXPECT_EQ(state(ID_KEYS_DISPLAY).GetCheck(), 1);
    EXPECT_TRUE(m_chooser->m_bShowKeys);
}

TEST_F(ChooserTest, SaveWritesTheListInFullAndIndexRebuildsIt) {
    // The names are added against the alphabet, so the order read back below comes from the sorted
    // list and not from the order of adding.
    Add({"Beta", "Alpha"});
    Open("A");
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(m_list->IsModified());
    m_list.reset();
    // The same name and folder lead to the files just saved, so what this list shows was read from
    // disk.
    m_list = std::make_unique<NameList>("names", m_folder.Path() + "/");
    m_list->Open();
    EXPECT_EQ(m_list->Names(), (std::vector<std::string>{"Alpha", "Beta"}));
    // This hands the chooser the new list. The one it was opened on is destroyed above, so no
    // command may run on the chooser in between.
    Open("A");
    Command(ID_LIST_INDEX);
    EXPECT_EQ(m_list->Names(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_TRUE(TreeIsSound(*m_list));
    // A depth of 0 means that each wait cursor begun was also ended.
    EXPECT_EQ(m_platform.WaitCursorDepth(), 0);
}

TEST_F(ChooserTest, TableWritesTheListBesideItsFiles) {
    Add({"Beta", "Alpha"});
    Open("A");
    Command(ID_LIST_TABLE);
    // The rows follow the keys and not the alphabet: Beta is 1 and Alpha is 2. The names carry the
    // star they are displayed with, and the heading ends in a bare line feed while the rows end in
    // a carriage return and line feed.
    EXPECT_EQ(m_folder.Read("names.csv"), "\"key\",\"name\"\n1,\"*Beta\"\r\n2,\"*Alpha\"\r\n");
}

TEST_F(ChooserTest, TheListCommandsSayInTheStatusBarWhatTheyDidAndWhereTheFileWent) {
    Add({"Beta", "Alpha"});
    Open("A");
    Command(ID_LIST_TABLE);
    EXPECT_EQ(m_platform.StatusText(), "Table of names written to " + m_list->FilePath("csv"));
    Command(ID_LIST_SGML);
    EXPECT_EQ(m_platform.StatusText(), "SGML of names written to " + m_list->FilePath("sgm"));
    EXPECT_TRUE(fw::File::Exists(m_list->FilePath("sgm")));
    Command(ID_LIST_INDEX);
    EXPECT_EQ(m_platform.StatusText(), "Index of names rebuilt: 2 entries; the index goes to " +
                                           m_list->IndexPath() + " at the next save");
    // The rebuild leaves its index file to the next save, which is this one.
    m_list->SaveList();
    Command(ID_LIST_AUDIT);  // a sound index: nothing to write
    EXPECT_EQ(m_platform.StatusText(), "Audit of names: 2 entries in order");
}

TEST_F(ChooserTest, AStandingChooserClosedByTheUserIsThereForTheNextOpening) {
    Add({"Alpha"});
    Open("A");
    // False means that the window refused to be destroyed. It is only hidden, so the document and
    // frame the fixture points to remain valid for the next opening.
    EXPECT_FALSE(m_platform.UserCloses(Frame()));
    EXPECT_FALSE(Frame().IsVisible());
    RecordingRequester requester;
    Open("A", &requester);
    EXPECT_TRUE(Frame().IsVisible());
    Command(ID_CHOOSE);
    EXPECT_EQ(requester.Answers, std::vector<ItemKey>{1});
}

TEST_F(ChooserTest, AChooserThatAsksOverAnotherHidesItUntilItsLastQuestionIsAnswered) {
    Add({"Alpha", "Beta"});
    auto* second = static_cast<CChooseDoc*>(m_template->OpenDocumentFile("", false));
    second->PrepareStanding();
    fw::FrameWnd& secondFrame = *second->GetChooserFrame();
    RecordingRequester first;
    RecordingRequester follow;
    Open("A", &first);
    // The follow-up asks twice: its first answer opens the second chooser again.
    follow.Then = [&](ItemKey) {
        // The answer is recorded before Then runs, so the size is 1 during the first answer and 2
        // during the second, where the chain stops.
        if (follow.Answers.size() == 1) second->OpenChooser(*m_list, "B", &follow, "Dedication");
    };
    second->OpenChooser(*m_list, "A", &follow, "County");
    EXPECT_FALSE(Frame().IsVisible());
    EXPECT_TRUE(secondFrame.IsVisible());
    EXPECT_EQ(static_cast<fw::FrameWnd*>(m_main->MDIGetActive()), &secondFrame);

    // Command sends to the fixture's chooser, so the second one is addressed through its own view.
    ASSERT_TRUE(second->GetFirstView()->OnCmdMsg({ID_CHOOSE}));
    // The second chooser was opened again from within the answer, so its questions are not over.
    // Bringing the first window back at this point would put it in front of the new question.
    EXPECT_FALSE(Frame().IsVisible());
    EXPECT_EQ(static_cast<fw::FrameWnd*>(m_main->MDIGetActive()), &secondFrame);
    EXPECT_EQ(second->GetTitle(), "Select Dedication");

    ASSERT_TRUE(second->GetFirstView()->OnCmdMsg({ID_CHOOSE}));
    EXPECT_EQ(follow.Answers, (std::vector<ItemKey>{1, 2}));
    EXPECT_FALSE(secondFrame.IsVisible());
    // The first chooser's question is back in front, still waiting.
    EXPECT_TRUE(Frame().IsVisible());
    EXPECT_EQ(static_cast<fw::FrameWnd*>(m_main->MDIGetActive()), &Frame());
    EXPECT_TRUE(first.Answers.empty());
    Command(ID_CHOOSE);
    EXPECT_EQ(first.Answers, std::vector<ItemKey>{1});
    EXPECT_FALSE(Frame().IsVisible());
}

// A second registry of choosers beside the fixture's, as a second data folder's lists
// have, with a chooser window of the same application.
class TwoRegistries : public ChooserTest {
protected:
    CChooseDoc* OpenOther(ChooserRegistry& registry) {
        // The factory keeps a reference to the registry, so no further document may be opened from
        // this template once that registry has ended.
        fw::DocTemplate* other = m_app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            IDR_CHOOSEDOC, "", [&registry] { return std::make_unique<CChooseDoc>(registry); },
            [] { return std::make_unique<CChooseView>(); }));
        auto* chooser = static_cast<CChooseDoc*>(other->OpenDocumentFile("", false));
        chooser->PrepareStanding();
        return chooser;
    }
    // A failed ASSERT leaves only this function, and the calling test goes on.
    static void Choose(CChooseDoc& chooser) { ASSERT_TRUE(chooser.GetFirstView()->OnCmdMsg({ID_CHOOSE})); }
};

TEST_F(TwoRegistries, TheirChoosersNeitherHideNorForgetForEachOther) {
    Add({"Alpha", "Beta"});
    // This registry ends with the test body, while its chooser window stays until TearDown closes
    // the documents.
    ChooserRegistry others;
    CChooseDoc* other = OpenOther(others);
    EXPECT_EQ(m_choosers.Windows(), std::vector<CChooseDoc*>{m_chooser});
    EXPECT_EQ(others.Windows(), std::vector<CChooseDoc*>{other});

    RecordingRequester ours;
    RecordingRequester theirs;
    Open("A", &ours);
    other->OpenChooser(*m_list, "B", &theirs, "Other");
    EXPECT_TRUE(Frame().IsVisible());
    EXPECT_TRUE(other->GetChooserFrame()->IsVisible());
    // The requester's question is pending in the other registry, so forgetting it here must leave
    // it alone; it still gets key 2 below.
    m_choosers.ForgetRequester(&theirs);
    Choose(*other);
    EXPECT_EQ(theirs.Answers, std::vector<ItemKey>{2});
    Command(ID_CHOOSE);
    EXPECT_EQ(ours.Answers, std::vector<ItemKey>{1});

    // A requester asks in one registry at a time: asking here forgets its question there.
    other->OpenChooser(*m_list, "A", &theirs, "Other");
    // The same requester now asks in the fixture's registry, which withdraws its question for "A"
    // in the other one. The choice there adds nothing to its answers, and the one here adds 2 for
    // Beta.
    Open("B", &theirs);
    Choose(*other);
    EXPECT_EQ(theirs.Answers, std::vector<ItemKey>{2});
    Command(ID_CHOOSE);
    EXPECT_EQ(theirs.Answers, (std::vector<ItemKey>{2, 2}));
}

// The windows are the application's, the registry may be a data folder's: either, and
// the requesters, may end after the registry without touching it.
TEST_F(TwoRegistries, WindowsAndRequestersMayOutliveTheirRegistry) {
    Add({"Alpha"});
    auto answered = std::make_unique<RecordingRequester>();
    auto waiting = std::make_unique<RecordingRequester>();
    CChooseDoc* other = nullptr;
    {
        ChooserRegistry others;
        other = OpenOther(others);
        // The registry now knows the window as a standing chooser as well, so that link too has to
        // be harmless when the registry ends first.
        others.Set(StandingChooser::Main, other);
        other->OpenChooser(*m_list, "A", answered.get(), "Name");
        Choose(*other);
        other->OpenChooser(*m_list, "A", waiting.get(), "Name");
    }
    // One requester has had its answer and the other is still waiting when the registry ends, and
    // the end of either must not reach back into it.
    answered.reset();
    waiting.reset();
    EXPECT_EQ(other->Choosers(), nullptr);
    Choose(*other);  // the question the registry dropped tells nobody
    RecordingRequester late;
    // Alpha would match, but a chooser without a registry cannot take a question: it answers 0 at
    // once and stays hidden, as it does for an empty text.
    other->OpenChooser(*m_list, "A", &late, "Name");
    EXPECT_EQ(late.Answers, std::vector<ItemKey>{0});
    EXPECT_FALSE(other->GetChooserFrame()->IsVisible());
}

}  // namespace
// A list whose search walks on from the current entry, as the persons' search by
// surname does; here the walk never finds another entry.
class WalkingList : public NameList {
public:
    using NameList::NameList;
    bool CanFindNext() const override { return true; }
    bool FindsNextFrom(std::string_view, ItemKey current) override { return current != 0; }
    ItemKey FindText(std::string_view text, ItemKey current) override {
        return current != 0 ? current : NameList::FindText(text, current);
    }
};

TEST_F(ChooserTest, AWalkOnThatFindsNothingIsToldOnceAndKeepsTheEntry) {
    WalkingList list("walk", m_folder.Path() + "/");
    list.Open();
    list.Add("Alpha");
    list.Add("Beta");
    m_chooser->OpenChooser(list, "Be", nullptr, "Name");
    // The list gives back the current entry when a walk finds no other, so getting the same key
    // again is how the chooser can tell that nothing was found.
    const ItemKey at = m_chooser->m_nCurrent;
    ASSERT_NE(at, 0u);
    EXPECT_TRUE(m_platform.MessageTexts().empty());  // the first search does not walk
    Command(ID_FIND_NEXT);
    EXPECT_EQ(m_chooser->m_nCurrent, at);
    EXPECT_EQ(m_platform.MessageTexts(), std::vector<std::string>{"No Match Found"});
    Open("A");  // the chooser lets go of the list before it goes
}

// The list gives its error back; the chooser tells it once and claims nothing done.
TEST_F(ChooserTest, AListOutputThatCannotBeMadeIsToldOnceAndNotCalledWritten) {
    Add({"Beta", "Alpha"});
    Open("A");
    // A folder that already has the file's name keeps the file from being created.
    std::filesystem::create_directory(m_folder.File("names.csv"));
    Command(ID_LIST_TABLE);
    EXPECT_EQ(m_platform.MessageTexts(),
              std::vector<std::string>{m_list->FilePath("csv") + " Cannot be Created"});
    EXPECT_NE(m_platform.StatusText(), "Table of names written to " + m_list->FilePath("csv"));
}

}  // namespace chimelog::test
