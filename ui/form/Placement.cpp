#include "ui/form/Form.h"

#include "ui/form/FormWindow.h"
#include "ui/form/ToolFrame.h"
#include "ui/platform/X11Window.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <utility>

// Where a form's window lies: the outer frame the game counts with, and what the window manager is
// asked and answers.
namespace ui {

namespace {

// The window manager has mapped one of the program's windows.
void mappedByManager(QWidget* window) {
    if (auto* w = dynamic_cast<FormWindow*>(window))
        w->mappedByManager();
}

} // namespace

QPoint workAreaTopLeft() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {0, 0};
    const QPoint corner = screen->availableGeometry().topLeft();
    return {toTwips(corner.x()), toTwips(corner.y())};
}

void Form::showWindow() {
    if (m_frame) {
        showFramedByGame();
        return;
    }
    if (!m_settings.showInTaskbar && m_window->isHidden())
        x11::keepOutOfTaskbar(m_window);
    if (m_window->isHidden() && x11::active()) {
        // Managers place a window as they map it; until then its moves are theirs.
        x11::watchMapping(&mappedByManager);
        m_window->winId();
        awaitManager(5000);
    }
    m_window->show();
    m_window->raise();
    x11::activate(m_window);
}

// No manager maps, places or activates a window the game frames, and it is in no task bar.
void Form::showFramedByGame() {
    m_window->show();
    m_window->raise();
    x11::activate(m_window);
}

int Form::menuBarPixels() const {
    return m_menuBar && !m_menuBar->isHidden() ? m_menuBar->sizeHint().height() : 0;
}

int Form::menuBarTwips() const {
    return toTwips(menuBarPixels());
}

int Form::frameLeft() const {
    return m_settings.border == Border::None ? 0 : kBorderTwips;
}

int Form::frameTop() const {
    switch (m_settings.border) {
    case Border::None:
        return menuBarTwips();
    case Border::FixedToolWindow:
    case Border::SizableToolWindow:
        return kToolCaptionTwips + menuBarTwips();
    default:
        return kCaptionTwips + menuBarTwips();
    }
}

int Form::left() const {
    return m_client.x() - frameLeft();
}

int Form::top() const {
    return m_client.y() - frameTop();
}

int Form::width() const {
    return m_client.width() + 2 * frameLeft();
}

int Form::height() const {
    return m_client.height() + frameTop() + frameLeft();
}

void Form::move(int left, int top, int width, int height) {
    m_client = QRect(left + frameLeft(), top + frameTop(), std::max(width - 2 * frameLeft(), 0),
                     std::max(height - frameTop() - frameLeft(), 0));
    place();
}

void Form::centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const int l = toTwips(s.x()) + (toTwips(s.width()) - width()) / 2;
    const int t = toTwips(s.y()) + (toTwips(s.height()) - height()) / 2;
    m_client.moveTo(l + frameLeft(), t + frameTop());
}

void Form::place() {
    if (!m_window)
        return;
    m_placing = true;
    if (m_menuBar)
        m_menuBar->ensurePolished();
    const QRect client = toPixels(Rect{m_client.x(), m_client.y(), m_client.width(), m_client.height()});
    const QRect outer = client.marginsAdded(chromePx());
    if (isSizable(m_settings.border)) {
        m_window->setMinimumSize(m_frame ? ToolFrame::minimumSize() : QSize(0, 0));
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        m_window->setFixedSize(outer.size());
    }
    m_window->setGeometry(outer);
    const bool moved = client.topLeft() != m_placedPx;
    m_placedPx = client.topLeft();
    if (moved && m_window->isVisible() && x11::active() && !m_frame) {
        // Qt asks by a plain move, which some managers refuse for a mapped window off the screen.
        x11::requestClientPosition(m_window, outer.topLeft());
        awaitManager(1000);
    }
    layOutInside();
    m_placing = false;
}

QMargins Form::chromePx() const {
    return (m_frame ? ToolFrame::margins() : QMargins()) + QMargins(0, menuBarPixels(), 0, 0);
}

void Form::layOutInside() {
    const QMargins frame = m_frame ? ToolFrame::margins() : QMargins();
    const QRect inside = m_window->rect().marginsRemoved(chromePx());
    if (m_menuBar)
        m_menuBar->setGeometry(frame.left(), frame.top(), inside.width(), inside.top() - frame.top());
    m_clientArea->setGeometry(inside.x(), inside.y(), std::max(inside.width(), 0),
                              std::max(inside.height(), 0));
}

void Form::windowResized() {
    if (!m_window)
        return;
    layOutInside();
    const QSize px = m_window->rect().marginsRemoved(chromePx()).size();
    if (m_placing)
        return;
    if (!isSizable(m_settings.border)) {
        // Only the game sizes a fixed window; keep its twips.
        if (px != toPixels(Rect{0, 0, m_client.width(), m_client.height()}).size())
            place();
        return;
    }
    // The player resized the window: keep our twips unless the pixels really differ.
    if (px.width() != toPixels(m_client.width()))
        m_client.setWidth(toTwips(std::max(px.width(), 0)));
    if (px.height() != toPixels(m_client.height()))
        m_client.setHeight(toTwips(std::max(px.height(), 0)));
    if (m_frame)
        windowMoved(); // sized by its left or top edge, it moved too
    if (m_state == State::Loaded)
        Form_Resize();
}

QPoint Form::placedOuterPx() const {
    const QMargins chrome = chromePx();
    return m_placedPx - QPoint(chrome.left(), chrome.top());
}

void Form::awaitManager(int ms) {
    m_managerAnswer = QDeadlineTimer(ms);
}

// Managers pull a new window onto the screen, or keep it off its edges; asked again once the
// window is mapped, several put it where the game placed it. A new window on the screen they leave
// where it is asked to be, and a window the player brings back stays where the manager puts it.
// One the game hides and shows again, metacity maps at its frame's corner: it is asked back too.
void Form::windowMapped() {
    const bool showingAgain = std::exchange(m_showingAgain, false);
    if (m_state != State::Loaded || !m_window || m_frame)
        return;
    const QPoint wanted = placedOuterPx();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool onScreen = screen && screen->geometry().contains(QRect(wanted, m_window->size()));
    QPoint actual;
    if ((!onScreen || showingAgain) && x11::clientPosition(m_window, &actual) && actual != wanted) {
        x11::requestClientPosition(m_window, wanted);
        awaitManager(1000);
    } else {
        m_managerAnswer = QDeadlineTimer();
    }
}

void Form::windowMoved() {
    // A hidden window is no player's to move: mutter, for one, puts a window it withdraws back at
    // its frame's corner, and showing it there again would creep it up by its title bar each time.
    if (m_placing || !m_window || m_window->isHidden())
        return;
    const QMargins chrome = chromePx();
    const QPoint px = m_window->geometry().topLeft() + QPoint(chrome.left(), chrome.top());
    if (px == m_placedPx)
        return;
    // No manager moves a window the game frames: every move of it is the player's.
    const QPoint nudge = px - m_placedPx;
    if (!m_frame) {
        // Platforms nudge a window by its frame margin (for one, to keep it on the screen); that is
        // no move of the player's, and the game's own position stands.
        if (std::abs(nudge.x()) <= kPlatformNudgePx && std::abs(nudge.y()) <= kPlatformNudgePx)
            return;
        // A manager that keeps the window elsewhere than the game put it (on the screen, mostly)
        // moves it there; the game's own position stands.
        if (!m_managerAnswer.hasExpired())
            return;
    }
    m_placedPx = px;
    if (px.x() != toPixels(m_client.x()))
        m_client.moveLeft(toTwips(px.x()));
    if (px.y() != toPixels(m_client.y()))
        m_client.moveTop(toTwips(px.y()));
}

WindowState Form::windowState() const {
    if (!m_window)
        return WindowState::Normal;
    const Qt::WindowStates s = m_window->windowState();
    if (s & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (s & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setWindowState(WindowState state) {
    if (!m_window)
        return;
    switch (state) {
    case WindowState::Minimized:
        x11::allowMinimiseOnce(m_window);
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        break;
    case WindowState::Maximized:
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    case WindowState::Normal:
        // Asked back before the manager has minimised the window, a manager may put it down after
        // the request to restore it: the restore waits for its answer.
        if (x11::afterMinimiseAnswered(m_window, [self = QPointer<Form>(this)] {
                if (self && self->m_state == State::Loaded)
                    self->setWindowState(WindowState::Normal);
            }))
            break;
        m_window->setWindowState(m_window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        if (m_window->isVisible())
            x11::activate(m_window);
        break;
    }
}

} // namespace ui
