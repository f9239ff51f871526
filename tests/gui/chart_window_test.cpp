// Charts of analysis tables: stacked columns per year, bars of a ranking, and the picture
// saved from the chart's window.
#include <gtest/gtest.h>

#ifdef CHIMELOG_HAVE_CHARTS

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QValueAxis>

#include "gui/chart_window.h"
#include "gui/qt_platform.h"
#include "tiny_app.h"

namespace chimelog::gui::test {
namespace {

// Goes through the axes of both directions, so it finds the categories whether the bars stand or
// lie. A value axis fails the cast and is passed over; a chart with no category axis gives null.
QBarCategoryAxis* CategoryAxis(QChart* chart) {
    for (QAbstractAxis* axis : chart->axes())
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) return categories;
    return nullptr;
}

TEST(ChartWindow, PealsPerYearStackTowerAndHandbellPeals) {
    // Declared before the platform and so destroyed after it: the settings file's directory
    // outlasts the platform that was given its path.
    QTemporaryDir dir;
    TestPlatform platform(dir.filePath("settings.ini"));
    fw::ChartRequest request;
    request.kind = fw::ChartRequest::Kind::StackedColumns;
    request.title = "Peals per year";
    request.categories = {"1995", "1996", "1997"};
    request.series = {{"Tower", {12, 0, 7}}, {"Handbell", {3, 1, 0}}};
    request.valueAxis = "Peals";
    request.initialName = "Month.png";
    ASSERT_TRUE(platform.ShowChart(request));
    // A fatal check, because front() on an empty list in the next line would be undefined.
    ASSERT_EQ(platform.ChartWindows().size(), 1u);
    auto* window = qobject_cast<ChartWindow*>(platform.ChartWindows().front());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Peals per year");

    QChart* chart = window->GetChartView()->chart();
    ASSERT_EQ(chart->series().size(), 1);
    auto* series = qobject_cast<QStackedBarSeries*>(chart->series().front());
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->barSets().size(), 2);
    EXPECT_EQ(series->barSets()[0]->label(), "Tower");
    // The second set is Handbell and index 1 is 1996, so the value is the 1 of {3, 1, 0}.
    EXPECT_EQ(series->barSets()[1]->at(1), 1.0);
    EXPECT_EQ(CategoryAxis(chart)->categories(), (QStringList{"1995", "1996", "1997"}));
    EXPECT_TRUE(chart->legend()->isVisible());
    auto* values = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    ASSERT_NE(values, nullptr);
    // The stacks are 12+3=15, 0+1=1 and 7+0=7. The axis may end above 15 at a rounder number, but
    // a lower end would cut off the 1995 column.
    EXPECT_GE(values->max(), 15.0);  // the highest stack
    EXPECT_EQ(values->titleText(), "Peals");

    const QString path = dir.filePath("chart.png");
    ASSERT_TRUE(window->SaveImage(path));
    QImage image(path);
    // The view's size is in logical pixels and the picture's in device pixels, hence the factor: a
    // view 800 wide at ratio 2 must give a picture 1600 wide.
    EXPECT_EQ(image.size(), window->GetChartView()->size() * window->devicePixelRatio());
    // The platform's list empties only once the window's posted deletion has run. No event loop is
    // running here to deliver it, so the test sends the deferred deletions itself.
    window->close();
    // A chart lets go of its parts in turn.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(platform.ChartWindows().empty());
}

TEST(ChartWindow, ARankingReadsFromTheTopAndHasNoLegendForOneSeries) {
    QTemporaryDir dir;
    TestPlatform platform(dir.filePath("settings.ini"));
    fw::ChartRequest request;
    request.kind = fw::ChartRequest::Kind::HorizontalBars;
    request.title = "Ringers";
    request.categories = {"Alice Thornbury", "Bernard Wexcombe", "Clara Penhallow"};
    request.series = {{"Peals", {30, 20, 10}}};
    ASSERT_TRUE(platform.ShowChart(request));
    auto* window = qobject_cast<ChartWindow*>(platform.ChartWindows().back());
    ASSERT_NE(window, nullptr);
    QChart* chart = window->GetChartView()->chart();
    auto* series = qobject_cast<QHorizontalBarSeries*>(chart->series().front());
    ASSERT_NE(series, nullptr);
    // Qt draws the first category at the foot: the order is turned so that the top row leads.
    EXPECT_EQ(CategoryAxis(chart)->categories(),
              (QStringList{"Clara Penhallow", "Bernard Wexcombe", "Alice Thornbury"}));
    // The values are turned along with the names: {30, 20, 10} becomes {10, 20, 30}, so Alice
    // Thornbury at index 2 keeps her 30. Turning only the categories would give her Clara
    // Penhallow's 10.
    EXPECT_EQ(series->barSets()[0]->at(2), 30.0);
    // With a single series there are no colours to tell apart; the two series of the test above do
    // show a legend.
    EXPECT_FALSE(chart->legend()->isVisible());
    window->close();
    // A chart lets go of its parts in turn.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(platform.ChartWindows().empty());
}

}  // namespace
}  // namespace chimelog::gui::test

#endif  // CHIMELOG_HAVE_CHARTS
