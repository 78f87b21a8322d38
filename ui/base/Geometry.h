#pragma once

#include <QRect>

#include <cmath>

namespace ui {

// Positions and sizes are twips: 1440 to the inch, 15 to a logical pixel.
constexpr int kTwipsPerPixel = 15;

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline int toPixels(int twips) {
    return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
}
inline int toTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// Rounds the edges, not the size, so that controls that touch in twips touch on screen.
inline QRect toPixels(const Rect& r) {
    const int x = toPixels(r.left);
    const int y = toPixels(r.top);
    return {x, y, toPixels(r.left + r.width) - x, toPixels(r.top + r.height) - y};
}

} // namespace ui
