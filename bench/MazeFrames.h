#pragma once

// The frames of the timed maze as its ticks paint them, for a program that draws the same frames
// without the game: at each instant some timers fall due (milliseconds from the maze's start), the
// maze paints a region of its client area, and the region's pixels are solid rectangles of colour.
// One line a frame: "ms|x,y,w,h;...|x,y,w,h,rrggbb;...", the region's rectangles, then the fills.
#include <QColor>
#include <QFile>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <map>
#include <vector>

namespace bench {

struct Fill {
    QRect rect;
    QRgb rgb;
};

struct Frame {
    QRegion region;
    std::vector<Fill> fills;
};

using Frames = std::map<int, Frame>;

inline QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QString frameLine(int ms, const Frame& frame) {
    QStringList rects, fills;
    for (const QRect& r : frame.region)
        rects << rectText(r);
    for (const Fill& f : frame.fills)
        fills << rectText(f.rect) + QStringLiteral(",%1").arg(f.rgb & 0xffffff, 6, 16, QLatin1Char('0'));
    return QStringLiteral("%1|%2|%3").arg(ms).arg(rects.join(u';'), fills.join(u';'));
}

// The frames of a table file; empty when it cannot be read or a line is malformed.
inline Frames readFrames(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    Frames frames;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'|');
        if (parts.size() != 3)
            return {};
        Frame frame;
        const auto numbers = [](const QString& text, int count, bool& ok) {
            const QStringList items = text.split(u',');
            std::vector<int> values;
            ok = items.size() == count;
            for (int i = 0; ok && i < count; ++i)
                values.push_back(items[i].toInt(&ok, i < 4 ? 10 : 16));
            return values;
        };
        bool ok = true;
        for (const QString& r : parts[1].split(u';', Qt::SkipEmptyParts)) {
            const auto v = numbers(r, 4, ok);
            if (!ok)
                return {};
            frame.region += QRect(v[0], v[1], v[2], v[3]);
        }
        for (const QString& f : parts[2].split(u';', Qt::SkipEmptyParts)) {
            const auto v = numbers(f, 5, ok);
            if (!ok)
                return {};
            frame.fills.push_back(
                {QRect(v[0], v[1], v[2], v[3]), qRgb(v[4] >> 16, (v[4] >> 8) & 0xff, v[4] & 0xff)});
        }
        frames[parts[0].toInt()] = std::move(frame);
    }
    return frames;
}

} // namespace bench
