#include "ui/controls/drawn/DevicePixels.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace ui {

QRectF onDevicePixels(const QPainter& p, const QRect& r) {
    const QTransform& toDevice = p.deviceTransform();
    if (toDevice.type() <= QTransform::TxTranslate || toDevice.type() > QTransform::TxScale)
        return r;
    const QRectF d = toDevice.mapRect(QRectF(r));
    // A margin for the scale's rounding, so that an edge already on a device pixel stays there.
    constexpr qreal kSlack = 1e-6;
    const auto edge = [](qreal v) { return std::ceil(v - kSlack); };
    const QRectF snapped(QPointF(edge(d.left()), edge(d.top())), QPointF(edge(d.right()), edge(d.bottom())));
    // Half a device pixel in from each snapped edge would round the same way; the exact edge is
    // what the painter's own rounding turns back into these device pixels.
    return toDevice.inverted().mapRect(snapped);
}

} // namespace ui
