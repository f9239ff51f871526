/*
 * Turns a chart request into a Qt chart in a window of its own. The constructor does all the
 * building: it fills the bar series, finds the highest value for the axis, adds the axes and
 * toolbar, and sizes the window by the number of categories. It copies what it needs, so the
 * request may go once it returns. Saving grabs the chart view as it then looks on the screen.
 */
#include "gui/chart_window.h"

#ifdef CHIMELOG_HAVE_CHARTS

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QHorizontalBarSeries>
#include <QMessageBox>
#include <QStackedBarSeries>
#include <QToolBar>
#include <QValueAxis>
#include <algorithm>

#include "gui/text_conversion.h"

namespace chimelog::gui {

namespace {

// Colours that print and read well side by side: tower peals blue, handbells amber.
const QColor kSeriesColours[] = {QColor(0x2f, 0x6d, 0xb5), QColor(0xe0, 0x9a, 0x1f), QColor(0x4c, 0x9a, 0x52),
                                 QColor(0xb0, 0x3a, 0x48)};

}  // namespace

ChartWindow::ChartWindow(const fw::ChartRequest& request, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      m_view(new QChartView(this)),
      m_initialName(ToQString(request.initialName)) {
    // The window deletes itself when closed, so a pointer kept by a caller is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQString(request.title));

    // Ownership passes along as the parts are joined: each set to its series, the series and axes
    // to the chart, and the chart to the view.
    auto* chart = new QChart;
    chart->setTitle(ToQString(request.title));
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    chart->setTitleFont(titleFont);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(8, 8, 8, 8));
    const bool horizontal = request.kind == fw::ChartRequest::Kind::HorizontalBars;

    QAbstractBarSeries* series = nullptr;
    switch (request.kind) {
        case fw::ChartRequest::Kind::Columns:
            series = new QBarSeries;
            break;
        case fw::ChartRequest::Kind::StackedColumns:
            series = new QStackedBarSeries;
            break;
        case fw::ChartRequest::Kind::HorizontalBars:
            series = new QHorizontalBarSeries;
            break;
    }
    // Horizontal bars read from the top: the first category goes last on Qt's axis.
    QStringList categories;
    for (const std::string& c : request.categories) categories << ToQString(c);
    if (horizontal) std::reverse(categories.begin(), categories.end());
    double highest = 0;
    // The running total of each category over the series so far. With values 3 and 4 in one
    // category, stacked columns need an axis up to 7, while bars side by side need only 4.
    std::vector<double> stacked(request.categories.size(), 0.0);
    for (std::size_t s = 0; s < request.series.size(); ++s) {
        const fw::ChartSeries& data = request.series[s];
        auto* set = new QBarSet(ToQString(data.name));
        // The colours repeat after the fourth series: the fifth, s = 4, gets the first colour
        // again.
        set->setColor(kSeriesColours[s % std::size(kSeriesColours)]);
        set->setBorderColor(set->color().darker(120));
        std::vector<double> values = data.values;
        // A series with too few values is filled up with zeros and one with too many is cut, so
        // that every set has one value for each category and the index into stacked stays in
        // range.
        values.resize(request.categories.size(), 0.0);
        for (std::size_t i = 0; i < values.size(); ++i) {
            stacked[i] += values[i];
            highest = std::max(
                highest, request.kind == fw::ChartRequest::Kind::StackedColumns ? stacked[i] : values[i]);
        }
        // The values must be turned round just as the categories were, or each bar would stand
        // beside the wrong name. This comes after the totals, which count in the request's order.
        if (horizontal) std::reverse(values.begin(), values.end());
        for (double v : values) *set << v;
        series->append(set);
    }
    series->setBarWidth(horizontal ? 0.7 : 0.8);
    // The series must be in the chart before attachAxis is called on it below.
    chart->addSeries(series);

    auto* categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    // More than 16 names under columns are turned upright to fit; horizontal bars have their names
    // at the side and need no turning.
    if (!horizontal && categories.size() > 16) categoryAxis->setLabelsAngle(-90);
    categoryAxis->setTruncateLabels(false);
    auto* valueAxis = new QValueAxis;
    // At least 1, so that a chart with no values, or only zeros, still has an axis with some
    // length. applyNiceNumbers then widens the range to round tick values.
    valueAxis->setRange(0, std::max(1.0, highest));
    valueAxis->applyNiceNumbers();
    valueAxis->setLabelFormat(QStringLiteral("%d"));
    valueAxis->setTitleText(ToQString(request.valueAxis));
    chart->addAxis(categoryAxis, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valueAxis, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categoryAxis);
    series->attachAxis(valueAxis);
    // A single series needs no legend.
    chart->legend()->setVisible(request.series.size() > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);

    m_view->setChart(chart);
    m_view->setRenderHint(QPainter::Antialiasing);
    setCentralWidget(m_view);

    QToolBar* bar = addToolBar(QStringLiteral("Chart"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* save = bar->addAction(QIcon::fromTheme(QStringLiteral("document-save-as")),
                                   QStringLiteral("&Save as PNG..."));
    connect(save, &QAction::triggered, this, &ChartWindow::OnSave);
    QAction* close =
        bar->addAction(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("&Close"));
    connect(close, &QAction::triggered, this, &QWidget::close);

    // Columns widen the window and bars heighten it, within limits. 40 columns give 220 + 640 =
    // 860 wide, and 20 give 540, raised to 720; 20 bars give 160 + 480 = 640 high, and 10 give
    // 400, raised to 420.
    const int rows = static_cast<int>(request.categories.size());
    resize(horizontal ? 820 : std::clamp(220 + rows * 16, 720, 1100),
           horizontal ? std::clamp(160 + rows * 24, 420, 780) : 560);
}

bool ChartWindow::SaveImage(const QString& path) const {
    // The picture has the view's present size, without the toolbar. The format is PNG whatever
    // extension the path has.
    return m_view->grab().save(path, "PNG");
}

void ChartWindow::OnSave() {
    QFileDialog dialog(this, QStringLiteral("Save Chart"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("PNG Images (*.png)")});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setDirectory(QDir::currentPath());
    dialog.selectFile(m_initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    if (!SaveImage(path))
        QMessageBox::warning(this, windowTitle(),
                             QDir::toNativeSeparators(path) + QStringLiteral(" Cannot be Created"));
}

}  // namespace chimelog::gui

#endif  // CHIMELOG_HAVE_CHARTS
