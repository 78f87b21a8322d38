// Intermediate stage 2: two runs of questions to be answered Yes, a check that stage 3 of this
// level was really cleared, and a last question that asks for No and must still get Yes.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/intermediate/s32.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s32;
using ui::Answer;
using Boxes = QList<ScriptedDesktop::Box>;

namespace {

const QStringList kFirstRun = {
    u"あなたは今、幸せですか"_s,
    u"悩み事とかありませんですか"_s,
    u"恋をしていますか"_s,
    u"つらいことにも負けずに頑張っていますか"_s,
    u"朝ご飯は毎日食べてますか"_s,
    u"運動してますか"_s,
    u"部屋は散らかっていませんか"_s,
    u"他人の悪口を言ったりしてませんか"_s,
    u"このゲームはおもしろいですか"_s,
};

const QStringList kSecondRun = {
    u"遊んでる？"_s,
    u"あのゲームはおもしろかったね"_s,
    u"絵の具の白色と黒色を混ぜると何色？"_s,
    u"それじゃ、魚類はえら呼吸だけど、人間は何呼吸"_s,
    QString(),
    QString(),
    u"・・・"_s,
    u"んごえｒんｇふぇｒんごのｒなｐｒｍｇ"_s,
    u"ぴっ ぴっ ぴぴぴのぴー"_s,
    u"でっきるかな、でっきるかな、ハテハテふむー"_s,
    u"バクっている訳ではないよ"_s,
    u"っていうか「いいえ」を押せよ"_s,
    u"それじゃ、中級3の問題を解いた？"_s,
};

ScriptedDesktop::Box info(const QString& text, const QString& title) {
    return {text, title, ui::MsgStyle::Info};
}

ScriptedDesktop::Box question(const QString& text, const QString& title = u"質問"_s) {
    return {text, title, ui::MsgStyle::QuestionYesNo};
}

const ScriptedDesktop::Box kNotYes = info(u"「はい」で答えないとダメ"_s, u"ダメ"_s);

// The first n questions of a run, as boxes.
Boxes asked(const QStringList& run, int n) {
    Boxes out;
    for (int i = 0; i < n; ++i)
        out << question(run[i]);
    return out;
}

Boxes firstRunAsked(int n) {
    return Boxes{info(u"今からいくつか質問をします全て「はい」で答えて下さい"_s, u"メッセージ"_s),
                 info(u"「はい」で答えないとクリアできません"_s, u"メッセージ"_s)} +
           asked(kFirstRun, n);
}

Boxes secondRunAsked(int n) {
    return Boxes{info(u"そう簡単にはクリアさせないヨン"_s, u"メッセージ"_s),
                 info(u"引き続き、質問を「はい」のみで答えて下さい"_s, u"メッセージ"_s)} +
           asked(kSecondRun, n);
}

const Boxes kOutwitted = {info(u"あんたにゃ負けたよ"_s, u"お手上げ"_s),
                          question(u"「いいえ」を押すとクリアできます"_s, u"質問終了"_s)};

// Counts every time the stage's window is put on screen.
class ShowWatcher : public QObject {
public:
    ShowWatcher() { qApp->installEventFilter(this); }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && o->objectName() == u"s32"_s)
            ++shown;
        return false;
    }
};

} // namespace

bool operator==(const ScriptedDesktop::Box& a, const ScriptedDesktop::Box& b) {
    return a.text == b.text && a.title == b.title && a.style == b.style;
}

namespace QTest {
template <> char* toString(const ScriptedDesktop::Box& b) {
    return qstrdup(qPrintable(u"[%1 | %2 | %3]"_s.arg(b.text, b.title).arg(int(b.style))));
}
} // namespace QTest

class S32Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    static QByteArray stageThreeCleared() { return GameFixture::recordWith(4, 1, {{3, 3}}); }

    void answer(int yes, Answer then) {
        for (int i = 0; i < yes; ++i)
            game->desktop.answer(Answer::Yes);
        game->desktop.answer(then);
    }

    // The player starts the stage and passes the first run; null when the window did not open.
    s32* startAndPassTheFirstRun() {
        answer(8, Answer::Yes);
        game->startStage(3, 2);
        return ui::forms().find<s32>();
    }

    // The pointer comes from the bare window onto the icon; the walk ends on the icon.
    static void pointAtTheIcon(s32& form) {
        const ui::Control* const icon = form.Image1;
        const play::Walk walk =
            play::walk(form, {QPoint(5, 5), play::centre(form.Image1)}, {}, play::Until::FirstTouch);
        QCOMPARE(walk.touched, icon);
    }

    static Boxes since(const Boxes& all, qsizetype from) { return all.mid(from); }

    void verifyBackInMainUncleared() {
        QVERIFY(!ui::forms().find<s32>());
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->isVisible());
        QCOMPARE(ui::forms().count(), 1);
        QVERIFY(!main->stageButtons()[1]->fontBold());
        QVERIFY(game->desktop.answers.isEmpty());
        const ruvo::Progress saved = play::savedRecord(*game);
        QCOMPARE(saved.tryCount[3][2], int16_t(1));
        QCOMPARE(saved.clearFlag[3][2], ruvo::kFalse);
    }

private slots:
    void cleanup() { game.reset(); }

    void playerSaysYesToEverythingAndClears() {
        game = std::make_unique<GameFixture>(stageThreeCleared());
        s32* const opened = startAndPassTheFirstRun();
        QVERIFY(opened);
        s32& form = *opened;
        QCOMPARE(game->desktop.boxes, firstRunAsked(9));
        QVERIFY(form.isVisible());
        QVERIFY(form.Image1->visible());
        QCOMPARE(play::controlAt(form, play::centre(form.Image1)), form.Image1);

        answer(13, Answer::Yes);
        pointAtTheIcon(form);
        QCOMPARE(since(game->desktop.boxes, 11),
                 secondRunAsked(13) + kOutwitted +
                     Boxes{info(u"くっそー、やっぱり引っかからないか"_s, u"本当に質問終了"_s)});
        QCOMPARE(form.Image1->tag(), u"ok"_s);
        QVERIFY(form.isVisible());
        QVERIFY(game->desktop.answers.isEmpty());

        // Passed: the pointer may rest on the icon, leave it and come back without a word.
        const qsizetype boxes = game->desktop.boxes.size();
        const QPoint icon = play::centre(form.Image1);
        play::walk(form, {icon, icon + QPoint(3, 2), QPoint(5, 5), icon});
        QCOMPARE(game->desktop.boxes.size(), boxes);

        play::verifyFirstClear(*game, form, 3, 2, u"めんどくさい問題だけど、これもすなわち「愛」"_s,
                               [&] { play::clickAt(form, icon); });
    }

    // A No in the first run ends the stage before its window is ever shown, whether or not the
    // desktop would activate it.
    void firstNoOfTheFirstRunNeverShowsTheWindow_data() {
        QTest::addColumn<int>("question");
        for (int q = 1; q <= 9; ++q)
            QTest::addRow("No to question %d", q) << q;
    }
    void firstNoOfTheFirstRunNeverShowsTheWindow() {
        QFETCH(int, question);
        game = std::make_unique<GameFixture>(stageThreeCleared());
        ShowWatcher watcher;
        answer(question - 1, Answer::No);
        game->startStage(3, 2);
        QVERIFY(!ui::forms().find<s32>()); // at once, with no event processed after the click
        gui::settle();
        QCOMPARE(watcher.shown, 0);
        QCOMPARE(game->desktop.boxes, firstRunAsked(question) + Boxes{kNotYes});
        verifyBackInMainUncleared();
    }

    // The second run: any No fails (the questions without text too), a player who has not
    // cleared stage 3 is caught lying, and the last question must not be answered No.
    void secondRunFailures_data() {
        QTest::addColumn<bool>("stageThree");
        QTest::addColumn<int>("yesBeforeNo"); // Yes answers before the first No; 14 answers all Yes
        QTest::addColumn<Boxes>("boxes");     // every box from the second run on
        for (int q = 1; q <= 13; ++q) {
            const QString name = kSecondRun[q - 1].isEmpty() ? u"empty text"_s : kSecondRun[q - 1];
            QTest::addRow("No to question %d (%s)", q, qPrintable(name))
                << true << q - 1 << secondRunAsked(q) + Boxes{kNotYes};
        }
        QTest::newRow("liar: stage 3 not cleared")
            << false << 13
            << secondRunAsked(13) + Boxes{info(u"うそつき、解いてないだろー"_s, u"うそつきは泥棒の始まり"_s)};
        QTest::newRow("last question answered No")
            << true << 13
            << secondRunAsked(13) + kOutwitted + Boxes{info(u"最後で引っかかるなよ"_s, u"最後でダメ"_s)};
    }
    void secondRunFailures() {
        QFETCH(bool, stageThree);
        QFETCH(int, yesBeforeNo);
        QFETCH(Boxes, boxes);
        game = std::make_unique<GameFixture>(stageThree ? stageThreeCleared() : GameFixture::freshRecord());
        s32* const opened = startAndPassTheFirstRun();
        QVERIFY(opened);
        s32& form = *opened;
        answer(yesBeforeNo, Answer::No);
        if (!stageThree)
            game->desktop.answers.removeLast(); // the liar is never asked the last question
        pointAtTheIcon(form);
        gui::settle();
        QCOMPARE(since(game->desktop.boxes, 11), boxes);
        verifyBackInMainUncleared();
    }

    // Every opening is a new try that starts again from the first run.
    void reopeningAsksBothRunsAgain() {
        game = std::make_unique<GameFixture>(stageThreeCleared());
        s32* const first = startAndPassTheFirstRun();
        QVERIFY(first);
        answer(13, Answer::Yes);
        pointAtTheIcon(*first);
        QCOMPARE(first->Image1->tag(), u"ok"_s);
        QVERIFY(game->desktop.answers.isEmpty());
        first->window()->close();
        gui::settle();

        answer(8, Answer::Yes);
        gui::click(ui::forms().find<shell::MainForm>()->stageButtons()[1]);
        s32* const again = ui::forms().find<s32>();
        QVERIFY(again);
        QVERIFY(again->Image1->tag().isEmpty());
        const qsizetype before = game->desktop.boxes.size();
        answer(3, Answer::No);
        pointAtTheIcon(*again);
        QCOMPARE(since(game->desktop.boxes, before), secondRunAsked(4) + Boxes{kNotYes});
        QCOMPARE(play::savedRecord(*game).tryCount[3][2], int16_t(2));
    }
};

RUVO_TEST(S32Test)
#include "S32Test.moc"
