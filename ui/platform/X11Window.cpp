#include "ui/platform/X11Window.h"

#include "ui/platform/DevicePixels.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(RUVO_HAVE_XCB) && QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui::x11 {

namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The atoms the game uses, interned together once for each connection: one round trip to the
// server instead of one with every request.
struct Atoms {
    xcb_atom_t activationStamp = XCB_ATOM_NONE; // _RUVO_ACTIVATION
    xcb_atom_t wmState = XCB_ATOM_NONE;         // WM_STATE
    xcb_atom_t motifHints = XCB_ATOM_NONE;      // _MOTIF_WM_HINTS
    xcb_atom_t activeWindow = XCB_ATOM_NONE;    // _NET_ACTIVE_WINDOW
    xcb_atom_t supported = XCB_ATOM_NONE;       // _NET_SUPPORTED
    xcb_atom_t moveResize = XCB_ATOM_NONE;      // _NET_MOVERESIZE_WINDOW
    xcb_atom_t netWmState = XCB_ATOM_NONE;      // _NET_WM_STATE
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;     // _NET_WM_STATE_SKIP_TASKBAR
};

const Atoms& atoms(xcb_connection_t* c) {
    static xcb_connection_t* internedFor = nullptr;
    static Atoms interned;
    if (c == internedFor)
        return interned;
    const std::array<std::pair<const char*, xcb_atom_t Atoms::*>, 8> names{{
        {"_RUVO_ACTIVATION", &Atoms::activationStamp},
        {"WM_STATE", &Atoms::wmState},
        {"_MOTIF_WM_HINTS", &Atoms::motifHints},
        {"_NET_ACTIVE_WINDOW", &Atoms::activeWindow},
        {"_NET_SUPPORTED", &Atoms::supported},
        {"_NET_MOVERESIZE_WINDOW", &Atoms::moveResize},
        {"_NET_WM_STATE", &Atoms::netWmState},
        {"_NET_WM_STATE_SKIP_TASKBAR", &Atoms::skipTaskbar},
    }};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies;
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(c, false, std::strlen(names[i].first), names[i].first);
    interned = {};
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(c, cookies[i], nullptr), &std::free);
        interned.*names[i].second = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    internedFor = c;
    return interned;
}

// EWMH source indication: the request comes from a normal application.
constexpr uint32_t kFromApplication = 1;

// The window's X id, without making one for a window that has none yet.
xcb_window_t idOf(const QWidget* window) {
    return window && window->isWindow() && window->internalWinId() ? xcb_window_t(window->internalWinId())
                                                                   : xcb_window_t(XCB_WINDOW_NONE);
}

bool mapped(xcb_connection_t* c, xcb_window_t id) {
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void sendToRoot(xcb_connection_t* c, xcb_window_t id, xcb_atom_t type, std::array<uint32_t, 5> data) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = id;
    e.type = type;
    for (std::size_t i = 0; i < data.size(); ++i)
        e.data.data32[i] = data[i];
    xcb_send_event(c, false, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
}

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// The first `longs` 32-bit units of a window's property of the given type (null when unreadable).
PropertyReply readProperty(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property, xcb_atom_t type,
                           uint32_t longs) {
    return {xcb_get_property_reply(c, xcb_get_property(c, false, id, property, type, 0, longs), nullptr),
            &std::free};
}

// Whether the window's atom-list property (_NET_WM_STATE, _NET_SUPPORTED) holds the atom.
bool listHolds(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property, xcb_atom_t wanted) {
    const PropertyReply reply = readProperty(c, id, property, XCB_ATOM_ATOM, 1024);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
using MotifHints = std::array<uint32_t, 5>;
constexpr uint32_t kMotifFunctions = 1; // the functions field counts
constexpr uint32_t kMotifMinimise = 8;  // MWM_FUNC_MINIMIZE

bool readMotifHints(xcb_connection_t* c, xcb_window_t id, xcb_atom_t hintsAtom, MotifHints* hints) {
    const PropertyReply reply = readProperty(c, id, hintsAtom, hintsAtom, 5);
    if (!reply || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < int(sizeof(uint32_t)) * 3)
        return false;
    *hints = {};
    const int count = std::min<int>(xcb_get_property_value_length(reply.get()) / int(sizeof(uint32_t)), 5);
    std::memcpy(hints->data(), xcb_get_property_value(reply.get()), count * sizeof(uint32_t));
    return true;
}

// A grant of the minimise function that ends when the manager has answered the request.
struct Grant {
    xcb_window_t window;
    MotifHints before;
    QTimer* fallback;
    std::vector<std::function<void()>> then;
};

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

class Events : public QAbstractNativeEventFilter {
public:
    static Events& instance() {
        static Events* events = [] {
            auto* e = new Events;
            qApp->installNativeEventFilter(e);
            // Qt reads the pointer's buttons through XInput 2: the player's hand is heard in Qt's events.
            qApp->installEventFilter(new PlayerHand([e] { e->m_held = XCB_WINDOW_NONE; }));
            return e;
        }();
        return *events;
    }

    void (*windowMapped)(QWidget*) = nullptr;

    // The activation is asked once the window is mapped, with the server's time of a stamp put on
    // it then: later than any focus the manager gave as it mapped the windows shown before it.
    // Only the last window asked for is activated: of several shown at once, the one shown last.
    void activateWhenMapped(xcb_connection_t* c, xcb_window_t id) {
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

    void grant(xcb_connection_t* c, xcb_window_t id, const MotifHints& before) {
        end(id); // one grant a window at a time
        auto* fallback = new QTimer(qApp);
        fallback->setSingleShot(true);
        // A manager that ignores the request never answers: the hints come back all the same.
        fallback->setInterval(5000);
        QObject::connect(fallback, &QTimer::timeout, qApp, [this, id] { end(id); });
        fallback->start();
        m_grants.push_back({id, before, fallback, {}});
        m_wmState = atoms(c).wmState;
    }

    bool whenAnswered(xcb_window_t id, std::function<void()> then) {
        for (Grant& g : m_grants)
            if (g.window == id) {
                g.then.push_back(std::move(then));
                return true;
            }
        return false;
    }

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
            // The manager has handled the request once it calls the window iconic. (It writes
            // WM_STATE at other times too, and _NET_WM_STATE changes with the focus.)
            if (property->atom == m_wmState && pending(property->window) && iconic(property->window))
                end(property->window);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    static bool unmanaged(xcb_window_t id) {
        const QWidget* w = QWidget::find(id);
        return w && (w->windowFlags() & Qt::X11BypassWindowManagerHint);
    }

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

    bool pending(xcb_window_t id) const {
        return std::any_of(m_grants.begin(), m_grants.end(), [id](const Grant& g) { return g.window == id; });
    }

    bool iconic(xcb_window_t id) const {
        xcb_connection_t* c = connection();
        if (!c)
            return false;
        const PropertyReply reply = readProperty(c, id, m_wmState, m_wmState, 2);
        constexpr uint32_t kIconicState = 3;
        return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4 &&
               *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == kIconicState;
    }

    // The manager has seen the request (it answered, or gave up): the hints are as before.
    void end(xcb_window_t id) {
        for (auto it = m_grants.begin(); it != m_grants.end(); ++it) {
            if (it->window != id)
                continue;
            if (xcb_connection_t* c = connection()) {
                const xcb_atom_t hints = atoms(c).motifHints;
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, 5, it->before.data());
                xcb_flush(c);
            }
            it->fallback->deleteLater();
            // After Qt has taken in the event that ended it.
            for (auto& then : it->then)
                QTimer::singleShot(0, qApp, std::move(then));
            m_grants.erase(it);
            return;
        }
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
            // be later than anything the game has heard of.
            focusUnmanaged(c, id);
            m_held = id;
            m_holdUntil = QDeadlineTimer(kHoldMs);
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
    // meanwhile (the player's hand decides from then on). Another program's window keeps the
    // keyboard it got.
    void focusLeft(const xcb_focus_out_event_t* e) {
        if (e->event != m_held || e->mode != XCB_NOTIFY_MODE_NORMAL ||
            e->detail == XCB_NOTIFY_DETAIL_INFERIOR || m_holdUntil.hasExpired())
            return;
        const xcb_window_t id = m_held;
        // Later than a press the manager replays to the window it focuses on the click.
        QTimer::singleShot(50, qApp, [this, id] {
            xcb_connection_t* c = connection();
            if (!c || m_held != id || m_holdUntil.hasExpired())
                return;
            std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
                xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
            const QWidget* now = focus ? QWidget::find(focus->focus) : nullptr;
            if (now && now->window() != QWidget::find(id))
                focusUnmanaged(c, id);
        });
    }

    static constexpr int kHoldMs = 1500;
    xcb_window_t m_held = XCB_WINDOW_NONE;
    QDeadlineTimer m_holdUntil;
    std::vector<Grant> m_grants;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    xcb_atom_t m_stamp = XCB_ATOM_NONE;
    xcb_window_t m_activation = XCB_WINDOW_NONE;
};

// Whether a window manager runs that takes activation requests.
bool managerActivates(xcb_connection_t* c) {
    return listHolds(c, rootWindow(c), atoms(c).supported, atoms(c).activeWindow);
}

} // namespace

bool active() {
    return connection() != nullptr;
}

bool clientPosition(QWidget* window, QPoint* clientPixel) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = idOf(window);
    if (!c || id == XCB_WINDOW_NONE || !mapped(c, id))
        return false;
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootWindow(c), 0, 0), nullptr),
        &std::free);
    if (!at)
        return false;
    *clientPixel = toLogicalPixels(window->screen(), QPoint(at->dst_x, at->dst_y));
    return true;
}

void requestClientPosition(QWidget* window, QPoint clientPixel) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = idOf(window);
    if (!c || id == XCB_WINDOW_NONE || !mapped(c, id))
        return;
    const xcb_atom_t moveResize = atoms(c).moveResize;
    if (moveResize == XCB_ATOM_NONE)
        return;
    // Static gravity: x and y are the client area's own corner, whatever frame the manager draws.
    constexpr uint32_t kStaticGravity = 10;
    constexpr uint32_t kXAndY = (1u << 8) | (1u << 9);
    constexpr int kSourceShift = 12; // the source indication's place among the flags
    const QPoint device = toDevicePixels(window->screen(), clientPixel);
    sendToRoot(c, id, moveResize,
               {kStaticGravity | kXAndY | (kFromApplication << kSourceShift), uint32_t(device.x()),
                uint32_t(device.y()), 0, 0});
    xcb_flush(c);
}

void allowMinimiseOnce(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = idOf(window);
    if (!c || id == XCB_WINDOW_NONE)
        return;
    const xcb_atom_t hintsAtom = atoms(c).motifHints;
    MotifHints before;
    if (hintsAtom == XCB_ATOM_NONE || !readMotifHints(c, id, hintsAtom, &before))
        return; // no hints: every function is allowed
    if (!(before[0] & kMotifFunctions) || (before[1] & kMotifMinimise))
        return;
    MotifHints granted = before;
    granted[1] |= kMotifMinimise; // the function only: the decorations, and so the boxes, stay
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, 5, granted.data());
    xcb_flush(c);
    Events::instance().grant(c, id, before);
}

bool afterMinimiseAnswered(QWidget* window, std::function<void()> then) {
    const xcb_window_t id = idOf(window);
    return connection() && id != XCB_WINDOW_NONE && Events::instance().whenAnswered(id, std::move(then));
}

void watchMapping(void (*windowMapped)(QWidget* window)) {
    if (connection())
        Events::instance().windowMapped = windowMapped;
}

void keepOutOfTaskbar(QWidget* window) {
    xcb_connection_t* c = connection();
    if (!c || !window || !window->isWindow())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t states = atoms(c).netWmState;
    const xcb_atom_t skip = atoms(c).skipTaskbar;
    if (states == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    if (!window->isVisible()) {
        // Unmapped: the state is a property the window manager reads when the window is mapped.
        if (!listHolds(c, id, states, skip))
            xcb_change_property(c, XCB_PROP_MODE_APPEND, id, states, XCB_ATOM_ATOM, 32, 1, &skip);
    } else {
        // Mapped: ask the window manager (add the state, from a normal application).
        constexpr uint32_t kAdd = 1;
        sendToRoot(c, id, states, {kAdd, skip, 0, kFromApplication, 0});
    }
    xcb_flush(c);
}

void activate(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = idOf(window);
    // No manager activates a window it does not manage: the game gives it the input focus itself.
    if (c && id != XCB_WINDOW_NONE && (window->windowFlags() & Qt::X11BypassWindowManagerHint)) {
        Events::instance().activateWhenMapped(c, id);
        return;
    }
    // Qt asks as each window is mapped, with the time of the last event it has read. Where a manager
    // focuses a new window itself (xfwm4 an ordinary one, not a tool window) and Qt has not yet
    // read past that, the server ignores the older focus asked for next, and the first of two
    // windows shown together keeps the keyboard. While the game has the focus, it asks itself, for
    // the last window shown, with a later time.
    if (!c || id == XCB_WINDOW_NONE || !QGuiApplication::focusWindow() || !managerActivates(c)) {
        if (c)
            Events::instance().forgetActivation();
        window->activateWindow();
        return;
    }
    Events::instance().activateWhenMapped(c, id);
}

} // namespace ui::x11

#else

namespace ui::x11 {

bool active() {
    return false;
}
bool clientPosition(QWidget*, QPoint*) {
    return false;
}
void requestClientPosition(QWidget*, QPoint) {}
void allowMinimiseOnce(QWidget*) {}
bool afterMinimiseAnswered(QWidget*, std::function<void()>) {
    return false;
}
void watchMapping(void (*)(QWidget*)) {}
void keepOutOfTaskbar(QWidget*) {}
void activate(QWidget* window) {
    window->activateWindow();
}

} // namespace ui::x11

#endif
