// Templates make documents with frames; frames show, hide, activate and close as the
// main frame and the platform expect; a standing window hides instead of closing.
#include <gtest/gtest.h>

#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/standard_commands.h"
#include "framework/view.h"
#include "support/scripted_platform.h"

namespace {

using fw::ShowCommand;

// Shared by the views of all tests and never reset, so a test has to compare it with a value saved
// earlier, not with zero.
int g_activations = 0;

class LinesView : public fw::View {
public:
    int initialUpdates = 0;
    // Adds 1 for an activation and 0 for a deactivation, so losing the activation leaves the count
    // alone.
    void OnActivateView(bool activate, fw::View*, fw::View*) override { g_activations += activate; }
    void OnInitialUpdate() override {
        ++initialUpdates;
        View::OnInitialUpdate();
    }
    void OnDraw(fw::Canvas& canvas) override {
        canvas.TextOut(0, 0, GetDocument()->GetTitle());
        // SetTextColor hands back the colour it replaces, which is put back after the second line
        // so that later drawing is not red.
        fw::Color old = canvas.SetTextColor(fw::Rgb(255, 0, 0));
        canvas.TextOut(0, canvas.GetLineHeight(), "red");
        canvas.SetTextColor(old);
    }
};

class PlainDoc : public fw::Document {
public:
    bool failNew = false;
    // When failNew is set, the base class is not called at all and the document refuses to start.
    bool OnNewDocument() override { return !failNew && Document::OnNewDocument(); }
};

// Builds an application with one main frame and one template. The application takes ownership of
// both, and main and tmpl are plain pointers to them, valid as long as app lives.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        main = app.SetMainWnd(std::make_unique<fw::MDIFrameWnd>());
        main->LoadFrame(2);
        tmpl = app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            106, "\nSelect",
            [this] {
                // Runs for each new document and reads failNextNew at that moment, so a test can
                // change the flag between two calls of Open.
                auto d = std::make_unique<PlainDoc>();
                d->failNew = failNextNew;
                return d;
            },
            [] { return std::make_unique<LinesView>(); }));
    }
    // The empty path asks for a new document instead of one read from disk.
    fw::Document* Open() { return tmpl->OpenDocumentFile(""); }
    // Gives the document's first frame. The at() call throws if there is none, so check that Open
    // succeeded first.
    static fw::MDIChildWnd& Frame(fw::Document* doc) {
        return static_cast<fw::MDIChildWnd&>(*doc->GetFrames().at(0));
    }

    // Declared before app, so it is constructed first and destroyed last, and is still there while
    // the application's windows go.
    fw::test::ScriptedPlatform platform;
    fw::App app{"Chimelog"};
    fw::MDIFrameWnd* main = nullptr;
    fw::DocTemplate* tmpl = nullptr;
    bool failNextNew = false;
};

TEST_F(FrameTest, ATemplateMakesADocumentWithAVisibleActiveFrameAndAView) {
    fw::Document* doc = Open();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Select1");
    fw::MDIChildWnd& frame = Frame(doc);
    EXPECT_TRUE(frame.IsVisible());
    EXPECT_EQ(main->MDIGetActive(), &frame);
    EXPECT_EQ(frame.GetMenuId(), 106);
    EXPECT_EQ(platform.Window(frame).title, "Select1");
    auto* view = static_cast<LinesView*>(doc->GetFirstView());
    EXPECT_EQ(view->GetParentFrame(), &frame);
    EXPECT_EQ(view->initialUpdates, 1);
    fw::test::RecordingCanvas canvas = platform.Paint(*view);
    ASSERT_EQ(canvas.Lines().size(), 2u);
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"Select1", "red"}));
    EXPECT_EQ(canvas.Lines()[0].color, fw::Rgb(0, 0, 0));
    EXPECT_EQ(canvas.Lines()[1].color, fw::Rgb(255, 0, 0));
    // The view draws its second line at one line height, which is 16 on the recording canvas.
    EXPECT_EQ(canvas.Lines()[1].y, 16);
}

TEST_F(FrameTest, ADocumentThatCannotStartOrAWindowThatCannotBeMadeLeavesNothingBehind) {
    failNextNew = true;
    EXPECT_EQ(Open(), nullptr);
    // A document that refuses to start is dropped without a message. The failed window below does
    // give one, so exactly one text is expected at the end.
    EXPECT_TRUE(platform.MessageBoxes().empty());
    failNextNew = false;
    platform.FailNextWindow();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"Failed to create empty document."});
    EXPECT_TRUE(tmpl->GetDocuments().empty());
    EXPECT_TRUE(main->GetChildren().empty());
}

TEST_F(FrameTest, AStandingWindowHidesWhenTheUserClosesIt) {
    fw::Document* doc = Open();
    doc->SetTitle("Select");
    doc->SetModifiedFlag();  // a standing window never asks
    fw::MDIChildWnd& frame = Frame(doc);
    frame.SetHideOnClose(true);
    // False means the window was not destroyed: it was hidden, and the document stays in the
    // template's list.
    EXPECT_FALSE(platform.UserCloses(frame));
    EXPECT_FALSE(frame.IsVisible());
    EXPECT_FALSE(platform.Window(frame).visible);
    EXPECT_EQ(platform.Window(frame).shows.back(), ShowCommand::Hide);
    // No other frame is open yet, so nothing can take the activation over.
    EXPECT_EQ(main->MDIGetActive(), nullptr);
    EXPECT_EQ(tmpl->GetDocuments().size(), 1u);
    EXPECT_TRUE(platform.MessageBoxes().empty());
    // It comes back when a command shows it, without taking the activation.
    fw::Document* other = Open();
    frame.ShowWindow(ShowCommand::ShowNoActivate);
    // Showing and raising are separate steps, and neither may move the activation away from the
    // other document's frame.
    frame.BringWindowToTop();
    EXPECT_TRUE(frame.IsVisible());
    EXPECT_EQ(main->MDIGetActive(), &Frame(other));
    EXPECT_EQ(platform.Window(frame).raises, 1);
    // The document goes into the teardown unmodified, where a save question would have no queued
    // answer.
    doc->SetModifiedFlag(false);
}

TEST_F(FrameTest, ClosingTheLastWindowOfAModifiedDocumentAsksFirst) {
    fw::Document* doc = Open();
    doc->SetModifiedFlag();
    fw::MDIChildWnd& frame = Frame(doc);
    // Each attempt to close uses up one answer: Cancel keeps the window, and No closes it and
    // drops the changes. That is why the same question is expected twice.
    platform.QueueAnswer(fw::DialogResult::Cancel);
    EXPECT_FALSE(platform.UserCloses(frame));
    EXPECT_TRUE(frame.IsVisible());
    platform.QueueAnswer(fw::DialogResult::No);
    EXPECT_TRUE(platform.UserCloses(frame));
    EXPECT_TRUE(tmpl->GetDocuments().empty());
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<std::string>{"Save changes to Select1?", "Save changes to Select1?"}));
    EXPECT_EQ(platform.WindowLog().back(), "destroy Select1");
    EXPECT_EQ(main->MDIGetActive(), nullptr);
}

TEST_F(FrameTest, ASecondWindowOnADocumentIsNumberedAndClosesWithoutAsking) {
    fw::Document* doc = Open();
    doc->SetModifiedFlag();
    app.DispatchCommand(fw::ID_WINDOW_NEW);
    ASSERT_EQ(doc->GetFrames().size(), 2u);
    fw::FrameWnd* second = doc->GetFrames()[1];
    // Windows are numbered only while the document has more than one: "Select1" becomes
    // "Select1:1", and the number goes again once the second window closes.
    EXPECT_EQ(doc->GetFrames()[0]->GetWindowText(), "Select1:1");
    EXPECT_EQ(second->GetWindowText(), "Select1:2");
    EXPECT_EQ(main->MDIGetActive(), second);
    doc->SetTitle("Peal List");
    EXPECT_EQ(second->GetWindowText(), "Peal List:2");
    // The main frame's title carries the document's title without the window number.
    EXPECT_EQ(main->GetWindowText(), "Chimelog - Peal List");
    // The document is modified but still has its first window, so no changes are at stake and no
    // question is asked.
    EXPECT_TRUE(platform.UserCloses(*second));
    EXPECT_TRUE(platform.MessageBoxes().empty());
    EXPECT_EQ(doc->GetFrames().size(), 1u);
    EXPECT_EQ(doc->GetFrames()[0]->GetWindowText(), "Peal List");
    EXPECT_EQ(main->MDIGetActive(), doc->GetFrames()[0]);
    doc->SetModifiedFlag(false);
}

TEST_F(FrameTest, ShowingActivatesAndMinimisingOrHidingPassesTheActivationOn) {
    fw::Document* a = Open();
    fw::Document* b = Open();
    fw::MDIChildWnd& fa = Frame(a);
    fw::MDIChildWnd& fb = Frame(b);
    EXPECT_EQ(main->MDIGetActive(), &fb);
    fb.ShowWindow(ShowCommand::Minimize);
    EXPECT_TRUE(fb.IsIconic());
    // The minimised frame gives the activation to the other visible one, and restoring it takes
    // the activation back.
    EXPECT_EQ(main->MDIGetActive(), &fa);
    fb.ShowWindow(ShowCommand::Restore);
    EXPECT_EQ(main->MDIGetActive(), &fb);
    EXPECT_FALSE(fb.IsIconic());
    fa.ShowWindow(ShowCommand::Hide);  // not the active one: the activation stays
    EXPECT_EQ(main->MDIGetActive(), &fb);
    fb.ShowWindow(ShowCommand::Hide);
    // Here fa was hidden two steps before, so no visible frame is left to take over, unlike after
    // the minimising above.
    EXPECT_EQ(main->MDIGetActive(), nullptr);
    fa.ShowWindow(ShowCommand::ShowMaximized);
    EXPECT_TRUE(fa.IsZoomed());
    EXPECT_EQ(main->MDIGetActive(), &fa);
    EXPECT_EQ(platform.Window(fa).state, fw::FrameWnd::State::Maximized);
}

TEST_F(FrameTest, ExitAsksForEveryModifiedDocumentAndCancelKeepsTheProgramRunning) {
    fw::Document* a = Open();
    Open();
    platform.UserActivates(Frame(a));  // a closes first and would hand the activation to the other
    a->SetModifiedFlag();
    // One answer per exit is enough, as only a is modified. Cancel stops the exit before any
    // document is closed, so both are still there for the second try.
    platform.QueueAnswer(fw::DialogResult::Cancel);
    app.DispatchCommand(fw::ID_APP_EXIT);
    EXPECT_FALSE(platform.QuitRequested());
    EXPECT_EQ(tmpl->GetDocuments().size(), 2u);
    platform.QueueAnswer(fw::DialogResult::No);
    // Taken after the cancelled exit, so the comparison covers only the exit that goes through.
    const int activationsBefore = g_activations;
    app.DispatchCommand(fw::ID_APP_EXIT);
    EXPECT_EQ(g_activations, activationsBefore);  // windows that go while the program ends activate no other
    EXPECT_TRUE(platform.QuitRequested());
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_TRUE(tmpl->GetDocuments().empty());
}

}  // namespace
