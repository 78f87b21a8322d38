// Advanced stage 3: one column of the big icon lies inside the window; a click on it clears.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/advanced/s43.h"
#include "ui/form/Forms.h"

#include <QEvent>
#include <QResizeEvent>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s43;

namespace {

// Every size the window takes, in order.
class SizeLog : public QObject {
public:
    QList<QSize> sizes;

protected:
    // Logs the size of every resize event on the watched object and returns false, so the event
    // still reaches it.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            sizes << static_cast<QResizeEvent*>(e)->size();
        return false;
    }
};

} // namespace

// Qt Test suite for stage 4-3, with one fresh GameFixture per test function.
class S43Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    s43* start() {
        game->startStage(4, 3);
        return ui::forms().find<s43>();
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    // The client area is 169 pixels wide, so its last column is 168. Image1 covers that column
    // from row 80 down to the client area's bottom row. Column 167 and row 79 hold something else,
    // and column 169 has no control at all.
    void onlyOneColumnOfTheIconLiesInside() {
        s43* const opened = start();
        QVERIFY(opened);
        s43& form = *opened;
        QCOMPARE(form.width(), 2625);
        QCOMPARE(form.height(), 2340);
        const int lastColumn = form.clientArea()->width() - 1;
        QCOMPARE(lastColumn, 168);
        QCOMPARE(play::controlAt(form, {lastColumn, 80}), form.Image1);
        QCOMPARE(play::controlAt(form, {lastColumn, form.clientArea()->height() - 1}), form.Image1);
        QVERIFY(play::controlAt(form, {lastColumn - 1, 100}) != form.Image1);
        QVERIFY(play::controlAt(form, {lastColumn, 79}) != form.Image1);
        QVERIFY(!play::controlAt(form, {lastColumn + 1, 100})); // the rest lies beyond the window
    }

    void aClickOnTheColumnGrowsTheWindowAndClears_data() {
        QTest::addColumn<int>("y"); // client pixel row on the last column
        QTest::newRow("top of the icon") << 80;
        QTest::newRow("middle") << 105;
        QTest::newRow("bottom edge of the window") << 130;
    }
    // onBox runs while the message is being shown, so its checks see the window's size at that
    // moment. checked proves the handler ran.
    void aClickOnTheColumnGrowsTheWindowAndClears() {
        QFETCH(int, y);
        s43* const opened = start();
        QVERIFY(opened);
        s43& form = *opened;
        // The filter is installed on the window before the click, so every size on the way to the
        // grown window is logged.
        SizeLog log;
        form.window()->installEventFilter(&log);
        bool checked = false;
        game->desktop.onBox = [&](const ScriptedDesktop::Box&) {
            // The window has grown before the message: the whole icon now lies inside.
            QCOMPARE(form.width(), 5165);
            QCOMPARE(form.height(), 4080);
            QVERIFY(form.clientArea()->rect().contains(play::pixels(form.Image1)));
            checked = true;
        };
        play::verifyFirstClear(*game, form, 4, 3, u"こういうのもアリです"_s, [&] {
            play::clickAt(form, {168, y});
        });
        QVERIFY(checked);

        // Width first, then height, never shrinking on the way.
        QVERIFY(log.sizes.size() >= 2);
        // widthDoneAt is the first entry taller than the first one. Example: widths 10, 20, 30, 30
        // with heights 5, 5, 5, 9 give widthDoneAt 3, and sizes[2] already has the final width 30.
        // A height change before the width finished would fail the last comparison.
        int widthDoneAt = -1;
        for (int i = 1; i < log.sizes.size(); ++i) {
            QVERIFY(log.sizes[i].width() >= log.sizes[i - 1].width());
            QVERIFY(log.sizes[i].height() >= log.sizes[i - 1].height());
            if (log.sizes[i].height() > log.sizes[0].height() && widthDoneAt < 0)
                widthDoneAt = i;
        }
        // A value above 0 means the height did grow at some entry after the first.
        QVERIFY(widthDoneAt > 0);
        QCOMPARE(log.sizes[widthDoneAt - 1].width(), log.sizes.last().width());
    }

    void clicksElsewhereDoNothing_data() {
        QTest::addColumn<QPoint>("at"); // client pixels
        QTest::newRow("just left of the column") << QPoint(167, 100);
        QTest::newRow("above the icon") << QPoint(168, 79);
        QTest::newRow("bare surface") << QPoint(20, 20);
        QTest::newRow("a check box") << QPoint(50, 67);
        QTest::newRow("the last check box") << QPoint(120, 67);
    }
    // A click off the column leaves the form open, shows no box, keeps the opening size and leaves
    // the saved entry for 4-3 at {1, kFalse, 0}.
    void clicksElsewhereDoNothing() {
        QFETCH(QPoint, at);
        s43* const opened = start();
        QVERIFY(opened);
        s43& form = *opened;
        play::clickAt(form, at);
        QVERIFY(ui::forms().find<s43>());
        QVERIFY(game->desktop.boxes.isEmpty());
        QCOMPARE(form.width(), 2625);
        QCOMPARE(form.height(), 2340);
        QCOMPARE(play::savedStage(*game, 4, 3), (QList<int>{1, ruvo::kFalse, 0}));
    }
};

RUVO_TEST(S43Test)
#include "S43Test.moc"
