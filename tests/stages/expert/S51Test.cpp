// Expert stage 1: the six words that chain in hiragana enable the clear button.
#include "ExpertPlay.h"
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/expert/s51.h"
#include "ui/form/Forms.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s51;

namespace {
using Choices = QList<int>;                // the entry picked in each list, -1 for none
// One index per list, in list order, for the chain that the stage accepts.
const Choices kChain = {3, 0, 3, 4, 1, 4}; // ひまわり りんご ゴルフ 船 猫 コロンビア
} // namespace

// Each test starts from the 20-clear record with no expert stage cleared.
class S51Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    s51* start() {
        game->startStage(5, 1);
        return ui::forms().find<s51>();
    }

    // Only entries of 0 or more are picked, and -1 leaves that list as loaded. choices needs six
    // entries.
    static void choose(s51& form, const Choices& choices) {
        const auto lists = form.combos();
        for (int i = 0; i < 6; ++i)
            if (choices[i] >= 0)
                gui::pickItem(lists[i], choices[i]);
    }

    // The last box shown, as "text|title".
    QString lastBox() const {
        // With no box shown it returns an empty string, so the comparisons fail instead of reading
        // past the end.
        if (game->desktop.boxes.isEmpty())
            return {};
        const ScriptedDesktop::Box& b = game->desktop.boxes.last();
        return b.text + u"|"_s + b.title;
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(expert::recordWith()); }
    void cleanup() { game.reset(); }

    void playerReadsTheTipChainsTheWordsAndClears() {
        s51* const opened = start();
        QVERIFY(opened);
        s51& form = *opened;
        QCOMPARE(form.caption(), u"最上級1"_s);
        QCOMPARE(play::toolTipShown(form.Command1), u"ひらがなで考えると・・・"_s);
        QVERIFY(!form.Command2->enabled());
        // The disabled clear button takes no click.
        play::clickOn(form.Command2);
        QVERIFY(game->desktop.boxes.isEmpty());
        QVERIFY(ui::forms().find<s51>());

        choose(form, kChain);
        play::clickOn(form.Command1);
        // A correct chain shows the accepted box, disables the check button and enables the clear
        // button.
        QCOMPARE(lastBox(), u"いいっ|ＯＫ"_s);
        QCOMPARE(game->desktop.boxes.last().style, ui::MsgStyle::Info);
        QVERIFY(!form.Command1->enabled());
        QVERIFY(form.Command2->enabled());

        // A word changed afterwards takes nothing back.
        gui::pickItem(form.Combo6, 0);
        QVERIFY(form.Command2->enabled());
        QVERIFY(!form.Command1->enabled());

        // The 21st clear opens nothing: stage 5 of the level stays closed.
        play::verifyFirstClear(*game, form, 5, 1, u"RUVOで苦悩に陥れるのが私の役目・・・"_s,
                               [&] { play::clickOn(form.Command2); });
        // 20 clears plus this one make 21, yet levelCount stays at 5 and Command5 stays disabled.
        QCOMPARE(play::savedRecord(*game).clearCount, int16_t(21));
        QCOMPARE(play::savedRecord(*game).levelCount, int16_t(5));
        QVERIFY(!ui::forms().find<shell::MainForm>()->Command5->enabled());
    }

    void wrongChainsAreRejected_data() {
        QTest::addColumn<Choices>("choices");
        QTest::newRow("nothing chosen") << Choices{-1, -1, -1, -1, -1, -1};
        // The rows cover empty lists, a wrong word at each position and the all-first and all-last
        // picks.
        QTest::newRow("the last list left empty") << Choices{3, 0, 3, 4, 1, -1};
        QTest::newRow("the first list left empty") << Choices{-1, 0, 3, 4, 1, 4};
        QTest::newRow("ends in アメリカ") << Choices{3, 0, 3, 4, 1, 0};
        QTest::newRow("starts with バラ") << Choices{0, 0, 3, 4, 1, 4};
        QTest::newRow("ぶどう for りんご") << Choices{3, 4, 3, 4, 1, 4};
        QTest::newRow("サッカー for ゴルフ") << Choices{3, 0, 1, 4, 1, 4};
        QTest::newRow("飛行機 for 船") << Choices{3, 0, 3, 3, 1, 4};
        QTest::newRow("ネズミ for 猫") << Choices{3, 0, 3, 4, 2, 4};
        QTest::newRow("every first word") << Choices{0, 0, 0, 0, 0, 0};
        QTest::newRow("every last word") << Choices{4, 4, 4, 4, 4, 4};
    }
    void wrongChainsAreRejected() {
        QFETCH(Choices, choices);
        s51* const opened = start();
        QVERIFY(opened);
        s51& form = *opened;
        choose(form, choices);
        play::clickOn(form.Command1);
        // Exactly one box, the rejection, is shown.
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(lastBox(), u"ちがーう|ダメ"_s);
        QVERIFY(form.Command1->enabled());
        QVERIFY(!form.Command2->enabled());
        // The lists keep their choices: putting the chain right afterwards is accepted.
        choose(form, kChain);
        play::clickOn(form.Command1);
        QCOMPARE(lastBox(), u"いいっ|ＯＫ"_s);
        QVERIFY(form.Command2->enabled());
    }

    void closingReturnsWithNothingCleared() {
        s51* const opened = start();
        QVERIFY(opened);
        choose(*opened, kChain);
        play::clickOn(opened->Command1);
        opened->window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find<s51>());
        QVERIFY(ui::forms().find<shell::MainForm>()->isVisible());
        // Accepting the chain without pressing the clear button saves no clear: the flag is saved
        // as false and the clear count stays at 20.
        QCOMPARE(play::savedStage(*game, 5, 1), (QList<int>{1, ruvo::kFalse, 0}));
        QCOMPARE(play::savedRecord(*game).clearCount, int16_t(20));
    }
};

RUVO_TEST(S51Test)
#include "S51Test.moc"
