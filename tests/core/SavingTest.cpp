// Saving as a separate process does it: into a directory the player may not write, and under
// kill -9 at any moment.
#include "CoreFixture.h"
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

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using ruvo::LoadResult;

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kCannotDropPrivileges = 77;

// The helper, run as an ordinary user: as root every permission check would pass.
void startHelper(QProcess& helper, const QStringList& arguments) {
    helper.setProgram(QString::fromLocal8Bit(RUVO_SAVE_HELPER));
    helper.setArguments(arguments);
    if (geteuid() == 0) {
        helper.setChildProcessModifier([] {
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(kCannotDropPrivileges);
        });
    }
    helper.start();
}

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

RUVO_TEST(SavingTest)
#include "SavingTest.moc"
