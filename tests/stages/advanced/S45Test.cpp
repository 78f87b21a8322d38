// Advanced 5: the timed maze. A player walks the pointer one pixel at a time along the corridors
// on the manual clock, a millisecond a pixel, waiting where the maze makes them wait.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "core/ruvo.h"
#include "shell/MainForm.h"
#include "stages/advanced/s45.h"
#include "ui/form/Forms.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using stages::s45;

namespace {

// Formats a point as "(x, y)" for failure messages.
QString describe(QPoint p) {
    return u"(%1, %2)"_s.arg(p.x()).arg(p.y());
}

// The player's hand: a millisecond of game time, then a pixel further; it stops at the first box.
class Walker {
public:
    // Counts the boxes already shown, so over() reacts only to boxes that appear after the walker
    // is made.
    Walker(GameFixture& game, s45* form, QPoint from)
        : at(from), m_game(game), m_form(form), m_boxesBefore(game.desktop.boxes.size()) {}

    QPoint at; // where the pointer is, client pixels

    // The game counts as ended once the form is gone or any new box has appeared.
    bool over() const { return !ui::forms().find<s45>() || m_game.desktop.boxes.size() > m_boxesBefore; }
    const ui::Control* underfoot() const { return play::controlAt(*m_form, at); }
    // Any Label1 piece under the pointer counts as black.
    // everyPieceLiesOnThePixelsOfItsTwipsInTableOrder checks that Label1[0] is black.
    bool onBlack() const {
        for (const ui::Label* l : m_form->Label1)
            if (underfoot() == l)
                return true;
        return false;
    }

    // A pixel at a time, game time running a millisecond a pixel. Stops where the game ends.
    void go(QPoint to) {
        // Once the game has ended, nothing more moves. play::walk calls the lambda for each pixel,
        // and each call advances the manual clock by 1 ms while the game still runs. at becomes
        // the last point walk reports.
        if (over())
            return;
        at = play::walk(*m_form, {at, to}, [this](QPoint) {
                 if (!over())
                     m_game.clock.advance(1);
             }).last;
    }
    // The pointer comes in over the start, before anything runs.
    void enter(QPoint to) { at = play::walk(*m_form, {at, to}).last; }

    // The pointer rests while game time runs until ready(); it must not end up on black.
    void rest(const std::function<bool()>& ready, int maxMs = 3000) {
        // QVERIFY2 inside this void helper returns from the helper alone, so callers must check
        // QTest::currentTestFailed(), as walk() does after every leg.
        int waited = 0;
        while (!ready() && !over()) {
            QVERIFY2(++waited <= maxMs, qPrintable(u"waited in vain at "_s + describe(at)));
            m_game.clock.advance(1);
        }
        // Resting must end on a piece that is not black. If black arrived, the check fails here,
        // unless the game has already ended.
        QVERIFY2(over() || !onBlack(),
                 qPrintable(u"black came under the resting pointer at "_s + describe(at)));
    }
    // The pointer rests until something black has come under it.
    void restUntilBlack(int maxMs = 3000) {
        // Advances the clock 1 ms at a time until a Label1 piece lies under the pointer, failing
        // after maxMs.
        int waited = 0;
        while (!onBlack() && !over()) {
            QVERIFY2(++waited <= maxMs, qPrintable(u"nothing black came to "_s + describe(at)));
            m_game.clock.advance(1);
        }
    }
    // Waits for ready() to become true afresh, to have all of its time.
    void restForFresh(const std::function<bool()>& ready) {
        // First waits for ready() to be false, then for it to be true again, so the walker starts
        // at the beginning of a ready period. Example: a gate that has been visible for most of
        // its time is waited out until it hides and shows again, rather than crossed in its last
        // milliseconds.
        rest([&] { return !ready(); });
        rest(ready);
    }
    // Waits until the square has gone through the band and left it.
    void restPast(const ui::Label* square, QRect band) {
        // If the square is already in the band, the first rest returns at once and only its
        // leaving is awaited. A hidden square counts as out of the band.
        const auto inBand = [=] { return square->visible() && play::pixels(square).intersects(band); };
        rest(inBand);
        rest([&] { return !inBand(); });
    }

private:
    // Held by reference, so the fixture must outlive the walker.
    GameFixture& m_game;
    // QPointer becomes null once the form is deleted.
    QPointer<s45> m_form;
    qsizetype m_boxesBefore;
};

// A leg of the way: what the player does next, by name.
struct Leg {
    // Matched against walk()'s upTo and the first column of the failures rows, and quoted in
    // failure messages.
    QString name;
    // Performs the leg's moves and waits on the given walker.
    std::function<void(Walker&)> walk;
};

// Rows in the client area's pixels, where the squares cross; one band per corridor they cross.
QRect column(int left, int right, int top, int bottom) {
    // QRect's two-corner constructor is inclusive, so column(376, 392, 200, 216) is 17 × 17
    // pixels.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The way from "スタート" to the clear icon.
std::vector<Leg> route(s45* f) {
    // The five moving pieces the legs wait on; the same elements feed moving().
    ui::Label* grow = f->Label3[9];
    ui::Label* slide = f->Label3[27];
    ui::Label* fall = f->Label1[5];
    ui::Label* right = f->Label1[3]; // sweeps rightwards over rows 104 to 120
    ui::Label* left = f->Label1[4];  // sweeps leftwards over rows 72 to 88
    // The moving corridor's current left edge in client pixels, read afresh on each call.
    const auto slideLeft = [slide] { return play::pixels(slide).x(); };
    return {
        {u"start"_s,
         [](Walker& w) {
             // enter() leaves the clock alone. (40, 16) is the top row of Label2, whose twips 240,
             // 240, 735, 255 give pixels x 16 to 64 and y 16 to 32.
             w.enter({40, 16});
         }},
        {u"first corridor"_s,
         [](Walker& w) {
             w.go({28, 16});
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
             // Label3[9] opens 495 twips high in kLayout. The leg waits for the start of a period
             // in which it is at least 3495 high before going down it.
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
             // Rests at (344, 244) until the moving corridor lies under the pointer, then steps to
             // 10 pixels inside its left edge.
             w.rest([&] { return w.underfoot() == slide; });
             w.go({slideLeft() + 10, 244});
         }},
        {u"ride"_s,
         [=](Walker& w) {
             // Follows each shift of the corridor to 10 pixels inside its edge while the edge is
             // right of 232. Example: with the edge at 240 the walker goes to 250. When the edge
             // moves to 232, the walker goes to 242, the loop ends, and the walker steps on to
             // 236.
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
             // Each gate leg waits for a fresh period in which its Label3 element is visible
             // before crossing it.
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
             // Waits for the falling square to drop through rows 200 to 216 at columns 376 to 392
             // before the walker crosses them.
             w.restPast(fall, column(376, 392, 200, 216));
             w.go({456, 208});
             w.go({456, 124});
         }},
        {u"up the right edge"_s,
         [=](Walker& w) {
             // Each crossing waits for the sweeping or falling square to pass through the band the
             // pointer is about to cross.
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
             // The last leg ends at (388, 92), which the full walk requires to be over Image1.
             w.restPast(right, column(392, 400, 104, 120));
             w.go({396, 100});
             w.restPast(fall, column(376, 392, 72, 104));
             w.go({396, 92});
             w.go({388, 92});
         }},
    };
}

// 3 × 5 + 4 = 19 cleared pairs, matching the 19 that init() passes to recordWith, so this stage is
// the twentieth.
QList<QPair<int, int>> stagesBeforeTheLast() {
    QList<QPair<int, int>> cleared;
    for (int level = 1; level <= 3; ++level)
        for (int stage = 1; stage <= 5; ++stage)
            cleared << qMakePair(level, stage);
    for (int stage = 1; stage <= 4; ++stage)
        cleared << qMakePair(4, stage);
    return cleared;
}

// How a failures row ends after its path.
enum class Ending { MoveOn, PressLeft, PressRight, RestThenMove, TimeOut };

// Where each control lies, in table order from the top of the stacking order down.
struct Placed {
    // The name the table compares against; named() turns it into the control.
    const char* name;
    // Left, top, width and height in twips, each a multiple of 15 so that it maps to whole pixels.
    ui::Rect twips;
};
// Rows run from the top of the stacking order down, so verifyShown paints from the last row up and
// earlier rows cover later ones. The last row, Label1(0), is 7335 × 4575 twips, which is 489 × 305
// pixels and larger than the 478 × 302 client area. Label1(5) starts at top -120, pixel row -8.
constexpr Placed kLayout[] = {
    {"Label1(6)", {1080, 120, 135, 975}},    {"Label1(5)", {5640, -120, 255, 255}},
    {"Label1(4)", {6720, 1080, 255, 255}},   {"Label1(3)", {4680, 1560, 255, 255}},
    {"Label3(32)", {3840, 2640, 135, 375}},  {"Label3(31)", {3960, 1800, 135, 375}},
    {"Label3(30)", {3840, 960, 135, 255}},   {"Label3(29)", {3480, 360, 495, 135}},
    {"Label3(27)", {4680, 3600, 615, 135}},  {"Label1(2)", {240, 2040, 135, 1575}},
    {"Label1(1)", {480, 960, 135, 975}},     {"Image1", {5640, 1200, 240, 240}},
    {"Label3(26)", {5520, 1080, 495, 495}},  {"Label3(25)", {5880, 1560, 135, 375}},
    {"Label3(24)", {5400, 1920, 615, 135}},  {"Label3(23)", {5280, 720, 135, 1335}},
    {"Label3(22)", {5280, 720, 975, 135}},   {"Label3(21)", {6240, 720, 135, 1935}},
    {"Label3(20)", {4920, 2400, 1455, 255}}, {"Label3(19)", {4680, 240, 255, 2415}},
    {"Label3(18)", {4680, 240, 2055, 255}},  {"Label3(17)", {6720, 240, 255, 2895}},
    {"Label3(16)", {3840, 3000, 2895, 255}}, {"Label3(15)", {3840, 2160, 255, 495}},
    {"Label3(14)", {3840, 1200, 255, 615}},  {"Label3(13)", {3840, 360, 255, 615}},
    {"Label3(12)", {5040, 3600, 255, 615}},  {"Label3(11)", {3480, 360, 135, 3255}},
    {"Label3(10)", {2160, 3960, 3135, 255}}, {"Label3(9)", {2280, 480, 255, 495}},
    {"Label3(8)", {1920, 360, 495, 135}},    {"Label3(7)", {1800, 360, 135, 615}},
    {"Label3(6)", {1680, 960, 255, 135}},    {"Label3(5)", {1560, 600, 135, 495}},
    {"Label3(4)", {1440, 480, 255, 255}},    {"Label3(3)", {1200, 480, 255, 255}},
    {"Label3(2)", {1080, 480, 255, 3735}},   {"Label3(1)", {600, 3960, 495, 255}},
    {"Label3(0)", {240, 600, 375, 3615}},    {"Label2", {240, 240, 735, 255}},
    {"Label3(28)", {120, 120, 975, 495}},    {"Label4", {6720, 4320, 255, 135}},
    {"Label1(0)", {0, 0, 7335, 4575}},
};

// Three names map directly. Other names have the index between the parentheses parsed:
// "Label3(27)" gives "27)" after section, then "27" after chopped(1), so 27. Any name not starting
// with Label1 goes to Label3.
ui::Control* named(const s45& f, const QString& name) {
    if (name == u"Image1"_s)
        return f.Image1;
    if (name == u"Label2"_s)
        return f.Label2;
    if (name == u"Label4"_s)
        return f.Label4;
    const int index = name.section(u'(', 1).chopped(1).toInt();
    return name.startsWith(u"Label1"_s) ? static_cast<ui::Control*>(f.Label1.at(index)) : f.Label3.at(index);
}

// A snapshot of everything that moves.
QList<int> moving(const s45& f) {
    // The heights, lefts and tops of the moving pieces, plus the gates' visibility as 0 or 1.
    // Equal snapshots mean nothing moved.
    return {f.Label3[9]->height(),   f.Label3[27]->left(), f.Label3[30]->visible(), f.Label3[31]->visible(),
            f.Label3[32]->visible(), f.Label1[3]->left(),  f.Label1[4]->left(),     f.Label1[5]->top()};
}

} // namespace

// Lets QTest::addColumn and QFETCH carry Ending values.
Q_DECLARE_METATYPE(Ending)

class S45Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Opens level 4 stage 5 and returns its form, or null.
    s45* start() {
        game->startStage(4, 5);
        return ui::forms().find<s45>();
    }
    // Walks the route up to and with the leg of that name (all of it when empty).
    void walk(Walker& w, s45* form, const QString& upTo = {}) {
        // route() is rebuilt from the form on each call. A failed check inside a leg stops the
        // walk at once; otherwise the game must still be running after the leg. An empty upTo
        // never matches a leg name, so the whole route is walked.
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
    // Settles first so the ending has run its course. Then it checks the single failure box, that
    // the form is gone, that the main window is back with Command5 not bold, and that the clear
    // flag for 4-5 is saved as kFalse.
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
        QCOMPARE(play::savedRecord(*game).clearFlag[4][5], ruvo::kFalse);
    }

private slots:
    // Every test starts from a record with the nineteen earlier stages cleared.
    void init() {
        game = std::make_unique<GameFixture>(GameFixture::recordWith(4, 19, stagesBeforeTheLast()));
    }
    void cleanup() { game.reset(); }

    // The window must sit within 20 pixels, by Manhattan length, of the primary screen's centre,
    // and must have a fixed size without minimise or maximise buttons. Opening saves entry {1,
    // kFalse, 0}, and closing at once shows no box.
    void buttonFiveOfTheAdvancedLevelOpensItCentredInPlaceOfTheMainWindow() {
        s45* form = start();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(!ui::forms().find<shell::MainForm>()->isVisible());
        QCOMPARE(form->caption(), u"上級5"_s);
        QCOMPARE(QSize(form->scaleWidth(), form->scaleHeight()), QSize(7170, 4530));
        QWidget* window = form->window();
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        const QPoint off =
            window->geometry().center() - QGuiApplication::primaryScreen()->geometry().center();
        QVERIFY2(off.manhattanLength() <= 20, qPrintable(describe(off)));
        QCOMPARE(play::savedStage(*game, 4, 5), (QList<int>{1, ruvo::kFalse, 0}));
        // Closed at once, it is back to the main window.
        window->close();
        gui::settle();
        QVERIFY(!ui::forms().find<s45>());
        QVERIFY(ui::forms().find<shell::MainForm>()->isVisible());
        QVERIFY(game->desktop.boxes.isEmpty());
    }

    // Starts at (40, 2), above the start label, and walks the whole route. At the end the pointer
    // must be over Image1 with the bitmap cursor, and the caption must show the countdown.
    // Pressing there clears, after which the main window's Combo1 lists a fifth level and the
    // record saves 20 clears and 5 levels.
    void playerWalksTheMazeAndClearsTheTwentiethStage() {
        s45* form = start();
        QVERIFY(form);
        QCOMPARE(form->caption(), u"上級5"_s);
        QVERIFY(!form->Image1->visible());
        Walker w(*game, form, {40, 2});
        walk(w, form);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w.underfoot(), form->Image1);
        QCOMPARE(play::cursorAt(*form, w.at).shape(), Qt::BitmapCursor);
        QVERIFY(form->caption().startsWith(u"残り"_s));

        play::verifyFirstClear(*game, *form, 4, 5, u"私の挑戦はまだ終わらない・・・"_s,
                               [&] { play::pressAt(*form, w.at); });

        // The twentieth stage cleared opens the next level, without a word.
        auto* main = ui::forms().find<shell::MainForm>();
        QCOMPARE(main->Combo1->listCount(), 5);
        QCOMPARE(main->Combo1->list(4), u"5.最上級"_s);
        const ruvo::Progress saved = play::savedRecord(*game);
        QCOMPARE(saved.clearCount, int16_t(20));
        QCOMPARE(saved.levelCount, int16_t(5));
    }

    // Each row walks the route up to upTo, then follows the extra path, then ends as ending says;
    // text is the expected failure box. Example: the first row goes from (28, 60) to (36, 60) and
    // then down towards (36, 64), where black must end the game exactly on that last pixel.
    void failures_data() {
        QTest::addColumn<QString>("upTo");
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QString>("text");
        const QString touched = u"やり直し"_s;
        const QString pressed = u"ボタンを押しちゃダメ"_s;
        QTest::newRow("black bar beside the first corridor")
            << u"first corridor"_s << QList<QPoint>{{36, 60}, {36, 64}} << Ending::MoveOn << touched;
        QTest::newRow("second black bar")
            << u"first corridor"_s << QList<QPoint>{{20, 60}, {20, 136}} << Ending::MoveOn << touched;
        QTest::newRow("black bar at the top of the second corridor")
            << u"second corridor"_s << QList<QPoint>{{84, 72}, {80, 72}} << Ending::MoveOn << touched;
        QTest::newRow("black background beside the start")
            << u"start"_s << QList<QPoint>{{40, 8}, {40, 7}} << Ending::MoveOn << touched;
        QTest::newRow("black background beside a one-pixel join")
            << u"second corridor"_s << QList<QPoint>{{84, 32}, {84, 31}} << Ending::MoveOn << touched;
        QTest::newRow("press on the start area")
            << u"start"_s << QList<QPoint>{} << Ending::PressLeft << pressed;
        QTest::newRow("right press on a corridor")
            << u"first corridor"_s << QList<QPoint>{} << Ending::PressRight << pressed;
        QTest::newRow("press in the goal box beside the icon")
            << u"into the goal box"_s << QList<QPoint>{{396, 92}} << Ending::PressLeft << pressed;
        QTest::newRow("time out") << u"start"_s << QList<QPoint>{} << Ending::TimeOut << u"時間切れ"_s;
        QTest::newRow("falling square over the resting pointer, then a move")
            << u"into the goal box"_s << QList<QPoint>{} << Ending::RestThenMove << touched;
        QTest::newRow("moving corridor slides from under the pointer, then a move")
            << u"on the moving corridor"_s << QList<QPoint>{} << Ending::RestThenMove << touched;
        QTest::newRow("growing corridor shrinks from under the pointer, then a move")
            << u"down the grown corridor"_s << QList<QPoint>{{156, 240}} << Ending::RestThenMove << touched;
    }
    void failures() {
        QFETCH(QString, upTo);
        QFETCH(QList<QPoint>, path);
        QFETCH(Ending, ending);
        QFETCH(QString, text);
        s45* form = start();
        QVERIFY(form);
        Walker w(*game, form, {40, 2});
        walk(w, form, upTo);
        if (QTest::currentTestFailed())
            return;
        // Every point of the path must be reached with the game still running.
        for (QPoint p : path) {
            QVERIFY2(!w.over(), qPrintable(u"ended before "_s + describe(p)));
            w.go(p);
        }
        switch (ending) {
        case Ending::MoveOn:
            // Up to the pixel before, nothing; that pixel ends it.
            QVERIFY(w.over());
            QCOMPARE(w.at, path.last());
            break;
        case Ending::PressLeft:
        case Ending::PressRight:
            QVERIFY(!w.over());
            // A press with either button on the maze must end the game with the rows' pressed
            // text.
            play::pressAt(*form, w.at, ending == Ending::PressLeft ? Qt::LeftButton : Qt::RightButton);
            break;
        case Ending::RestThenMove:
            QVERIFY(!w.over());
            // Waits until a black piece has come under the pointer. Only the following one-pixel
            // move to the left must then end the game.
            w.restUntilBlack();
            // Black under a resting pointer raises nothing: only the mouse moves the mouse.
            QVERIFY(!w.over());
            w.go(w.at + QPoint(-1, 0));
            break;
        // The countdown started when the pointer entered the start label. After 59999 ms there is
        // still no box and the caption shows one second left. The last millisecond raises the
        // time-out box, during which onBox reads a caption showing zero.
        case Ending::TimeOut: {
            QString captionAtBox;
            game->desktop.onBox = [&](const ScriptedDesktop::Box&) { captionAtBox = form->caption(); };
            game->clock.advance(59999);
            QVERIFY(game->desktop.boxes.isEmpty());
            QCOMPARE(form->caption(), u"残り1秒"_s);
            game->clock.advance(1);
            QCOMPARE(captionAtBox, u"残り0秒"_s);
            break;
        }
        }
        verifyFailed(text);
    }

    // Moves over the whole client area outside the start label and its 1-pixel margin, every 4th
    // column of every 3rd row, then presses both buttons at five points over labels. None of this
    // may raise a box, start the countdown, or move anything over 5000 ms. Only a move over the
    // start label then starts the 60-second countdown, hides Label2, and shows Image1 and every
    // Label1 piece.
    void beforeTheStartNothingIsThereToTouch() {
        s45* form = start();
        QVERIFY(form);
        const QRect start = play::pixels(form->Label2);
        const QSize size = form->clientArea()->size();
        // Across the whole window but the start label, over every hidden corridor and bar.
        for (int y = 1; y < size.height(); y += 3) {
            for (int x = 1; x < size.width(); x += 4)
                if (!start.adjusted(-1, -1, 1, 1).contains(x, y))
                    play::moveTo(*form, {x, y});
        }
        for (QPoint p :
             {QPoint(28, 100), QPoint(156, 40), QPoint(384, 100), QPoint(236, 100), QPoint(8, 8)}) {
            // Confirms that each point lies over some label, so the presses reach a piece of the
            // maze and not the bare form.
            QVERIFY(dynamic_cast<const ui::Label*>(play::controlAt(*form, p)));
            play::pressAt(*form, p);
            play::pressAt(*form, p, Qt::RightButton);
        }
        QVERIFY(game->desktop.boxes.isEmpty());
        QCOMPARE(form->caption(), u"上級5"_s);
        QVERIFY(!form->Image1->visible());
        QVERIFY(form->Label2->visible());
        for (const ui::Label* l : form->Label1)
            QVERIFY(!l->visible());
        const QList<int> still = moving(*form);
        game->clock.advance(5000);
        QCOMPARE(moving(*form), still);

        // The first move over "スタート" starts it all.
        play::moveTo(*form, start.center());
        QCOMPARE(form->caption(), u"残り60秒"_s);
        QVERIFY(!form->Label2->visible());
        QVERIFY(form->Image1->visible());
        for (const ui::Label* l : form->Label1)
            QVERIFY(l->visible());
        QVERIFY(game->desktop.boxes.isEmpty());
        game->clock.advance(1000);
        QCOMPARE(form->caption(), u"残り59秒"_s);
        QVERIFY(moving(*form) != still);
    }

    // The table, painted from its last row up, is what the window shows pixel for pixel, and where
    // the pointer meets the piece that shows.
    void everyPieceLiesOnThePixelsOfItsTwipsInTableOrder() {
        // Example of the twips-to-pixel step: Image1 at 5640, 1200, 240, 240 is drawn at pixel
        // (376, 80) with size 16 × 16.
        s45* form = start();
        QVERIFY(form);
        const QSize size = form->clientArea()->size();
        QCOMPARE(size, QSize(478, 302));
        for (const Placed& p : kLayout) {
            const ui::Rect& r = p.twips;
            QVERIFY2(r.left % 15 == 0 && r.top % 15 == 0 && r.width % 15 == 0 && r.height % 15 == 0, p.name);
            const ui::Rect at = named(*form, QString::fromLatin1(p.name))->rect();
            QVERIFY2(at.left == r.left && at.top == r.top && at.width == r.width && at.height == r.height,
                     p.name);
        }
        const auto verifyShown = [&](const QString& when) {
            // Which piece shows at each pixel, by the table alone.
            QImage expected(size, QImage::Format_RGB32);
            expected.fill(form->backColor());
            // top holds, for each pixel, the last control painted there, which is the topmost by
            // table order. It must agree with play::controlAt.
            QList<const ui::Control*> top(size.width() * size.height(), nullptr);
            QPainter paint(&expected);
            for (auto it = std::rbegin(kLayout); it != std::rend(kLayout); ++it) {
                const ui::Control* c = named(*form, QString::fromLatin1(it->name));
                // Hidden pieces neither paint nor claim pixels, which is why the picture differs
                // before and after the start.
                if (!c->visible())
                    continue;
                const QRect px(it->twips.left / 15, it->twips.top / 15, it->twips.width / 15,
                               it->twips.height / 15);
                if (c == form->Image1)
                    paint.drawPixmap(px.topLeft(), form->Image1->picture());
                else
                    paint.fillRect(px, static_cast<const ui::Label*>(c)->backColor());
                // Clipped to the client area, since Label1(5) starts above it and Label1(0) runs
                // past its right and bottom edges.
                for (int y = std::max(px.top(), 0); y <= std::min(px.bottom(), size.height() - 1); ++y)
                    for (int x = std::max(px.left(), 0); x <= std::min(px.right(), size.width() - 1); ++x)
                        top[y * size.width() + x] = c;
            }
            paint.end();
            const QImage shown = form->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), size);
            const QRect start = play::pixels(form->Label2);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QPoint p(x, y);
                    // The framed "スタート" is drawn by the style; everything else is plain colour.
                    if (form->Label2->visible() && start.contains(p))
                        continue;
                    if (shown.pixel(p) != expected.pixel(p))
                        QFAIL(qPrintable(u"%1, the colour at %2"_s.arg(when, describe(p))));
                    if (play::controlAt(*form, p) != top[y * size.width() + x])
                        QFAIL(qPrintable(u"%1, the piece at %2"_s.arg(when, describe(p))));
                }
        };
        verifyShown(u"before the start"_s);
        if (QTest::currentTestFailed())
            return;
        // Walking from (40, 2) to the start label's centre starts the countdown, so the second
        // comparison sees the now-visible Label1 pieces.
        play::walk(*form, {QPoint(40, 2), play::centre(form->Label2)});
        QCOMPARE(form->caption(), u"残り60秒"_s);
        verifyShown(u"running"_s);
        QCOMPARE(form->Label1[0]->backColor(), QColor(Qt::black));
        QCOMPARE(form->Label3[0]->backColor(), form->Label4->backColor());
        QVERIFY(form->Label3[0]->caption().isEmpty());
        QCOMPARE(form->Label2->caption(), u"スタート"_s);
    }

    // Plain: 240 snapshots 10 ms apart over 2.4 s. EASY: 240 snapshots 20 ms apart over 4.8 s,
    // which must match the plain ones one for one, so every moving part runs at half speed. The
    // caption must match after 2.4 s in both runs. After 4.8 s it shows 56 seconds, with four
    // whole seconds gone.
    void easyHalvesEveryMovingPartButNotTheClock() {
        // The plain game, a snapshot of what moves every 10 ms for 2.4 s...
        QList<QList<int>> plain;
        QStringList plainCaptions;
        {
            s45* form = start();
            QVERIFY(form);
            Walker w(*game, form, {40, 2});
            walk(w, form, u"start"_s);
            for (int t = 0; t < 2400; t += 10) {
                plain << moving(*form);
                game->clock.advance(10);
            }
            plainCaptions << form->caption();
        }
        // A fresh fixture with the same nineteen-clear record, since the first form's game has run
        // on.
        game.reset();
        init();

        // ...and the EASY one, chosen before the start, runs through the same at half the speed.
        s45* form = start();
        QVERIFY(form);
        // The Yes answer is scripted before the press on Label4 raises the question.
        game->desktop.answer(ui::Answer::Yes);
        play::pressAt(*form, play::centre(form->Label4));
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, u"EASYモードに切り替えますか"_s);
        QCOMPARE(game->desktop.boxes[0].title, u"よくぞこれを見つけた"_s);
        QCOMPARE(game->desktop.boxes[0].style, ui::MsgStyle::QuestionYesNo);
        QCOMPARE(form->caption(), u"上級5(EASYモード)"_s);
        // Timer6 keeps 1000 ms, so the countdown is not slowed.
        QCOMPARE(form->Timer6->interval(), 1000);

        Walker w(*game, form, {40, 2});
        walk(w, form, u"start"_s);
        QCOMPARE(form->caption(), u"残り60秒"_s);
        QList<QList<int>> easy;
        for (int t = 0; t < 4800; t += 20) {
            easy << moving(*form);
            game->clock.advance(10);
            if (t + 10 == 2400)
                QCOMPARE(form->caption(), plainCaptions.last());
            game->clock.advance(10);
        }
        QCOMPARE(easy, plain);
        // The clock is not slowed: 4.8 s are gone.
        QCOMPARE(form->caption(), u"残り56秒"_s);
        QVERIFY(game->desktop.boxes.size() == 1);
    }

    // A No leaves Timer1 at 100 ms and the caption plain, and the question comes again on the next
    // press. A Yes doubles five of the six timers, for example 100 to 200, and leaves Timer6 at
    // 1000. A third press asks nothing and doubles nothing again.
    void easyIsOfferedUntilTakenAndThenNoMore() {
        s45* form = start();
        QVERIFY(form);
        const QPoint spot = play::centre(form->Label4);
        game->desktop.answer(ui::Answer::No);
        play::pressAt(*form, spot);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(form->Timer1->interval(), 100);
        QCOMPARE(form->caption(), u"上級5"_s);

        game->desktop.answer(ui::Answer::Yes);
        play::pressAt(*form, spot);
        QCOMPARE(game->desktop.boxes.size(), 2);
        const QList<int> doubled = {form->Timer1->interval(), form->Timer2->interval(),
                                    form->Timer3->interval(), form->Timer4->interval(),
                                    form->Timer5->interval(), form->Timer6->interval()};
        QCOMPARE(doubled, (QList<int>{200, 300, 800, 80, 60, 1000}));

        // Taken: the spot says nothing more (an unexpected question would fail here).
        play::pressAt(*form, spot);
        QCOMPARE(game->desktop.boxes.size(), 2);
        QCOMPARE(form->caption(), u"上級5(EASYモード)"_s);
        QCOMPARE(form->Timer1->interval(), 200);
    }

    void timeRunningOutUnderTheEasyQuestionLeavesTheWindowGone() {
        s45* form = start();
        QVERIFY(form);
        Walker w(*game, form, {40, 2});
        walk(w, form, u"start"_s);
        // 55000 ms after the start, five seconds are left.
        game->clock.advance(55000);
        QCOMPARE(form->caption(), u"残り5秒"_s);
        // A quick hand leaves the window and comes back straight onto the spot.
        const QPoint spot = play::centre(form->Label4);
        // moveTo jumps straight to the spot, so no pixel of the way is crossed while the clock
        // runs.
        play::moveTo(*form, spot);
        QVERIFY(game->desktop.boxes.isEmpty());

        game->desktop.answer(ui::Answer::Yes);
        // Only the EASY question is handled. While it is up, 5000 ms run out the countdown, and
        // the settle lets the form be discarded before the answer returns.
        game->desktop.onBox = [&](const ScriptedDesktop::Box& box) {
            if (box.title != u"よくぞこれを見つけた"_s)
                return;
            // The player ponders; the clock does not wait, and the window is discarded meanwhile.
            game->clock.advance(5000);
            gui::settle();
        };
        play::pressAt(*form, spot);
        // Cleared so the time-out box and any later boxes run without this handler.
        game->desktop.onBox = nullptr;
        gui::settle();

        // The time-out box follows the question. The form is gone both by type and by name, only
        // the main window remains, and Command5 is not bold.
        QCOMPARE(game->desktop.boxes.size(), 2);
        QCOMPARE(game->desktop.boxes[1].text, u"時間切れ"_s);
        QVERIFY(!ui::forms().find<s45>());
        QVERIFY(!ui::forms().find(u"s45"_s));
        QCOMPARE(ui::forms().count(), 1);
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->isVisible());
        QVERIFY(!main->Command5->fontBold());
    }

    void lastTenSecondsBeepFromTheProgramDirectory() {
        s45* form = start();
        QVERIFY(form);
        Walker w(*game, form, {40, 2});
        walk(w, form, u"start"_s);
        // The expected sound path: beep1.wav in the directory that holds the game's data file.
        const QString beep = QFileInfo(game->dataPath()).dir().filePath(u"beep1.wav"_s);
        game->clock.advance(49000);
        QCOMPARE(form->caption(), u"残り11秒"_s);
        QVERIFY(game->desktop.sounds.isEmpty());
        // For each of the last ten seconds there is no beep by 999 ms and one at the tick. After
        // 49000 ms the caption shows 11, so the ticks down to 10 through 1 give ten beeps, all
        // with the same path.
        for (int left = 10; left >= 1; --left) {
            game->clock.advance(999);
            QCOMPARE(game->desktop.sounds.size(), 10 - left);
            game->clock.advance(1);
            QCOMPARE(form->caption(), u"残り%1秒"_s.arg(left));
            QCOMPARE(game->desktop.sounds.size(), 11 - left);
        }
        QCOMPARE(game->desktop.sounds, QStringList(QList<QString>(10, beep)));
        // The path must be joined without a doubled separator.
        QVERIFY(!beep.contains(u"//"_s));
        // Zero itself is silent.
        game->clock.advance(1000);
        QCOMPARE(game->desktop.sounds.size(), 10);
        verifyFailed(u"時間切れ"_s);
    }
};

RUVO_TEST(S45Test)
#include "S45Test.moc"
