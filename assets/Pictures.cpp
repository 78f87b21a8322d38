#include "assets/Pictures.h"

#include "assets/RawPicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace pictures {
namespace {

struct Source {
    QString name;                    // under :/assets/
    QSize size;                      // natural size, device-independent pixels
    const RawPicture* raw = nullptr; // the 1x picture compiled in as pixels, if it is
};

Source source(Picture which) {
    switch (which) {
    case Picture::ClearIcon:
        return {u"clear"_s, {16, 16}};
    case Picture::FalseIcon:
        return {u"false"_s, {16, 16}};
    case Picture::DecoyIcon:
        return {u"decoy"_s, {16, 16}};
    case Picture::BigClearIcon:
        return {u"bigclear"_s, {160, 160}};
    case Picture::WindowIcon:
        return {u"window"_s, {32, 32}};
    case Picture::CrownWindowIcon:
        return {u"crownwindow"_s, {32, 32}};
    case Picture::Splash:
        return {u"splash"_s, {330, 232}, &splashPixels};
    case Picture::Snowman:
        return {u"snowman"_s, {150, 150}};
    case Picture::SnowmanFrame1:
        return {u"snowman1"_s, {32, 32}};
    case Picture::SnowmanFrame2:
        return {u"snowman2"_s, {32, 32}};
    case Picture::Crown:
        return {u"crown"_s, {20, 21}};
    case Picture::ModeMenu:
        return {u"modemenu"_s, {140, 39}};
    }
    Q_UNREACHABLE();
}

Source source(Cursor which) {
    switch (which) {
    case Cursor::Click:
        return {u"click"_s, {32, 32}};
    case Cursor::Select:
        return {u"select"_s, {32, 32}};
    case Cursor::Hint:
        return {u"hint"_s, {32, 32}};
    }
    Q_UNREACHABLE();
}

// Through Qt's SVG image plugin, which loads the SVG library only when a drawing is first needed
// and not at start; it draws exactly what QSvgRenderer draws.
QPixmap renderSvg(const QString& path, QSize size, qreal ratio) {
    const QSize deviceSize = (QSizeF(size) * ratio).toSize();
    QImageReader reader(path, "svg");
    reader.setScaledSize(deviceSize);
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Exact, so that the device-independent size is the natural size even at ratios like 1.25.
    image.setDevicePixelRatio(qreal(deviceSize.width()) / size.width());
    return QPixmap::fromImage(image);
}

QPixmap loadPng(const QString& path, qreal ratio) {
    // Naming the format spares probing every image plugin first.
    QPixmap pixmap(path, "PNG");
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Pixel art drawn for 1x is the best picture on ordinary screens; elsewhere a vector drawing is
// rendered for the exact ratio, or else the 2x drawing is used and Qt scales it.
QPixmap draw(const Source& source, qreal ratio) {
    const QString base = u":/assets/"_s + source.name;
    const QString png = base + u".png"_s;
    const QString png2x = base + u"@2x.png"_s;
    const QString svg = base + u".svg"_s;
    if (ratio <= 1 && source.raw) {
        const RawPicture& raw = *source.raw;
        return QPixmap::fromImage(
            QImage(raw.bits, raw.width, raw.height, raw.bytesPerLine, QImage::Format_RGB32));
    }
    if (ratio <= 1 && QFile::exists(png))
        return loadPng(png, 1);
    if (QFile::exists(svg))
        return renderSvg(svg, source.size, ratio);
    if (QFile::exists(png2x))
        return loadPng(png2x, 2);
    return loadPng(png, 1);
}

QPixmap cached(const Source& source, qreal ratio) {
    const QString key = u"ruvo/pictures/%1@%2"_s.arg(source.name).arg(ratio);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = draw(source, ratio);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

qreal screenRatio() {
    return qGuiApp->devicePixelRatio();
}

// Draws its picture the first time it is asked for one, at the scale asked for.
class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(Picture which) : m_which(which) {}

    QIconEngine* clone() const override { return new PictureIconEngine(m_which); }
    QString key() const override { return u"ruvo.picture"_s; }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return source(m_which).size.scaled(size, Qt::KeepAspectRatio);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {source(m_which).size}; }
    // A size larger than the natural one is the natural size at a higher device pixel ratio.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize wanted = actualSize(size, mode, state);
        const qreal scale = std::max(1.0, qreal(wanted.width()) / source(m_which).size.width());
        QPixmap drawn = picture(m_which, scale);
        if (drawn.size() != wanted)
            drawn = drawn.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        drawn.setDevicePixelRatio(1);
        return drawn;
    }
    // Qt asks with the size in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap drawn = pixmap(size, mode, state);
        drawn.setDevicePixelRatio(scale);
        return drawn;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal scale = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }

private:
    Picture m_which;
};

} // namespace

QPixmap picture(Picture which, qreal devicePixelRatio) {
    return cached(source(which), devicePixelRatio);
}

QCursor cursor(Cursor which, qreal devicePixelRatio) {
    // Made once for each picture and ratio: a cursor from a picture converts it into a mask and
    // a bitmap, and every stage that shows one would make it again. Let go with the application.
    struct Made {
        Cursor which;
        qreal ratio;
        QCursor cursor;
    };
    static std::vector<Made> made;
    for (const Made& m : made)
        if (m.which == which && m.ratio == devicePixelRatio)
            return m.cursor;
    if (made.empty())
        qAddPostRoutine([] { made.clear(); });
    // Every cursor's arrow has its tip in the top-left pixel, at any ratio.
    made.push_back({which, devicePixelRatio, QCursor(cached(source(which), devicePixelRatio), 0, 0)});
    return made.back().cursor;
}

QIcon icon(Picture which) {
    return QIcon(new PictureIconEngine(which));
}

QPixmap clearIcon() {
    return picture(Picture::ClearIcon, screenRatio());
}
QPixmap falseIcon() {
    return picture(Picture::FalseIcon, screenRatio());
}
QPixmap decoyIcon() {
    return picture(Picture::DecoyIcon, screenRatio());
}
QPixmap bigClearIcon() {
    return picture(Picture::BigClearIcon, screenRatio());
}
QPixmap windowIcon() {
    return picture(Picture::WindowIcon, screenRatio());
}
QPixmap crownWindowIcon() {
    return picture(Picture::CrownWindowIcon, screenRatio());
}
QPixmap splash() {
    return picture(Picture::Splash, screenRatio());
}
QPixmap snowman() {
    return picture(Picture::Snowman, screenRatio());
}
QPixmap snowmanFrame1() {
    return picture(Picture::SnowmanFrame1, screenRatio());
}
QPixmap snowmanFrame2() {
    return picture(Picture::SnowmanFrame2, screenRatio());
}
QPixmap crown() {
    return picture(Picture::Crown, screenRatio());
}

QPixmap modeMenu() {
    return picture(Picture::ModeMenu, screenRatio());
}

QCursor clickCursor() {
    return cursor(Cursor::Click, screenRatio());
}
QCursor selectCursor() {
    return cursor(Cursor::Select, screenRatio());
}
QCursor hintCursor() {
    return cursor(Cursor::Hint, screenRatio());
}

} // namespace pictures
