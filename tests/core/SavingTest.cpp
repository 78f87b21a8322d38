// Saving as a separate process does it: into a directory the player may not write, and under
// kill -9 at every step of a save.
#include "CoreFixture.h"
#include "HelperProcess.h"
#include "NumberedRecord.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QTest>

#include <optional>

#include <sys/stat.h>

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
    // Every point of the first three saves a child makes: a save passes about a dozen.
    constexpr int kPoints = 40;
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
    int held = 0;       // the record the file holds
    int saves = 0;      // saves the children reported done
    int unreported = 0; // kills that came after a save had replaced the file but before it returned
    int leftovers = 0;  // kills that left a file beside data.dat
    for (int point = 1; point <= kPoints; ++point) {
        helper.write(QByteArray::number(held + 1) + ' ' + QByteArray::number(point) + '\n');
        int reported = held;
        QByteArray line = nextLine();
        for (; !line.isEmpty() && line != "gone" && line != "ended"; line = nextLine())
            reported = line.toInt();
        QVERIFY2(line == "gone", line + helper.readAllStandardError());
        saves += reported - held;
        leftovers += dirEntries(dir).size() > 1;

        m_fx->desktop.boxes.clear();
        ruvo::progress = {};
        QCOMPARE(ruvo::LoadData(), LoadResult::Loaded);
        QVERIFY(m_fx->desktop.boxes.isEmpty());
        // What an interrupted save may leave behind is gone after the next start.
        QVERIFY2(dirEntries(dir) == QStringList{u"data.dat"_s}, qPrintable(dirEntries(dir).join(u' ')));
        if (firstDifference(ruvo::progress, numberedRecord(reported)).isEmpty()) {
            held = reported;
        } else {
            QVERIFY2(
                firstDifference(ruvo::progress, numberedRecord(reported + 1)).isEmpty(),
                qPrintable(
                    u"point %1: %2 saves reported; the file holds neither that record nor the next (%3)"_s
                        .arg(point)
                        .arg(reported)
                        .arg(firstDifference(ruvo::progress, numberedRecord(reported)))));
            held = reported + 1;
            ++unreported;
        }
    }
    helper.closeWriteChannel();
    QVERIFY(helper.waitForFinished(60000));
    qInfo("%d kills, %d saves reported, %d kills after a save had replaced the file, %d left a file "
          "beside it",
          kPoints, saves, unreported, leftovers);
    // The kills fell on both sides of the moment a save replaces the file, and between the moment
    // the new file got a name and that.
    QVERIFY(saves > 0);
    QVERIFY(unreported > 0 && unreported < kPoints);
    QVERIFY(leftovers > 0);
}

RUVO_TEST(SavingTest)
#include "SavingTest.moc"
