#include "ui/platform/X11Window.h"

#include "ui/platform/DevicePixels.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(RUVO_HAVE_XCB) && QT_CONFIG(xcb)
#include "ui/platform/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace ui::x11 {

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

void keepOutOfTaskbar(QWidget* window) {
    xcb_connection_t* c = connection();
    if (!c || !window || !window->isWindow())
        return;
    // A window Qt has not made yet holds no state: Qt writes one only as it shows the window.
    const bool made = window->internalWinId() != 0;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t states = atoms(c).netWmState;
    const xcb_atom_t skip = atoms(c).skipTaskbar;
    if (states == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    if (!window->isVisible()) {
        // Unmapped: the state is a property the window manager reads when the window is mapped.
        if (!made || !listHolds(c, id, states, skip))
            xcb_change_property(c, XCB_PROP_MODE_APPEND, id, states, XCB_ATOM_ATOM, 32, 1, &skip);
    } else {
        // Mapped: ask the window manager (add the state, from a normal application).
        constexpr uint32_t kAdd = 1;
        sendToRoot(c, id, states, {kAdd, skip, 0, kFromApplication, 0});
    }
    xcb_flush(c);
}

namespace {

// The child of the root that holds the window: the manager's frame, or the window itself.
xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t id) {
    for (;;) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return id;
        id = tree->parent;
    }
}

bool stackedAbove(xcb_connection_t* c, xcb_window_t id, xcb_window_t other) {
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, rootWindow(c)), nullptr), &std::free);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get()); // bottom to top
    const xcb_window_t* end = children + xcb_query_tree_children_length(tree.get());
    return std::find(children, end, other) < std::find(children, end, id);
}

// The unmanaged windows kept from covering what they should not: beneath every window while the
// game is not in front, or beneath a box of the game's while it has the keyboard. A window the
// manager stacks over what it should not cover all the same is taken off the screen meanwhile.
class Beneath : public QAbstractNativeEventFilter {
public:
    // `box` is the top-level X window of the box to stay under, or none for every window.
    void keep(xcb_connection_t* c, xcb_window_t id, bool kept, xcb_window_t box) {
        const auto it =
            std::find_if(m_windows.begin(), m_windows.end(), [id](const Kept& k) { return k.id == id; });
        if (!kept) {
            if (it != m_windows.end()) {
                if (it->withdrawn)
                    xcb_map_window(c, id);
                m_windows.erase(it);
            }
        } else if (it == m_windows.end()) {
            m_windows.push_back({id, box, false});
            if (box == XCB_WINDOW_NONE) {
                const uint32_t below = XCB_STACK_MODE_BELOW;
                xcb_configure_window(c, id, XCB_CONFIG_WINDOW_STACK_MODE, &below);
            } else if (stackedAbove(c, id, box)) {
                withdraw(c, m_windows.back());
            }
        }
        xcb_flush(c);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || m_windows.empty())
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & ~0x80) {
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (configure->event != configure->window || configure->above_sibling == XCB_WINDOW_NONE)
                break;
            xcb_connection_t* c = connection();
            for (Kept& k : m_windows) {
                if (!c || k.id != configure->window || k.withdrawn)
                    continue;
                // The game is inactive for a moment too as one of its windows hides and the next
                // is not focused yet: the window may then be the one about to get the keyboard.
                if (k.box != XCB_WINDOW_NONE ? stackedAbove(c, k.id, k.box) : anotherProgramHasTheKeyboard(c))
                    withdraw(c, k);
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t id = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
            m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(),
                                           [id](const Kept& k) { return k.id == id; }),
                            m_windows.end());
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    struct Kept {
        xcb_window_t id;
        xcb_window_t box;
        bool withdrawn;
    };

    // Restacking it again would only start a tug of war with the manager.
    static void withdraw(xcb_connection_t* c, Kept& k) {
        k.withdrawn = true;
        xcb_unmap_window(c, k.id);
        xcb_flush(c);
    }

    std::vector<Kept> m_windows;
};

} // namespace

void keepBeneath(QWidget* window, bool beneath) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = idOf(window);
    if (!c || id == XCB_WINDOW_NONE || !unmanaged(id)) {
        if (beneath)
            window->lower();
        return;
    }
    installedFilter<Beneath>().keep(c, id, beneath, XCB_WINDOW_NONE);
}

void keepUnder(QWidget* window, const QWindow* box) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = idOf(window);
    if (!c || id == XCB_WINDOW_NONE || !unmanaged(id))
        return;
    installedFilter<Beneath>().keep(c, id, box != nullptr,
                                    box ? topLevelOf(c, xcb_window_t(box->winId()))
                                        : xcb_window_t(XCB_WINDOW_NONE));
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
void keepBeneath(QWidget* window, bool beneath) {
    if (beneath)
        window->lower();
}
void keepUnder(QWidget*, const QWindow*) {}
void activate(QWidget* window) {
    window->activateWindow();
}
void activateOnPress(QWidget* window) {
    window->activateWindow();
}

} // namespace ui::x11

#endif
