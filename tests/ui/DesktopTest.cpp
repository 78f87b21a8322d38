// The Qt desktop's message boxes, the timers beside them, and the text helpers.
#include "GameFixture.h"
#include "TestMain.h"

#include "ui/base/Clock.h"
#include "ui/base/Text.h"
#include "ui/base/Timer.h"
#include "ui/desktop/QtDesktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Runs inside() once the box is up, then returns what the box answered.
ui::Answer withBox(ui::MsgStyle style, const std::function<void(QMessageBox*)>& inside,
                   const QString& title = u"題"_s) {
    ui::QtDesktop desktop;
    ui::Answer answer{};
    gui::duringModal([&] { answer = desktop.msgBox(u"本文"_s, title, style); },
                     [&] {
                         auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                         QVERIFY(box);
                         inside(box);
                     });
    return answer;
}

QAbstractButton* buttonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void yesNoBoxAnswersOnlyYesOrNo_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("defaultButton");
        QTest::newRow("question, Yes default") << 36 << u"はい(&Y)"_s;
        QTest::newRow("exclamation, No default") << 308 << u"いいえ(&N)"_s;
    }
    void yesNoBoxAnswersOnlyYesOrNo() {
        QFETCH(int, style);
        QFETCH(QString, defaultButton);
        const ui::Answer answer = withBox(ui::MsgStyle(style), [&](QMessageBox* box) {
            QCOMPARE(box->buttons().size(), 2);
            QCOMPARE(box->defaultButton()->text(), defaultButton);
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            QVERIFY(box->isVisible()); // neither Esc nor the close box ends it
            buttonWithText(box, u"いいえ(&N)"_s)->click();
        });
        QCOMPARE(answer, ui::Answer::No);
        const ui::Answer yes = withBox(
            ui::MsgStyle(style), [&](QMessageBox* box) { buttonWithText(box, u"はい(&Y)"_s)->click(); });
        QCOMPARE(yes, ui::Answer::Yes);
    }

    // The window manager draws the title in its own font between its icon and buttons and cuts it
    // short where the box is too narrow. Openbox: sans 8 bold after the icon, then iconify,
    // maximise and close, each 16 pixels and a gap of 3. GNOME: 11 bold, centred, a close button of
    // 32 pixels at one side and as much kept free at the other.
    void boxIsWideEnoughForItsTitle_data() {
        QTest::addColumn<QString>("title");
        for (const QString& title : {u"問題クリア！！"_s, u"ウエルカム!!"_s, u"ファイルエラー"_s,
                                     u"おまけについて"_s, u"モード変更"_s})
            QTest::newRow(qPrintable(title)) << title;
    }
    void boxIsWideEnoughForItsTitle() {
        QFETCH(QString, title);
        const auto titleWidth = [&](double points) {
            QFont font(u"Sans"_s);
            font.setPointSizeF(points);
            font.setBold(true);
            return QFontMetrics(font).horizontalAdvance(title);
        };
        withBox(
            ui::MsgStyle::Info,
            [&](QMessageBox* box) {
                QVERIFY2(box->width() >= titleWidth(8) + 4 * (16 + 3), "openbox");
                QVERIFY2(box->width() >= titleWidth(11) + 2 * 32, "GNOME");
                box->buttons()[0]->click();
            },
            title);
    }

    void okBoxClosesWithEsc() {
        const ui::Answer a = withBox(ui::MsgStyle::Info, [](QMessageBox* box) {
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->buttons()[0]->text(), u"OK"_s);
            QCOMPARE(box->windowTitle(), u"題"_s);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(a, ui::Answer::Ok);
    }

    // The platform puts the program's name in a title bar given nothing; a blank keeps it empty.
    void emptyTitleShowsAnEmptyTitleBar_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("empty string") << u""_s << true;
        QTest::newRow("a title") << u"題"_s << false;
    }
    void emptyTitleShowsAnEmptyTitleBar() {
        QFETCH(QString, title);
        QFETCH(bool, blank);
        withBox(
            ui::MsgStyle::Info,
            [&](QMessageBox* box) {
                QVERIFY(box->windowHandle());
                const QString shown = box->windowHandle()->title();
                QVERIFY(!shown.isEmpty());
                QCOMPARE(shown.trimmed().isEmpty(), blank);
                if (!blank)
                    QCOMPARE(shown, title);
                QVERIFY(!shown.contains(QCoreApplication::applicationName()));
                box->buttons()[0]->click();
            },
            title);
    }

    // The program's own clock under a real box: the timer closes the box after its fifth tick
    // under it. Should the ticks not come, the box is left open and the test fails on that.
    void ticksKeepComingWhileABoxIsOpen() {
        QVERIFY(dynamic_cast<ui::QtClock*>(&ui::clock()));
        ui::Timer timer(1, true);
        QMessageBox* shown = nullptr;
        int ticksUnderTheBox = 0;
        timer.onTimer = [&] {
            if (shown && QApplication::activeModalWidget() == shown && ++ticksUnderTheBox == 5)
                shown->buttons()[0]->click();
        };
        withBox(ui::MsgStyle::Info, [&](QMessageBox* box) { shown = box; });
        QCOMPARE(ticksUnderTheBox, 5);
    }

    void realClockTicksWithTheEventLoop() {
        ui::Timer timer(1, true);
        int ticks = 0;
        timer.onTimer = [&] { ++ticks; };
        QTRY_VERIFY(ticks >= 2);
    }

    void manualClockFiresInTimeOrder() {
        ui::ManualClock clock;
        ui::Clock* previous = ui::setClock(&clock);
        QStringList order;
        ui::Timer a(300, true), b(200, true);
        a.onTimer = [&] { order << u"a%1"_s.arg(clock.now()); };
        b.onTimer = [&] { order << u"b%1"_s.arg(clock.now()); };
        clock.advance(600);
        QCOMPARE(order, (QStringList{u"b200"_s, u"a300"_s, u"b400"_s, u"a600"_s, u"b600"_s}));
        ui::setClock(previous);
    }

    void textsAsNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("digits") << u"15000"_s << 15000.0;
        QTest::newRow("leading blanks") << u"  42 "_s << 42.0;
        QTest::newRow("leading part") << u"12abc"_s << 12.0;
        QTest::newRow("negative fraction") << u"-1.5x"_s << -1.5;
        QTest::newRow("no number") << u"abc"_s << 0.0;
        QTest::newRow("full-width digits are no number") << u"１２"_s << 0.0;
    }
    void textsAsNumbers() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(ui::val(text), value);
    }

    void numbersAsTexts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << 100.0 << u"100"_s;
        QTest::newRow("negative") << -7.0 << u"-7"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        double sum = 0;
        for (int i = 0; i < 11; ++i)
            sum += 0.11;
        QTest::newRow("sum of eleven 0.11 at 15 digits") << sum << u"1.21"_s;
        QTest::newRow("fraction") << 0.25 << u"0.25"_s;
    }
    void numbersAsTexts() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ui::str(value), text);
    }

    void timeAndCharacters() {
        QCOMPARE(ui::minSec(180), u"3:00"_s);
        QCOMPARE(ui::minSec(59), u"0:59"_s);
        QCOMPARE(ui::minSec(605), u"10:05"_s);
        QCOMPARE(ui::mid(u"ルヴォるR"_s, 2, 2), u"ヴォ"_s);
        QCOMPARE(ui::mid(u"𠮷野家"_s, 2), u"野家"_s); // a character outside the BMP is one too
        QCOMPARE(ui::len(u"𠮷野家"_s), 3);
    }
};

RUVO_TEST(DesktopTest)
#include "DesktopTest.moc"
