// Practice 4: "最小化" puts the code in the caption; only then do the digits count.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "stages/practice/s14.h"
#include "ui/form/Forms.h"

#include <QEvent>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;
using stages::s14;

namespace {

// Notes every window state the window passes through.
class StateWatch : public QObject {
public:
    // The filter goes on the window passed in, and the recorded list lets a test see a minimised
    // state even though the window is back to normal by the time the click returns.
    explicit StateWatch(QWidget* window) : m_window(window) { window->installEventFilter(this); }
    QList<Qt::WindowStates> states;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only state changes of the watched window are noted, and returning false passes every
        // event on, so watching does not alter the form's behaviour.
        if (watched == m_window && event->type() == QEvent::WindowStateChange)
            states << m_window->windowState();
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

class S14Test : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Opens the main window, picks level 1 and clicks its fourth stage button, then looks the
    // stage form up. The result is null if no stage form opened, which each test checks.
    s14* start() {
        game->startStage(1, 4);
        return ui::forms().find<s14>();
    }
    // "m" presses "最小化", a digit its button.
    static void play(s14* form, const QString& keys) {
        // Each character is one click, in order. 'm' is the minimise button and any other
        // character is read as a digit indexing Command3, so "m5816" is a minimise followed by
        // buttons 5, 8, 1 and 6.
        for (QChar k : keys)
            gui::click(k == u'm' ? form->Command1 : form->Command3[k.digitValue()]);
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void playerMinimisesAndEntersTheCode() {
        s14* form = start();
        QVERIFY(form);
        QCOMPARE(form->caption(), u"練習4"_s);
        play(form, u"m5816"_s);
        QCOMPARE(form->caption(), u"5816"_s);
        QVERIFY(form->Image1->visible());
        play::verifyFirstClear(*game, *form, 1, 4, u"このゲームは観察力も大事"_s,
                               [&] { play::clickAt(*form, play::centre(form->Image1)); });
    }

    void minimiseButtonMinimisesAndRestores() {
        s14* form = start();
        QVERIFY(form);
        StateWatch watch(form->window());
        gui::click(form->Command1);
        QVERIFY(watch.states.contains(Qt::WindowMinimized));
        // The click is expected to bring the window straight back: the watch saw
        // Qt::WindowMinimized pass, yet the form ends Normal and visible, with the code in its
        // caption.
        QCOMPARE(form->windowState(), ui::WindowState::Normal);
        QVERIFY(form->isVisible());
        QCOMPARE(form->caption(), u"5816"_s);
        // Again: down and up once more, the caption kept.
        watch.states.clear();
        gui::click(form->Command1);
        QVERIFY(watch.states.contains(Qt::WindowMinimized));
        QCOMPARE(form->windowState(), ui::WindowState::Normal);
        QCOMPARE(form->caption(), u"5816"_s);
    }

    void entries_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("shown");
        // Each row gives the keys, the tag the form should hold afterwards and whether the icon
        // shows. Digits pressed before minimising leave the tag empty, other digits append with a
        // leading space ("m8013" gives " 8 0 1 3"), and a 5 replaces the whole entry, so "m85816"
        // ends as "5 8 1 6" and shows the icon.
        QTest::newRow("code before minimising") << u"5816"_s << QString() << false;
        QTest::newRow("code before and after") << u"5816m5816"_s << u"5 8 1 6"_s << true;
        QTest::newRow("other digits append") << u"m8013"_s << u" 8 0 1 3"_s << false;
        QTest::newRow("a doubled digit") << u"m58116"_s << u"5 8 1 1 6"_s << false;
        QTest::newRow("a doubled digit, then the code") << u"m581165816"_s << u"5 8 1 6"_s << true;
        QTest::newRow("5 discards what went before") << u"m85816"_s << u"5 8 1 6"_s << true;
        QTest::newRow("5 starts afresh twice") << u"m5585816"_s << u"5 8 1 6"_s << true;
        QTest::newRow("out of order") << u"m5168"_s << u"5 1 6 8"_s << false;
        QTest::newRow("minimising again keeps the entry") << u"m58m16"_s << u"5 8 1 6"_s << true;
        QTest::newRow("the icon stays once shown") << u"m5816723"_s << u"5 8 1 6 7 2 3"_s << true;
        // The icon stays shown even after a later 5 has restarted the tag at "5".
        QTest::newRow("shown, then 5 again") << u"m58165"_s << u"5"_s << true;
    }
    void entries() {
        QFETCH(QString, keys);
        QFETCH(QString, tag);
        QFETCH(bool, shown);
        s14* form = start();
        QVERIFY(form);
        play(form, keys);
        QCOMPARE(form->tag(), tag);
        QCOMPARE(form->Image1->visible(), shown);
        // No entry, right or wrong, raises a message box.
        QVERIFY(game->desktop.boxes.isEmpty());
    }
};

RUVO_TEST(S14Test)
#include "S14Test.moc"
