// The Extra Peal Details dialog: one kind of note at a time in 18 boxes, stored when
// another kind is picked and on OK.
#include "book/extra_details_dlg.h"

#include "book/peal_editor.h"
#include "editing_fixture.h"
#include "resources/editing_resources.h"

namespace chimelog {
namespace {

using fw::test::ScriptedDialog;

constexpr int kSourceButton = kExtraKindButtons[Source];
constexpr int kFootnoteButton = kExtraKindButtons[Footnote];
constexpr int kPrefixButton = kExtraKindButtons[Prefix];

class ExtraDetails : public test::BookTest {
protected:
    void RunExtra(CPeal& peal, std::function<void(ScriptedDialog&)> script) {
        platform.QueueDialog(IDD_EXTRA_DETAILS, std::move(script));
        EditExtra(*doc, &peal);
    }
};

TEST_F(ExtraDetails, LinesTypedBeforeASwitchStayWhenTheDialogIsCancelled) {
    CPeal peal;
    peal.m_texts[Footnote] = {"Old footnote"};
    CPeal& stored = AddPeal(peal);
    RunExtra(stored, [](ScriptedDialog& d) {
        d.Click(kSourceButton);
        EXPECT_EQ(d.Text(ExtraLineId(0)), "");
        d.Type(ExtraLineId(0), "Bell News");
        d.Type(ExtraLineId(2), "Ringing World");
        d.Click(kFootnoteButton);
        EXPECT_EQ(d.Text(ExtraLineId(0)), "Old footnote");
        EXPECT_EQ(d.Text(ExtraLineId(2)), "");
        d.Type(ExtraLineId(0), "Changed, then cancelled");
        d.PressCancel();
    });
    EXPECT_EQ(stored.m_texts[Source], (std::vector<std::string>{"Bell News", "", "Ringing World"}));
    EXPECT_EQ(stored.m_texts[Footnote], std::vector<std::string>{"Old footnote"});
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ExtraDetails, OkStoresTheKindShownWithGapsKeptAndTrailingEmptiesDropped) {
    CPeal peal;
    peal.SetTextAt(Prefix, 1, "Dr");
    peal.SetTextAt(Prefix, 4, "Rev");
    CPeal& stored = AddPeal(peal);
    RunExtra(stored, [](ScriptedDialog& d) {
        d.Click(kPrefixButton);
        EXPECT_EQ(d.Text(ExtraLineId(1)), "Dr");
        EXPECT_EQ(d.Text(ExtraLineId(4)), "Rev");
        d.Type(ExtraLineId(4), "");
        d.Type(ExtraLineId(9), "Canon");  // the first box of the second column
        d.PressOk();
    });
    std::vector<std::string> expected(10);
    expected[1] = "Dr";
    expected[9] = "Canon";
    EXPECT_EQ(stored.m_texts[Prefix], expected);
}

// A line's stored form must fit what the peal's record reads back: 700 letters beyond
// ASCII are 700 characters but 4,200 stored bytes. Such a line is refused on its box,
// both by OK and by a switch to another kind, and kept only once it is shortened.
TEST_F(ExtraDetails, ALineTooLongToStoreIsRefusedOnItsBox) {
    CPeal& stored = AddPeal(CPeal());
    std::string tooLong;
    for (int i = 0; i < 700; ++i) tooLong += "\u00eb";
    const std::string fits = tooLong.substr(0, 2 * 600);
    RunExtra(stored, [&](ScriptedDialog& d) {
        d.Click(kFootnoteButton);
        d.Type(ExtraLineId(3), tooLong);
        d.Click(kSourceButton);
        EXPECT_EQ(d.FailedControl(), ExtraLineId(3));
        EXPECT_EQ(d.Text(ExtraLineId(3)), tooLong);  // still the footnotes' boxes
        d.PressOk();
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(d.FailedControl(), ExtraLineId(3));
        d.Type(ExtraLineId(3), fits);
        d.PressOk();
        EXPECT_FALSE(d.IsOpen());
    });
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<std::string>(2, "This text is too long to be stored; please shorten it."));
    EXPECT_EQ(stored.m_texts[Footnote], (std::vector<std::string>{"", "", "", fits}));
}

TEST_F(ExtraDetails, OkWithoutAKindPickedChangesNothing) {
    CPeal peal;
    peal.m_texts[Extra] = {"x1"};
    CPeal& stored = AddPeal(peal);
    CPeal before = stored;
    RunExtra(stored, [](ScriptedDialog& d) { d.PressOk(); });
    EXPECT_EQ(stored, before);
}

TEST_F(ExtraDetails, LinesBeyondTheLastBoxAreKept) {
    CPeal peal;
    for (int i = 0; i < 20; ++i) peal.m_texts[Source].push_back("line " + std::to_string(i + 1));
    CPeal& stored = AddPeal(peal);
    RunExtra(stored, [](ScriptedDialog& d) {
        d.Click(kSourceButton);
        EXPECT_EQ(d.Text(ExtraLineId(17)), "line 18");
        d.Type(ExtraLineId(17), "");
        d.Type(ExtraLineId(0), "first");
        d.PressOk();
    });
    const PealTexts::Texts& lines = stored.m_texts[Source];
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[16], "line 17");
    EXPECT_EQ(lines[17], "");
    EXPECT_EQ(lines[18], "line 19");
    EXPECT_EQ(lines[19], "line 20");
}

}  // namespace
}  // namespace chimelog
