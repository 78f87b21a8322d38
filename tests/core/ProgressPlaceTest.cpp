// Where progress lives: beside the program wherever it can be saved there, otherwise in the player's
// data directory, started from the record beside the program; which links are followed; one game per
// record. Run as an ordinary user in its own processes, with a data directory of its own.
#include "CoreFixture.h"
#include "HelperProcess.h"
#include "NumberedRecord.h"
#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using ruvo::LoadResult;

namespace {

// The player is the ordinary user the helpers run as; anyone else is another user.
constexpr uid_t kOtherUser = 0;

uid_t playerUid() {
    return geteuid() == 0 ? 65534 : geteuid();
}

// What stands at data.dat beside the program. Record 1 is in the file, or in the file a link leads to
// (in a folder of its own, which the player may write).
enum Old {
    NoOldFile,
    ReadOnlyOldFile,
    WritableOldFile,
    OwnLinkToOwnFile,
    OwnLinkToOwnReadOnlyFile,
    OthersLinkToOwnFile,
    OwnLinkToOthersFile,
    OthersLinkToOthersFile,
    OwnDanglingLink,
    OwnLinkToItself,
};

// Where record 2 went.
enum SavedTo { Nowhere, Beside, LinkTarget, DataDir };

enum class Holder {
    Running,        // a game on the record plays on
    RunningOldLock, // the same, its lock an hour old
    Killed,         // a game on the record was killed, its lock left behind
    EmptyLock,      // an empty lock, as a game killed while taking it leaves
};

// Which records the two copies start on.
enum class Records {
    BesideTheProgram, // both on data.dat beside the same program
    DataDirectory,    // both in the same read-only program directory: the record is in the data directory
    OneFileByLinks,   // two program directories whose data.dat links lead to one file
    TwoRecords,       // two program directories, each with its own data.dat
};

QByteArray recordBytes(int n) {
    return joinLines(fileLines(numberedRecord(n)));
}

void setMode(const QString& path, mode_t mode) {
    QCOMPARE(chmod(QFile::encodeName(path).constData(), mode), 0);
}

void setOwner(const QString& path, uid_t uid) {
    QCOMPARE(lchown(QFile::encodeName(path).constData(), uid, uid), 0);
}

void writeFile(const QString& path, const QByteArray& bytes, mode_t mode, uid_t owner) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    setMode(path, mode);
    setOwner(path, owner);
}

void makeLink(const QString& target, const QString& path, uid_t owner) {
    QCOMPARE(symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
    setOwner(path, owner);
}

QString processOutput(QProcess& p) {
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

Q_DECLARE_METATYPE(Holder)
Q_DECLARE_METATYPE(Records)

class ProgressPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_fx.emplace();
        m_home.emplace();
        m_elsewhere.emplace();
    }
    void cleanup() {
        for (const QString& top : {m_fx->dir.path(), m_home->path(), m_elsewhere->path()}) {
            setMode(top, 0700);
            QDirIterator it(top, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext())
                setMode(it.next(), 0700);
        }
        m_elsewhere.reset();
        m_home.reset();
        m_fx.reset();
    }

    void progressLivesWhereItCanBeSaved_data();
    void progressLivesWhereItCanBeSaved();
    void secondCopyOnTheSameRecordSaysSoAndEnds_data();
    void secondCopyOnTheSameRecordSaysSoAndEnds();

private:
    // Starts the helper as the player, with the test's data directory.
    void start(QProcess& helper, const QStringList& arguments);

    std::optional<CoreFixture> m_fx;
    std::optional<QTemporaryDir> m_home;      // $XDG_DATA_HOME
    std::optional<QTemporaryDir> m_elsewhere; // where links lead
};

void ProgressPlaceTest::start(QProcess& helper, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_DATA_HOME"_s, m_home->path());
    helper.setProcessEnvironment(env);
    startHelper(helper, arguments);
}

void ProgressPlaceTest::progressLivesWhereItCanBeSaved_data() {
    QTest::addColumn<bool>("dirWritable");
    QTest::addColumn<int>("old");           // what stands at data.dat beside the program
    QTest::addColumn<bool>("moved");        // the data directory already holds record 3
    QTest::addColumn<bool>("homeWritable"); // $XDG_DATA_HOME
    QTest::addColumn<int>("loaded"); // the record read at start, 0 for a fresh start, -1 for the file error
    QTest::addColumn<int>("savedTo");
    QTest::newRow("program directory writable")
        << true << int(WritableOldFile) << false << true << 1 << int(Beside);
    QTest::newRow("program directory writable, no file")
        << true << int(NoOldFile) << false << true << 0 << int(Beside);
    QTest::newRow("only data.dat writable")
        << false << int(WritableOldFile) << false << true << 1 << int(DataDir);
    QTest::newRow("read-only data.dat in a writable program directory")
        << true << int(ReadOnlyOldFile) << false << true << 1 << int(DataDir);
    QTest::newRow("read-only data.dat, already moved")
        << true << int(ReadOnlyOldFile) << true << true << 3 << int(DataDir);
    QTest::newRow("read-only program directory, old data.dat")
        << false << int(ReadOnlyOldFile) << false << true << 1 << int(DataDir);
    QTest::newRow("read-only program directory, no data.dat")
        << false << int(NoOldFile) << false << true << 0 << int(DataDir);
    QTest::newRow("read-only program directory, already moved")
        << false << int(ReadOnlyOldFile) << true << true << 3 << int(DataDir);
    QTest::newRow("nothing writable") << false << int(ReadOnlyOldFile) << false << false << 1 << int(Nowhere);

    // Links: followed only when the link and the file it leads to are both the player's.
    QTest::newRow("player's link to their file")
        << true << int(OwnLinkToOwnFile) << false << true << 1 << int(LinkTarget);
    QTest::newRow("player's link to their read-only file")
        << true << int(OwnLinkToOwnReadOnlyFile) << false << true << 1 << int(DataDir);
    QTest::newRow("player's link in a read-only program directory")
        << false << int(OwnLinkToOwnFile) << false << true << 1 << int(DataDir);
    QTest::newRow("another user's link to the player's file")
        << true << int(OthersLinkToOwnFile) << false << true << -1 << int(Nowhere);
    QTest::newRow("player's link to another user's file")
        << true << int(OwnLinkToOthersFile) << false << true << -1 << int(Nowhere);
    QTest::newRow("another user's link to another user's file")
        << true << int(OthersLinkToOthersFile) << false << true << -1 << int(Nowhere);
    QTest::newRow("player's link to nothing")
        << true << int(OwnDanglingLink) << false << true << -1 << int(Nowhere);
    QTest::newRow("player's link to itself")
        << true << int(OwnLinkToItself) << false << true << -1 << int(Nowhere);
    QTest::newRow("another user's link, read-only program directory")
        << false << int(OthersLinkToOwnFile) << false << true << -1 << int(Nowhere);
}

void ProgressPlaceTest::progressLivesWhereItCanBeSaved() {
    QFETCH(bool, dirWritable);
    QFETCH(int, old);
    QFETCH(bool, moved);
    QFETCH(bool, homeWritable);
    QFETCH(int, loaded);
    QFETCH(int, savedTo);
    const uid_t player = playerUid();
    if (player == geteuid() &&
        (old == OthersLinkToOwnFile || old == OwnLinkToOthersFile || old == OthersLinkToOthersFile))
        QSKIP("files of another user need the tests to run as root");
    const QString dir = m_fx->dir.path();
    const QString home = m_home->path();
    const QString elsewhere = m_elsewhere->path();
    const QString userFile = home + u"/ruvo/data.dat"_s;
    const QString target = elsewhere + u"/record.txt"_s;
    switch (old) {
    case NoOldFile:
        break;
    case ReadOnlyOldFile:
    case WritableOldFile:
        writeFile(m_fx->dataPath(), recordBytes(1), old == WritableOldFile ? 0666 : 0444, player);
        break;
    case OwnDanglingLink:
        makeLink(target, m_fx->dataPath(), player);
        break;
    case OwnLinkToItself:
        makeLink(m_fx->dataPath(), m_fx->dataPath(), player);
        break;
    default: {
        const bool ownFile = old != OwnLinkToOthersFile && old != OthersLinkToOthersFile;
        const bool ownLink = old != OthersLinkToOwnFile && old != OthersLinkToOthersFile;
        writeFile(target, recordBytes(1), old == OwnLinkToOwnReadOnlyFile ? 0444 : 0666,
                  ownFile ? player : kOtherUser);
        makeLink(target, m_fx->dataPath(), ownLink ? player : kOtherUser);
    }
    }
    if (moved) {
        QVERIFY(QDir(home).mkpath(u"ruvo"_s));
        writeFile(userFile, recordBytes(3), 0666, player);
        setMode(home + u"/ruvo"_s, 0777);
    }
    setMode(dir, dirWritable ? 0777 : 0555);
    setMode(home, homeWritable ? 0777 : 0555);
    setMode(elsewhere, 0777);
    const QStringList besideBefore = snapshot(dir) + snapshot(elsewhere);
    const QStringList homeBefore = snapshot(home);

    QProcess helper;
    start(helper, {u"start"_s, dir, u"2"_s});
    QVERIFY(helper.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(helper.readAllStandardError());
    if (helper.exitCode() == kCannotDropPrivileges)
        QSKIP("running as root and cannot switch the helper to an ordinary user");
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);

    const LoadResult result = loaded < 0 ? LoadResult::Fatal
                              : loaded   ? LoadResult::Loaded
                                         : LoadResult::FreshInstall;
    const int tries = loaded > 0 ? numberedRecord(loaded).tryCount[1][1] : 0;
    QCOMPARE(QString::fromLatin1(helper.readAllStandardOutput()).trimmed(),
             u"loaded %1 %2"_s.arg(int(result)).arg(tries));
    QVERIFY2((helper.exitCode() == 0) == (savedTo != Nowhere), qPrintable(errors));
    if (savedTo == Nowhere) {
        // A clear box, and nothing written anywhere.
        const QString box = loaded < 0 ? u"box ファイルエラー: ファイル(data.dat)が壊れています"_s
                                       : u"box ファイルエラー: データを保存できませんでした。"_s;
        QVERIFY2(errors.contains(box), qPrintable(errors));
        QCOMPARE(snapshot(dir) + snapshot(elsewhere), besideBefore);
        QCOMPARE(snapshot(home), homeBefore);
        return;
    }
    QCOMPARE(errors, loaded == 0
                         ? u"box ウエルカム!!: ルヴォるをダウンロードしていただき誠にありがとうございます\n"_s
                         : QString());
    switch (savedTo) {
    case Beside:
        QCOMPARE(m_fx->readDataFile(), recordBytes(2));
        QCOMPARE(dirEntries(dir), QStringList{u"data.dat"_s});
        break;
    case LinkTarget:
        // The link stays the player's link; the file it leads to holds the record.
        QCOMPARE(readAll(target), recordBytes(2));
        QCOMPARE(QFile::symLinkTarget(m_fx->dataPath()), target);
        QCOMPARE(dirEntries(dir), QStringList{u"data.dat"_s});
        QCOMPARE(dirEntries(elsewhere), QStringList{u"record.txt"_s});
        break;
    case DataDir:
        QCOMPARE(readAll(userFile), recordBytes(2));
        QCOMPARE(dirEntries(home + u"/ruvo"_s), QStringList{u"data.dat"_s});
        // What is beside the program is only read.
        QCOMPARE(snapshot(dir) + snapshot(elsewhere), besideBefore);
        break;
    }
    if (savedTo != DataDir)
        QCOMPARE(dirEntries(home), QStringList());
}

void ProgressPlaceTest::secondCopyOnTheSameRecordSaysSoAndEnds_data() {
    QTest::addColumn<Records>("records");
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<bool>("refused");
    QTest::newRow("beside the program") << Records::BesideTheProgram << Holder::Running << true;
    QTest::newRow("in the data directory") << Records::DataDirectory << Holder::Running << true;
    QTest::newRow("one file through two links") << Records::OneFileByLinks << Holder::Running << true;
    QTest::newRow("another record") << Records::TwoRecords << Holder::Running << false;
    // A game may run for hours: its lock never grows stale while it runs.
    QTest::newRow("a lock an hour old") << Records::BesideTheProgram << Holder::RunningOldLock << true;
    QTest::newRow("the lock of a killed game") << Records::BesideTheProgram << Holder::Killed << false;
    QTest::newRow("the lock of a killed game, data directory")
        << Records::DataDirectory << Holder::Killed << false;
    QTest::newRow("an empty lock") << Records::BesideTheProgram << Holder::EmptyLock << false;
}

void ProgressPlaceTest::secondCopyOnTheSameRecordSaysSoAndEnds() {
    QFETCH(Records, records);
    QFETCH(Holder, holder);
    QFETCH(bool, refused);
    const uid_t player = playerUid();
    const QString first = m_fx->dir.filePath(u"first"_s);
    const QString second = records == Records::BesideTheProgram || records == Records::DataDirectory
                               ? first
                               : m_fx->dir.filePath(u"second"_s);
    const QString shared = m_elsewhere->filePath(u"shared.dat"_s);
    QVERIFY(QDir(first).mkpath(u"."_s) && QDir(second).mkpath(u"."_s));
    for (const QString& program : {first, second}) {
        if (records == Records::OneFileByLinks)
            makeLink(shared, program + u"/data.dat"_s, player);
        else
            writeFile(program + u"/data.dat"_s, recordBytes(1), 0666, player);
    }
    if (records == Records::OneFileByLinks)
        writeFile(shared, recordBytes(1), 0666, player);
    const bool readOnly = records == Records::DataDirectory;
    for (const QString& path : {m_fx->dir.path(), first, second})
        setMode(path, readOnly && path != m_fx->dir.path() ? 0555 : 0777);
    setMode(m_home->path(), 0777);
    setMode(m_elsewhere->path(), 0777);
    // The record both copies meet, and the lock beside it.
    const QString record = records == Records::DataDirectory    ? m_home->filePath(u"ruvo/data.dat"_s)
                           : records == Records::OneFileByLinks ? shared
                                                                : first + u"/data.dat"_s;
    const QString lock = QFileInfo(record).path() + u"/."_s + QFileInfo(record).fileName() + u".lock"_s;
    const QString secondRecord = records == Records::TwoRecords ? second + u"/data.dat"_s : record;

    QProcess held;
    if (holder == Holder::EmptyLock) {
        writeFile(lock, {}, 0644, player);
    } else {
        start(held, {u"hold"_s, first});
        QVERIFY(held.waitForStarted());
        while (!held.canReadLine() && held.state() == QProcess::Running)
            held.waitForReadyRead(60000);
        if (held.exitCode() == kCannotDropPrivileges)
            QSKIP("running as root and cannot switch the helper to an ordinary user");
        QVERIFY2(held.readLine().trimmed() == "held", qPrintable(processOutput(held)));
        QVERIFY(QFile::exists(lock));
    }
    if (holder == Holder::RunningOldLock) {
        const timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(lock).constData(), anHourAgo, AT_SYMLINK_NOFOLLOW), 0);
    }
    if (holder == Holder::Killed) {
        held.kill();
        QVERIFY(held.waitForFinished(60000));
        QVERIFY(QFile::exists(lock));
    }
    const QByteArray recordBefore = readAll(record);

    QProcess copy;
    start(copy, {u"start"_s, second, u"2"_s});
    QVERIFY(copy.waitForFinished(60000));
    const QString output = processOutput(copy);
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    if (refused) {
        QCOMPARE(copy.exitCode(), 4);
        // One box, and nothing else done: no record read, nothing written.
        QCOMPARE(output, u"box ルヴォる: ルヴォるはすでに起動しています。\n"_s);
        QCOMPARE(readAll(record), recordBefore);
    } else {
        QVERIFY2(copy.exitCode() == 0, qPrintable(output));
        QCOMPARE(readAll(secondRecord), recordBytes(2));
    }
    // The lock goes with the game that took it.
    if (holder == Holder::Killed || holder == Holder::EmptyLock)
        QVERIFY(!QFile::exists(lock));

    if (held.state() == QProcess::Running) {
        held.closeWriteChannel();
        QVERIFY(held.waitForFinished(60000));
        QCOMPARE(held.exitCode(), 0);
        QVERIFY(!QFile::exists(lock));
    }
}

RUVO_TEST(ProgressPlaceTest)
#include "ProgressPlaceTest.moc"
