#include <QGuiApplication>

#if defined(RUVO_HAVE_XCB) && QT_CONFIG(xcb)
#include "ui/platform/Platform.h"
#include "ui/platform/X11Connection.h"
#include "ui/platform/X11LentKeyboard.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

namespace ui::x11 {

namespace {

class Loan : public QObject {
public:
    Loan() : QObject(qApp) {
        qApp->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Loan::focusMoved);
    }

    void lend(QWidget* window) {
        m_to = window;
        m_hold.start();
        focusInQt(window);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!m_to)
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return passOn(watched, e);
        case QEvent::MouseButtonPress:
            // The player's hand decides from now on: a press on another window of the game's
            // gives that window the keyboard, as the manager has already.
            m_hold.end();
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() != m_to && !isPopup(w))
                end();
            break;
        case QEvent::Hide:
            if (watched == m_to)
                end();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool isPopup(const QWidget* w) { return w->window()->windowType() == Qt::Popup; }

    // Qt's focus window, as if the X focus had moved there: Qt then takes the window for the active
    // one and asks the server for nothing (a widget given the focus in a window Qt does not take for
    // the focused one would have Qt move the X focus there).
    static void focusInQt(QWidget* window) {
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            window ? window->windowHandle() : nullptr, Qt::ActiveWindowFocusReason);
    }

    // The keys Qt delivers to the managed window that has the X focus (the only other window keys
    // come to) go to the window the keyboard is lent to; an open menu takes its keys itself.
    bool passOn(QObject* watched, QEvent* e) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() == m_to || QApplication::activePopupWidget() || !m_to->isVisible())
            return false;
        // Once, from the widget Qt gives the key first: Qt offers a key no widget took to the
        // widget's parents after it.
        QWidget* first = w->window()->focusWidget() ? w->window()->focusWidget() : w->window();
        if (w != first)
            return true;
        QWidget* target = m_to->focusWidget() ? m_to->focusWidget() : m_to.data();
        const std::unique_ptr<QEvent> copy(e->clone());
        QCoreApplication::sendEvent(target, copy.get());
        e->setAccepted(copy->isAccepted());
        return true;
    }

    // Qt makes the window the X focus moved to the active one. The manager activating a window of
    // the game's it mapped a moment ago, or leaving none active for a moment (the main window hides
    // as a stage opens), takes nothing from the loan; any other move ends it.
    void focusMoved(QWindow* now) {
        if (!m_to || (now && now == m_to->windowHandle()))
            return;
        const QWidget* window = now ? QWidget::find(now->winId()) : nullptr;
        xcb_connection_t* c = connection();
        if (!now && m_hold.held() && c && !anotherProgramHasTheKeyboard(c))
            return;
        const bool late = window && !isBox(window->window());
        if (late && m_hold.held()) {
            // Once Qt has taken in the move.
            QTimer::singleShot(0, this, [this] {
                if (m_to && m_to->isVisible() && QGuiApplication::focusWindow())
                    focusInQt(m_to);
            });
            return;
        }
        m_to = nullptr;
    }

    // Qt's focus back on the game's window that has the X focus (a press on another window has the
    // manager move the X focus there, and Qt follows).
    void end() {
        m_to = nullptr;
        xcb_connection_t* c = connection();
        if (!c)
            return;
        QWidget* window = QWidget::find(inputFocus(c));
        focusInQt(window ? window->window() : nullptr);
    }

    QPointer<QWidget> m_to;
    KeyboardHold m_hold;
};

} // namespace

bool lendsKeyboard(xcb_connection_t* c) {
    static xcb_connection_t* readFor = nullptr;
    static bool lends = false;
    if (c != readFor) {
        lends = onXwayland() && managerName(c) == "KWin";
        readFor = c;
    }
    return lends;
}

void lendKeyboard(QWidget* window) {
    static Loan* loan = new Loan;
    loan->lend(window);
}

} // namespace ui::x11

#endif
