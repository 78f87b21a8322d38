#pragma once

#include "ScriptedDesktop.h"
#include "core/ruvo.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(ruvo::Progress)
Q_DECLARE_METATYPE(ruvo::LoadResult)

// Writes what StageClear asks of the main window into the shared log.
class RecordingHooks : public ruvo::MainWindowHooks {
public:
    explicit RecordingHooks(QStringList& log) : m_log(log) {}
    void setStageBold(int stage) override;
    void enableStage5() override;
    void appendLevel(const QString& entry) override;

private:
    QStringList& m_log;
};

// A program directory of its own, a data directory of its own ($XDG_DATA_HOME, for this process and
// the helpers it starts), a scripted desktop and a recording main window; the record and the
// position variables start as zeros and are zeros again afterwards.
class CoreFixture {
public:
    CoreFixture();
    ~CoreFixture();
    CoreFixture(const CoreFixture&) = delete;
    CoreFixture& operator=(const CoreFixture&) = delete;

    QString dataPath() const;
    QByteArray readDataFile() const;
    void writeDataFile(const QByteArray& bytes) const;

    QTemporaryDir dir;
    QTemporaryDir home;
    ScriptedDesktop desktop;
    QStringList log; // "bold 3", "box <title>", "enableStage5", "append <entry>" in the order they happened
    RecordingHooks hooks{log};

private:
    QByteArray m_previousHome;
};

// Every saved field a different value, negatives and both flags among them; unsaved cells 0.
ruvo::Progress sampleProgress();
// The sample with values in the cells the file does not hold (row 0, column 0, level 6 stages 2-5).
ruvo::Progress sampleWithUnsavedCells();
// The record as a fresh install leaves it.
ruvo::Progress freshProgress();

// data.dat as it must look for p, one entry per line, without line ends.
QList<QByteArray> fileLines(const ruvo::Progress& p, const QByteArray& marker = "ruvo110");
QByteArray joinLines(const QList<QByteArray>& lines, const QByteArray& lineEnd = "\r\n");
// Index into fileLines of the tryCount line of (level, stage); the flag and first-clear lines follow it.
int tryCountLine(int level, int stage);
constexpr int kLevelCountLine = 79;
constexpr int kClearCountLine = 80;

// The first field in which a and b differ, or an empty text.
QString firstDifference(const ruvo::Progress& a, const ruvo::Progress& b);

// The entries of dir, hidden ones too, by name.
QStringList dirEntries(const QString& dir);
QByteArray readAll(const QString& path);
// What a reader may change of an entry without writing to it: kind, mode, size, time, link target.
QString describe(const QString& path);
// Every entry under dir, described, with a plain file's bytes: equal snapshots, nothing written.
QStringList snapshot(const QString& dir);
