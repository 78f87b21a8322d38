/*
 * Wraps one Qt widget as a form control, keeping its position and size in twips and converting
 * them to pixel geometry whenever they change. The constructor installs the control as the
 * widget's event filter, so mouse presses, moves, releases and double clicks pass through
 * eventFilter and become the onMouseDown, onMouseMove, onMouseUp, onClick and onDblClick
 * callbacks. Before each call the handler is copied, and a QPointer on the widget is checked after
 * it, because a handler may replace the callback or destroy the widget. Subclasses decide through
 * clicksFromMouse whether Click comes from the mouse here or from their own Qt signals.
 */
#include "ui/Control.h"

#include "ui/Form.h"
#include "ui/Mouse.h"

#include <QMouseEvent>
#include <QWidget>

namespace ui {

Control::Control(Form& form, QWidget* widget, const Rect& rect, bool windowed)
    : m_form(form), m_widget(widget), m_rect(rect), m_windowed(windowed) {
    // The form hears the mouse only over its bare surface, never through a control.
    m_widget->setAttribute(Qt::WA_NoMousePropagation);
    m_widget->setMouseTracking(true);
    // Routes the widget's events through eventFilter below before the widget sees them.
    m_widget->installEventFilter(this);
    m_widget->setGeometry(toPixels(m_rect));
    m_widget->show();
}

Control::~Control() = default;

bool Control::visible() const {
    // isHidden reads the widget's own flag, so a control reports visible even while its form
    // window is not yet shown, where isVisible would say false.
    return !m_widget->isHidden();
}

void Control::setVisible(bool visible) {
    m_widget->setVisible(visible);
}

bool Control::enabled() const {
    return m_widget->isEnabled();
}

void Control::setEnabled(bool enabled) {
    m_widget->setEnabled(enabled);
}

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
    // Only the size is clamped; for example move(100, 200, -50, 300) stores width 0, while
    // negative left and top are kept as given.
    m_rect = {left, top, std::max(width, 0), std::max(height, 0)};
    applyGeometry();
}

void Control::applyGeometry() {
    m_widget->setGeometry(toPixels(m_rect));
}

QString Control::toolTip() const {
    return m_widget->toolTip();
}

void Control::setToolTip(const QString& text) {
    m_widget->setToolTip(text);
}

void Control::setMouseIcon(const QCursor& cursor) {
    m_widget->setCursor(cursor);
}

void Control::setDefaultMousePointer() {
    m_widget->unsetCursor();
}

void Control::setFocus() {
    m_widget->setFocus(Qt::OtherFocusReason);
}

bool Control::tabStop() const {
    return m_widget->focusPolicy() & Qt::TabFocus;
}

void Control::setTabStop(bool tabStop) {
    const Qt::FocusPolicy policy = m_widget->focusPolicy();
    // Only widgets that already take focus are changed, so a NoFocus widget stays NoFocus. True
    // turns ClickFocus into StrongFocus (Tab plus click), and false turns a Tab-taking policy into
    // ClickFocus alone.
    if (tabStop && (policy & Qt::ClickFocus))
        m_widget->setFocusPolicy(Qt::StrongFocus);
    else if (!tabStop && (policy & Qt::TabFocus))
        m_widget->setFocusPolicy(Qt::ClickFocus);
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        detail::notePointer(e);
        if (!m_widget->isEnabled())
            return false;
        // Records whether a left press began on this widget; the release case needs it to decide
        // on Click.
        m_pressedHere = e->button() == Qt::LeftButton;
        if (onMouseDown) {
            QPointer<QWidget> alive(m_widget);
            // The copy keeps the running function alive if the handler reassigns onMouseDown.
            // Returning true after the widget is gone stops Qt from delivering the event to it.
            auto handler = onMouseDown;
            handler(detail::mouseArgs(e, false));
            if (!alive)
                return true;
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!detail::pointerMoved(e) || !m_widget->isEnabled())
            return false;
        if (onMouseMove) {
            QPointer<QWidget> alive(m_widget);
            auto handler = onMouseMove;
            handler(detail::mouseArgs(e, true));
            if (!alive)
                return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!m_widget->isEnabled())
            return false;
        QPointer<QWidget> alive(m_widget);
        if (onMouseUp) {
            auto handler = onMouseUp;
            handler(detail::mouseArgs(e, false));
        }
        if (!alive)
            return true;
        // A Click needs a left press here and a left release inside the widget. For example,
        // pressing at (5,5) and releasing at (-3,10) after dragging off raises no Click.
        const bool click = clicksFromMouse() && m_pressedHere && e->button() == Qt::LeftButton &&
                           m_widget->rect().contains(e->position().toPoint());
        m_pressedHere = false;
        if (click && onClick) {
            auto handler = onClick;
            handler();
            // A modal box in the handler runs an event loop that may have discarded the form.
            if (!alive)
                return true;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!m_widget->isEnabled())
            return false;
        if (e->button() == Qt::LeftButton && onDblClick) {
            QPointer<QWidget> alive(m_widget);
            auto handler = onDblClick;
            handler();
            if (!alive)
                return true;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace ui
