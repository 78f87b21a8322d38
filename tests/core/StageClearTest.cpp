/*
 * Tests how a stage clear is booked and saved, how tries are counted, and how RandomNum maps the
 * desktop's random values onto 1 to n. Each row gets a fresh CoreFixture and a reset record, sets
 * only the fields of ruvo::progress, curLevel and curStage it needs, and counts tries before
 * StageClear as play does. The fixture's log records the main window's calls and the box titles,
 * and its scripted desktop records each box and hands out queued random values. Results are
 * checked field by field with firstDifference, and verifySaved checks that the file holds the
 * record in memory.
 */
#include "CoreFixture.h"
#include "TestMain.h"

#include "ui/desktop/QtDesktop.h"

#include <QFile>
#include <QObject>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using ruvo::Progress;

namespace {

// StageClear shows a box with this title; the log records it as "box " plus the title.
const QString kClearTitle = u"問題クリア！！"_s;
// This title marks the extra box shown when a clear count opens a last stage.
const QString kMessageTitle = u"メッセージ"_s;

} // namespace

class StageClearTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fx.reset(); }

    void firstClearIsBooked_data();
    void firstClearIsBooked();
    void secondClearChangesNothingButSaves();
    void thresholdsOpenContent_data();
    void thresholdsOpenContent();
    void clearWithoutMainWindowStillBooksAndSaves();
    void tryCountStopsAt32767_data();
    void tryCountStopsAt32767();
    void randomNumMapsTheUnitRangeToOneToN_data();
    void randomNumMapsTheUnitRangeToOneToN();
    void randomNumSpreadsEvenlyOverOneToN_data();
    void randomNumSpreadsEvenlyOverOneToN();

private:
    // The file holds exactly the record in memory.
    void verifySaved();

    // Held in an optional so that init makes, and cleanup destroys, a separate fixture for each
    // row.
    std::optional<CoreFixture> m_fx;
};

void StageClearTest::init() {
    m_fx.emplace();
    // The reset comes after the fixture is made, so each row starts from the same record and
    // changes only what it tests.
    ruvo::resetProgress();
}

void StageClearTest::verifySaved() {
    // The whole file is compared against the serialised record, so any changed field that was not
    // saved fails the row.
    QCOMPARE(m_fx->readDataFile(), joinLines(fileLines(ruvo::progress)));
}

void StageClearTest::firstClearIsBooked_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("attempts");
    QTest::newRow("first attempt") << 1 << 1 << 1;
    QTest::newRow("third attempt") << 3 << 4 << 3;
    QTest::newRow("final stage") << 6 << 1 << 2;
}

void StageClearTest::firstClearIsBooked() {
    QFETCH(int, level);
    QFETCH(int, stage);
    QFETCH(int, attempts);
    // A clear count of 5 becomes 6, far from the counts that open content, so the log holds only
    // the bold stage and the clear box.
    ruvo::progress.clearCount = 5;
    ruvo::curLevel = static_cast<int16_t>(level);
    ruvo::curStage = static_cast<int16_t>(stage);
    for (int i = 0; i < attempts; ++i)
        ruvo::countTry(level, stage);
    // Copied after the tries, so the tryCount they added is already expected and only the clear's
    // own changes are set below.
    Progress expected = ruvo::progress;
    expected.clearFlag[level][stage] = ruvo::kTrue;
    expected.firstClearTry[level][stage] = static_cast<int16_t>(attempts);
    expected.clearCount = 6;

    ruvo::StageClear(u"おみごと！！"_s);

    QCOMPARE(m_fx->log, QStringList({u"bold %1"_s.arg(stage), u"box "_s + kClearTitle}));
    QCOMPARE(m_fx->desktop.boxes[0].text, u"おみごと！！"_s);
    QCOMPARE(m_fx->desktop.boxes[0].style, ui::MsgStyle::Info);
    QCOMPARE(firstDifference(ruvo::progress, expected), QString());
    verifySaved();
}

void StageClearTest::secondClearChangesNothingButSaves() {
    ruvo::curLevel = 2;
    ruvo::curStage = 5;
    ruvo::countTry(2, 5);
    ruvo::StageClear(u"せいかい"_s);
    ruvo::countTry(2, 5);
    ruvo::countTry(2, 5);
    // Taken after two more tries, so tryCount is 3 here while firstClearTry must stay 1: a second
    // clear leaves the record as it is.
    const Progress afterFirst = ruvo::progress;
    // With the file gone, verifySaved can only pass if this clear writes the file again.
    QVERIFY(QFile::remove(m_fx->dataPath()));
    m_fx->log.clear();
    m_fx->desktop.boxes.clear();

    ruvo::StageClear(u"せいかい"_s);

    QCOMPARE(m_fx->log, QStringList({u"bold 5"_s, u"box "_s + kClearTitle}));
    QCOMPARE(m_fx->desktop.boxes[0].text, u"せいかい"_s);
    QCOMPARE(firstDifference(ruvo::progress, afterFirst), QString());
    QCOMPARE(ruvo::progress.firstClearTry[2][5], 1);
    verifySaved();
}

void StageClearTest::thresholdsOpenContent_data() {
    QTest::addColumn<int>("clearedBefore");
    QTest::addColumn<int>("levelsBefore");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("message"); // text of the "メッセージ" box, if one is shown
    QTest::addColumn<int>("levelsAfter");

    const QString clearBox = u"box "_s + kClearTitle;
    const QString messageBox = u"box "_s + kMessageTitle;
    const QString advanced = u"上級ラストステージ選択可能"_s;
    const QString expert = u"最上級ラストステージ選択可能"_s;
    QTest::newRow("18th") << 17 << 4 << 3 << 2 << QStringList{u"bold 2"_s, clearBox} << QString() << 4;
    // The 19th clear shows the advanced message; enableStage5 is logged only when the current
    // level is the one whose last stage opens, here 4 and not 3 (next row).
    QTest::newRow("19th in level 4") << 18 << 4 << 4 << 4
                                     << QStringList{u"bold 4"_s, clearBox, messageBox, u"enableStage5"_s}
                                     << advanced << 4;
    QTest::newRow("19th in level 3") << 18 << 4 << 3 << 5 << QStringList{u"bold 5"_s, clearBox, messageBox}
                                     << advanced << 4;
    // The 20th clear raises levelCount from 4 to 5 and appends the level to the list, with no
    // message box.
    QTest::newRow("20th") << 19 << 4 << 4 << 5 << QStringList{u"bold 5"_s, clearBox, u"append 5.最上級"_s}
                          << QString() << 5;
    QTest::newRow("21st") << 20 << 5 << 5 << 1 << QStringList{u"bold 1"_s, clearBox} << QString() << 5;
    QTest::newRow("24th in level 5") << 23 << 5 << 5 << 3
                                     << QStringList{u"bold 3"_s, clearBox, messageBox, u"enableStage5"_s}
                                     << expert << 5;
    QTest::newRow("24th in level 4") << 23 << 5 << 4 << 2 << QStringList{u"bold 2"_s, clearBox, messageBox}
                                     << expert << 5;
    // The 25th clear opens level 6 the same way; the 26th, like the 18th and 21st, only counts.
    QTest::newRow("25th") << 24 << 5 << 5 << 5 << QStringList{u"bold 5"_s, clearBox, u"append 6.ファイナル"_s}
                          << QString() << 6;
    QTest::newRow("26th") << 25 << 6 << 6 << 1 << QStringList{u"bold 1"_s, clearBox} << QString() << 6;
}

void StageClearTest::thresholdsOpenContent() {
    QFETCH(int, clearedBefore);
    QFETCH(int, levelsBefore);
    QFETCH(int, level);
    QFETCH(int, stage);
    QFETCH(QStringList, log);
    QFETCH(QString, message);
    QFETCH(int, levelsAfter);
    ruvo::progress.clearCount = static_cast<int16_t>(clearedBefore);
    ruvo::progress.levelCount = static_cast<int16_t>(levelsBefore);
    ruvo::curLevel = static_cast<int16_t>(level);
    ruvo::curStage = static_cast<int16_t>(stage);
    ruvo::countTry(level, stage);

    ruvo::StageClear(u"クリア"_s);

    QCOMPARE(m_fx->log, log);
    QStringList messages;
    // Every box must be Info; only the message boxes are collected, so the clear box never counts
    // as a message.
    for (const ScriptedDesktop::Box& box : m_fx->desktop.boxes) {
        QCOMPARE(box.style, ui::MsgStyle::Info);
        if (box.title == kMessageTitle)
            messages << box.text;
    }
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(ruvo::progress.clearCount, clearedBefore + 1);
    QCOMPARE(ruvo::progress.levelCount, levelsAfter);
    verifySaved();
}

void StageClearTest::clearWithoutMainWindowStillBooksAndSaves() {
    // With no main window hooks the log has no bold or enableStage5 line, yet the 19th clear still
    // shows both boxes, books the flag and saves.
    ruvo::setMainWindowHooks(nullptr);
    ruvo::progress.clearCount = 18;
    ruvo::curLevel = 4;
    ruvo::curStage = 1;

    ruvo::StageClear(u"クリア"_s);

    QCOMPARE(m_fx->log, QStringList({u"box "_s + kClearTitle, u"box "_s + kMessageTitle}));
    QCOMPARE(ruvo::progress.clearFlag[4][1], ruvo::kTrue);
    QCOMPARE(ruvo::progress.clearCount, 19);
    verifySaved();
}

void StageClearTest::tryCountStopsAt32767_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("first start") << 0 << 1;
    QTest::newRow("reaches the top") << 32766 << 32767;
    // tryCount is an int16_t: at 32767 it stays there instead of wrapping to a negative count.
    QTest::newRow("stays at the top") << 32767 << 32767;
}

void StageClearTest::tryCountStopsAt32767() {
    QFETCH(int, before);
    QFETCH(int, after);
    ruvo::progress.tryCount[5][2] = static_cast<int16_t>(before);
    Progress expected = ruvo::progress;
    expected.tryCount[5][2] = static_cast<int16_t>(after);

    ruvo::countTry(5, 2);

    QCOMPARE(firstDifference(ruvo::progress, expected), QString());
    // countTry saves the record too, not only StageClear.
    verifySaved();
}

void StageClearTest::randomNumMapsTheUnitRangeToOneToN_data() {
    // The largest double below 1, the highest value the unit range can give.
    const double belowOne = std::nextafter(1.0, 0.0);
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("expected");
    // The rows fit floor(r × n) + 1: 0.55 × 10 = 5.5 gives 6, 0.2499 × 4 = 0.9996 gives 1, and
    // 0.25 × 4 = 1 gives 2.
    QTest::newRow("0 gives 1") << 10 << 0.0 << 1;
    QTest::newRow("just below 1 gives n") << 10 << belowOne << 10;
    QTest::newRow("middle") << 10 << 0.55 << 6;
    QTest::newRow("just below a step") << 4 << 0.2499 << 1;
    QTest::newRow("on a step") << 4 << 0.25 << 2;
    QTest::newRow("n of 1") << 1 << belowOne << 1;
    QTest::newRow("large n") << 30000 << belowOne << 30000;
}

void StageClearTest::randomNumMapsTheUnitRangeToOneToN() {
    QFETCH(int, n);
    QFETCH(double, r);
    QFETCH(int, expected);
    // A second value is queued so that the size check afterwards shows exactly one was taken.
    m_fx->desktop.randoms << r << 0.0;

    QCOMPARE(ruvo::RandomNum(n), expected);
    QCOMPARE(m_fx->desktop.randoms.size(), 1); // one value of the generator per call
}

void StageClearTest::randomNumSpreadsEvenlyOverOneToN_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("limit"); // chi-square that a fair draw passes 999 times in 1000
    QTest::newRow("1 to 2") << 2 << 10.83;
    QTest::newRow("1 to 6") << 6 << 20.52;
    QTest::newRow("1 to 10") << 10 << 27.88;
    QTest::newRow("1 to 30") << 30 << 58.30;
}

// The program's own generator, seeded with a fixed value so that the draw is the same every run.
void StageClearTest::randomNumSpreadsEvenlyOverOneToN() {
    QFETCH(int, n);
    QFETCH(double, limit);
    ui::QtDesktop real;
    ui::Desktop* scripted = ui::setDesktop(&real);
    // A null pointer with a deleter: the deleter still runs when this goes out of scope, so the
    // scripted desktop is restored even when a QVERIFY returns early.
    const std::shared_ptr<void> restore(nullptr, [scripted](void*) { ui::setDesktop(scripted); });
    real.seed(20261213);
    // A thousand draws per value, so each value's expected count is 1000.
    const int draws = 1000 * n;
    // Index 0 stays unused so that a drawn value indexes its own count.
    QList<int> hits(n + 1, 0);
    for (int i = 0; i < draws; ++i) {
        const int value = ruvo::RandomNum(n);
        QVERIFY2(value >= 1 && value <= n, qPrintable(QString::number(value)));
        ++hits[value];
    }
    double chiSquare = 0;
    for (int value = 1; value <= n; ++value)
        chiSquare += std::pow(hits[value] - 1000.0, 2) / 1000.0;
    QVERIFY2(chiSquare < limit, qPrintable(u"chi-square %1 over %2"_s.arg(chiSquare).arg(limit)));
}

RUVO_TEST(StageClearTest)
#include "StageClearTest.moc"
