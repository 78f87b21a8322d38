#include "ui/surface/ClientArea.h"

#include "ui/controls/drawn/DevicePixels.h"
#include "ui/look/Style.h"
#include "ui/platform/Pointer.h"
#include "ui/surface/DrawnAccessible.h"

#include <QAbstractEventDispatcher>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace ui {

namespace {

// Rectangle tests written out, for the paint's inner loop.
bool covers(const QRect& outer, const QRect& inner) {
    return outer.left() <= inner.left() && outer.right() >= inner.right() && outer.top() <= inner.top() &&
           outer.bottom() >= inner.bottom();
}
bool overlaps(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom() &&
           !a.isEmpty() && !b.isEmpty();
}

} // namespace

ClientArea::ClientArea(MouseEvents& bare, QWidget* parent)
    : QWidget(parent), m_bare(&bare), m_backColor(formGrey()) {
    // The surface paints all of itself, its background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Window);
    setMouseTracking(true);
    installDrawnAccessibility();
}

void ClientArea::detach() {
    m_bare = nullptr;
    m_changed = QRegion();
    m_windowed.clear();
    m_drawn.clear();
    m_holder = nullptr;
    m_lastPressed = nullptr;
    m_cursorFrom = nullptr;
}

void ClientArea::add(WindowedControl* control) {
    m_windowed.push_back(control);
}

void ClientArea::add(DrawnControl* control) {
    m_drawn.push_back(control);
    if (control->visible())
        repaintRect(control->pixelRect());
    controlsMoved(control->pixelRect(), control->pixelRect());
}

void ClientArea::setBackColor(const QColor& color) {
    m_backColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void ClientArea::controlsMoved(const QRect& before, const QRect& after) {
    // Only a control that was or is now under the pointer can change the cursor it shows.
    if (m_pointerSeen && (before.contains(m_pointer) || after.contains(m_pointer)))
        m_cursorStale = true;
}

Control* ClientArea::controlAt(QPoint pixel) const {
    if (!m_bare || !rect().contains(pixel))
        return nullptr;
    // Windowed controls lie above the drawn ones; in each group the one declared first is on top.
    for (WindowedControl* c : m_windowed) {
        const QWidget* w = c->widget();
        if (!w->isHidden() && w->geometry().contains(pixel))
            return c;
    }
    return drawnAt(pixel);
}

DrawnControl* ClientArea::drawnAt(QPoint pixel) const {
    const QRect point(pixel, QSize(1, 1));
    for (DrawnControl* c : m_drawn)
        if (c->visible() && covers(c->pixelRect(), point))
            return c;
    return nullptr;
}

void ClientArea::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void ClientArea::setFormCursor(const QCursor& cursor) {
    m_makeFormCursor = nullptr;
    m_formCursor = cursor;
    cursorChanged();
}

void ClientArea::setFormCursor(QCursor (*make)()) {
    m_formCursor.reset();
    m_makeFormCursor = make;
    cursorChanged();
}

// What drawn controls changed is painted once the handlers of a wake-up have run, before the
// program sleeps again. A posted update would wake the event loop once more only to paint: three
// more system calls for every frame of the timed maze.
namespace {
std::vector<QPointer<ClientArea>>& areasToPaint() {
    static std::vector<QPointer<ClientArea>> areas;
    return areas;
}
void paintChangedAreas() {
    std::vector<QPointer<ClientArea>> areas;
    areas.swap(areasToPaint());
    for (const QPointer<ClientArea>& area : areas)
        if (area)
            area->paintChanges();
}
bool paintOnWaking() {
    static QPointer<QAbstractEventDispatcher> dispatcher;
    if (dispatcher)
        return true;
    dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    // After each pass of the event loop, and before one that may sleep.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, paintChangedAreas);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, paintChangedAreas);
    return true;
}
} // namespace

void ClientArea::repaintRect(const QRect& r) {
    // At a fractional scale Qt turns the rectangle into device pixels by rounding its corner and
    // its size apart, which can leave out the last device pixel the rectangle's fills reach (see
    // onDevicePixels). Two pixels more on every side always take it in.
    const qreal scale = devicePixelRatioF();
    const QRect changed = scale == std::floor(scale) ? r : r.adjusted(-2, -2, 2, 2);
    if (!paintOnWaking())
        return update(changed);
    if (m_changed.isEmpty())
        areasToPaint().emplace_back(this);
    m_changed += changed;
}

void ClientArea::paintChanges() {
    const QRegion changed = std::exchange(m_changed, QRegion());
    repaint(changed);
}

void ClientArea::cursorChanged() {
    m_cursorSet = false;
    if (m_pointerSeen)
        showCursorAt(m_pointer);
}

void ClientArea::showCursorAt(QPoint pixel) {
    m_pointer = pixel;
    m_pointerSeen = true;
    m_cursorStale = false;
    // While a press holds the mouse the cursor stays as it was, as with any window's grab.
    if (m_held)
        return;
    const DrawnControl* under = drawnAt(pixel);
    const DrawnControl* from = under && under->cursor() ? under : nullptr;
    if (m_cursorSet && from == m_cursorFrom)
        return;
    m_cursorSet = true;
    m_cursorFrom = from;
    if (from)
        setCursor(*from->cursor());
    else if (m_formCursor)
        setCursor(*m_formCursor);
    else
        unsetCursor();
}

bool ClientArea::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    const auto* help = static_cast<QHelpEvent*>(e);
    const Control* under = controlAt(help->pos());
    const auto* drawn = under && !under->windowed() ? static_cast<const DrawnControl*>(under) : nullptr;
    if (drawn && !drawn->toolTip().isEmpty()) {
        QToolTip::showText(help->globalPos(), drawn->toolTip(), this, drawn->pixelRect());
    } else {
        QToolTip::hideText();
        e->ignore();
    }
    return true;
}

void ClientArea::enterEvent(QEnterEvent* e) {
    if (m_makeFormCursor) {
        m_formCursor = m_makeFormCursor();
        m_makeFormCursor = nullptr;
        m_cursorSet = false;
    }
    m_pointer = detail::pixelAt(e->position());
    showCursorAt(m_pointer);
    QWidget::enterEvent(e);
}

void ClientArea::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRegion& region = e->region();
    // Rectangle by rectangle of what changed, each control filling only its part of it. Under a
    // clip of several rectangles every fill costs a pass over each of its lines; a plain
    // rectangular clip makes it a few block fills.
    const bool severalRects = region.rectCount() > 1;
    for (const QRect& dirty : region) {
        if (severalRects)
            p.setClipRect(onDevicePixels(p, dirty));
        // Nothing beneath the topmost opaque control that covers the whole rectangle shows.
        auto bottom = std::find_if(m_drawn.begin(), m_drawn.end(), [&](const DrawnControl* c) {
            return c->visible() && covers(c->pixelRect(), dirty) && c->opaque();
        });
        if (bottom == m_drawn.end()) {
            p.fillRect(onDevicePixels(p, dirty), palette().brush(QPalette::Window));
            if (!m_picture.isNull())
                p.drawPixmap(0, 0, m_picture);
        } else {
            ++bottom;
        }
        // From the bottom of the stack up, so that what lies above covers what lies below.
        for (auto it = std::make_reverse_iterator(bottom); it != m_drawn.rend(); ++it) {
            const DrawnControl* c = *it;
            if (c->visible() && overlaps(c->pixelRect(), dirty))
                c->paint(p, c->pixelRect(), dirty);
        }
    }
    if (m_cursorStale && m_pointerSeen)
        showCursorAt(m_pointer);
}

void ClientArea::hold(const QMouseEvent* e, QPoint at) {
    // The first button down takes the mouse for what lies under the pointer until all are up.
    if (!m_held || e->buttons() == e->button()) {
        m_held = true;
        m_holder = drawnAt(at);
    }
}

void ClientArea::hideEvent(QHideEvent* e) {
    m_held = false;
    m_clickArmed = false;
    QWidget::hideEvent(e);
}

bool ClientArea::hears(const DrawnControl* target) const {
    if (!m_bare)
        return false;
    // A disabled control swallows the mouse; one hidden while it held the mouse hears no more.
    return !target || (target->visible() && target->enabled());
}

QPoint ClientArea::origin(const DrawnControl* target) const {
    return target ? target->pixelRect().topLeft() : QPoint(0, 0);
}

void ClientArea::mousePressEvent(QMouseEvent* e) {
    detail::notePointer(e);
    const QPoint at = detail::pixelAt(e->position());
    m_pointer = at;
    hold(e, at);
    DrawnControl* target = m_holder;
    m_lastPressed = target;
    m_pressedBefore = true;
    if (e->button() == Qt::LeftButton)
        m_clickArmed = true;
    if (!hears(target))
        return;
    const MouseHandler handler = target ? target->onMouseDown : m_bare->onMouseDown;
    if (handler)
        handler(detail::mouseArgs(e, at - origin(target), false));
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint at = detail::pixelAt(e->position());
    const DrawnControl* under = m_held && e->buttons() != e->button() ? m_holder : drawnAt(at);
    // The second press of a double-click on another control than the first is a press of its own.
    if (!m_pressedBefore || under != m_lastPressed)
        return mousePressEvent(e);
    // Qt would take the second press for another MouseDown; it is the DblClick, and the release
    // that follows clicks nothing.
    detail::notePointer(e);
    m_pointer = at;
    hold(e, at);
    DrawnControl* target = m_holder;
    m_clickArmed = false;
    m_pressedBefore = false;
    if (!hears(target) || e->button() != Qt::LeftButton)
        return;
    const auto handler = target ? target->onDblClick : m_bare->onDblClick;
    if (handler)
        handler();
}

void ClientArea::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = detail::pixelAt(e->position());
    m_pointer = at;
    // A release this surface never heard (a box opened from the press took it) ends the hold.
    if (e->buttons() == Qt::NoButton)
        m_held = false;
    QPointer<ClientArea> alive(this);
    if (detail::pointerMoved(e)) {
        DrawnControl* target = m_held ? m_holder : drawnAt(at);
        if (hears(target)) {
            const MouseHandler handler = target ? target->onMouseMove : m_bare->onMouseMove;
            if (handler)
                handler(detail::mouseArgs(e, at - origin(target), true));
        }
    }
    if (alive && m_bare)
        showCursorAt(at);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = detail::pixelAt(e->position());
    m_pointer = at;
    DrawnControl* target = m_held ? m_holder : drawnAt(at);
    const bool armed = m_clickArmed && e->button() == Qt::LeftButton;
    if (e->button() == Qt::LeftButton)
        m_clickArmed = false;
    if (e->buttons() == Qt::NoButton) {
        m_held = false;
        m_holder = nullptr;
    }
    if (!hears(target))
        return;
    QPointer<ClientArea> alive(this);
    if (const MouseHandler handler = target ? target->onMouseUp : m_bare->onMouseUp)
        handler(detail::mouseArgs(e, at - origin(target), false));
    // A handler may have discarded the form, and with it the control.
    if (!alive || !m_bare)
        return;
    // Click only when released over what was pressed.
    if (armed && controlAt(at) == target && rect().contains(at)) {
        if (const auto handler = target ? target->onClick : m_bare->onClick)
            handler();
    }
    if (alive && m_bare)
        showCursorAt(at);
}

} // namespace ui
