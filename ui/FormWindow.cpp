/*
 * Bridges Qt window and mouse events to a Form. FormWindow passes close, resize, move, hide,
 * activation and the Enter and Escape keys on to the form. ClientArea turns presses, moves and
 * releases on the form's own surface into the form's mouse handlers. Every call to the form first
 * checks m_form, so after detach() the window reports nothing. ClientArea raises a Click only for
 * a left press and a left release both inside it, and it records pointer positions through the
 * shared detail helpers so that MouseMove fires only when the pointer really moves.
 */
#include "ui/FormWindow.h"

#include "ui/Form.h"
#include "ui/Mouse.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace ui {

FormWindow::FormWindow(Form& form, Qt::WindowFlags flags) : QWidget(nullptr, flags), m_form(&form) {
    // Closing must not delete the window: closeEvent ignores the close and leaves hiding and
    // discarding the window to the form.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void FormWindow::mappedByManager() {
    if (m_form)
        m_form->windowMapped();
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // Closing a form unloads it; the form hides and discards the window itself.
    e->ignore();
    if (m_form)
        m_form->closeRequested();
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    if (!m_form)
        return QWidget::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A focused, enabled push button takes Enter before the form's default button, so Enter on
        // a focused Cancel button presses Cancel and not the default.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        if (Button* b = m_form->defaultButton()) {
            b->press();
            return;
        }
        break;
    }
    case Qt::Key_Escape:
        if (Button* b = m_form->cancelButton()) {
            b->press();
            return;
        }
        break;
    default:
        break;
    }
    // Keys with no button to press fall through to QWidget's own handling.
    QWidget::keyPressEvent(e);
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (m_form)
        m_form->windowResized();
}

void FormWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (m_form)
        m_form->windowMoved();
}

void FormWindow::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (m_form)
        m_form->windowHidden();
}

bool FormWindow::event(QEvent* e) {
    // The form hears of activation only after QWidget has handled the event, and the base result
    // is returned unchanged.
    const bool result = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate && m_form)
        m_form->activated();
    return result;
}

ClientArea::ClientArea(Form& form, QWidget* parent) : QWidget(parent), m_form(form) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setMouseTracking(true);
}

void ClientArea::enterEvent(QEnterEvent* e) {
    // makeCursor is used once: after the first enter the cursor stays set on the widget and the
    // function is cleared.
    if (makeCursor) {
        setCursor(makeCursor());
        makeCursor = nullptr;
    }
    QWidget::enterEvent(e);
}

void ClientArea::paintEvent(QPaintEvent*) {
    // With no picture nothing is drawn here, and the auto-filled Window-role background is all
    // that shows.
    if (picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, picture);
}

void ClientArea::mousePressEvent(QMouseEvent* e) {
    // Noting the position means a synthesised move at the same spot is not reported as a
    // MouseMove.
    detail::notePointer(e);
    // Only a left press arms the Click that mouseReleaseEvent may raise.
    m_pressedHere = e->button() == Qt::LeftButton;
    if (m_form.onMouseDown) {
        // The handler is copied before the call, so it stays valid even if it reassigns
        // onMouseDown.
        auto handler = m_form.onMouseDown;
        handler(detail::mouseArgs(e, false));
    }
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt would take the second press for another MouseDown; it is the DblClick, and the release
    // that follows clicks nothing.
    detail::notePointer(e);
    m_pressedHere = false;
    if (e->button() == Qt::LeftButton && m_form.onDblClick) {
        auto handler = m_form.onDblClick;
        handler();
    }
}

void ClientArea::mouseMoveEvent(QMouseEvent* e) {
    if (!detail::pointerMoved(e))
        return;
    if (m_form.onMouseMove) {
        auto handler = m_form.onMouseMove;
        handler(detail::mouseArgs(e, true));
    }
}

void ClientArea::mouseReleaseEvent(QMouseEvent* e) {
    // The MouseUp handler may destroy this widget; alive then turns null and the Click check is
    // skipped.
    QPointer<ClientArea> alive(this);
    if (m_form.onMouseUp) {
        auto handler = m_form.onMouseUp;
        handler(detail::mouseArgs(e, false));
    }
    if (!alive)
        return;
    // A left press, a drag out of the area and a release outside gives MouseUp but no Click.
    const bool click =
        m_pressedHere && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // The flag is reset before onClick runs, whatever that handler does.
    m_pressedHere = false;
    if (click && m_form.onClick) {
        auto handler = m_form.onClick;
        handler();
    }
}

} // namespace ui
