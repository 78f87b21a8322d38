/*
 * Checks the game's built-in pictures and cursors. Each picture, asked for at ratio 1 and 2, must
 * keep a fixed logical size, carry the ratio it was asked for, have the matching count of physical
 * pixels, and be a real drawing. The no-argument accessors must give the same logical sizes at the
 * screen's own ratio. The splash is compared pixel for pixel with the PNG in the assets directory,
 * and the window icon's QIcon must render exactly what the picture gives at each ratio. Each
 * cursor must be a 32-point bitmap whose hot spot at the origin sits on an opaque dark pixel;
 * isDrawn serves both the picture and cursor checks.
 */
#include "TestMain.h"

#include "assets/Pictures.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTest>

using pictures::Cursor;
using pictures::Picture;

namespace {

// A drawing, not a blank: some pixels show, and not all in one colour.
bool isDrawn(const QPixmap& pixmap) {
    // Converting to ARGB32 first lets pixel() return comparable QRgb values, alpha included,
    // whatever format the pixmap was stored in.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Fully transparent pixels are skipped, so a transparent background never counts as a
            // colour; a pixmap of clear pixels plus one solid colour collects a single entry and
            // is judged blank.
            if (qAlpha(pixel) > 0)
                colours.insert(pixel);
        }
    }
    return colours.size() >= 2;
}

} // namespace

class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void pictureHasItsNaturalSize_data() {
        QTest::addColumn<QPixmap>("pixmap");
        QTest::addColumn<QSize>("naturalSize");
        QTest::addColumn<qreal>("ratio");
        const struct {
            const char* name;
            Picture picture;
            QSize size;
        } pictures[] = {
            {"clear icon", Picture::ClearIcon, {16, 16}},
            {"false icon", Picture::FalseIcon, {16, 16}},
            {"decoy icon", Picture::DecoyIcon, {16, 16}},
            {"enlarged clear icon", Picture::BigClearIcon, {160, 160}},
            {"window icon", Picture::WindowIcon, {32, 32}},
            {"crown window icon", Picture::CrownWindowIcon, {32, 32}},
            {"splash", Picture::Splash, {330, 232}},
            {"snowman", Picture::Snowman, {150, 150}},
            {"snowman frame 1", Picture::SnowmanFrame1, {32, 32}},
            {"snowman frame 2", Picture::SnowmanFrame2, {32, 32}},
            {"crown", Picture::Crown, {20, 21}},
            {"mode menu", Picture::ModeMenu, {140, 39}},
        };
        for (const auto& p : pictures) {
            // Each picture yields two rows, so the twelve pictures give twenty-four; %g prints 2.0
            // as "2", giving names like "clear icon at 2x".
            for (const qreal ratio : {1.0, 2.0}) {
                QTest::addRow("%s at %gx", p.name, ratio)
                    << pictures::picture(p.picture, ratio) << p.size << ratio;
            }
        }
    }

    void pictureHasItsNaturalSize() {
        QFETCH(QPixmap, pixmap);
        QFETCH(QSize, naturalSize);
        QFETCH(qreal, ratio);
        QVERIFY(!pixmap.isNull());
        // The device-independent size is the physical size divided by the ratio: a 16x16 icon at
        // ratio 2 is 32x32 pixels but must still read 16x16 here.
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), naturalSize);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        // QSize times a qreal scales each side and rounds, so 330x232 at ratio 2 expects 660x464
        // physical pixels.
        QCOMPARE(pixmap.size(), naturalSize * ratio);
        QVERIFY(isDrawn(pixmap));
    }

    void accessorsDrawForTheScreen_data() {
        QTest::addColumn<QPixmap>("pixmap");
        QTest::addColumn<QSize>("naturalSize");
        QTest::newRow("clearIcon") << pictures::clearIcon() << QSize(16, 16);
        QTest::newRow("falseIcon") << pictures::falseIcon() << QSize(16, 16);
        QTest::newRow("decoyIcon") << pictures::decoyIcon() << QSize(16, 16);
        QTest::newRow("bigClearIcon") << pictures::bigClearIcon() << QSize(160, 160);
        QTest::newRow("windowIcon") << pictures::windowIcon() << QSize(32, 32);
        QTest::newRow("crownWindowIcon") << pictures::crownWindowIcon() << QSize(32, 32);
        QTest::newRow("splash") << pictures::splash() << QSize(330, 232);
        QTest::newRow("snowman") << pictures::snowman() << QSize(150, 150);
        QTest::newRow("snowmanFrame1") << pictures::snowmanFrame1() << QSize(32, 32);
        QTest::newRow("snowmanFrame2") << pictures::snowmanFrame2() << QSize(32, 32);
        QTest::newRow("crown") << pictures::crown() << QSize(20, 21);
        QTest::newRow("modeMenu") << pictures::modeMenu() << QSize(140, 39);
    }

    void accessorsDrawForTheScreen() {
        QFETCH(QPixmap, pixmap);
        QFETCH(QSize, naturalSize);
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), naturalSize);
        // These accessors take no ratio and draw at the application's device pixel ratio, so the
        // expected value follows whatever screen the test runs on.
        QCOMPARE(pixmap.devicePixelRatio(), qGuiApp->devicePixelRatio());
    }

    void splashIsCompiledInPixelForPixel() {
        const QImage drawn(QStringLiteral(RUVO_ASSETS_DIR "/splash.png"), "PNG");
        QVERIFY(!drawn.isNull());
        const QImage shown = pictures::picture(Picture::Splash, 1).toImage();
        // Both images go to RGB32, which drops alpha, so the check covers colour only and ignores
        // how the PNG and the pixmap were stored.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
    }

    void iconDrawsThePictureAtTheRatioShown_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void iconDrawsThePictureAtTheRatioShown() {
        QFETCH(qreal, ratio);
        const QIcon icon = pictures::icon(Picture::WindowIcon);
        // The icon offers exactly one size, 32x32; any extra or different size fails the list
        // comparison.
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        const QPixmap shown = icon.pixmap(QSize(32, 32), ratio);
        QCOMPARE(shown.devicePixelRatio(), ratio);
        // The icon's rendering must equal the picture drawn at the same ratio, so a 1x picture
        // scaled up would not pass at 2x.
        QCOMPARE(shown.toImage(), pictures::picture(Picture::WindowIcon, ratio).toImage());
    }

    void cursorPointsWithTheArrowTip_data() {
        QTest::addColumn<QCursor>("cursor");
        QTest::addColumn<qreal>("ratio");
        const struct {
            const char* name;
            QCursor (*make)();
            Cursor cursor;
        } cursors[] = {
            {"Click", pictures::clickCursor, Cursor::Click},
            {"Select", pictures::selectCursor, Cursor::Select},
            {"Hint", pictures::hintCursor, Cursor::Hint},
        };
        for (const auto& c : cursors) {
            // Each cursor gives three rows: its accessor at the screen's ratio, then explicit 1x
            // and 2x, so three cursors make nine rows.
            QTest::addRow("%s", c.name) << c.make() << qGuiApp->devicePixelRatio();
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%s at %gx", c.name, ratio) << pictures::cursor(c.cursor, ratio) << ratio;
        }
    }

    void cursorPointsWithTheArrowTip() {
        QFETCH(QCursor, cursor);
        QFETCH(qreal, ratio);
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        const QPixmap pixmap = cursor.pixmap();
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(32, 32));
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QVERIFY(isDrawn(pixmap));
        // A hot spot of (0, 0) makes the top-left pixel the point that clicks, which the next
        // lines require to be drawn.
        QCOMPARE(cursor.hotSpot(), QPoint(0, 0));
        // The hot spot lies on the solid dark outline of the arrow's tip.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 255);
        // qGray runs from 0 to 255, so below 64 means the tip pixel is in the darkest quarter.
        QVERIFY(qGray(image.pixel(0, 0)) < 64);
    }
};

RUVO_TEST(AssetsTest)

#include "AssetsTest.moc"
