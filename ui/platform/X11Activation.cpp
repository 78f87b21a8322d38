#include "ui/platform/X11Window.h"

#include <QGuiApplication>

#if defined(RUVO_HAVE_XCB) && QT_CONFIG(xcb)
#include "ui/platform/X11Connection.h"
#include "ui/platform/X11LentKeyboard.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace ui::x11 {

namespace {

// Calls acted() on every press of a key or a mouse button the program receives.
class PlayerHand : public QObject {
public:
    explicit PlayerHand(std::function<void()> acted) : QObject(qApp), m_acted(std::move(acted)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress)
            m_acted();
        return false;
    }

private:
    std::function<void()> m_acted;
};

class Activation : public QAbstractNativeEventFilter {
public:
    Activation() {
        // Qt reads the pointer's buttons through XInput 2: the player's hand is heard in Qt's events.
        qApp->installEventFilter(new PlayerHand([this] { m_hold.end(); }));
    }

    void (*windowMapped)(QWidget*) = nullptr;

    // The activation is asked once the window is mapped, with the server's time of a stamp put on
    // it then: later than any focus the manager gave as it mapped the windows shown before it.
    // Only the last window asked for is activated: of several shown at once, the one shown last.
    void activateWhenMapped(xcb_connection_t* c, xcb_window_t id) {
        // The game's own later choice is no late manager.
        if (id != m_held)
            m_hold.end();
        m_stamp = atoms(c).activationStamp;
        m_activation = id;
        if (readyToActivate(c))
            stamp(c, id);
        if (unmanaged(id)) {
            // A window that never maps (minimised as it shows) keeps nobody waiting for long.
            QTimer::singleShot(1000, qApp, [this, id] {
                if (xcb_connection_t* c = connection(); c && m_activation == id && mapped(c, id))
                    stamp(c, id);
            });
        }
    }

    // Qt asks for the window instead: one shown before it is no longer the last.
    void forgetActivation() { m_activation = XCB_WINDOW_NONE; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & ~0x80) {
        case XCB_FOCUS_OUT:
            focusLeft(reinterpret_cast<const xcb_focus_out_event_t*>(event));
            break;
        case XCB_MAP_NOTIFY: {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (map->window == map->event && m_activation != XCB_WINDOW_NONE &&
                (map->window == m_activation || unmanaged(m_activation)))
                if (xcb_connection_t* c = connection(); c && readyToActivate(c))
                    stamp(c, m_activation);
            if (windowMapped && map->window == map->event)
                if (QWidget* w = QWidget::find(map->window); w && w->isWindow()) {
                    // After Qt has taken the event in: the window's state is then the mapped one.
                    QPointer<QWidget> window(w);
                    QTimer::singleShot(0, qApp, [this, window] {
                        if (window && window->isVisible())
                            windowMapped(window);
                    });
                }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->atom == m_stamp && property->window == m_activation)
                sendActivation(property->time);
            else if (property->atom == m_supported && property->window == m_root)
                m_supportedFor = nullptr; // a manager started or was replaced
            break;
        }
        default:
            break;
        }
        return false;
    }

    // Whether a window manager runs that takes activation requests. The root's list of what the
    // manager supports is read once, and again only after a manager has rewritten it: Qt watches
    // the root's properties, and this filter hears of the change.
    bool managerActivates(xcb_connection_t* c) {
        if (m_supportedFor == c)
            return m_managerActivates;
        const xcb_window_t root = rootWindow(c);
        const auto watching = xcb_get_window_attributes(c, root);
        m_supported = atoms(c).supported;
        m_root = root;
        m_managerActivates = listHolds(c, root, m_supported, atoms(c).activeWindow);
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(c, watching, nullptr), &std::free);
        if (!attributes)
            return m_managerActivates;
        if (!(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
            // Qt no longer watches the root: add the change of a property to what it selects, and
            // keep the answer only from the next reading on, once the changes are heard.
            const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
            return m_managerActivates;
        }
        m_supportedFor = c;
        return m_managerActivates;
    }

private:
    // A window no manager manages gets the keyboard once the game's windows shown before it are
    // mapped: a manager gives a window it maps the focus, and would take it from the unmanaged one.
    bool readyToActivate(xcb_connection_t* c) const {
        if (!mapped(c, m_activation))
            return false;
        if (!unmanaged(m_activation))
            return true;
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::all_of(windows.begin(), windows.end(), [c](const QWidget* w) {
            const xcb_window_t id = idOf(w);
            return !w->isVisible() || w->isMinimized() || id == XCB_WINDOW_NONE || mapped(c, id);
        });
    }

    // Appending nothing changes nothing, and tells us the server's time.
    void stamp(xcb_connection_t* c, xcb_window_t id) {
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, m_stamp, XCB_ATOM_INTEGER, 32, 0, nullptr);
        xcb_flush(c);
    }

    // As an application asks, with the time of the stamp: managers let the focus move among the
    // windows of the program that has it. A window the game has minimised or hidden meanwhile is
    // left so: activating it would bring it back (a stage that minimises its window at the first
    // click, clicked before the stamp came back).
    void sendActivation(xcb_timestamp_t time) {
        xcb_connection_t* c = connection();
        const xcb_window_t id = std::exchange(m_activation, XCB_WINDOW_NONE);
        const QWidget* window = QWidget::find(id);
        if (!c || !window || !window->isVisible() || window->isMinimized())
            return;
        if (unmanaged(id)) {
            // No manager to ask: the server gives it the keyboard. At its current time, since a
            // manager gives the window it maps the focus at a time of its own choosing, which may
            // be later than anything the game has heard of. Never from another program the player
            // went to meanwhile: no manager would stop the game taking it.
            if (anotherProgramHasTheKeyboard(c))
                return;
            if (lendsKeyboard(c)) {
                lendKeyboard(QWidget::find(id));
                return;
            }
            focusUnmanaged(c, id);
            m_held = id;
            m_hold.start();
            return;
        }
        const QWindow* focus = QGuiApplication::focusWindow();
        const xcb_window_t current = focus ? xcb_window_t(focus->winId()) : xcb_window_t(XCB_WINDOW_NONE);
        sendToRoot(c, id, atoms(c).activeWindow, {kFromApplication, time, current, 0, 0});
        xcb_flush(c);
    }

    static void focusUnmanaged(xcb_connection_t* c, xcb_window_t id) {
        const QWidget* window = QWidget::find(id);
        if (window && window->isVisible() && mapped(c, id))
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
        xcb_flush(c);
    }

    // A manager may focus a window of the game's it has just mapped some time after mapping it
    // (mutter, once the window has drawn itself): the unmanaged window the game gave the keyboard
    // takes it back, for a moment after it got it, unless the player has pressed a key or a button
    // meanwhile (the player's hand decides from then on). Another program's window, and a box of
    // the game's, keep the keyboard they got.
    void focusLeft(const xcb_focus_out_event_t* e) {
        if (e->event != m_held || e->mode != XCB_NOTIFY_MODE_NORMAL ||
            e->detail == XCB_NOTIFY_DETAIL_INFERIOR || !m_hold.held())
            return;
        const xcb_window_t id = m_held;
        // Later than a press the manager replays to the window it focuses on the click.
        QTimer::singleShot(50, qApp, [this, id] {
            xcb_connection_t* c = connection();
            if (!c || m_held != id || !m_hold.held())
                return;
            const QWidget* now = QWidget::find(inputFocus(c));
            if (now && now->window() != QWidget::find(id) && !isBox(now->window()))
                focusUnmanaged(c, id);
        });
    }

    xcb_window_t m_held = XCB_WINDOW_NONE;
    KeyboardHold m_hold;
    xcb_atom_t m_stamp = XCB_ATOM_NONE;
    xcb_window_t m_activation = XCB_WINDOW_NONE;
    // The last reading of the root's _NET_SUPPORTED, and the connection it holds for.
    xcb_connection_t* m_supportedFor = nullptr;
    bool m_managerActivates = false;
    xcb_atom_t m_supported = XCB_ATOM_NONE;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

} // namespace

void watchMapping(void (*windowMapped)(QWidget* window)) {
    if (connection())
        installedFilter<Activation>().windowMapped = windowMapped;
}

void activateOnPress(QWidget* window) {
    if (xcb_connection_t* c = connection(); c && unmanaged(idOf(window)) && lendsKeyboard(c))
        lendKeyboard(window);
    else
        window->activateWindow();
}

void activate(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = idOf(window);
    // No manager activates a window it does not manage: the game gives it the input focus itself.
    if (c && id != XCB_WINDOW_NONE && (window->windowFlags() & Qt::X11BypassWindowManagerHint)) {
        installedFilter<Activation>().activateWhenMapped(c, id);
        return;
    }
    // Qt asks as each window is mapped, with the time of the last event it has read. Where a manager
    // focuses a new window itself (xfwm4 an ordinary one, not a tool window) and Qt has not yet
    // read past that, the server ignores the older focus asked for next, and the first of two
    // windows shown together keeps the keyboard. While the game has the focus, it asks itself, for
    // the last window shown, with a later time.
    if (!c || id == XCB_WINDOW_NONE || !QGuiApplication::focusWindow() ||
        !installedFilter<Activation>().managerActivates(c)) {
        if (c)
            installedFilter<Activation>().forgetActivation();
        window->activateWindow();
        return;
    }
    installedFilter<Activation>().activateWhenMapped(c, id);
}

} // namespace ui::x11

#endif
