// The game's beeps come from the program directory, however that directory was written, or from
// the installed data beside it.
#include "ScriptedDesktop.h"
#include "TestMain.h"

#include "core/Sound.h"
#include "core/ruvo.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class SoundTest : public QObject {
    Q_OBJECT

private slots:
    // Each row sets the program directory itself; clearing it afterwards keeps one row's directory
    // out of the next.
    void cleanup() { ruvo::setAppDir(QString()); }

    // The suffix adds none, one or two separators to the temporary directory, and n gives each row
    // a different beep file.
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
        // The scripted desktop is read afterwards for the sounds played and the boxes shown.
        ScriptedDesktop desktop;
        ruvo::playBeep(n);
        // Built from the directory without the suffix: with "//" and n = 4 the played path must
        // still be the directory, one separator and beep4.wav.
        const QString expected = QDir(dir.path()).filePath(u"beep%1.wav"_s.arg(n));
        QCOMPARE(desktop.sounds, QStringList{expected});
        // beepPath must give the very path that was played.
        QCOMPARE(ruvo::beepPath(n), expected);
        QVERIFY(!expected.contains(u"//"_s));
        // Playing never waits and never asks anything.
        QVERIFY(desktop.boxes.isEmpty());
    }

    // An installed game: bin/ holds the program, share/ruvo/ its data.
    void shippedFilesComeFromTheProgramDirectoryFirst_data() {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("found");
        // Only when the file is missing beside the program is share/ruvo used; when it is nowhere,
        // the program directory is still the answer.
        QTest::newRow("beside the program and installed") << true << true << u"bin"_s;
        QTest::newRow("installed only") << false << true << u"share/ruvo"_s;
        QTest::newRow("beside the program only") << true << false << u"bin"_s;
        QTest::newRow("nowhere: the program directory") << false << false << u"bin"_s;
    }
    void shippedFilesComeFromTheProgramDirectoryFirst() {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(QString, found);
        QTemporaryDir prefix;
        // Both directories exist in every row, so only which files exist differs.
        QVERIFY(QDir(prefix.path()).mkpath(u"bin"_s) && QDir(prefix.path()).mkpath(u"share/ruvo"_s));
        const QStringList names{u"beep3.wav"_s, u"ruvohelp.hlp"_s};
        for (const QString& name : names) {
            if (beside)
                QVERIFY(QFile(prefix.filePath(u"bin/"_s + name)).open(QIODevice::WriteOnly));
            if (installed)
                QVERIFY(QFile(prefix.filePath(u"share/ruvo/"_s + name)).open(QIODevice::WriteOnly));
        }
        // With bin as the program directory, the installed data is share/ruvo under the same
        // prefix.
        ruvo::setAppDir(prefix.filePath(u"bin"_s));
        QCOMPARE(ruvo::beepPath(3), prefix.filePath(found + u"/beep3.wav"_s));
        // Game files other than beeps follow the same order of lookup.
        QCOMPARE(ruvo::gameFile(u"ruvohelp.hlp"_s), prefix.filePath(found + u"/ruvohelp.hlp"_s));
    }
};

RUVO_TEST(SoundTest)
#include "SoundTest.moc"
