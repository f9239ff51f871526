// The scripted platform itself: what it answers, and the test failures it raises for
// what a test did not expect.
#include "support/scripted_platform.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using fw::DialogResult;
using fw::MessageBoxButtons;
using fw::MessageBoxIcon;

TEST(ScriptedPlatform, AnswersMessageBoxesFromTheQueueThenByTheRule) {
    fw::test::ScriptedPlatform platform;
    // A plain message needs no prepared answer and gets Ok, whereas an unprepared question fails
    // the test.
    EXPECT_EQ(fw::AppMessageBox("No Match Found"), DialogResult::Ok);
    platform.QueueAnswer(DialogResult::No);
    EXPECT_EQ(fw::AppMessageBox("Save?", MessageBoxButtons::YesNoCancel), DialogResult::No);
    platform.SetAnswerRule([](const fw::test::MessageBoxRecord& m) {
        return m.text == "Replace?" ? DialogResult::Yes : DialogResult::Cancel;
    });
    // The queued No was used up by the question before, so the rule decides this one.
    EXPECT_EQ(fw::AppMessageBox("Replace?", MessageBoxButtons::YesNo), DialogResult::Yes);
    EXPECT_EQ(platform.MessageTexts(), (std::vector<std::string>{"No Match Found", "Save?", "Replace?"}));
    EXPECT_EQ(platform.MessageBoxes()[0].caption, "Chimelog");
    EXPECT_EQ(platform.MessageBoxes()[1].answer, DialogResult::No);
}

TEST(ScriptedPlatform, AnUnexpectedQuestionOrFileDialogFailsTheTest) {
    fw::test::ScriptedPlatform platform;
    DialogResult answer{};
    // The macro catches the failure that the statement raises and passes only if there is exactly
    // one containing this text. The assignment still takes effect, so the answer given after the
    // failure can be checked below.
    EXPECT_NONFATAL_FAILURE(answer = fw::AppMessageBox("Save changes to x?", MessageBoxButtons::YesNoCancel),
                            "unexpected question \"Save changes to x?\"");
    EXPECT_EQ(answer, DialogResult::Cancel);
    fw::FileDialogRequest request;
    request.title = "Export";
    std::optional<std::string> chosen;
    EXPECT_NONFATAL_FAILURE(chosen = platform.FileDialog(request), "unexpected file dialog \"Export\"");
    EXPECT_FALSE(chosen);
    // Even a queued answer is checked against the box's buttons, and a plain message has no Yes.
    platform.QueueAnswer(DialogResult::Yes);
    EXPECT_NONFATAL_FAILURE(fw::AppMessageBox("Done"), "is not a button of \"Done\"");
}

TEST(ScriptedPlatform, AnswersLeftUnusedFailTheTestWhenItEnds) {
    // The unused answer is reported when the platform is destroyed, so the platform has to live
    // and die inside the statement for the macro to catch the failure.
    EXPECT_NONFATAL_FAILURE(
        {
            fw::test::ScriptedPlatform platform;
            platform.QueueFile("/nowhere/a.cg3");
        },
        "1 file dialog answer(s) never used");
    EXPECT_NONFATAL_FAILURE(
        {
            fw::test::ScriptedPlatform platform;
            platform.QueueDialog(124, [](fw::test::ScriptedDialog& d) { d.PressOk(); });
        },
        "1 script(s) for dialog 124 never ran");
}

TEST(ScriptedPlatform, RecordsTheClipboardOnlyWhenItTakesTheText) {
    fw::test::ScriptedPlatform platform;
    EXPECT_EQ(platform.SetClipboardText("one"), fw::Platform::ClipboardResult::Ok);
    platform.SetClipboardResult(fw::Platform::ClipboardResult::CannotOpen);
    // The refused text is neither recorded nor put in place of the old one, so "one" remains both
    // the single record and the clipboard's content.
    EXPECT_EQ(platform.SetClipboardText("two"), fw::Platform::ClipboardResult::CannotOpen);
    EXPECT_EQ(platform.ClipboardTexts(), std::vector<std::string>{"one"});
    EXPECT_EQ(platform.GetClipboardText(), "one");
}

}  // namespace
