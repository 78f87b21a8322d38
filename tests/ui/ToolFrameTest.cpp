// The frame the game draws for a tool window it places off the screen: exact places, the caption,
// the edges, the close box and the window menu, with real events.
#include "GameFixture.h"
#include "TestMain.h"

#include "ui/base/Geometry.h"
#include "ui/form/Form.h"
#include "ui/form/ToolFrame.h"
#include "ui/form/WindowMenu.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The hidden window of 中級1, with the border and the place the row asks for.
class Hidden : public ui::Form {
public:
    Hidden(ui::Border border, QPoint client)
        : Form(u"hidden"_s, u"隠しウインドウ"_s, {1470, 480},
               {.border = border, .showInTaskbar = false, .position = client}) {
        Icon = addImage({120, 120, 240, 240});
    }
    ui::Image* Icon;
};

constexpr QPoint kLeftOfTheScreen(-2385, 300);

} // namespace

class ToolFrameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;
    Hidden* form = nullptr;

    Hidden& open(ui::Border border = ui::Border::SizableToolWindow, QPoint client = kLeftOfTheScreen) {
        form = new Hidden(border, client);
        form->show();
        (void)QTest::qWaitForWindowExposed(form->window());
        return *form;
    }
    ui::ToolFrame& frame() { return *form->gameFrame(); }
    QWindow* handle() { return form->window()->windowHandle(); }

    // Presses at a pixel of the window, moves the pointer by delta on the screen in steps, and lets go.
    void drag(QPoint pressed, QPoint delta) {
        QWidget* w = form->window();
        const QPoint start = w->mapToGlobal(pressed);
        QTest::mousePress(handle(), Qt::LeftButton, {}, pressed);
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i)
            QTest::mouseMove(handle(), w->mapFromGlobal(start + delta * i / kSteps));
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, w->mapFromGlobal(start + delta));
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() {
        if (form)
            form->unload();
        form = nullptr;
        game.reset();
    }

    // The game frames a tool window that its design puts partly off the screen, and leaves every
    // other window to the manager.
    void windowsDesignedOffTheScreenAreFramedByTheGame_data() {
        QTest::addColumn<int>("border");
        QTest::addColumn<QPoint>("client"); // twips
        QTest::addColumn<bool>("framed");
        QTest::newRow("sizable tool window left of the screen") << 5 << kLeftOfTheScreen << true;
        QTest::newRow("fixed tool window above the screen") << 4 << QPoint(885, -2250) << true;
        QTest::newRow("tool window on the screen") << 4 << QPoint(1500, 1500) << false;
        QTest::newRow("fixed single left of the screen") << 1 << kLeftOfTheScreen << false;
    }
    void windowsDesignedOffTheScreenAreFramedByTheGame() {
        QFETCH(int, border);
        QFETCH(QPoint, client);
        QFETCH(bool, framed);
        open(ui::Border(border), client);
        QCOMPARE(form->gameFrame() != nullptr, framed);
        QCOMPARE(bool(form->window()->windowFlags() & Qt::X11BypassWindowManagerHint), framed);
        if (!framed)
            return;
        QVERIFY(form->window()->windowFlags() & Qt::FramelessWindowHint);
        // The outer frame exactly at Left/Top, the client area inside it by the nominal frame.
        const QRect outer = form->window()->geometry();
        QCOMPARE(outer.topLeft(), QPoint(ui::toPixels(form->left()), ui::toPixels(form->top())));
        QCOMPARE(outer.size(), QSize(ui::toPixels(form->width()), ui::toPixels(form->height())));
        QCOMPARE(form->clientArea()->mapToGlobal(QPoint(0, 0)),
                 QPoint(ui::toPixels(client.x()), ui::toPixels(client.y())));
        QCOMPARE(form->clientArea()->size(), QSize(98, 32));
    }

    // Every move the game makes lands exactly: at the bar's end of 中級1 only the frame's right
    // edge reaches the screen.
    void movesByTheGameLandExactly_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("onScreen"); // pixel columns of the window at x >= 0
        QTest::newRow("bar at its start") << -2550 << 0;
        QTest::newRow("bar at its end") << -1550 << 1;
        QTest::newRow("half way") << -2000 << 0;
    }
    void movesByTheGameLandExactly() {
        QFETCH(int, left);
        QFETCH(int, onScreen);
        open();
        form->setLeft(left);
        QCOMPARE(form->left(), left);
        const QRect outer = form->window()->geometry();
        QCOMPARE(outer.x(), ui::toPixels(left));
        QCOMPARE(std::max(outer.right() + 1, 0), onScreen);
        QVERIFY(form->clientArea()->mapToGlobal(QPoint(form->clientArea()->width(), 0)).x() <= 0);
    }

    void edgesOfTheFrame_data() {
        QTest::addColumn<int>("border");
        QTest::addColumn<QPoint>("at"); // window pixels; negative counts from the right or bottom
        QTest::addColumn<int>("edges");
        const int l = Qt::LeftEdge, r = Qt::RightEdge, t = Qt::TopEdge, b = Qt::BottomEdge;
        QTest::newRow("left border") << 5 << QPoint(0, 30) << l;
        QTest::newRow("right border, its last pixel") << 5 << QPoint(-1, 30) << r;
        QTest::newRow("top border") << 5 << QPoint(50, 0) << t;
        QTest::newRow("bottom border") << 5 << QPoint(50, -1) << b;
        QTest::newRow("top-left corner") << 5 << QPoint(0, 0) << (l | t);
        QTest::newRow("left border near the top") << 5 << QPoint(1, 10) << (l | t);
        QTest::newRow("bottom border near the right") << 5 << QPoint(-10, -2) << (r | b);
        QTest::newRow("caption") << 5 << QPoint(50, 10) << 0;
        QTest::newRow("client area") << 5 << QPoint(50, 30) << 0;
        QTest::newRow("fixed border") << 4 << QPoint(0, 30) << 0;
    }
    void edgesOfTheFrame() {
        QFETCH(int, border);
        QFETCH(QPoint, at);
        QFETCH(int, edges);
        open(ui::Border(border));
        const QSize size = form->window()->size();
        const QPoint p(at.x() < 0 ? size.width() + at.x() : at.x(),
                       at.y() < 0 ? size.height() + at.y() : at.y());
        QCOMPARE(int(frame().edgesAt(p)), edges);
    }

    // The caption drags the window, the edges size it (never below the caption with its close box);
    // the form's Left, Top, Width and Height follow as after a manager's move.
    void draggingTheFrame_data() {
        QTest::addColumn<QPoint>("pressed"); // window pixels; negative counts from the right or bottom
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("change"); // of the outer rectangle: dx, dy, dwidth, dheight
        QTest::newRow("caption") << QPoint(40, 10) << QPoint(150, 40) << QRect(150, 40, 0, 0);
        QTest::newRow("right edge widens") << QPoint(-1, 30) << QPoint(120, 0) << QRect(0, 0, 120, 0);
        QTest::newRow("left edge narrows, to the minimum")
            << QPoint(0, 30) << QPoint(100, 0)
            << QRect(104 - ui::ToolFrame::minimumSize().width(), 0,
                     ui::ToolFrame::minimumSize().width() - 104, 0);
        QTest::newRow("bottom-right corner") << QPoint(-1, -1) << QPoint(30, 20) << QRect(0, 0, 30, 20);
        QTest::newRow("top edge, up") << QPoint(50, 0) << QPoint(0, -25) << QRect(0, -25, 0, 25);
    }
    void draggingTheFrame() {
        QFETCH(QPoint, pressed);
        QFETCH(QPoint, delta);
        QFETCH(QRect, change);
        open(ui::Border::SizableToolWindow, QPoint(1500, 1500 - 4000)); // partly above the screen
        const QRect before = form->window()->geometry();
        const QSize size = before.size();
        drag({pressed.x() < 0 ? size.width() + pressed.x() : pressed.x(),
              pressed.y() < 0 ? size.height() + pressed.y() : pressed.y()},
             delta);
        const QRect after = form->window()->geometry();
        QCOMPARE(after, QRect(before.x() + change.x(), before.y() + change.y(),
                              before.width() + change.width(), before.height() + change.height()));
        // The twips of an edge that did not move stay the game's.
        QCOMPARE(ui::toPixels(ui::Rect{form->left(), form->top(), form->width(), form->height()}), after);
        QCOMPARE(form->clientArea()->size(), after.marginsRemoved(ui::ToolFrame::margins()).size());
    }

    // The close box closes on a release over it, as a button does.
    void closeBoxClosesOnReleaseOverIt_data() {
        QTest::addColumn<QPoint>("releaseOffset");
        QTest::addColumn<bool>("closes");
        QTest::newRow("released over it") << QPoint(0, 0) << true;
        QTest::newRow("dragged off it") << QPoint(-30, 0) << false;
    }
    void closeBoxClosesOnReleaseOverIt() {
        QFETCH(QPoint, releaseOffset);
        QFETCH(bool, closes);
        open();
        QPointer<Hidden> watched = form;
        const QPoint box = frame().closeBoxRect().center();
        QTest::mousePress(handle(), Qt::LeftButton, {}, box);
        QTest::mouseMove(handle(), box + releaseOffset);
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, box + releaseOffset);
        QCOMPARE(!watched || !watched->isLoaded(), closes);
        if (closes)
            form = nullptr;
    }

    // The window menu on the keyboard: 移動 and サイズ by the arrows, Enter keeps, Esc puts back.
    void windowMenuMovesAndSizesByTheKeyboard_data() {
        QTest::addColumn<QKeyCombination>("opener");
        QTest::addColumn<char>("item");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QRect>("change");
        const int s = ui::WindowMenu::kStep;
        const QList<int> rightRightDown{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down};
        const QKeyCombination shiftF10(Qt::SHIFT | Qt::Key_F10), altSpace(Qt::ALT | Qt::Key_Space);
        QTest::newRow("move, Enter") << shiftF10 << 'M' << (rightRightDown + QList<int>{Qt::Key_Return})
                                     << QRect(2 * s, s, 0, 0);
        QTest::newRow("move, Esc") << QKeyCombination(Qt::Key_Menu) << 'M'
                                   << (rightRightDown + QList<int>{Qt::Key_Escape}) << QRect();
        // The first arrow of a direction picks the edge; the next ones move it.
        QTest::newRow("size, Enter") << altSpace << 'S'
                                     << (rightRightDown + QList<int>{Qt::Key_Down, Qt::Key_Return})
                                     << QRect(0, 0, s, s);
        QTest::newRow("size, Esc") << shiftF10 << 'S'
                                   << (rightRightDown + QList<int>{Qt::Key_Down, Qt::Key_Escape}) << QRect();
    }
    void windowMenuMovesAndSizesByTheKeyboard() {
        QFETCH(QKeyCombination, opener);
        QFETCH(char, item);
        QFETCH(QList<int>, keys);
        QFETCH(QRect, change);
        open();
        form->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form->window());
        const QRect before = form->window()->geometry();
        QTest::keyClick(handle(), opener.key(), opener.keyboardModifiers());
        QMenu* menu = frame().windowMenu().menu();
        QTRY_VERIFY(menu->isVisible());
        // Off the screen, the menu stays in view.
        QVERIFY(menu->geometry().left() >= 0);
        QTest::keyClick(menu, item);
        QTRY_VERIFY(frame().windowMenu().tracking());
        for (int key : keys)
            QTest::keyClick(handle(), Qt::Key(key));
        QVERIFY(!frame().windowMenu().tracking());
        const QRect after = form->window()->geometry();
        QCOMPARE(after, QRect(before.x() + change.x(), before.y() + change.y(),
                              before.width() + change.width(), before.height() + change.height()));
        QCOMPARE(form->left(), ui::toTwips(after.x()));
    }

    void aFixedFrameOffersNoSize() {
        open(ui::Border::FixedToolWindow, QPoint(885, -2250));
        const QList<QAction*> actions = frame().windowMenu().menu()->actions();
        QCOMPARE(actions.size(), 4);
        QVERIFY(actions[0]->isEnabled());
        QVERIFY(!actions[1]->isEnabled());
        QCOMPARE(actions[3]->text(), u"閉じる(&C)\tAlt+F4"_s);
    }

    void altF4ClosesTheWindow() {
        open();
        QPointer<Hidden> watched = form;
        form->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form->window());
        QTest::keyClick(handle(), Qt::Key_F4, Qt::AltModifier);
        QVERIFY(!watched || !watched->isLoaded());
        form = nullptr;
    }

    // The caption shows whether the window has the keyboard.
    void theCaptionShowsActiveAndInactive() {
        open();
        Hidden other(ui::Border::FixedSingle, QPoint(3000, 3000));
        other.show();
        auto captionColour = [this] {
            const QImage shot = frame().grab().toImage();
            return shot.pixelColor(frame().captionRect().left() + 1, frame().captionRect().center().y());
        };
        form->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form->window());
        // Navy fading to blue while active, greys while not.
        QColor shown = captionColour();
        QVERIFY2(shown.red() < 0x10 && shown.blue() >= 0x80, qPrintable(shown.name()));
        other.window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), other.window());
        shown = captionColour();
        QVERIFY2(shown.red() == shown.blue() && shown.red() >= 0x80, qPrintable(shown.name()));
        // A click anywhere on it gives it the keyboard back.
        QTest::mouseClick(handle(), Qt::LeftButton, {}, form->clientArea()->geometry().center());
        QTRY_COMPARE(QApplication::activeWindow(), form->window());
        other.unload();
    }
};

RUVO_TEST(ToolFrameTest)
#include "ToolFrameTest.moc"
