// The version window: the counter, the snowman's blinking and tool tip, the crown, the contacts.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "assets/Pictures.h"
#include "core/ruvo.h"
#include "info/Contact.h"
#include "info/Ver.h"
#include "ui/form/Forms.h"

#include <QFontMetrics>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using info::Ver;

namespace {

// A null picture never matches, so an empty Image2 cannot pass for a frame.
bool same(const QPixmap& a, const QPixmap& b) {
    return !a.isNull() && !b.isNull() && a.toImage() == b.toImage();
}

// Whether the pointer shows that cursor over the middle of the control.
bool showsCursor(const ui::Control* c, const QCursor& cursor) {
    // The cursor at the control's centre must be a bitmap cursor whose image equals the expected
    // one; a standard shape fails.
    const QCursor shown = play::cursorAt(c->form(), play::centre(c));
    return shown.shape() == Qt::BitmapCursor && shown.pixmap().toImage() == cursor.pixmap().toImage();
}

} // namespace

class VerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // Returns the registry's Ver form, shown.
    Ver& open() {
        auto& v = ui::forms().get<Ver>();
        v.show();
        return v;
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    // Each 10 ms advance is one Timer1 tick. The tag holds the running sum as text, and the
    // caption shows the previous value to two decimals. After 11 ticks the counter stops and
    // Timer2 starts, and only then do the snowman's tip and cursor appear.
    void counterCountsUpInElevenTicksAndStops() {
        // 1.1 + 0.11 is not 1.21 as a double; only its 15-digit text is.
        QVERIFY(1.1 + 0.11 != 1.21);
        const QStringList shown{u"0.00"_s, u"0.11"_s, u"0.22"_s, u"0.33"_s, u"0.44"_s, u"0.55"_s,
                                u"0.66"_s, u"0.77"_s, u"0.88"_s, u"0.99"_s, u"1.10"_s};
        const QStringList tags{u"0.11"_s, u"0.22"_s, u"0.33"_s, u"0.44"_s, u"0.55"_s, u"0.66"_s,
                               u"0.77"_s, u"0.88"_s, u"0.99"_s, u"1.1"_s,  u"1.21"_s};
        Ver& v = open();
        QVERIFY(v.Label2->caption().isEmpty());
        QVERIFY(v.Timer1->tag().isEmpty());
        for (int tick = 0; tick < 11; ++tick) {
            // Until the counter stops, the snowman is empty and silent.
            QVERIFY(v.Image2->picture().isNull());
            QVERIFY(v.Image2->toolTip().isEmpty());
            QCOMPARE(play::cursorAt(v, play::centre(v.Image2)).shape(), Qt::ArrowCursor);
            QVERIFY(!v.Timer2->enabled());
            game->clock.advance(10);
            QCOMPARE(v.Label2->caption(), shown[tick]);
            QCOMPARE(v.Timer1->tag(), tags[tick]);
        }
        QVERIFY(!v.Timer1->enabled());
        QVERIFY(v.Timer2->enabled());
        QVERIFY(!v.Image2->toolTip().isEmpty());
        QVERIFY(showsCursor(v.Image2, pictures::hintCursor()));
        // Another 300 ms after stopping changes neither the caption nor the tag.
        game->clock.advance(300);
        QCOMPARE(v.Label2->caption(), u"1.10"_s);
        QCOMPARE(v.Timer1->tag(), u"1.21"_s);
    }

    // finalFlag goes into clearFlag[6][1]. The crown shows and the bonus tip appears only for -1;
    // 0 and 1 both give the usual tip.
    void crownAndSnowmanTipFollowTheFinalClear_data() {
        QTest::addColumn<int>("finalFlag");
        QTest::addColumn<bool>("crown");
        QTest::addColumn<QString>("tip");
        const QString bonus = u"「6.ファイナル」の1ボタンにおまけの問題が隠されています"_s;
        const QString always = u"ＶＥＬＤＯＲはいつもあなたのそばにいます"_s;
        QTest::newRow("final cleared") << -1 << true << bonus;
        QTest::newRow("final not cleared") << 0 << false << always;
        QTest::newRow("only -1 is true") << 1 << false << always;
    }
    void crownAndSnowmanTipFollowTheFinalClear() {
        QFETCH(int, finalFlag);
        QFETCH(bool, crown);
        QFETCH(QString, tip);
        ruvo::progress.clearFlag[6][1] = static_cast<int16_t>(finalFlag);
        Ver& v = open();
        QCOMPARE(v.Image5->visible(), crown);
        // The crown's tool tip is set whether or not it is visible.
        QCOMPARE(v.Image5->toolTip(), u"マスター"_s);
        // The 110 ms are the counter's 11 ticks; the snowman's tip is only set once the counter
        // stops.
        game->clock.advance(110);
        QCOMPARE(v.Image2->toolTip(), tip);
    }

    void snowmanBlinksOnceTheCounterStops() {
        Ver& v = open();
        const QPixmap frame1 = pictures::snowmanFrame1();
        const QPixmap frame2 = pictures::snowmanFrame2();
        QVERIFY(frame1.toImage() != frame2.toImage());
        // The counter stops at 110 ms, and Timer2's first tick comes 500 ms later. Until then
        // there is no picture; after that frame 1 and frame 2 alternate every 500 ms.
        game->clock.advance(110 + 499);
        QVERIFY(v.Image2->picture().isNull());
        game->clock.advance(1);
        QVERIFY(same(v.Image2->picture(), frame1));
        game->clock.advance(500);
        QVERIFY(same(v.Image2->picture(), frame2));
        game->clock.advance(500);
        QVERIFY(same(v.Image2->picture(), frame1));
        QVERIFY(!v.Image3->visible());
        QVERIFY(!v.Image4->visible());
    }

    // Each row gives a Combo1 item index and the contact it must show and copy.
    void copyPutsExactlyTheShownContactOnTheClipboard_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("value");
        QTest::newRow("member ID") << 0 << info::contact::memberId;
        QTest::newRow("e-mail address") << 1 << info::contact::mailAddress;
        QTest::newRow("home page") << 2 << info::contact::homePage;
    }
    void copyPutsExactlyTheShownContactOnTheClipboard() {
        QFETCH(int, item);
        QFETCH(QString, value);
        QVERIFY(!value.isEmpty());
        // A prior clipboard value shows whether a copy happened.
        game->desktop.clipboard = u"前の内容"_s;
        Ver& v = open();
        QVERIFY(!v.Command2->enabled());
        // With nothing chosen, Command2 is disabled and a click leaves the clipboard as it was.
        gui::click(v.Command2);
        QCOMPARE(game->desktop.clipboard, u"前の内容"_s);
        gui::pickItem(v.Combo1, item);
        QVERIFY(v.Command2->enabled());
        QCOMPARE(v.Label4->caption(), value);
        // It grew to show the whole value.
        QVERIFY(play::pixels(v.Label4).width() >= QFontMetrics(v.Label4->font()).horizontalAdvance(value));
        gui::click(v.Command2);
        // Comparing as UTF-8 requires the same code points, not just text that looks the same.
        QCOMPARE(game->desktop.clipboard.toUtf8(), v.Label4->caption().toUtf8());
        QCOMPARE(game->desktop.clipboard.toUtf8(), value.toUtf8());
    }

    void okOrEnterCloses_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("OK button") << false;
        QTest::newRow("Enter") << true;
    }
    // Closing by the OK button or by Enter must remove Ver from the registry.
    void okOrEnterCloses() {
        QFETCH(bool, byKey);
        Ver& v = open();
        if (byKey)
            QTest::keyClick(v.window(), Qt::Key_Return);
        else
            gui::click(v.Command1);
        QVERIFY(!ui::forms().find<Ver>());
    }

    // The window is closed after the counter has long stopped; the reopened one starts blank and
    // shows 0.00 after its first 10 ms tick.
    void reopeningCountsAgainFromTheStart() {
        open();
        game->clock.advance(1000);
        // Closes the window itself, and settle lets the close finish before the form is fetched
        // again.
        ui::forms().find<Ver>()->window()->close();
        gui::settle();
        Ver& again = open();
        QVERIFY(again.Label2->caption().isEmpty());
        game->clock.advance(10);
        QCOMPARE(again.Label2->caption(), u"0.00"_s);
    }
};

RUVO_TEST(VerTest)
#include "VerTest.moc"
