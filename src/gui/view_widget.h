// ViewWidget: the client area of a document window. It paints the frame's active view
// through View::OnDraw on a QtCanvas; a scrolling view gets scroll bars from the size it
// gives and is told where the user scrolled to.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include "framework/canvas.h"

namespace fw {
class FrameWnd;
class ScrollView;
class View;
}  // namespace fw

namespace chimelog::gui {

class ViewWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ViewWidget(fw::FrameWnd& frame, QWidget* parent = nullptr);

    fw::View* GetView() const;
    // The frame is going: nothing is drawn from here on.
    void Detach() { m_frame = nullptr; }

    void SetScrollSizes(int width, int height);
    void ScrollTo(int x, int y);
    // A list view's scroll bar shows where its current line lies now.
    void SyncListBar();
    QSize sizeHint() const override;

    static constexpr int kMargin = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    fw::ScrollView* GetScrollView() const;
    void UpdateScrollBars();
    // Whether the window is the one the user works in.
    bool IsActiveChild() const;
    void DrawView(QPainter& painter, fw::View& view);
    // A point of the viewport in the view's own coordinates.
    fw::Point ViewPoint(const QPoint& pos) const;

    fw::FrameWnd* m_frame;
    QSize m_total;
    int m_wheelRest = 0;
    QImage m_last;
    bool m_syncingListBar = false;
};

}  // namespace chimelog::gui
