/*
 * Tests how the game loads and saves data.dat and how it finds its program directory, by driving
 * ruvo::LoadData, SaveData, setAppDir and GetAppDir against real files. Each test run gets a fresh
 * CoreFixture from init and loses it in cleanup, so the globals, the program directory and the
 * scripted desktop start clean every time. The checks cover the record left in ruvo::progress, the
 * file's exact bytes, the other entries in the directory and the boxes shown. Save faults come
 * from the syncspy hooks and from FileSizeLimit, and the amount read is measured through
 * /proc/thread-self/io.
 */
#include "CoreFixture.h"
#include "SyncSpy.h"
#include "TestMain.h"
#include "core/SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using ruvo::LoadResult;
using ruvo::Progress;

namespace {

// The first line of every box that reports a broken or unreadable data.dat; a box about an entry
// that is not a file adds the path and what stands there on further lines.
const QString kBrokenText = u"ファイル(data.dat)が壊れています"_s;

// The file a fresh record saves to, written out as the game's format describes it.
QByteArray freshFileBytes() {
    // Built without fileLines, so the helper and the game are both checked against a third text:
    // 26 groups of 0, False, 0, then levelCount 4 and clearCount 0, each line ending in CR LF.
    QByteArray text = "ruvo110\r\n";
    for (int group = 0; group < 26; ++group)
        text += "0\r\nFalse\r\n0\r\n";
    return text + "4\r\n0\r\n";
}

// What the record holds before LoadData runs in these tests, so that a record left alone shows.
Progress untouchedProgress() {
    // No fixture file yields these values (the sample holds 330 at [3][3]), so a record still
    // equal to this after LoadData shows that the load changed nothing.
    Progress p;
    p.tryCount[3][3] = 3333;
    p.clearFlag[3][3] = ruvo::kTrue;
    p.levelCount = 5;
    p.clearCount = 3;
    return p;
}

// Limits the size of files this process writes, as a full disk would; writes past it fail with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Only the soft limit changes; the previous limits and the previous handler are kept for
        // the destructor.
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of raising a
        // signal that ends the process.
        m_previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    sighandler_t m_previousHandler{};
};

enum class SaveFault { DataFileIsDirectory, ProgramDirMissing, DiskFull };

// What stands at data.dat's place: a file of bytes (grown with a sparse tail to `size` when that is
// larger), a named pipe, or a symbolic link to the bytes taken as a path.
enum class Entry { File, Fifo, Link, Directory };

// Bytes this thread has read from files so far.
qint64 bytesReadByThisThread() {
    // Linux counts, on the rchar line, every byte that read calls return, whether it came from the
    // cache or not.
    QFile io(u"/proc/thread-self/io"_s);
    // Returns -1 when the counter cannot be read; the caller then fails its check on readBefore.
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// What happens to data.dat between the start and the next save.
enum class Change {
    None,
    RewrittenInPlace,        // the same file, other bytes
    Removed,                 // deleted: the next save makes it anew
    ReplacedByLink,          // a link to another file of the same user
    ReplacedByFile,          // another plain file under the same name
    ReplacedByFolder,        // a directory under the same name
    FolderReplaced,          // the program directory moved away, another one in its place
    LinkRetargeted,          // data.dat was a link at start; it now leads to another file
    LinkTargetReplaced,      // data.dat was a link at start; the file it led to is now another one
    ReplacedInTheLastMoment, // another file put in its place after the save's last look, before the exchange
    // The file system or another program in the way of the steps of a save:
    RemovedWithoutHardLinks,    // removed, on a file system that refuses hard links (EPERM)
    UnchangedWithoutExchange,   // on a file system that cannot exchange two names (EINVAL)
    LookAfterTheExchangeFails,  // the look at what came out of the exchange fails (EIO)
    ReplacedAgainBeforeTheUndo, // replaced before the exchange, and the new file replaced before its undo
    UndoRefused,                // replaced before the exchange, and the exchange back fails (EIO)
    NumberedAnewAsOnFat,        // every file the kernel lets go of gets a new inode number, as on FAT
};

} // namespace

Q_DECLARE_METATYPE(SaveFault)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Entry)

class DataFileTest : public QObject {
    Q_OBJECT

private slots:
    // A fixture is built before and torn down after every test run, so no two fixtures ever hold
    // the process environment and the hooks at once.
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void loadReadsTheFile_data();
    void loadReadsTheFile();
    void freshInstallStartsAndSavesAFreshRecord_data();
    void freshInstallStartsAndSavesAFreshRecord();
    void unreadableFileIsFatal();
    void loadReadsOnlyARecordsWorth_data();
    void loadReadsOnlyARecordsWorth();
    void leftoversOfAnInterruptedSaveAreRemoved_data();
    void leftoversOfAnInterruptedSaveAreRemoved();
    void saveSyncsTheDirectoryAfterTheRename();
    void freshRecordIsSavedByteForByte();
    void savedFileHoldsEveryFieldInItsLine();
    void saveThenLoadRestoresEverySavedField();
    void previousVersionIsRewrittenInTheCurrentForm();
    void saveReplacesOnlyTheFileFoundAtStart_data();
    void saveReplacesOnlyTheFileFoundAtStart();
    void failedSaveKeepsTheOldFileAndTellsThePlayer_data();
    void failedSaveKeepsTheOldFileAndTellsThePlayer();
    void appDirEndsInOneSlash_data();
    void appDirEndsInOneSlash();
    void appDirDefaultsToTheExecutablesDirectory();

private:
    // Optional because CoreFixture can be neither copied nor assigned, only rebuilt in place.
    std::optional<CoreFixture> m_fx;
};

void DataFileTest::loadReadsTheFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<LoadResult>("result");
    QTest::addColumn<Progress>("expected");

    const Progress sample = sampleProgress();
    const QList<QByteArray> lines = fileLines(sample);
    const Progress untouched = untouchedProgress();
    // A copy of the sample file with one line replaced, joined with CR LF.
    auto fileWith = [&](int line, const QByteArray& text) {
        QList<QByteArray> changed = lines;
        changed[line] = text;
        return joinLines(changed);
    };
    // A copy of the sample record with one change applied, used as the row's expected record.
    auto sampleWith = [&](auto change) {
        Progress p = sample;
        change(p);
        return p;
    };

    QTest::newRow("current marker") << joinLines(lines) << LoadResult::Loaded << sample;
    QTest::newRow("previous marker") << joinLines(fileLines(sample, "ruvo100")) << LoadResult::Loaded
                                     << sample;
    QTest::newRow("LF line ends") << joinLines(lines, "\n") << LoadResult::Loaded << sample;
    QTest::newRow("CR line ends") << joinLines(lines, "\r") << LoadResult::Loaded << sample;
    // chopped(2) removes the final CR LF.
    QTest::newRow("last line without line end")
        << joinLines(lines).chopped(2) << LoadResult::Loaded << sample;
    // Only the 81 lines of a record are read, so a second marker after them changes nothing.
    QTest::newRow("lines after the last ignored")
        << joinLines(lines + QList<QByteArray>{"garbage", "ruvo100"}) << LoadResult::Loaded << sample;

    // The number rule, on a tryCount line.
    const int tryLine = tryCountLine(2, 4);
    // Text after a number is ignored, and text without a number reads as 0. Halves round to the
    // even neighbour, and anything beyond a half rounds up. As a double, 2.5000000000000000001
    // equals 2.5 and would give 2, so the digits must be weighed exactly.
    const struct {
        const char* name;
        QByteArray text;
        int16_t value;
    } numbers[] = {
        {"blanks around a number", " 7 ", 7},
        {"tab before a number", "\t7", 7},
        {"empty number line", "", 0},
        {"blank number line", "   ", 0},
        {"letters read as 0", "abc", 0},
        {"lone sign reads as 0", "-", 0},
        {"text after the number", "12abc", 12},
        {"second number ignored", "7 8", 7},
        {"plus sign", "+5", 5},
        {"negative", "-5", -5},
        {"half rounds down to even", "2.5", 2},
        {"half rounds up to even", "3.5", 4},
        {"negative half rounds to even", "-2.5", -2},
        {"just over a half rounds up", "2.5000000000000000001", 3},
        {"zero and a half", "0.5", 0},
        {"fraction without digits before", ".7", 1},
        {"point without fraction", "5.", 5},
        {"largest", "32767", 32767},
        {"smallest", "-32768", -32768},
        {"smallest and a half rounds to even", "-32768.5", -32768},
        {"largest and under a half", "32767.4", 32767},
    };
    for (const auto& n : numbers) {
        QTest::newRow(n.name) << fileWith(tryLine, n.text) << LoadResult::Loaded
                              << sampleWith([&](Progress& p) { p.tryCount[2][4] = n.value; });
    }
    QTest::newRow("blanks around levelCount") << fileWith(kLevelCountLine, " 5 ") << LoadResult::Loaded
                                              << sampleWith([](Progress& p) { p.levelCount = 5; });
    QTest::newRow("firstClearTry of the final stage")
        << fileWith(tryCountLine(6, 1) + 2, " 12.5") << LoadResult::Loaded
        << sampleWith([](Progress& p) { p.firstClearTry[6][1] = 12; });
    // These are out of int16_t range after rounding; 32767.5, for example, rounds to the even
    // 32768. Each makes the load fatal and leaves the record as it was.
    for (const char* text : {"32768", "-32769", "32767.5", "99999999999999999999"}) {
        QTest::addRow("number out of range %s", text)
            << fileWith(tryLine, text) << LoadResult::Fatal << untouched;
    }

    // The flag rule, on the clearFlag line of (2,3), which the sample holds as false.
    const int flagLine = tryCountLine(2, 3) + 1;
    for (const char* text : {"True", "TRUE", "tRuE", " True "}) {
        QTest::addRow("flag %s", text) << fileWith(flagLine, text) << LoadResult::Loaded
                                       << sampleWith([](Progress& p) { p.clearFlag[2][3] = ruvo::kTrue; });
    }
    // (2,4) is true in the sample, 2 + 4 being even, so FALSE must clear it.
    QTest::newRow("flag FALSE") << fileWith(tryCountLine(2, 4) + 1, "FALSE") << LoadResult::Loaded
                                << sampleWith([](Progress& p) { p.clearFlag[2][4] = ruvo::kFalse; });
    // Only true or false, in any case and with blanks around them, count as flags; digits and
    // other words are fatal.
    for (const char* text : {"", "Yes", "-1", "0", "Truth"}) {
        QTest::addRow("flag '%s'", text) << fileWith(flagLine, text) << LoadResult::Fatal << untouched;
    }

    // The whole-line rule of the last line.
    QTest::newRow("last line with blanks") << fileWith(kClearCountLine, " 21 ") << LoadResult::Loaded
                                           << sampleWith([](Progress& p) { p.clearCount = 21; });
    QTest::newRow("last line with a half") << fileWith(kClearCountLine, "12.5") << LoadResult::Loaded
                                           << sampleWith([](Progress& p) { p.clearCount = 12; });
    for (const char* text : {"", " ", "13x", "abc", "1 3", "40000"}) {
        QTest::addRow("last line '%s'", text)
            << fileWith(kClearCountLine, text) << LoadResult::Fatal << untouched;
    }

    // The marker must match exactly, with no change of case and no blank; "ruvo110start " differs
    // from the fresh-install marker only by its trailing blank.
    for (const char* marker :
         {"Ruvo110", "RUVO100", "ruvo110 ", " ruvo110", "", "ruvo120", "ruvo110start "}) {
        QTest::addRow("marker '%s'", marker) << fileWith(0, marker) << LoadResult::Fatal << untouched;
    }
    // first(80) drops the clearCount line.
    QTest::newRow("ends before the last line")
        << joinLines(lines.first(80)) << LoadResult::Fatal << untouched;
    QTest::newRow("marker only") << QByteArray("ruvo110\r\n") << LoadResult::Fatal << untouched;
    QTest::newRow("empty file") << QByteArray() << LoadResult::Fatal << untouched;
}

void DataFileTest::loadReadsTheFile() {
    QFETCH(QByteArray, file);
    QFETCH(LoadResult, result);
    QFETCH(Progress, expected);
    m_fx->writeDataFile(file);
    // The record is seeded with untouchedProgress so that a fatal load must leave it whole:
    // loading is all or nothing.
    ruvo::progress = untouchedProgress();

    QCOMPARE(ruvo::LoadData(), result);

    QCOMPARE(firstDifference(ruvo::progress, expected), QString());
    // Loading never rewrites the file, not even one with the previous marker.
    QCOMPARE(m_fx->readDataFile(), file);
    const auto& boxes = m_fx->desktop.boxes;
    // A fatal load shows exactly one exclamation box, and a good load shows none.
    if (result == LoadResult::Fatal) {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, kBrokenText);
        QCOMPARE(boxes[0].title, u"ファイルエラー"_s);
        QCOMPARE(boxes[0].style, ui::MsgStyle::Exclamation);
    } else {
        QVERIFY(boxes.isEmpty());
    }
}

void DataFileTest::freshInstallStartsAndSavesAFreshRecord_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("no data.dat") << false << QByteArray();
    // A first line of ruvo110start marks a fresh install whatever follows it, even a complete old
    // record.
    QTest::newRow("marker alone") << true << QByteArray("ruvo110start");
    QTest::newRow("marker and an old record")
        << true << "ruvo110start\r\n" + joinLines(fileLines(sampleProgress()).sliced(1));
    QTest::newRow("marker and garbage") << true << QByteArray("ruvo110start\nx\ny\n");
}

void DataFileTest::freshInstallStartsAndSavesAFreshRecord() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, file);
    if (exists)
        m_fx->writeDataFile(file);
    ruvo::progress = untouchedProgress();

    // A fresh install resets the record to levelCount 4 with all else zero, welcomes the player in
    // one box and saves the fresh record at once, even when no file existed before.
    QCOMPARE(ruvo::LoadData(), LoadResult::FreshInstall);

    QCOMPARE(firstDifference(ruvo::progress, freshProgress()), QString());
    QCOMPARE(m_fx->desktop.boxes.size(), 1);
    QCOMPARE(m_fx->desktop.boxes[0].text, u"ルヴォるをダウンロードしていただき誠にありがとうございます"_s);
    QCOMPARE(m_fx->desktop.boxes[0].title, u"ウエルカム!!"_s);
    QCOMPARE(m_fx->desktop.boxes[0].style, ui::MsgStyle::Info);
    QCOMPARE(m_fx->readDataFile(), freshFileBytes());
}

void DataFileTest::unreadableFileIsFatal() {
    // A directory in data.dat's place cannot be read as a file.
    QVERIFY(QDir(m_fx->dir.path()).mkdir(u"data.dat"_s));
    ruvo::progress = untouchedProgress();

    QCOMPARE(ruvo::LoadData(), LoadResult::Fatal);

    QCOMPARE(firstDifference(ruvo::progress, untouchedProgress()), QString());
    QCOMPARE(m_fx->desktop.boxes.size(), 1);
    // The box names the path and what stands there, below the broken-file line.
    QCOMPARE(m_fx->desktop.boxes[0].text,
             u"%1\n%2\nここにフォルダがあります。"_s.arg(kBrokenText, m_fx->dataPath()));
    // The load removes nothing: the directory is still there.
    QVERIFY(QFileInfo(m_fx->dataPath()).isDir());
}

void DataFileTest::loadReadsOnlyARecordsWorth_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<LoadResult>("result");
    QTest::addColumn<QString>("found"); // what the box names at data.dat; empty for a file

    const QByteArray record = joinLines(fileLines(sampleProgress()));
    // The sparse rows grow the file to 1 GiB without writing that much; reading all of it would
    // break the 1 MiB read bound.
    constexpr qint64 kGiB = qint64(1) << 30;
    QByteArray noise(4096, '\0');
    // The fixed seed gives the same noise on every run.
    QRandomGenerator random(7);
    for (char& c : noise)
        c = static_cast<char>(random.bounded(256));
    // A byte-order mark, then each byte of the record followed by a zero byte: the record in
    // UTF-16 little-endian.
    QByteArray utf16("\xff\xfe");
    for (char c : record)
        utf16.append(c).append('\0');

    QTest::newRow("named pipe") << Entry::Fifo << QByteArray() << qint64(0) << LoadResult::Fatal
                                << u"名前付きパイプ"_s;
    // The device links: /dev/zero and /dev/urandom never end, and /dev/null is empty. The box
    // names each of them as a link to a device.
    QTest::newRow("link to /dev/zero") << Entry::Link << QByteArray("/dev/zero") << qint64(0)
                                       << LoadResult::Fatal << u"デバイスへのシンボリックリンク"_s;
    QTest::newRow("link to /dev/urandom") << Entry::Link << QByteArray("/dev/urandom") << qint64(0)
                                          << LoadResult::Fatal << u"デバイスへのシンボリックリンク"_s;
    QTest::newRow("link to /dev/null") << Entry::Link << QByteArray("/dev/null") << qint64(0)
                                       << LoadResult::Fatal << u"デバイスへのシンボリックリンク"_s;
    // A link to its own name never resolves.
    QTest::newRow("link to itself") << Entry::Link << QByteArray("data.dat") << qint64(0) << LoadResult::Fatal
                                    << u"循環するシンボリックリンク"_s;
    QTest::newRow("link to nothing") << Entry::Link << QByteArray("nowhere.dat") << qint64(0)
                                     << LoadResult::Fatal << u"行き先のないシンボリックリンク"_s;
    // A relative target resolves from the link's directory, so "." leads to the program directory.
    QTest::newRow("link to a directory") << Entry::Link << QByteArray(".") << qint64(0) << LoadResult::Fatal
                                         << u"フォルダへのシンボリックリンク"_s;
    QTest::newRow("a directory") << Entry::Directory << QByteArray() << qint64(0) << LoadResult::Fatal
                                 << u"フォルダ"_s;
    QTest::newRow("sparse, zeros only")
        << Entry::File << QByteArray() << kGiB << LoadResult::Fatal << QString();
    // The record is read and loaded, while the bound shows that the gigabyte after it was not
    // read.
    QTest::newRow("record, then a sparse tail")
        << Entry::File << record << kGiB << LoadResult::Loaded << QString();
    QTest::newRow("record, then 8 MiB of line ends")
        << Entry::File << record + QByteArray(8 << 20, '\n') << qint64(0) << LoadResult::Loaded << QString();
    QTest::newRow("record, then a line of 8 MiB")
        << Entry::File << record + QByteArray(8 << 20, 'x') << qint64(0) << LoadResult::Loaded << QString();
    // A first line far longer than a marker is fatal, and the read bound shows that the loader
    // gives up without reading the whole line.
    QTest::newRow("first line of 8 MiB")
        << Entry::File << QByteArray(8 << 20, 'r') + record << qint64(0) << LoadResult::Fatal << QString();
    QList<QByteArray> longLine = fileLines(sampleProgress());
    longLine[tryCountLine(2, 4)].prepend(QByteArray(1 << 20, ' '));
    // A number behind 1 MiB of blanks is fatal, although blanks around a number are accepted
    // elsewhere.
    QTest::newRow("a number behind 1 MiB of blanks")
        << Entry::File << joinLines(longLine) << qint64(0) << LoadResult::Fatal << QString();
    QTest::newRow("binary noise") << Entry::File << noise << qint64(0) << LoadResult::Fatal << QString();
    QTest::newRow("binary after the marker")
        << Entry::File << "ruvo110\r\n" + noise << qint64(0) << LoadResult::Fatal << QString();
    QTest::newRow("record in UTF-16") << Entry::File << utf16 << qint64(0) << LoadResult::Fatal << QString();
    // Even a UTF-8 byte-order mark before the marker is fatal.
    QTest::newRow("record behind a byte-order mark")
        << Entry::File << "\xef\xbb\xbf" + record << qint64(0) << LoadResult::Fatal << QString();
    // NUL bytes are not line ends; with them in place the file has no line end at all.
    QTest::newRow("NUL bytes for line ends")
        << Entry::File << QByteArray(record).replace("\r\n", QByteArray(1, '\0')) << qint64(0)
        << LoadResult::Fatal << QString();
}

void DataFileTest::loadReadsOnlyARecordsWorth() {
    QFETCH(Entry, entry);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(LoadResult, result);
    QFETCH(QString, found);
    const QString path = m_fx->dataPath();
    const QByteArray name = QFile::encodeName(path);
    switch (entry) {
    case Entry::File:
        m_fx->writeDataFile(bytes);
        // truncate grows the file to size, and the added part is a hole that reads as zeros.
        if (size > bytes.size())
            QCOMPARE(truncate(name.constData(), size), 0);
        break;
    case Entry::Fifo:
        QCOMPARE(mkfifo(name.constData(), 0644), 0);
        break;
    case Entry::Link:
        // The link's target is the row's bytes as given, relative or not.
        QCOMPARE(symlink(bytes.constData(), name.constData()), 0);
        break;
    case Entry::Directory:
        QVERIFY(QDir(m_fx->dir.path()).mkdir(u"data.dat"_s));
        break;
    }
    // The entry is described and the directory listed before the load, so the checks afterwards
    // can show no change of mode, size or time and no new entry.
    const QString before = describe(path);
    const QStringList entriesBefore = dirEntries(m_fx->dir.path());
    ruvo::progress = untouchedProgress();
    // Taken just before the load, so that only the load's reads are counted.
    const qint64 readBefore = bytesReadByThisThread();

    QCOMPARE(ruvo::LoadData(), result);

    const qint64 read = bytesReadByThisThread() - readBefore;
    // The load must read well under 1 MiB on every row, including the 1 GiB and 8 MiB ones, so it
    // stops after a record's worth. A negative start means /proc could not be read.
    QVERIFY2(readBefore >= 0 && read < (1 << 20), qPrintable(QString::number(read)));
    QCOMPARE(firstDifference(ruvo::progress,
                             result == LoadResult::Loaded ? sampleProgress() : untouchedProgress()),
             QString());
    QCOMPARE(describe(path), before);
    QCOMPARE(dirEntries(m_fx->dir.path()), entriesBefore);
    if (entry == Entry::File) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file still begins with the bytes written; only that leading part is read back, so
        // the sparse tail is not compared.
        QCOMPARE(file.read(bytes.size()), bytes);
    }
    const auto& boxes = m_fx->desktop.boxes;
    if (result == LoadResult::Fatal) {
        QCOMPARE(boxes.size(), 1);
        // The designed first line; what stands there, where it is no file.
        QCOMPARE(boxes[0].text, found.isEmpty()
                                    ? kBrokenText
                                    : u"%1\n%2\nここに%3があります。"_s.arg(kBrokenText, path, found));
        QCOMPARE(boxes[0].title, u"ファイルエラー"_s);
    } else {
        QVERIFY(boxes.isEmpty());
    }
}

void DataFileTest::leftoversOfAnInterruptedSaveAreRemoved_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("removed");

    const QByteArray record = joinLines(fileLines(sampleProgress()));
    const QString saving = u".data.dat.saving"_s;
    // The temporary file's name is a save's alone: whatever it holds is what a save left.
    QTest::newRow("a whole record") << saving << Entry::File << record << true;
    QTest::newRow("half a record") << saving << Entry::File << record.first(200) << true;
    QTest::newRow("empty") << saving << Entry::File << QByteArray() << true;
    QTest::newRow("a link, not what it leads to") << saving << Entry::Link << record << true;
    QTest::newRow("named pipe") << saving << Entry::Fifo << QByteArray() << true;
    QTest::newRow("a directory stays") << saving << Entry::Directory << QByteArray() << false;

    // The player's own copies, whatever they are called and hold.
    for (const char* other : {"data.dat.backup", "data.dat.Backup", "data.dat.mysave", "data.dat.origin",
                              "data.dat.aBcDeF", "data.dat.saving", ".data.dat.saving.old",
                              ".data.dat.Saving", ".data.dat.lock", "Data.dat.bak", ".data.dat.savin"}) {
        // Near misses of the temporary name, in case, prefix, suffix or length, belong to the
        // player and stay.
        QTest::addRow("record named %s", other)
            << QString::fromLatin1(other) << Entry::File << record << false;
    }
    // A partial record under any other name is no sign of an interrupted save, so it stays too.
    QTest::newRow("half a record named data.dat.backup")
        << u"data.dat.backup"_s << Entry::File << record.first(200) << false;
}

void DataFileTest::leftoversOfAnInterruptedSaveAreRemoved() {
    QFETCH(QString, name);
    QFETCH(Entry, entry);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, removed);
    const QByteArray record = joinLines(fileLines(sampleProgress()));
    // A valid data.dat comes first, so the load succeeds and its clean-up is what the test sees.
    m_fx->writeDataFile(record);
    QDir dir(m_fx->dir.path());
    const QString path = dir.filePath(name);
    // This directory lies outside the program directory, so removing the link must leave the file
    // it points to.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(u"target"_s);
    switch (entry) {
    case Entry::File:
    case Entry::Link: {
        // For a link, the bytes go to the target elsewhere, and the entry under the name is the
        // link itself.
        QFile f(entry == Entry::File ? path : target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
        if (entry == Entry::Link)
            QVERIFY(QFile::link(target, path));
        break;
    }
    case Entry::Fifo:
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        break;
    case Entry::Directory:
        QVERIFY(dir.mkdir(name));
        break;
    }
    const QString before = describe(path);

    QCOMPARE(ruvo::LoadData(), LoadResult::Loaded);

    // What stands in the saves' way is named at start, where it is.
    const bool inTheWay = entry == Entry::Directory;
    const QString blocked = u"%1 にフォルダがあるため、保存用のファイルを作れません。"_s.arg(path);
    QCOMPARE(m_fx->desktop.boxes.size(), inTheWay ? 1 : 0);
    if (inTheWay) {
        QCOMPARE(m_fx->desktop.boxes[0].text,
                 u"データを保存できません。\n%1\n取り除くまで、進み具合は保存されません。"_s.arg(blocked));
    }
    QCOMPARE(describe(path), removed ? u"missing"_s : before);
    if (entry == Entry::File && !removed) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }
    if (entry == Entry::Link)
        QCOMPARE(readAll(target), bytes);
    // Neither data.dat nor the loaded record is affected by the clean-up.
    QCOMPARE(m_fx->readDataFile(), record);
    QCOMPARE(firstDifference(ruvo::progress, sampleProgress()), QString());

    // Nor does a save take anything but its own name; a directory in its way only stops it.
    QCOMPARE(ruvo::SaveData(), !inTheWay);
    if (inTheWay)
        QCOMPARE(m_fx->desktop.boxes.last().text,
                 u"データを保存できませんでした。\n%1\n%2"_s.arg(m_fx->dataPath(), blocked));
    // After the save, the temporary name is as the load left it: gone, or the same directory.
    QCOMPARE(describe(path), removed ? u"missing"_s : before);
    QCOMPARE(m_fx->readDataFile(), record);
}

void DataFileTest::saveSyncsTheDirectoryAfterTheRename() {
    m_fx->writeDataFile(joinLines(fileLines(sampleProgress())));
    // resetProgress gives the fresh record, so data.dat holding freshFileBytes means the new
    // record is in place.
    ruvo::resetProgress();
    QStringList synced; // each synced directory, and whether data.dat held the new record then
    syncspy::onDirectorySync = [&](int fd) {
        // The descriptor's /proc link gives the directory's resolved path, which is why
        // canonicalPath is used in the comparison below.
        const QString dir = QFile::symLinkTarget(u"/proc/self/fd/%1"_s.arg(fd));
        synced << dir + (m_fx->readDataFile() == freshFileBytes() ? u" after"_s : u" before"_s);
    };
    // A null shared_ptr with a deleter works as a scope guard: the deleter runs at scope exit,
    // even when a failed check returns early.
    const std::shared_ptr<void> stopWatching(nullptr, [](void*) { syncspy::onDirectorySync = nullptr; });

    QVERIFY(ruvo::SaveData());

    // The program directory must be synced at least once after data.dat already shows the new
    // record, which makes the rename itself durable.
    QVERIFY2(synced.contains(QDir(m_fx->dir.path()).canonicalPath() + u" after"_s),
             qPrintable(synced.join(u", ")));
}

void DataFileTest::freshRecordIsSavedByteForByte() {
    ruvo::resetProgress();
    QVERIFY(ruvo::SaveData());
    // Compared with the hand-written text, not with fileLines.
    QCOMPARE(m_fx->readDataFile(), freshFileBytes());
    QVERIFY(m_fx->desktop.boxes.isEmpty());
}

void DataFileTest::savedFileHoldsEveryFieldInItsLine() {
    ruvo::progress = sampleWithUnsavedCells();
    QVERIFY(ruvo::SaveData());
    // The cells outside the format, set to 7, 8 and 9, must leave no trace in the file.
    QCOMPARE(m_fx->readDataFile(), joinLines(fileLines(sampleProgress())));
}

void DataFileTest::saveThenLoadRestoresEverySavedField() {
    ruvo::progress = sampleWithUnsavedCells();
    QVERIFY(ruvo::SaveData());

    QCOMPARE(ruvo::LoadData(), LoadResult::Loaded);

    // The cells the file does not hold come back as 0.
    QCOMPARE(firstDifference(ruvo::progress, sampleProgress()), QString());
}

void DataFileTest::previousVersionIsRewrittenInTheCurrentForm() {
    m_fx->writeDataFile(joinLines(fileLines(sampleProgress(), "ruvo100")));
    QCOMPARE(ruvo::LoadData(), LoadResult::Loaded);

    QVERIFY(ruvo::SaveData());

    // Saving writes the current marker, with every field as it was loaded.
    QCOMPARE(m_fx->readDataFile(), joinLines(fileLines(sampleProgress(), "ruvo110")));
}

void DataFileTest::saveReplacesOnlyTheFileFoundAtStart_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("saved");
    QTest::newRow("nothing changed") << Change::None << true;
    QTest::newRow("rewritten in place") << Change::RewrittenInPlace << true;
    QTest::newRow("removed") << Change::Removed << true;
    QTest::newRow("replaced by the player's link to another file") << Change::ReplacedByLink << false;
    QTest::newRow("replaced by another file") << Change::ReplacedByFile << false;
    QTest::newRow("replaced by a directory") << Change::ReplacedByFolder << false;
    QTest::newRow("program directory replaced") << Change::FolderReplaced << false;
    // The link is the player's; the file it led to at start is the record, wherever it leads now.
    QTest::newRow("link led elsewhere") << Change::LinkRetargeted << true;
    QTest::newRow("file behind the link replaced") << Change::LinkTargetReplaced << false;
    // What came out of the exchange was not the file checked: it goes back, and the new file goes.
    QTest::newRow("replaced just before the exchange") << Change::ReplacedInTheLastMoment << false;
    QTest::newRow("removed, no hard links") << Change::RemovedWithoutHardLinks << true;
    QTest::newRow("no exchange of names") << Change::UnchangedWithoutExchange << true;
    QTest::newRow("the look after the exchange fails") << Change::LookAfterTheExchangeFails << false;
    // Nothing the game did not make is ever removed: what cannot go back is put aside.
    QTest::newRow("replaced again before the undo") << Change::ReplacedAgainBeforeTheUndo << false;
    QTest::newRow("the undo refused") << Change::UndoRefused << false;
    QTest::newRow("numbered anew, as on FAT") << Change::NumberedAnewAsOnFat << true;
}

void DataFileTest::saveReplacesOnlyTheFileFoundAtStart() {
    QFETCH(Change, change);
    QFETCH(bool, saved);
    QDir root(m_fx->dir.path());
    // game is the program directory; elsewhere holds the player's other files, outside it.
    QVERIFY(root.mkdir(u"game"_s) && root.mkdir(u"elsewhere"_s));
    const QString game = root.filePath(u"game"_s);
    const QString data = game + u"/data.dat"_s;
    const QString mine = root.filePath(u"elsewhere/mine.dat"_s);
    const QString other = root.filePath(u"elsewhere/other.txt"_s);
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const QByteArray record = joinLines(fileLines(sampleProgress()));
    // In the two link cases, data.dat starts as a link to mine, and mine holds the record.
    const bool linked = change == Change::LinkRetargeted || change == Change::LinkTargetReplaced;
    QVERIFY(write(linked ? mine : data, record));
    QVERIFY(write(other, "the player's notes\n"));
    if (linked)
        QVERIFY(QFile::link(mine, data));
    // The load fixes which file was found at start, and each change below falls between that load
    // and the save.
    ruvo::setAppDir(game);
    // Scope guard: every syncspy fault and hook is cleared when the test ends, however it ends.
    const std::shared_ptr<void> stopFaults(nullptr, [](void*) {
        syncspy::beforeExchange = nullptr;
        syncspy::failLinkat = syncspy::failExchange = syncspy::failStatx = 0;
        syncspy::numberAsFat(false);
    });
    // Enabled before the load, so both the start and the save run under it.
    if (change == Change::NumberedAnewAsOnFat)
        syncspy::numberAsFat(true);
    QCOMPARE(ruvo::LoadData(), LoadResult::Loaded);

    switch (change) {
    case Change::None:
        break;
    case Change::RewrittenInPlace:
        QVERIFY(write(data, joinLines(fileLines(freshProgress()))));
        break;
    case Change::Removed:
        QVERIFY(QFile::remove(data));
        break;
    case Change::ReplacedByLink:
        QVERIFY(QFile::remove(data) && QFile::link(other, data));
        break;
    case Change::ReplacedByFile:
        QVERIFY(QFile::remove(data) && write(data, record));
        break;
    case Change::ReplacedByFolder:
        QVERIFY(QFile::remove(data) && root.mkdir(u"game/data.dat"_s));
        break;
    case Change::FolderReplaced:
        // The whole directory moves aside and a new one with an identical record takes its name,
        // so the path is the same but the files are not.
        QVERIFY(root.rename(u"game"_s, u"game.old"_s) && root.mkdir(u"game"_s) && write(data, record));
        break;
    case Change::LinkRetargeted:
        // The same steps as ReplacedByLink, but here data.dat was a link at start, so the save is
        // still expected to succeed.
        QVERIFY(QFile::remove(data) && QFile::link(other, data));
        break;
    case Change::LinkTargetReplaced:
        // mine is replaced by an identical record: the same bytes in another file.
        QVERIFY(QFile::remove(mine) && write(mine, record));
        break;
    case Change::RemovedWithoutHardLinks:
        QVERIFY(QFile::remove(data));
        // The EPERM is meant for the save's own link call, and the save must still succeed without
        // hard links.
        syncspy::failLinkat = EPERM;
        break;
    case Change::UnchangedWithoutExchange:
        // With EINVAL for the exchange, the save must still succeed.
        syncspy::failExchange = EINVAL;
        break;
    case Change::NumberedAnewAsOnFat:
        syncspy::forget();
        break;
    case Change::ReplacedInTheLastMoment:
    case Change::LookAfterTheExchangeFails:
    case Change::ReplacedAgainBeforeTheUndo:
    case Change::UndoRefused:
        break;
    }
    // Taken after the change, so in the failing cases the save must leave every entry under root
    // exactly as it found it.
    const QStringList before = snapshot(root.path());
    QString intruder; // data.dat as the last-moment replacement left it
    int exchanges = 0;
    // These three cases put a new file at data.dat before the first exchange.
    const bool replacedFirst = change == Change::ReplacedInTheLastMoment ||
                               change == Change::ReplacedAgainBeforeTheUndo || change == Change::UndoRefused;
    // The hook runs before each exchange: the first belongs to the save and the second to its
    // undo.
    syncspy::beforeExchange = [&](int) {
        ++exchanges;
        // The replacing file's description lets the checks below show that it was kept untouched.
        if (exchanges == 1 && replacedFirst && QFile::remove(data) && write(data, "the player's notes\n"))
            intruder = describe(data);
        if (exchanges == 1 && change == Change::LookAfterTheExchangeFails)
            syncspy::failStatx = EIO;
        // The undo: the new file, back under the record's name, is replaced in turn; or the undo fails.
        if (exchanges == 2 && change == Change::ReplacedAgainBeforeTheUndo)
            QVERIFY(QFile::remove(data) && write(data, "another program's file\n"));
        if (exchanges == 2 && change == Change::UndoRefused)
            syncspy::failExchange = EIO;
    };
    // tryCount[1][1] becomes 1234 instead of the sample's 110, so the expected bytes in next
    // differ from the record on disk.
    ruvo::progress = sampleWithUnsavedCells();
    ruvo::progress.tryCount[1][1] = 1234;
    const QByteArray next = joinLines(fileLines([] {
        Progress p = sampleProgress();
        p.tryCount[1][1] = 1234;
        return p;
    }()));

    // On a mismatch, the message is the first box's text.
    QVERIFY2(ruvo::SaveData() == saved,
             qPrintable(m_fx->desktop.boxes.isEmpty() ? QString() : m_fx->desktop.boxes[0].text));
    // Each fault asked for was met.
    QCOMPARE(syncspy::failLinkat + syncspy::failExchange + syncspy::failStatx, 0);
    // With the FAT-like numbering, a second save in the same session must succeed as well.
    if (change == Change::NumberedAnewAsOnFat) {
        // And every later save of the session too.
        syncspy::forget();
        QVERIFY(ruvo::SaveData());
    }

    // The name under which a file that cannot go back to data.dat is set aside.
    const QString stranded = data + u".other"_s;
    if (saved) {
        QVERIFY(m_fx->desktop.boxes.isEmpty());
        // In the link cases, the new record goes into mine, the file found at start, even after
        // the link was led elsewhere; the link and other stay as they were.
        QCOMPARE(readAll(linked ? mine : data), next);
        QCOMPARE(readAll(other), QByteArray("the player's notes\n"));
        if (linked)
            QCOMPARE(QFile::symLinkTarget(data), other);
        // No temporary or set-aside file remains.
        QCOMPARE(dirEntries(game), QStringList{u"data.dat"_s});
    } else {
        QCOMPARE(m_fx->desktop.boxes.size(), 1);
        QCOMPARE(m_fx->desktop.boxes[0].title, u"ファイルエラー"_s);
        QVERIFY(m_fx->desktop.boxes[0].text.startsWith(u"データを保存できませんでした。\n"_s));
        // The reason is everything from the box's third line on, after the headline and the path.
        const QString reason = m_fx->desktop.boxes[0].text.section(u'\n', 2);
        switch (change) {
        // The last-moment file stays at data.dat, the very file the hook wrote, and nothing else
        // remains in the directory.
        case Change::ReplacedInTheLastMoment:
            QVERIFY(!intruder.isEmpty());
            QCOMPARE(describe(data), intruder);
            QCOMPARE(readAll(data), QByteArray("the player's notes\n"));
            QCOMPARE(dirEntries(game), QStringList{u"data.dat"_s});
            break;
        case Change::LookAfterTheExchangeFails:
            // The record was whole all along: the box names the failed look, not a replacement.
            QCOMPARE(reason, ruvo::systemReason(EIO));
            QCOMPARE(readAll(data), record);
            QCOMPARE(dirEntries(game), QStringList{u"data.dat"_s});
            break;
        // The undo brought the player's file back under data.dat; the second replacement is set
        // aside as data.dat.other, and the box names it.
        case Change::ReplacedAgainBeforeTheUndo:
            QCOMPARE(readAll(data), QByteArray("the player's notes\n"));
            QCOMPARE(readAll(stranded), QByteArray("another program's file\n"));
            QVERIFY2(reason.contains(QDir::toNativeSeparators(stranded)), qPrintable(reason));
            QCOMPARE(dirEntries(game), (QStringList{u"data.dat"_s, u"data.dat.other"_s}));
            break;
        case Change::UndoRefused:
            // The exchange stands: the new record has the name, the file found there is put aside.
            QCOMPARE(readAll(data), next);
            QCOMPARE(describe(stranded), intruder);
            QCOMPARE(readAll(stranded), QByteArray("the player's notes\n"));
            QVERIFY2(reason.contains(QDir::toNativeSeparators(stranded)), qPrintable(reason));
            QCOMPARE(dirEntries(game), (QStringList{u"data.dat"_s, u"data.dat.other"_s}));
            break;
        default:
            // Every other refused save changes nothing under root.
            QCOMPARE(snapshot(root.path()), before);
        }
    }
}

void DataFileTest::failedSaveKeepsTheOldFileAndTellsThePlayer_data() {
    QTest::addColumn<SaveFault>("fault");
    QTest::newRow("data.dat is a directory") << SaveFault::DataFileIsDirectory;
    QTest::newRow("program directory missing") << SaveFault::ProgramDirMissing;
    QTest::newRow("disk full while writing") << SaveFault::DiskFull;
}

void DataFileTest::failedSaveKeepsTheOldFileAndTellsThePlayer() {
    QFETCH(SaveFault, fault);
    const QByteArray previous = joinLines(fileLines(sampleProgress()));
    QDir dir(m_fx->dir.path());
    // Optional, so that only the disk-full row limits file sizes and the limit can end before the
    // checks.
    std::optional<FileSizeLimit> limit;
    switch (fault) {
    case SaveFault::DataFileIsDirectory:
        QVERIFY(dir.mkdir(u"data.dat"_s));
        break;
    case SaveFault::ProgramDirMissing:
        ruvo::setAppDir(dir.filePath(u"gone"_s));
        break;
    case SaveFault::DiskFull:
        m_fx->writeDataFile(previous);
        limit.emplace(64); // far less than a record
        break;
    }
    // Listed without the System flag, unlike dirEntries, and compared after the save to show that
    // it left no temporary file.
    const QStringList entriesBefore = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The fresh record also gives the bytes that the repeated save below must write.
    ruvo::resetProgress();

    QVERIFY(!ruvo::SaveData());
    // Lifted right after the save, so the test's own reads and writes are not limited.
    limit.reset();

    QCOMPARE(m_fx->desktop.boxes.size(), 1);
    const ScriptedDesktop::Box box = m_fx->desktop.boxes[0];
    QCOMPARE(box.style, ui::MsgStyle::Exclamation);
    // The path in the box is the native form of GetAppDir() followed by data.dat.
    const QString path = QDir::toNativeSeparators(ruvo::GetAppDir() + u"data.dat"_s);
    const QStringList boxLines = box.text.split(u'\n');
    QVERIFY2(boxLines.contains(path), qPrintable(box.text));
    // At least three lines: the headline, the path, and a non-empty reason that is not the path.
    QVERIFY2(boxLines.size() > 2 && !boxLines.last().isEmpty() && boxLines.last() != path,
             qPrintable(box.text));
    // The reason in the player's language, whatever the locale; the system's words only in parentheses.
    QVERIFY2(boxLines.last().at(0).unicode() > 0x7f, qPrintable(box.text));
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entriesBefore);
    if (fault == SaveFault::DiskFull)
        QCOMPARE(m_fx->readDataFile(), previous);

    // The game goes on: once the cause is gone the next save succeeds.
    if (fault == SaveFault::DataFileIsDirectory)
        QVERIFY(dir.rmdir(u"data.dat"_s));
    if (fault == SaveFault::ProgramDirMissing)
        ruvo::setAppDir(dir.path());
    // The file saved is the fresh one, so the failure left nothing behind that spoils later saves.
    QVERIFY(ruvo::SaveData());
    QCOMPARE(m_fx->readDataFile(), freshFileBytes());
}

void DataFileTest::appDirEndsInOneSlash_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("expected");
    // Trailing slashes collapse to one, and the root stays a single slash.
    QTest::newRow("without slash") << u"/opt/ruvo"_s << u"/opt/ruvo/"_s;
    QTest::newRow("with slash") << u"/opt/ruvo/"_s << u"/opt/ruvo/"_s;
    QTest::newRow("with two slashes") << u"/opt/ruvo//"_s << u"/opt/ruvo/"_s;
    QTest::newRow("root") << u"/"_s << u"/"_s;
}

void DataFileTest::appDirEndsInOneSlash() {
    QFETCH(QString, dir);
    QFETCH(QString, expected);
    ruvo::setAppDir(dir);
    QCOMPARE(ruvo::GetAppDir(), expected);
}

void DataFileTest::appDirDefaultsToTheExecutablesDirectory() {
    // An empty directory falls back to the executable's own directory.
    ruvo::setAppDir({});
    const QString dir = ruvo::GetAppDir();
    QVERIFY(dir.endsWith(u'/'));
    QVERIFY(!dir.endsWith(u"//"));
    // QDir compares the paths themselves, so the trailing slash makes no difference.
    QCOMPARE(QDir(dir), QDir(QCoreApplication::applicationDirPath()));
}

RUVO_TEST(DataFileTest)
#include "DataFileTest.moc"
