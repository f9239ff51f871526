/*
 * Shows a framework view in a scrollable Qt area. A scroll view moves under bars that count
 * pixels, a view with a list position gets a vertical bar that counts lines, and other views get
 * no scroll range. Painting goes into an image that is kept, so that a busy program can still show
 * its last picture. Drawing and mouse input use the same margin and scroll offset, so the two must
 * change together. While the program is busy, clicks and list scrolling are not passed to the
 * view.
 */
#include "gui/view_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <climits>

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

// Falls back to the frame's first view when none is active. The result is nullptr after Detach or
// for a frame without views, so callers must test it.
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

// The range is what does not fit: a viewport 360 high leaves a page of 352, so a content of 1000
// scrolls from 0 to 648 and one of 300 not at all.
void ViewWidget::UpdateScrollBars() {
    const QSize page = viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
    const bool scrolling = GetScrollView() != nullptr;
    const int line = QFontMetrics(QtCanvas::FixedPitchFont()).lineSpacing();
    horizontalScrollBar()->setRange(0, scrolling ? std::max(0, m_total.width() - page.width()) : 0);
    horizontalScrollBar()->setPageStep(std::max(1, page.width()));
    horizontalScrollBar()->setSingleStep(line);
    if (SyncListBar()) return;
    verticalScrollBar()->setRange(0, scrolling ? std::max(0, m_total.height() - page.height()) : 0);
    verticalScrollBar()->setPageStep(std::max(1, page.height()));
    verticalScrollBar()->setSingleStep(line);
}

bool ViewWidget::SyncListBar() {
    fw::View* view = GetView();
    if (!view || GetScrollView()) return false;
    const std::optional<fw::View::ListPosition> at = view->GetListPosition();
    if (!at) return false;
    // The bar counts in ints; a list longer than that ends at the bar's end.
    const int last = static_cast<int>(std::min<std::uint32_t>(at->count > 0 ? at->count - 1 : 0, INT_MAX));
    QScrollBar* bar = verticalScrollBar();
    // Changing the range or value reaches scrollContentsBy, which without this flag would send
    // OnListScroll back to the view. A list of 100 lines gets the range 0 to 99, an empty one 0 to
    // 0.
    m_syncing = true;
    bar->setRange(0, last);
    bar->setPageStep(static_cast<int>(std::clamp<std::uint32_t>(at->page, 1, INT_MAX)));
    bar->setSingleStep(1);
    bar->setValue(static_cast<int>(std::min<std::uint32_t>(at->position, static_cast<std::uint32_t>(last))));
    m_syncing = false;
    return true;
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// Works from the bars' new values, not the deltas, and repaints the whole viewport instead of
// shifting its pixels.
void ViewWidget::scrollContentsBy(int, int) {
    if (fw::ScrollView* view = GetScrollView()) {
        view->OnScrolled({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    } else if (fw::View* list = GetView();
               list && !m_syncing && !BusyState::IsBusy() && list->GetListPosition()) {
        list->OnListScroll(static_cast<std::uint32_t>(std::max(0, verticalScrollBar()->value())));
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
    // Sized in device pixels to stay sharp: at a ratio of 1.5 a viewport 400 wide needs 600. The
    // ratio set on the image lets the drawing keep to logical units.
    QImage image(viewport()->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Base));
    {
        // The block ends this painter before the image is drawn and moved into m_last.
        QPainter imagePainter(&image);
        DrawView(imagePainter, *view);
    }
    painter.drawImage(0, 0, image);
    m_last = std::move(image);
    // The drawing told the view how many lines the window holds.
    SyncListBar();
}

void ViewWidget::DrawView(QPainter& painter, fw::View& view) {
    const bool scrolling = GetScrollView() != nullptr;
    const QPoint offset =
        scrolling ? QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()) : QPoint(0, 0);
    // With the view scrolled by 100, its point at y 100 lands at 4, just inside the margin.
    painter.translate(QPoint(kMargin, kMargin) - offset);
    // The client area in the view's own coordinates: what shows of it now.
    QRect client(offset, viewport()->size() - QSize(2 * kMargin, 2 * kMargin));
    // The current line of a window the user is not working in is marked more quietly.
    QPalette colours = palette();
    if (!IsActiveChild()) {
        const QColor mark = colours.color(QPalette::Highlight);
        const QColor base = colours.color(QPalette::Base);
        // One part highlight to three parts base: a red of 0 on a base of 255 becomes (0 + 765) /
        // 4 = 191.
        colours.setColor(QPalette::Highlight,
                         QColor((mark.red() + 3 * base.red()) / 4, (mark.green() + 3 * base.green()) / 4,
                                (mark.blue() + 3 * base.blue()) / 4));
        colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    }
    QtCanvas canvas(painter, client, colours);
    view.OnDraw(canvas);
    m_widestLine = canvas.GetWidestLine();
}

int ViewWidget::WholeLineWidth() const {
    const int bar = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    return m_widestLine + 2 * kMargin + bar + 2 * frameWidth();
}

// Reverses DrawView's translation: with the view scrolled by 100, a click at y 54 is 54 - 4 + 100
// = 150.
fw::Point ViewWidget::ViewPoint(const QPoint& at) const {
    const bool scrolling = GetScrollView() != nullptr;
    const QPoint offset =
        scrolling ? QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()) : QPoint(0, 0);
    const QPoint p = at - QPoint(kMargin, kMargin) + offset;
    return {p.x(), p.y()};
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    fw::View* view = GetView();
    if (!view || event->button() != Qt::LeftButton || BusyState::IsBusy()) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    view->OnLButtonDown(ViewPoint(event->position().toPoint()));
    event->accept();
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!GetView() || event->button() != Qt::LeftButton || BusyState::IsBusy()) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // What a double-click opens may be a modal dialog: it runs once this event is over.
    const fw::Point at = ViewPoint(event->position().toPoint());
    // When the timer fires the widget may be gone, the program busy or the view another one, so
    // all three are looked at again.
    QPointer<ViewWidget> self(this);
    QTimer::singleShot(0, this, [self, at] {
        if (!self || BusyState::IsBusy()) return;
        if (fw::View* view = self->GetView()) view->OnLButtonDblClk(at);
    });
    event->accept();
}

// Also true when there is no MDI child or main window to compare, so a lone frame counts as
// active.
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
    // Fine wheels send parts of a notch, so the rest is kept: three steps of 50 make 150, which is
    // one notch of 120 with 30 left over.
    m_wheelRest += event->angleDelta().y();
    while (std::abs(m_wheelRest) >= 120) {
        const int id = m_wheelRest > 0 ? ID_BACK : ID_FORWARD;
        m_wheelRest += m_wheelRest > 0 ? -120 : 120;
        // The command is checked before each of the three steps, since the step before may have
        // disabled it.
        for (int i = 0; i < 3; ++i)
            if (app->UpdateCommand(id).IsEnabled()) app->DispatchCommand(id);
    }
    event->accept();
}

}  // namespace chimelog::gui
