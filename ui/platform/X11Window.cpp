#include "ui/platform/X11Window.h"

#include "ui/platform/DevicePixels.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(RUVO_HAVE_XCB) && QT_CONFIG(xcb)
#include "ui/platform/X11Connection.h"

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
