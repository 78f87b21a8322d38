#pragma once

#include <QtGlobal>

namespace pictures {

// A picture compiled in as raw pixels in QImage::Format_RGB32, made from its PNG at build time.
struct RawPicture {
    int width;
    int height;
    int bytesPerLine;
    const uchar* bits;
};

// The splash at 1x, the first picture the player sees.
extern const RawPicture splashPixels;

} // namespace pictures
