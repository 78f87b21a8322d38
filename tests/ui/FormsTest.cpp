// The forms layer's promises, each proven with real Qt events.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "ui/form/Form.h"
#include "ui/form/Forms.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window with one of each control, laid out like a stage table.
class Sample : public ui::Form {
public:
    // Every rectangle is given in twips, 15 to a pixel in these tests, so the 4000 by 3000 client
    // area becomes 267 by 200 pixels once its edges are rounded.
    Sample(const ui::FormSettings& settings = {}) : Form(u"sample"_s, u"見本"_s, {4000, 3000}, settings) {
        // Cover is added before Under and overlaps it, spanning twips 600 to 1500 across and 600
        // to 900 down, so the stacking and hit-test tests have a point where both lie.
        Cover = addButton({600, 600, 900, 300}, u"上"_s);
        Under = addLabel({300, 300, 1500, 900}, u"下"_s);
        // Wall has no caption and starts clear of the other controls; tests later move it under
        // Cover or under a resting pointer.
        Wall = addLabel({2400, 300, 300, 300});
        Wall->setBackColor(ui::vbColor(0x80000008));
        // The bar starts at 500 in a range of 0 to 1000, so a single step up or down shows as 501
        // or 500 in the scroll test.
        Bar = addHScroll({120, 1500, 3000, 255}, {.min = 0, .max = 1000, .value = 500});
        Check = addCheck({120, 1900, 1500, 255}, u"チェック"_s);
        Combo = addCombo({1800, 1900, 1500, 300}, {u"一"_s, u"二"_s});
        Ok = addButton({120, 2400, 900, 375}, u"OK"_s);
        Cancel = addButton({1200, 2400, 900, 375}, u"取消"_s);
        // Marking Ok as the default and Cancel as the cancel button lets Enter and Escape press
        // them from a control that is not a button.
        setDefaultButton(Ok);
        setCancelButton(Cancel);
        // The timer's interval is 100; tests call setEnabled(true) themselves before they count
        // ticks against the fixture's clock.
        Timer1 = addTimer(100, false);
    }
    ui::Button* Cover;
    ui::Label* Under;
    ui::Label* Wall;
    ui::ScrollBar* Bar;
    ui::CheckBox* Check;
    ui::ComboBox* Combo;
    ui::Button* Ok;
    ui::Button* Cancel;
    ui::Timer* Timer1;
    // Counts Form_Unload calls, so tests can check that closing and repeated unloads run the
    // handler just once.
    int unloads = 0;
    std::function<void()> whenUnloading;

protected:
    // Runs when the form unloads, counting the call and then invoking the optional hook.
    void Form_Unload() override {
        ++unloads;
        if (whenUnloading)
            whenUnloading();
    }
};

} // namespace

// Each slot opens a form on a fresh GameFixture, drives it with real mouse, key and timer events,
// and asserts what the form layer reports; init and cleanup bracket every slot.
class FormsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;
    // The form the current test opened; cleanup unloads it, so a test that unloads or discards its
    // own form must reset this to null.
    Sample* form = nullptr;

    // Opens a Sample at a default position of 1500, 1500 twips unless one is given, shows it, and
    // waits for it to be exposed; the result of that wait is ignored here.
    Sample& open(ui::FormSettings settings = {}) {
        if (!settings.position)
            settings.position = QPoint(1500, 1500);
        form = new Sample(settings);
        form->show();
        (void)QTest::qWaitForWindowExposed(form->window());
        return *form;
    }

private slots:
    // A new fixture per test gives each one its own game clock, which Timer ticks are measured
    // against.
    void init() { game = std::make_unique<GameFixture>(); }
    // Unloading before resetting the fixture tears the form down while the game it belongs to
    // still exists.
    void cleanup() {
        if (form)
            form->unload();
        form = nullptr;
        game.reset();
    }

    void controlsSitAtTheirTwipsInPixels() {
        open();
        // Each twip value divides by 15: 120, 1500, 3000 and 255 become 8, 100, 200 and 17 pixels.
        QCOMPARE(form->Bar->widget()->geometry(), QRect(8, 100, 200, 17));
        QCOMPARE(form->clientArea()->size(), QSize(267, 200)); // 4000 x 3000 twips, edges rounded
    }

    // Each row gives the nominal outer frame, in twips, that a border style adds to the client
    // size across and down.
    void outerFrameUsesNominalSizes_data() {
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("extraWidth");
        QTest::addColumn<int>("extraHeight");
        QTest::newRow("fixed single") << 1 << 90 << 375;
        QTest::newRow("sizable") << 2 << 90 << 375;
        QTest::newRow("tool window") << 4 << 90 << 330;
        QTest::newRow("no border") << 0 << 0 << 0;
    }
    void outerFrameUsesNominalSizes() {
        QFETCH(int, border);
        QFETCH(int, extraWidth);
        QFETCH(int, extraHeight);
        // The given position is where the client area should land; the outer left edge moves back
        // by half the frame width.
        open({.border = ui::Border(border), .position = QPoint(3000, 2000)});
        QCOMPARE(form->width(), 4000 + extraWidth);
        QCOMPARE(form->height(), 3000 + extraHeight);
        // For a fixed single border: 3000 - 90 / 2 = 2955 twips.
        QCOMPARE(form->left(), 3000 - extraWidth / 2);
        // Changing the outer height changes the client height by the same amount, so the frame
        // stays its nominal size.
        form->setHeight(form->height() + 600);
        QCOMPARE(form->scaleHeight(), 3600);
        QCOMPARE(form->height(), 3600 + extraHeight);
        // 3600 twips of client height at 15 twips to a pixel is 240 pixels.
        QCOMPARE(form->clientArea()->height(), 240);
    }

    // Border values 4 and 5 are tool windows, which must show no icon even when a default form
    // icon is set.
    void toolWindowsShowNoIcon_data() {
        QTest::addColumn<int>("border");
        QTest::addColumn<bool>("icon");
        QTest::newRow("fixed single") << 1 << true;
        QTest::newRow("sizable") << 2 << true;
        QTest::newRow("tool window") << 4 << false;
        QTest::newRow("sizable tool window") << 5 << false;
    }
    void toolWindowsShowNoIcon() {
        QFETCH(int, border);
        QFETCH(bool, icon);
        QPixmap common(32, 32);
        common.fill(Qt::blue);
        // The solid blue icon makes a shown icon easy to detect by the alpha of its centre pixel.
        ui::setDefaultFormIcon(QIcon(common));
        open({.border = ui::Border(border)});
        const QImage shown = form->window()->windowIcon().pixmap(32, 32).toImage();
        // The default icon is cleared before any assertion can fail, so later tests do not inherit
        // it.
        ui::setDefaultFormIcon(QIcon());
        QVERIFY(!shown.isNull());
        // An empty icon still yields a pixmap, but a transparent one; only the alpha of the centre
        // pixel tells the two cases apart.
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2).alpha() != 0, icon);
    }

    void offScreenPositionsAreKept() {
        // Starting the client area 6000 twips off the left of the screen: -6000 minus half of the
        // 90-twip frame gives the -6045 expected next.
        open({.position = QPoint(-6000, 1500)});
        QCOMPARE(form->left(), -6045);
        // The platform may keep a pixel or two of frame on the screen; the game's position stands.
        QVERIFY(qAbs(form->window()->geometry().x() + 400) <= 2);
    }

    void labelCoveredByButtonGetsNoMouseWhereCovered() {
        open();
        int labelDowns = 0, buttonDowns = 0, formDowns = 0;
        form->Under->onMouseDown = [&](const ui::MouseArgs&) { ++labelDowns; };
        form->Cover->onMouseDown = [&](const ui::MouseArgs&) { ++buttonDowns; };
        form->onMouseDown = [&](const ui::MouseArgs&) { ++formDowns; };
        // Over the button, which lies above the label.
        play::pressAt(*form, play::atTwips(700, 700));
        QCOMPARE(form->controlAt(play::atTwips(700, 700)), form->Cover);
        QCOMPARE(buttonDowns, 1);
        QCOMPARE(labelDowns, 0);
        // Over the bare label, beside the button.
        play::pressAt(*form, play::at(form->Under, 60, 60));
        QCOMPARE(labelDowns, 1);
        // The form hears only its bare surface.
        QCOMPARE(formDowns, 0);
        // Pixel 250, 10 lies at twips 3750, 150, right of Under and left of nothing else, so only
        // the form's own surface is hit there.
        play::pressAt(*form, {250, 10});
        QCOMPARE(formDowns, 1);
        // The count is two because the bare-form press reached neither control.
        QCOMPARE(labelDowns + buttonDowns, 2);
    }

    void windowedControlsLieAboveLabelsDeclaredFirstOnTop() {
        open();
        QStringList downs;
        form->Cover->onMouseDown = [&](const ui::MouseArgs&) { downs << u"cover"_s; };
        form->Under->onMouseDown = [&](const ui::MouseArgs&) { downs << u"under"_s; };
        form->Wall->onMouseDown = [&](const ui::MouseArgs&) { downs << u"wall"_s; };
        const QPoint there = play::atTwips(700, 700);
        // Wall now takes the same rectangle as Cover.
        form->Wall->move(600, 600, 900, 300); // now under the button, though declared later
        QCOMPARE(form->controlAt(there), form->Cover);
        play::pressAt(*form, there);
        // Hiding a control takes it out of hit testing, which reveals the next one in the stacking
        // order.
        form->Cover->setVisible(false);
        // Among labels the one declared first lies on top.
        QCOMPARE(form->controlAt(there), form->Under);
        play::pressAt(*form, there);
        // With Under hidden, Wall is the only control left at that point.
        form->Under->setVisible(false);
        QCOMPARE(form->controlAt(there), form->Wall);
        play::pressAt(*form, there);
        // Each press reaches only the topmost visible control, in the order cover, under, wall.
        QCOMPARE(downs, (QStringList{u"cover"_s, u"under"_s, u"wall"_s}));
    }

    void disabledControlSwallowsTheMouse() {
        open();
        int formDowns = 0, clicks = 0;
        form->onMouseDown = [&](const ui::MouseArgs&) { ++formDowns; };
        form->Cover->onClick = [&] { ++clicks; };
        // Nothing may be heard at all: neither the button's Click nor the form's MouseDown beneath
        // the disabled button.
        form->Cover->setEnabled(false);
        gui::click(form->Cover);
        QCOMPARE(clicks, 0);
        QCOMPARE(formDowns, 0);
    }

    void labelsHearMouseMoveWithoutAButtonButNotAMovingControl() {
        open();
        QList<ui::MouseArgs> moves;
        form->Wall->onMouseMove = [&](const ui::MouseArgs& a) { moves << a; };
        // The offset 150, 75 is in twips from Wall's corner, and MouseArgs reports it in the same
        // twips with no button held.
        play::moveTo(*form, play::at(form->Wall, 150, 75));
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves[0].button, 0);
        QCOMPARE(moves[0].x, 150);
        QCOMPARE(moves[0].y, 75);
        // The pointer rests on the bare form; the wall slides under it.
        play::moveTo(*form, play::atTwips(3300, 450));
        moves.clear();
        // Wall's new rectangle spans 3150 to 3450 across and 300 to 600 down, which covers the
        // resting pointer.
        form->Wall->move(3150, 300, 300, 300);
        gui::settle();
        // A control moving under a still pointer raises no MouseMove, unlike the pointer moving
        // over it.
        QCOMPARE(moves.size(), 0);
    }

    void mouseArgsCarryButtonAndShift() {
        open();
        ui::MouseArgs got;
        form->Under->onMouseDown = [&](const ui::MouseArgs& a) { got = a; };
        play::pressAt(*form, play::at(form->Under, 90, 120), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
        // The right button reports as 2.
        QCOMPARE(got.button, 2);
        // Shift together with Control reports as 3.
        QCOMPARE(got.shift, 3);
        QCOMPARE(got.x, 90);
        QCOMPARE(got.y, 120);
    }

    // While the thumb is dragged the bar raises Scroll; arrows, track clicks, keys and setValue
    // raise Change.
    void scrollWhileDraggingChangeOnEverythingElse() {
        open();
        QStringList events;
        form->Bar->onScroll = [&] { events << u"Scroll %1"_s.arg(form->Bar->value()); };
        form->Bar->onChange = [&] { events << u"Change %1"_s.arg(form->Bar->value()); };
        QScrollBar* bar = form->Bar->bar();
        const int mid = bar->height() / 2;
        // Three pixels in from the right end falls on the right arrow, and a quarter of the width
        // falls on the track to the left of the centred thumb.
        const QPoint rightArrow(bar->width() - 3, mid), leftTrack(bar->width() / 4, mid);
        QTest::mouseClick(bar, Qt::LeftButton, {}, rightArrow);
        QCOMPARE(events, QStringList{u"Change 501"_s});
        events.clear();
        QTest::mouseClick(bar, Qt::LeftButton, {}, leftTrack);
        QCOMPARE(events, QStringList{u"Change 500"_s}); // the track steps by one too
        events.clear();
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(events, QStringList{u"Change 501"_s});
        events.clear();
        form->Bar->setValue(20);
        QCOMPARE(events, QStringList{u"Change 20"_s});
        // Setting the value the bar already holds raises nothing, so the count stays at one.
        form->Bar->setValue(20);
        QCOMPARE(events.size(), 1);
        events.clear();

        // The style is asked where the thumb lies, so the press lands on it whatever the platform
        // style draws.
        const QPoint thumb = gui::scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
        QTest::mouseMove(bar, thumb + QPoint(60, 0));
        QTest::mouseMove(bar, thumb + QPoint(90, 0));
        // At least two move events were sent, and every event they raised must be a Scroll.
        QVERIFY(events.size() >= 2);
        for (const QString& e : events)
            QVERIFY2(e.startsWith(u"Scroll"_s), qPrintable(e));
        const int dragged = form->Bar->value();
        QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(90, 0));
        // Releasing the thumb ends the drag with one Change carrying the value the drag left.
        QCOMPARE(events.last(), u"Change %1"_s.arg(dragged));
    }

    void checkBoxClicksOnEveryValueChangeAlsoByCode() {
        open();
        QList<int> clicks;
        form->Check->onClick = [&] { clicks << form->Check->value(); };
        // Setting the value from code raises Click, but only when the value changes, so the second
        // setValue(1) is silent.
        form->Check->setValue(1);
        form->Check->setValue(1);
        // A real click turns the checked box off, raising a second Click with value 0.
        gui::click(form->Check);
        QCOMPARE(clicks, (QList<int>{1, 0}));
    }

    void dropDownListClicksOnSelectionButNotOnAddItem() {
        open();
        QList<int> clicks;
        form->Combo->onClick = [&] { clicks << form->Combo->listIndex(); };
        // A new list has no selection, which reads as -1.
        QCOMPARE(form->Combo->listIndex(), -1);
        form->Combo->addItem(u"三"_s);
        // Neither addItem nor clear changes the selection, so no Click is raised and the index
        // stays -1.
        form->Combo->clear();
        form->Combo->addItem(u"四"_s);
        QCOMPARE(form->Combo->listIndex(), -1);
        QVERIFY(clicks.isEmpty());
        form->Combo->addItem(u"五"_s);
        // Selecting from code, selecting with the mouse and clearing the selection with -1 each
        // raise Click.
        form->Combo->setListIndex(1);
        gui::pickItem(form->Combo, 0);
        form->Combo->setListIndex(-1);
        QCOMPARE(clicks, (QList<int>{1, 0, -1}));
        // With no selection the text reads back empty.
        QCOMPARE(form->Combo->text(), QString());
    }

    void enterPressesFocusedElseDefaultEscTheCancel() {
        open();
        QStringList pressed;
        form->Ok->onClick = [&] { pressed << u"ok"_s; };
        form->Cancel->onClick = [&] { pressed << u"cancel"_s; };
        form->Cover->onClick = [&] { pressed << u"cover"_s; };
        // The check box is not a button, so Enter goes to the default Ok and Escape to Cancel.
        form->Check->setFocus();
        QTest::keyClick(form->Check->widget(), Qt::Key_Return);
        QTest::keyClick(form->Check->widget(), Qt::Key_Escape);
        form->Cover->setFocus();
        // A focused button takes Enter itself, ahead of the default button, and Space presses it
        // too.
        QTest::keyClick(form->Cover->widget(), Qt::Key_Return);
        QTest::keyClick(form->Cover->widget(), Qt::Key_Space);
        QCOMPARE(pressed, (QStringList{u"ok"_s, u"cancel"_s, u"cover"_s, u"cover"_s}));
    }

    void noTabStopIsPassedByTabAndTakesNoFocusAsTheFormOpens() {
        // The form is built without open() so that the tab stop can be cleared before the form is
        // first shown and focused.
        form = new Sample({.position = QPoint(1500, 1500)});
        form->Cover->setTabStop(false);
        QVERIFY(!form->Cover->tabStop());
        QVERIFY(form->Bar->tabStop());
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form->window()));
        // The first control in the tab order that is a tab stop takes the focus.
        QCOMPARE(QApplication::focusWidget(), form->Bar->widget());
        // Eight presses of Tab are more than the form has controls, so focus goes all the way
        // round at least once without landing on Cover.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(form->window()->windowHandle(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != form->Cover->widget());
        }
        // The mouse still focuses it.
        QTest::mouseClick(form->Cover->widget(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->Cover->widget());
        // Once it is a tab stop again, Backtab from Bar reaches Cover, the control before it in
        // the tab order.
        form->Cover->setTabStop(true);
        form->Bar->setFocus();
        QTest::keyClick(form->window()->windowHandle(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->Cover->widget());
    }

    // Two tool window styles and a task-bar-less fixed single window, each asking for both
    // minimise and maximise boxes.
    void toolAndTaskbarlessWindowsAreOrdinaryWindows_data() {
        QTest::addColumn<int>("border");
        QTest::addColumn<bool>("inTaskbar");
        QTest::addColumn<bool>("boxes"); // minimise and maximise asked for and given
        QTest::newRow("fixed tool window") << int(ui::Border::FixedToolWindow) << false << false;
        QTest::newRow("sizable tool window") << int(ui::Border::SizableToolWindow) << true << false;
        // Only the fixed single window gets the boxes it asks for; both tool window rows are
        // expected without them.
        QTest::newRow("fixed single, not in the task bar") << int(ui::Border::FixedSingle) << false << true;
    }
    void toolAndTaskbarlessWindowsAreOrdinaryWindows() {
        QFETCH(int, border);
        QFETCH(bool, inTaskbar);
        QFETCH(bool, boxes);
        open(
            {.border = ui::Border(border), .minButton = true, .maxButton = true, .showInTaskbar = inTaskbar});
        QWidget* w = form->window();
        // A Qt tool window would be a utility window transient for the application, kept above
        // the game's other windows by the window manager and offering no window menu.
        QCOMPARE(w->windowType(), Qt::Window);
        // No transient parent means the window manager does not tie this window to another window.
        QVERIFY(!w->windowHandle()->transientParent());
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowStaysOnTopHint));
        QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), boxes);
        QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint), boxes);
    }

    void formUnloadingItselfInItsOwnHandlerIsSafe() {
        open();
        QPointer<QWidget> window = form->window();
        int after = 0;
        // The handler unloads its own form twice, then keeps running after the form is gone.
        form->Ok->onClick = [&] {
            form->unload();
            form->unload();
            ++after; // the handler goes on after its form is gone
        };
        gui::click(form->Ok);
        QCOMPARE(after, 1);
        // The second unload is a no-op, so Form_Unload ran once.
        QCOMPARE(form->unloads, 1);
        QVERIFY(!ui::forms().find(u"sample"_s));
        gui::settle();
        // The window is deleted only after the event loop has run, not during unload itself.
        QVERIFY(!window);
        // Cleared so that cleanup does not unload the form a second time.
        form = nullptr;
    }

    void handlerWhoseModalLoopDiscardsTheFormIsSafe_data() {
        QTest::addColumn<QString>("event");
        // One row per mouse event whose handler discards the form while that event is still being
        // delivered.
        for (const char* e : {"click", "press", "move", "double click"})
            QTest::newRow(e) << QString::fromLatin1(e);
    }
    void handlerWhoseModalLoopDiscardsTheFormIsSafe() {
        QFETCH(QString, event);
        open();
        QPointer<QWidget> window = form->window();
        QPointer<QWindow> handle = window->windowHandle();
        // The centre of Wall, mapped from client coordinates into the window's own, is where the
        // events land.
        const QPoint pos = form->clientArea()->mapTo(window, play::centre(form->Wall));
        int handled = 0;
        // A box opened by the handler runs an event loop; a timer in it unloads the form, and the
        // loop discards it before the handler returns to the event that called it.
        const auto discard = [&] {
            ++handled;
            form->unload();
            // Settling runs the event loop inside the handler, so the form is discarded before the
            // handler returns.
            gui::settle();
        };
        if (event == u"click"_s)
            form->Wall->onClick = discard;
        else if (event == u"press"_s)
            form->Wall->onMouseDown = [&](const ui::MouseArgs&) { discard(); };
        else if (event == u"move"_s)
            form->Wall->onMouseMove = [&](const ui::MouseArgs&) { discard(); };
        else
            form->Wall->onDblClick = discard;
        // Starting 30 pixels below the label makes the next move enter it, which is what raises
        // MouseMove in the move row.
        QTest::mouseMove(handle, pos + QPoint(0, 30)); // beside the label first
        QTest::mouseMove(handle, pos);
        // The move row ends with the move; the other rows go on only while the native window still
        // exists.
        if (handle && event != u"move"_s)
            QTest::mouseClick(handle, Qt::LeftButton, {}, pos);
        // The double-click row sends a single click first and then a double click, so only the
        // double click runs the discarding handler.
        if (handle && event == u"double click"_s)
            QTest::mouseDClick(handle, Qt::LeftButton, {}, pos);
        gui::settle();
        // However the event arrived, the handler ran exactly once and the form is gone from both
        // the screen and the registry.
        QCOMPARE(handled, 1);
        QVERIFY(!window);
        QVERIFY(!ui::forms().find(u"sample"_s));
        form = nullptr;
    }

    void boxOverAFormDiscardedMeanwhileStaysUntilAnswered() {
        open();
        QPointer<QWidget> window = form->window();
        bool answered = false;
        bool upAfterTheForm = false;
        bool modalAfterTheForm = false;
        {
            // The box a handler opens over its form, as the desktop's message box does.
            QDialog box(window);
            box.setWindowModality(Qt::ApplicationModal);
            QTimer::singleShot(0, &box, [&] {
                // A timer in the box's loop unloads the form, and the loop discards it...
                form->unload();
                gui::settle();
                // ...and later the player answers the box, still up and still modal.
                QTimer::singleShot(0, &box, [&] {
                    // Read inside the box's own loop after the unload, while the box is still
                    // open.
                    upAfterTheForm = box.isVisible() && box.isEnabled();
                    modalAfterTheForm = QApplication::activeModalWidget() == &box;
                    answered = true;
                    box.accept();
                });
            });
            // The box must come back accepted even though its parent form was unloaded first.
            QCOMPARE(box.exec(), int(QDialog::Accepted));
        }
        QVERIFY(answered);
        QVERIFY(upAfterTheForm);
        QVERIFY(modalAfterTheForm);
        QVERIFY(!ui::forms().find(u"sample"_s));
        // Once answered, the window follows its form.
        gui::settle();
        // The window is deleted only after the box has closed and the loop has run again.
        QVERIFY(!window);
        form = nullptr;
    }

    void closeBoxUnloadsOnceAndUnloadAgainIsANoOp() {
        open();
        // A guarded pointer shows when the form object itself has been deleted.
        QPointer<Sample> f = form;
        // The window's close box unloads the form through Form_Unload.
        form->window()->close();
        QCOMPARE(f->unloads, 1);
        f->unload();
        // Unloading again after the close keeps the count at one.
        QCOMPARE(f->unloads, 1);
        gui::settle();
        QVERIFY(!f);
        form = nullptr;
    }

    void registryLoadsOnFirstUseAndAfreshAfterUnload() {
        // Form_Load sets Tag's caption, so a caption of loaded marks a freshly built instance.
        struct Counted : ui::Form {
            Counted() : Form(u"counted"_s, u"数"_s, {1000, 1000}) { Tag = addLabel({0, 0, 500, 255}); }
            void Form_Load() override { Tag->setCaption(u"loaded"_s); }
            ui::Label* Tag;
        };
        // The first get constructs and loads the form.
        auto& a = ui::forms().get<Counted>();
        QCOMPARE(a.Tag->caption(), u"loaded"_s);
        a.Tag->setCaption(u"changed"_s);
        // A second get returns the same instance, changed caption and all.
        QCOMPARE(&ui::forms().get<Counted>(), &a);
        a.unload();
        QVERIFY(!ui::forms().find<Counted>());
        // After unload, get builds a new form whose Form_Load runs again, so the changed caption
        // is gone.
        auto& b = ui::forms().get<Counted>();
        QCOMPARE(b.Tag->caption(), u"loaded"_s);
        b.unload();
    }

    void showModalReturnsWhenTheFormUnloads() {
        open();
        bool returned = false;
        // The first callback blocks in showModal; the second is checked while that modal loop
        // runs.
        gui::duringModal(
            [&] {
                form->showModal();
                returned = true;
            },
            [&] {
                // Both values are captured before the unload, so they reflect the modal state at
                // that moment.
                const bool modal = QApplication::activeModalWidget() == form->window();
                const bool early = returned;
                form->unload();
                QVERIFY(modal);
                QVERIFY(!early);
            });
        // showModal returned only once the form had unloaded.
        QVERIFY(returned);
        form = nullptr;
    }

    void timerRestartsOnNewIntervalAndNeverTicksAtZero() {
        open();
        QList<long long> ticks;
        form->Timer1->onTimer = [&] { ticks << game->clock.now(); };
        // Enabled at clock 0 with an interval of 100, the timer ticks at 100 and 200 by clock 250.
        form->Timer1->setEnabled(true);
        game->clock.advance(250);
        QCOMPARE(ticks, (QList<long long>{100, 200}));
        // Setting a new interval at clock 250 restarts the count from there: 250 + 300 = 550, then
        // 850.
        form->Timer1->setInterval(300); // a fresh interval from 250
        game->clock.advance(600);
        QCOMPARE(ticks, (QList<long long>{100, 200, 550, 850}));
        // Setting the interval it already has, again and again, keeps the ticks coming.
        for (int i = 0; i < 5; ++i) {
            form->Timer1->setInterval(300);
            game->clock.advance(100);
        }
        QCOMPARE(ticks, (QList<long long>{100, 200, 550, 850, 1150}));
        // An interval of zero produces no ticks while the clock advances.
        form->Timer1->setInterval(0);
        game->clock.advance(5000);
        QCOMPARE(ticks.size(), 5);
        form->Timer1->setInterval(100);
        // A timer that is disabled does not tick, whatever interval it has been given.
        form->Timer1->setEnabled(false);
        game->clock.advance(500);
        QCOMPARE(ticks.size(), 5);
    }

    void timersOfAnUnloadedFormStop() {
        open();
        int ticks = 0;
        form->Timer1->onTimer = [&] { ++ticks; };
        form->Timer1->setEnabled(true);
        // The timer is still enabled when its form unloads, yet it must not tick afterwards.
        form->unload();
        form = nullptr;
        game->clock.advance(1000);
        QCOMPARE(ticks, 0);
    }

    // Each row pairs the single or multi-line box with locking and a border, to check that the
    // colours fill the box in each case.
    void textBoxPaintsItsColoursWithOrWithoutBorder_data() {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("border");
        QTest::newRow("one line, no border") << false << false << false;
        QTest::newRow("one line, locked, no border") << false << true << false;
        QTest::newRow("one line, locked, border") << false << true << true;
        QTest::newRow("multi-line, no border") << true << false << false;
        QTest::newRow("multi-line, locked, border") << true << true << true;
    }
    void textBoxPaintsItsColoursWithOrWithoutBorder() {
        QFETCH(bool, multiLine);
        QFETCH(bool, locked);
        QFETCH(bool, border);
        struct Boxed : ui::Form {
            Boxed(const ui::TextBox::Settings& s) : Form(u"boxed"_s, u"箱"_s, {3000, 1500}) {
                Text1 = addText({120, 120, 2400, 600}, u"■■■"_s, s);
            }
            ui::TextBox* Text1;
        };
        // Boxed is built and shown directly, not through open(), and is unloaded at the end of the
        // test.
        auto* f = new Boxed({.multiLine = multiLine, .locked = locked, .border = border});
        f->show();
        ui::TextBox* text = f->Text1;
        QCOMPARE(text->border(), border);
        const QColor back = ui::vbColor(0x00FFFF); // yellow
        const QColor fore = ui::vbColor(0x0000FF); // red
        text->setBackColor(back);
        text->setForeColor(fore);
        QCOMPARE(text->backColor(), back);
        QCOMPARE(text->foreColor(), fore);

        // grab() renders the widget itself, so the pixels are the text box's own painting with no
        // window frame.
        const QImage shot = text->widget()->grab().toImage();
        const QPoint corner(0, 0);
        const QPoint farCorner(shot.width() - 1, shot.height() - 1);
        // Without a border the box's colour reaches its very edge; a border is drawn over it.
        QCOMPARE(shot.pixelColor(corner) == back, !border);
        QCOMPARE(shot.pixelColor(farCorner) == back, !border);
        int backPixels = 0;
        int forePixels = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                backPixels += c == back;
                forePixels += c == fore;
            }
        // More than half the pixels must be the back colour, so the fill covers the box and not
        // just the space behind the text.
        QVERIFY2(backPixels > shot.width() * shot.height() / 2, "the box is filled with its BackColor");
        // The three filled squares of the caption give well over 20 pixels in the fore colour.
        QVERIFY2(forePixels > 20, "the text is drawn in its ForeColor");
        f->unload();
    }

    void doubleClickOnTheBareFormRaisesDblClickInsteadOfASecondMouseDown_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("events");
        // A left double click on bare form: the second press becomes DblClick in place of a second
        // MouseDown, and MouseUp still follows it.
        QTest::newRow("left") << int(Qt::LeftButton)
                              << QStringList{u"down"_s, u"up"_s, u"click"_s, u"dblclick"_s, u"up"_s};
        // With the right button there is no Click and no DblClick, just a down and both ups.
        QTest::newRow("right") << int(Qt::RightButton) << QStringList{u"down"_s, u"up"_s, u"up"_s};
    }
    void doubleClickOnTheBareFormRaisesDblClickInsteadOfASecondMouseDown() {
        QFETCH(int, button);
        QFETCH(QStringList, events);
        open();
        QStringList heard;
        form->onMouseDown = [&](const ui::MouseArgs&) { heard << u"down"_s; };
        form->onMouseUp = [&](const ui::MouseArgs&) { heard << u"up"_s; };
        form->onClick = [&] { heard << u"click"_s; };
        form->onDblClick = [&] { heard << u"dblclick"_s; };
        QWindow* w = form->window()->windowHandle();
        // Pixel 250, 10 of the client area is bare form, clear of every control.
        const QPoint bare = form->clientArea()->mapTo(form->window(), QPoint(250, 10));
        QTest::mouseMove(w, bare);
        QTest::mouseDClick(w, Qt::MouseButton(button), {}, bare);
        QCOMPARE(heard, events);
    }

    void doubleClickOnAControlIsNotTheForms() {
        open();
        QStringList heard;
        form->onMouseDown = [&](const ui::MouseArgs&) { heard << u"form down"_s; };
        form->onDblClick = [&] { heard << u"form dblclick"_s; };
        form->Under->onMouseDown = [&](const ui::MouseArgs&) { heard << u"label down"_s; };
        form->Under->onClick = [&] { heard << u"label click"_s; };
        form->Under->onDblClick = [&] { heard << u"label dblclick"_s; };
        form->Cover->onClick = [&] { heard << u"button click"_s; };
        QWindow* w = form->window()->windowHandle();
        // Twips 350, 350 lie inside Under but outside Cover, which starts at 600.
        const QPoint onLabel =
            form->clientArea()->mapTo(form->window(), QPoint(ui::toPixels(350), ui::toPixels(350)));
        QTest::mouseMove(w, onLabel);
        // The label takes the double click as MouseDown, Click, then DblClick, and the form
        // beneath hears none of it.
        QTest::mouseDClick(w, Qt::LeftButton, {}, onLabel);
        const QPoint onButton =
            form->clientArea()->mapTo(form->window(), QPoint(ui::toPixels(700), ui::toPixels(700)));
        QTest::mouseMove(w, onButton);
        QTest::mouseDClick(w, Qt::LeftButton, {}, onButton);
        // A button takes the second press as another click.
        QCOMPARE(heard, (QStringList{u"label down"_s, u"label click"_s, u"label dblclick"_s,
                                     u"button click"_s, u"button click"_s}));
    }

    // Each row names what keeps the first control in the tab order from taking focus, and the
    // captions expected as Space is pressed three times.
    void firstFocusFollowsTheTabOrderNotTheStacking_data() {
        QTest::addColumn<QString>("firstCannot");
        QTest::addColumn<QStringList>("pressedInTurn");
        // With Beneath able to take focus, it gets it first though Top covers it: beneath, then
        // other, then top.
        QTest::newRow("the covered button") << QString() << QStringList{u"beneath"_s, u"other"_s, u"top"_s};
        // When Beneath cannot take focus it is skipped, and Tab wraps from Top back to Other.
        QTest::newRow("it disabled") << u"disabled"_s << QStringList{u"other"_s, u"top"_s, u"other"_s};
        QTest::newRow("it hidden") << u"hidden"_s << QStringList{u"other"_s, u"top"_s, u"other"_s};
    }
    void firstFocusFollowsTheTabOrderNotTheStacking() {
        QFETCH(QString, firstCannot);
        QFETCH(QStringList, pressedInTurn);
        struct Covered : ui::Form {
            Covered() : Form(u"covered"_s, u"覆い"_s, {3000, 1500}) {
                // Top and Beneath share one rectangle, and the button added first lies on top.
                Top = addButton({120, 120, 1500, 600}, u"top"_s);
                Beneath = addButton({120, 120, 1500, 600}, u"beneath"_s);
                Other = addButton({1800, 120, 900, 600}, u"other"_s);
                // The tab order differs from the order of addition, so first focus follows this
                // list rather than the stacking.
                setTabOrder({Beneath, Other, Top});
            }
            ui::Button* Top;
            ui::Button* Beneath;
            ui::Button* Other;
        };
        auto& f = ui::forms().get<Covered>();
        f.Beneath->setEnabled(firstCannot != u"disabled"_s);
        f.Beneath->setVisible(firstCannot != u"hidden"_s);
        QStringList pressed;
        for (ui::Button* b : {f.Top, f.Beneath, f.Other})
            b->onClick = [&pressed, b] { pressed << b->caption(); };
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        // Declared first, the top button covers the other one.
        QCOMPARE(f.clientArea()->childAt(QPoint(ui::toPixels(300), ui::toPixels(300))), f.Top->widget());
        QWindow* w = f.window()->windowHandle();
        // The space bar presses the focused button, and Tab moves on in the tab order.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(w, Qt::Key_Space);
            QTest::keyClick(w, Qt::Key_Tab);
        }
        QCOMPARE(pressed, pressedInTurn);
        f.unload();
    }

    void emptyCaptionShowsAnEmptyTitle_data() {
        QTest::addColumn<bool>("fromDesign");
        QTest::newRow("designed empty") << true;
        QTest::newRow("emptied at run time") << false;
    }
    void emptyCaptionShowsAnEmptyTitle() {
        QFETCH(bool, fromDesign);
        struct Untitled : ui::Form {
            explicit Untitled(bool empty) : Form(u"untitled"_s, empty ? QString() : u"題"_s, {2000, 1000}) {}
        };
        Untitled f(fromDesign);
        if (!fromDesign)
            f.setCaption(QString());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        // The caption reads back empty both when designed empty and when emptied later.
        QCOMPARE(f.caption(), QString());
        // What the window system is given: nothing to read, and not the program's name, which Qt
        // would put in a title left empty.
        const QString shown = f.window()->windowHandle()->title();
        // The title handed to the window system is blank but not empty, so Qt does not fill in the
        // program's name.
        QVERIFY2(shown.trimmed().isEmpty(), qPrintable(shown));
        QVERIFY(!shown.isEmpty());
        f.setCaption(u"12"_s);
        QCOMPARE(f.caption(), u"12"_s);
        // A non-empty caption reaches the title unchanged.
        QCOMPARE(f.window()->windowHandle()->title(), u"12"_s);
        f.unload();
    }

    void onlyPopupMenusShowNoMenuBar() {
        struct PopupOnly : ui::Form {
            PopupOnly() : Form(u"popuponly"_s, u"ポップアップ"_s, {3000, 1000}) {
                // Adding the top-level menu with false keeps it hidden, making it a popup menu
                // only.
                Pop = addMenu(u"pro"_s, false);
                Item = Pop->addItem(u"項目"_s);
            }
            ui::Menu* Pop;
            ui::Menu* Item;
        };
        auto& f = ui::forms().get<PopupOnly>();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        // With no visible menu bar, the outer height is the fixed single frame's 375 twips over
        // 1000.
        QCOMPARE(f.height(), 1000 + 375);
        QCOMPARE(f.clientArea()->y(), 0);
        // The client area starts at the top and keeps its full 1000 twips, about 67 pixels.
        QCOMPARE(f.clientArea()->height(), ui::toPixels(1000));
        f.unload();
    }

    // A top-level menu made visible later brings the menu bar, over the same client area, and
    // takes it away again when hidden.
    void aMenuMadeVisibleLaterShowsTheMenuBar() {
        struct Later : ui::Form {
            Later() : Form(u"later"_s, u"後で"_s, {3000, 1000}, {.position = QPoint(1500, 1500)}) {
                // The hidden top-level menu still creates a menu bar, but keeps it off the screen.
                Hidden = addMenu(u"隠し(&H)"_s, false);
                Item = Hidden->addItem(u"項目"_s);
            }
            ui::Menu* Hidden;
            ui::Menu* Item;
        };
        auto& f = ui::forms().get<Later>();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        auto* bar = f.window()->findChild<QMenuBar*>();
        QVERIFY(bar && !bar->isVisible());
        QCOMPARE(f.height(), 1000 + 375);
        // The client area's place on screen, kept to check that the menu bar does not shift it.
        const QPoint client = f.clientArea()->mapToGlobal(QPoint(0, 0));
        int picked = 0;
        f.Item->onClick = [&] { ++picked; };

        f.Hidden->setVisible(true);
        gui::settle();
        QVERIFY(bar->isVisible());
        // The bar adds its height to the outer frame while the client height stays 1000 twips.
        QVERIFY(f.height() > 1000 + 375);
        QCOMPARE(f.scaleHeight(), 1000);
        QCOMPARE(f.clientArea()->size(), QSize(ui::toPixels(3000), ui::toPixels(1000)));
        // The client area keeps its place on screen, so the window grows above it to make room for
        // the bar.
        QCOMPARE(f.clientArea()->mapToGlobal(QPoint(0, 0)), client);
        QCOMPARE(f.clientArea()->y(), bar->height());
        // The menu is picked through the bar with real events, reaching Item's Click once.
        play::pickFromMenuBar(f, f.Hidden, f.Item);
        QCOMPARE(picked, 1);

        f.Hidden->setVisible(false);
        gui::settle();
        QVERIFY(!bar->isVisible());
        // Hiding the menu removes the bar and its height, and the client area is back at the top.
        QCOMPARE(f.height(), 1000 + 375);
        QCOMPARE(f.clientArea()->y(), 0);
        f.unload();
    }

    // A check box or an option button takes a click anywhere on its rectangle, beyond its tick and
    // its text too.
    void checkAndOptionButtonsTakeAClickAnywhereOnThem_data() {
        // Points are given in twips from the control's corner, past the tick and the text.
        QTest::addColumn<bool>("option");
        QTest::addColumn<QPoint>("twips"); // from the control's corner
        QTest::newRow("check box, beyond its text") << false << QPoint(1380, 120);
        // The control spans 1500 by 255 twips, 100 by 17 pixels, so its last pixel, 99 by 16,
        // starts at twips 1485 by 240.
        QTest::newRow("check box, its last pixel") << false << QPoint(1485, 240);
        QTest::newRow("check box, its first pixel") << false << QPoint(0, 0);
        QTest::newRow("option button, beyond its text") << true << QPoint(1380, 120);
        QTest::newRow("option button, its last pixel") << true << QPoint(1485, 240);
    }
    void checkAndOptionButtonsTakeAClickAnywhereOnThem() {
        QFETCH(bool, option);
        QFETCH(QPoint, twips);
        struct Boxes : ui::Form {
            Boxes() : Form(u"boxes"_s, u"箱"_s, {3000, 1500}, {.position = QPoint(1500, 1500)}) {
                Check1 = addCheck({120, 120, 1500, 255}, u"チェック"_s);
                // Option1 starts selected, so clicking Option2 must move the selection away from
                // it.
                Option1 = addOption({120, 600, 1500, 255}, u"一"_s, true);
                Option2 = addOption({120, 900, 1500, 255}, u"二"_s);
            }
            ui::CheckBox* Check1;
            ui::OptionButton* Option1;
            ui::OptionButton* Option2;
        };
        auto& f = ui::forms().get<Boxes>();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        int clicks = 0;
        // One counter serves both controls, since each row clicks only one of them.
        f.Check1->onClick = f.Option2->onClick = [&] { ++clicks; };
        ui::Control* target = option ? static_cast<ui::Control*>(f.Option2) : f.Check1;
        const QPoint at = play::at(target, twips.x(), twips.y());
        // Hit testing must find the target at that point before the click is sent.
        QCOMPARE(f.controlAt(at), target);
        play::clickAt(f, at);
        QCOMPARE(clicks, 1);
        if (option) {
            // Clicking an option button selects it and deselects the other one in the group.
            QVERIFY(f.Option2->value());
            QVERIFY(!f.Option1->value());
        } else {
            QCOMPARE(f.Check1->value(), 1);
        }
        f.unload();
    }

    void menuCheckMarksMoveOnlyByCode() {
        struct WithMenu : ui::Form {
            WithMenu() : Form(u"withmenu"_s, u"メニュー"_s, {3000, 1000}) {
                File = addMenu(u"ファイル(&F)"_s);
                Item = File->addItem(u"項目"_s);
                // The item starts checked, set from code before the form is shown.
                Item->setChecked(true);
                Hidden = addMenu(u"隠し"_s, false);
            }
            ui::Menu* File;
            ui::Menu* Item;
            ui::Menu* Hidden;
        };
        auto& f = ui::forms().get<WithMenu>();
        f.show();
        int clicks = 0;
        f.Item->onClick = [&] { ++clicks; };
        // Triggering the action as the menu would raises Click once.
        f.Item->action()->trigger();
        QCOMPARE(clicks, 1);
        // The check mark stays as code set it: the trigger did not clear it, either in the item or
        // in its action.
        QVERIFY(f.Item->checked());
        QVERIFY(f.Item->action()->isChecked());
        // The menu bar adds its height above the client area.
        QVERIFY(f.height() > 1000 + 375);
        QCOMPARE(f.scaleHeight(), 1000);
        // The second top-level menu was added hidden and stays so.
        QVERIFY(!f.Hidden->visible());
        f.unload();
    }
};

RUVO_TEST(FormsTest)
#include "FormsTest.moc"
