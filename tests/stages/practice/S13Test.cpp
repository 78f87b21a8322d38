// Practice 3: the maze. The player walks the pointer along the corridor, pixel route computed
// from where the walls really lie, and fails on the slightest touch of a wall.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "stages/practice/s13.h"
#include "ui/form/Forms.h"

#include <QHash>
#include <QQueue>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using stages::s13;

namespace {

// How close to a wall, in pixels, the walking player lets the pointer come.
constexpr int kClearance = 3;

// The client area as a grid of pixels: where the walls lie, and the ways through the rest.
class Maze {
public:
    explicit Maze(const s13& form) : m_size(form.clientArea()->size()) {
        for (const ui::Label* wall : form.Label1)
            m_walls << play::pixels(wall);
        m_start = form.Command2->widget()->geometry().center();
        // Every pixel the careful player may step on, and the way back to the start from each.
        m_from.insert(m_start, m_start);
        QQueue<QPoint> queue;
        queue.enqueue(m_start);
        while (!queue.isEmpty()) {
            const QPoint p = queue.dequeue();
            for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + d;
                if (!m_from.contains(q) && roomy(q)) {
                    m_from.insert(q, p);
                    queue.enqueue(q);
                }
            }
        }
    }

    QPoint start() const { return m_start; }
    bool onWall(QPoint p) const {
        return std::any_of(m_walls.begin(), m_walls.end(), [&](const QRect& r) { return r.contains(p); });
    }
    bool reachable(QPoint p) const { return m_from.contains(p); }

    // The careful way from the start to p, every pixel of it.
    QList<QPoint> route(QPoint to) const {
        QList<QPoint> way;
        if (!reachable(to))
            return way;
        for (QPoint p = to; p != m_start; p = m_from.value(p))
            way.prepend(p);
        way.prepend(m_start);
        return way;
    }

private:
    // Inside the client area and at least kClearance pixels from every wall.
    bool roomy(QPoint p) const {
        if (!QRect(QPoint(0, 0), m_size).contains(p))
            return false;
        const QRect around(p - QPoint(kClearance, kClearance), QSize(2 * kClearance + 1, 2 * kClearance + 1));
        return std::none_of(m_walls.begin(), m_walls.end(),
                            [&](const QRect& r) { return r.intersects(around); });
    }

    QSize m_size;
    QList<QRect> m_walls;
    QPoint m_start;
    QHash<QPoint, QPoint> m_from;
};

} // namespace

class S13Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    s13* start() {
        game->startStage(1, 3);
        return ui::forms().find<s13>();
    }
    // Walks the pointer along the route pixel by pixel; the walk ends with the form.
    void walk(s13* form, const QList<QPoint>& route) {
        QPoint firstBox;
        const play::Walk w = play::walk(*form, route, [&](QPoint p) {
            if (!game->desktop.boxes.isEmpty() && firstBox.isNull())
                firstBox = p;
        });
        const QPoint failed = firstBox.isNull() ? w.last : firstBox;
        QVERIFY2(game->desktop.boxes.isEmpty() && !w.formGone,
                 qPrintable(u"failed at %1, %2"_s.arg(failed.x()).arg(failed.y())));
        QCOMPARE(w.last, route.last());
    }
    void verifyFailed(const QString& text) {
        gui::settle();
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, text);
        QCOMPARE(game->desktop.boxes[0].title, u"ダメ"_s);
        QVERIFY(game->desktop.boxes[0].style == ui::MsgStyle::Info);
        QVERIFY(!ui::forms().find<s13>());
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->isVisible());
        QVERIFY(!main->Command3->fontBold());
        QCOMPARE(play::savedStage(*game, 1, 3), (QList<int>{1, ruvo::kFalse, 0}));
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void playerWalksTheCorridorToTheIcon() {
        s13* form = start();
        QVERIFY(form);
        QVERIFY(!form->Image1->visible());
        gui::click(form->Command2);
        QVERIFY(!form->Command2->enabled());
        QVERIFY(form->Image1->visible());
        for (const ui::Label* wall : form->Label1)
            QVERIFY(wall->visible());

        const Maze maze(*form);
        const QPoint icon = play::pixels(form->Image1).center();
        const QList<QPoint> route = maze.route(icon);
        QVERIFY2(!route.isEmpty(), "no way through the maze to the icon");
        // The way winds through the whole maze, down the left, along the bottom, up the right, and
        // never sets foot on a wall.
        QRect covered;
        for (QPoint p : route) {
            QVERIFY(!maze.onWall(p));
            covered |= QRect(p, QSize(1, 1));
        }
        QVERIFY(covered.bottom() > play::pixels(form->Label1[2]).bottom());
        QVERIFY(covered.right() > play::pixels(form->Label1[6]).right());
        walk(form, route);
        QCOMPARE(play::controlAt(*form, route.last()), form->Image1);
        QCOMPARE(play::cursorAt(*form, route.last()).shape(), Qt::BitmapCursor);

        play::verifyFirstClear(*game, *form, 1, 3, u"まだまだ序の口"_s, [&] { play::clickAt(*form, icon); });
    }

    void slightestTouchOfAWallFails_data() {
        QTest::addColumn<int>("wall");
        for (int i = 0; i < 14; ++i)
            QTest::addRow("Label1(%d)", i) << i;
    }
    void slightestTouchOfAWallFails() {
        QFETCH(int, wall);
        s13* form = start();
        QVERIFY(form);
        gui::click(form->Command2);
        const Maze maze(*form);

        // A pixel on the wall's edge where this wall is what the pointer meets, with the corridor
        // straight beside it.
        const QRect r = play::pixels(form->Label1[wall]);
        QList<QPoint> approach;
        QPoint touch;
        for (int y = r.top(); y <= r.bottom() && approach.isEmpty(); ++y) {
            for (int x = r.left(); x <= r.right() && approach.isEmpty(); ++x) {
                const QPoint p(x, y);
                if (play::controlAt(*form, p) != form->Label1[wall])
                    continue;
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    // The nearest pixel the careful walk reaches lies just beyond the clearance.
                    const QPoint from = p + (kClearance + 1) * d;
                    bool bare = maze.reachable(from);
                    for (int k = 1; k <= kClearance && bare; ++k)
                        bare = play::bareAt(*form, p + k * d);
                    if (!bare)
                        continue;
                    approach = maze.route(from);
                    for (int k = kClearance; k >= 1; --k)
                        approach << p + k * d;
                    touch = p;
                    break;
                }
            }
        }
        QVERIFY2(!approach.isEmpty(), "no edge of this wall faces the corridor");

        // Right up to the wall, one pixel short of it, nothing happens...
        walk(form, approach);
        QVERIFY(ui::forms().find<s13>());
        // ...one pixel further ends the attempt.
        play::moveTo(*form, touch);
        verifyFailed(u"やり直し"_s);
    }

    void pressOnTheBareFormAfterTheStartFails_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void pressOnTheBareFormAfterTheStartFails() {
        QFETCH(Qt::MouseButton, button);
        s13* form = start();
        QVERIFY(form);
        gui::click(form->Command2);
        const Maze maze(*form);
        // Halfway along the corridor, where nothing lies under the pointer but the form.
        const QList<QPoint> route = maze.route(play::pixels(form->Image1).center());
        const QList<QPoint> half = route.mid(0, route.size() / 2);
        walk(form, half);
        QVERIFY(play::bareAt(*form, half.last()));
        play::pressAt(*form, half.last(), button);
        verifyFailed(u"ボタンを押しちゃダメ"_s);
    }

    void beforeTheStartWallsAndPressesAreIgnored() {
        s13* form = start();
        QVERIFY(form);
        // Straight across the whole maze, over every hidden wall, pressing as it goes.
        const QSize size = form->clientArea()->size();
        for (int y = 2; y < ui::toPixels(2775); y += 7) {
            for (int x = 1; x < size.width(); x += 5)
                play::moveTo(*form, {x, y});
            QPoint bare(size.width() - 1 - y % 40, y);
            if (play::bareAt(*form, bare))
                play::pressAt(*form, bare, y % 2 ? Qt::LeftButton : Qt::RightButton);
        }
        QVERIFY(game->desktop.boxes.isEmpty());
        QVERIFY(ui::forms().find<s13>());
        QVERIFY(form->Command2->enabled());
        QVERIFY(!form->Image1->visible());
        for (const ui::Label* wall : form->Label1)
            QVERIFY(!wall->visible());
    }

    void startButtonLiesAboveTheWallsItOverlaps() {
        s13* form = start();
        QVERIFY(form);
        gui::click(form->Command2);
        const QRect button = form->Command2->widget()->geometry();
        const Maze maze(*form);
        int overWalls = 0;
        for (int y = button.top(); y <= button.bottom(); ++y) {
            for (int x = button.left(); x <= button.right(); ++x) {
                if (!maze.onWall({x, y}))
                    continue;
                ++overWalls;
                play::moveTo(*form, {x, y});
                QCOMPARE(play::controlAt(*form, {x, y}), form->Command2);
            }
        }
        QVERIFY(overWalls > 0);
        QVERIFY(game->desktop.boxes.isEmpty());
        QVERIFY(ui::forms().find<s13>());
    }

    void wallsAppearingUnderARestingPointerWaitForItToMove() {
        s13* form = start();
        QVERIFY(form);
        const QRect wall = play::pixels(form->Label1[0]);
        const QPoint resting(wall.center().x(), wall.bottom() - 10);
        play::moveTo(*form, resting);
        // Started from the keyboard, so the pointer stays where it is.
        form->Command2->setFocus();
        QTest::keyClick(form->Command2->widget(), Qt::Key_Space);
        gui::settle();
        QVERIFY(form->Label1[0]->visible());
        QCOMPARE(play::controlAt(*form, resting), form->Label1[0]);
        QVERIFY(game->desktop.boxes.isEmpty());
        play::moveTo(*form, resting + QPoint(0, 1));
        verifyFailed(u"やり直し"_s);
    }
};

RUVO_TEST(S13Test)
#include "S13Test.moc"
