// The game's beeps come from the program directory, however that directory was written.
#include "ScriptedDesktop.h"
#include "TestMain.h"

#include "core/Sound.h"
#include "core/ruvo.h"

#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class SoundTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ruvo::setAppDir(QString()); }

    void beepIsPlayedFromTheProgramDirectory_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("n");
        QTest::newRow("plain directory, beep1") << QString() << 1;
        QTest::newRow("trailing separator, beep2") << u"/"_s << 2;
        QTest::newRow("doubled separator, beep4") << u"//"_s << 4;
    }
    void beepIsPlayedFromTheProgramDirectory() {
        QFETCH(QString, suffix);
        QFETCH(int, n);
        QTemporaryDir dir;
        ruvo::setAppDir(dir.path() + suffix);
        ScriptedDesktop desktop;
        ruvo::playBeep(n);
        const QString expected = QDir(dir.path()).filePath(u"beep%1.wav"_s.arg(n));
        QCOMPARE(desktop.sounds, QStringList{expected});
        QCOMPARE(ruvo::beepPath(n), expected);
        QVERIFY(!expected.contains(u"//"_s));
        // Playing never waits and never asks anything.
        QVERIFY(desktop.boxes.isEmpty());
    }
};

RUVO_TEST(SoundTest)
#include "SoundTest.moc"
