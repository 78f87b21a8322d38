#include "ui/platform/X11Window.h"

#include <QGuiApplication>

#if defined(RUVO_HAVE_XCB) && QT_CONFIG(xcb)
#include "ui/platform/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace ui::x11 {

namespace {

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

class Loans : public QAbstractNativeEventFilter {
public:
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
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        // The manager has handled the request once it calls the window iconic. (It writes
        // WM_STATE at other times too, and _NET_WM_STATE changes with the focus.)
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->atom == m_wmState && pending(property->window) && iconic(property->window))
            end(property->window);
        return false;
    }

private:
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

    std::vector<Grant> m_grants;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
};

} // namespace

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
    installedFilter<Loans>().grant(c, id, before);
}

bool afterMinimiseAnswered(QWidget* window, std::function<void()> then) {
    const xcb_window_t id = idOf(window);
    return connection() && id != XCB_WINDOW_NONE &&
           installedFilter<Loans>().whenAnswered(id, std::move(then));
}

} // namespace ui::x11

#endif
