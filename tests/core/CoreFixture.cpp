/*
 * Supplies the shared fixture and the helpers for the core tests. The fixture points the game at
 * temporary directories and at a recording main window. The helpers give sample records, the exact
 * line layout of a saved record, a field-by-field comparison of two records, and file-system
 * snapshots that show whether anything was written.
 */
#include "CoreFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Each hook appends one line to the fixture's log, which gives the tests the order of the
// main-window calls.
void RecordingHooks::setStageBold(int stage) {
    m_log << u"bold %1"_s.arg(stage);
}
void RecordingHooks::enableStage5() {
    m_log << u"enableStage5"_s;
}
void RecordingHooks::appendLevel(const QString& entry) {
    m_log << u"append "_s + entry;
}

// The previous XDG_DATA_HOME is read in the initializer, before the body overwrites it, so the
// destructor can restore it.
CoreFixture::CoreFixture() : m_previousHome(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    ruvo::setAppDir(dir.path());
    ruvo::setMainWindowHooks(&hooks);
    // The globals are zeroed so that each test starts from a default record, whatever ran before
    // it.
    ruvo::progress = {};
    ruvo::curLevel = 0;
    ruvo::curStage = 0;
    // Only the box's title reaches the log.
    desktop.onBox = [this](const ScriptedDesktop::Box& box) { log << u"box "_s + box.title; };
}

CoreFixture::~CoreFixture() {
    // The hooks are detached first, because the hooks member refers to log and both are destroyed
    // after this body.
    ruvo::setMainWindowHooks(nullptr);
    ruvo::setAppDir({});
    // A null saved value removes the variable instead of setting it to an empty value.
    if (m_previousHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_previousHome);
    ruvo::progress = {};
    ruvo::curLevel = 0;
    ruvo::curStage = 0;
}

QString CoreFixture::dataPath() const {
    return dir.filePath(u"data.dat"_s);
}

QByteArray CoreFixture::readDataFile() const {
    QFile file(dataPath());
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CoreFixture::writeDataFile(const QByteArray& bytes) const {
    QFile file(dataPath());
    // A short or failed write stops the whole run, because no later check could rely on the file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test's data.dat");
}

ruvo::Progress sampleProgress() {
    ruvo::Progress p;
    // Every saved cell gets its own value. tryCount is 100 * level + 10 * stage, so (2,4) holds
    // 240. The flag is true when level + stage is even. firstClearTry is level * stage. Level 6
    // holds only stage 1.
    for (int level = 1; level <= 6; ++level) {
        for (int stage = 1; stage <= (level == 6 ? 1 : 5); ++stage) {
            p.tryCount[level][stage] = static_cast<int16_t>(100 * level + 10 * stage);
            p.clearFlag[level][stage] = (level + stage) % 2 == 0 ? ruvo::kTrue : ruvo::kFalse;
            p.firstClearTry[level][stage] = static_cast<int16_t>(level * stage);
        }
    }
    // The int16_t extremes and a small negative test the number rules at their limits.
    p.tryCount[5][5] = 32767;
    p.firstClearTry[4][2] = -32768;
    p.firstClearTry[6][1] = -7;
    p.levelCount = 6;
    p.clearCount = 13;
    return p;
}

ruvo::Progress sampleWithUnsavedCells() {
    ruvo::Progress p = sampleProgress();
    for (int i = 0; i < ruvo::kStages; ++i) {
        // Chained assignment: all three arrays get 9 in every cell of row 0.
        p.tryCount[0][i] = p.clearFlag[0][i] = p.firstClearTry[0][i] = 9;
    }
    for (int i = 0; i < ruvo::kLevels; ++i) {
        // Column 0 of every level gets 8, including [0][0], which the loop above had set to 9.
        p.tryCount[i][0] = p.clearFlag[i][0] = p.firstClearTry[i][0] = 8;
    }
    for (int stage = 2; stage <= 5; ++stage) {
        p.tryCount[6][stage] = p.clearFlag[6][stage] = p.firstClearTry[6][stage] = 7;
    }
    return p;
}

ruvo::Progress freshProgress() {
    ruvo::Progress p;
    p.levelCount = 4;
    return p;
}

QList<QByteArray> fileLines(const ruvo::Progress& p, const QByteArray& marker) {
    QList<QByteArray> lines{marker};
    auto group = [&](int level, int stage) {
        // Any nonzero flag is written as True, and zero as False.
        lines << QByteArray::number(p.tryCount[level][stage])
              << (p.clearFlag[level][stage] ? QByteArray("True") : QByteArray("False"))
              << QByteArray::number(p.firstClearTry[level][stage]);
    };
    for (int level = 1; level <= 5; ++level) {
        for (int stage = 1; stage <= 5; ++stage)
            group(level, stage);
    }
    group(6, 1);
    lines << QByteArray::number(p.levelCount) << QByteArray::number(p.clearCount);
    return lines;
}

QByteArray joinLines(const QList<QByteArray>& lines, const QByteArray& lineEnd) {
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + lineEnd;
    return text;
}

int tryCountLine(int level, int stage) {
    const int group = level == 6 ? 26 : 5 * (level - 1) + stage;
    return 3 * group - 2;
}

QString firstDifference(const ruvo::Progress& a, const ruvo::Progress& b) {
    // Row 0 and column 0 are compared too, so cells the file does not hold must match as well.
    for (int level = 0; level < ruvo::kLevels; ++level) {
        for (int stage = 0; stage < ruvo::kStages; ++stage) {
            auto differs = [&](const char* name, int16_t x, int16_t y) {
                return x == y ? QString()
                              : u"%1(%2,%3): %4 != %5"_s.arg(name).arg(level).arg(stage).arg(x).arg(y);
            };
            // All three texts are built first, and the first non-empty one is returned, in the
            // order tryCount, clearFlag, firstClearTry.
            for (const QString& d :
                 {differs("tryCount", a.tryCount[level][stage], b.tryCount[level][stage]),
                  differs("clearFlag", a.clearFlag[level][stage], b.clearFlag[level][stage]),
                  differs("firstClearTry", a.firstClearTry[level][stage], b.firstClearTry[level][stage])}) {
                if (!d.isEmpty())
                    return d;
            }
        }
    }
    if (a.levelCount != b.levelCount)
        return u"levelCount: %1 != %2"_s.arg(a.levelCount).arg(b.levelCount);
    if (a.clearCount != b.clearCount)
        return u"clearCount: %1 != %2"_s.arg(a.clearCount).arg(b.clearCount);
    return {};
}

QStringList dirEntries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString describe(const QString& path) {
    struct stat st {};
    // lstat describes a link itself, not what it leads to; a failed call, for any reason, reads as
    // missing.
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return u"missing"_s;
    // The mode is printed in octal and the time to the nanosecond, so a rewrite within the same
    // second still shows.
    QString d = u"mode %1 owner %2 size %3 mtime %4.%5"_s.arg(st.st_mode, 0, 8)
                    .arg(st.st_uid)
                    .arg(st.st_size)
                    .arg(st.st_mtim.tv_sec)
                    .arg(st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode))
        d += u" -> "_s + QFile::symLinkTarget(path);
    return d;
}

QStringList snapshot(const QString& dir) {
    QStringList entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only plain files have their bytes added: a link's target is already in describe, and
        // opening a named pipe to read would wait for a writer.
        const bool plain = it.fileInfo().isFile() && !it.fileInfo().isSymLink();
        entries << path + u": "_s + describe(path) +
                       (plain ? u" "_s + QString::fromLatin1(readAll(path).toHex()) : QString());
    }
    // Sorting makes the iterator's order irrelevant when two snapshots are compared.
    entries.sort();
    return entries;
}
