// ViewWidget: the client area of a document window. It paints the frame's active view
// through View::OnDraw on a QtCanvas; a scrolling view gets scroll bars from the size it
// gives and is told where the user scrolled to, a view of a list's lines a vertical bar
// over the whole list. Clicks and double-clicks go to the view.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>

namespace fw {
struct Point;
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
    // Puts a list view's scroll bar where the view stands in its list; false for a view
    // with no list.
    bool SyncListBar();
    // A point of the widget in the view's own coordinates.
    fw::Point ViewPoint(const QPoint& at) const;
    // Whether the window is the one the user works in.
    bool IsActiveChild() const;
    void DrawView(QPainter& painter, fw::View& view);

    fw::FrameWnd* m_frame;
    QSize m_total;
    int m_wheelRest = 0;
    bool m_syncing = false;
    QImage m_last;
};

}  // namespace chimelog::gui
