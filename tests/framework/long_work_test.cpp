// The wait cursor and progress reports around long work, and a scrolling view's size.
#include <gtest/gtest.h>

#include "framework/progress.h"
#include "framework/scroll_view.h"
#include "framework/wait_cursor.h"
#include "support/scripted_platform.h"

namespace {

TEST(LongWork, TheWaitCursorNestsAndProgressReportsItsLabelTotalAndSteps) {
    fw::test::ScriptedPlatform platform;
    {
        fw::WaitCursor outer;
        fw::Progress load("Loading peals", 3);
        {
            fw::WaitCursor inner;
            EXPECT_EQ(platform.WaitCursorDepth(), 2);
            // A total of 0 is allowed, and its steps are reported like any other.
            fw::Progress lists("Flushing lists", 0);
            lists.Step();
        }
        load.Step();
        load.Step(2);
        EXPECT_EQ(load.GetDone(), 3);
        EXPECT_EQ(platform.WaitCursorDepth(), 1);
    }
    EXPECT_EQ(platform.WaitCursorDepth(), 0);
    // The depth falls back to 0 as the cursors go, but the count keeps how many were started.
    EXPECT_EQ(platform.WaitCursorCount(), 2);
    ASSERT_EQ(platform.Progresses().size(), 2u);
    EXPECT_EQ(platform.Progresses()[0].label, "Loading peals");
    EXPECT_EQ(platform.Progresses()[0].total, 3);
    // The platform gets the running total, not the size of each step: Step() reports 1, then
    // Step(2) reports 1 + 2 = 3.
    EXPECT_EQ(platform.Progresses()[0].steps, (std::vector<long long>{1, 3}));
    EXPECT_TRUE(platform.Progresses()[0].ended);
    EXPECT_EQ(platform.Progresses()[1].steps, std::vector<long long>{1});
}

TEST(LongWork, WithoutAPlatformTheCursorAndProgressDoNothing) {
    // Stops the test here if an earlier one left its platform installed, as the checks below would
    // then prove nothing.
    ASSERT_FALSE(fw::HasPlatform());
    fw::WaitCursor wait;
    fw::Progress progress("Export", 10);
    progress.Step(4);
    // The progress keeps its own count, even with nobody to report to.
    EXPECT_EQ(progress.GetDone(), 4);
}

class Table : public fw::ScrollView {
public:
    void OnDraw(fw::Canvas&) override {}
};

TEST(ScrollView, TellsThePlatformItsSizeAndWhereItScrolls) {
    fw::test::ScriptedPlatform platform;
    Table view;
    view.SetScrollSizes({800, 16 * 40});
    view.ScrollToPosition({0, 160});
    EXPECT_EQ(platform.ScrollSize(view), (fw::Size{800, 640}));
    EXPECT_EQ(platform.ScrollPosition(view), (fw::Point{0, 160}));
    // The opposite direction: the platform reports a scroll to 32, and the view takes the new
    // position while its total size stays 800 by 640.
    view.OnScrolled({0, 32});
    EXPECT_EQ(view.GetScrollPosition(), (fw::Point{0, 32}));
    EXPECT_EQ(view.GetTotalSize(), (fw::Size{800, 640}));
}

}  // namespace
