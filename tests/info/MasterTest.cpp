// The master message window: the countdown, its message lines and the survey on the clipboard.
#include "GameFixture.h"
#include "MenuPath.h"
#include "TestMain.h"

#include "assets/Pictures.h"
#include "info/Contact.h"
#include "info/master.h"
#include "shell/MainForm.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using info::master;

namespace {

// The tool tip after each press, for the counts 14 down to 0.
QStringList messageLines() {
    // Fifteen lines, one per press from a count of 14 down to 0; the mail address and home page
    // come from info::contact so the expectations follow those values.
    return {
        u"ルヴォるを最後までプレイしていただき本当にありがとうございます"_s,
        u"さて、突然ですが本ソフト「ルヴォる」のアンケートを行っていますのでご協力御願いします"_s,
        u"1.本ソフト「ルヴォる」に点数を付けるとしたら、100点満点中何点ですか"_s,
        u"2.本ソフト「ルヴォる」の全てのステージをクリアするのに何日かかりましたか"_s,
        u"3.本ソフト「ルヴォる」の良かった点を１つ挙げて下さい（無ければ「ない」と記入）"_s,
        u"4.本ソフト「ルヴォる」のあまり良くなかった点を１つ挙げて下さい（無ければ「ない」と記入）"_s,
        u"以上の質問の回答のみをメール（"_s + info::contact::mailAddress + u"）まで送って下さい"_s,
        u"また、アンケートに協力してくれた方から先着50名の名前をホームページ（"_s + info::contact::homePage +
            u"）で紹介しますので..."_s,
        u"...以下の質問にも答えて下さい"_s,
        u"5.バージョン情報の王冠アイコンに隠されたメッセージ"_s,
        u"6.全面クリアーしたときの総トライ数"_s,
        u"7.お名前（匿名、ペンネーム可）"_s,
        u"8.あなたからの一言（例：ムズカシー）"_s,
        u"あなたからの熱いメールを待っています!!"_s,
        u"Ctrl+左クリックでこの内容をクリップボードに保存できます"_s,
    };
}

// Survey questions 1 to 8 only, joined by CRLF with no line end after the last one, compared as
// UTF-8 bytes.
const QByteArray kSurvey =
    "1.本ソフト「ルヴォる」に点数を付けるとしたら、100点満点中何点ですか\r\n"
    "2.本ソフト「ルヴォる」の全てのステージをクリアするのに何日かかりましたか\r\n"
    "3.本ソフト「ルヴォる」の良かった点を１つ挙げて下さい（無ければ「ない」と記入）\r\n"
    "4.本ソフト「ルヴォる」のあまり良くなかった点を１つ挙げて下さい（無ければ「ない」と記入）\r\n"
    "5.バージョン情報の王冠アイコンに隠されたメッセージ\r\n"
    "6.全面クリアーしたときの総トライ数\r\n"
    "7.お名前（匿名、ペンネーム可）\r\n"
    "8.あなたからの一言（例：ムズカシー）";

// Each press lowers the count on Command1 by one, starting from 15.
void pressTimes(master& m, int presses) {
    for (int i = 0; i < presses; ++i)
        gui::click(m.Command1);
}

} // namespace

class MasterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Shown without a modal loop, unlike the menu path, so the tests can press the window's
    // controls directly.
    master& open() {
        auto& m = ui::forms().get<master>();
        m.show();
        return m;
    }

private slots:
    // A record in which only stage 6-1 is cleared is enough to make mnuMaster visible, as the
    // first test checks.
    void init() { game = std::make_unique<GameFixture>(GameFixture::recordWith(6, 1, {{6, 1}})); }
    void cleanup() { game.reset(); }

    // Through the menu the window runs modally; inside, press p sets the caption to 15 minus p and
    // the tooltip to line p minus 1, so press 15 shows the last line at 0, and press 16 destroys
    // the form, which ends the modal loop.
    void countsDownALineAPressAndTheSixteenthPressCloses() {
        shell::MainForm& main = game->openMain();
        QVERIFY(main.mnuMaster->visible());
        const QStringList lines = messageLines();
        menupath::pointAt(main, main.mnuFile, main.mnuMaster);
        bool inside = false;
        gui::duringModal([&] { menupath::clickItem(main.mnuFile, main.mnuMaster); },
                         [&] {
                             inside = true;
                             master* m = ui::forms().find<master>();
                             QVERIFY(m);
                             QCOMPARE(m->Command1->caption(), u"15"_s);
                             QVERIFY(m->Image1->toolTip().isEmpty());
                             for (int press = 1; press <= 15; ++press) {
                                 gui::click(m->Command1);
                                 QCOMPARE(m->Command1->caption(), QString::number(15 - press));
                                 QCOMPARE(m->Image1->toolTip(), lines[press - 1]);
                             }
                             // After fifteen presses the window is still open; only the sixteenth
                             // closes it.
                             QCOMPARE(ui::forms().find<master>(), m);
                             gui::click(m->Command1);
                             QVERIFY(!ui::forms().find<master>());
                         });
        QVERIFY(inside);
        gui::settle();
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(main.isVisible());
        QVERIFY(game->desktop.boxes.isEmpty());
    }

    void ctrlLeftClickAtZeroCopiesTheSurveyOnYes_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void ctrlLeftClickAtZeroCopiesTheSurveyOnYes() {
        QFETCH(bool, yes);
        // The clipboard is seeded first so that a No answer can be told apart from a copy.
        game->desktop.clipboard = u"前の内容"_s;
        master& m = open();
        pressTimes(m, 15);
        // The reply the test desktop gives is set before the click that asks the question.
        game->desktop.answer(yes ? ui::Answer::Yes : ui::Answer::No);
        gui::click(m.Image1, Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"隠しメッセージをクリップボードに保存しますか"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"クリップボード保存の確認"_s);
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::QuestionYesNo);
        if (yes) {
            const QByteArray copied = game->desktop.clipboard.toUtf8();
            QCOMPARE(copied, kSurvey);
            // Eight question lines give seven CRLF separators.
            QCOMPARE(copied.count("\r\n"), 7);
            QVERIFY(!copied.endsWith('\n'));
        } else {
            QCOMPARE(game->desktop.clipboard, u"前の内容"_s);
        }
        QCOMPARE(ui::forms().find<master>(), &m);
    }

    // Each row is a click on the picture that must not copy: too early (14 presses leave the count
    // at 1), or at zero with the wrong button or with extra modifiers.
    void otherPressesOnThePictureDoNothing_data() {
        QTest::addColumn<int>("presses");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::newRow("ctrl+left before zero")
            << 14 << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("left alone at zero") << 15 << Qt::LeftButton << Qt::KeyboardModifiers();
        QTest::newRow("ctrl+right at zero")
            << 15 << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("ctrl+shift+left at zero")
            << 15 << Qt::LeftButton << (Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("ctrl+alt+left at zero")
            << 15 << Qt::LeftButton << (Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("shift+left at zero")
            << 15 << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void otherPressesOnThePictureDoNothing() {
        QFETCH(int, presses);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, mods);
        game->desktop.clipboard = u"前の内容"_s;
        master& m = open();
        pressTimes(m, presses);
        gui::click(m.Image1, button, mods);
        QVERIFY(game->desktop.boxes.isEmpty());
        QCOMPARE(game->desktop.clipboard, u"前の内容"_s);
        // Nor does a click on the picture change the count shown on the button.
        QCOMPARE(m.Command1->caption(), QString::number(15 - presses));
    }

    // Closing destroys the form, so reopening starts again at 15 with an empty tooltip.
    void closingAndReopeningStartsAtFifteen() {
        master& m = open();
        pressTimes(m, 6);
        m.window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find<master>());
        master& again = open();
        QCOMPARE(again.Command1->caption(), u"15"_s);
        QVERIFY(again.Image1->toolTip().isEmpty());
    }

    // The icons are compared as rendered 32 by 32 images rather than as icon objects; the snowman
    // is 150 by 150 in device-independent pixels.
    void wearsTheCrownIconAndShowsTheSnowman() {
        master& m = open();
        const QSize icon(32, 32);
        QCOMPARE(m.window()->windowIcon().pixmap(icon).toImage(),
                 QIcon(pictures::crownWindowIcon()).pixmap(icon).toImage());
        QCOMPARE(m.Image1->picture().toImage(), pictures::snowman().toImage());
        QCOMPARE(m.Image1->picture().deviceIndependentSize().toSize(), QSize(150, 150));
    }
};

RUVO_TEST(MasterTest)
#include "MasterTest.moc"
