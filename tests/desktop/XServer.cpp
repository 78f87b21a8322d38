/*
 * Gives the test its own X connection beside the game's, to read what the window manager did and
 * to act as a task bar or panel would. Each query sends a request and waits for its reply, which
 * the Reply wrapper frees. A failed request gives back an empty list, a null point or rect, or 0
 * rather than an error. The other methods use m_c without checking it, so callers check
 * connected() first. The event counters work as a pair: watch() selects a window's events and
 * clears its counts, and each count call first drains the events queued since then.
 */
#include "XServer.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb hands replies back in malloc'd memory, so they are released with free; a failed request
// gives a null pointer, which every caller tests before reading.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}

} // namespace

XServer::XServer() {
    int screen = 0;
    // A null display name makes xcb use the DISPLAY environment variable; the root window and
    // screen size come from the first screen listed in the setup.
    m_c = xcb_connect(nullptr, &screen);
    // xcb_connect returns a connection object even when it fails, and that object must still be
    // disconnected; leaving m_c null is what makes connected() false.
    if (xcb_connection_has_error(m_c)) {
        xcb_disconnect(m_c);
        m_c = nullptr;
        return;
    }
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    m_root = s->root;
    m_screen = QSize(s->width_in_pixels, s->height_in_pixels);
}

XServer::~XServer() {
    if (m_c)
        xcb_disconnect(m_c);
}

xcb_atom_t XServer::atom(const char* name) {
    // only_if_exists is false, so a name the server has never seen is created rather than reported
    // missing; XCB_ATOM_NONE comes back only when the request itself fails.
    auto r = reply(xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, false, std::strlen(name), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// longs counts 32-bit units, so the default of 1024 reads at most 4096 bytes and cuts off anything
// longer. A missing property, a type mismatch or an 8- or 16-bit format all give an empty list.
QList<quint32> XServer::property(xcb_window_t window, const char* name, xcb_atom_t type, quint32 longs) {
    QList<quint32> values;
    auto r = reply(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, false, window, atom(name), type, 0, longs), nullptr));
    if (!r || r->format != 32)
        return values;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(r.get()));
    // The value length is in bytes: for example, a 16-byte value yields 4 entries.
    const int count = xcb_get_property_value_length(r.get()) / 4;
    for (int i = 0; i < count; ++i)
        values << data[i];
    return values;
}

QStringList XServer::atomNames(const QList<quint32>& atoms) {
    QStringList names;
    for (quint32 a : atoms) {
        // An atom whose name cannot be looked up is skipped, so the list of names can be shorter
        // than the list of atoms.
        auto r = reply(xcb_get_atom_name_reply(m_c, xcb_get_atom_name(m_c, a), nullptr));
        if (r)
            names << QString::fromLatin1(xcb_get_atom_name_name(r.get()),
                                         xcb_get_atom_name_name_length(r.get()));
    }
    return names;
}

// The manager writes its check window's id on the root and again on that window itself; both must
// agree before the manager counts as alive.
bool XServer::managerRunning() {
    const QList<quint32> check = property(m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (check.isEmpty())
        return false;
    // A manager that died leaves the root's property naming a window that is gone.
    const QList<quint32> self = property(check[0], "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    return !self.isEmpty() && self[0] == check[0];
}

QString XServer::managerName() {
    const QList<quint32> check = property(m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (check.isEmpty())
        return {};
    // The read allows 64 longs, so a name longer than 256 bytes is cut off. A name stored as any
    // type other than UTF8_STRING reads as empty.
    auto r = reply(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, false, check[0], atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 64),
        nullptr));
    if (!r)
        return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r.get())),
                             xcb_get_property_value_length(r.get()));
}

bool XServer::viewable(xcb_window_t window) {
    auto r = reply(xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, window), nullptr));
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

QPoint XServer::clientPosition(xcb_window_t window) {
    auto r = reply(
        xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr));
    return r ? QPoint(r->dst_x, r->dst_y) : QPoint();
}

QSize XServer::clientSize(xcb_window_t window) {
    auto r = reply(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr));
    return r ? QSize(r->width, r->height) : QSize();
}

// The extents are ordered left, right, top, bottom. For example, a client at 100,50 of size
// 400x300 with extents 2,2,30,2 gives a frame at 98,20 of size 404x332.
QRect XServer::frameRect(xcb_window_t window) {
    const QRect client(clientPosition(window), clientSize(window));
    const QList<quint32> e = property(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (e.size() != 4)
        return client;
    return client.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
}

int XServer::wmState(xcb_window_t window) {
    // WM_STATE carries the state and an icon window, two longs, under its own type atom; only the
    // first long is returned.
    const QList<quint32> state = property(window, "WM_STATE", atom("WM_STATE"), 2);
    return state.isEmpty() ? -1 : int(state[0]);
}

QStringList XServer::netWmState(xcb_window_t window) {
    return atomNames(property(window, "_NET_WM_STATE", XCB_ATOM_ATOM));
}

QStringList XServer::allowedActions(xcb_window_t window) {
    return atomNames(property(window, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM));
}

QList<quint32> XServer::motifHints(xcb_window_t window) {
    return property(window, "_MOTIF_WM_HINTS", atom("_MOTIF_WM_HINTS"), 5);
}

xcb_window_t XServer::activeWindow() {
    const QList<quint32> active = property(m_root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return active.isEmpty() ? 0 : active[0];
}

// The icon is read up to 1<<20 longs. Any pixel whose alpha byte is nonzero shows something, and
// an empty property skips the loop and counts as nothing shown.
bool XServer::iconShowsNothing(xcb_window_t window) {
    const QList<quint32> icon = property(window, "_NET_WM_ICON", XCB_ATOM_CARDINAL, 1 << 20);
    // Width, height, then the pixels (ARGB), icon after icon.
    for (qsizetype i = 0; i + 2 <= icon.size();) {
        const qsizetype pixels = qsizetype(icon[i]) * icon[i + 1];
        for (qsizetype p = i + 2; p < i + 2 + pixels && p < icon.size(); ++p)
            if (icon[p] >> 24)
                return false;
        // The walk moves on to the next icon past the size pair and the pixels: a 16x16 icon takes
        // 2+256 longs, so the next starts 258 further on. A width or height of 0 advances by 2
        // only.
        i += 2 + pixels;
    }
    return true;
}

QList<xcb_window_t> XServer::stacking() {
    QList<xcb_window_t> windows;
    for (quint32 w : property(m_root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW))
        windows << w;
    return windows;
}

xcb_window_t XServer::inputFocus() {
    auto r = reply(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    return r ? r->focus : 0;
}

bool XServer::overrideRedirect(xcb_window_t window) {
    auto r = reply(xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, window), nullptr));
    return r && r->override_redirect;
}

bool XServer::stackedAbove(xcb_window_t window, xcb_window_t other) {
    // The child of the root that holds each window: the manager's frame, or the window itself.
    auto topLevel = [this](xcb_window_t w) {
        for (;;) {
            auto r = reply(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr));
            if (!r || r->parent == m_root || r->parent == XCB_WINDOW_NONE)
                return w;
            w = r->parent;
        }
    };
    const xcb_window_t a = topLevel(window), b = topLevel(other);
    auto r = reply(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr));
    if (!r)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(r.get()); // bottom to top
    const int count = xcb_query_tree_children_length(r.get());
    int ia = -1, ib = -1;
    for (int i = 0; i < count; ++i) {
        if (children[i] == a)
            ia = i;
        if (children[i] == b)
            ib = i;
    }
    // A window that is not found under the root is never above anything. A higher index in the
    // root's child list means it is stacked higher.
    return ia >= 0 && ib >= 0 && ia > ib;
}

xcb_window_t XServer::openOtherProgramWindow(const QRect& rect) {
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    const xcb_window_t w = xcb_generate_id(m_c);
    // A white background makes the server paint the window, so it shows on screen.
    const quint32 values[] = {s->white_pixel};
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, m_root, rect.x(), rect.y(), rect.width(), rect.height(),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, XCB_CW_BACK_PIXEL, values);
    const char name[] = "another program";
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof(name) - 1,
                        name);
    // Placed where the program asks, as a program that remembers its place asks.
    const quint32 hints[18] = {1 | 2 | 4 | 8, quint32(rect.x()), quint32(rect.y()), quint32(rect.width()),
                               quint32(rect.height())};
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        18, hints);
    xcb_map_window(m_c, w);
    xcb_flush(m_c);
    return w;
}

xcb_window_t XServer::windowOfProcess(qint64 pid) {
    // The children of the root, and theirs: a manager's frame holds the program's window.
    auto children = [this](xcb_window_t parent) {
        QList<xcb_window_t> list;
        auto r = reply(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, parent), nullptr));
        if (r)
            for (int i = 0; i < xcb_query_tree_children_length(r.get()); ++i)
                list << xcb_query_tree_children(r.get())[i];
        return list;
    };
    for (xcb_window_t top : children(m_root)) {
        // A frame's children are checked before the frame itself, so the program's own window wins
        // when both carry the pid.
        const QList<xcb_window_t> windows = children(top) << top;
        for (xcb_window_t w : windows)
            if (property(w, "_NET_WM_PID", XCB_ATOM_CARDINAL).value(0) == quint64(pid))
                return w;
    }
    return 0;
}

QRect XServer::workArea() {
    const QList<quint32> area = property(m_root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    // The first four values are desktop 0's x, y, width and height; when there are fewer, the
    // whole screen stands in.
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect(QPoint(), m_screen);
}

QSize XServer::screenSize() const {
    return m_screen;
}

void XServer::activateFromTaskBar(xcb_window_t window) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = atom("_NET_ACTIVE_WINDOW");
    e.data.data32[0] = 2; // from a pager or task bar
    e.data.data32[1] = XCB_CURRENT_TIME;
    // EWMH client messages for the manager go to the root with these two masks; with any other
    // mask the manager would not receive the request.
    xcb_send_event(m_c, false, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(m_c);
}

xcb_atom_t XServer::mark(xcb_window_t window) {
    // Replace mode rewrites the value each call, so every call produces a fresh PropertyNotify,
    // and the flush sends it now.
    const xcb_atom_t marker = atom("_RUVO_TEST_MARK");
    const quint32 value = 1;
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, marker, XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(m_c);
    return marker;
}

void XServer::addTopPanel(int height) {
    // Only one panel is made per XServer; later calls are ignored, even with a different height.
    if (m_panel)
        return;
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    m_panel = xcb_generate_id(m_c);
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_panel, m_root, 0, 0, s->width_in_pixels, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, 0, nullptr);
    const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_panel, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                        1, &dock);
    // The layout is left, right, top, bottom, then start/end pairs; indices 8 and 9 hold the top
    // strut's span, for example 0..1919 on a 1920-pixel screen. _NET_WM_STRUT reuses the first
    // four values.
    const quint32 strut[12] = {0, 0, quint32(height), 0, 0, 0, 0, 0, 0, quint32(s->width_in_pixels) - 1,
                               0, 0};
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_panel, atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                        32, 12, strut);
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_panel, atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                        strut);
    xcb_map_window(m_c, m_panel);
    xcb_flush(m_c);
}

void XServer::watch(xcb_window_t window) {
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    // This replaces this connection's event mask on the window: structure events report unmaps,
    // and property events report WM_STATE writes.
    xcb_change_window_attributes(m_c, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_c);
    m_watched << window;
    // Clearing both lists starts the counts again from zero.
    m_unmapped.removeAll(window);
    m_stateWritten.removeAll(window);
}

int XServer::wmStateWrites(xcb_window_t window) {
    readEvents();
    return int(m_stateWritten.count(window));
}

int XServer::unmapsSeen(xcb_window_t window) {
    readEvents();
    return int(m_unmapped.count(window));
}

void XServer::readEvents() {
    const xcb_atom_t wmState = atom("WM_STATE");
    // Polling never blocks, so only events that have already arrived are counted; anything still
    // in flight shows up at a later call.
    while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
        // Masking 0x80 clears the bit that marks a SendEvent delivery, so events sent by another
        // client are counted too.
        if ((e->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(e);
            if (property->atom == wmState && m_watched.contains(property->window))
                m_stateWritten << property->window;
        }
        if ((e->response_type & ~0x80) == XCB_UNMAP_NOTIFY) {
            const auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(e);
            if (m_watched.contains(unmap->window))
                m_unmapped << unmap->window;
        }
        // Every polled event is malloc'd and freed here, whether or not it was counted.
        std::free(e);
    }
}
