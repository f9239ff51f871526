// Dialogs exchange their controls with members both ways, refuse bad input with the
// standard messages while staying open on the failed control, and hear their controls.
#include "framework/data_exchange.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/dialog.h"
#include "framework/standard_commands.h"
#include "support/scripted_platform.h"

namespace {

using fw::ControlKind;
using fw::test::ScriptedDialog;

// kTower to kBoth must stay consecutive, because the dialog's map names them as one range. The
// other values need only differ from each other.
enum {
    kDialog = 900,
    kName = 10,
    kCount = 11,
    kPage = 12,
    kAlive = 13,
    kTower = 20,
    kHand = 21,
    kBoth = 22,
    kLeft = 30,
    kRight = 31,
    kType = 40,
    kReset = 50
};

// RadioButtonFirst opens a group that runs to the next one, so the five radio buttons form two
// groups: Tower, Hand, Both and Left, Right. The list's index 0 is "(None)".
fw::DialogTemplate TestTemplate() {
    return {kDialog,
            "Test Details",
            {
                {fw::IDC_STATIC, ControlKind::StaticText, "Name", 0, 0},
                {kName, ControlKind::Edit, "", 0, 1},
                {kCount, ControlKind::Edit, "", 1, 1},
                {kPage, ControlKind::Edit, "", 2, 1},
                {kAlive, ControlKind::CheckBox, "Alive", 3, 0},
                {kTower, ControlKind::RadioButtonFirst, "Tower", 4, 0},
                {kHand, ControlKind::RadioButton, "Hand", 4, 1},
                {kBoth, ControlKind::RadioButton, "Both", 4, 2},
                {kLeft, ControlKind::RadioButtonFirst, "Left", 5, 0},
                {kRight, ControlKind::RadioButton, "Right", 5, 1},
                {kType, ControlKind::DropDownList, "", 6, 0, 1, 1, 0, {"(None)", "Abbey", "Cathedral"}},
                {kReset, ControlKind::PushButton, "Reset", 7, 0},
                {fw::IDOK, ControlKind::OkButton, "OK", 8, 0},
                {fw::IDCANCEL, ControlKind::CancelButton, "Cancel", 8, 1},
            }};
}

// One member for each kind of control that can be exchanged, with starting values that the tests
// look for on the screen and after closing. Handlers write what they hear into m_heard.
class TestDialog : public fw::Dialog {
public:
    TestDialog() : Dialog(TestTemplate()) {}

    std::string m_strName = "Smith";
    std::int16_t m_nCount = -3;
    std::uint32_t m_nPage = 980123;
    bool m_bAlive = true;
    // Radio members hold the position within the group, not a control id: 1 is Hand, the second
    // button from kTower.
    std::int16_t m_nKind = 1;
    // -1 means that no button of the group is checked.
    int m_nSide = -1;
    int m_nType = 2;
    std::vector<std::string> m_heard;

    // The same calls serve both directions: they fill the controls when the dialog opens and read
    // them back on OK. The limits are checked on the way back, so bad text fails there.
    void DoDataExchange(fw::DataExchange& dx) override {
        fw::ExchangeText(dx, kName, m_strName, 5);
        fw::ExchangeNumber(dx, kCount, m_nCount, -5, 100);
        fw::ExchangeNumber(dx, kPage, m_nPage, 0, 1001999);
        fw::ExchangeCheck(dx, kAlive, m_bAlive);
        fw::ExchangeRadio(dx, kTower, m_nKind);
        fw::ExchangeRadio(dx, kLeft, m_nSide);
        fw::ExchangeListIndex(dx, kType, m_nType);
    }

    // A radio click shows which button is now checked; leaving the name copies its
    // capitals into the page box; Reset puts the members back into the controls.
    void OnKind(int id) {
        m_heard.push_back("kind " + std::to_string(id) + " " + std::to_string(GetCheck(id)));
    }
    // Picks out the letters A to Z from the name and logs them, so "John Smith" gives "left JS".
    void OnNameLeft() {
        std::string caps;
        for (char c : GetItemText(kName))
            if (c >= 'A' && c <= 'Z') caps += c;
        m_heard.push_back("left " + caps);
    }
    // With false the exchange runs from members to controls, so edits not yet read back are lost.
    void OnReset() { UpdateData(false); }
    void OnTypeChanged() { m_heard.push_back("type " + std::to_string(GetSelection(kType))); }

protected:
    const fw::MessageMap* GetMessageMap() const override {
        // Clicks are wanted from the first radio group alone. Left and Right have no entry, so
        // clicking them logs nothing.
        static const fw::MessageMap map(
            Dialog::GetMessageMap(),
            {
                fw::OnNotifyRange(kTower, kBoth, fw::Notification::Clicked, &TestDialog::OnKind),
                fw::OnNotify(kName, fw::Notification::KillFocus, &TestDialog::OnNameLeft),
                fw::OnNotify(kReset, fw::Notification::Clicked, &TestDialog::OnReset),
                fw::OnNotify(kType, fw::Notification::SelChange, &TestDialog::OnTypeChanged),
            });
        return &map;
    }
};

// Each test gets a new platform and a new dialog, so changed members do not carry over from one
// test to the next.
class DataExchangeTest : public ::testing::Test {
protected:
    fw::test::ScriptedPlatform platform;
    TestDialog dlg;
};

TEST_F(DataExchangeTest, MembersFillTheControls) {
    // The script has to be queued before DoModal, which runs it while the dialog is open. The
    // expectations inside therefore see live controls.
    platform.QueueDialog(kDialog, [](ScriptedDialog& d) {
        EXPECT_EQ(d.Caption(), "Test Details");
        EXPECT_EQ(d.Text(kName), "Smith");
        EXPECT_EQ(d.GetDialog().GetTextLimit(kName), 5);
        EXPECT_EQ(d.Text(kCount), "-3");
        EXPECT_EQ(d.Text(kPage), "980123");
        EXPECT_TRUE(d.IsChecked(kAlive));
        // m_nKind is 1, so Hand is the checked one of the three; m_nSide is -1, which leaves both
        // buttons of the other group clear.
        EXPECT_FALSE(d.IsChecked(kTower));
        EXPECT_TRUE(d.IsChecked(kHand));
        EXPECT_FALSE(d.IsChecked(kBoth));
        EXPECT_FALSE(d.IsChecked(kLeft));
        EXPECT_FALSE(d.IsChecked(kRight));
        EXPECT_EQ(d.Selection(kType), 2);
        d.PressCancel();
    });
    EXPECT_EQ(dlg.DoModal(), fw::DialogResult::Cancel);
}

TEST_F(DataExchangeTest, OkReadsEveryControlBackAndCancelChangesNothing) {
    // The same edits are used for Cancel and for OK, so the outcome differs by the closing button
    // alone. " 42 " has blanks around it, and 1001999 is exactly the upper limit for the page.
    auto edit = [](ScriptedDialog& d) {
        d.SetText(kName, "Jones");
        d.SetText(kCount, " 42 ");
        d.SetText(kPage, "1001999");
        d.Click(kAlive);
        d.Click(kBoth);
        d.Click(kRight);
        d.Select(kType, 0);
    };
    platform.QueueDialog(kDialog, [&](ScriptedDialog& d) {
        edit(d);
        d.PressCancel();
    });
    EXPECT_EQ(dlg.DoModal(), fw::DialogResult::Cancel);
    EXPECT_EQ(dlg.m_strName, "Smith");
    EXPECT_EQ(dlg.m_nKind, 1);

    // Opens the same dialog object again. The cancelled edits are gone and the controls start from
    // the members once more, so one click on kAlive again turns it off.
    platform.QueueDialog(kDialog, [&](ScriptedDialog& d) {
        edit(d);
        d.PressOk();
    });
    EXPECT_EQ(dlg.DoModal(), fw::DialogResult::Ok);
    EXPECT_EQ(dlg.m_strName, "Jones");
    EXPECT_EQ(dlg.m_nCount, 42);
    EXPECT_EQ(dlg.m_nPage, 1001999u);
    EXPECT_FALSE(dlg.m_bAlive);
    EXPECT_EQ(dlg.m_nKind, 2);
    // Right is the second button of its group, which gives position 1.
    EXPECT_EQ(dlg.m_nSide, 1);
    EXPECT_EQ(dlg.m_nType, 0);
    EXPECT_TRUE(platform.MessageBoxes().empty());
}

// A text to put into one control and the message that OK must then show.
struct BadInput {
    int control;
    std::string text;
    std::string message;
};

TEST_F(DataExchangeTest, BadInputShowsTheStandardMessageAndKeepsTheDialogOpenOnTheControl) {
    // Text that is no whole number gets the integer message, and numbers outside the limits get
    // the range message. The twenty nines do not fit even 64 bits, yet still count as out of range
    // rather than as no number. A minus sign for the unsigned page has a message of its own.
    // "Abcdef" is one character over the limit of 5.
    const std::vector<BadInput> cases = {
        {kName, "Abcdef", "Enter no more than 5 characters."},
        {kCount, "x", "Please enter an integer."},
        {kCount, "", "Please enter an integer."},
        {kCount, "4 2", "Please enter an integer."},
        {kCount, "-", "Please enter an integer."},
        {kCount, "101", "Please enter an integer between -5 and 100."},
        {kCount, "-6", "Please enter an integer between -5 and 100."},
        {kCount, "99999999999999999999", "Please enter an integer between -5 and 100."},
        {kPage, "-1", "Please enter a positive integer."},
        {kPage, "1002000", "Please enter an integer between 0 and 1001999."},
        {kPage, "12a", "Please enter an integer."},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.text);
        platform.ClearMessageBoxes();
        TestDialog fresh;
        platform.QueueDialog(kDialog, [&](ScriptedDialog& d) {
            // The other controls keep their valid starting values, so this one is the sole cause
            // of the refusal.
            d.SetText(c.control, c.text);
            d.PressOk();
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(d.FailedControl(), c.control);
            // Any of the three may be the bad one, so all are given valid text before the second
            // OK.
            d.SetText(kName, "Ok");
            d.SetText(kCount, "7");
            d.SetText(kPage, "0");
            d.PressOk();
            EXPECT_FALSE(d.IsOpen());
            // 0 stands for no failed control, so a successful OK clears the earlier failure.
            EXPECT_EQ(d.FailedControl(), 0);
        });
        EXPECT_EQ(fresh.DoModal(), fw::DialogResult::Ok);
        ASSERT_EQ(platform.MessageBoxes().size(), 1u);
        EXPECT_EQ(platform.MessageBoxes()[0].text, c.message);
        EXPECT_EQ(platform.MessageBoxes()[0].caption, "Chimelog");
        EXPECT_EQ(platform.MessageBoxes()[0].icon, fw::MessageBoxIcon::Exclamation);
        EXPECT_EQ(fresh.m_nCount, 7);
        EXPECT_EQ(fresh.m_nPage, 0u);
    }
}

TEST_F(DataExchangeTest, NumbersAtTheEdgesOfTheirTypeAreTakenAndOneBeyondIsRefused) {
    // Gives no limits, so the range of each member's type applies: -32768 to 32767 and 0 to
    // 4294967295.
    struct Wide : fw::Dialog {
        Wide() : Dialog({1, "Wide", {{kCount, ControlKind::Edit, ""}, {kPage, ControlKind::Edit, ""}}}) {}
        std::int16_t small = 0;
        std::uint32_t big = 0;
        void DoDataExchange(fw::DataExchange& dx) override {
            fw::ExchangeNumber(dx, kCount, small);
            fw::ExchangeNumber(dx, kPage, big);
        }
    } wide;
    platform.QueueDialog(1, [](ScriptedDialog& d) {
        d.SetText(kCount, "-32768");
        d.SetText(kPage, "4294967295");
        d.PressOk();
    });
    EXPECT_EQ(wide.DoModal(), fw::DialogResult::Ok);
    EXPECT_EQ(wide.small, -32768);
    EXPECT_EQ(wide.big, 4294967295u);
    platform.QueueDialog(1, [](ScriptedDialog& d) {
        d.SetText(kCount, "32768");
        d.PressOk();
        EXPECT_TRUE(d.IsOpen());
        // The count has to be put right first, so that the next refusal can come from the page.
        // 4294967296 is one more than 32 bits hold, and must be refused rather than wrap to 0.
        d.SetText(kCount, "0");
        d.SetText(kPage, "4294967296");
        d.PressOk();
        EXPECT_EQ(d.FailedControl(), kPage);
        d.PressCancel();
    });
    EXPECT_EQ(wide.DoModal(), fw::DialogResult::Cancel);
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<std::string>{"Please enter an integer between -32768 and 32767.",
                                        "Please enter an integer between 0 and 4294967295."}));
}

TEST_F(DataExchangeTest, ControlsNotifyTheDialogThroughItsMap) {
    platform.QueueDialog(kDialog, [](ScriptedDialog& d) {
        d.Click(kTower);
        EXPECT_FALSE(d.IsChecked(kHand));
        EXPECT_FALSE(d.IsChecked(kRight));  // another group is left alone
        d.Click(kRight);
        // The other way round: checking Right in the second group leaves the first group's choice
        // in place.
        EXPECT_TRUE(d.IsChecked(kTower));
        // Typing ends with the focus leaving the control, which is what produces "left JS" in the
        // log.
        d.Type(kName, "John Smith");
        d.Select(kType, 1);
        d.SetText(kCount, "99");
        d.Click(kReset);
        // Reset brings back the member's -3, because the 99 was never read into it: no OK came in
        // between.
        EXPECT_EQ(d.Text(kCount), "-3");
        EXPECT_EQ(d.Text(kName), "Smith");
        d.PressCancel();
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_heard, (std::vector<std::string>{"kind 20 1", "left JS", "type 1"}));
}

TEST_F(DataExchangeTest, DisabledControlsCannotBeClicked) {
    // Set before the dialog opens, and still in force while it is shown.
    dlg.EnableControl(kAlive, false);
    platform.QueueDialog(kDialog, [](ScriptedDialog& d) {
        // The click goes straight to the dialog, so it is the dialog that has to ignore it.
        d.GetDialog().ClickControl(kAlive);
        EXPECT_TRUE(d.IsChecked(kAlive));
        d.PressOk();
    });
    dlg.DoModal();
    EXPECT_TRUE(dlg.m_bAlive);
}

TEST_F(DataExchangeTest, AnUnexpectedDialogOrOneLeftOpenFailsTheTestWithItsIdAndCaption) {
    // No script is queued, so the platform must report a failure. The macro demands exactly one,
    // which means the inner EXPECT_EQ must pass: an unexpected dialog ends as Cancel.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(dlg.DoModal(), fw::DialogResult::Cancel),
                            "unexpected dialog 900 \"Test Details\"");
    // This script presses neither OK nor Cancel, so the dialog is still open when the script ends.
    platform.QueueDialog(kDialog, [](ScriptedDialog& d) { d.SetText(kName, "x"); });
    EXPECT_NONFATAL_FAILURE(dlg.DoModal(), "dialog 900 \"Test Details\" was left open");
    platform.QueueDialog(kDialog, [](ScriptedDialog& d) {
        // Asking for an id that is not in the template throws; it does not give an empty text.
        EXPECT_THROW(d.GetDialog().GetItemText(77), std::out_of_range);
        d.PressCancel();
    });
    dlg.DoModal();
}

}  // namespace
