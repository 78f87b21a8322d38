#include "ui/platform/DevicePixels.h"

#include <QScreen>

#include <cmath>

namespace ui {

namespace {

// The position scaled about the screen's corner, rounded as Qt rounds the positions it converts.
QPoint scaledAboutCorner(const QScreen* screen, QPoint position, qreal factor) {
    if (!screen)
        return position;
    const QPoint corner = screen->geometry().topLeft();
    const QPoint offset = position - corner;
    return corner + QPoint(int(std::lround(offset.x() * factor)), int(std::lround(offset.y() * factor)));
}

} // namespace

QPoint toDevicePixels(const QScreen* screen, QPoint logical) {
    return scaledAboutCorner(screen, logical, screen ? screen->devicePixelRatio() : 1.0);
}

QPoint toLogicalPixels(const QScreen* screen, QPoint device) {
    return scaledAboutCorner(screen, device, screen ? 1.0 / screen->devicePixelRatio() : 1.0);
}

} // namespace ui
