/*
 * Draws and drives a frame the game paints for a tool window: a child widget covering its whole
 * window, lowered beneath the window's other children, with a grey raised border, a gradient
 * caption with the title, and a close box. A left press records the window's geometry and the
 * pointer's screen position. Each later move rebuilds the geometry from that start through
 * dragged, so rounding never accumulates, and the release closes the window only if the pointer is
 * still on the close box. An event filter on the window keeps the frame sized, repaints the
 * caption and activates the window on native presses, while keepNeighbourly restacks the window as
 * the game gains or loses the keyboard.
 */
#include "ui/form/ToolFrame.h"

#include "ui/base/Geometry.h"
#include "ui/form/Placement.h"
#include "ui/form/WindowMenu.h"
#include "ui/look/Colors.h"
#include "ui/look/Style.h"
#include "ui/platform/X11Window.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace ui {

namespace {

// The classic caption's colours: navy to sky blue while active, greys while not.
struct CaptionColours {
    QColor from, to, text;
};
CaptionColours captionColours(bool active) {
    if (active)
        return {QColor(0x00, 0x00, 0x80), QColor(0x10, 0x84, 0xd0), Qt::white};
    return {QColor(0x80, 0x80, 0x80), QColor(0xb5, 0xb5, 0xb5), QColor(0xc0, 0xc0, 0xc0)};
}

// The close box's size in pixels; closeBoxRect centres it vertically in the caption, and
// minimumSize counts its width.
constexpr int kCloseWidth = 13;
constexpr int kCloseHeight = 11;
// How far along an edge from a corner the corner's sizing reaches.
constexpr int kCornerReach = 16;
// Room left for the title beside the close box when the window is as small as it goes.
constexpr int kMinimumTitle = 24;

// A raised classic edge: light above and left, shadow below and right, two lines deep.
void raisedEdge(QPainter& p, const QRect& r, const QColor& outerLight, const QColor& innerLight) {
    const QColor innerShadow(0x80, 0x80, 0x80), outerShadow(0x40, 0x40, 0x40);
    auto lines = [&p](const QRect& q, const QColor& light, const QColor& shadow) {
        p.setPen(light);
        // Each light line stops a pixel short, so the shadow drawn after it owns the top-right and
        // bottom-left corners; the second ring a pixel inside makes the edge two pixels deep.
        p.drawLine(q.topLeft(), q.topRight() - QPoint(1, 0));
        p.drawLine(q.topLeft(), q.bottomLeft() - QPoint(0, 1));
        p.setPen(shadow);
        p.drawLine(q.bottomLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomRight());
    };
    lines(r, outerLight, outerShadow);
    lines(r.adjusted(1, 1, -1, -1), innerLight, innerShadow);
}

} // namespace

bool framedByGame(bool toolWindow, const QRect& designedOuter) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Only the primary screen is consulted: a tool window placed at x = -100 on a screen starting
    // at 0 is framed by the game, while one wholly on the screen is not.
    if (!toolWindow || !screen || QGuiApplication::platformName().startsWith(u"wayland"))
        return false;
    return !screen->geometry().contains(designedOuter);
}

ToolFrame::ToolFrame(QWidget* window, bool sizable)
    : QWidget(window), m_sizable(sizable), m_menu(new WindowMenu(*this)) {
    setObjectName(window->objectName() + QStringLiteral("_frame"));
    // Tracking delivers moves with no button held, which cursorFor needs to show the sizing
    // cursors on hover.
    setMouseTracking(true);
    // paintEvent fills every pixel of the rect first, so Qt need not erase the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(window->rect());
    // Lowered, the client area and the menu bar paint over the frame, leaving only the border and
    // the caption visible.
    lower();
    window->installEventFilter(this);
    keepNeighbourly();
}

ToolFrame::~ToolFrame() = default;

int ToolFrame::border() {
    return toPixels(kBorderTwips);
}

int ToolFrame::captionBottom() {
    return toPixels(kToolCaptionTwips);
}

QSize ToolFrame::minimumSize() {
    // Width is both borders, the close box with four pixels of margin, and a little title; height
    // is the caption and the bottom border. With border() 3, for example, the width is 6 + 4 + 13
    // + 24 = 47.
    return {2 * border() + 4 + kCloseWidth + kMinimumTitle, captionBottom() + border()};
}

QRect ToolFrame::captionRect() const {
    // The caption ends a pixel above captionBottom, which leaves a grey line between it and the
    // client area.
    return {border(), border(), width() - 2 * border(), captionBottom() - border() - 1};
}

QRect ToolFrame::closeBoxRect() const {
    const QRect caption = captionRect();
    // The close box sits one pixel in from the caption's right end; a caption 18 high puts it (18
    // - 11) / 2 = 3 below the caption's top.
    return {caption.right() - 1 - kCloseWidth, caption.top() + (caption.height() - kCloseHeight) / 2,
            kCloseWidth, kCloseHeight};
}

Qt::Edges ToolFrame::edgesAt(QPoint p) const {
    const QRect inner = rect().adjusted(border(), border(), -border(), -border());
    // Fixed borders, points off the frame and points inside the border ring all give no edges, so
    // the caption and the client area never size.
    if (!m_sizable || !rect().contains(p) || inner.contains(p))
        return {};
    // The side the border is on and, near a corner, the side that meets it there.
    const int reachX = std::min(kCornerReach, width() / 2), reachY = std::min(kCornerReach, height() / 2);
    Qt::Edges edges;
    // In a 200 by 100 window with border 3, a press at (1, 10) gives Left|Top, while one at (1,
    // 50) gives Left alone.
    if (p.x() < border() || p.x() >= width() - border()) {
        edges |= p.x() < border() ? Qt::LeftEdge : Qt::RightEdge;
        if (p.y() < reachY)
            edges |= Qt::TopEdge;
        else if (p.y() >= height() - reachY)
            edges |= Qt::BottomEdge;
    }
    // A press in the very corner lies in both bands, and either branch gives it both sides.
    if (p.y() < border() || p.y() >= height() - border()) {
        edges |= p.y() < border() ? Qt::TopEdge : Qt::BottomEdge;
        if (p.x() < reachX)
            edges |= Qt::LeftEdge;
        else if (p.x() >= width() - reachX)
            edges |= Qt::RightEdge;
    }
    return edges;
}

QRect ToolFrame::dragged(Qt::Edges edges, const QRect& start, QPoint delta) {
    if (!edges)
        return start.translated(delta);
    const QSize least = minimumSize();
    QRect r = start;
    if (edges & Qt::LeftEdge)
        r.setLeft(std::min(start.left() + delta.x(), start.right() + 1 - least.width()));
    if (edges & Qt::RightEdge)
        r.setRight(std::max(start.right() + delta.x(), start.left() - 1 + least.width()));
    if (edges & Qt::TopEdge)
        r.setTop(std::min(start.top() + delta.y(), start.bottom() + 1 - least.height()));
    if (edges & Qt::BottomEdge)
        r.setBottom(std::max(start.bottom() + delta.y(), start.top() - 1 + least.height()));
    return r;
}

void ToolFrame::activateWindow() {
    // The check skips the call when the window already has the keyboard.
    if (!window()->isActiveWindow())
        x11::activateOnPress(window());
}

// Painting -----------------------------------------------------------------------------------

void ToolFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), formGrey());
    raisedEdge(p, rect(), formGrey(), Qt::white);
    // The caption and the close box paint over the grey fill and the edge, with the box painted
    // last so it lies on the caption.
    paintCaption(p);
    paintCloseBox(p);
}

void ToolFrame::paintCaption(QPainter& p) const {
    const QRect caption = captionRect();
    const CaptionColours colours = captionColours(window()->isActiveWindow());
    QLinearGradient gradient(caption.topLeft(), caption.topRight());
    gradient.setColorAt(0, colours.from);
    gradient.setColorAt(1, colours.to);
    p.fillRect(caption, gradient);
    QFont font = gameFont(9.0, true);
    p.setFont(font);
    p.setPen(colours.text);
    // The text stops kCloseWidth + 6 short of the right so the title never runs under the close
    // box; elision gets no negative width on a very narrow window.
    const QRect text = caption.adjusted(2, 0, -(kCloseWidth + 6), 0);
    const QString title = window()->windowTitle().trimmed();
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(title, Qt::ElideRight, std::max(text.width(), 0)));
}

void ToolFrame::paintCloseBox(QPainter& p) const {
    const QRect box = closeBoxRect();
    p.fillRect(box, formGrey());
    // The box looks pressed only during a close drag, and only while the pointer is over it.
    const bool down = m_drag == Drag::Close && m_closeDown;
    if (down) {
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(box.adjusted(1, 1, -2, -2));
    } else {
        raisedEdge(p, box, Qt::white, QColor(0xdf, 0xdf, 0xdf));
    }
    // The cross, two pixels thick, a pixel lower and further right while pressed.
    const QPoint corner = box.center() - QPoint(3, 2) + QPoint(down ? 1 : 0, down ? 1 : 0);
    p.setPen(Qt::black);
    // Each of six rows draws two-pixel pieces of both diagonals, making an X seven pixels wide.
    for (int i = 0; i < 6; ++i) {
        p.drawLine(corner + QPoint(i, i), corner + QPoint(i + 1, i));
        p.drawLine(corner + QPoint(5 - i, i), corner + QPoint(6 - i, i));
    }
}

// The mouse ---------------------------------------------------------------------------------

void ToolFrame::cursorFor(QPoint p) {
    const Qt::Edges e = edgesAt(p);
    // Matching corner pairs give the diagonal cursors, a single left or right side gives the
    // horizontal one, and top or bottom alone gives the vertical one.
    if (e == (Qt::LeftEdge | Qt::TopEdge) || e == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (e == (Qt::RightEdge | Qt::TopEdge) || e == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (e & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (e)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void ToolFrame::mousePressEvent(QMouseEvent* e) {
    // Every button activates the window, including the right button that opens the menu.
    activateWindow();
    const QPoint at = e->position().toPoint();
    if (e->button() == Qt::RightButton && captionRect().contains(at)) {
        m_menu->popupAt(e->globalPosition().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    // Every later move is measured from this geometry and press position, not from the previous
    // move.
    m_start = window()->geometry();
    m_pressGlobal = e->globalPosition().toPoint();
    m_edges = edgesAt(at);
    // Sizing edges win over the close box and the caption; a press elsewhere leaves no drag.
    if (m_edges)
        m_drag = Drag::Size;
    else if (closeBoxRect().contains(at))
        m_drag = Drag::Close, m_closeDown = true;
    else if (captionRect().contains(at))
        m_drag = Drag::Move;
    update(closeBoxRect());
}

void ToolFrame::mouseMoveEvent(QMouseEvent* e) {
    // Global positions are used, so moving the window under the pointer does not change the delta.
    const QPoint delta = e->globalPosition().toPoint() - m_pressGlobal;
    switch (m_drag) {
    case Drag::None:
        cursorFor(e->position().toPoint());
        break;
    case Drag::Move:
    case Drag::Size:
        // A move passes no edges, so dragged translates the whole rectangle.
        window()->setGeometry(dragged(m_drag == Drag::Size ? m_edges : Qt::Edges(), m_start, delta));
        break;
    case Drag::Close:
        // The pressed look follows the pointer in and out of the box, and the release closes only
        // while it is down.
        if (m_closeDown != closeBoxRect().contains(e->position().toPoint())) {
            m_closeDown = !m_closeDown;
            update(closeBoxRect());
        }
        break;
    }
}

void ToolFrame::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    // The close decision is taken before the drag state is reset, and the window closes only after
    // the frame's state is cleared.
    const bool close = m_drag == Drag::Close && m_closeDown;
    m_drag = Drag::None;
    m_closeDown = false;
    update(closeBoxRect());
    if (close)
        window()->close();
}

void ToolFrame::mouseDoubleClickEvent(QMouseEvent* e) {
    // A second press is a press: on the close box it closes, on the caption it drags.
    mousePressEvent(e);
}

// The window --------------------------------------------------------------------------------

bool ToolFrame::eventFilter(QObject* watched, QEvent* e) {
    QWidget* w = window();
    if (watched == w) {
        switch (e->type()) {
        case QEvent::Resize:
            // Keeps the frame covering the whole window at every size.
            setGeometry(w->rect());
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            // Only the caption depends on the title and on activation, so only the caption is
            // repainted.
            update(captionRect());
            break;
        case QEvent::Show:
        case QEvent::WinIdChange:
            // No manager gives the window the keyboard on a click: the frame does, wherever it lands.
            if (QWindow* handle = w->windowHandle())
                handle->installEventFilter(this);
            break;
        default:
            break;
        }
    } else if (watched == w->windowHandle() && e->type() == QEvent::MouseButtonPress) {
        activateWindow();
    }
    // Nothing is consumed: the window and its children still get every event.
    return false;
}

// Above its own windows while the game is in front, beneath every other window once another
// program has the keyboard: no manager stacks a window it does not manage.
void ToolFrame::keepNeighbourly() {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        QWidget* w = window();
        if (!w->isVisible())
            return;
        x11::keepBeneath(w, state != Qt::ApplicationActive);
        const QWindow* focus = QGuiApplication::focusWindow();
        // While the game is active, the window rises unless a dialog holds the focus, so a message
        // box is not covered.
        if (state == Qt::ApplicationActive && !(focus && focus->type() == Qt::Dialog))
            w->raise();
    });
    // Not over a message box of the game's, which stands over the window that opened it.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (!focus || !window()->isVisible())
            return;
        const bool box = focus->type() == Qt::Dialog;
        x11::keepUnder(window(), box ? focus : nullptr);
        if (!box)
            window()->raise();
    });
}

} // namespace ui
