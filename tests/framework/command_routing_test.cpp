// Commands route from the active view to its document, its frame, the main frame and
// the application; update handlers decide a command's state before the handlers do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/standard_commands.h"
#include "framework/view.h"
#include "support/scripted_platform.h"

namespace {

// Handlers append here in the order they run. SetUp empties it, and tests that care about commands
// alone clear it again after Open, because opening a document logs an activation.
std::vector<std::string> g_log;

// The first stop on the route. It handles 100, 200 and 203 and logs its activations, which lets
// tests see the active view change.
class RouteView : public fw::View {
public:
    void OnDraw(fw::Canvas&) override {}
    void OnActivateView(bool activate, fw::View*, fw::View*) override {
        // The title comes from the document, so a view must already be attached to one when it is
        // activated.
        g_log.push_back(std::string(activate ? "activate " : "deactivate ") + GetDocument()->GetTitle());
    }
    void On100() { g_log.push_back("view " + GetDocument()->GetTitle()); }
    // Does nothing on purpose: 200 and 203 need a command handler in the view, so that their state
    // can be seen to depend on update handlers.
    void On200() {}
    // Leaves the enabled state alone. The test for 203 expects the command enabled afterwards, so
    // an update handler that does not call Enable does not grey it.
    void OnUpdate203(fw::CmdUI& ui) {
        ui.SetCheck(1);
        ui.SetText("&Checked");
    }

protected:
    const fw::MessageMap* GetMessageMap() const override {
        // Built once, on the first call, and shared by all views of this class. The base call must
        // be qualified with View::, because a plain GetMessageMap() would be virtual and come
        // straight back here.
        static const fw::MessageMap map(View::GetMessageMap(), {
                                                                   fw::OnCommand(100, &RouteView::On100),
                                                                   fw::OnCommand(200, &RouteView::On200),
                                                                   fw::OnUpdate(203, &RouteView::OnUpdate203),
                                                                   fw::OnCommand(203, &RouteView::On200),
                                                               });
        return &map;
    }
};

// A base document class with handlers of its own, to show that a class's table chains to its base's.
class BaseDoc : public fw::Document {
public:
    void On400() { g_log.push_back("base 400"); }
    void On401() { g_log.push_back("base 401"); }

protected:
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MessageMap map(Document::GetMessageMap(), {
                                                                       fw::OnCommand(400, &BaseDoc::On400),
                                                                       fw::OnCommand(401, &BaseDoc::On401),
                                                                   });
        return &map;
    }
};

// Second on the route. Its table adds to BaseDoc's, and 401 stands in both, so a test can tell
// which of the two is searched first.
class RouteDoc : public BaseDoc {
public:
    void On() { g_log.push_back("doc"); }
    // A range handler is given the id that was sent, so one function can serve 300 to 302 and
    // still tell them apart.
    void OnRange(int id) { g_log.push_back("doc range " + std::to_string(id)); }
    void On401Derived() { g_log.push_back("derived 401"); }

protected:
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MessageMap map(BaseDoc::GetMessageMap(),
                                        {
                                            fw::OnCommand(100, &RouteDoc::On),
                                            fw::OnCommand(101, &RouteDoc::On),
                                            fw::OnCommand(201, &RouteDoc::On),
                                            fw::OnCommandRange(300, 302, &RouteDoc::OnRange),
                                            fw::OnCommand(401, &RouteDoc::On401Derived),
                                        });
        return &map;
    }
};

// Third on the route. Its lowest free id is 102: the view or the document takes 100 and 101 before
// it.
class RouteChild : public fw::MDIChildWnd {
public:
    void On() { g_log.push_back("child"); }

protected:
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MessageMap map(MDIChildWnd::GetMessageMap(), {
                                                                          fw::OnCommand(100, &RouteChild::On),
                                                                          fw::OnCommand(101, &RouteChild::On),
                                                                          fw::OnCommand(102, &RouteChild::On),
                                                                      });
        return &map;
    }
};

class RouteMain : public fw::MDIFrameWnd {
public:
    void On() { g_log.push_back("main"); }
    // Greys 200 and 203. For 200 it has the say, since no earlier target has an update handler for
    // it; for 203 the view's handler is found first.
    void OnUpdateDisable(fw::CmdUI& ui) { ui.Enable(false); }

protected:
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MessageMap map(MDIFrameWnd::GetMessageMap(),
                                        {
                                            fw::OnCommand(100, &RouteMain::On),
                                            fw::OnCommand(101, &RouteMain::On),
                                            fw::OnCommand(102, &RouteMain::On),
                                            fw::OnCommand(103, &RouteMain::On),
                                            fw::OnUpdate(200, &RouteMain::OnUpdateDisable),
                                            fw::OnUpdate(203, &RouteMain::OnUpdateDisable),
                                        });
        return &map;
    }
};

// Last on the route, and alone in handling 104. The name given to the base is the one the title
// test expects in the main window.
class RouteApp : public fw::App {
public:
    RouteApp() : App("Chimelog") {}
    void On() { g_log.push_back("app"); }

protected:
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MessageMap map(App::GetMessageMap(), {
                                                                  fw::OnCommand(100, &RouteApp::On),
                                                                  fw::OnCommand(101, &RouteApp::On),
                                                                  fw::OnCommand(102, &RouteApp::On),
                                                                  fw::OnCommand(103, &RouteApp::On),
                                                                  fw::OnCommand(104, &RouteApp::On),
                                                              });
        return &map;
    }
};

// An application with a main frame and one document type, built from the logging classes above. No
// document is open until a test calls Open.
class CommandRouting : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // The application takes over the frame, and main is a plain pointer for looking at it.
        main = app.SetMainWnd(std::make_unique<RouteMain>());
        // The 2 comes back as the menu id while no child is active; the template's 3 comes back
        // while one is.
        ASSERT_TRUE(main->LoadFrame(2));
        // The string's first field is empty and the second, "Peal", gives new documents their
        // numbered titles. The three functions make the logging document, view and child frame.
        tmpl = app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            3, "\nPeal", [] { return std::make_unique<RouteDoc>(); },
            [] { return std::make_unique<RouteView>(); }, [] { return std::make_unique<RouteChild>(); }));
    }
    // A new document, titled Peal1, Peal2, ...
    fw::Document* Open() { return tmpl->OpenDocumentFile(""); }

    // Declared before app, so it is constructed first and destroyed last, and the application has
    // a platform for its whole life.
    fw::test::ScriptedPlatform platform;
    RouteApp app;
    fw::MDIFrameWnd* main = nullptr;
    fw::DocTemplate* tmpl = nullptr;
};

TEST_F(CommandRouting, TheFirstTargetOnTheRouteWithAHandlerRunsTheCommand) {
    Open();
    g_log.clear();
    // Each id has one handler fewer than the one before: 100 is handled from the view onward, 101
    // from the document, and so on to 104, which the application alone takes. 105 has no handler,
    // so the dispatch reports false.
    for (int id = 100; id <= 104; ++id) EXPECT_TRUE(app.DispatchCommand(id));
    EXPECT_FALSE(app.DispatchCommand(105));
    EXPECT_EQ(g_log, (std::vector<std::string>{"view Peal1", "doc", "child", "main", "app"}));
}

TEST_F(CommandRouting, WithoutAnActiveChildCommandsGoToTheMainFrameAndTheApplication) {
    // The view, document and child frame classes have entries for 100 too, but no such objects
    // exist yet, so the main frame is the first to answer.
    EXPECT_TRUE(app.DispatchCommand(100));
    EXPECT_TRUE(app.DispatchCommand(104));
    EXPECT_EQ(g_log, (std::vector<std::string>{"main", "app"}));
}

TEST_F(CommandRouting, CommandsFollowTheActiveWindow) {
    fw::Document* a = Open();
    fw::Document* b = Open();
    app.DispatchCommand(100);
    // The cast holds because the template's last function makes RouteChild frames, which derive
    // from MDIChildWnd.
    platform.UserActivates(static_cast<fw::MDIChildWnd&>(*a->GetFrames().front()));
    app.DispatchCommand(100);
    // Hiding the active window passes the activation (and the commands) to the other one.
    a->GetFrames().front()->ShowWindow(fw::ShowCommand::Hide);
    app.DispatchCommand(100);
    // Opening Peal2 deactivates Peal1 first, so the first command goes to Peal2. The user's switch
    // sends the second to Peal1, and hiding that window sends the third back to Peal2. A
    // deactivation is logged before the matching activation each time.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"activate Peal1", "deactivate Peal1", "activate Peal2", "view Peal2",
                                        "deactivate Peal2", "activate Peal1", "view Peal1",
                                        "deactivate Peal1", "activate Peal2", "view Peal2"}));
    EXPECT_EQ(main->MDIGetActive(), b->GetFrames().front());
}

TEST_F(CommandRouting, ATableChainsToItsBaseClassAndADerivedEntryComesFirst) {
    Open();
    g_log.clear();
    // 400 is missing from RouteDoc's table and is found in the base's. 401 is in both and runs the
    // derived handler alone. 301 lies inside the range 300 to 302.
    app.DispatchCommand(400);
    app.DispatchCommand(401);
    app.DispatchCommand(301);
    EXPECT_EQ(g_log, (std::vector<std::string>{"base 400", "derived 401", "doc range 301"}));
}

TEST_F(CommandRouting, UpdateHandlersDecideTheStateElseAHandlerEnablesTheCommand) {
    Open();
    // 200: the view would run it, but the main frame's update handler greys it.
    EXPECT_FALSE(app.UpdateCommand(200).IsEnabled());
    // 201: a handler in the document and no update handler: enabled.
    fw::CmdUI handled = app.UpdateCommand(201);
    // A command handler alone is enough to enable a command, and the check mark and text keep
    // their defaults: unchecked and no new text.
    EXPECT_TRUE(handled.IsEnabled());
    EXPECT_EQ(handled.GetCheck(), 0);
    EXPECT_FALSE(handled.GetText().has_value());
    // 202: nothing handles it: grey.
    EXPECT_FALSE(app.UpdateCommand(202).IsEnabled());
    // 203: the view's update handler comes before the main frame's.
    fw::CmdUI checked = app.UpdateCommand(203);
    EXPECT_TRUE(checked.IsEnabled());
    EXPECT_EQ(checked.GetCheck(), 1);
    EXPECT_EQ(checked.GetText(), "&Checked");
    // Asking for a state runs no command.
    EXPECT_EQ(g_log, (std::vector<std::string>{"activate Peal1"}));
}

TEST_F(CommandRouting, TheMainFrameShowsTheActiveChildsMenuAndTitle) {
    EXPECT_EQ(platform.MenuId(), 2);
    EXPECT_EQ(main->GetWindowText(), "Chimelog");
    fw::Document* a = Open();
    a->SetTitle("Peal List");
    EXPECT_EQ(platform.MenuId(), 3);
    // The main title joins the application's name and the active document's title, and follows
    // SetTitle while the window is open.
    EXPECT_EQ(platform.Window(*main).title, "Chimelog - Peal List");
    // With its one child hidden, the frame has no active child and goes back to its own menu and
    // plain title.
    a->GetFrames().front()->ShowWindow(fw::ShowCommand::Hide);
    EXPECT_EQ(platform.MenuId(), 2);
    EXPECT_EQ(main->GetWindowText(), "Chimelog");
}

TEST_F(CommandRouting, TheViewMenuTogglesTheBarsAndChecksThem) {
    // Both bars start visible. The toolbar's command flips the bar, and the check mark follows its
    // visibility; the status bar's mark must not change with it.
    EXPECT_EQ(app.UpdateCommand(fw::ID_VIEW_TOOLBAR).GetCheck(), 1);
    app.DispatchCommand(fw::ID_VIEW_TOOLBAR);
    EXPECT_FALSE(main->IsControlBarVisible(fw::ControlBar::Toolbar));
    EXPECT_EQ(app.UpdateCommand(fw::ID_VIEW_TOOLBAR).GetCheck(), 0);
    EXPECT_EQ(app.UpdateCommand(fw::ID_VIEW_STATUS_BAR).GetCheck(), 1);
    app.DispatchCommand(fw::ID_WINDOW_TILE_VERT);
    EXPECT_EQ(platform.Arrangements(), std::vector<fw::ArrangeKind>{fw::ArrangeKind::TileVertical});
}

}  // namespace
