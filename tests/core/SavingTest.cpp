// Saving as a separate process does it: into a directory the player may not write, and under
// kill -9 at any moment.
#include "CoreFixture.h"
#include "HelperProcess.h"
#include "NumberedRecord.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using ruvo::LoadResult;

namespace {

ino_t inode(const QString& path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QStringList dirEntries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class SavingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fx.emplace(); }
    void cleanup() {
        // Let the fixture remove its directory again.
        chmod(QFile::encodeName(m_fx->dir.path()).constData(), 0700);
        m_fx.reset();
    }

    void savesWhereverTheOldFileCanBeWritten_data();
    void savesWhereverTheOldFileCanBeWritten();
    void killedSaveLeavesTheOldOrTheNewRecord();

private:
    std::optional<CoreFixture> m_fx;
};

void SavingTest::savesWhereverTheOldFileCanBeWritten_data() {
    QTest::addColumn<bool>("dirWritable");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("directory writable") << true << true << true << true << false;
    QTest::newRow("directory writable, no file yet") << true << false << false << true << false;
    QTest::newRow("only the file writable") << false << true << true << true << true;
    QTest::newRow("neither writable") << false << true << false << false << false;
    QTest::newRow("directory not writable, no file yet") << false << false << false << false << false;
}

void SavingTest::savesWhereverTheOldFileCanBeWritten() {
    QFETCH(bool, dirWritable);
    QFETCH(bool, fileExists);
    QFETCH(bool, fileWritable);
    QFETCH(bool, saved);
    QFETCH(bool, inPlace);
    const QString dir = m_fx->dir.path();
    const QByteArray old = joinLines(fileLines(numberedRecord(1)));
    if (fileExists) {
        m_fx->writeDataFile(old);
        QCOMPARE(chmod(QFile::encodeName(m_fx->dataPath()).constData(), fileWritable ? 0666 : 0444), 0);
    }
    QCOMPARE(chmod(QFile::encodeName(dir).constData(), dirWritable ? 0777 : 0555), 0);
    const ino_t before = inode(m_fx->dataPath());
    const QStringList entriesBefore = dirEntries(dir);

    QProcess helper;
    startHelper(helper, {u"once"_s, dir, u"2"_s});
    QVERIFY(helper.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(helper.readAllStandardError());
    if (helper.exitCode() == kCannotDropPrivileges)
        QSKIP("running as root and cannot switch the helper to an ordinary user");
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);

    QCOMPARE(helper.exitCode() == 0, saved);
    if (saved) {
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        QCOMPARE(m_fx->readDataFile(), joinLines(fileLines(numberedRecord(2))));
        // In place only where a new file could not be put beside the old one.
        QCOMPARE(inode(m_fx->dataPath()) == before, inPlace);
        QCOMPARE(dirEntries(dir), QStringList{u"data.dat"_s});
    } else {
        QVERIFY2(errors.contains(u"box ファイルエラー: データを保存できませんでした。"_s),
                 qPrintable(errors));
        QCOMPARE(m_fx->readDataFile(), fileExists ? old : QByteArray());
        QCOMPARE(dirEntries(dir), entriesBefore);
    }
}

void SavingTest::killedSaveLeavesTheOldOrTheNewRecord() {
    constexpr int kKills = 300;
    const QString dir = m_fx->dir.path();
    m_fx->writeDataFile(joinLines(fileLines(numberedRecord(0))));
    QProcess helper;
    helper.start(QString::fromLocal8Bit(RUVO_SAVE_HELPER), {u"serve"_s, dir});
    QVERIFY(helper.waitForStarted());
    auto nextLine = [&helper] {
        while (!helper.canReadLine()) {
            if (!helper.waitForReadyRead(60000))
                return QByteArray();
        }
        return helper.readLine().trimmed();
    };
    QRandomGenerator random(42);
    int held = 0;       // the record the file holds
    int saves = 0;      // saves the children reported done
    int unreported = 0; // kills that came after a save had replaced the file but before it returned
    for (int kill = 0; kill < kKills; ++kill) {
        helper.write(QByteArray::number(held + 1) + '\n');
        const QByteArray ready = nextLine();
        QVERIFY2(ready.startsWith("ready "), ready + helper.readAllStandardError());
        // Up to about two saves' worth of real time, so that the kill falls anywhere in a save.
        usleep(random.bounded(20000));
        QCOMPARE(::kill(ready.mid(6).toInt(), SIGKILL), 0);
        int reported = held;
        for (QByteArray line = nextLine(); line != "gone"; line = nextLine()) {
            QVERIFY2(!line.isEmpty(), helper.readAllStandardError());
            reported = line.toInt();
        }
        saves += reported - held;

        m_fx->desktop.boxes.clear();
        ruvo::progress = {};
        QCOMPARE(ruvo::LoadData(), LoadResult::Loaded);
        QVERIFY(m_fx->desktop.boxes.isEmpty());
        if (firstDifference(ruvo::progress, numberedRecord(reported)).isEmpty()) {
            held = reported;
        } else {
            QVERIFY2(firstDifference(ruvo::progress, numberedRecord(reported + 1)).isEmpty(),
                     qPrintable(
                         u"kill %1: %2 saves reported; the file holds neither that record nor the next (%3)"_s
                             .arg(kill)
                             .arg(reported)
                             .arg(firstDifference(ruvo::progress, numberedRecord(reported)))));
            held = reported + 1;
            ++unreported;
        }
    }
    helper.closeWriteChannel();
    QVERIFY(helper.waitForFinished(60000));
    qInfo("%d kills, %d saves reported, %d kills after a save had replaced the file", kKills, saves,
          unreported);
    // The kills fell at both sides of the moment a save replaces the file.
    QVERIFY(saves > 0);
    QVERIFY(unreported > 0 && unreported < kKills);
    // What an interrupted save may leave behind is gone after the last start.
    QVERIFY2(dirEntries(dir) == QStringList{u"data.dat"_s}, qPrintable(dirEntries(dir).join(u' ')));
}

RUVO_TEST(SavingTest)
#include "SavingTest.moc"
