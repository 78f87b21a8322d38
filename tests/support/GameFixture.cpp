/*
 * Builds a fresh game for each test, takes it apart again afterwards, and drives the real widgets
 * through QTest. The constructor installs the fixture's manual clock and keeps the one it
 * replaced. It then clears the ended flag, the progress record and the current level and stage,
 * points the program directory at a temporary folder and writes data.dat there. The destructor
 * unloads every form and undoes those steps, restoring the clock last. startStage goes through
 * openMain and chooseLevel, so a stage opens by the same clicks a player would make.
 */
#include "GameFixture.h"

#include "core/ruvo.h"
#include "shell/MainForm.h"
#include "ui/form/Forms.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

// clock and m_dir are declared before m_previousClock, so both already exist when &clock is
// installed here and when m_dir's path is used below.
GameFixture::GameFixture(const QByteArray& dataFile) : m_previousClock(ui::setClock(&clock)) {
    ui::forms().resetEnded();
    ui::forms().onLastUnloaded = nullptr;
    ruvo::progress = {};
    ruvo::curLevel = 0;
    ruvo::curStage = 0;
    ruvo::setAppDir(m_dir.path());
    // A null array skips the write and leaves no data.dat, while an empty but non-null array
    // writes an empty file.
    if (!dataFile.isNull())
        writeData(dataFile);
}

GameFixture::~GameFixture() {
    // The test's hook may capture the test's own locals, so it is dropped before the unloading
    // below can raise boxes.
    desktop.onBox = nullptr;
    // Every question from here on is the test's tidying up, not the player's.
    for (int i = 0; i < 8; ++i)
        desktop.answers.enqueue(ui::Answer::No);
    ui::forms().unloadAll();
    gui::settle();
    if (ui::forms().ended()) {
        // Ending the program asked Qt to quit, and until the application loop has run once every
        // later event loop (a modal form, a pop-up menu) would return at once.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        // exec runs until the zero-delay timer calls exit(0), which uses up the pending quit
        // before the next test.
        QCoreApplication::exec();
    }
    ui::forms().resetEnded();
    ruvo::setAppDir(QString());
    ruvo::progress = {};
    ui::setClock(m_previousClock);
}

QByteArray GameFixture::freshRecord() {
    return recordWith(4, 0, {});
}

QByteArray GameFixture::recordWith(int levelCount, int clearCount, const QList<QPair<int, int>>& cleared) {
    // The record is a header line, then three lines for each of 26 cells, then levelCount and
    // clearCount, every line ending in CRLF. The cells are levels 1 to 5 with stages 1 to 5 each,
    // followed by level 6 stage 1. With cleared = {(1, 3)}, the third cell reads 1, True, 1 and
    // every other cell reads 0, False, 0.
    QByteArray out = "ruvo110\r\n";
    auto cell = [&](int level, int stage) {
        const bool done = cleared.contains(qMakePair(level, stage));
        out += done ? "1\r\nTrue\r\n1\r\n" : "0\r\nFalse\r\n0\r\n";
    };
    for (int level = 1; level <= 5; ++level)
        for (int stage = 1; stage <= 5; ++stage)
            cell(level, stage);
    cell(6, 1);
    out += QByteArray::number(levelCount) + "\r\n" + QByteArray::number(clearCount) + "\r\n";
    return out;
}

QString GameFixture::dataPath() const {
    return m_dir.filePath(u"data.dat"_s);
}

QByteArray GameFixture::readData() const {
    QFile f(dataPath());
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void GameFixture::writeData(const QByteArray& bytes) const {
    QFile f(dataPath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

shell::MainForm& GameFixture::openMain() {
    auto& main = ui::forms().get<shell::MainForm>();
    main.show();
    // Waiting for exposure lets the clicks that follow reach a mapped window; the wait's result is
    // not checked.
    if (main.window())
        (void)QTest::qWaitForWindowExposed(main.window());
    return main;
}

void GameFixture::chooseLevel(int level) {
    auto* main = ui::forms().find<shell::MainForm>();
    QVERIFY(main);
    // Levels count from 1 and list entries from 0, so level 1 is entry 0.
    gui::pickItem(main->Combo1, level - 1);
}

void GameFixture::startStage(int level, int button) {
    openMain();
    chooseLevel(level);
    auto* main = ui::forms().find<shell::MainForm>();
    // Buttons count from 1 as well: startStage(1, 3) clicks stageButtons()[2].
    gui::click(main->stageButtons()[button - 1]);
}

namespace gui {

void click(ui::Control* control, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    QVERIFY(control);
    if (control->windowed())
        return click(static_cast<ui::WindowedControl*>(control)->widget(), {}, button, mods);
    // A label or picture has no window of its own: the click goes to its form's window, over it.
    const ui::Form& form = control->form();
    QWindow* window = form.window()->windowHandle();
    QVERIFY(window);
    // The control's rectangle is converted to pixels and its centre mapped from the client area
    // into the form window's coordinates. The click therefore lands where the control is drawn.
    const QPoint at = form.clientArea()->mapTo(form.window(), ui::toPixels(control->rect()).center());
    // The pointer moves there before the click, so mouse-move handlers see it arrive first, as
    // with a real mouse.
    QTest::mouseMove(window, at);
    QTest::mouseClick(window, button, mods, at);
}

void click(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    QVERIFY(widget);
    // A null pos means the centre, so the point (0, 0) itself cannot be clicked through this
    // overload.
    if (pos.isNull())
        pos = widget->rect().center();
    QTest::mouseMove(widget, pos);
    QTest::mouseClick(widget, button, mods, pos);
}

void press(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    QTest::mousePress(widget, button, mods, pos);
}

void moveTo(QWidget* widget, QPoint pos) {
    QTest::mouseMove(widget, pos);
}

void pickItem(ui::ComboBox* combo, int index) {
    QVERIFY(combo);
    QComboBox* box = combo->combo();
    QVERIFY(index >= 0 && index < box->count());
    // The item is clicked in the opened pop-up rather than set by index, so the combo's own
    // selection handling runs. scrollTo first makes an entry far down a long list visible.
    box->showPopup();
    QAbstractItemView* view = box->view();
    QVERIFY(view && view->isVisible());
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    view->scrollTo(item);
    const QPoint at = view->visualRect(item).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    settle();
    QCOMPARE(box->currentIndex(), index);
}

void duringModal(const std::function<void()>& action, const std::function<void()>& inside) {
    // Waits for a modal window that was not there before: the one the action opens.
    QWidget* before = QApplication::activeModalWidget();
    bool ran = false;
    QPointer<QWidget> modal;
    // A check that failed inside, or an inside that left the window open, would otherwise keep
    // action() waiting for ever: the window is hidden, which ends its modal loop.
    QTimer leftOpen;
    leftOpen.setSingleShot(true);
    leftOpen.setInterval(leftOpenGraceMs);
    // This fires leftOpenGraceMs after inside() returns with the window still shown. Hiding the
    // window ends its modal loop so that action() can return, and QFAIL records the failure.
    QObject::connect(&leftOpen, &QTimer::timeout, [&] {
        if (!modal || !modal->isVisible())
            return;
        modal->hide();
        QFAIL("the modal window was left open");
    });
    QTimer poll;
    // A zero-interval timer fires each time the event loop is idle, including inside the modal
    // loop that action() starts. That is how inside() comes to run within it.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* opened = QApplication::activeModalWidget();
        if (!opened || opened == before)
            return;
        // The poll stops at the first new modal window, so inside() runs once.
        poll.stop();
        ran = true;
        modal = opened;
        inside();
        if (!modal || !modal->isVisible())
            return;
        // After a failed check the window is hidden at once; otherwise it gets the grace period to
        // close by itself.
        if (QTest::currentTestFailed())
            modal->hide();
        else
            leftOpen.start();
    });
    poll.start();
    action();
    // Both timers stop here so that neither fires in a later event loop of the same test.
    poll.stop();
    leftOpen.stop();
    QVERIFY2(ran, "no modal window opened");
}

QRect scrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
    // The option is filled from the bar's current orientation, range, value and steps. This way
    // the style places each part where it draws it at this moment.
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

QWidget* activeWindow() {
    // A modal widget takes precedence, since it holds the input while its loop runs.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void settle() {
    // Deferred deletes are sent explicitly because processEvents on its own may leave them queued.
    // The three rounds let events posted during one round run in the next.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace gui
