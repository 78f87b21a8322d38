// The how-to-play window: its four buttons, its icon, and its opening from any window.
#include "GameFixture.h"
#include "TestMain.h"

#include "info/howto.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QSet>
#include <QTest>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using info::howto;

namespace {

// n runs from 1 to 4 and picks Command1 to Command4 in that order.
ui::Button* button(howto& h, int n) {
    const std::array<ui::Button*, 4> all{h.Command1, h.Command2, h.Command3, h.Command4};
    return all[n - 1];
}

// A window that opens the how-to window modally, as the first practice stage does.
class Opener : public ui::Form {
public:
    Opener() : Form(u"opener"_s, u"練習1"_s, {3000, 1000}) {
        Command1 = addButton({120, 120, 1800, 375}, u"初めての方へ"_s);
        // showModal runs its own loop until the how-to window closes, which is why the test clicks
        // this button inside gui::duringModal.
        Command1->onClick = [] { ui::forms().get<howto>().showModal(); };
    }
    ui::Button* Command1;
};

} // namespace

class HowtoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Shown without a modal loop, so each test can click on the window directly and keep running
    // while it is open.
    howto& open() {
        auto& h = ui::forms().get<howto>();
        h.show();
        return h;
    }

private slots:
    // A fresh GameFixture per test, destroyed in cleanup, so no window, box or record carries over
    // between tests.
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    // Each row is the order of button presses; the repeats check that pressing a button again
    // neither clears its star nor counts twice toward the four.
    void iconShowsOnceAllFourButtonsArePressed_data() {
        QTest::addColumn<QString>("presses");
        QTest::newRow("in order") << u"1234"_s;
        QTest::newRow("backwards") << u"4321"_s;
        QTest::newRow("mixed") << u"2413"_s;
        QTest::newRow("with repeats") << u"3313224"_s;
    }
    void iconShowsOnceAllFourButtonsArePressed() {
        QFETCH(QString, presses);
        howto& h = open();
        for (int n = 1; n <= 4; ++n)
            QVERIFY(button(h, n)->caption().isEmpty());
        QVERIFY(!h.Image2->visible());
        QSet<int> pressed;
        // After every press exactly the pressed buttons carry a star, and Image2 appears only once
        // four distinct numbers are in the set; for 3313224 that is at the final 4.
        for (QChar c : presses) {
            const int n = c.digitValue();
            gui::click(button(h, n));
            pressed << n;
            for (int m = 1; m <= 4; ++m)
                QCOMPARE(button(h, m)->caption(), pressed.contains(m) ? u"*"_s : QString());
            QCOMPARE(h.Image2->visible(), pressed.size() == 4);
        }
        QVERIFY(game->desktop.boxes.isEmpty());
    }

    // Image1 raises no box, while each of three clicks on Image2 raises the same info box; the
    // window stays open and the data file keeps its bytes.
    void iconAsksTheSameEveryTimeAndTouchesNoData() {
        const QByteArray data = game->readData();
        howto& h = open();
        gui::click(h.Image1); // the illustration only
        QVERIFY(game->desktop.boxes.isEmpty());
        for (int n = 1; n <= 4; ++n)
            gui::click(button(h, n));
        for (int i = 0; i < 3; ++i)
            gui::click(h.Image2);
        QCOMPARE(game->desktop.boxes.size(), 3);
        for (const auto& box : std::as_const(game->desktop.boxes)) {
            QCOMPARE(box.text, u"わかった？"_s);
            QCOMPARE(box.title, u"確認"_s);
            QCOMPARE(box.style, ui::MsgStyle::Info);
        }
        QCOMPARE(ui::forms().find<howto>(), &h);
        QCOMPARE(game->readData(), data);
    }

    // Closing destroys the form, so find returns nothing and the next open starts with no stars
    // and a hidden icon.
    void reopeningStartsWithEmptyButtons() {
        howto& h = open();
        for (int n = 1; n <= 4; ++n)
            gui::click(button(h, n));
        QVERIFY(h.Image2->visible());
        h.window()->close();
        gui::settle();
        QVERIFY(!ui::forms().find<howto>());
        howto& again = open();
        for (int n = 1; n <= 4; ++n)
            QVERIFY(button(again, n)->caption().isEmpty());
        QVERIFY(!again.Image2->visible());
    }

    void opensModallyFromAnotherWindowAndReturnsToIt() {
        auto& opener = ui::forms().get<Opener>();
        opener.show();
        bool inside = false;
        QWidget* opens = opener.Command1->widget();
        // The pointer rests on the button first: moving it runs the event loop, which must not
        // happen before the modal loop does.
        gui::moveTo(opens, opens->rect().center());
        // The first lambda's click enters the modal loop; the second runs inside it, checks that
        // the how-to window is the active modal one, presses the buttons 4 to 1 and the icon, then
        // closes the window to end the loop.
        gui::duringModal([&] { QTest::mouseClick(opens, Qt::LeftButton); },
                         [&] {
                             inside = true;
                             auto* h = ui::forms().find<howto>();
                             QVERIFY(h && h->isVisible());
                             QCOMPARE(QApplication::activeModalWidget(), h->window());
                             for (int n = 4; n >= 1; --n)
                                 gui::click(button(*h, n));
                             gui::click(h->Image2);
                             h->window()->close();
                         });
        // inside proves that the second lambda ran at all, since a check skipped there would
        // otherwise pass silently.
        QVERIFY(inside);
        gui::settle();
        QVERIFY(!ui::forms().find<howto>());
        QCOMPARE(ui::forms().find<Opener>(), &opener);
        QVERIFY(opener.isVisible());
        // One box only, from the single icon click made inside the modal loop.
        QCOMPARE(game->desktop.boxes.size(), 1);
        opener.unload();
    }
};

RUVO_TEST(HowtoTest)
#include "HowtoTest.moc"
