// The pointer meets what is drawn under it at every scale factor: the thin parts of the stages, one
// device pixel either side of each edge, approached from both sides. Run once per scale factor.
#include "BonusPlay.h"
#include "FinalPlay.h"
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/advanced/s43.h"
#include "stages/advanced/s45.h"
#include "stages/bonus/omake1.h"
#include "stages/final/s61d.h"
#include "stages/intermediate/s33.h"
#include "ui/form/Forms.h"

#include <QBackingStore>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtMath>

#include <cstdlib>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QList<QPair<int, int>> firstNineteen() {
    QList<QPair<int, int>> cleared;
    for (int level = 1; level <= 4; ++level)
        for (int stage = 1; stage <= (level < 4 ? 5 : 4); ++stage)
            cleared << qMakePair(level, stage);
    return cleared;
}

// What a control heard of the mouse since it was watched.
struct Heard {
    int moves = 0;
    int clicks = 0;
    ui::MouseArgs lastMove;
};

// Counts the control's MouseMove and Click, then lets its own handlers run.
void watch(ui::Control* control, Heard& heard) {
    auto move = control->onMouseMove;
    control->onMouseMove = [&heard, move](const ui::MouseArgs& a) {
        ++heard.moves;
        heard.lastMove = a;
        if (move)
            move(a);
    };
    auto click = control->onClick;
    control->onClick = [&heard, click] {
        ++heard.clicks;
        if (click)
            click();
    };
}

// The device pixels of the window, as the screen has them.
QSize deviceSize(const ui::Form& form) {
    const qreal s = play::scaleOf(form);
    return {qRound(form.window()->width() * s), qRound(form.window()->height() * s)};
}

// What the window last put on the screen: its backing store, in device pixels.
QImage shown(const ui::Form& form) {
    gui::settle();
    QBackingStore* const store = form.window()->backingStore();
    QPaintDevice* const device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return {};
    return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ScaleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;
    std::unique_ptr<BonusGame> bonusGame;

    // Opens the stage and readies it: the maze of s45 started, area O's run begun at its start box.
    ui::Form* open(const QString& stage) {
        if (stage == u"s33") {
            game = std::make_unique<GameFixture>();
            game->startStage(3, 3);
        } else if (stage == u"s43") {
            game = std::make_unique<GameFixture>();
            game->startStage(4, 3);
        } else if (stage == u"s45") {
            game = std::make_unique<GameFixture>(GameFixture::recordWith(4, 19, firstNineteen()));
            game->startStage(4, 5);
            auto* form = ui::forms().find<stages::s45>();
            // The pointer comes in from the corner onto the start.
            if (form) {
                play::moveTo(*form, {1, 1});
                play::moveTo(*form, play::centre(form->Label2));
            }
        } else if (stage == u"areaO") {
            game = std::make_unique<GameFixture>(finalplay::recordBeforeTheFinal());
            finalplay::playUpTo(*game, u"O"_s);
            auto* form = ui::forms().find<stages::s61d>();
            if (form) {
                play::moveTo(*form, {1, 1});
                play::moveTo(*form, play::centre(form->Label2[0]));
            }
        } else if (stage == u"omake1") {
            bonusGame = std::make_unique<BonusGame>();
            bonus::open(1);
        }
        return ui::forms().find(stage == u"areaO" ? u"s61d"_s : stage);
    }

    ui::Control* target(ui::Form* form, const QString& name) {
        // "Label1(3)": member 3 of the array.
        const qsizetype open = name.indexOf(u'(');
        const int i = open < 0 ? 0 : name.mid(open + 1, name.size() - open - 2).toInt();
        if (auto* f = dynamic_cast<stages::s33*>(form))
            return f->Label1[i];
        if (auto* f = dynamic_cast<stages::s43*>(form))
            return f->Image1;
        if (auto* f = dynamic_cast<stages::s45*>(form))
            return f->Label1[i];
        if (auto* f = dynamic_cast<stages::s61d*>(form))
            return f->Label1[i];
        if (auto* f = dynamic_cast<stages::omake1*>(form))
            return name == u"Command1" ? static_cast<ui::Control*>(f->Command1) : f->Label3;
        return nullptr;
    }

    GameFixture& currentGame() { return bonusGame ? *bonusGame->game : *game; }

private slots:
    void cleanup() {
        game.reset();
        bonusGame.reset();
    }

    void everyScaleFactorHitsWhatIsDrawn_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("from"); // a client pixel off the control, where the pointer starts
        QTest::addColumn<QPoint>("edge"); // the first client pixel on the control, coming from there
        QTest::addColumn<bool>("click");  // the control is clicked, not touched
        QTest::addColumn<bool>("black");  // and it is drawn black

        // s33: the ring of black bars around the icon, from outside and from inside the ring.
        QTest::newRow("s33 left bar from the left")
            << u"s33"_s << u"Label1(1)"_s << QPoint(70, 64) << QPoint(80, 64) << false << true;
        QTest::newRow("s33 left bar from inside")
            << u"s33"_s << u"Label1(1)"_s << QPoint(96, 64) << QPoint(88, 64) << false << true;
        QTest::newRow("s33 top bar from above")
            << u"s33"_s << u"Label1(0)"_s << QPoint(96, 40) << QPoint(96, 48) << false << true;
        QTest::newRow("s33 top bar from inside")
            << u"s33"_s << u"Label1(0)"_s << QPoint(96, 64) << QPoint(96, 56) << false << true;
        QTest::newRow("s33 right bar from the right")
            << u"s33"_s << u"Label1(3)"_s << QPoint(120, 64) << QPoint(112, 64) << false << true;
        QTest::newRow("s33 bottom bar from below")
            << u"s33"_s << u"Label1(2)"_s << QPoint(96, 90) << QPoint(96, 80) << false << true;

        // s43: the one column of the big icon inside the window, from the left and from above.
        QTest::newRow("s43 column from the left")
            << u"s43"_s << u"Image1"_s << QPoint(160, 100) << QPoint(168, 100) << true << false;
        QTest::newRow("s43 column from above")
            << u"s43"_s << u"Image1"_s << QPoint(168, 70) << QPoint(168, 80) << true << false;

        // s45: black bars in the first corridor, from each side.
        QTest::newRow("s45 bar 1 from the left")
            << u"s45"_s << u"Label1(1)"_s << QPoint(24, 90) << QPoint(32, 90) << false << true;
        QTest::newRow("s45 bar 1 from above")
            << u"s45"_s << u"Label1(1)"_s << QPoint(36, 50) << QPoint(36, 64) << false << true;
        QTest::newRow("s45 bar 1 from below")
            << u"s45"_s << u"Label1(1)"_s << QPoint(36, 132) << QPoint(36, 128) << false << true;
        QTest::newRow("s45 bar 2 from the right")
            << u"s45"_s << u"Label1(2)"_s << QPoint(34, 180) << QPoint(24, 180) << false << true;
        QTest::newRow("s45 background left of the corridor")
            << u"s45"_s << u"Label1(0)"_s << QPoint(20, 60) << QPoint(15, 60) << false << true;

        // Area O: the black background either side of the path down the left and along the bottom.
        QTest::newRow("area O wall left of the path")
            << u"areaO"_s << u"Label1(0)"_s << QPoint(28, 100) << QPoint(23, 100) << false << true;
        QTest::newRow("area O wall right of the path")
            << u"areaO"_s << u"Label1(0)"_s << QPoint(28, 100) << QPoint(33, 100) << false << true;
        QTest::newRow("area O wall above the path")
            << u"areaO"_s << u"Label1(0)"_s << QPoint(150, 197) << QPoint(150, 191) << false << true;
        QTest::newRow("area O wall below the path")
            << u"areaO"_s << u"Label1(0)"_s << QPoint(150, 197) << QPoint(150, 204) << false << true;

        // omake1: the sliver of the real start button, four pixels high at the foot of the window,
        // and the decoy button above it.
        QTest::newRow("omake1 sliver from above")
            << u"omake1"_s << u"Label3"_s << QPoint(48, 92) << QPoint(48, 96) << true << false;
        QTest::newRow("omake1 sliver from the left")
            << u"omake1"_s << u"Label3"_s << QPoint(30, 98) << QPoint(40, 98) << true << false;
        QTest::newRow("omake1 sliver from the right")
            << u"omake1"_s << u"Label3"_s << QPoint(64, 98) << QPoint(56, 98) << true << false;
        QTest::newRow("omake1 decoy button from below")
            << u"omake1"_s << u"Command1"_s << QPoint(40, 93) << QPoint(40, 88) << true << false;
    }
    void everyScaleFactorHitsWhatIsDrawn() {
        QFETCH(QString, stage);
        QFETCH(QString, control);
        QFETCH(QPoint, from);
        QFETCH(QPoint, edge);
        QFETCH(bool, click);
        QFETCH(bool, black);

        ui::Form* const opened = open(stage);
        QVERIFY(opened);
        ui::Form& form = *opened;
        ui::Control* const c = target(&form, control);
        QVERIFY(c);
        QCOMPARE(play::controlAt(form, edge), static_cast<const ui::Control*>(c));
        QVERIFY(play::controlAt(form, from) != static_cast<const ui::Control*>(c));

        // The approach, one device pixel at a time along one axis.
        const QPoint step(edge.x() > from.x()   ? 1
                          : edge.x() < from.x() ? -1
                                                : 0,
                          edge.y() > from.y()   ? 1
                          : edge.y() < from.y() ? -1
                                                : 0);
        // The control may be gone once it has answered (a failure unloads the stage).
        const QPoint cornerOfControl = play::pixels(c).topLeft();
        Heard heard;
        watch(c, heard);
        const qsizetype boxes = currentGame().desktop.boxes.size();
        QPointer<QWidget> window = form.window();
        const ui::WindowState state = form.windowState();

        // From the starting pixel towards the edge until the control hears the pointer: that device
        // pixel is where the player meets it, and nothing may have answered on the way.
        const QPoint start = play::firstDevicePixel(form, from);
        const QPoint across = play::firstDevicePixel(form, edge);
        QPoint on(step.x() ? start.x() : across.x(), step.y() ? start.y() : across.y());
        const QSize device = deviceSize(form);
        const QPoint apart = edge - from;
        const int farthest = qCeil(play::scaleOf(form) * (std::abs(apart.x()) + std::abs(apart.y()) + 2));
        play::moveToDevice(form, on);
        QCOMPARE(heard.moves, 0);
        // The screen before anything answers the pointer (touching black may take the window away).
        const QImage screen = shown(form);
        QVERIFY(!screen.isNull());
        for (int i = 0; i < farthest && heard.moves == 0; ++i) {
            QCOMPARE(currentGame().desktop.boxes.size(), boxes);
            QVERIFY(window && window->isVisible());
            QCOMPARE(form.windowState(), state);
            on += step;
            QVERIFY(on.x() >= 0 && on.y() >= 0 && on.x() < device.width() && on.y() < device.height());
            play::moveToDevice(form, on);
        }
        QCOMPARE(heard.moves, 1);
        const QPoint before = on - step;

        // What the screen showed there: the pixel met is the control's black, the one before is not.
        if (black) {
            QCOMPARE(screen.pixelColor(on), QColor(Qt::black));
            QVERIFY(screen.pixelColor(before) != QColor(Qt::black));
        }

        if (click) {
            play::clickAtDevice(form, before);
            QCOMPARE(heard.clicks, 0);
            QVERIFY(window && window->isVisible());
            // The decoy button takes the click that misses it by nothing: nothing may come of it.
            QCOMPARE(currentGame().desktop.boxes.size(), boxes);
            play::clickAtDevice(form, on);
            QCOMPARE(heard.clicks, 1);
            return;
        }

        // X, Y in twips of the pixel met, from the control's corner.
        QCOMPARE(heard.lastMove.x, ui::toTwips(edge.x() - cornerOfControl.x()));
        QCOMPARE(heard.lastMove.y, ui::toTwips(edge.y() - cornerOfControl.y()));
        // And the stage answered as it does to black: a failure box, or area O minimised.
        if (stage == u"areaO")
            QCOMPARE(ui::forms().find<stages::s61d>()->windowState(), ui::WindowState::Minimized);
        else
            QCOMPARE(currentGame().desktop.boxes.size(), boxes + 1);
    }

    // What the screen shows after the maze's squares and its moving corridor have moved, one pixel
    // at a time, is what a whole paint draws: no device pixel of an old position stays behind.
    void movesLeaveNothingBehind() {
        ui::Form* const opened = open(u"s45"_s);
        QVERIFY(opened);
        auto* maze = dynamic_cast<stages::s45*>(opened);
        QVERIFY(maze);
        gui::settle();
        for (ui::Control* moving :
             {static_cast<ui::Control*>(maze->Label1[4]), static_cast<ui::Control*>(maze->Label3[27])}) {
            for (int step = 0; step < 12; ++step) {
                moving->move(moving->left() - ui::toTwips(1),
                             moving->top() + (step % 3 == 0 ? ui::toTwips(1) : 0));
                gui::settle();
            }
        }
        QWidget* const window = opened->window();
        // The window's backing store holds what was last painted and shown.
        QPaintDevice* const store = window->backingStore() ? window->backingStore()->paintDevice() : nullptr;
        QVERIFY(store && store->devType() == QInternal::Image);
        const QImage shown = static_cast<QImage*>(store)->convertToFormat(QImage::Format_RGB32);
        const QImage whole = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), whole.size());
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (shown.pixel(x, y) != whole.pixel(x, y))
                    QFAIL(qPrintable(
                        u"device pixel %1,%2 shows %3 where the window draws %4"_s.arg(x).arg(y).arg(
                            QColor(shown.pixel(x, y)).name(), QColor(whole.pixel(x, y)).name())));
    }

    // The clear of s43 from its last device column, and from the lowest device row of the window.
    void theLastDevicePixelOfS43Clears_data() {
        QTest::addColumn<bool>("lastRow");
        QTest::newRow("last column") << false;
        QTest::newRow("last column, last row") << true;
    }
    void theLastDevicePixelOfS43Clears() {
        QFETCH(bool, lastRow);
        ui::Form* const opened = open(u"s43"_s);
        QVERIFY(opened);
        ui::Form& form = *opened;
        const QSize device = deviceSize(form);
        const QPoint at(device.width() - 1,
                        lastRow ? device.height() - 1 : play::firstDevicePixel(form, {0, 100}).y());
        play::verifyFirstClear(*game, form, 4, 3, u"こういうのもアリです"_s,
                               [&] { play::clickAtDevice(form, at); });
    }
};

RUVO_TEST(ScaleTest)
#include "ScaleTest.moc"
