#include "ui/form/WindowMenu.h"

#include "ui/form/ToolFrame.h"
#include "ui/platform/Platform.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>

#include <utility>

using namespace Qt::StringLiterals;

namespace ui {

WindowMenu::WindowMenu(ToolFrame& frame)
    : QObject(&frame), m_frame(frame), m_menu(new QMenu(frame.window())) {
    QWidget* window = frame.window();
    m_menu->setObjectName(window->objectName() + u"_windowMenu"_s);
    // Queued: the move and size take the keyboard and the pointer once the menu has let them go.
    m_menu->addAction(u"移動(&M)"_s, this, &WindowMenu::startMove, Qt::QueuedConnection);
    QAction* size = m_menu->addAction(u"サイズ(&S)"_s, this, &WindowMenu::startSize, Qt::QueuedConnection);
    size->setEnabled(frame.sizable());
    m_menu->addSeparator();
    QAction* close = m_menu->addAction(u"閉じる(&C)\tAlt+F4"_s);
    connect(close, &QAction::triggered, window, &QWidget::close, Qt::QueuedConnection);

    for (const QKeySequence& keys : {QKeySequence(Qt::ALT | Qt::Key_Space),
                                     QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)})
        connect(new QShortcut(keys, window), &QShortcut::activated, this, &WindowMenu::popup);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window), &QShortcut::activated, window,
            &QWidget::close);
}

void WindowMenu::popupAt(QPoint global) {
    if (!tracking())
        m_menu->popup(global);
}

void WindowMenu::popup() {
    QWidget* window = m_frame.window();
    // Where the menu of a window off the screen would go, the screen's edge keeps it in view.
    popupAt(window->mapToGlobal(QPoint(ToolFrame::border(), ToolFrame::captionBottom())));
}

void WindowMenu::startMove() {
    start(Mode::Move);
}

void WindowMenu::startSize() {
    if (m_frame.sizable())
        start(Mode::Size);
}

void WindowMenu::start(Mode mode) {
    QWidget* window = m_frame.window();
    if (tracking() || !window->isVisible())
        return;
    m_mode = mode;
    m_edges = {};
    m_before = window->geometry();
    m_frame.installEventFilter(this);
    m_frame.grabKeyboard();
    m_frame.grabMouse(Qt::SizeAllCursor);
    m_pointerKnown = false;
    putPointer(anchor());
}

// The pointer goes to the middle of the caption for a move, and to the edges being sized.
QPoint WindowMenu::anchor() const {
    const QRect g = m_frame.window()->geometry();
    if (m_mode == Mode::Move)
        return m_frame.window()->mapToGlobal(m_frame.captionRect().center());
    const int x = m_edges & Qt::LeftEdge ? g.left() : m_edges & Qt::RightEdge ? g.right() : g.center().x();
    const int y = m_edges & Qt::TopEdge ? g.top() : m_edges & Qt::BottomEdge ? g.bottom() : g.center().y();
    return {x, y};
}

void WindowMenu::putPointer(QPoint global) {
    // A Wayland compositor keeps its pointer where the player left it: a warp would move only the X
    // server's pointer, which the compositor's next event contradicts, and Xwayland may then put
    // every later click off where the player sees the pointer. There the pointer stays, and the
    // mouse moves on from where the first event of the move finds it.
    if (onXwayland())
        return;
    QCursor::setPos(global);
    // The screen's edge stops the pointer: what it reached is where the mouse moves on from.
    m_pointer = QCursor::pos();
    m_pointerKnown = true;
}

void WindowMenu::arrow(int key) {
    QPoint step;
    Qt::Edges edge;
    switch (key) {
    case Qt::Key_Left:
        step = {-kStep, 0}, edge = Qt::LeftEdge;
        break;
    case Qt::Key_Right:
        step = {kStep, 0}, edge = Qt::RightEdge;
        break;
    case Qt::Key_Up:
        step = {0, -kStep}, edge = Qt::TopEdge;
        break;
    default:
        step = {0, kStep}, edge = Qt::BottomEdge;
        break;
    }
    QWidget* window = m_frame.window();
    if (m_mode == Mode::Size) {
        // The first arrow of a direction picks the edge that way; the next ones move it.
        const Qt::Edges axis = edge & (Qt::LeftEdge | Qt::RightEdge) ? Qt::LeftEdge | Qt::RightEdge
                                                                     : Qt::TopEdge | Qt::BottomEdge;
        if (!(m_edges & axis)) {
            m_edges |= edge;
            putPointer(anchor());
            return;
        }
        window->setGeometry(ToolFrame::dragged(m_edges, window->geometry(), step));
        putPointer(anchor());
        return;
    }
    window->move(window->pos() + step);
    putPointer(m_pointer + step);
}

void WindowMenu::follow(QPoint global) {
    if (!std::exchange(m_pointerKnown, true)) {
        m_pointer = global;
        return;
    }
    const QPoint delta = global - m_pointer;
    m_pointer = global;
    if (delta.isNull() || (m_mode == Mode::Size && !m_edges))
        return;
    QWidget* window = m_frame.window();
    window->setGeometry(
        ToolFrame::dragged(m_mode == Mode::Size ? m_edges : Qt::Edges(), window->geometry(), delta));
}

void WindowMenu::end(bool keep) {
    if (!tracking())
        return;
    m_mode = Mode::None;
    m_frame.removeEventFilter(this);
    m_frame.releaseKeyboard();
    m_frame.releaseMouse();
    if (!keep)
        m_frame.window()->setGeometry(m_before);
}

bool WindowMenu::eventFilter(QObject* watched, QEvent* e) {
    if (watched != &m_frame || !tracking())
        return false;
    switch (e->type()) {
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            arrow(static_cast<QKeyEvent*>(e)->key());
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            end(true);
            break;
        case Qt::Key_Escape:
            end(false);
            break;
        default:
            break;
        }
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    case QEvent::MouseMove:
        follow(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        end(true);
        return true;
    case QEvent::MouseButtonRelease:
        return true;
    case QEvent::Hide:
        end(true);
        return false;
    default:
        return false;
    }
}

} // namespace ui
