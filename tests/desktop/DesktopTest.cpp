// The game on a real X server under a real window manager (tests/desktop/with-wm starts both): the
// windows the game places, activates and minimises, as the manager leaves them. Each function is a
// row of the manager's table; the measured values are printed at the end.
#include "FinalPlay.h"
#include "GameFixture.h"
#include "KWin.h"
#include "Mutter.h"
#include "StagePlay.h"
#include "TestMain.h"
#include "XServer.h"

#include "shell/MainForm.h"
#include "shell/Presents.h"
#include "stages/advanced/s41.h"
#include "stages/advanced/s41a.h"
#include "stages/final/s61.h"
#include "stages/final/s61a.h"
#include "stages/final/s61d.h"
#include "stages/final/s61time.h"
#include "stages/intermediate/s23.h"
#include "stages/intermediate/s23a.h"
#include "stages/practice/s11.h"
#include "stages/practice/s14.h"
#include "ui/base/Geometry.h"
#include "ui/desktop/QtDesktop.h"
#include "ui/form/Forms.h"
#include "ui/form/ToolFrame.h"
#include "ui/form/WindowMenu.h"
#include "ui/platform/X11Window.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <csignal>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct Manager {
    QString name;
    // Whether the manager offers a window only the functions its hints allow (and draws its boxes
    // from them). openbox draws the boxes the hints ask for but offers every function; KWin ignores
    // the hints' minimise and maximise.
    bool functionsFromHints;
};

// What each manager was measured to do; the rows below check that it still does.
Manager manager() {
    const QString name = qEnvironmentVariable("RUVO_WM");
    return {name, name == u"xfwm4"_s || name == u"mutter"_s || name == u"gnome-wayland"_s};
}

bool waylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland"_s;
}

// In a Wayland session the player's hand is the compositor's own input; on X11 the X server's.
Hand* g_hand = nullptr;

xcb_window_t idOf(const ui::Form* form) {
    return form && form->window() ? xcb_window_t(form->window()->winId()) : 0;
}

// The screen's device pixels to a logical pixel (2 with Xft.dpi 192).
int ratio() {
    return int(qApp->devicePixelRatio());
}

// Where the game has put the form's client area, in the screen's device pixels.
QPoint designClient(const ui::Form& form) {
    return QPoint(ui::toPixels(form.left() + form.frameLeft()), ui::toPixels(form.top() + form.frameTop())) *
           ratio();
}

// Where the game has put the form's outer frame, in the screen's device pixels.
QRect designOuter(const ui::Form& form) {
    const QRect logical = ui::toPixels(ui::Rect{form.left(), form.top(), form.width(), form.height()});
    return {logical.topLeft() * ratio(), logical.size() * ratio()};
}

// The player's keyboard and pointer, through the X server (or the compositor, where it has a hand).
void xdotool(const QStringList& args) {
    if (g_hand) {
        QVERIFY2(g_hand->run(args), qPrintable(g_hand->error()));
        return;
    }
    QProcess p;
    p.start(u"xdotool"_s, args);
    QVERIFY2(p.waitForFinished(10000), "xdotool did not finish");
    QCOMPARE(p.exitCode(), 0);
}

// Hears the X events the game's connection receives, to know when it has caught up with the server.
class MarkSeen : public QAbstractNativeEventFilter {
public:
    MarkSeen(xcb_window_t window, xcb_atom_t marker) : m_window(window), m_marker(marker) {
        qApp->installNativeEventFilter(this);
    }
    ~MarkSeen() override { qApp->removeNativeEventFilter(this); }
    bool seen() const { return m_seen; }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if (type == "xcb_generic_event_t" && (e->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
            const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
            m_seen = m_seen || (p->window == m_window && p->atom == m_marker);
        }
        return false;
    }

private:
    xcb_window_t m_window;
    xcb_atom_t m_marker;
    bool m_seen = false;
};

// Whether the game has heard a press of a mouse button since it was made.
class PressHeard : public QObject {
public:
    PressHeard() { qApp->installEventFilter(this); }
    bool heard() const { return m_heard; }
    bool eventFilter(QObject*, QEvent* e) override {
        m_heard = m_heard || e->type() == QEvent::MouseButtonPress;
        return false;
    }

private:
    bool m_heard = false;
};

const char* yesNo(bool b) {
    return b ? "yes" : "no";
}

// _MOTIF_WM_HINTS bits.
constexpr quint32 kFunctionsSet = 1, kDecorationsSet = 2;
constexpr quint32 kMinimiseFunction = 8, kMaximiseFunction = 16;
constexpr quint32 kMinimiseBox = 32, kMaximiseBox = 64;

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;
    std::unique_ptr<XServer> x;
    Manager wm = manager();
    QStringList table;
    std::unique_ptr<Hand> hand;

    // Why the manager cannot answer, if it cannot: it exited, or no longer owns the screen.
    QString managerGone() {
        const qint64 pid = qEnvironmentVariable("RUVO_WM_PID").toLongLong();
        if (pid > 0 && ::kill(pid_t(pid), 0) != 0)
            return u"the window manager %1 is not running: it exited"_s.arg(wm.name);
        if (!x->managerRunning())
            return u"the window manager %1 does not own the screen"_s.arg(wm.name);
        return {};
    }

    // Waits (bounded) until the window is viewable and has not moved for a moment: the manager's
    // placement is done.
    QPoint settledPosition(const ui::Form* form) {
        const xcb_window_t id = idOf(form);
        QElapsedTimer total;
        total.start();
        QPoint last(INT_MIN, INT_MIN);
        QElapsedTimer still;
        still.start();
        while (total.elapsed() < 5000) {
            QTest::qWait(20); // the manager's time: the game's clock stands still meanwhile
            if (!x->viewable(id)) {
                still.restart();
                continue;
            }
            const QPoint now = x->clientPosition(id);
            if (now != last) {
                last = now;
                still.restart();
            } else if (still.elapsed() >= 800) {
                break;
            }
        }
        return last;
    }

    void note(const QString& window, QPoint wanted, QPoint reached, const QString& minimised, bool active,
              bool skipTaskbar) {
        table << u"| %1 | %2 | %3,%4 | %5,%6 | %7 | %8 | %9 |"_s.arg(wm.name, window)
                     .arg(wanted.x())
                     .arg(wanted.y())
                     .arg(reached.x())
                     .arg(reached.y())
                     .arg(minimised, QString::fromLatin1(yesNo(active)),
                          QString::fromLatin1(yesNo(skipTaskbar)));
    }

    // Neither minimise nor maximise box: the hints ask for none, and a manager that offers only
    // what the hints allow offers neither. Resizable only where the game lets the player size it.
    void verifyNoMinMaxBoxes(xcb_window_t id, bool sizable, bool afterMinimise = false) {
        const QList<quint32> hints = x->motifHints(id);
        QVERIFY(hints.size() >= 3);
        QVERIFY((hints[0] & kFunctionsSet) && (hints[0] & kDecorationsSet));
        QCOMPARE(hints[1] & (kMinimiseFunction | kMaximiseFunction), 0u);
        QCOMPARE(hints[2] & (kMinimiseBox | kMaximiseBox), 0u);
        // The manager publishes the actions once it manages the window, which may be after the
        // window already stands where the game put it: no list yet is no answer. Each try reads the
        // list once, and a failure shows the list that failed.
        QStringList actions;
        auto offers = [&](const QString& action) {
            actions = x->allowedActions(id);
            return actions.contains(action);
        };
        QTRY_VERIFY_WITH_TIMEOUT(!(actions = x->allowedActions(id)).isEmpty(), 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(offers(u"_NET_WM_ACTION_RESIZE"_s) == sizable,
                                  qPrintable(actions.join(u' ')), 5000);
        // xfwm4 publishes the actions a window allows as it maps it and leaves them so after its
        // hints change: after a minimise they still name the minimise the game lent the window.
        // mutter may publish the actions of a new window before it has read the hints the window
        // was mapped with, and corrects them soon after.
        if (wm.functionsFromHints && !(afterMinimise && wm.name == u"xfwm4"_s)) {
            QTRY_VERIFY2_WITH_TIMEOUT(!offers(u"_NET_WM_ACTION_MINIMIZE"_s), qPrintable(actions.join(u' ')),
                                      5000);
            QTRY_VERIFY2_WITH_TIMEOUT(!offers(u"_NET_WM_ACTION_MAXIMIZE_HORZ"_s),
                                      qPrintable(actions.join(u' ')), 5000);
        }
    }

    // A window the game frames and places: no manager's (so in no task bar or window switcher), and
    // exactly where the game put it.
    void verifyFramedByGame(const ui::Form& form) {
        const xcb_window_t id = idOf(&form);
        QVERIFY(form.gameFrame());
        QTRY_VERIFY_WITH_TIMEOUT(x->viewable(id), 5000);
        QVERIFY(x->overrideRedirect(id));
        QVERIFY(!x->stacking().contains(id));
        QTRY_COMPARE_WITH_TIMEOUT(QRect(x->clientPosition(id), x->clientSize(id)), designOuter(form), 5000);
    }

    // The window the game has made active, by Qt's account, with the keyboard the server gives it:
    // its own, or under KWin on Wayland lent through the game's window KWin holds active.
    bool focused(const ui::Form* form) {
        if (QApplication::activeWindow() != form->window())
            return false;
        const xcb_window_t focus = x->inputFocus();
        return focus == idOf(form) ||
               (wm.name == u"kde-wayland"_s && focus == x->activeWindow() && QWidget::find(focus));
    }

    // As the player sees it: the stage window has come up and the manager has made it active. (mutter
    // focuses a window it maps once the window has drawn itself, which may be after a quick hand.)
    void waitUntilTheStageIsUp(const ui::Form& stage) {
        verifyCentredFixedWindow(stage);
        QTRY_COMPARE_WITH_TIMEOUT(x->activeWindow(), idOf(&stage), 5000);
    }

    // 中級1 opened from the main window, up, with its bar at the value: the stage and its hidden window.
    std::pair<stages::s23*, stages::s23a*> intermediateOneWithTheBarAt(int value) {
        game->startStage(3, 1);
        auto* stage = ui::forms().find<stages::s23>();
        if (!stage)
            return {};
        waitUntilTheStageIsUp(*stage);
        if (QTest::currentTestFailed())
            return {};
        stage->HScroll1->setValue(value);
        return {stage, ui::forms().find<stages::s23a>()};
    }

    void noteFramed(const QString& window, const ui::Form& form) {
        const QRect outer(x->clientPosition(idOf(&form)), x->clientSize(idOf(&form)));
        table << u"| %1 | %2 | frame %3,%4 %5x%6 | frame %7,%8 %9x%10 | - | %11 | override-redirect |"_s
                     .arg(wm.name, window)
                     .arg(designOuter(form).x())
                     .arg(designOuter(form).y())
                     .arg(designOuter(form).width())
                     .arg(designOuter(form).height())
                     .arg(outer.x())
                     .arg(outer.y())
                     .arg(outer.width())
                     .arg(outer.height())
                     .arg(QString::fromLatin1(yesNo(focused(&form))));
    }

    // Clicks at a point of the screen as the player's hand does, and waits until the game answers.
    void clickAsAHand(QPoint at, const std::function<bool()>& answered) {
        // A hand comes to rest before it clicks, and an eye waits for a window to finish opening:
        // mutter animates a new window's opening, and a press on a window without the keyboard in
        // about its first quarter second finds no window in mutter's picture: mutter keeps it.
        xdotool({u"mousemove"_s, QString::number(at.x()), QString::number(at.y())});
        QTest::qWait(400);
        xdotool({u"click"_s, u"1"_s});
        QTRY_VERIFY_WITH_TIMEOUT(answered(), 5000);
    }

    void clickForTheClearBox(QPoint at) {
        const qsizetype before = game->desktop.boxes.size();
        clickAsAHand(at, [&] { return game->desktop.boxes.size() > before; });
    }

    // The screen's device pixel at the middle of the control, as the pointer reaches it.
    QPoint centreOnScreen(const ui::Control* control) {
        return (control->form().clientArea()->mapToGlobal(play::centre(control))) * ratio();
    }

    // A centred fixed window: where the game put it, not resizable, no minimise or maximise box.
    // Qt puts the window in place before the manager maps it, and the manager may pass it through
    // another place on the way (a manager may show it at 0,0 for a moment): the mapped window counts.
    void verifyCentredFixedWindow(const ui::Form& form) {
        const xcb_window_t id = idOf(&form);
        QTRY_VERIFY2_WITH_TIMEOUT(
            x->viewable(id) && x->clientPosition(id) == designClient(form),
            qPrintable(u"at %1,%2"_s.arg(x->clientPosition(id).x()).arg(x->clientPosition(id).y())), 5000);
        verifyNoMinMaxBoxes(id, false);
    }

    bool activeIs(const ui::Form* form) { return x->activeWindow() == idOf(form); }

    // 上級1 opened from the main window with its hidden window lowered into view by the bar.
    std::pair<stages::s41*, stages::s41a*> advancedOneWithItsWindowLowered() {
        game->startStage(4, 1);
        auto* stage = ui::forms().find<stages::s41>();
        auto* top = ui::forms().find<stages::s41a>();
        if (!stage || !top)
            return {};
        stage->VScroll1->setValue(3000);
        verifyFramedByGame(*top);
        return {stage, top};
    }

    // 上級1 opened as the player opens it: the main window up and active, its button clicked by hand.
    std::pair<stages::s41*, stages::s41a*> advancedOneOpenedByHand() {
        shell::MainForm& main = game->openMain();
        if (!QTest::qWaitFor([&] { return x->viewable(idOf(&main)) && focused(&main); }, 5000)) {
            QTest::qFail("the main window did not come up with the keyboard", __FILE__, __LINE__);
            return {};
        }
        game->chooseLevel(4);
        const QWidget* button = main.stageButtons()[0]->widget();
        clickAsAHand(button->mapToGlobal(button->rect().center()) * ratio(),
                     [&] { return ui::forms().find<stages::s41a>() != nullptr; });
        return {ui::forms().find<stages::s41>(), ui::forms().find<stages::s41a>()};
    }

    // The player's Enter goes to the window that has the keyboard, the hidden one: its button shows
    // the icon, which clears the stage.
    void clearAdvancedOneByEnter(stages::s41& stage, const stages::s41a& top) {
        QTRY_VERIFY_WITH_TIMEOUT(focused(&top), 5000);
        xdotool({u"key"_s, u"Return"_s});
        QTRY_VERIFY_WITH_TIMEOUT(stage.Image2->visible(), 5000);
        play::verifyFirstClear(*game, stage, 4, 1, u"特に言うことはないが、とにかくがんばれ!!"_s,
                               [&] { clickForTheClearBox(centreOnScreen(stage.Image2)); });
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
        x = std::make_unique<XServer>();
        QVERIFY2(x->connected(), "no X server");
        qInfo("window manager: %s (%s)", qPrintable(wm.name), qPrintable(x->managerName()));
        if (wm.name == u"gnome-wayland"_s)
            hand = std::make_unique<MutterInput>();
        else if (wm.name == u"kde-wayland"_s)
            hand = std::make_unique<KWinInput>();
        if (hand) {
            QVERIFY2(hand->connected(), qPrintable(hand->error()));
            g_hand = hand.get();
        }
    }
    void init() {
        const QString gone = managerGone();
        QVERIFY2(gone.isEmpty(), qPrintable(gone));
        game = std::make_unique<GameFixture>();
    }
    void cleanup() {
        // A manager that died during the row fails the row with that, whatever else failed.
        const QString gone = managerGone();
        game.reset();
        QVERIFY2(gone.isEmpty(), qPrintable(gone));
        // Every window of the row is gone before the next row starts.
        auto shown = [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::count_if(windows.begin(), windows.end(),
                                 [](const QWidget* w) { return w->isVisible(); });
        };
        QTRY_COMPARE_WITH_TIMEOUT(shown(), 0, 5000);
    }
    void cleanupTestCase() {
        qInfo("| manager | window | wanted | reached | minimised | active | skip taskbar |");
        for (const QString& row : table)
            qInfo("%s", qPrintable(row));
        g_hand = nullptr;
        hand.reset();
    }

    // In a Wayland session the game, started as the player starts it (nothing forcing its
    // platform), runs on X11: its windows are Xwayland's, where the stages can place them.
    void theGameStartsOnX11InAWaylandSession() {
        if (!waylandSession())
            QSKIP("a Wayland session's row");
        QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
        QVERIFY(!session.value(u"WAYLAND_DISPLAY"_s).isEmpty());
        session.remove(u"QT_QPA_PLATFORM"_s);
        // Its own folder, where it keeps its record.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString program = folder.filePath(u"ruvo"_s);
        QVERIFY(QFile::copy(QStringLiteral(RUVO_PROGRAM), program));
        QProcess player;
        player.setProcessEnvironment(session);
        player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player.start(program, {});
        QVERIFY(player.waitForStarted(10000));
        const auto quit = qScopeGuard([&] {
            player.kill();
            player.waitForFinished(10000);
        });
        // Its first window (the splash, which soon gives way to the main window) is an X window.
        // The first window found is kept: the splash may be gone and the main window not yet up when
        // the condition is read again.
        xcb_window_t shown = 0;
        const auto shownOrEnded = [&] {
            if (!shown)
                shown = x->windowOfProcess(player.processId());
            return shown != 0 || player.state() != QProcess::Running;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(shownOrEnded(), "the game showed no window", 20000);
        QVERIFY2(shown != 0, "the game ended before it showed a window");
    }

    // The player was in another program, comes back to the game from the task bar and opens 上級1:
    // the hidden window has the keyboard, and Enter clears.
    void advancedOneOpensActiveAfterAnotherProgram() {
        shell::MainForm& main = game->openMain();
        QTRY_VERIFY_WITH_TIMEOUT(x->viewable(idOf(&main)) && activeIs(&main), 5000);
        XServer other;
        QVERIFY(other.connected());
        const xcb_window_t editor = other.openOtherProgramWindow(QRect(40, 40, 500, 400));
        QTRY_VERIFY_WITH_TIMEOUT(x->viewable(editor), 5000);
        other.activateFromTaskBar(editor);
        QTRY_VERIFY_WITH_TIMEOUT(x->activeWindow() == editor && x->inputFocus() == editor, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeWindow(), 5000);

        x->activateFromTaskBar(idOf(&main));
        QTRY_VERIFY_WITH_TIMEOUT(focused(&main), 5000);
        // The hand goes to the stage button once the main window is seen above the other program's.
        QTRY_VERIFY_WITH_TIMEOUT(x->stackedAbove(idOf(&main), editor), 5000);
        game->chooseLevel(4);
        const QWidget* button = main.stageButtons()[0]->widget();
        clickAsAHand(button->mapToGlobal(button->rect().center()) * ratio(),
                     [&] { return ui::forms().find<stages::s41a>() != nullptr; });
        auto* stage = ui::forms().find<stages::s41>();
        auto* top = ui::forms().find<stages::s41a>();
        QVERIFY(stage && top);
        verifyFramedByGame(*top);
        QTRY_VERIFY_WITH_TIMEOUT(focused(top), 5000);
        noteFramed(u"s41a, opened after another program"_s, *top);
        clearAdvancedOneByEnter(*stage, *top);
    }

    // Two monitors, the primary right of or below the other (mutter lays them out): the windows the
    // game centres are on the primary, and the hidden windows off every monitor, but for the
    // sliver of 中級1's frame at the bar's end.
    void twoMonitors_data() {
        QTest::addColumn<QPoint>("second");
        QTest::newRow("primary right of the second") << QPoint(-1, 0);
        QTest::newRow("second above the primary") << QPoint(0, -1);
    }
    void twoMonitors() {
        QFETCH(QPoint, second);
        if (wm.name != u"gnome-wayland"_s || qEnvironmentVariable("RUVO_MONITORS").split(u' ').size() != 2)
            QSKIP("a row of GNOME on Wayland with two monitors");
        QString error;
        const QList<mutter::Monitor> monitors = mutter::monitors(&error);
        QVERIFY2(monitors.size() == 2, qPrintable(error));
        // The second's far edge meets the primary's near one; the desktop's corner is at 0,0.
        const QSize p = monitors[0].size, s = monitors[1].size;
        const QRect primary(QPoint(second.x() < 0 ? s.width() : 0, second.y() < 0 ? s.height() : 0), p);
        const QRect other(QPoint(0, 0), s);
        QVERIFY2(mutter::arrange(monitors, {primary.topLeft(), other.topLeft()}, &error), qPrintable(error));
        auto laidOut = [&] {
            const QList<QScreen*> screens = QGuiApplication::screens();
            return screens.size() == 2 && QGuiApplication::primaryScreen()->geometry() == primary &&
                   std::any_of(screens.begin(), screens.end(),
                               [&](const QScreen* screen) { return screen->geometry() == other; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(laidOut(), 10000);
        auto onAMonitor = [](const QRect& rect) {
            const QList<QScreen*> screens = QGuiApplication::screens();
            return std::any_of(screens.begin(), screens.end(),
                               [&](const QScreen* screen) { return screen->geometry().intersects(rect); });
        };

        shell::MainForm& main = game->openMain();
        QTRY_VERIFY_WITH_TIMEOUT(x->viewable(idOf(&main)), 5000);
        // Where the game put its window (the menu bar is the window's too).
        QCOMPARE(settledPosition(&main), main.window()->geometry().topLeft() * ratio());
        QVERIFY(std::abs(designOuter(main).center().x() - primary.center().x()) <= 1);
        QVERIFY(std::abs(designOuter(main).center().y() - primary.center().y()) <= 1);
        main.window()->hide();

        const auto [stage, left] = intermediateOneWithTheBarAt(-2550);
        QVERIFY(stage && left);
        QVERIFY(primary.contains(designOuter(*stage)));
        for (int value : {-2550, -2000, -1565}) { // to a pixel short of the end
            stage->HScroll1->setValue(value);
            verifyFramedByGame(*left);
            QVERIFY2(!onAMonitor(designOuter(*left)), qPrintable(u"bar at %1"_s.arg(value)));
        }
        stage->HScroll1->setValue(-1550);
        verifyFramedByGame(*left);
        const QRect sliver = designOuter(*left).adjusted(designOuter(*left).width() - 1, 0, 0, 0);
        QVERIFY(onAMonitor(sliver));
        noteFramed(u"s23a, bar at -1550, %1"_s.arg(QString::fromLatin1(QTest::currentDataTag())), *left);
        stage->window()->close();

        game->startStage(4, 1);
        auto* top = ui::forms().find<stages::s41a>();
        QVERIFY(top);
        verifyFramedByGame(*top);
        QVERIFY(!onAMonitor(designOuter(*top)));
        noteFramed(u"s41a, opened, %1"_s.arg(QString::fromLatin1(QTest::currentDataTag())), *top);
    }

    // 上級1: s41a opens wholly above the screen, framed by the game, and has the keyboard; Enter
    // presses its button, which shows the icon that clears the stage. The bar lowers it into view
    // and the snowman sends it back, each exactly.
    void advancedOneHidesItsWindowAboveAndClearsByEnter() {
        game->startStage(4, 1);
        auto* stage = ui::forms().find<stages::s41>();
        auto* top = ui::forms().find<stages::s41a>();
        QVERIFY(stage && top);
        verifyCentredFixedWindow(*stage);
        verifyFramedByGame(*top);
        QVERIFY(designOuter(*top).bottom() < 0);
        QTRY_VERIFY_WITH_TIMEOUT(focused(top), 5000);
        noteFramed(u"s41a, opened"_s, *top);

        stage->VScroll1->setValue(3000);
        verifyFramedByGame(*top);
        QVERIFY(designOuter(*top).top() > 0);
        noteFramed(u"s41a, bar at 3000"_s, *top);
        play::clickOn(stage->Image1);
        QCOMPARE(stage->VScroll1->value(), 0);
        verifyFramedByGame(*top);
        QVERIFY(designOuter(*top).bottom() < 0);
        noteFramed(u"s41a, snowman"_s, *top);

        clearAdvancedOneByEnter(*stage, *top);
    }

    // 上級1 by the bar: lowered into view, the pointer on its bare surface hides it; on its button
    // it shows the icon.
    void advancedOneByTheBar_data() {
        QTest::addColumn<bool>("overTheBareSurface");
        QTest::newRow("the pointer on its bare surface") << true;
        QTest::newRow("the pointer straight onto the button") << false;
    }
    void advancedOneByTheBar() {
        QFETCH(bool, overTheBareSurface);
        game->startStage(4, 1);
        auto* stage = ui::forms().find<stages::s41>();
        auto* top = ui::forms().find<stages::s41a>();
        QVERIFY(stage && top);
        verifyFramedByGame(*top);
        stage->VScroll1->setValue(3000);
        verifyFramedByGame(*top);
        if (overTheBareSurface) {
            const QPoint bare = top->clientArea()->mapToGlobal(play::atTwips(90, 700)) * ratio();
            xdotool({u"mousemove"_s, QString::number(bare.x()), QString::number(bare.y())});
            QTRY_VERIFY_WITH_TIMEOUT(!top->isVisible() && !x->viewable(idOf(top)), 5000);
            QVERIFY(!stage->Image2->visible());
            return;
        }
        // From the bar, the pointer reaches the button over the label, never over the bare surface.
        const QPoint label = top->clientArea()->mapToGlobal(play::centre(top->Label1)) * ratio();
        const QPoint button = centreOnScreen(top->Command1);
        xdotool({u"mousemove"_s, QString::number(label.x()), QString::number(label.y())});
        xdotool(
            {u"mousemove"_s, QString::number(button.x()), QString::number(button.y()), u"click"_s, u"1"_s});
        QTRY_VERIFY_WITH_TIMEOUT(stage->Image2->visible(), 5000);
        QVERIFY(top->isVisible());
    }

    // 中級1: s23a opens wholly left of the screen, framed by the game; each Change of the bar moves it
    // exactly and gives it the keyboard. At the bar's end only its frame's right edge is on the screen.
    void intermediateOneHidesItsWindowLeft() {
        game->startStage(3, 1);
        auto* stage = ui::forms().find<stages::s23>();
        auto* left = ui::forms().find<stages::s23a>();
        QVERIFY(stage && left);
        verifyCentredFixedWindow(*stage);
        verifyFramedByGame(*left);
        QVERIFY(designOuter(*left).right() < 0);
        noteFramed(u"s23a, opened"_s, *left);
        for (int value : {-1550, -2000}) {
            stage->HScroll1->setValue(value);
            QCOMPARE(left->left(), value);
            verifyFramedByGame(*left);
            QTRY_VERIFY_WITH_TIMEOUT(focused(left), 5000);
            noteFramed(u"s23a, bar at %1"_s.arg(value), *left);
        }
        stage->HScroll1->setValue(-1550);
        verifyFramedByGame(*left);
        // One logical pixel of frame, the sliver, and the client area wholly off.
        QCOMPARE(designOuter(*left).right(), ratio() - 1);
        QVERIFY(designClient(*left).x() + left->clientArea()->width() * ratio() <= 0);
    }

    // Clicking the stage window takes the keyboard back from the hidden one, at once, and keeps it.
    void clickingTheStageTakesTheKeyboardBack() {
        const auto [stage, left] = intermediateOneWithTheBarAt(-2000);
        QVERIFY(stage && left);
        QTRY_VERIFY_WITH_TIMEOUT(focused(left), 5000);
        PressHeard press;
        clickAsAHand(stage->clientArea()->mapToGlobal(QPoint(4, 4)) * ratio(),
                     [&] { return focused(stage) && press.heard(); });
        // The press ended the moment the hidden window holds the keyboard against a late manager:
        // past that moment, and once the game has read all the server sent, the stage keeps it.
        game->clock.advance(2000);
        {
            MarkSeen marker(idOf(stage), x->mark(idOf(stage)));
            QTRY_VERIFY_WITH_TIMEOUT(marker.seen(), 5000);
        }
        QVERIFY(focused(stage));
    }

    // 中級1 by the mouse: the sliver of frame at the bar's end widens the window, its caption then
    // drags it into view, and the icon clears the stage.
    void intermediateOneByTheMouse() {
        const auto [stage, left] = intermediateOneWithTheBarAt(-1550);
        QVERIFY(stage && left);
        verifyFramedByGame(*left);
        const int y = designOuter(*left).center().y();
        // A hand comes to rest before it presses (mutter animates the window the bar has just shown).
        xdotool({u"mousemove"_s, u"0"_s, QString::number(y)});
        QTest::qWait(400);
        xdotool({u"mousedown"_s, u"1"_s});
        for (int x = 40; x <= 200; x += 40)
            xdotool({u"mousemove"_s, QString::number(x * ratio()), QString::number(y)});
        xdotool({u"mouseup"_s, u"1"_s});
        QTRY_COMPARE_WITH_TIMEOUT(left->window()->geometry().right(), 200, 5000);
        verifyFramedByGame(*left);
        // The caption, now on the screen, drags the window in.
        const QPoint caption(100 * ratio(), designOuter(*left).top() + 10 * ratio());
        xdotool({u"mousemove"_s, QString::number(caption.x()), QString::number(caption.y())});
        QTest::qWait(400);
        xdotool({u"mousedown"_s, u"1"_s});
        for (int dx = 50; dx <= 250; dx += 50)
            xdotool(
                {u"mousemove"_s, QString::number(caption.x() + dx * ratio()), QString::number(caption.y())});
        xdotool({u"mouseup"_s, u"1"_s});
        QTRY_VERIFY_WITH_TIMEOUT(designClient(*left).x() > 0, 5000);
        verifyFramedByGame(*left);
        noteFramed(u"s23a, by the mouse"_s, *left);
        play::verifyFirstClear(*game, *stage, 3, 1, u"がんばれよ！！"_s,
                               [&] { clickForTheClearBox(centreOnScreen(left->Image1)); });
    }

    // 中級1 by the keyboard: the window menu of the active hidden window, 移動, the arrows, Enter.
    void intermediateOneByTheKeyboard_data() {
        QTest::addColumn<QString>("opener");
        QTest::newRow("Shift+F10") << u"shift+F10"_s;
        QTest::newRow("menu key") << u"Menu"_s;
    }
    void intermediateOneByTheKeyboard() {
        QFETCH(QString, opener);
        const auto [stage, left] = intermediateOneWithTheBarAt(-2000);
        QVERIFY(stage && left);
        verifyFramedByGame(*left);
        QTRY_VERIFY_WITH_TIMEOUT(focused(left), 5000);
        xdotool({u"key"_s, opener});
        QMenu* menu = left->gameFrame()->windowMenu().menu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 5000);
        xdotool({u"key"_s, u"m"_s});
        QTRY_VERIFY_WITH_TIMEOUT(left->gameFrame()->windowMenu().tracking(), 5000);
        // Far enough right that the icon is in view: the window's width and a little more.
        const int presses = (-designOuter(*left).x() / ratio() + 40) / ui::WindowMenu::kStep + 1;
        QStringList keys{u"key"_s, u"--delay"_s, u"20"_s};
        for (int i = 0; i < presses; ++i)
            keys << u"Right"_s;
        keys << u"Return"_s;
        xdotool(keys);
        QTRY_VERIFY_WITH_TIMEOUT(!left->gameFrame()->windowMenu().tracking(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(designClient(*left).x() > 0, 5000);
        verifyFramedByGame(*left);
        noteFramed(u"s23a, by the keyboard (%1)"_s.arg(opener), *left);
        play::verifyFirstClear(*game, *stage, 3, 1, u"がんばれよ！！"_s,
                               [&] { clickForTheClearBox(centreOnScreen(left->Image1)); });
    }

    // A good neighbour: the hidden window stands above its stage while the game is in front, and
    // beneath another program's window once that program has the keyboard.
    void theHiddenWindowGivesWayToAnotherProgram() {
        const auto [stage, top] = advancedOneWithItsWindowLowered();
        QVERIFY(stage && top);
        QTRY_VERIFY_WITH_TIMEOUT(x->viewable(idOf(stage)), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(x->stackedAbove(idOf(top), idOf(stage)), 5000);

        XServer other;
        QVERIFY(other.connected());
        const xcb_window_t editor =
            other.openOtherProgramWindow(designOuter(*top).adjusted(-20, -20, 20, 20));
        QTRY_VERIFY_WITH_TIMEOUT(x->viewable(editor), 5000);
        other.activateFromTaskBar(editor);
        QTRY_COMPARE_WITH_TIMEOUT(x->activeWindow(), editor, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!x->viewable(idOf(top)) || x->stackedAbove(editor, idOf(top)), 5000);

        // The player comes back to the game: above its stage again.
        x->activateFromTaskBar(idOf(stage));
        QTRY_VERIFY_WITH_TIMEOUT(x->viewable(idOf(top)) && x->stackedAbove(idOf(top), idOf(stage)) &&
                                     x->stackedAbove(idOf(top), editor),
                                 5000);
        QVERIFY(top->isVisible());
    }

    // The main window hides while a stage is open and comes back where it was, every time.
    void theMainWindowComesBackWhereItWas() {
        shell::MainForm& main = game->openMain();
        const QPoint before = settledPosition(&main);
        for (int round = 0; round < 2; ++round) {
            game->startStage(1, 1);
            auto* stage = ui::forms().find<stages::s11>();
            QVERIFY(stage);
            QTRY_VERIFY_WITH_TIMEOUT(x->viewable(idOf(stage)) && !x->viewable(idOf(&main)), 5000);
            stage->window()->close();
            QCOMPARE(settledPosition(&main), before);
        }
    }

    // 練習4: 最小化 minimises the window (it has no minimise box) and restores it at once.
    // The click may also come before the game has sent the activation it asked for as it showed the
    // window (a busy machine, a quick hand): sent after the minimise, it would undo it.
    void practiceFourMinimisesAndRestoresItself_data() {
        QTest::addColumn<bool>("activationOnItsWay");
        QTest::newRow("after the activation") << false;
        QTest::newRow("activation on its way") << true;
    }
    void practiceFourMinimisesAndRestoresItself() {
        QFETCH(bool, activationOnItsWay);
        game->startStage(1, 4);
        auto* stage = ui::forms().find<stages::s14>();
        QVERIFY(stage);
        verifyCentredFixedWindow(*stage);
        const xcb_window_t id = idOf(stage);
        QTRY_VERIFY_WITH_TIMEOUT(activeIs(stage), 5000);
        x->watch(id);
        if (activationOnItsWay) {
            // The game asks itself only while it has the keyboard. The handler runs at once: nothing
            // is read from the server between the two.
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), stage->window(), 5000);
            ui::x11::activate(stage->window());
            stage->Command1->onClick();
        } else {
            play::clickOn(stage->Command1);
        }
        QCOMPARE(stage->caption(), u"5816"_s);
        // The manager takes the window down (it unmaps it, or writes WM_STATE iconic and normal)...
        QTRY_VERIFY_WITH_TIMEOUT(x->unmapsSeen(id) > 0 || x->wmStateWrites(id) >= 2, 5000);
        // ...and it ends up restored and active, with its hints as before: no minimise box.
        QTRY_VERIFY_WITH_TIMEOUT(x->wmState(id) == 1 && x->viewable(id), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(stage->windowState(), ui::WindowState::Normal, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(activeIs(stage), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(x->motifHints(id).value(1) & kMinimiseFunction, 0u, 5000);
        QCOMPARE(settledPosition(stage), designClient(*stage));
        note(activationOnItsWay ? u"s14, 最小化 while activated"_s : u"s14, 最小化"_s, designClient(*stage),
             x->clientPosition(id), u"yes, restored at once"_s, activeIs(stage),
             x->netWmState(id).contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s));
        for (int digit : {5, 8, 1, 6})
            play::clickOn(stage->Command3[digit]);
        QVERIFY(stage->Image1->visible());
    }

    // A box stands over the window that opened it.
    void aBoxStandsOverItsWindow() {
        game->startStage(1, 4);
        auto* stage = ui::forms().find<stages::s14>();
        QVERIFY(stage);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == stage->window(), 5000);
        ui::QtDesktop real;
        ui::Desktop* scripted = ui::setDesktop(&real);
        gui::duringModal([&] { play::clickOn(stage->Command2); },
                         [&] {
                             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                             QVERIFY(box);
                             const xcb_window_t boxId = xcb_window_t(box->winId());
                             QTRY_VERIFY_WITH_TIMEOUT(x->viewable(boxId), 5000);
                             settledPosition(stage);
                             const QList<xcb_window_t> order = x->stacking();
                             QVERIFY(order.indexOf(boxId) > order.indexOf(idOf(stage)));
                             QVERIFY(x->frameRect(idOf(stage)).contains(x->frameRect(boxId).center()));
                             QTRY_VERIFY_WITH_TIMEOUT(x->activeWindow() == boxId, 5000);
                             box->buttons().first()->click();
                         });
        ui::setDesktop(scripted);
    }

    // A box the hidden window opens stands over it, as over any window, and the window is back above
    // its stage once the box is gone.
    void aBoxStandsOverTheHiddenWindow() {
        const auto [stage, left] = intermediateOneWithTheBarAt(-2000);
        QVERIFY(stage && left);
        left->move(ui::toTwips(300), ui::toTwips(300), left->width(), left->height());
        QTRY_VERIFY_WITH_TIMEOUT(focused(left) && x->viewable(idOf(left)), 5000);
        ui::QtDesktop real;
        ui::Desktop* scripted = ui::setDesktop(&real);
        gui::duringModal([&] { ui::desktop().msgBox(u"箱"_s, u"箱"_s, ui::MsgStyle::Info); },
                         [&] {
                             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                             QVERIFY(box);
                             const xcb_window_t boxId = xcb_window_t(box->winId());
                             QTRY_VERIFY_WITH_TIMEOUT(x->viewable(boxId) && x->activeWindow() == boxId, 5000);
                             QTRY_VERIFY_WITH_TIMEOUT(
                                 !x->viewable(idOf(left)) || x->stackedAbove(boxId, idOf(left)), 5000);
                             box->buttons().first()->click();
                         });
        ui::setDesktop(scripted);
        QTRY_VERIFY_WITH_TIMEOUT(x->viewable(idOf(left)) && x->stackedAbove(idOf(left), idOf(stage)), 5000);
    }

    // The boxes the main window's Load opens on a first start (a folder left at the save's temporary
    // name, the welcome, the save that cannot be made) each stand in front of every window of the
    // game with the keyboard, so that Enter from the player's keyboard answers each; the main window
    // shows after them. Its Load runs before it is shown at all, so no box of it can be behind it.
    void theBoxesOfTheMainWindowsLoadHaveTheKeyboard() {
        game.reset();
        game = std::make_unique<GameFixture>("ruvo110start\r\n");
        QDir programDir(game->dataPath());
        QVERIFY(programDir.cdUp() && programDir.mkdir(u".data.dat.saving"_s));
        auto& splash = ui::forms().get<shell::PRESENTS>();
        splash.show();
        QTRY_VERIFY_WITH_TIMEOUT(x->viewable(idOf(&splash)), 5000);
        ui::QtDesktop real;
        ui::Desktop* scripted = ui::setDesktop(&real);
        QStringList answered; // each box's title, once Enter has closed it
        QStringList faults;
        QPointer<QMessageBox> current;
        QString currentTitle;
        bool pressed = false; // Enter sent to the current box
        QElapsedTimer since;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != current) {
                if (pressed)
                    answered << currentTitle;
                current = box;
                currentTitle = box ? box->windowTitle() : QString();
                pressed = false;
                since.start();
            }
            if (!box)
                return;
            const xcb_window_t id = xcb_window_t(box->winId());
            QStringList below; // shown windows of the game the box does not stand above
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w != box && w->isVisible() && x->viewable(xcb_window_t(w->winId())) &&
                    !x->stackedAbove(id, xcb_window_t(w->winId())))
                    below << w->windowTitle();
            }
            const bool inFront =
                x->viewable(id) && below.isEmpty() && x->activeWindow() == id && x->inputFocus() == id;
            if (since.elapsed() > 5000) {
                faults << u"%1: %2"_s.arg(box->windowTitle(), pressed
                                                                  ? u"Enter did not reach it"_s
                                                                  : u"not in front with the keyboard "
                                                                    "(under: %1)"_s.arg(below.join(u", ")));
                box->buttons().first()->click();
            } else if (inFront && !pressed) {
                pressed = true;
                since.restart();
                QProcess::execute(u"xdotool"_s, {u"key"_s, u"Return"_s});
            }
        });
        watch.start(20);
        splash.unload(); // as a click on the splash: the main window loads and shows
        watch.stop();
        if (pressed)
            answered << currentTitle;
        ui::setDesktop(scripted);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QCOMPARE(answered, (QStringList{u"ファイルエラー"_s, u"ウエルカム!!"_s, u"ファイルエラー"_s}));
        auto* main = ui::forms().find<shell::MainForm>();
        QVERIFY(main);
        QTRY_VERIFY_WITH_TIMEOUT(activeIs(main), 5000);
    }

    // Of the windows a handler shows, the last shown gets the keyboard, however late the manager
    // comes to them: here it is held still while the final's スタート shows the countdown and area R.
    void theLastWindowShownGetsTheKeyboardFromALateManager() {
        game.reset();
        game = std::make_unique<GameFixture>(finalplay::recordBeforeTheFinal());
        game->startStage(6, 1);
        auto* hub = ui::forms().find<stages::s61>();
        QVERIFY(hub);
        QTRY_VERIFY_WITH_TIMEOUT(activeIs(hub), 5000);
        const pid_t manager = pid_t(qEnvironmentVariable("RUVO_WM_PID").toLongLong());
        QVERIFY(manager > 0);
        {
            QCOMPARE(::kill(manager, SIGSTOP), 0);
            const std::unique_ptr<const pid_t, void (*)(const pid_t*)> resume(
                &manager, [](const pid_t* pid) { ::kill(*pid, SIGCONT); });
            play::clickOn(hub->Command1);
            QTest::qWait(300);
        }
        auto* r = ui::forms().find<stages::s61a>();
        QVERIFY(r && finalplay::countdown());
        QTRY_VERIFY_WITH_TIMEOUT(activeIs(r), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), r->window(), 5000);
    }

    // The final's area O: a failure minimises the window; the player restores it from the task bar.
    void areaOFailureMinimisesTheWindowUntilRestored() {
        game.reset();
        game = std::make_unique<GameFixture>(finalplay::recordBeforeTheFinal());
        finalplay::playUpTo(*game, u"O"_s);
        auto* o = ui::forms().find<stages::s61d>();
        QVERIFY(o);
        const xcb_window_t id = idOf(o);
        QTRY_VERIFY_WITH_TIMEOUT(x->viewable(id), 5000);
        // Into the start box, then out onto the black.
        play::walk(*o, play::atTwips({{480, 270}, {1000, 270}}));
        QCOMPARE(o->caption(), u"スタートからやり直し"_s);
        QTRY_VERIFY_WITH_TIMEOUT(x->wmState(id) == 3, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(o->windowState(), ui::WindowState::Minimized, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(x->netWmState(id).contains(u"_NET_WM_STATE_HIDDEN"_s), 5000);
        const bool minimised = x->wmState(id) == 3;
        // The game takes in the manager's answer before the player can reach the task bar: a restore
        // sent sooner would reach Qt with the window already back and leave it thinking it minimised.
        {
            MarkSeen marker(id, x->mark(id));
            QTRY_VERIFY_WITH_TIMEOUT(marker.seen(), 5000);
        }

        x->activateFromTaskBar(id);
        QTRY_VERIFY_WITH_TIMEOUT(x->wmState(id) == 1 && x->viewable(id), 5000);
        QVERIFY(!x->netWmState(id).contains(u"_NET_WM_STATE_HIDDEN"_s));
        QTRY_COMPARE_WITH_TIMEOUT(o->windowState(), ui::WindowState::Normal, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(x->motifHints(id).value(1) & kMinimiseFunction, 0u, 5000);
        verifyNoMinMaxBoxes(id, false, true);
        // Back where it was (once the manager's animation is over).
        QCOMPARE(settledPosition(o), designClient(*o));
        note(u"s61d, failure and restore"_s, designClient(*o), x->clientPosition(id),
             minimised ? u"yes, restored from the task bar"_s : u"no"_s, activeIs(o),
             x->netWmState(id).contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s));
        // The run starts again at the start box.
        play::walk(*o, play::atTwips(finalplay::mazeRoute()));
        QVERIFY(!o->Image2->visible());
    }

    // The countdown stands at the top-left of the area for windows, below a top panel; its tool tip
    // shows while an area is active; Alt+F4 on it ends the final.
    void countdownStandsBelowThePanel() {
        game.reset();
        game = std::make_unique<GameFixture>(finalplay::recordBeforeTheFinal());
        XServer panel;
        QVERIFY(panel.connected());
        panel.addTopPanel(24);
        QTRY_COMPARE_WITH_TIMEOUT(x->workArea().top(), 24, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->availableGeometry().top(), 24, 5000);
        finalplay::start(*game);
        auto* countdown = finalplay::countdown();
        auto* r = ui::forms().find<stages::s61a>();
        QVERIFY(countdown && r);
        const xcb_window_t id = idOf(countdown);
        const QPoint wanted = x->workArea().topLeft();
        QCOMPARE(designClient(*countdown), wanted);
        QCOMPARE(settledPosition(countdown), wanted);
        QVERIFY(x->netWmState(id).contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s));
        QTRY_VERIFY_WITH_TIMEOUT(activeIs(r), 5000);
        note(u"s61time"_s, wanted, x->clientPosition(id), u"-"_s, activeIs(countdown),
             x->netWmState(id).contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s));

        // The pointer rests on its label while area R has the keyboard.
        const QPoint label = x->clientPosition(id) + play::centre(countdown->Label1);
        xdotool({u"mousemove"_s, QString::number(label.x()), QString::number(label.y())});
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible() && QToolTip::text() == u"ここに秘密あり"_s, 5000);
        QVERIFY(activeIs(r));
        QToolTip::hideText();
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 5000);

        // The player clicks the countdown and closes it with Alt+F4: every window of the final goes.
        const QPoint time = x->clientPosition(id) + play::centre(countdown->Label2);
        xdotool({u"mousemove"_s, QString::number(time.x()), QString::number(time.y()), u"click"_s, u"1"_s});
        QTRY_VERIFY_WITH_TIMEOUT(activeIs(countdown) && QApplication::activeWindow() == countdown->window(),
                                 5000);
        xdotool({u"key"_s, u"alt+F4"_s});
        QTRY_VERIFY_WITH_TIMEOUT(!finalplay::countdown(), 5000);
        QVERIFY(!ui::forms().find<stages::s61a>());
        QTRY_VERIFY_WITH_TIMEOUT(ui::forms().find(u"main"_s) && ui::forms().find(u"main"_s)->isVisible(),
                                 5000);
    }

    // Last of all: under KWin, 上級1 opened in the row after this one twice in five loaded runs did
    // not get the keyboard within 5 s, for a reason not yet found; no row runs after it now.
    // Alt+F4 on a game-drawn frame: the game grabs no key from the manager, which may keep Alt+F4
    // for a window of its own; where it does, nothing closes, and 閉じる in the window menu
    // (Shift+F10) closes the hidden window. KWin on Wayland holds the stage active while the game
    // lends the hidden window the keyboard, and its Alt+F4 closes the stage: the game goes back to
    // its main window. What each manager does is recorded.
    void altF4OnAGameDrawnFrame() {
        const auto [stage, top] = advancedOneOpenedByHand();
        QVERIFY(stage && top);
        stage->VScroll1->setValue(3000);
        verifyFramedByGame(*top);
        QTRY_VERIFY_WITH_TIMEOUT(focused(top), 5000);
        const xcb_window_t stageId = idOf(stage), topId = idOf(top);
        // Measured: mutter on X11 and metacity leave the key to the window that has the keyboard.
        const bool reaches = wm.name == u"mutter"_s || wm.name == u"metacity"_s;
        const bool closesTheStage = wm.name == u"kde-wayland"_s;
        // Shift+F10 right behind it: the game hears the keys in the order they were pressed, so once
        // a window has closed or the menu is open, Alt+F4 has reached the game or the manager kept it.
        // (Not where the stage closes: the key would open a menu of the main window's.)
        xdotool({u"key"_s, u"alt+F4"_s});
        if (!closesTheStage)
            xdotool({u"key"_s, u"shift+F10"_s});
        const auto menuOpen = [] {
            const auto* open = ui::forms().find<stages::s41a>();
            return open && open->gameFrame()->windowMenu().menu()->isVisible();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!ui::forms().find<stages::s41a>() || menuOpen(), 5000);
        const bool closed = !ui::forms().find<stages::s41a>();
        const bool stageClosed = !ui::forms().find<stages::s41>();
        table << u"| %1 | s41a, Alt+F4 | - | %2 | - | - | - |"_s.arg(wm.name,
                                                                     stageClosed ? u"closes the stage"_s
                                                                     : closed    ? u"closes it"_s
                                                                                 : u"kept by the manager"_s);
        QCOMPARE(stageClosed, closesTheStage);
        if (stageClosed) {
            // Closed as by its close box: both windows gone, the main window back with the keyboard.
            QTRY_VERIFY_WITH_TIMEOUT(!x->viewable(stageId) && !x->viewable(topId), 5000);
            auto* main = ui::forms().find<shell::MainForm>();
            QVERIFY(main);
            QTRY_VERIFY_WITH_TIMEOUT(x->viewable(idOf(main)) && focused(main), 5000);
            return;
        }
        QCOMPARE(closed, reaches);
        // Only the hidden window, never the stage.
        QVERIFY(stage->isVisible() && x->viewable(idOf(stage)));
        if (closed)
            return;
        xdotool({u"key"_s, u"c"_s});
        QTRY_VERIFY_WITH_TIMEOUT(!ui::forms().find<stages::s41a>(), 5000);
        QVERIFY(stage->isVisible());
    }
};

RUVO_TEST(DesktopTest)
#include "DesktopTest.moc"
