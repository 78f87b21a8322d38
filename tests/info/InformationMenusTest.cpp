// The menu items of the main window that open the information windows.
#include "GameFixture.h"
#include "MenuPath.h"
#include "TestMain.h"

#include "core/ruvo.h"
#include "shell/MainForm.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using shell::MainForm;

namespace {

// Maps a data-row name to the menu member; any name not listed falls to mnuVer.
ui::Menu* menuNamed(MainForm& main, const QString& name) {
    if (name == u"mnuSeiseki")
        return main.mnuSeiseki;
    if (name == u"mnuMaster")
        return main.mnuMaster;
    if (name == u"mnuHowto")
        return main.mnuHowto;
    return main.mnuVer;
}

} // namespace

class InformationMenusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

private slots:
    // All 26 stages are cleared: five for each of levels 1 to 5 plus stage 6-1, with 6 and 26
    // passed to recordWith.
    void init() {
        QList<QPair<int, int>> all;
        for (int level = 1; level <= 5; ++level)
            for (int stage = 1; stage <= 5; ++stage)
                all << qMakePair(level, stage);
        all << qMakePair(6, 1);
        game = std::make_unique<GameFixture>(GameFixture::recordWith(6, 26, all));
    }
    void cleanup() { game.reset(); }

    // inFileMenu picks the top menu, File for the clear status and master items and Help for the
    // other two; form is the object name given to find.
    void itemClearsTheLevelListThenOpensItsWindowModally_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("inFileMenu");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::newRow("clear status") << u"mnuSeiseki"_s << true << u"seiseki"_s << u"クリア状況"_s;
        QTest::newRow("master message")
            << u"mnuMaster"_s << true << u"master"_s << u"ルヴォるマスターのみなさんへ"_s;
        QTest::newRow("how to play") << u"mnuHowto"_s << false << u"howto"_s << u"ルヴォるの楽しみ方"_s;
        QTest::newRow("version") << u"mnuVer"_s << false << u"Ver"_s << u"ルヴォるのバージョン情報"_s;
    }
    void itemClearsTheLevelListThenOpensItsWindowModally() {
        QFETCH(QString, item);
        QFETCH(bool, inFileMenu);
        QFETCH(QString, form);
        QFETCH(QString, caption);
        // Choosing level 3 first enables the stage buttons and bolds one, so the test can see the
        // menu item clear them again.
        MainForm& main = game->openMain();
        game->chooseLevel(3);
        QVERIFY(main.Command1->enabled());
        QVERIFY(main.Command2->fontBold());
        ui::Menu* top = inFileMenu ? main.mnuFile : main.mnuHelp;

        ui::Menu* entry = menuNamed(main, item);
        // Opening the menu and hovering the item happen before duringModal, so that only the click
        // enters the modal loop.
        menupath::pointAt(main, top, entry);
        bool inside = false;
        gui::duringModal([&] { menupath::clickItem(top, entry); },
                         [&] {
                             inside = true;
                             ui::Form* info = ui::forms().find(form);
                             QVERIFY(info && info->isVisible());
                             QCOMPARE(info->caption(), caption);
                             QCOMPARE(QApplication::activeModalWidget(), info->window());
                             // The level list was cleared before the window opened.
                             QCOMPARE(main.Combo1->listIndex(), -1);
                             QCOMPARE(ruvo::curLevel, 0);
                             for (ui::Button* b : main.stageButtons()) {
                                 QVERIFY(!b->enabled());
                                 QVERIFY(!b->fontBold());
                                 QVERIFY(b->visible());
                             }
                             // The main window takes no input meanwhile.
                             QVERIFY(!menupath::titleOpensMenu(main, main.mnuFile));
                             info->window()->close();
                         });
        QVERIFY(inside);
        gui::settle();
        // Closing destroys the info form, and the level list stays cleared after the modal loop
        // ends.
        QVERIFY(!ui::forms().find(form));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(main.Combo1->listIndex(), -1);
        // Usable again.
        QVERIFY(menupath::titleOpensMenu(main, main.mnuFile));
        // Choosing a level again enables the stage buttons, showing the main window responds
        // normally.
        game->chooseLevel(2);
        QVERIFY(main.Command1->enabled());
    }
};

RUVO_TEST(InformationMenusTest)
#include "InformationMenusTest.moc"
