#include "gui/view_widget.h"

#include <QPainter>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <optional>

#include "framework/app.h"
#include "framework/frame_wnd.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "framework/scroll_view.h"
#include "gui/busy_state.h"
#include "gui/qt_canvas.h"
#include "resources/command_ids.h"

namespace chimelog::gui {

ViewWidget::ViewWidget(fw::FrameWnd& frame, QWidget* parent) : QAbstractScrollArea(parent), m_frame(&frame) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

fw::View* ViewWidget::GetView() const {
    if (!m_frame) return nullptr;
    if (fw::View* view = m_frame->GetActiveView()) return view;
    return m_frame->GetViews().empty() ? nullptr : m_frame->GetViews().front().get();
}

fw::ScrollView* ViewWidget::GetScrollView() const {
    return dynamic_cast<fw::ScrollView*>(GetView());
}

QSize ViewWidget::sizeHint() const {
    return {480, 360};
}

void ViewWidget::SetScrollSizes(int width, int height) {
    m_total = QSize(width, height);
    UpdateScrollBars();
    viewport()->update();
}

void ViewWidget::ScrollTo(int x, int y) {
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void ViewWidget::UpdateScrollBars() {
    const QSize page = viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
    const bool scrolling = GetScrollView() != nullptr;
    horizontalScrollBar()->setRange(0, scrolling ? std::max(0, m_total.width() - page.width()) : 0);
    horizontalScrollBar()->setPageStep(std::max(1, page.width()));
    const int line = QFontMetrics(QtCanvas::FixedPitchFont()).lineSpacing();
    horizontalScrollBar()->setSingleStep(line);
    if (!scrolling) {
        SyncListBar();
        return;
    }
    verticalScrollBar()->setRange(0, std::max(0, m_total.height() - page.height()));
    verticalScrollBar()->setPageStep(std::max(1, page.height()));
    verticalScrollBar()->setSingleStep(line);
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void ViewWidget::scrollContentsBy(int, int) {
    if (fw::ScrollView* view = GetScrollView()) {
        view->OnScrolled({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    } else if (fw::View* list = GetView(); list && !m_syncingListBar && !BusyState::IsBusy()) {
        // The user moved a list's bar: the view moves its current line there.
        list->OnListPosition(verticalScrollBar()->value());
    }
    viewport()->update();
}

void ViewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    fw::View* view = GetView();
    if (!view) return;
    if (BusyState::IsBusy()) {
        // The document may be half-changed: the last picture stands in.
        if (!m_last.isNull()) painter.drawImage(0, 0, m_last);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QImage image(viewport()->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Base));
    {
        QPainter imagePainter(&image);
        DrawView(imagePainter, *view);
    }
    painter.drawImage(0, 0, image);
    m_last = std::move(image);
}

void ViewWidget::DrawView(QPainter& painter, fw::View& view) {
    const bool scrolling = GetScrollView() != nullptr;
    const QPoint offset = scrolling ? QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value())
                                    : QPoint(0, 0);
    painter.translate(QPoint(kMargin, kMargin) - offset);
    // The client area in the view's own coordinates: what shows of it now.
    QRect client(offset, viewport()->size() - QSize(2 * kMargin, 2 * kMargin));
    // The current line of a window the user is not working in is marked more quietly.
    QPalette colours = palette();
    if (!IsActiveChild()) {
        const QColor mark = colours.color(QPalette::Highlight);
        const QColor base = colours.color(QPalette::Base);
        colours.setColor(QPalette::Highlight, QColor((mark.red() + 3 * base.red()) / 4, (mark.green() + 3 * base.green()) / 4,
                                                     (mark.blue() + 3 * base.blue()) / 4));
        colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    }
    QtCanvas canvas(painter, client, colours);
    view.OnDraw(canvas);
}

bool ViewWidget::IsActiveChild() const {
    fw::App* app = fw::GetApp();
    auto* child = dynamic_cast<fw::MDIChildWnd*>(m_frame);
    if (!app || !child || !app->GetMainWnd()) return true;
    return app->GetMainWnd()->MDIGetActive() == child;
}

void ViewWidget::wheelEvent(QWheelEvent* event) {
    if (GetScrollView()) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A list view moves its current line: three lines a notch, in its own window only.
    fw::App* app = fw::GetApp();
    if (!app || !IsActiveChild()) return;
    m_wheelRest += event->angleDelta().y();
    while (std::abs(m_wheelRest) >= 120) {
        const int id = m_wheelRest > 0 ? ID_BACK : ID_FORWARD;
        m_wheelRest += m_wheelRest > 0 ? -120 : 120;
        for (int i = 0; i < 3; ++i)
            if (app->UpdateCommand(id).IsEnabled()) app->DispatchCommand(id);
    }
    event->accept();
}

// Lists: the bar and the mouse

void ViewWidget::SyncListBar() {
    fw::View* view = GetView();
    if (!view || GetScrollView() || BusyState::IsBusy()) return;
    const std::optional<fw::ListPosition> place = view->GetListPosition();
    QScrollBar* bar = verticalScrollBar();
    m_syncingListBar = true;
    if (place) {
        // The bar counts in ints: a list is never near that long.
        const auto clamp = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT_MAX)); };
        bar->setRange(0, clamp(place->last));
        bar->setPageStep(std::max(1, place->page));
        bar->setSingleStep(1);
        bar->setValue(clamp(place->position));
    } else {
        bar->setRange(0, 0);
    }
    m_syncingListBar = false;
}

fw::Point ViewWidget::ViewPoint(const QPoint& pos) const {
    const QPoint offset = GetScrollView() ? QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value())
                                          : QPoint(0, 0);
    const QPoint p = pos - QPoint(kMargin, kMargin) + offset;
    return {p.x(), p.y()};
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    QAbstractScrollArea::mousePressEvent(event);
    fw::View* view = GetView();
    if (!view || event->button() != Qt::LeftButton || BusyState::IsBusy()) return;
    view->OnLButtonDown(ViewPoint(event->position().toPoint()));
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    fw::View* view = GetView();
    if (!view || event->button() != Qt::LeftButton || BusyState::IsBusy()) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    view->OnLButtonDblClk(ViewPoint(event->position().toPoint()));
}

}  // namespace chimelog::gui
