// The platform the game starts on: xcb in a Wayland session that has X11, unless the player chose.
#include "TestMain.h"

#include "ui/platform/Platform.h"

#include <QObject>
#include <QTest>

// Each row feeds four values, in column order, as the braced argument of ui::startPlatform and
// names the platform it must return; an empty expected value means no platform is picked.
class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void startPlatform_data() {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("expected");
        // The three xcb rows share what the empty rows lack: no qpa value, a display, and some
        // sign of Wayland, either a socket name or the session type "wayland".
        QTest::newRow("Wayland with XWayland")
            << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
            << QByteArray("xcb");
        QTest::newRow("Wayland socket only, X11 at hand")
            << QByteArray() << QByteArray("wayland-1") << QByteArray() << QByteArray(":1")
            << QByteArray("xcb");
        QTest::newRow("session type only, X11 at hand")
            << QByteArray() << QByteArray() << QByteArray("wayland") << QByteArray(":0") << QByteArray("xcb");
        // A qpa value the player set wins over everything else: even with Wayland and a display
        // present, nothing is picked.
        QTest::newRow("player chose wayland") << QByteArray("wayland") << QByteArray("wayland-0")
                                              << QByteArray("wayland") << QByteArray(":0") << QByteArray();
        QTest::newRow("player chose offscreen") << QByteArray("offscreen") << QByteArray("wayland-0")
                                                << QByteArray("wayland") << QByteArray(":0") << QByteArray();
        // With no display, Wayland alone never leads to xcb.
        QTest::newRow("Wayland without X11") << QByteArray() << QByteArray("wayland-0")
                                             << QByteArray("wayland") << QByteArray() << QByteArray();
        // A plain X11 session with a display is left alone too, since nothing points to Wayland.
        QTest::newRow("X11 session") << QByteArray() << QByteArray() << QByteArray("x11") << QByteArray(":0")
                                     << QByteArray();
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                                     << QByteArray();
    }
    void startPlatform() {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, expected);
        QCOMPARE(ui::startPlatform({qpa, wayland, type, display}), expected);
    }
};

RUVO_TEST(PlatformTest)
#include "PlatformTest.moc"
