/*
 * Gives the platform files shared access to the X11 connection Qt opened, and small blocking
 * queries on it about windows, properties, focus and the running manager. Each query sends its
 * request, waits for the reply and frees it with std::free through a unique_ptr; an unreadable
 * reply reads as none, false or empty. Atoms are interned once and cached for the connection they
 * were made on. KeyboardHold marks, on the game's clock, the moment after the game gives an
 * unmanaged window the keyboard.
 */
#include <QGuiApplication>

#if defined(RUVO_HAVE_XCB) && QT_CONFIG(xcb)
#include "ui/platform/X11Connection.h"

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <utility>

namespace ui::x11 {

xcb_connection_t* connection() {
    // qGuiApp is null before the application exists, and the native interface is null on a
    // platform other than xcb; either gives a null connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    // The root of the setup's first screen.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

const Atoms& atoms(xcb_connection_t* c) {
    // The cache holds the atoms of one connection only: asking with another re-interns all of them
    // and overwrites it.
    static xcb_connection_t* internedFor = nullptr;
    static Atoms interned;
    if (c == internedFor)
        return interned;
    const std::array<std::pair<const char*, xcb_atom_t Atoms::*>, 11> names{{
        {"_RUVO_ACTIVATION", &Atoms::activationStamp},
        {"WM_STATE", &Atoms::wmState},
        {"_MOTIF_WM_HINTS", &Atoms::motifHints},
        {"_NET_ACTIVE_WINDOW", &Atoms::activeWindow},
        {"_NET_SUPPORTED", &Atoms::supported},
        {"_NET_MOVERESIZE_WINDOW", &Atoms::moveResize},
        {"_NET_WM_STATE", &Atoms::netWmState},
        {"_NET_WM_STATE_SKIP_TASKBAR", &Atoms::skipTaskbar},
        {"_NET_SUPPORTING_WM_CHECK", &Atoms::wmCheck},
        {"_NET_WM_NAME", &Atoms::wmName},
        {"UTF8_STRING", &Atoms::utf8String},
    }};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies;
    // All requests go out before any reply is awaited, so the eleven names cost one round trip.
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(c, false, std::strlen(names[i].first), names[i].first);
    interned = {};
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(c, cookies[i], nullptr), &std::free);
        // only_if_exists is false, so the server makes a missing name; a failed reply leaves that
        // atom XCB_ATOM_NONE.
        interned.*names[i].second = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    internedFor = c;
    return interned;
}

xcb_window_t idOf(const QWidget* window) {
    // internalWinId is zero for a window not created yet, where winId would create one.
    return window && window->isWindow() && window->internalWinId() ? xcb_window_t(window->internalWinId())
                                                                   : xcb_window_t(XCB_WINDOW_NONE);
}

bool mapped(xcb_connection_t* c, xcb_window_t id) {
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
    // Viewable needs the window and all its ancestors mapped; a failed reply reads as unmapped.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool unmanaged(xcb_window_t id) {
    const QWidget* w = QWidget::find(id);
    // An id of another program's window finds no widget and counts as managed.
    return w && (w->windowFlags() & Qt::X11BypassWindowManagerHint);
}

xcb_window_t inputFocus(xcb_connection_t* c) {
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    return focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
}

namespace {

// The window the running manager names itself on (none where no manager runs).
xcb_window_t managerCheckWindow(xcb_connection_t* c) {
    // One 32-bit unit is enough: the property holds a single window id.
    const PropertyReply check = readProperty(c, rootWindow(c), atoms(c).wmCheck, XCB_ATOM_WINDOW, 1);
    if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
}

// Whether the window is the manager's own: the server hands each program its window ids from a
// range of its own, so the manager's windows share the range of the window it names itself on.
bool ownedByManager(xcb_connection_t* c, xcb_window_t id) {
    const xcb_window_t manager = managerCheckWindow(c);
    // The bits outside the mask name the client. Example: a mask of 0x001FFFFF leaves 0xFFE00000,
    // equal for every window one client made.
    const uint32_t range = ~xcb_get_setup(c)->resource_id_mask;
    return manager != XCB_WINDOW_NONE && (id & range) == (manager & range);
}

} // namespace

bool anotherProgramHasTheKeyboard(xcb_connection_t* c) {
    const xcb_window_t focus = inputFocus(c);
    // The focus value PointerRoot.
    constexpr xcb_window_t kPointerRoot = 1;
    // A manager keeps the focus on a window of its own while no window is active (KWin while it
    // maps a stage as the main window hides): that is no program the player went to.
    return focus != XCB_WINDOW_NONE && focus != kPointerRoot && focus != rootWindow(c) &&
           !QWidget::find(focus) && !ownedByManager(c, focus);
}

QByteArray managerName(xcb_connection_t* c) {
    const xcb_window_t manager = managerCheckWindow(c);
    if (manager == XCB_WINDOW_NONE)
        return {};
    const Atoms& a = atoms(c);
    // At most 64 units, 256 bytes, of the name are read.
    const PropertyReply name = readProperty(c, manager, a.wmName, a.utf8String, 64);
    if (!name || name->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                      xcb_get_property_value_length(name.get()));
}

bool isBox(const QWidget* window) {
    return window->windowType() == Qt::Dialog || window->isModal();
}

void KeyboardHold::start() {
    // A timer of the clock that runs now: a test's clock may have been replaced since the last.
    m_timer = clock().createTimer();
    m_timer->onTimeout = [this] { end(); };
    m_timer->start(kMs);
    m_held = true;
}

void KeyboardHold::end() {
    m_held = false;
    // end before any start finds no timer and only clears the flag.
    if (m_timer)
        m_timer->stop();
}

void sendToRoot(xcb_connection_t* c, xcb_window_t id, xcb_atom_t type, std::array<uint32_t, 5> data) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = id;
    e.type = type;
    for (std::size_t i = 0; i < data.size(); ++i)
        e.data.data32[i] = data[i];
    // Sent to the root with the substructure masks, where a manager listens for such requests.
    xcb_send_event(c, false, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
}

PropertyReply readProperty(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property, xcb_atom_t type,
                           uint32_t longs) {
    return {xcb_get_property_reply(c, xcb_get_property(c, false, id, property, type, 0, longs), nullptr),
            &std::free};
}

bool listHolds(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property, xcb_atom_t wanted) {
    // At most 1024 atoms are read; a longer list is searched only that far.
    const PropertyReply reply = readProperty(c, id, property, XCB_ATOM_ATOM, 1024);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length counts bytes, divided here into atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

} // namespace ui::x11

#endif
