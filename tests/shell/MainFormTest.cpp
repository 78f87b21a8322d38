// The splash, the main window's level list and stage buttons, and its own menu commands.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "shell/MainForm.h"
#include "shell/Presents.h"
#include "stages/StageForm.h"
#include "stages/StageTable.h"
#include "ui/form/Forms.h"

#include <QMenu>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using shell::MainForm;

namespace {

// A stage as small as a stage can be: one clear icon.
class TestStage : public stages::StageForm {
public:
    // Clicking the stage's only image reports a clear and unloads the stage, which is the path the
    // tests use to get back to the main window.
    TestStage() : StageForm(u"teststage"_s, u"試験"_s, {2000, 1000}) {
        // A blank 16x16 pixmap is enough, since the tests only click the image and never look at
        // it.
        Image1 = addImage({120, 120, 240, 240}, QPixmap(16, 16));
        Image1->onClick = [this] {
            ruvo::StageClear(u"よし"_s);
            unload();
        };
    }
    // Public so tests can click it directly.
    ui::Image* Image1;
};

// Reads one flag per stage button in stageButtons order, so {true, true, true, true, false} means
// buttons one to four are on and five is off; visible and bold below read the same way.
QList<bool> enabled(const MainForm& m) {
    QList<bool> out;
    for (ui::Button* b : m.stageButtons())
        out << b->enabled();
    return out;
}

QList<bool> visible(const MainForm& m) {
    QList<bool> out;
    for (ui::Button* b : m.stageButtons())
        out << b->visible();
    return out;
}

QList<bool> bold(const MainForm& m) {
    QList<bool> out;
    for (ui::Button* b : m.stageButtons())
        out << b->fontBold();
    return out;
}

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;
    // Holds the stage table's launcher for a slot a test overwrites, so the real stage can be put
    // back afterwards.
    stages::StageTable::Launcher saved;

private slots:
    // Each test function gets a fresh fixture, and cleanup drops it, so no record, clock or
    // desktop state carries over.
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void splashGivesWayAfterThreeSecondsToACentredMainWindow() {
        auto& splash = ui::forms().get<shell::PRESENTS>();
        splash.show();
        QCOMPARE(splash.width(), 4950);
        QCOMPARE(splash.height(), 3480);
        // One step short of 3000 the main window must not exist yet; the very next step replaces
        // the splash, which pins the wait to exactly 3000.
        game->clock.advance(2999);
        QVERIFY(!ui::forms().find<MainForm>());
        game->clock.advance(1);
        QVERIFY(!ui::forms().find<shell::PRESENTS>());
        auto* main = ui::forms().find<MainForm>();
        QVERIFY(main && main->isVisible());
        QCOMPARE(main->Combo1->listIndex(), -1);
        // No level is chosen at first (index -1), so all five stage buttons start disabled.
        QCOMPARE(enabled(*main), (QList<bool>{false, false, false, false, false}));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The window's centre in twips must sit within 30 of the screen's centre converted to
        // twips, which allows for rounding between pixels and twips.
        QVERIFY(qAbs(main->left() + main->width() / 2 - ui::toTwips(screen.center().x())) <= 30);
        QCOMPARE(main->scaleWidth(), 4215);
        QCOMPARE(main->scaleHeight(), 810);
    }

    void aPressOnTheSplashSkipsTheWait() {
        auto& splash = ui::forms().get<shell::PRESENTS>();
        splash.show();
        // A right-button press skips the wait as well as a left one would.
        gui::press(splash.clientArea(), {100, 100}, Qt::RightButton);
        QVERIFY(!ui::forms().find<shell::PRESENTS>());
        QVERIFY(ui::forms().find<MainForm>());
    }

    void splashShowsTheClickCursorUnderThePointer() {
        auto& splash = ui::forms().get<shell::PRESENTS>();
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(splash.window()));
        QTest::mouseMove(splash.clientArea(), {100, 100});
        const QCursor cursor = splash.clientArea()->cursor();
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.pixmap().toImage(), pictures::clickCursor().pixmap().toImage());
    }

    void levelListRules_data() {
        QTest::addColumn<int>("clearCount");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<bool>>("enabledButtons");
        QTest::addColumn<QList<bool>>("visibleButtons");
        const QList<bool> all{true, true, true, true, true};
        const QList<bool> four{true, true, true, true, false};
        // The rows pin the thresholds: at 18 clears level 4 enables only four buttons, at 19 all
        // five; level 5 behaves the same at 23 versus 24. The final level shows and enables only
        // its first button.
        QTest::newRow("level 4 at 18 clears") << 18 << 4 << four << all;
        QTest::newRow("level 4 at 19 clears") << 19 << 4 << all << all;
        QTest::newRow("level 5 at 23 clears") << 23 << 5 << four << all;
        QTest::newRow("level 5 at 24 clears") << 24 << 5 << all << all;
        QTest::newRow("level 1") << 0 << 1 << all << all;
        QTest::newRow("final level") << 25 << 6 << QList<bool>{true, false, false, false, false}
                                     << QList<bool>{true, false, false, false, false};
    }
    void levelListRules() {
        QFETCH(int, clearCount);
        QFETCH(int, level);
        QFETCH(QList<bool>, enabledButtons);
        QFETCH(QList<bool>, visibleButtons);
        // Six levels are open, and the pairs mark stage 2 of the tested level and stage 1 of level
        // 6, which the bold checks below read back.
        game->writeData(GameFixture::recordWith(6, clearCount, {{level, 2}, {6, 1}}));
        auto& main = game->openMain();
        QCOMPARE(main.Combo1->listCount(), 6);
        game->chooseLevel(level);
        QCOMPARE(ruvo::curLevel, level);
        QCOMPARE(enabled(main), enabledButtons);
        QCOMPARE(visible(main), visibleButtons);
        if (level == 6)
            QVERIFY(main.Command1->fontBold());
        else
            QCOMPARE(bold(main), (QList<bool>{false, true, false, false, false}));
        // Another level afterwards shows all five again, bold by its own record.
        game->chooseLevel(level == 1 ? 2 : 1);
        QCOMPARE(visible(main), (QList<bool>{true, true, true, true, true}));
        QCOMPARE(bold(main), (QList<bool>{false, false, false, false, false}));
    }

    void listOffersExactlyTheOpenLevels_data() {
        QTest::addColumn<int>("levelCount");
        QTest::addColumn<QString>("last");
        QTest::newRow("four") << 4 << u"4.上級"_s;
        QTest::newRow("five") << 5 << u"5.最上級"_s;
        QTest::newRow("six") << 6 << u"6.ファイナル"_s;
    }
    void listOffersExactlyTheOpenLevels() {
        QFETCH(int, levelCount);
        QFETCH(QString, last);
        // With levelCount levels open and no clears, the list holds exactly that many names and
        // ends with that level's name.
        game->writeData(GameFixture::recordWith(levelCount, 0, {}));
        auto& main = game->openMain();
        QCOMPARE(main.Combo1->listCount(), levelCount);
        QCOMPARE(main.Combo1->list(levelCount - 1), last);
        // The master item stays hidden while the final stage is not cleared; compare the test two
        // below.
        QVERIFY(!main.mnuMaster->visible());
    }

    void levelListAndStageButtonsShowTheClickCursor() {
        auto& main = game->openMain();
        const QImage click = pictures::clickCursor().pixmap().toImage();
        QList<ui::WindowedControl*> controls{main.Combo1};
        for (ui::Button* b : main.stageButtons())
            controls << b;
        for (int i = 0; i < controls.size(); ++i) {
            QWidget* w = controls[i]->widget();
            // Index 0 is the combo box, and each later index i is the i-th stage button, which
            // labels a failure with the control that lacks the cursor.
            const QByteArray which = i == 0 ? "Combo1" : "Command" + QByteArray::number(i);
            // WA_SetCursor is set only when the widget has its own cursor, so an inherited cursor
            // fails here.
            QVERIFY2(w->testAttribute(Qt::WA_SetCursor), which);
            QVERIFY2(w->cursor().pixmap().toImage() == click, which);
        }
    }

    void clearedFinalStageShowsTheMasterMenuItem() {
        // With 26 clears and stage 1 of level 6 marked, the master item appears, in contrast with
        // the all-zero record above.
        game->writeData(GameFixture::recordWith(6, 26, {{6, 1}}));
        QVERIFY(game->openMain().mnuMaster->visible());
    }

    void freshInstallWelcomesAndKeepsFourLevels() {
        // This record reads as a first start: one welcome box appears, only four levels are
        // listed, and the file is rewritten to begin with the plain header.
        game->writeData("ruvo110start\r\n");
        auto& main = game->openMain();
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].title, u"ウエルカム!!"_s);
        QCOMPARE(main.Combo1->listCount(), 4);
        QVERIFY(game->readData().startsWith("ruvo110\r\n"));
    }

    void splashIsGoneWhenTheFirstStartWelcomes() {
        game->writeData("ruvo110start\r\n");
        auto& splash = ui::forms().get<shell::PRESENTS>();
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(splash.window()));
        QPointer<QWidget> splashWindow = splash.window();
        bool splashShown = true;
        // Records whether the splash was still visible when the box came up; QPointer turns null
        // if the window is deleted, so a deleted splash also counts as gone.
        game->desktop.onBox = [&](const ScriptedDesktop::Box&) {
            splashShown = splashWindow && splashWindow->isVisible();
        };
        game->clock.advance(3000);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].title, u"ウエルカム!!"_s);
        QVERIFY(!splashShown);
        QVERIFY(ui::forms().find<MainForm>()->isVisible());
    }

    void brokenFileEndsTheProgramBeforeAnyWindow() {
        // The program does not accept this header: it ends, the main window never shows, one error
        // box appears, and the file is left byte for byte as it was.
        game->writeData("ruvo111\r\n");
        auto& main = ui::forms().get<MainForm>();
        main.show();
        QVERIFY(ui::forms().ended());
        QVERIFY(!main.isVisible());
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].title, u"ファイルエラー"_s);
        QCOMPARE(game->readData(), QByteArray("ruvo111\r\n"));
    }

    void stageStartsCountsTheTryAndClearingReturnsToMain() {
        auto& table = stages::stageTable();
        // The real launcher for level 1 stage 3 is saved and replaced by the test stage. At the
        // end it is put back; if there was none, adding and then removing leaves the slot empty
        // again.
        saved = table.find(1, 3);
        table.add(1, 3, stages::showForm<TestStage>());
        game->startStage(1, 3);
        auto* main = ui::forms().find<MainForm>();
        auto* stage = ui::forms().find<TestStage>();
        QVERIFY(stage && stage->isVisible());
        QVERIFY(!main->isVisible());
        QCOMPARE(ruvo::curStage, 3);
        // The stored record for this stage already counts one try before any clear.
        QCOMPARE(play::savedStage(*game, 1, 3), (QList<int>{1, ruvo::kFalse, 0}));
        play::verifyFirstClear(*game, *stage, 1, 3, u"よし"_s, [&] { gui::click(stage->Image1); });
        QVERIFY(!ui::forms().find<TestStage>());
        QVERIFY(main->isVisible());
        // After the clear, the list keeps level 1 selected (index 0), and stage 3's button turns
        // bold.
        QCOMPARE(main->Combo1->listIndex(), 0);
        QVERIFY(main->Command3->fontBold());
        table.add(1, 3, saved);
        if (!saved)
            table.remove(1, 3);
    }

    // A hand-edited record may open levels its clear count does not match; the clear that reaches
    // a threshold must not list a level again, nor a level past the final one.
    void aClearNeverListsALevelTwice_data() {
        QTest::addColumn<int>("levelCount");
        QTest::addColumn<int>("clearCount");
        QTest::addColumn<int>("listedAfter");
        // Clears before the run are 19 or 24, so the test click makes the 20th or 25th. The listed
        // count may rise but never past six or back over a level: four listed with the 25th clear
        // ends at six, and four listed with the 20th ends at five.
        QTest::newRow("six listed, 20th clear") << 6 << 19 << 6;
        QTest::newRow("five listed, 20th clear") << 5 << 19 << 5;
        QTest::newRow("six listed, 25th clear") << 6 << 24 << 6;
        QTest::newRow("four listed, 25th clear") << 4 << 24 << 6;
        QTest::newRow("four listed, 20th clear") << 4 << 19 << 5;
        QTest::newRow("five listed, 25th clear") << 5 << 24 << 6;
    }
    void aClearNeverListsALevelTwice() {
        QFETCH(int, levelCount);
        QFETCH(int, clearCount);
        QFETCH(int, listedAfter);
        auto& table = stages::stageTable();
        saved = table.find(1, 3);
        // A shared_ptr holding null with a custom deleter acts as a scope guard: the deleter runs
        // when restore goes out of scope, even if a QCOMPARE returns early.
        const std::shared_ptr<void> restore(nullptr, [&](void*) {
            table.add(1, 3, saved);
            if (!saved)
                table.remove(1, 3);
        });
        table.add(1, 3, stages::showForm<TestStage>());
        game->writeData(GameFixture::recordWith(levelCount, clearCount, {}));

        game->startStage(1, 3);
        gui::click(ui::forms().find<TestStage>()->Image1);

        auto* main = ui::forms().find<MainForm>();
        QVERIFY(main && main->isVisible());
        const QStringList all{u"1.練習"_s, u"2.初級"_s,   u"3.中級"_s,
                              u"4.上級"_s, u"5.最上級"_s, u"6.ファイナル"_s};
        QStringList listed;
        for (int i = 0; i < main->Combo1->listCount(); ++i)
            listed << main->Combo1->list(i);
        // first(n) takes the first n names, so the list must hold exactly those levels, in order,
        // with no repeats.
        QCOMPARE(listed, all.first(listedAfter));
        // Every entry can be chosen and stands for its own level.
        for (int level = 1; level <= listedAfter; ++level) {
            game->chooseLevel(level);
            QCOMPARE(ruvo::curLevel, level);
            // Choosing level 6 shows one button; every other level shows five.
            QCOMPARE(visible(*main).count(true), level == 6 ? 1 : 5);
        }
    }

    void closingAStageAtOnceStillCountsTheTry() {
        auto& table = stages::stageTable();
        saved = table.find(1, 3);
        table.add(1, 3, stages::showForm<TestStage>());
        game->startStage(1, 3);
        // The stage window is closed straight after starting, without any play.
        ui::forms().find<TestStage>()->window()->close();
        QVERIFY(ui::forms().find<MainForm>()->isVisible());
        // The try is still recorded, just as after a normal start.
        QCOMPARE(play::savedStage(*game, 1, 3), (QList<int>{1, ruvo::kFalse, 0}));
        table.add(1, 3, saved);
        if (!saved)
            table.remove(1, 3);
    }

    void aStageNotBuiltYetDoesNothing() {
        auto& table = stages::stageTable();
        saved = table.find(1, 4);
        // Removing the launcher makes the stage unbuilt. Starting it must leave the main window up
        // and the data file unchanged.
        table.remove(1, 4);
        const QByteArray before = game->readData();
        game->startStage(1, 4);
        auto* main = ui::forms().find<MainForm>();
        QVERIFY(main->isVisible());
        QCOMPARE(game->readData(), before);
        // The launcher is put back only if one existed, so an empty slot stays empty.
        if (saved)
            table.add(1, 4, saved);
    }

    void rightButtonOnStageThreeOpensTheModeMenuOnlyOnLevelFive_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("opens");
        QTest::newRow("level 5") << 5 << true;
        QTest::newRow("level 4") << 4 << false;
    }
    void rightButtonOnStageThreeOpensTheModeMenuOnlyOnLevelFive() {
        QFETCH(int, level);
        QFETCH(bool, opens);
        // Six levels and 25 clears, so both level 4 and level 5 can be chosen.
        game->writeData(GameFixture::recordWith(6, 25, {}));
        auto& main = game->openMain();
        game->chooseLevel(level);
        // The helper returns the menu that pops up during the action, or null when none does.
        QMenu* seen = play::popupOpenedBy([&] {
            gui::press(main.Command3->widget(), {5, 5}, Qt::RightButton);
        });
        QCOMPARE(seen != nullptr, opens);
        if (opens)
            QCOMPARE(seen, main.mnuMode->menu());
        QVERIFY(main.isVisible()); // a right press starts no stage
    }

    void rightButtonOnStageOneOpensTheBonusMenuOnceTheFinalIsCleared_data() {
        QTest::addColumn<bool>("finalCleared");
        QTest::newRow("cleared") << true;
        QTest::newRow("not cleared") << false;
    }
    void rightButtonOnStageOneOpensTheBonusMenuOnceTheFinalIsCleared() {
        QFETCH(bool, finalCleared);
        // Only the cleared case marks stage 1 of level 6; both cases have 26 clears, so the menu
        // depends on that mark alone.
        const QList<QPair<int, int>> cleared =
            finalCleared ? QList<QPair<int, int>>{{6, 1}} : QList<QPair<int, int>>{};
        game->writeData(GameFixture::recordWith(6, 26, cleared));
        auto& main = game->openMain();
        game->chooseLevel(6);
        QMenu* seen = play::popupOpenedBy([&] {
            gui::press(main.Command1->widget(), {5, 5}, Qt::RightButton);
        });
        QCOMPARE(seen != nullptr, finalCleared);
        if (seen)
            QCOMPARE(seen, main.mnuOmakemenu->menu());
    }

    void modeMenuSaysSoOnlyOnAChange() {
        auto& main = game->openMain();
        // The mode at start is the one already checked, so triggering it shows no box.
        main.mnuFuka->action()->trigger();
        QVERIFY(game->desktop.boxes.isEmpty());
        QVERIFY(main.mnuFuka->checked());
        QVERIFY(!main.mnuKnou->checked());
        main.mnuKnou->action()->trigger();
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"クリア可能モードに切り替えました"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"モード変更"_s);
        QVERIFY(!main.mnuFuka->checked());
        QVERIFY(main.mnuKnou->checked());
        // Triggering the mode that is already on adds no box, so the count stays at one.
        main.mnuKnou->action()->trigger();
        QCOMPARE(game->desktop.boxes.size(), 1);
        main.mnuFuka->action()->trigger();
        QCOMPARE(game->desktop.boxes.last().text, u"クリア不可能モードに切り替えました"_s);
        QVERIFY(main.mnuFuka->checked());
    }

    void aboutTheBonusShowsTwoBoxes() {
        auto& main = game->openMain();
        // One trigger shows two boxes in a row, and the title is checked on the second.
        main.mnuomakenituite->action()->trigger();
        QCOMPARE(game->desktop.boxes.size(), 2);
        QCOMPARE(game->desktop.boxes[0].text, u"前バージョン未公開の問題を3問収録しました"_s);
        QCOMPARE(game->desktop.boxes[1].text, u"ちなみに、難易度はそれほど高くないです"_s);
        QCOMPARE(game->desktop.boxes[1].title, u"おまけについて"_s);
    }

    void helpOpensTheFileBesideTheProgramAndLeavesTheSelection() {
        auto& main = game->openMain();
        game->chooseLevel(2);
        main.mnuMokuji->action()->trigger();
        // The help path is the application directory plus the file name. The level selection
        // (index 1, level 2) and its enabled buttons are left as they were.
        QCOMPARE(game->desktop.helpOpened, QStringList{ruvo::GetAppDir() + u"ruvohelp.hlp"_s});
        QVERIFY(game->desktop.boxes.isEmpty());
        QCOMPARE(main.Combo1->listIndex(), 1);
        QVERIFY(main.Command1->enabled());
    }

    void missingHelpFileIsNamedInABox() {
        auto& main = game->openMain();
        // The scripted desktop now reports that help failed to open; the box must carry the full
        // path and use the exclamation style.
        game->desktop.helpResult = false;
        main.mnuMokuji->action()->trigger();
        QCOMPARE(game->desktop.boxes.size(), 1);
        QVERIFY(game->desktop.boxes[0].text.contains(ruvo::GetAppDir() + u"ruvohelp.hlp"_s));
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::Exclamation);
    }

    void exitEndsTheProgram() {
        bool quit = false;
        // The hook runs when the last form unloads, so quit turns true only if Exit unloads
        // everything.
        ui::forms().onLastUnloaded = [&] { quit = true; };
        auto& main = game->openMain();
        main.mnuExit->action()->trigger();
        QVERIFY(quit);
        QVERIFY(!ui::forms().find<MainForm>());
    }

    void modeIsForgottenAtTheNextStart() {
        game->openMain().mnuKnou->action()->trigger();
        // Unloading and settling ends this run; the reopened window starts back on the default
        // mode, so the choice is not kept.
        ui::forms().find<MainForm>()->unload();
        gui::settle();
        QVERIFY(game->openMain().mnuFuka->checked());
    }
};

RUVO_TEST(MainFormTest)
#include "MainFormTest.moc"
