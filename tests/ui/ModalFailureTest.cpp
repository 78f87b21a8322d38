// A check that fails inside a modal window ends that window and its test at once, so that the test
// executable reports the failure instead of waiting for CTest's timeout.
#include "GameFixture.h"
#include "TestMain.h"

#include "ui/desktop/QtDesktop.h"
#include "ui/form/Form.h"
#include "ui/form/Forms.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kProbeVariable = "RUVO_MODAL_FAILURE_PROBE";

class ProbeForm : public ui::Form {
public:
    ProbeForm() : Form(u"probe"_s, u"試験"_s, {2000, 1000}) {}
};

} // namespace

// Tests that fail on purpose; they run only in the child process that ModalFailureTest starts.
class ModalFailureProbe : public QObject {
    Q_OBJECT

private slots:
    void failsInsideAYesNoBox() {
        ui::QtDesktop desktop;
        gui::duringModal([&] { desktop.msgBox(u"本文"_s, u"題"_s, ui::MsgStyle::ExclamationYesNo); },
                         [] { QFAIL("failed inside the box"); });
    }
    void failsInsideAModalForm() {
        GameFixture game;
        gui::duringModal([] { ui::forms().get<ProbeForm>().showModal(); }, [] { QCOMPARE(1 + 1, 3); });
    }
    void leavesTheBoxOpen() {
        ui::QtDesktop desktop;
        gui::duringModal([&] { desktop.msgBox(u"本文"_s, u"題"_s, ui::MsgStyle::Info); }, [] {});
    }
};

class ModalFailureTest : public QObject {
    Q_OBJECT

private slots:
    void failureEndsTheModalWindowAndTheTest_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("message");
        QTest::newRow("Yes/No box") << u"failsInsideAYesNoBox"_s << u"failed inside the box"_s;
        QTest::newRow("modal form") << u"failsInsideAModalForm"_s << u"Compared values are not the same"_s;
        QTest::newRow("box left open") << u"leavesTheBoxOpen"_s << u"modal window"_s;
    }
    void failureEndsTheModalWindowAndTheTest() {
        QFETCH(QString, function);
        QFETCH(QString, message);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kProbeVariable), u"1"_s);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {function});
        // Far less than CTest's timeout; a hanging child is killed and fails the test here.
        const bool finished = child.waitForFinished(60000);
        if (!finished) {
            child.kill();
            child.waitForFinished();
        }
        const QString output = QString::fromUtf8(child.readAll());
        QVERIFY2(finished, qPrintable(u"the child hung:\n"_s + output));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() != 0, qPrintable(output));
        QVERIFY2(output.contains(u"FAIL!  : ModalFailureProbe::"_s + function), qPrintable(output));
        QVERIFY2(output.contains(message), qPrintable(output));
        QVERIFY2(output.contains(u" passed, 1 failed, 0 skipped"_s), qPrintable(output));
    }
};

static const int modalFailureProbeRegistered =
    qEnvironmentVariableIsSet(kProbeVariable)
        ? testing::registerTest("ModalFailureProbe",
                                [] {
                                    // The box left open need not be waited for as long as in a real test.
                                    gui::leftOpenGraceMs = 50;
                                    return std::unique_ptr<QObject>(new ModalFailureProbe);
                                })
        : 0;
RUVO_TEST(ModalFailureTest)
#include "ModalFailureTest.moc"
