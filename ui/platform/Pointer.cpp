#include "ui/platform/Pointer.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include <cmath>

namespace ui::detail {

namespace {
QPointF g_lastGlobal(-1e9, -1e9);
// What the window made of the pointer event it passed on last: Qt rounds the global position it
// gives a widget, so that two device pixels of one logical pixel would read as a pointer at rest.
struct WindowSaw {
    bool valid = false;
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
    bool moved = false;
};
WindowSaw g_windowSaw;

bool sameEvent(const QMouseEvent* e) {
    return g_windowSaw.valid && g_windowSaw.type == e->type() && g_windowSaw.timestamp == e->timestamp();
}
} // namespace

QPoint pixelAt(QPointF position) {
    return {int(std::floor(position.x())), int(std::floor(position.y()))};
}

void snapToPixel(QSinglePointEvent* e) {
    if (e->pointCount() != 1)
        return;
    const QPointF position = e->position();
    const QPointF corner = pixelAt(position);
    if (corner == position)
        return;
    const QPointF scene = e->scenePosition() + (corner - position);
    // The event's point is replaced by one made the public way, with the event's own device.
    QEventPoint snapped;
    if (e->type() == QEvent::Enter) {
        QEnterEvent made(corner, scene, e->globalPosition(), e->pointingDevice());
        snapped = made.point(0);
    } else {
        const auto* m = static_cast<const QMouseEvent*>(e);
        QMouseEvent made(m->type(), corner, scene, m->globalPosition(), m->button(), m->buttons(),
                         m->modifiers(), m->pointingDevice());
        made.setTimestamp(m->timestamp());
        snapped = made.point(0);
    }
    e->point(0) = snapped;
}

void windowHeard(const QMouseEvent* e) {
    const bool moved = e->globalPosition() != g_lastGlobal;
    g_lastGlobal = e->globalPosition();
    g_windowSaw = {true, e->type(), e->timestamp(), moved};
}

bool pointerMoved(const QMouseEvent* e) {
    if (sameEvent(e))
        return g_windowSaw.moved;
    if (e->globalPosition() == g_lastGlobal)
        return false;
    g_lastGlobal = e->globalPosition();
    return true;
}

void notePointer(const QMouseEvent* e) {
    if (!sameEvent(e))
        g_lastGlobal = e->globalPosition();
}

} // namespace ui::detail
