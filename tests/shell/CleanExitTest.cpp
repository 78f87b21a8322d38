// The program's end: nothing left to say on standard error after a run that played a sound and
// opened the help. The sound plays through a sound server of the test's own (pulseaudio).
#include "GameFixture.h"
#include "TestMain.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// What Qt says of the machine the tests run on, not of the game: the offscreen platform cannot
// raise a window.
const QStringList kMachineSays = {u"This plugin does not support raise()"_s};
} // namespace

class CleanExitTest : public QObject {
    Q_OBJECT

private slots:
    void aRunThroughASoundAndTheHelpEndsSilently() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString& name : {u"beep1.wav"_s, u"ruvohelp.hlp"_s})
            QVERIFY(QFile::copy(RUVO_DATA_DIR + u"/"_s + name, dir.filePath(name)));
        QFile data(dir.filePath(u"data.dat"_s));
        QVERIFY(data.open(QIODevice::WriteOnly) && data.write(GameFixture::freshRecord()) > 0);
        data.close();
        QTemporaryDir runtime; // the session's private directory, as a desktop gives one
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        // A sound server of the test's own, with a sink that plays into nothing: without a server Qt
        // makes no player, and the end has nothing to get wrong.
        QProcess server;
        server.setProcessEnvironment(env);
        server.start(u"pulseaudio"_s, {u"--daemonize=no"_s, u"--exit-idle-time=-1"_s, u"-n"_s, u"-L"_s,
                                       u"module-null-sink"_s, u"-L"_s, u"module-native-protocol-unix"_s});
        QVERIFY2(server.waitForStarted(), "pulseaudio (scripts/install-deps) does not start");
        const auto stopServer = qScopeGuard([&server] {
            server.kill();
            server.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.filePath(u"pulse/native"_s)), 20000);
        QProcess run;
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(RUVO_RUN_HELPER), {dir.path()});
        QVERIFY2(run.waitForFinished(60000), "the program did not end");
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        QStringList errors = QString::fromUtf8(run.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        errors.removeIf([](const QString& line) { return kMachineSays.contains(line); });
        QCOMPARE(errors, QStringList());
    }
};

RUVO_TEST(CleanExitTest)
#include "CleanExitTest.moc"
