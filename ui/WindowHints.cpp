/*
 * On X11 builds, asks for _NET_WM_STATE_SKIP_TASKBAR with raw XCB calls on Qt's own connection; on
 * other builds keepOutOfTaskbar is empty. An unmapped window gets the atom appended to its own
 * _NET_WM_STATE property, once only. A mapped window needs a client message to the root window
 * instead. Each request is flushed so that it reaches the server without waiting for Qt's next
 * flush.
 */
#include "ui/WindowHints.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(RUVO_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace ui {

namespace {

xcb_connection_t* connection() {
    // This is null when there is no application or Qt runs on another platform, and
    // keepOutOfTaskbar then does nothing.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // With only_if_exists false the server creates an unknown atom, so XCB_ATOM_NONE here means
    // the reply failed.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, false, std::strlen(name), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool hasState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t states, xcb_atom_t wanted) {
    // Reads up to 64 atoms of the property; states beyond those are not checked.
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, false, window, states, XCB_ATOM_ATOM, 0, 64);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    // A missing property comes back with format 0 and counts as not having the state.
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, and dividing by the atom size gives the number of atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i)
        if (atoms[i] == wanted)
            return true;
    return false;
}

} // namespace

void keepOutOfTaskbar(QWidget* window) {
    xcb_connection_t* c = connection();
    if (!c || !window || !window->isWindow())
        return;
    // winId() creates the native window if it has none yet, so the property can be set before the
    // first show.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t states = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (states == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    if (!window->isVisible()) {
        // Unmapped: the state is a property the window manager reads when the window is mapped.
        if (!hasState(c, id, states, skip))
            xcb_change_property(c, XCB_PROP_MODE_APPEND, id, states, XCB_ATOM_ATOM, 32, 1, &skip);
    } else {
        // Mapped: ask the window manager.
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = id;
        e.type = states;
        e.data.data32[0] = 1; // _NET_WM_STATE_ADD
        e.data.data32[1] = skip;
        e.data.data32[3] = 1; // from a normal application
        // The state change goes to the first screen's root with the substructure masks, as EWMH
        // asks of clients.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_send_event(c, false, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
    }
    xcb_flush(c);
}

} // namespace ui

#else

namespace ui {

void keepOutOfTaskbar(QWidget*) {}

} // namespace ui

#endif
