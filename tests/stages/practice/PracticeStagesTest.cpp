// What the five practice stages share: how they open from the main window, their hints and the
// way back.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "shell/MainForm.h"
#include "ui/form/Forms.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

// Most tests run once for each of the five practice stages through data rows, using a new fixture
// every time.
class PracticeStagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

    // The stage window of practice stage n, while it is loaded.
    static ui::Form* stageForm(int stage) { return ui::forms().find(u"s1%1"_s.arg(stage)); }

    // Adds a "stage" column with rows s11 to s15 holding 1 to 5. It serves tests that need nothing
    // but the stage number.
    static void stageColumn() {
        QTest::addColumn<int>("stage");
        for (int n = 1; n <= 5; ++n)
            QTest::addRow("s1%d", n) << n;
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() { game.reset(); }

    void opensCentredInPlaceOfTheMainWindow_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        // Client sizes are in the form's scale units, and ui::toPixels converts them for the pixel
        // check.
        QTest::newRow("s11") << 1 << u"練習1"_s << QSize(3945, 1980);
        QTest::newRow("s12") << 2 << u"練習2"_s << QSize(3435, 1050);
        QTest::newRow("s13") << 3 << u"練習3"_s << QSize(4680, 3195);
        QTest::newRow("s14") << 4 << u"練習4"_s << QSize(2535, 1425);
        QTest::newRow("s15") << 5 << u"練習5"_s << QSize(1365, 1815);
    }
    void opensCentredInPlaceOfTheMainWindow() {
        QFETCH(int, stage);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        game->startStage(1, stage);
        ui::Form* form = stageForm(stage);
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(!ui::forms().find<shell::MainForm>()->isVisible());
        QCOMPARE(form->caption(), caption);
        QCOMPARE(QSize(form->scaleWidth(), form->scaleHeight()), client);
        QCOMPARE(form->clientArea()->size(),
                 QSize(ui::toPixels(client.width()), ui::toPixels(client.height())));

        // A fixed frame with a close box only.
        QWidget* window = form->window();
        // A minimum size equal to the maximum size means the frame cannot be resized.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));

        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        const QPoint off = window->geometry().center() - screenCentre;
        // Allows a distance of 20 pixels (|dx| + |dy|) from the screen's centre.
        QVERIFY2(off.manhattanLength() <= 20, qPrintable(u"%1, %2 off centre"_s.arg(off.x()).arg(off.y())));

        // The try is counted and saved as the stage starts.
        QCOMPARE(play::savedStage(*game, 1, stage), (QList<int>{1, ruvo::kFalse, 0}));
    }

    void hintButtonGivesItsHint_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("hint");
        QTest::newRow("s11") << 1 << u"数字の順番どおりに・・・"_s;
        QTest::newRow("s12") << 2 << u"ドラック、ドラック、ドラック"_s;
        QTest::newRow("s13") << 3 << u"黒いとこにさわるな"_s;
        QTest::newRow("s14") << 4 << u"上の方に注目"_s;
        QTest::newRow("s15") << 5 << u"あいだ"_s;
    }
    void hintButtonGivesItsHint() {
        QFETCH(int, stage);
        QFETCH(QString, hint);
        game->startStage(1, stage);
        ui::Form* form = stageForm(stage);
        QVERIFY(form);
        QPushButton* button = nullptr;
        // The button is found by its caption, so one loop serves all five stage classes. If
        // several match, the last one wins.
        for (QPushButton* b : form->clientArea()->findChildren<QPushButton*>())
            if (b->text() == u"ヒント"_s)
                button = b;
        QVERIFY(button);
        gui::click(button);
        QCOMPARE(game->desktop.boxes.size(), 1);
        QCOMPARE(game->desktop.boxes[0].text, hint);
        QCOMPARE(game->desktop.boxes[0].title, u"ヒント"_s);
        QVERIFY(game->desktop.boxes[0].style == ui::MsgStyle::Info);
        // A hint costs nothing: the stage stays.
        QVERIFY(stageForm(stage));
        QVERIFY(form->isVisible());
    }

    void closeBoxReturnsToTheMainWindowWithTheTryCounted_data() { stageColumn(); }
    void closeBoxReturnsToTheMainWindowWithTheTryCounted() {
        QFETCH(int, stage);
        game->startStage(1, stage);
        ui::Form* form = stageForm(stage);
        QVERIFY(form);
        // Closing goes through the window's own close path, as the close box would.
        form->window()->close();
        gui::settle();
        QVERIFY(!stageForm(stage));
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main->isVisible());
        QCOMPARE(main->Combo1->listIndex(), 0);
        // The stage is not cleared, so its button on the main window stays plain.
        QVERIFY(!main->stageButtons()[stage - 1]->fontBold());
        QVERIFY(game->desktop.boxes.isEmpty());
        QCOMPARE(play::savedStage(*game, 1, stage), (QList<int>{1, ruvo::kFalse, 0}));

        // Starting again counts a second try.
        gui::click(main->stageButtons()[stage - 1]);
        QVERIFY(stageForm(stage));
        QCOMPARE(play::savedStage(*game, 1, stage), (QList<int>{2, ruvo::kFalse, 0}));
    }
};

RUVO_TEST(PracticeStagesTest)
#include "PracticeStagesTest.moc"
