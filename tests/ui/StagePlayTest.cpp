// The stage-play kit's own promises, on a small window: what the walker reports, the pop-up
// driver, the window manager's move, tool tips and the record read back.
#include "StagePlay.h"
#include "GameFixture.h"
#include "TestMain.h"

#include "ui/form/Form.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The Cover button (x 600–1500, y 600–900 twips) lies wholly inside the Under label (x 300–1800, y
// 300–1200), so a route reaching Cover first must enter through Under only if it crosses Under's
// margin; Wall stands apart at x 2400–2700, y 300–600.
class KitSample : public ui::Form {
public:
    KitSample() : Form(u"kitsample"_s, u"見本"_s, {4000, 3000}, {.position = QPoint(1500, 1500)}) {
        Cover = addButton({600, 600, 900, 300}, u"上"_s);
        Under = addLabel({300, 300, 1500, 900}, u"下"_s);
        Wall = addLabel({2400, 300, 300, 300});
        Wall->setBackColor(ui::vbColor(0x80000008));
        Pop = addMenu(u"ポップ"_s, false);
        // Every item records its caption in picked, so a test can tell which item ran.
        for (const QString& caption : {u"一"_s, u"二"_s}) {
            ui::Menu* item = Pop->addItem(caption);
            item->onClick = [this, caption] { picked << caption; };
        }
        // The forms layer makes no nested items yet; a submenu of Qt's own stands in for one.
        QMenu* sub = Pop->menu()->addMenu(u"下位"_s);
        // The nested action records into picked as well, so a two-step path can be checked the
        // same way.
        QObject::connect(sub->addAction(u"深い"_s), &QAction::triggered, [this] { picked << u"深い"_s; });
        // Only a mouse-up with button 2 opens Pop; popupOpensOnARightClickOnly expects a right
        // click to open it and a plain click not to.
        onMouseUp = [this](const ui::MouseArgs& a) {
            if (a.button == 2)
                popupMenu(Pop);
        };
    }
    ui::Button* Cover;
    ui::Label* Under;
    ui::Label* Wall;
    ui::Menu* Pop;
    QStringList picked;
};

} // namespace

class StagePlayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;
    // A QPointer becomes null if the form is destroyed, so cleanup and the walk tests can tell a
    // gone form from a live one.
    QPointer<KitSample> form;

    // The exposure wait's result is dropped, so a slow window does not fail here; later checks
    // catch a window that never shows.
    KitSample& open() {
        form = new KitSample;
        form->show();
        (void)QTest::qWaitForWindowExposed(form->window());
        return *form;
    }
    // An empty or unknown name gives nullptr, which is what a walk that touched no control
    // reports.
    const ui::Control* named(const QString& name) const {
        if (name == u"Cover"_s)
            return form->Cover;
        if (name == u"Under"_s)
            return form->Under;
        if (name == u"Wall"_s)
            return form->Wall;
        return nullptr;
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    // The form is unloaded and pending events settled before the game fixture is reset.
    void cleanup() {
        if (form)
            form->unload();
        gui::settle();
        game.reset();
    }

    void walkStepsPixelByPixelAndNamesTheFirstControl_data() {
        QTest::addColumn<QList<QPoint>>("twips");
        QTest::addColumn<QString>("first");
        // The bare route keeps to y 2500 and x 3800, clear of every control; the corner route runs
        // down x 100, left of Under, then along y 1050, below Cover, so Under is met first at x
        // 300.
        QTest::newRow("bare form") << QList<QPoint>{{100, 2500}, {3800, 2500}, {3800, 1800}} << QString();
        QTest::newRow("round the corner onto the label")
            << QList<QPoint>{{100, 100}, {100, 1050}, {2000, 1050}} << u"Under"_s;
        QTest::newRow("the button over the label") << QList<QPoint>{{1000, 750}, {1000, 2000}} << u"Cover"_s;
        // The slant from the bottom right corner heads for the middle of Wall and meets no other
        // control on the way.
        QTest::newRow("a slant onto the wall") << QList<QPoint>{{3900, 2900}, {2550, 450}} << u"Wall"_s;
    }
    void walkStepsPixelByPixelAndNamesTheFirstControl() {
        QFETCH(QList<QPoint>, twips);
        QFETCH(QString, first);
        open();
        int underMoves = 0;
        form->Under->onMouseMove = [&](const ui::MouseArgs&) { ++underMoves; };
        const QList<QPoint> route = play::atTwips(twips);
        QList<QPoint> seen;
        const play::Walk w = play::walk(*form, route, [&](QPoint p) { seen << p; });
        QVERIFY(!w.formGone);
        QCOMPARE(seen.size(), w.steps);
        QCOMPARE(seen.first(), route.first());
        QCOMPARE(w.last, route.last());
        // Each step differs from the one before by exactly one pixel on at least one axis and at
        // most one on the other, so the walk neither skips nor repeats a pixel.
        for (qsizetype i = 1; i < seen.size(); ++i) {
            const QPoint d = seen[i] - seen[i - 1];
            QCOMPARE(std::max(std::abs(d.x()), std::abs(d.y())), 1);
        }
        QCOMPARE(w.touched, named(first));
        if (first.isEmpty())
            return;
        // The touch is the first point on the control, and the control heard the pointer there.
        QCOMPARE(play::controlAt(*form, w.touchedAt), w.touched);
        // indexOf finds the first occurrence, and every earlier point must be bare form, so
        // touchedAt really is the first contact.
        const qsizetype at = seen.indexOf(w.touchedAt);
        QVERIFY(at >= 0);
        for (qsizetype i = 0; i < at; ++i)
            QVERIFY(play::bareAt(*form, seen[i]));
        // A move event reaching Under's handler shows the walk sends real pointer moves, not just
        // hit tests.
        if (first == u"Under"_s)
            QVERIFY(underMoves > 0);

        // Told to, it stops right there.
        const play::Walk stopped = play::walk(*form, route, {}, play::Until::FirstTouch);
        QCOMPARE(stopped.last, w.touchedAt);
        // Indices start at zero, so a touch at index 7 is the eighth step.
        QCOMPARE(stopped.steps, at + 1);
    }

    // Wall's move handler unloads the form; the route runs right to left along y 450, so the first
    // pixel on Wall is its right edge and the walk must stop there.
    void walkEndsWhereTheFormGoes() {
        open();
        form->Wall->onMouseMove = [&](const ui::MouseArgs&) { form->unload(); };
        // Read before walking, because the form may be gone afterwards.
        const int wallRight = play::pixels(form->Wall).right();
        int steps = 0;
        const play::Walk w =
            play::walk(*form, play::atTwips({{3900, 450}, {100, 450}}), [&](QPoint) { ++steps; });
        QVERIFY(w.formGone);
        QVERIFY(!form || !form->isVisible());
        QCOMPARE(w.last, w.touchedAt);
        QCOMPARE(steps, w.steps);
        QCOMPARE(w.last.x(), wallRight);
    }

    void pickFromPopupRunsTheItem_data() {
        QTest::addColumn<QStringList>("path");
        QTest::newRow("an item") << QStringList{u"二"_s};
        QTest::newRow("a nested item") << QStringList{u"下位"_s, u"深い"_s};
    }
    void pickFromPopupRunsTheItem() {
        QFETCH(QStringList, path);
        open();
        // The point is bare form; the last caption of the path names the item whose handler must
        // run, and no pop-up may stay open.
        play::pickFromPopup(*form, play::atTwips(3000, 2500), path);
        QCOMPARE(form->picked, QStringList{path.last()});
        QVERIFY(!QApplication::activePopupWidget());
    }

    // A pop-up opened on the press, whose item opens a modal window: the right button is let go
    // before the pick, so the modal window takes the clicks that follow.
    void aModalWindowFromAPopupItemTakesTheClicks() {
        struct Dialog : ui::Form {
            Dialog() : Form(u"kitdialog"_s, u"設定"_s, {2000, 1000}) {
                Check = addCheck({120, 120, 1500, 255}, u"印"_s);
            }
            ui::CheckBox* Check;
        };
        open();
        ui::Menu* props = form->Pop->addItem(u"設定"_s);
        props->onClick = [] { ui::forms().get<Dialog>().showModal(); };
        // Unlike the form's mouse-up handler, Cover opens the pop-up on the press.
        form->Cover->onMouseDown = [&](const ui::MouseArgs& a) {
            if (a.button == 2)
                form->popupMenu(form->Pop);
        };
        // Starting at -1 makes the comparison fail if the modal body never runs.
        int checked = -1;
        gui::duringModal([&] { play::pickFromPopup(*form, play::centre(form->Cover), {u"設定"_s}); },
                         [&] {
                             auto* dialog = ui::forms().find<Dialog>();
                             QVERIFY(dialog);
                             play::clickAt(*dialog, play::at(dialog->Check, 100, 120));
                             checked = dialog->Check->value();
                             dialog->unload();
                         });
        QCOMPARE(checked, 1);
        QVERIFY(!ui::forms().find<Dialog>());
    }

    void doubleClickAtIsOneDoubleClickOfTheWindowSystem() {
        open();
        int downs = 0, doubles = 0;
        form->onMouseDown = [&](const ui::MouseArgs&) { ++downs; };
        form->onDblClick = [&] { ++doubles; };
        // Two double clicks give two mouse-downs in all, one per double click, and two
        // double-click events.
        play::doubleClickAt(*form, play::atTwips(3000, 2500));
        play::doubleClickAt(*form, play::atTwips(3000, 2500));
        QCOMPARE(doubles, 2);
        QCOMPARE(downs, 2);
    }

    void popupOpensOnARightClickOnly() {
        open();
        QMenu* right =
            play::popupOpenedBy([&] { play::clickAt(*form, play::atTwips(3000, 2500), Qt::RightButton); });
        QCOMPARE(right, form->Pop->menu());
        QCOMPARE(play::captions(right), (QStringList{u"一"_s, u"二"_s, u"下位"_s}));
        QCOMPARE(play::popupOpenedBy([&] { play::clickAt(*form, play::atTwips(3000, 2500)); }), nullptr);
        // Opening the pop-up runs no item.
        QVERIFY(form->picked.isEmpty());
    }

    void windowManagerMoveIsThePlayersMove() {
        open();
        const int left = form->left();
        const int top = form->top();
        const QPoint frame = form->window()->frameGeometry().topLeft();
        // The frame moves by exactly the pixels asked, and Left and Top follow by the same amount
        // in twips.
        play::wmMoveBy(*form, {40, -20});
        QCOMPARE(form->window()->frameGeometry().topLeft(), frame + QPoint(40, -20));
        QCOMPARE(form->left(), left + ui::toTwips(40));
        QCOMPARE(form->top(), top - ui::toTwips(20));
    }

    void toolTipShowsOnRest() {
        open();
        form->Cover->setToolTip(u"ひみつ"_s);
        QCOMPARE(play::toolTipShown(form->Cover), u"ひみつ"_s);
        // A control without a tip reports an empty string.
        QCOMPARE(play::toolTipShown(form->Wall), QString());
    }

    void recordReadBackCellByCell() {
        game->writeData(GameFixture::recordWith(5, 2, {{1, 3}, {4, 5}}));
        // Each listed cell reads back as 1, kTrue, 1; the unlisted cell 1,4 reads 0, kFalse, 0.
        QCOMPARE(play::savedStage(*game, 1, 3), (QList<int>{1, ruvo::kTrue, 1}));
        QCOMPARE(play::savedStage(*game, 4, 5), (QList<int>{1, ruvo::kTrue, 1}));
        QCOMPARE(play::savedStage(*game, 1, 4), (QList<int>{0, ruvo::kFalse, 0}));
        QCOMPARE(play::savedRecord(*game).levelCount, int16_t(5));
        QCOMPARE(play::savedRecord(*game).clearCount, int16_t(2));
    }
};

RUVO_TEST(StagePlayTest)
#include "StagePlayTest.moc"
