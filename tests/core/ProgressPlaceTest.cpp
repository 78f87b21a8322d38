// Where progress lives: beside the program wherever it can be saved there, otherwise in the player's
// data directory, started from the record beside the program; which links are followed; one game per
// record. Run as an ordinary user in its own processes, with a data directory of its own.
#include "CoreFixture.h"
#include "HelperProcess.h"
#include "NumberedRecord.h"
#include "TestMain.h"
#include "core/Fd.h"
#include "core/LockHolders.h"
#include "core/SystemError.h"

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
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
    OtherHostsLock, // the lock a game on another machine wrote into a shared folder and never removed
    LargeFile,      // a sparse file of 1 GiB at the lock's name
    // Another user (root, beside the player's helper) holds the player's lock file: one of mode 0644,
    // as an older version made it, or one of 0600, which root can open all the same.
    OthersHoldOnAnOldLock,
    OthersHoldOnALock,
    LockingRefused, // flock() fails with ENOLCK, as on NFSv3 without its lock service
    // Planted at the lock's name, none of them a lock: never followed, opened or written.
    Fifo,
    DeviceLink,
    DanglingLink,
    Directory,
    Unopenable, // the player's own file of mode 000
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

// What stands where the player's data directory is to be.
enum class DataFolder {
    PlainFile,    // a plain file of the player's
    CannotBeMade, // $XDG_DATA_HOME is not writable
    NotEnterable, // a folder of the player's with mode 000
    LinkLoop,     // the player's link that leads to itself
    Missing,      // nothing yet, and $XDG_DATA_HOME writable
};

Q_DECLARE_METATYPE(Holder)
Q_DECLARE_METATYPE(ruvo::lock::Holder)
Q_DECLARE_METATYPE(Records)
Q_DECLARE_METATYPE(DataFolder)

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
    void unusableDataDirectoryIsNamedAndNothingIsMade_data();
    void unusableDataDirectoryIsNamedAndNothingIsMade();
    void installedGameKeepsEveryRecordInTheDataDirectory_data();
    void installedGameKeepsEveryRecordInTheDataDirectory();
    void lockHolderIsReadFromTheKernelsTable_data();
    void lockHolderIsReadFromTheKernelsTable();

private:
    // Starts the helper as the player, with the test's data directory.
    void start(QProcess& helper, const QStringList& arguments);
    // Starts the helper so and waits for its end: its standard error, or nothing when the test has
    // failed or skipped.
    std::optional<QString> run(QProcess& helper, const QStringList& arguments);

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

std::optional<QString> ProgressPlaceTest::run(QProcess& helper, const QStringList& arguments) {
    start(helper, arguments);
    if (!helper.waitForFinished(60000)) {
        QTest::qFail("the helper did not end within a minute", __FILE__, __LINE__);
        return std::nullopt;
    }
    if (helper.exitCode() == kCannotDropPrivileges) {
        QTest::qSkip("running as root and cannot switch the helper to an ordinary user", __FILE__, __LINE__);
        return std::nullopt;
    }
    return QString::fromLocal8Bit(helper.readAllStandardError());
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
    const std::optional<QString> ran = run(helper, {u"start"_s, dir, u"2"_s});
    if (!ran)
        return;
    const QString errors = *ran;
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
    QTest::addColumn<QString>("found"); // what the box names at the lock's place; empty for no box
    const auto beside = Records::BesideTheProgram;
    QTest::newRow("beside the program") << beside << Holder::Running << true << QString();
    QTest::newRow("in the data directory") << Records::DataDirectory << Holder::Running << true << QString();
    QTest::newRow("one file through two links")
        << Records::OneFileByLinks << Holder::Running << true << QString();
    QTest::newRow("another record") << Records::TwoRecords << Holder::Running << false << QString();
    // A game may run for hours: its lock never grows stale while it runs.
    QTest::newRow("a lock an hour old") << beside << Holder::RunningOldLock << true << QString();
    QTest::newRow("the lock of a killed game") << beside << Holder::Killed << false << QString();
    QTest::newRow("the lock of a killed game, data directory")
        << Records::DataDirectory << Holder::Killed << false << QString();
    QTest::newRow("an empty lock") << beside << Holder::EmptyLock << false << QString();
    QTest::newRow("another machine's lock") << beside << Holder::OtherHostsLock << false << QString();
    QTest::newRow("another machine's lock, data directory")
        << Records::DataDirectory << Holder::OtherHostsLock << false << QString();
    QTest::newRow("1 GiB at the lock's name") << beside << Holder::LargeFile << false << QString();
    QTest::newRow("a named pipe at the lock's name")
        << beside << Holder::Fifo << false << u"名前付きパイプ"_s;
    QTest::newRow("a link to /dev/zero at the lock's name")
        << beside << Holder::DeviceLink << false << u"シンボリックリンク"_s;
    QTest::newRow("a link to nothing at the lock's name")
        << beside << Holder::DanglingLink << false << u"シンボリックリンク"_s;
    QTest::newRow("a folder at the lock's name") << beside << Holder::Directory << false << u"フォルダ"_s;
    QTest::newRow("a folder at the lock's name, data directory")
        << Records::DataDirectory << Holder::Directory << false << u"フォルダ"_s;
    QTest::newRow("the player's file of mode 000 at the lock's name")
        << beside << Holder::Unopenable << false << u"開けないファイル"_s;
    // Only a copy of the game of the player's keeps the player out.
    QTest::newRow("another user holds an old lock")
        << beside << Holder::OthersHoldOnAnOldLock << false << QString();
    QTest::newRow("another user holds an old lock, data directory")
        << Records::DataDirectory << Holder::OthersHoldOnAnOldLock << false << QString();
    QTest::newRow("another user holds the lock") << beside << Holder::OthersHoldOnALock << false << QString();
    QTest::newRow("no locks on the file system") << beside << Holder::LockingRefused << false << QString();
}

void ProgressPlaceTest::secondCopyOnTheSameRecordSaysSoAndEnds() {
    QFETCH(Records, records);
    QFETCH(Holder, holder);
    QFETCH(bool, refused);
    QFETCH(QString, found);
    const uid_t player = playerUid();
    const bool othersHold = holder == Holder::OthersHoldOnAnOldLock || holder == Holder::OthersHoldOnALock;
    if (othersHold && geteuid() != 0)
        QSKIP("another user's hold needs the tests to run as root");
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
    const bool planted =
        holder != Holder::Running && holder != Holder::RunningOldLock && holder != Holder::Killed;
    if (planted && records == Records::DataDirectory) {
        QVERIFY(QDir(m_home->path()).mkpath(u"ruvo"_s));
        setOwner(m_home->filePath(u"ruvo"_s), player);
    }
    const QByteArray lockPath = QFile::encodeName(lock);
    ruvo::Fd othersHandle;
    switch (holder) {
    case Holder::OthersHoldOnAnOldLock:
    case Holder::OthersHoldOnALock:
        writeFile(lock, {}, holder == Holder::OthersHoldOnAnOldLock ? 0644 : 0600, player);
        othersHandle = ruvo::Fd(open(lockPath.constData(), O_RDONLY | O_CLOEXEC));
        QVERIFY(othersHandle.ok());
        QCOMPARE(flock(othersHandle.get(), LOCK_EX | LOCK_NB), 0);
        break;
    case Holder::LockingRefused:
        break;
    case Holder::Unopenable:
        writeFile(lock, {}, 0000, player);
        break;
    case Holder::EmptyLock:
        writeFile(lock, {}, 0644, player);
        break;
    case Holder::OtherHostsLock:
        writeFile(lock, "4242\nruvo\nanother-machine\n", 0644, player);
        break;
    case Holder::LargeFile:
        writeFile(lock, {}, 0644, player);
        QCOMPARE(truncate(lockPath.constData(), qint64(1) << 30), 0);
        break;
    case Holder::Fifo:
        QCOMPARE(mkfifo(lockPath.constData(), 0644), 0);
        setOwner(lock, player);
        break;
    case Holder::DeviceLink:
        makeLink(u"/dev/zero"_s, lock, player);
        break;
    case Holder::DanglingLink:
        makeLink(m_elsewhere->filePath(u"nowhere"_s), lock, player);
        break;
    case Holder::Directory:
        QVERIFY(QDir().mkdir(lock));
        setOwner(lock, player);
        break;
    default: {
        start(held, {u"hold"_s, first});
        QVERIFY(held.waitForStarted());
        while (!held.canReadLine() && held.state() == QProcess::Running)
            held.waitForReadyRead(60000);
        if (held.exitCode() == kCannotDropPrivileges)
            QSKIP("running as root and cannot switch the helper to an ordinary user");
        QVERIFY2(held.readLine().trimmed() == "held", qPrintable(processOutput(held)));
        // Nobody but the player may open it.
        struct stat st {};
        QCOMPARE(lstat(lockPath.constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
    }
    }
    const QString plantedBefore = describe(lock);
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
    if (holder == Holder::LockingRefused)
        qputenv("RUVO_FAIL_FLOCK", QByteArray::number(ENOLCK));
    start(copy, {u"start"_s, second, u"2"_s});
    qunsetenv("RUVO_FAIL_FLOCK");
    // Nothing at the lock's name makes a start wait: a pipe's open would block, /dev/zero never ends.
    QVERIFY(copy.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(copy.readAllStandardError());
    const QString output = QString::fromLocal8Bit(copy.readAllStandardOutput()) + errors;
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    if (refused) {
        QCOMPARE(copy.exitCode(), 4);
        // One box, and nothing else done: no record read, nothing written.
        QCOMPARE(output, u"box ルヴォる: ルヴォるはすでに起動しています。\n"_s);
        QCOMPARE(readAll(record), recordBefore);
    } else {
        QVERIFY2(copy.exitCode() == 0, qPrintable(output));
        QCOMPARE(readAll(secondRecord), recordBytes(2));
        // What is no lock is named in a box, with its place, and the game plays on; so is a lock the
        // system refuses.
        QString box;
        if (!found.isEmpty())
            box = u"box ルヴォる: 二重起動を防ぐためのファイルを作れませんでした。\n%1\n"
                  "ここに%2があります。取り除くまで、同じ記録でルヴォるを二つ起動しても"
                  "止められません。\n"_s.arg(lock, found);
        if (holder == Holder::LockingRefused)
            box = u"box ルヴォる: 二重起動を防ぐためのロックを掛けられませんでした。\n%1\n%2\n"
                  "同じ記録でルヴォるを二つ起動しても止められません。\n"_s.arg(lock,
                                                                               ruvo::systemReason(ENOLCK));
        QCOMPARE(errors, box);
    }
    if (othersHold) {
        // Their hold stays theirs, on the file they opened.
        QCOMPARE(flock(othersHandle.get(), LOCK_EX | LOCK_NB), 0);
    }
    if (!found.isEmpty()) {
        QCOMPARE(describe(lock), plantedBefore);
        if (holder == Holder::DeviceLink)
            QCOMPARE(QFile::symLinkTarget(lock), u"/dev/zero"_s);
    } else if (!refused && holder != Holder::Running) {
        // The lock goes with the game that took it.
        QVERIFY(!QFile::exists(lock));
    }

    if (held.state() == QProcess::Running) {
        held.closeWriteChannel();
        QVERIFY(held.waitForFinished(60000));
        QCOMPARE(held.exitCode(), 0);
        QVERIFY(!QFile::exists(lock));
    }
}

void ProgressPlaceTest::unusableDataDirectoryIsNamedAndNothingIsMade_data() {
    QTest::addColumn<DataFolder>("dataDir");
    QTest::addColumn<bool>("unreadableBeside"); // a data.dat of mode 000 in the read-only program folder
    QTest::newRow("a plain file at the data directory's name") << DataFolder::PlainFile << false;
    QTest::newRow("a data directory that cannot be made") << DataFolder::CannotBeMade << false;
    QTest::newRow("a data directory the player may not enter") << DataFolder::NotEnterable << false;
    QTest::newRow("a link loop at the data directory's name") << DataFolder::LinkLoop << false;
    // The file error ends the game: a data directory made for its lock goes with it.
    QTest::newRow("an unreadable data.dat beside the program") << DataFolder::Missing << true;
}

void ProgressPlaceTest::unusableDataDirectoryIsNamedAndNothingIsMade() {
    QFETCH(DataFolder, dataDir);
    QFETCH(bool, unreadableBeside);
    const uid_t player = playerUid();
    const QString dir = m_fx->dir.path();
    const QString home = m_home->path();
    const QString dataDirPath = home + u"/ruvo"_s;
    if (unreadableBeside)
        writeFile(m_fx->dataPath(), recordBytes(1), 0000, player);
    switch (dataDir) {
    case DataFolder::PlainFile:
        writeFile(dataDirPath, "the player's notes\n", 0644, player);
        break;
    case DataFolder::NotEnterable:
        QVERIFY(QDir(home).mkdir(u"ruvo"_s));
        setOwner(dataDirPath, player);
        break;
    case DataFolder::LinkLoop:
        makeLink(dataDirPath, dataDirPath, player);
        break;
    case DataFolder::CannotBeMade:
    case DataFolder::Missing:
        break;
    }
    setMode(dir, 0555);
    setMode(home, dataDir == DataFolder::CannotBeMade ? 0555 : 0777);
    if (dataDir == DataFolder::NotEnterable)
        setMode(dataDirPath, 0000);
    const QStringList before = snapshot(dir) + snapshot(home);

    QProcess helper;
    const std::optional<QString> ran = run(helper, {u"start"_s, dir, u"2"_s});
    if (!ran)
        return;
    const QString errors = *ran;
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 1);
    if (unreadableBeside) {
        QCOMPARE(errors, u"box ファイルエラー: ファイル(data.dat)が壊れています\n"_s);
    } else {
        // The game starts afresh; its save says which folder it cannot use, never that a file is broken.
        const QString welcome =
            u"box ウエルカム!!: ルヴォるをダウンロードしていただき誠にありがとうございます\n"_s;
        const QString saveBox =
            u"box ファイルエラー: データを保存できませんでした。\n%1/data.dat\nフォルダ %1 を使えません: "_s
                .arg(dataDirPath);
        QVERIFY2(errors.startsWith(welcome + saveBox), qPrintable(errors));
        // Why, in the player's language.
        QVERIFY2(errors.at((welcome + saveBox).size()).unicode() > 0x7f, qPrintable(errors));
    }
    QCOMPARE(snapshot(dir) + snapshot(home), before);
}

void ProgressPlaceTest::installedGameKeepsEveryRecordInTheDataDirectory_data() {
    QTest::addColumn<bool>(
        "besideRecord"); // a data.dat beside the program, as a run of an older version as root left it
    QTest::addColumn<bool>("moved"); // the data directory already holds record 3
    QTest::newRow("nothing beside, nothing yet") << false << false;
    QTest::newRow("a record beside the program is nobody's start") << true << false;
    QTest::newRow("the player's record") << true << true;
}

void ProgressPlaceTest::installedGameKeepsEveryRecordInTheDataDirectory() {
    QFETCH(bool, besideRecord);
    QFETCH(bool, moved);
    const uid_t player = playerUid();
    // prefix/games/ruvo with prefix/share/ruvo, as the package lays it out; every folder the
    // player's, as root's own are to root.
    const QString prefix = m_fx->dir.path();
    QVERIFY(QDir(prefix).mkpath(u"games"_s) && QDir(prefix).mkpath(u"share/ruvo"_s));
    const QString games = prefix + u"/games"_s;
    for (const QString& folder : {prefix, games, prefix + u"/share"_s, prefix + u"/share/ruvo"_s}) {
        setOwner(folder, player);
        setMode(folder, 0777);
    }
    if (besideRecord)
        writeFile(games + u"/data.dat"_s, recordBytes(1), 0666, player);
    const QString userFile = m_home->path() + u"/ruvo/data.dat"_s;
    if (moved) {
        QVERIFY(QDir(m_home->path()).mkpath(u"ruvo"_s));
        writeFile(userFile, recordBytes(3), 0666, player);
        setOwner(m_home->path() + u"/ruvo"_s, player);
    }
    setMode(m_home->path(), 0777);
    const QStringList besideBefore = snapshot(prefix);

    QProcess helper;
    const std::optional<QString> ran = run(helper, {u"start"_s, games, u"2"_s});
    if (!ran)
        return;
    const QString errors = *ran;
    QVERIFY2(helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0, qPrintable(errors));
    const QString loaded = QString::fromLatin1(helper.readAllStandardOutput()).trimmed();
    if (moved) {
        QCOMPARE(loaded,
                 u"loaded %1 %2"_s.arg(int(LoadResult::Loaded)).arg(numberedRecord(3).tryCount[1][1]));
        QCOMPARE(errors, QString());
    } else {
        // A new player is welcomed, whatever lies beside the program.
        QCOMPARE(loaded, u"loaded %1 0"_s.arg(int(LoadResult::FreshInstall)));
        QCOMPARE(errors, u"box ウエルカム!!: ルヴォるをダウンロードしていただき誠にありがとうございます\n"_s);
    }
    QCOMPARE(readAll(userFile), recordBytes(2));
    QCOMPARE(snapshot(prefix), besideBefore);
}

void ProgressPlaceTest::lockHolderIsReadFromTheKernelsTable_data() {
    using ruvo::lock::Holder;
    QTest::addColumn<QByteArray>("table"); // the lock file is inode 42 on device fd:01
    QTest::addColumn<Holder>("holder");
    // Process 100 is the player's, 200 another user's, 300 one this process cannot see.
    const QByteArray player = "1: FLOCK  ADVISORY  WRITE 100 fd:01:42 0 EOF\n";
    const QByteArray other = "2: FLOCK  ADVISORY  WRITE 200 fd:01:42 0 EOF\n";
    QTest::newRow("the player's") << player << Holder::Player;
    QTest::newRow("another user's") << other << Holder::Other;
    QTest::newRow("another user's beside the player's") << other + player << Holder::Player;
    QTest::newRow("a process out of sight")
        << QByteArray("1: FLOCK ADVISORY WRITE 300 fd:01:42 0 EOF\n") << Holder::Unknown;
    QTest::newRow("a holder gone, or in another pid namespace")
        << QByteArray("1: FLOCK ADVISORY WRITE 0 fd:01:42 0 EOF\n") << Holder::Unknown;
    QTest::newRow("a process waiting is no holder")
        << other + "2: -> FLOCK  ADVISORY  WRITE 100 fd:01:42 0 EOF\n"
        << Holder::Other;
    QTest::newRow("a lock of fcntl() is no flock")
        << QByteArray("1: POSIX  ADVISORY  WRITE 100 fd:01:42 0 EOF\n") << Holder::Unknown;
    QTest::newRow("another file") << QByteArray("1: FLOCK  ADVISORY  WRITE 100 fd:01:43 0 EOF\n")
                                  << Holder::Unknown;
    QTest::newRow("the same number on another device, beside the file's own")
        << "1: FLOCK  ADVISORY  WRITE 100 08:02:42 0 EOF\n" + other << Holder::Other;
    // btrfs and overlays show another device than stat() does.
    QTest::newRow("only on another device")
        << QByteArray("1: FLOCK  ADVISORY  WRITE 100 00:2a:42 0 EOF\n") << Holder::Player;
    QTest::newRow("nothing") << QByteArray() << Holder::Unknown;
}

void ProgressPlaceTest::lockHolderIsReadFromTheKernelsTable() {
    QFETCH(QByteArray, table);
    QFETCH(ruvo::lock::Holder, holder);
    const ruvo::place::FileId file{.dev = makedev(0xfd, 0x01), .ino = 42};
    const uid_t me = geteuid();
    auto ownerOf = [me](qint64 pid) -> std::optional<uid_t> {
        if (pid == 100)
            return me;
        if (pid == 200)
            return me + 1;
        return std::nullopt;
    };
    QCOMPARE(ruvo::lock::holderIn(table, file, ownerOf), holder);
}

RUVO_TEST(ProgressPlaceTest)
#include "ProgressPlaceTest.moc"
