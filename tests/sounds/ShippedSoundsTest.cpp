// The four beeps the game ships are WAV files Qt Multimedia reads, short, and rising in urgency.
#include "TestMain.h"

#include <QFile>
#include <QObject>
#include <QSoundEffect>
#include <QTest>
#include <QUrl>
#include <QWaveDecoder>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Builds the path of beep1.wav to beep4.wav under the data directory.
QString shipped(int n) {
    return QStringLiteral(RUVO_DATA_DIR) + u"/beep%1.wav"_s.arg(n);
}

struct Beep {
    double seconds = 0;
    int bursts = 0;   // runs of sound separated by quiet
    double pitch = 0; // zero crossings a second, in the sound
};

// Any failure returns an all-zero Beep: an unopenable file, an unreadable WAV, or audio that is
// not 16-bit mono. A zero length then fails the length check.
Beep analyse(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QWaveDecoder decoder(&file);
    if (!decoder.open(QIODevice::ReadOnly))
        return {};
    const QAudioFormat format = decoder.audioFormat();
    if (format.sampleFormat() != QAudioFormat::Int16 || format.channelCount() != 1)
        return {};
    const QByteArray bytes = decoder.readAll();
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
    // Two bytes per 16-bit mono sample.
    const qsizetype count = bytes.size() / 2;
    Beep beep;
    beep.seconds = double(count) / format.sampleRate();
    // quietRun starts above 100, so the first loud sample opens a burst. After that, a new burst
    // counts only after more than 100 samples at amplitude 1000 or below.
    int crossings = 0, loud = 0, quietRun = 1000;
    for (qsizetype i = 0; i < count; ++i) {
        const bool sounding = std::abs(samples[i]) > 1000;
        if (sounding) {
            if (quietRun > 100)
                ++beep.bursts;
            quietRun = 0;
            ++loud;
        } else {
            ++quietRun;
        }
        if (i > 0 && (samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    // Crossings over the whole length, halved, give cycles per second: a 1000 Hz tone crosses zero
    // about 2000 times a second. A file with no loud samples gets pitch 0.
    beep.pitch = loud ? crossings * double(format.sampleRate()) / count / 2 : 0;
    return beep;
}

} // namespace

class ShippedSoundsTest : public QObject {
    Q_OBJECT

private slots:
    void beepsAreShortAndRiseInUrgency() {
        // previous starts at zero, so beep1 need only have at least one burst and a positive
        // pitch; each later beep must beat the one before it.
        Beep previous;
        for (int n = 1; n <= 4; ++n) {
            const Beep beep = analyse(shipped(n));
            QVERIFY2(beep.seconds > 0.05 && beep.seconds < 0.5, qPrintable(shipped(n)));
            QVERIFY2(beep.bursts > previous.bursts, qPrintable(shipped(n)));
            QVERIFY2(beep.pitch > previous.pitch, qPrintable(shipped(n)));
            previous = beep;
        }
    }

    void qtMultimediaLoadsEachBeep_data() {
        QTest::addColumn<int>("n");
        for (int n = 1; n <= 4; ++n)
            QTest::addRow("beep%d", n) << n;
    }
    void qtMultimediaLoadsEachBeep() {
        QFETCH(int, n);
        QSoundEffect effect;
        effect.setSource(QUrl::fromLocalFile(shipped(n)));
        // Polls until loading ends, then requires Ready rather than Error.
        QTRY_VERIFY2(effect.status() != QSoundEffect::Loading, "still loading");
        QCOMPARE(effect.status(), QSoundEffect::Ready);
    }
};

RUVO_TEST(ShippedSoundsTest)
#include "ShippedSoundsTest.moc"
