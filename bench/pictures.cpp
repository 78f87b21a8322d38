// How long the start-up pictures take to make each way, in a fresh process as at start (the first
// picture pays for setting up Qt's image reading). Prints microseconds.
// Usage: bench_pictures splash-png | splash-png-named | splash-raw | icons | icons-named
#include "assets/RawPicture.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "";
    const char* format = std::strstr(mode, "named") ? "PNG" : nullptr;
    QElapsedTimer timer;
    timer.start();
    if (std::strncmp(mode, "splash-png", 10) == 0) {
        const QPixmap splash(QStringLiteral(RUVO_ASSETS_DIR "/splash.png"), format);
        Q_ASSERT(!splash.isNull());
    } else if (std::strcmp(mode, "splash-raw") == 0) {
        const pictures::RawPicture& raw = pictures::splashPixels;
        const QPixmap splash = QPixmap::fromImage(
            QImage(raw.bits, raw.width, raw.height, raw.bytesPerLine, QImage::Format_RGB32));
        Q_ASSERT(!splash.isNull());
    } else if (std::strncmp(mode, "icons", 5) == 0) {
        const QPixmap icon(QStringLiteral(":/assets/window.png"), format);
        const QCursor cursor(QPixmap(QStringLiteral(":/assets/click.png"), format), 0, 0);
        Q_ASSERT(!icon.isNull() && !cursor.pixmap().isNull());
    } else {
        std::fprintf(stderr, "usage: %s splash-png | splash-png-named | splash-raw | icons | icons-named\n",
                     argv[0]);
        return 2;
    }
    std::printf("%lld\n", timer.nsecsElapsed() / 1000);
    return 0;
}
