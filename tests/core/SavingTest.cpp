// Saving as a separate process does it: where the player may not write, and under kill -9 at every
// step of a save.
#include "CoreFixture.h"
#include "HelperProcess.h"
#include "NumberedRecord.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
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

} // namespace

class SavingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fx.emplace(); }
    void cleanup() {
        // Let the fixture remove its directories again.
        chmod(QFile::encodeName(m_fx->dir.path()).constData(), 0700);
        chmod(QFile::encodeName(m_fx->home.path()).constData(), 0700);
        m_fx.reset();
    }

    void savesWholeFilesOnly_data();
    void savesWholeFilesOnly();
    void killedSaveLeavesTheOldOrTheNewRecord_data();
    void killedSaveLeavesTheOldOrTheNewRecord();

private:
    std::optional<CoreFixture> m_fx;
};

void SavingTest::savesWholeFilesOnly_data() {
    QTest::addColumn<bool>("dirWritable");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("saved");
    QTest::newRow("directory writable") << true << true << true << true;
    QTest::newRow("directory writable, no file yet") << true << false << false << true;
    // Where the file cannot be replaced whole the record belongs in the data directory, which cannot
    // be made here either: nothing is rewritten in place.
    QTest::newRow("only the file writable") << false << true << true << false;
    QTest::newRow("only the directory writable") << true << true << false << false;
    QTest::newRow("neither writable") << false << true << false << false;
    QTest::newRow("directory not writable, no file yet") << false << false << false << false;
}

void SavingTest::savesWholeFilesOnly() {
    QFETCH(bool, dirWritable);
    QFETCH(bool, fileExists);
    QFETCH(bool, fileWritable);
    QFETCH(bool, saved);
    const QString dir = m_fx->dir.path();
    const QByteArray old = joinLines(fileLines(numberedRecord(1)));
    if (fileExists) {
        m_fx->writeDataFile(old);
        QCOMPARE(chmod(QFile::encodeName(m_fx->dataPath()).constData(), fileWritable ? 0666 : 0444), 0);
    }
    QCOMPARE(chmod(QFile::encodeName(dir).constData(), dirWritable ? 0777 : 0555), 0);
    // The same for root's helper and an ordinary user's: no data directory can be made.
    QCOMPARE(chmod(QFile::encodeName(m_fx->home.path()).constData(), 0555), 0);
    const ino_t before = inode(m_fx->dataPath());
    const QStringList snapshotBefore = snapshot(dir);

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
        // A new file took the old one's name.
        QVERIFY(inode(m_fx->dataPath()) != before);
        QCOMPARE(dirEntries(dir), QStringList{u"data.dat"_s});
    } else {
        QVERIFY2(errors.contains(u"box ファイルエラー: データを保存できませんでした。"_s),
                 qPrintable(errors));
        QCOMPARE(snapshot(dir), snapshotBefore);
    }
    QCOMPARE(dirEntries(m_fx->home.path()), QStringList());
}

void SavingTest::killedSaveLeavesTheOldOrTheNewRecord_data() {
    QTest::addColumn<bool>("linked");
    QTest::newRow("data.dat beside the program") << false;
    QTest::newRow("the player's link to a file elsewhere") << true;
}

void SavingTest::killedSaveLeavesTheOldOrTheNewRecord() {
    QFETCH(bool, linked);
    // Every point of the first three saves a child makes: a save passes about a dozen.
    constexpr int kPoints = 40;
    const QString dir = m_fx->dir.path();
    QTemporaryDir elsewhere;
    const QString recordDir = linked ? elsewhere.path() : dir;
    const QString recordName = linked ? u"ruvo-record.txt"_s : u"data.dat"_s;
    const QString recordPath = recordDir + u'/' + recordName;
    auto bytesOf = [](int n) { return joinLines(fileLines(numberedRecord(n))); };
    {
        QFile file(recordPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytesOf(0)), bytesOf(0).size());
    }
    if (linked)
        QVERIFY(QFile::link(recordPath, m_fx->dataPath()));
    const QStringList onlyTheRecord{recordName};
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
    int leftovers = 0;  // kills that left a file beside the record
    for (int point = 1; point <= kPoints; ++point) {
        helper.write(QByteArray::number(held + 1) + ' ' + QByteArray::number(point) + '\n');
        int reported = held;
        QByteArray line = nextLine();
        for (; !line.isEmpty() && line != "gone" && line != "ended"; line = nextLine())
            reported = line.toInt();
        QVERIFY2(line == "gone", line + helper.readAllStandardError());
        saves += reported - held;
        leftovers += dirEntries(recordDir) != onlyTheRecord;

        // Byte for byte one whole record: the last one reported, or the next one if the kill came
        // after its rename.
        const QByteArray bytes = readAll(recordPath);
        QVERIFY2(bytes == bytesOf(reported) || bytes == bytesOf(reported + 1),
                 qPrintable(u"point %1: %2 saves reported; the file holds %3 bytes of neither that record "
                            "nor the next"_s.arg(point)
                                .arg(reported)
                                .arg(bytes.size())));
        if (bytes == bytesOf(reported)) {
            held = reported;
        } else {
            held = reported + 1;
            ++unreported;
        }
        if (linked)
            QCOMPARE(QFile::symLinkTarget(m_fx->dataPath()), recordPath);

        m_fx->desktop.boxes.clear();
        ruvo::progress = {};
        QCOMPARE(ruvo::LoadData(), LoadResult::Loaded);
        QVERIFY(m_fx->desktop.boxes.isEmpty());
        QCOMPARE(firstDifference(ruvo::progress, numberedRecord(held)), QString());
        // What an interrupted save may leave behind is gone after the next start.
        QCOMPARE(dirEntries(recordDir), onlyTheRecord);
        QCOMPARE(dirEntries(dir), QStringList{u"data.dat"_s});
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
