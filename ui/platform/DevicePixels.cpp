#include "ui/platform/DevicePixels.h"

#include <QScreen>

#include <cmath>

namespace ui {

QPoint toDevicePixels(const QScreen* screen, QPoint logical) {
    if (!screen)
        return logical;
    const qreal ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    const QPoint offset = logical - origin;
    return origin + QPoint(int(std::lround(offset.x() * ratio)), int(std::lround(offset.y() * ratio)));
}

QPoint toLogicalPixels(const QScreen* screen, QPoint device) {
    if (!screen)
        return device;
    const qreal ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    const QPoint offset = device - origin;
    // Rounded as Qt rounds the positions it reads from the server.
    return origin + QPoint(int(std::lround(offset.x() / ratio)), int(std::lround(offset.y() / ratio)));
}

} // namespace ui
