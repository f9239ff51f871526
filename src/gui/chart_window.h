// ChartWindow: a chart of an analysis table in a window of its own, with a button that
// saves it as a PNG picture. Built only where Qt Charts is present.
#pragma once

#include <QMainWindow>

#include "framework/platform.h"

class QChartView;

namespace chimelog::gui {

class ChartWindow : public QMainWindow {
    Q_OBJECT
public:
    ChartWindow(const fw::ChartRequest& request, QWidget* parent);

    QChartView* GetChartView() const { return m_view; }
    // Writes the chart as a PNG picture; false when the file could not be written.
    bool SaveImage(const QString& path) const;
    void OnSave();

private:
    QChartView* m_view;
    QString m_initialName;
};

}  // namespace chimelog::gui
