// Advanced 5: the timed maze. A player walks the pointer one pixel at a time along the corridors
// on the manual clock, a millisecond a pixel, waiting where the maze makes them wait.
#include "GameFixture.h"
#include "TestMain.h"

#include "core/DataFormat.h"
#include "core/ruvo.h"
#include "shell/MainForm.h"
#include "stages/advanced/s45.h"
#include "ui/Forms.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using stages::s45;

namespace {

// The pointer at a pixel of the form's client area, delivered through its window.
void moveTo(const ui::Form& form, QPoint p) {
    QVERIFY(form.window() && form.window()->windowHandle());
    QTest::mouseMove(form.window()->windowHandle(), form.clientArea()->mapTo(form.window(), p));
}

void pressAt(const ui::Form& form, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QPointer<QWindow> w = form.window()->windowHandle();
    const QPoint at = form.clientArea()->mapTo(form.window(), p);
    QTest::mousePress(w, button, {}, at);
    if (w)
        QTest::mouseRelease(w, button, {}, at);
    gui::settle();
}

// What the pointer meets at that pixel: the topmost visible control, else the bare client area.
QWidget* under(const ui::Form& form, QPoint p) {
    QWidget* child = form.clientArea()->childAt(p);
    return child ? child : form.clientArea();
}

QString describe(QPoint p) {
    return u"(%1, %2)"_s.arg(p.x()).arg(p.y());
}

// The player's hand: one pixel and one millisecond of game time a step, stopping at the first box.
class Walker {
public:
    Walker(GameFixture& game, s45* form, QPoint at) : m_game(game), m_form(form), at(at) {}

    bool over() const { return !ui::forms().find<s45>() || !m_game.desktop.boxes.isEmpty(); }
    QWidget* underfoot() const { return under(*m_form, at); }
    bool onBlack() const {
        for (const ui::Label* l : m_form->Label1)
            if (underfoot() == l->widget())
                return true;
        return false;
    }

    // Straight across or down, a pixel at a time. Stops where the game ends.
    void go(QPoint to) {
        QVERIFY2(to.x() == at.x() || to.y() == at.y(), qPrintable(describe(at) + u" to "_s + describe(to)));
        const QPoint step((to.x() > at.x()) - (to.x() < at.x()), (to.y() > at.y()) - (to.y() < at.y()));
        while (at != to && !over()) {
            at += step;
            moveTo(*m_form, at);
            if (!over())
                m_game.clock.advance(1);
        }
    }
    // The pointer rests while game time runs until ready(); it must not end up on black.
    void rest(const std::function<bool()>& ready, int maxMs = 3000) {
        int waited = 0;
        while (!ready() && !over()) {
            QVERIFY2(++waited <= maxMs, qPrintable(u"waited in vain at "_s + describe(at)));
            m_game.clock.advance(1);
        }
        QVERIFY2(over() || !onBlack(),
                 qPrintable(u"black came under the resting pointer at "_s + describe(at)));
    }
    // Waits for ready() to become true afresh, to have all of its time.
    void restForFresh(const std::function<bool()>& ready) {
        rest([&] { return !ready(); });
        rest(ready);
    }
    // Waits until the square has gone through the band and left it.
    void restPast(const ui::Label* square, QRect band) {
        const auto inBand = [=] {
            return square->visible() && square->widget()->geometry().intersects(band);
        };
        rest(inBand);
        rest([&] { return !inBand(); });
    }

private:
    GameFixture& m_game;
    QPointer<s45> m_form;

public:
    QPoint at;
};

// A leg of the way: what the player does next, by name.
struct Leg {
    QString name;
    std::function<void(Walker&)> walk;
};

// Rows in the client area's pixels, where the squares cross; one band per corridor they cross.
QRect column(int left, int right, int top, int bottom) {
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The way from "スタート" to the clear icon.
std::vector<Leg> route(s45* f) {
    ui::Label* grow = f->Label3[9];
    ui::Label* slide = f->Label3[27];
    ui::Label* fall = f->Label1[5];
    ui::Label* right = f->Label1[3]; // sweeps rightwards over rows 104 to 120
    ui::Label* left = f->Label1[4];  // sweeps leftwards over rows 72 to 88
    const auto slideLeft = [slide] { return slide->widget()->x(); };
    return {
        {u"start"_s,
         [](Walker& w) {
             w.go({40, 24});
         }},
        {u"first corridor"_s,
         [](Walker& w) {
             w.go({28, 24});
             w.go({28, 60});
         }},
        {u"past the bars"_s,
         [](Walker& w) {
             w.go({28, 272});
         }},
        {u"second corridor"_s,
         [](Walker& w) {
             w.go({84, 272});
             w.go({84, 40});
         }},
        {u"the turns"_s,
         [](Walker& w) {
             for (QPoint p :
                  {QPoint(108, 40), QPoint(108, 68), QPoint(124, 68), QPoint(124, 28), QPoint(156, 28)})
                 w.go(p);
         }},
        {u"top of the growing corridor"_s,
         [](Walker& w) {
             w.go({156, 34});
         }},
        {u"down the grown corridor"_s,
         [=](Walker& w) {
             w.restForFresh([=] { return grow->height() >= 3495; });
             w.go({156, 272});
         }},
        {u"bottom corridor"_s,
         [](Walker& w) {
             w.go({344, 272});
             w.go({344, 244});
         }},
        {u"on the moving corridor"_s,
         [=](Walker& w) {
             w.rest([&] { return w.underfoot() == slide->widget(); });
             w.go({slideLeft() + 10, 244});
         }},
        {u"ride"_s,
         [=](Walker& w) {
             while (slideLeft() > 232 && !w.over()) {
                 const int was = slideLeft();
                 w.rest([&] { return slideLeft() != was; });
                 w.go({std::max(slideLeft() + 10, 236), 244});
             }
             w.go({236, 244});
         }},
        {u"up the left corridor"_s,
         [](Walker& w) {
             w.go({236, 28});
             w.go({260, 28});
             w.go({260, 60});
         }},
        {u"first gate"_s,
         [=](Walker& w) {
             w.restForFresh([=] { return f->Label3[30]->visible(); });
             w.go({260, 84});
             w.go({268, 84});
             w.go({268, 116});
         }},
        {u"second gate"_s,
         [=](Walker& w) {
             w.restForFresh([=] { return f->Label3[31]->visible(); });
             w.go({268, 148});
             w.go({260, 148});
             w.go({260, 172});
         }},
        {u"third gate"_s,
         [=](Walker& w) {
             w.restForFresh([=] { return f->Label3[32]->visible(); });
             w.go({260, 208});
             w.go({370, 208});
         }},
        {u"under the falling square"_s,
         [=](Walker& w) {
             w.restPast(fall, column(376, 392, 200, 216));
             w.go({456, 208});
             w.go({456, 124});
         }},
        {u"up the right edge"_s,
         [=](Walker& w) {
             w.restPast(right, column(448, 464, 104, 120));
             w.go({456, 96});
             w.restPast(left, column(448, 464, 72, 88));
             w.go({456, 24});
             w.go({396, 24});
             w.restPast(fall, column(376, 392, 16, 32));
             w.go({320, 24});
             w.go({320, 64});
         }},
        {u"down the inner corridor"_s,
         [=](Walker& w) {
             w.restPast(left, column(312, 328, 72, 88));
             w.go({320, 96});
             w.restPast(right, column(312, 328, 104, 120));
             w.go({320, 168});
             w.go({370, 168});
             w.restPast(fall, column(376, 392, 160, 176));
             w.go({420, 168});
             w.go({420, 124});
         }},
        {u"round the goal"_s,
         [=](Walker& w) {
             w.restPast(right, column(416, 424, 104, 120));
             w.go({420, 96});
             w.restPast(left, column(416, 424, 72, 88));
             w.go({420, 52});
             w.go({398, 52});
             w.restPast(fall, column(376, 392, 48, 56));
             w.go({356, 52});
             w.go({356, 64});
             w.restPast(left, column(352, 360, 72, 88));
             w.go({356, 96});
             w.restPast(right, column(352, 360, 104, 120));
             w.go({356, 132});
             w.go({370, 132});
             w.restPast(fall, column(376, 392, 128, 136));
             w.go({396, 132});
             w.go({396, 124});
         }},
        {u"into the goal box"_s,
         [=](Walker& w) {
             w.restPast(right, column(392, 400, 104, 120));
             w.go({396, 100});
             w.restPast(fall, column(376, 392, 72, 104));
             w.go({396, 92});
             w.go({388, 92});
         }},
    };
}

QList<QPair<int, int>> stagesBeforeTheLast() {
    QList<QPair<int, int>> cleared;
    for (int level = 1; level <= 3; ++level)
        for (int stage = 1; stage <= 5; ++stage)
            cleared << qMakePair(level, stage);
    for (int stage = 1; stage <= 4; ++stage)
        cleared << qMakePair(4, stage);
    return cleared;
}

ruvo::Progress savedRecord(const GameFixture& game) {
    const QByteArray text = game.readData();
    const QList<QByteArrayView> lines = ruvo::format::splitLines(text);
    if (lines.size() != ruvo::format::kLines)
        return {};
    return ruvo::format::readRecord(lines.mid(1)).value_or(ruvo::Progress{});
}

enum class Ending { MoveOn, Press, RestThenMove, TimeOut };

} // namespace

Q_DECLARE_METATYPE(Ending)

class S45Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    s45* start() {
        game->startStage(4, 5);
        return ui::forms().find<s45>();
    }
    // Walks the route up to and with the leg of that name (all of it when empty).
    void walk(Walker& w, s45* form, const QString& upTo = {}) {
        for (const Leg& leg : route(form)) {
            leg.walk(w);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(!w.over(),
                     qPrintable(u"the game ended on the leg \""_s + leg.name + u"\" at "_s + describe(w.at)));
            if (leg.name == upTo)
                return;
        }
    }
    void verifyFailed(const QString& text) {
        gui::settle();
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, text);
        QCOMPARE(game->desktop.boxes[0].title, u"ダメ"_s);
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::Info);
        QVERIFY(!ui::forms().find<s45>());
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->isVisible());
        QVERIFY(!main->Command5->fontBold());
        QCOMPARE(savedRecord(*game).clearFlag[4][5], ruvo::kFalse);
    }

private slots:
    void init() {
        game = std::make_unique<GameFixture>(GameFixture::recordWith(4, 19, stagesBeforeTheLast()));
    }
    void cleanup() { game.reset(); }

    void playerWalksTheMazeAndClearsTheTwentiethStage() {
        s45* form = start();
        QVERIFY(form);
        QCOMPARE(form->caption(), u"上級5"_s);
        QVERIFY(!form->Image1->visible());
        Walker w(*game, form, {40, 2});
        walk(w, form);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w.underfoot(), form->Image1->widget());
        QCOMPARE(form->Image1->widget()->cursor().shape(), Qt::BitmapCursor);
        QVERIFY(form->caption().startsWith(u"残り"_s));

        pressAt(*form, w.at);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"私の挑戦はまだ終わらない・・・"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"問題クリア！！"_s);
        QVERIFY(!ui::forms().find<s45>());

        // The twentieth stage cleared opens the next level, without a word.
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->isVisible());
        QVERIFY(main->Command5->fontBold());
        QCOMPARE(main->Combo1->listIndex(), 3);
        QCOMPARE(main->Combo1->listCount(), 5);
        QCOMPARE(main->Combo1->list(4), u"5.最上級"_s);
        const ruvo::Progress saved = savedRecord(*game);
        QCOMPARE(saved.clearFlag[4][5], ruvo::kTrue);
        QCOMPARE(saved.firstClearTry[4][5], int16_t(1));
        QCOMPARE(saved.clearCount, int16_t(20));
        QCOMPARE(saved.levelCount, int16_t(5));
    }
};

RUVO_TEST(S45Test)
#include "S45Test.moc"
