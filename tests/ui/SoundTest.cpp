// Sounds: the sound module is loaded with the first sound, and without it every sound beeps.
#include "TestMain.h"

#include "ui/desktop/QtDesktop.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Counts the beeps instead of sounding them.
class CountingDesktop : public ui::QtDesktop {
public:
    using QtDesktop::QtDesktop;
    int beeps = 0;
    void beep() override { ++beeps; }
};

bool multimediaLoaded() {
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// A tenth of a second of quiet, 8 kHz 16-bit mono.
void writeWav(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 samples = 800, dataBytes = samples * 2;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(0);
}

} // namespace

class SoundTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_wav;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_wav = m_dir.filePath(u"beep1.wav"_s);
        writeWav(m_wav);
    }

    void soundModuleLoadsWithTheFirstSound() {
        CountingDesktop desktop(QStringLiteral(RUVO_SOUND_MODULE_FILE));
        QVERIFY(!multimediaLoaded());
        desktop.playSound(m_wav);
        QVERIFY(multimediaLoaded());
        desktop.playSound(m_wav);
        QCOMPARE(desktop.beeps, 0);
        desktop.playSound(m_dir.filePath(u"beep2.wav"_s)); // a missing file beeps all the same
        QCOMPARE(desktop.beeps, 1);
        // So does a file that is no sound, once the module has tried to read it.
        const QString broken = m_dir.filePath(u"beep3.wav"_s);
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF, but not a sound at all");
        file.close();
        desktop.playSound(broken);
        // Qt Multimedia reads the file on a thread of its own, which a busy machine may keep waiting
        // for seconds; no game time passes here.
        QTRY_COMPARE_WITH_TIMEOUT(desktop.beeps, 2, 30000);
    }

    void withoutTheModuleEverySoundBeeps_data() {
        QTest::addColumn<QString>("module");
        QTest::newRow("module missing") << u"no-such-module.so"_s;
        QTest::newRow("not a module") << u"beep1.wav"_s;
    }
    void withoutTheModuleEverySoundBeeps() {
        QFETCH(QString, module);
        CountingDesktop desktop(m_dir.filePath(module));
        desktop.playSound(m_wav);
        desktop.playSound(m_wav);
        QCOMPARE(desktop.beeps, 2);
    }
};

RUVO_TEST(SoundTest)
#include "SoundTest.moc"
