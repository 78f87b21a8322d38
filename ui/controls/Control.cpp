/*
 * Control keeps a control's rectangle in twips and sends every change of position or size through
 * move, which hands the old rectangle to applyGeometry. WindowedControl ties that rectangle to one
 * Qt widget, converting it to pixels, and passes visibility, enabling, tooltips, cursor and focus
 * straight through to the widget. An event filter on the widget turns its raw mouse events into
 * MouseDown, MouseMove, MouseUp and DblClick with twips coordinates. Click is not raised here;
 * each subclass raises it from its widget's own signals.
 */
#include "ui/controls/Control.h"

#include "ui/platform/Pointer.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

// Control ------------------------------------------------------------------------------------

Control::Control(const ControlHost& host, const Rect& rect)
    : m_form(host.form), m_surface(host.surface), m_rect(rect) {}

Control::~Control() = default;

void Control::setLeft(int left) {
    move(left, m_rect.top, m_rect.width, m_rect.height);
}

void Control::setTop(int top) {
    move(m_rect.left, top, m_rect.width, m_rect.height);
}

void Control::setWidth(int width) {
    move(m_rect.left, m_rect.top, width, m_rect.height);
}

void Control::setHeight(int height) {
    move(m_rect.left, m_rect.top, m_rect.width, height);
}

void Control::move(int left, int top, int width, int height) {
    const Rect before = m_rect;
    // Negative sizes clamp to 0: move(0, 0, -50, 200) stores a width of 0 and a height of 200.
    m_rect = {left, top, std::max(width, 0), std::max(height, 0)};
    applyGeometry(before);
}

// WindowedControl ----------------------------------------------------------------------------

WindowedControl::WindowedControl(const ControlHost& host, QWidget* widget, const Rect& rect)
    : Control(host, rect), m_widget(widget) {
    // The form hears the mouse only over its bare surface, never through a control.
    m_widget->setAttribute(Qt::WA_NoMousePropagation);
    // With tracking on, MouseMove arrives even while no button is held.
    m_widget->setMouseTracking(true);
    m_widget->installEventFilter(this);
    m_widget->setGeometry(toPixels(m_rect));
    // A child widget created after its parent is already shown stays hidden until it is shown
    // itself.
    m_widget->show();
    m_surface.add(this);
}

bool WindowedControl::visible() const {
    // isHidden rather than isVisible, so the control still counts as visible while its form is not
    // yet shown.
    return !m_widget->isHidden();
}

void WindowedControl::setVisible(bool visible) {
    m_widget->setVisible(visible);
}

bool WindowedControl::enabled() const {
    return m_widget->isEnabled();
}

void WindowedControl::setEnabled(bool enabled) {
    m_widget->setEnabled(enabled);
}

void WindowedControl::applyGeometry(const Rect&) {
    // The earlier rectangle is not needed here; the widget simply takes the new pixel geometry.
    m_widget->setGeometry(toPixels(m_rect));
}

QString WindowedControl::toolTip() const {
    return m_widget->toolTip();
}

void WindowedControl::setToolTip(const QString& text) {
    m_widget->setToolTip(text);
}

void WindowedControl::setMouseIcon(const QCursor& cursor) {
    m_widget->setCursor(cursor);
}

void WindowedControl::setDefaultMousePointer() {
    m_widget->unsetCursor();
}

void WindowedControl::setFocus() {
    m_widget->setFocus(Qt::OtherFocusReason);
}

bool WindowedControl::tabStop() const {
    return m_widget->focusPolicy() & Qt::TabFocus;
}

void WindowedControl::setTabStop(bool tabStop) {
    const Qt::FocusPolicy policy = m_widget->focusPolicy();
    // Switches only between StrongFocus and ClickFocus: making a NoFocus widget a tab stop changes
    // nothing.
    if (tabStop && (policy & Qt::ClickFocus))
        m_widget->setFocusPolicy(Qt::StrongFocus);
    else if (!tabStop && (policy & Qt::TabFocus))
        m_widget->setFocusPolicy(Qt::ClickFocus);
}

// Buttons and boxes raise Click from Qt's own signals; here only the raw mouse events.
bool WindowedControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_widget)
        return false;
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    MouseHandler handler;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press is noted before its handler runs.
        detail::notePointer(mouse());
        handler = onMouseDown;
        break;
    case QEvent::MouseMove:
        // MouseMove is raised only when pointerMoved reports a move for this event.
        if (detail::pointerMoved(mouse()))
            handler = onMouseMove;
        break;
    case QEvent::MouseButtonRelease:
        handler = onMouseUp;
        break;
    case QEvent::MouseButtonDblClick:
        // Double-clicks count only with the left button on an enabled widget; the handler runs
        // from a copy, and the event is consumed only if the widget was destroyed while the
        // handler ran.
        if (mouse()->button() == Qt::LeftButton && m_widget->isEnabled() && onDblClick) {
            QPointer<QWidget> alive(m_widget);
            auto dblClick = onDblClick;
            dblClick();
            return !alive;
        }
        return false;
    default:
        return false;
    }
    if (!handler || !m_widget->isEnabled())
        return false;
    QPointer<QWidget> alive(m_widget);
    const QMouseEvent* e = mouse();
    // A move reports every button held, since a move event carries no single button; a press or a
    // release reports only the button that changed.
    handler(detail::mouseArgs(e, detail::pixelAt(e->position()), event->type() == QEvent::MouseMove));
    // A handler whose modal box discarded the form leaves the event nowhere to go.
    return !alive;
}

} // namespace ui
