// The clear-status window: totals, rows, the blinking of uncleared stages and the reset.
#include "GameFixture.h"
#include "MenuPath.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "core/ruvo.h"
#include "info/seiseki.h"
#include "shell/MainForm.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using info::seiseki;
using ruvo::progress;

namespace {

// The two colours a row can have; rowColors compares against them, so any other colour fails the
// comparison.
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

// The colour of row i, which its three labels share.
QColor rowColor(const seiseki& s, int i) {
    // Row i's number label sets the reference colour. If the state or tries label differs, an
    // invalid QColor is returned, which matches neither kBlack nor kRed, so a half-coloured row
    // fails.
    const QColor c = s.no[i]->foreColor();
    if (s.joukyo[i]->foreColor() != c || s.tryT[i]->foreColor() != c)
        return QColor(); // the row disagrees with itself
    return c;
}

// The rows are indexed 1 to 5, so element 0 of the list is row 1.
QList<QColor> rowColors(const seiseki& s) {
    QList<QColor> out;
    for (int i = 1; i <= 5; ++i)
        out << rowColor(s, i);
    return out;
}

// Marks a stage cleared in the in-memory progress with kTrue and sets its first-clear try and its
// try count; nothing is written to the data file.
void clear(int level, int stage, int16_t firstTry, int16_t tries) {
    progress.clearFlag[level][stage] = ruvo::kTrue;
    progress.firstClearTry[level][stage] = firstTry;
    progress.tryCount[level][stage] = tries;
}

// The 26 counted cells: stages 1 to 5 of levels 1 to 5, plus stage 1 of level 6; the reset test
// passes them to recordWith.
QList<QPair<int, int>> everyStage() {
    QList<QPair<int, int>> all;
    for (int level = 1; level <= 5; ++level)
        for (int stage = 1; stage <= 5; ++stage)
            all << qMakePair(level, stage);
    all << qMakePair(6, 1);
    return all;
}

} // namespace

class SeisekiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Opens the window on the record as it stands in memory.
    seiseki& open() {
        // get returns the form from the registry, and show displays it; every test sets progress
        // before calling open.
        auto& s = ui::forms().get<seiseki>();
        s.show();
        return s;
    }

private slots:
    void init() {
        // Each test function, and each data row, gets its own fixture; levelCount is then set to
        // 4, so four levels are open unless a test raises it.
        game = std::make_unique<GameFixture>();
        progress.levelCount = 4;
    }
    // Destroying the fixture after each test keeps one test's game from reaching the next.
    void cleanup() { game.reset(); }

    // Each row gives the cells to fill, the try count written to each, and the total Label10 must
    // show. The full row sums to 851942, far beyond the int16 range of a single cell, so the
    // window's total must be summed in a wider type.
    void totalCountsTwentySixCellsWithoutOverflow_data() {
        QTest::addColumn<QList<QPoint>>("cells"); // (level, stage)
        QTest::addColumn<int>("tries");
        QTest::addColumn<int>("total");
        QList<QPoint> counted;
        for (int level = 1; level <= 5; ++level)
            for (int stage = 1; stage <= 5; ++stage)
                counted << QPoint(level, stage);
        counted << QPoint(6, 1);
        QTest::newRow("fresh record") << QList<QPoint>{} << 0 << 0;
        QTest::newRow("every counted cell full") << counted << 32767 << 26 * 32767;
        // Level 6 only counts stage 1, so 500 tries in each of its stages 2 to 5 still total 0.
        QTest::newRow("final level's unused cells")
            << QList<QPoint>{{6, 2}, {6, 3}, {6, 4}, {6, 5}} << 500 << 0;
        // (1,1) and (6,1) each add 7, and (6,5) adds nothing: 14.
        QTest::newRow("one from each end") << QList<QPoint>{{1, 1}, {6, 1}, {6, 5}} << 7 << 14;
    }
    void totalCountsTwentySixCellsWithoutOverflow() {
        QFETCH(QList<QPoint>, cells);
        QFETCH(int, tries);
        QFETCH(int, total);
        for (const QPoint& c : cells)
            progress.tryCount[c.x()][c.y()] = static_cast<int16_t>(tries);
        seiseki& s = open();
        QCOMPARE(s.Label10->caption(), u"総トライ数："_s + QString::number(total));
    }

    // Each row gives levelCount and the text the last combo entry must have, so the list holds
    // exactly that many levels.
    void listHoldsExactlyTheOpenLevels_data() {
        QTest::addColumn<int>("levelCount");
        QTest::addColumn<QString>("last");
        QTest::newRow("four") << 4 << u"4.上級"_s;
        QTest::newRow("five") << 5 << u"5.最上級"_s;
        QTest::newRow("six") << 6 << u"6.ファイナル"_s;
    }
    void listHoldsExactlyTheOpenLevels() {
        QFETCH(int, levelCount);
        QFETCH(QString, last);
        progress.levelCount = static_cast<int16_t>(levelCount);
        seiseki& s = open();
        QCOMPARE(s.Combo1->listCount(), levelCount);
        QCOMPARE(s.Combo1->list(levelCount - 1), last);
        // On opening, no level is chosen.
        QCOMPARE(s.Combo1->listIndex(), -1);
    }

    // Advancing 1500 ms covers three 500 ms blink periods, yet with no level chosen the rows keep
    // their numbers 1 to 5, empty captions and black.
    void withNoLevelChosenTheRowsStayEmptyAndBlack() {
        seiseki& s = open();
        game->clock.advance(1500);
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(s.no[i]->caption(), QString::number(i));
            QVERIFY(s.joukyo[i]->caption().isEmpty());
            QVERIFY(s.tryT[i]->caption().isEmpty());
        }
        QCOMPARE(rowColors(s), QList<QColor>(5, kBlack));
    }

    // Level 2 covers every row state. Row 1 is cleared on try 1. Row 2 is untouched and shows 0
    // tries. Row 3 is cleared on try 3 after 7 tries. Row 4 has 12 tries but no clear. Row 5 has a
    // firstClearTry and 5 tries, but flag 1 still shows it uncleared.
    void rowsShowTheFirstClearAndTheTries() {
        clear(2, 1, 1, 1);
        clear(2, 3, 3, 7);
        progress.tryCount[2][4] = 12;
        // Only -1 counts as cleared.
        progress.clearFlag[2][5] = 1;
        progress.firstClearTry[2][5] = 2;
        progress.tryCount[2][5] = 5;
        clear(3, 2, 9, 9); // another level's row must not leak in
        seiseki& s = open();
        // Combo index is the level minus one, so index 1 is level 2.
        gui::pickItem(s.Combo1, 1);
        const QStringList states{u"1回目で初クリア"_s, u"未クリア"_s, u"3回目で初クリア"_s, u"未クリア"_s,
                                 u"未クリア"_s};
        const QStringList tries{u"1"_s, u"0"_s, u"7"_s, u"12"_s, u"5"_s};
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(s.joukyo[i]->caption(), states[i - 1]);
            QCOMPARE(s.tryT[i]->caption(), tries[i - 1]);
        }
        // Label11 stays hidden for levels other than the final one.
        QVERIFY(!s.Label11->visible());
    }

    // Level 6 is index 5. Row 1 shows stage 1, and Label11 covers rows 2 to 5, so hit-testing at
    // their labels' centres finds Label11. Row 3 is still filled from tryCount[6][3], though it is
    // covered. Choosing level 1 hides Label11 again.
    void finalLevelShowsOnlyItsOneStage() {
        progress.levelCount = 6;
        clear(6, 1, 2, 4);
        progress.tryCount[6][3] = 9;
        seiseki& s = open();
        // The control hit at the centre of that row's state label.
        auto topAt = [&](int row) { return play::controlAt(s, play::centre(s.joukyo[row])); };
        gui::pickItem(s.Combo1, 5);
        QVERIFY(s.Label11->visible());
        QCOMPARE(s.joukyo[1]->caption(), u"2回目で初クリア"_s);
        QCOMPARE(s.tryT[1]->caption(), u"4"_s);
        QCOMPARE(topAt(1), s.joukyo[1]);
        for (int row = 2; row <= 5; ++row) {
            QCOMPARE(topAt(row), s.Label11);
            QCOMPARE(play::controlAt(s, play::centre(s.tryT[row])), s.Label11);
            QCOMPARE(play::controlAt(s, play::centre(s.no[row])), s.Label11);
        }
        QCOMPARE(s.tryT[3]->caption(), u"9"_s); // filled, but covered
        gui::pickItem(s.Combo1, 0);
        QVERIFY(!s.Label11->visible());
        for (int row = 2; row <= 5; ++row)
            QCOMPARE(topAt(row), s.joukyo[row]);
    }

    // Level 1 has stages 1, 3 and 5 cleared, so only rows 2 and 4 blink. The first tick comes at
    // 500 ms, so at 499 ms all rows are still black. After that the rows alternate every 500 ms.
    void unclearedRowsBlinkRedThenBlackEveryHalfSecond() {
        for (int stage : {1, 3, 5})
            clear(1, stage, 1, 1);
        seiseki& s = open();
        gui::pickItem(s.Combo1, 0);
        const QList<QColor> black(5, kBlack);
        const QList<QColor> red{kBlack, kRed, kBlack, kRed, kBlack};
        QCOMPARE(rowColors(s), black);
        game->clock.advance(499);
        QCOMPARE(rowColors(s), black);
        game->clock.advance(1);
        QCOMPARE(rowColors(s), red);
        // Timer1's tag names the colour the next tick applies: right after turning red, it says
        // black.
        QCOMPARE(s.Timer1->tag(), u"black"_s);
        game->clock.advance(500);
        QCOMPARE(rowColors(s), black);
        QCOMPARE(s.Timer1->tag(), u"red"_s);
        game->clock.advance(500);
        QCOMPARE(rowColors(s), red);
    }

    // With nothing cleared on the final level, only row 1 blinks; row 3 reads uncleared but stays
    // black because it is covered.
    void finalLevelBlinksOnlyItsFirstRow() {
        progress.levelCount = 6;
        seiseki& s = open();
        gui::pickItem(s.Combo1, 5);
        game->clock.advance(500);
        QCOMPARE(rowColors(s), (QList<QColor>{kRed, kBlack, kBlack, kBlack, kBlack}));
        QCOMPARE(s.joukyo[3]->caption(), u"未クリア"_s);
        game->clock.advance(500);
        QCOMPARE(rowColors(s), QList<QColor>(5, kBlack));
    }

    // Choosing a level paints the rows black at once, but the blink phase carries on. The tick
    // after level 1 went red is the black phase, and the one after that turns all five uncleared
    // rows of level 2 red.
    void choosingALevelTurnsTheRowsBlackAndThePhaseGoesOn() {
        seiseki& s = open();
        gui::pickItem(s.Combo1, 0);
        game->clock.advance(500);
        QCOMPARE(rowColor(s, 1), kRed);
        gui::pickItem(s.Combo1, 1);
        QCOMPARE(rowColors(s), QList<QColor>(5, kBlack));
        game->clock.advance(500); // the black phase
        QCOMPARE(rowColors(s), QList<QColor>(5, kBlack));
        game->clock.advance(500);
        QCOMPARE(rowColors(s), QList<QColor>(5, kRed));
    }

    // Besides the captions and tool tips, this checks that Enter reaches Command1 and removes the
    // window from the form registry.
    void enterPressesTheCloseButton() {
        seiseki& s = open();
        QCOMPARE(s.Command1->caption(), u"閉じる"_s);
        QCOMPARE(s.Command1->toolTip(), u"クリア状況を閉じる"_s);
        QCOMPARE(s.Command2->toolTip(), u"クリアデータを初期状態に戻します"_s);
        QTest::keyClick(s.window(), Qt::Key_Return);
        QVERIFY(!ui::forms().find<seiseki>());
    }

    void resetAsksAndActsOnlyOnYes_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void resetAsksAndActsOnlyOnYes() {
        QFETCH(bool, yes);
        // A full record, written before the main window opens: six levels and 26 clears, over the
        // 26 cells of everyStage. With it the master menu shows and six levels are listed.
        const QByteArray played = GameFixture::recordWith(6, 26, everyStage());
        game->writeData(played);
        shell::MainForm& main = game->openMain();
        QVERIFY(main.mnuMaster->visible());
        QCOMPARE(main.Combo1->listCount(), 6);
        // A copy taken so the No branch can compare progress byte for byte.
        const ruvo::Progress before = progress;

        // The pointer is placed before the modal part, since clickItem runs the window's modal
        // loop within the call.
        menupath::pointAt(main, main.mnuFile, main.mnuSeiseki);
        bool inside = false;
        // The first callable clicks the menu item, which opens the window modally; the second runs
        // inside that loop.
        gui::duringModal([&] { menupath::clickItem(main.mnuFile, main.mnuSeiseki); },
                         [&] {
                             inside = true;
                             auto* s = ui::forms().find<seiseki>();
                             QVERIFY(s);
                             // The answer is queued before Command2 is clicked, so the
                             // confirmation box takes it.
                             game->desktop.answer(yes ? ui::Answer::Yes : ui::Answer::No);
                             gui::click(s->Command2);
                             if (!yes) {
                                 // Still open, still modal.
                                 QCOMPARE(ui::forms().find<seiseki>(), s);
                                 QCOMPARE(QApplication::activeModalWidget(), s->window());
                                 gui::click(s->Command1);
                             }
                         });
        // This proves the inner callable ran, since a failure to open the window modally would
        // otherwise go unnoticed.
        QVERIFY(inside);
        // Lets the window's close take effect before the registry is checked.
        gui::settle();
        QVERIFY(!ui::forms().find<seiseki>());
        // Both branches show exactly one confirmation box, with this text, title and style.
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"データを初期状態に戻します よろしいですか"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"データークリアの確認"_s);
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::ExclamationYesNo);

        if (yes) {
            // Yes gives a fresh data file and zeroed progress for all 6×5 cells. Four levels are
            // open again and the master menu is hidden.
            QCOMPARE(game->readData(), GameFixture::freshRecord());
            QCOMPARE(progress.levelCount, 4);
            QCOMPARE(progress.clearCount, 0);
            for (int level = 1; level <= 6; ++level)
                for (int stage = 1; stage <= 5; ++stage) {
                    QCOMPARE(progress.tryCount[level][stage], 0);
                    QCOMPARE(progress.clearFlag[level][stage], 0);
                    QCOMPARE(progress.firstClearTry[level][stage], 0);
                }
            QCOMPARE(main.Combo1->listCount(), 4);
            QCOMPARE(main.Combo1->list(0), u"1.練習"_s);
            QCOMPARE(main.Combo1->list(3), u"4.上級"_s);
            QVERIFY(!main.mnuMaster->visible());
        } else {
            // No leaves the file and the whole progress struct unchanged, compared byte for byte,
            // and six levels stay open.
            QCOMPARE(game->readData(), played);
            QCOMPARE(QByteArray::fromRawData(reinterpret_cast<const char*>(&progress), sizeof progress),
                     QByteArray::fromRawData(reinterpret_cast<const char*>(&before), sizeof before));
            QCOMPARE(main.Combo1->listCount(), 6);
            QVERIFY(main.mnuMaster->visible());
        }
        // In both branches, no level is left chosen.
        QCOMPARE(main.Combo1->listIndex(), -1);
        // The main window is usable again, its buttons by the record now held.
        game->chooseLevel(1);
        QVERIFY(main.Command1->enabled());
        // Command1 is bold after No, while the record still holds its clears, and plain after the
        // reset.
        QCOMPARE(main.Command1->fontBold(), !yes);
    }
};

RUVO_TEST(SeisekiTest)
#include "SeisekiTest.moc"
