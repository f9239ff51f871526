// Long work on the Qt platform: the progress dialog waits half a second before it shows,
// and the wait cursor nests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QThread>

#include "gui/busy_state.h"
#include "tiny_app.h"

namespace chimelog::gui::test {
namespace {

TEST(LongWork, TheProgressDialogShowsOnlyWhenTheWorkTakesLongerThanHalfASecond) {
    QTemporaryDir dir;
    TestPlatform platform(dir.filePath("settings.ini"));
    platform.BeginProgress("Loading", 100);
    platform.SetProgress(10);
    EXPECT_FALSE(platform.IsProgressShown());  // quick work shows nothing
    EXPECT_TRUE(BusyState::IsBusy());
    QThread::msleep(QtPlatform::kProgressDelayMs + 100);
    platform.SetProgress(60);
    EXPECT_TRUE(platform.IsProgressShown());
    platform.BeginProgress("Reading the lists", 0);  // nested work of unknown length
    platform.SetProgress(1);
    EXPECT_TRUE(platform.IsProgressShown());
    platform.EndProgress();
    EXPECT_TRUE(platform.IsProgressShown());
    platform.EndProgress();
    EXPECT_FALSE(platform.IsProgressShown());
    EXPECT_FALSE(BusyState::IsBusy());
}

TEST(LongWork, TheWaitCursorNests) {
    QTemporaryDir dir;
    TestPlatform platform(dir.filePath("settings.ini"));
    platform.BeginWaitCursor();
    platform.BeginWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    platform.EndWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    platform.EndWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(BusyState::IsBusy());
}

}  // namespace
}  // namespace chimelog::gui::test
