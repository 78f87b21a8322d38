/*
 * A top-level widget that passes what the window system tells it on to its Owner: closes, resizes,
 * moves, hides, activations and the manager's mapping. Once detach() has nulled m_form, each of
 * these is handled by QWidget alone and the owner hears nothing. Enter and Escape press the
 * owner's default and cancel buttons. The window also filters the raw mouse events of its own
 * native window before Qt hands them to the widget under the pointer.
 */
#include "ui/form/FormWindow.h"

#include "ui/controls/Controls.h"
#include "ui/platform/Pointer.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWindow>

namespace ui {

FormWindow::FormWindow(Owner& form, Qt::WindowFlags flags) : QWidget(nullptr, flags), m_form(&form) {
    // The form decides when its window goes, so a close must never delete the window under it.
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
        // A focused, enabled push button takes Enter first; only when none has the focus does the
        // default button get it.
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
    // Keys the form does not take, and Enter or Escape with no button to press, go on to QWidget's
    // own handling.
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
    // The pointer reaches the window before Qt picks the widget under it: see snapToPixel.
    if (e->type() == QEvent::WinIdChange || e->type() == QEvent::Show) {
        // A new native handle is a new QWindow without the filter, so it is installed again on
        // each show and handle change.
        if (QWindow* handle = windowHandle())
            handle->installEventFilter(this);
    }
    const bool result = QWidget::event(e);
    // Forwarded only after QWidget has handled the activation itself.
    if (e->type() == QEvent::WindowActivate && m_form)
        m_form->activated();
    return result;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
        // Other objects' events can pass through this filter too; only this window's own handle is
        // dealt with.
        if (watched != windowHandle())
            break;
        // Enter is not a QMouseEvent, so it is snapped but not passed to windowHeard.
        if (e->type() != QEvent::Enter)
            detail::windowHeard(static_cast<QMouseEvent*>(e));
        detail::snapToPixel(static_cast<QSinglePointEvent*>(e));
        break;
    default:
        break;
    }
    // The filter only watches and adjusts: every event still goes on to its normal target.
    return false;
}

} // namespace ui
