// Where progress lives: beside the program wherever it can be saved there, otherwise in the player's
// data directory, started from the record beside the program. Run as an ordinary user in its own
// process, with a data directory of its own.
#include "CoreFixture.h"
#include "HelperProcess.h"
#include "NumberedRecord.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using ruvo::LoadResult;

namespace {

enum Old { NoOldFile, ReadOnlyOldFile, WritableOldFile };

QByteArray recordBytes(int n) {
    return joinLines(fileLines(numberedRecord(n)));
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setMode(const QString& path, mode_t mode) {
    QCOMPARE(chmod(QFile::encodeName(path).constData(), mode), 0);
}

} // namespace

class ProgressPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_fx.emplace();
        m_home.emplace();
    }
    void cleanup() {
        setMode(m_fx->dir.path(), 0700);
        setMode(m_home->path(), 0700);
        m_home.reset();
        m_fx.reset();
    }

    void progressLivesWhereItCanBeSaved_data();
    void progressLivesWhereItCanBeSaved();

private:
    std::optional<CoreFixture> m_fx;
    std::optional<QTemporaryDir> m_home; // $XDG_DATA_HOME
};

void ProgressPlaceTest::progressLivesWhereItCanBeSaved_data() {
    QTest::addColumn<bool>("dirWritable");
    QTest::addColumn<int>("old");           // data.dat beside the program (record 1)
    QTest::addColumn<bool>("moved");        // the data directory already holds record 3
    QTest::addColumn<bool>("homeWritable"); // $XDG_DATA_HOME
    QTest::addColumn<int>("loaded");        // the record read at start, 0 for a fresh start
    QTest::addColumn<bool>("besideSaved");  // record 2 went beside the program, else to the data dir
    QTest::addColumn<bool>("saved");
    QTest::newRow("program directory writable")
        << true << int(WritableOldFile) << false << true << 1 << true << true;
    QTest::newRow("program directory writable, no file")
        << true << int(NoOldFile) << false << true << 0 << true << true;
    QTest::newRow("only data.dat writable")
        << false << int(WritableOldFile) << false << true << 1 << true << true;
    QTest::newRow("read-only program directory, old data.dat")
        << false << int(ReadOnlyOldFile) << false << true << 1 << false << true;
    QTest::newRow("read-only program directory, no data.dat")
        << false << int(NoOldFile) << false << true << 0 << false << true;
    QTest::newRow("read-only program directory, already moved")
        << false << int(ReadOnlyOldFile) << true << true << 3 << false << true;
    QTest::newRow("nothing writable")
        << false << int(ReadOnlyOldFile) << false << false << 1 << false << false;
}

void ProgressPlaceTest::progressLivesWhereItCanBeSaved() {
    QFETCH(bool, dirWritable);
    QFETCH(int, old);
    QFETCH(bool, moved);
    QFETCH(bool, homeWritable);
    QFETCH(int, loaded);
    QFETCH(bool, besideSaved);
    QFETCH(bool, saved);
    const QString dir = m_fx->dir.path();
    const QString home = m_home->path();
    const QString userFile = home + u"/ruvo/data.dat"_s;
    if (old != NoOldFile) {
        m_fx->writeDataFile(recordBytes(1));
        setMode(m_fx->dataPath(), old == WritableOldFile ? 0666 : 0444);
    }
    if (moved) {
        QVERIFY(QDir(home).mkpath(u"ruvo"_s));
        QFile file(userFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(recordBytes(3));
        file.close();
        setMode(home + u"/ruvo"_s, 0777);
        setMode(userFile, 0666);
    }
    setMode(dir, dirWritable ? 0777 : 0555);
    setMode(home, homeWritable ? 0777 : 0555);
    const QByteArray besideBefore = m_fx->readDataFile();

    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_DATA_HOME"_s, home);
    helper.setProcessEnvironment(env);
    startHelper(helper, {u"start"_s, dir, u"2"_s});
    QVERIFY(helper.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(helper.readAllStandardError());
    if (helper.exitCode() == kCannotDropPrivileges)
        QSKIP("running as root and cannot switch the helper to an ordinary user");
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);

    const LoadResult result = loaded ? LoadResult::Loaded : LoadResult::FreshInstall;
    const int tries = loaded ? numberedRecord(loaded).tryCount[1][1] : 0;
    QCOMPARE(QString::fromLatin1(helper.readAllStandardOutput()).trimmed(),
             u"loaded %1 %2"_s.arg(int(result)).arg(tries));
    QVERIFY2((helper.exitCode() == 0) == saved, qPrintable(errors));
    if (!saved) {
        // A clear box, and the old record where it was.
        QVERIFY2(errors.contains(u"box ファイルエラー: データを保存できませんでした。"_s),
                 qPrintable(errors));
        QCOMPARE(m_fx->readDataFile(), besideBefore);
        QVERIFY(!QFile::exists(userFile));
        return;
    }
    if (besideSaved) {
        QCOMPARE(m_fx->readDataFile(), recordBytes(2));
        QVERIFY(!QFile::exists(home + u"/ruvo"_s));
    } else {
        QCOMPARE(readAll(userFile), recordBytes(2));
        // The file beside the program is only read.
        QCOMPARE(m_fx->readDataFile(), besideBefore);
    }
}

RUVO_TEST(ProgressPlaceTest)
#include "ProgressPlaceTest.moc"
