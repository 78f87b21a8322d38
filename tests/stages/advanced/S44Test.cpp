// Advanced stage 4: the quiz lives on the clipboard, the answers below the window's edge.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/advanced/s44.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s44;

namespace {

// The five lines Text1 must show after a paste. Joined with CR LF, they are also the exact
// clipboard text the stage sets up.
const QStringList kQuestions{u"Q1.2685+2594="_s, u"Q2.犬は英語で何という"_s, u"Q3.アルミの元素記号は"_s,
                             u"Q4.日本で一番面積の広い都道府県は"_s,
                             u"Q5.「僕はオコっている」カタカナを漢字にすると"_s};

// Text of the box shown whenever the form is closed.
const QString kErase = u"あなたのパートナーの記憶を消去しました"_s;

// The right answers, list by list.
constexpr std::array<int, 5> kRight{2, 1, 3, 0, 2};

} // namespace

// Qt Test suite for stage 4-4, with one fresh GameFixture per test function.
class S44Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Waits for the window to become active, since paste() sends Ctrl+V to the focused window. The
    // wait's result is ignored, and a null form is returned as is.
    s44* start() {
        game->startStage(4, 4);
        s44* form = ui::forms().find<s44>();
        if (form)
            (void)QTest::qWaitForWindowActive(form->window());
        return form;
    }

    // The order Combo1 to Combo5 matches kRight and each row of picks.
    static std::array<ui::ComboBox*, 5> lists(s44& form) {
        return {form.Combo1, form.Combo2, form.Combo3, form.Combo4, form.Combo5};
    }

    // The player's Ctrl+V, delivered to whatever has the focus.
    static void paste(s44& form) {
        QTest::keyClick(form.window()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    }

    // Drags the bar's thumb to the bottom: the window grows to show the answers.
    static void uncoverTheAnswers(s44& form) {
        // Drags the thumb to the groove's bottom row. 4755 is also the outer height the form
        // reaches there, as theBarSetsTheOuterHeightLive checks.
        QScrollBar* bar = form.VScroll1->bar();
        const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        play::dragThumb(bar, {groove.center().x(), bar->height() - 1});
        QCOMPARE(form.VScroll1->value(), 4755);
    }

    // Settling after close() lets the close handling, with its box and clipboard change, finish
    // before the caller checks.
    static void close(s44& form) {
        form.window()->close();
        gui::settle();
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    // Focus starts in the empty Text1. The pasted CR LF text ends up as five blocks whose text
    // splits on plain line feeds into kQuestions, while the clipboard keeps the CR LF.
    void pasteShowsTheQuizOnFiveLines() {
        s44* const form = start();
        QVERIFY(form);
        QCOMPARE(QApplication::focusWidget(), form->Text1->widget());
        QVERIFY(form->Text1->text().isEmpty());
        paste(*form);
        QCOMPARE(form->Text1->text().split(u'\n'), kQuestions);
        QCOMPARE(form->Text1->textEdit()->document()->blockCount(), 5);
        // The clipboard itself holds the lines as the game put them, with CR LF between.
        QCOMPARE(QApplication::clipboard()->text(), kQuestions.join(u"\r\n"_s));
    }

    // Before the bar is dragged, no control lies under Command1's centre. Once the answers are
    // uncovered and all five lists are set to kRight, Command1 judges. After clearing through
    // Image1, the clipboard is empty.
    void playerClearsFromTheMainWindow() {
        s44* const opened = start();
        QVERIFY(opened);
        s44& form = *opened;
        paste(form);
        QVERIFY(!play::controlAt(form, play::centre(form.Command1)));
        uncoverTheAnswers(form);
        for (int i = 0; i < 5; ++i)
            gui::pickItem(lists(form)[i], kRight[i]);
        QCOMPARE(play::controlAt(form, play::centre(form.Command1)), form.Command1);
        play::clickOn(form.Command1);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"全問正解しました"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"おめでとう"_s);
        QVERIFY(form.Image1->visible());
        QCOMPARE(play::controlAt(form, play::centre(form.Image1)), form.Image1);

        // The clear message only, no erase message, and the quiz is gone from the clipboard.
        play::verifyFirstClear(*game, form, 4, 4, u"絶対に解けない問題はないからガンバレ！！"_s,
                               [&] { play::clickOn(form.Image1); });
        QVERIFY(QApplication::clipboard()->text().isEmpty());
    }

    // 3 levels × 5 stages + 3 = 18 cleared pairs, matching the 18 given to recordWith. Clearing
    // this stage makes 19, after which the last box must be the message checked below and the main
    // window's Command5 must be enabled.
    void theNineteenthClearOpensTheLastStageOfTheLevel() {
        QList<QPair<int, int>> cleared;
        for (int level = 1; level <= 3; ++level)
            for (int stage = 1; stage <= 5; ++stage)
                cleared << qMakePair(level, stage);
        cleared << qMakePair(4, 1) << qMakePair(4, 2) << qMakePair(4, 3);
        game->writeData(GameFixture::recordWith(4, 18, cleared));
        s44* const opened = start();
        QVERIFY(opened);
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(!main->Command5->enabled());
        s44& form = *opened;
        uncoverTheAnswers(form);
        for (int i = 0; i < 5; ++i)
            gui::pickItem(lists(form)[i], kRight[i]);
        play::clickOn(form.Command1);
        play::verifyFirstClear(
            *game, form, 4, 4, u"絶対に解けない問題はないからガンバレ！！"_s,
            [&] { play::clickOn(form.Image1); }, 1);
        QCOMPARE(game->desktop.boxes.last().text, u"上級ラストステージ選択可能"_s);
        QCOMPARE(game->desktop.boxes.last().title, u"メッセージ"_s);
        QVERIFY(main->isVisible());
        QVERIFY(main->Command5->enabled());
        QCOMPARE(play::savedRecord(*game).clearCount, int16_t(19));
    }

    // -1 leaves a list unchosen. Every row differs from kRight {2, 1, 3, 0, 2} in at least one
    // list; the near miss, for example, picks index 4 in the first list instead of 2.
    void wrongAnswersAreRejected_data() {
        QTest::addColumn<QList<int>>("picks"); // -1: left unchosen
        QTest::newRow("nothing chosen") << QList<int>{-1, -1, -1, -1, -1};
        QTest::newRow("last list unchosen") << QList<int>{2, 1, 3, 0, -1};
        QTest::newRow("first list unchosen") << QList<int>{-1, 1, 3, 0, 2};
        QTest::newRow("4736, the near miss") << QList<int>{4, 1, 3, 0, 2};
        QTest::newRow("cat") << QList<int>{2, 0, 3, 0, 2};
        QTest::newRow("Ag") << QList<int>{2, 1, 2, 0, 2};
        QTest::newRow("Ca") << QList<int>{2, 1, 1, 0, 2};
        QTest::newRow("鹿児島県") << QList<int>{2, 1, 3, 5, 2};
        QTest::newRow("笑") << QList<int>{2, 1, 3, 0, 0};
        QTest::newRow("喜") << QList<int>{2, 1, 3, 0, 4};
        QTest::newRow("every list one off") << QList<int>{3, 2, 4, 1, 3};
    }
    // A rejection shows one box, keeps Image1 hidden and Command1 enabled, and leaves every list
    // on the index chosen, -1 included.
    void wrongAnswersAreRejected() {
        QFETCH(QList<int>, picks);
        s44* const opened = start();
        QVERIFY(opened);
        s44& form = *opened;
        uncoverTheAnswers(form);
        for (int i = 0; i < 5; ++i)
            if (picks[i] >= 0)
                gui::pickItem(lists(form)[i], picks[i]);
        play::clickOn(form.Command1);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"ぶー"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"ちがう"_s);
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::Info);
        QVERIFY(!form.Image1->visible());
        QVERIFY(form.Command1->enabled());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(lists(form)[i]->listIndex(), picks[i]);
    }

    // A right answer does not switch judging off: a second click shows the same box again, and
    // Command1 stays enabled.
    void judgingAgainAfterTheRightAnswersRepeatsTheBox() {
        s44* const opened = start();
        QVERIFY(opened);
        s44& form = *opened;
        uncoverTheAnswers(form);
        for (int i = 0; i < 5; ++i)
            gui::pickItem(lists(form)[i], kRight[i]);
        play::clickOn(form.Command1);
        play::clickOn(form.Command1);
        QCOMPARE(game->desktop.boxes.size(), 2);
        QCOMPARE(game->desktop.boxes[1].text, u"全問正解しました"_s);
        QVERIFY(form.Command1->enabled());
        QVERIFY(form.Image1->visible());
    }

    // The form opens at outer height 2070, the value the bar also returns to at the top of its
    // groove.
    void theBarSetsTheOuterHeightLive() {
        s44* const opened = start();
        QVERIFY(opened);
        s44& form = *opened;
        QCOMPARE(form.height(), 2070);
        QScrollBar* bar = form.VScroll1->bar();
        const QRect groove = gui::scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        int checks = 0;
        // At every drag step the outer height equals the bar's value, and the client area is that
        // value less 375 units, converted with ui::toPixels; at the bottom, for example, 4755 -
        // 375 = 4380 units. checks above 10 proves that many steps were seen.
        play::dragThumb(bar, {groove.center().x(), bar->height() - 1}, [&] {
            QCOMPARE(form.height(), form.VScroll1->value());
            QCOMPARE(form.clientArea()->height(), ui::toPixels(form.VScroll1->value() - 375));
            ++checks;
        });
        QVERIFY(checks > 10);
        // At the bottom every list, the judge and the icon's place lie inside the client area.
        QCOMPARE(form.height(), 4755);
        // Each control's bottom edge, top plus height, must not pass scaleHeight.
        for (const ui::Control* c :
             std::initializer_list<const ui::Control*>{form.Combo5, form.Label5, form.Command1, form.Image1})
            QVERIFY(c->top() + c->height() <= form.scaleHeight());
        play::dragThumb(bar, {groove.center().x(), 0});
        QCOMPARE(form.VScroll1->value(), 2070);
        QCOMPARE(form.height(), 2070);
        QVERIFY(!play::controlAt(form, play::centre(form.Combo1)));
    }

    // left is the clipboard text expected after closing. Only the quiz exactly as the game put it
    // is cleared, so a single copied question survives, as does any other text.
    void closingEmptiesTheClipboardOnlyWhileItHoldsTheQuiz_data() {
        QTest::addColumn<bool>("playerCopies");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("left");
        QTest::newRow("quiz still there") << false << QString() << QString();
        QTest::newRow("player copied a text") << true << u"メモ"_s << u"メモ"_s;
        QTest::newRow("player copied one question") << true << kQuestions[0] << kQuestions[0];
        QTest::newRow("player emptied it") << true << QString() << QString();
    }
    void closingEmptiesTheClipboardOnlyWhileItHoldsTheQuiz() {
        QFETCH(bool, playerCopies);
        QFETCH(QString, copied);
        QFETCH(QString, left);
        s44* const opened = start();
        QVERIFY(opened);
        s44& form = *opened;
        // After pasting, Text1 is replaced with copied and Ctrl+A selects it. Ctrl+C then copies
        // it, or the clipboard is cleared directly when copied is empty.
        if (playerCopies) {
            // The player pastes the quiz and copies part of it, or some text of their own.
            paste(form);
            form.Text1->setText(copied);
            QTest::keyClick(form.window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
            if (copied.isEmpty())
                QApplication::clipboard()->clear();
            else
                QTest::keyClick(form.window()->windowHandle(), Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), copied);
        }
        // Closing removes the form, shows the erase box once with its title, and shows the main
        // window again.
        close(form);
        QVERIFY(!ui::forms().find<s44>());
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, kErase);
        QCOMPARE(game->desktop.boxes[0].title, u"メッセージ"_s);
        QCOMPARE(QApplication::clipboard()->text(), left);
        QVERIFY(ui::forms().find(u"main"_s)->isVisible());
    }

    void theEraseMessageComesBeforeTheClipboardIsEmptied() {
        s44* const opened = start();
        QVERIFY(opened);
        QString heldDuringBox;
        // onBox samples the clipboard while the erase box is up. It must still hold the quiz, so
        // the box comes first and the clearing after.
        game->desktop.onBox = [&](const ScriptedDesktop::Box&) {
            heldDuringBox = QApplication::clipboard()->text();
        };
        close(*opened);
        QCOMPARE(heldDuringBox, kQuestions.join(u"\r\n"_s));
        QVERIFY(QApplication::clipboard()->text().isEmpty());
    }

    // A second attempt through the main window's Command4 starts with an empty Text1, height 2070
    // and Combo2 unchosen. It puts the quiz back on the clipboard over other text and raises the
    // try count for 4-4 to 2.
    void aNewAttemptStartsFromTheDesignValues() {
        s44* const first = start();
        QVERIFY(first);
        paste(*first);
        uncoverTheAnswers(*first);
        gui::pickItem(first->Combo2, 1);
        close(*first);
        QApplication::clipboard()->setText(u"別のもの"_s);
        auto* main = ui::forms().find<shell::MainForm>();
        gui::click(main->Command4);
        s44* const second = ui::forms().find<s44>();
        QVERIFY(second);
        QVERIFY(second->Text1->text().isEmpty());
        QCOMPARE(second->height(), 2070);
        QCOMPARE(second->Combo2->listIndex(), -1);
        QCOMPARE(QApplication::clipboard()->text(), kQuestions.join(u"\r\n"_s));
        QCOMPARE(play::savedRecord(*game).tryCount[4][4], int16_t(2));
    }
};

RUVO_TEST(S44Test)
#include "S44Test.moc"
