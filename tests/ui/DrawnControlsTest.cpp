// Labels and pictures, drawn by their form: what the mouse meets, what the pointer shows, what is
// painted and when, and what a screen reader is told. Real events through the form's window.
#include "GameFixture.h"
#include "StagePlay.h"
#include "TestMain.h"

#include "ui/form/Form.h"
#include "ui/form/Forms.h"
#include "ui/look/Style.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QPixmap square(QColor colour, int size = 16) {
    QPixmap p(size, size);
    p.fill(colour);
    return p;
}

// Overlapping labels and pictures, one button above them, one of each hidden and disabled.
class Drawn : public ui::Form {
public:
    // The form is 4500 by 3000 twips. Controls are added top first: the button, then the picture,
    // then Top, Hidden, Off and Under, so a label or picture added earlier covers one added later
    // where they overlap. Top and Under both start at 300,300, and the picture at 600,600 lies
    // inside both.
    Drawn() : Form(u"drawn"_s, u"描画"_s, {4500, 3000}, {.position = QPoint(1500, 1500)}) {
        Button = addButton({2400, 1800, 900, 375}, u"上"_s);
        Icon = addImage({600, 600, 240, 240}, square(Qt::red));
        Top = addLabel({300, 300, 900, 600}, u"上札"_s);
        Hidden = addLabel({1500, 300, 600, 600});
        Hidden->setVisible(false);
        Off = addLabel({2700, 300, 600, 600});
        Off->setEnabled(false);
        Under = addLabel({300, 300, 3000, 2400}, u"下札"_s);
        // Under gets a back colour of its own so its fill stands apart from the surface and from
        // the labels above it.
        Under->setBackColor(ui::vbColor(0x00FFFF));
        // The name list must keep the same order as the control list: n walks both together, and
        // each handler captures the name it logs.
        int n = 0;
        for (ui::Control* c : std::initializer_list<ui::Control*>{Button, Icon, Top, Hidden, Off, Under}) {
            const QString name =
                QStringList{u"Button"_s, u"Icon"_s, u"Top"_s, u"Hidden"_s, u"Off"_s, u"Under"_s}[n++];
            // Each control logs its events in its own coordinates. Pressing at form twips
            // 1200,1200 on Under, which starts at 300,300, logs "Under down 900,900".
            c->onMouseDown = [this, name](const ui::MouseArgs& a) {
                heard << u"%1 down %2,%3"_s.arg(name).arg(a.x).arg(a.y);
            };
            // The last number is the button held during the move: 1 with the left button down and
            // 0 with none, as the expected logs show.
            c->onMouseMove = [this, name](const ui::MouseArgs& a) {
                heard << u"%1 move %2,%3 %4"_s.arg(name).arg(a.x).arg(a.y).arg(a.button);
            };
            c->onMouseUp = [this, name](const ui::MouseArgs& a) {
                heard << u"%1 up %2,%3"_s.arg(name).arg(a.x).arg(a.y);
            };
            c->onClick = [this, name] { heard << name + u" click"_s; };
            c->onDblClick = [this, name] { heard << name + u" dblclick"_s; };
        }
        // The form's own handlers log in form twips and are heard only where no control takes the
        // event.
        onMouseDown = [this](const ui::MouseArgs& a) { heard << u"form down %1,%2"_s.arg(a.x).arg(a.y); };
        onMouseMove = [this](const ui::MouseArgs& a) {
            heard << u"form move %1,%2 %3"_s.arg(a.x).arg(a.y).arg(a.button);
        };
        onMouseUp = [this](const ui::MouseArgs& a) { heard << u"form up %1,%2"_s.arg(a.x).arg(a.y); };
        onClick = [this] { heard << u"form click"_s; };
    }
    ui::Button* Button;
    ui::Image* Icon;
    ui::Label* Top;
    ui::Label* Hidden;
    ui::Label* Off;
    ui::Label* Under;
    // This is the log every test compares. open() clears it, so whatever showing the form raised
    // is not counted.
    QStringList heard;
};

// QTest mouse calls here go to the native window of the form's top-level widget.
QWindow* windowOf(const ui::Form& f) {
    return f.window()->windowHandle();
}

// play::atTwips gives pixels in the client area, but the window takes its own coordinates, so
// every pointer position passes through this mapping first.
QPoint inWindow(const ui::Form& f, QPoint clientPixel) {
    return f.clientArea()->mapTo(f.window(), clientPixel);
}

// Collects the regions the client area paints.
class PaintSpy : public QObject {
public:
    // The spy filters events on the widget it is given. Returning false lets each paint still
    // happen while its region is added to painted and counted in paints.
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
};

} // namespace

// Each test gets a fresh GameFixture from init. cleanup unloads the form, lets pending events run,
// and only then drops the fixture.
class DrawnControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;
    Drawn* form = nullptr;

    // open() shows the form and waits for it to be exposed before clearing the log. The result of
    // the wait is ignored here, because a test that needs a drawn window checks that itself.
    Drawn& open() {
        form = &ui::forms().get<Drawn>();
        form->show();
        (void)QTest::qWaitForWindowExposed(form->window());
        form->heard.clear();
        return *form;
    }

private slots:
    void init() { game = std::make_unique<GameFixture>(); }
    void cleanup() {
        // form stays null in tests that never call open(), and then there is nothing to unload.
        if (form)
            form->unload();
        form = nullptr;
        gui::settle();
        game.reset();
    }

    // Each row gives a press point in form twips, the control that controlAt must name (empty for
    // none) and the single log line the press must give (empty for none). The picture is 240 twips
    // across and 16 pixels wide, so one pixel is 15 twips. Under ends at 300+3000 = 3300, so 3285
    // is its last pixel and 3300 lies beyond it.
    void mouseGoesToTheTopmostVisibleControl_data() {
        QTest::addColumn<QPoint>("twips");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("heard");
        QTest::newRow("a label alone") << QPoint(1200, 1200) << u"Under"_s << u"Under down 900,900"_s;
        QTest::newRow("the first declared of two labels")
            << QPoint(330, 330) << u"Top"_s << u"Top down 30,30"_s;
        QTest::newRow("a picture above a label") << QPoint(615, 615) << u"Icon"_s << u"Icon down 15,15"_s;
        QTest::newRow("where a hidden label lies")
            << QPoint(1800, 600) << u"Under"_s << u"Under down 1500,300"_s;
        // The disabled label is still found by controlAt, but its press reaches neither the label
        // nor the form.
        QTest::newRow("a disabled label swallows it") << QPoint(3000, 600) << u"Off"_s << QString();
        QTest::newRow("the button above the labels")
            << QPoint(2700, 1950) << u"Button"_s << u"Button down 300,150"_s;
        QTest::newRow("the bare surface") << QPoint(3600, 2850) << QString() << u"form down 3600,2850"_s;
        QTest::newRow("the last pixel of a label")
            << QPoint(3285, 2685) << u"Under"_s << u"Under down 2985,2385"_s;
        QTest::newRow("the first pixel beyond it")
            << QPoint(3300, 2685) << QString() << u"form down 3300,2685"_s;
    }
    void mouseGoesToTheTopmostVisibleControl() {
        QFETCH(QPoint, twips);
        QFETCH(QString, control);
        QFETCH(QString, heard);
        open();
        // The pointer moves there first and the log is cleared afterwards, so the move into place
        // is not part of what the press must give.
        const QPoint at = play::atTwips(twips.x(), twips.y());
        QTest::mouseMove(windowOf(*form), inWindow(*form, at));
        form->heard.clear();
        const QMap<QString, ui::Control*> byName{{u"Button"_s, form->Button},
                                                 {u"Icon"_s, form->Icon},
                                                 {u"Top"_s, form->Top},
                                                 {u"Off"_s, form->Off},
                                                 {u"Under"_s, form->Under}};
        // Hidden is left out of the map, so it can never be expected. Rows with no control look up
        // the empty string and get nullptr from value().
        QCOMPARE(form->controlAt(at), byName.value(control, nullptr));
        QTest::mousePress(windowOf(*form), Qt::LeftButton, {}, inWindow(*form, at));
        QCOMPARE(form->heard, heard.isEmpty() ? QStringList() : QStringList{heard});
        // The button is released so no held press is left over after the row.
        QTest::mouseRelease(windowOf(*form), Qt::LeftButton, {}, inWindow(*form, at));
    }

    // A press holds the mouse for its control until the button is let go, as a window's grab does:
    // moves go to it wherever the pointer is, and Click only when it is let go over that control.
    void pressHoldsTheMouseAndClicksOnlyOverTheSameControl_data() {
        // Worked example: pressing on Under at 1200,1200 and releasing at 1500,1500 logs the move
        // and the release at 1500-300 = 1200 in Under's coordinates, with button 1. Going beyond
        // the window's top left, Top at 300 gives -300-300 = -600.
        QTest::addColumn<QPoint>("pressTwips");
        QTest::addColumn<QPoint>("releaseTwips");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("on the label") << QPoint(1200, 1200) << QPoint(1500, 1500)
                                      << QStringList{u"Under down 900,900"_s, u"Under move 1200,1200 1"_s,
                                                     u"Under up 1200,1200"_s, u"Under click"_s};
        QTest::newRow("onto a label above it")
            << QPoint(1200, 1200) << QPoint(450, 450)
            << QStringList{u"Under down 900,900"_s, u"Under move 150,150 1"_s, u"Under up 150,150"_s};
        QTest::newRow("onto the bare surface")
            << QPoint(1200, 1200) << QPoint(3600, 2850)
            << QStringList{u"Under down 900,900"_s, u"Under move 3300,2550 1"_s, u"Under up 3300,2550"_s};
        QTest::newRow("onto the button")
            << QPoint(1200, 1200) << QPoint(2700, 1950)
            << QStringList{u"Under down 900,900"_s, u"Under move 2400,1650 1"_s, u"Under up 2400,1650"_s};
        QTest::newRow("from the bare surface onto a label")
            << QPoint(3600, 2850) << QPoint(1200, 1200)
            << QStringList{u"form down 3600,2850"_s, u"form move 1200,1200 1"_s, u"form up 1200,1200"_s};
        QTest::newRow("beyond the window")
            << QPoint(450, 450) << QPoint(-300, -300)
            << QStringList{u"Top down 150,150"_s, u"Top move -600,-600 1"_s, u"Top up -600,-600"_s};
    }
    // Both points go from form twips to client pixels and then to window coordinates. The press
    // point is reached by a move that is cleared from the log.
    void pressHoldsTheMouseAndClicksOnlyOverTheSameControl() {
        QFETCH(QPoint, pressTwips);
        QFETCH(QPoint, releaseTwips);
        QFETCH(QStringList, heard);
        open();
        const QPoint from = inWindow(*form, play::atTwips(pressTwips.x(), pressTwips.y()));
        const QPoint to = inWindow(*form, play::atTwips(releaseTwips.x(), releaseTwips.y()));
        QTest::mouseMove(windowOf(*form), from);
        form->heard.clear();
        QTest::mousePress(windowOf(*form), Qt::LeftButton, {}, from);
        QTest::mouseMove(windowOf(*form), to);
        QTest::mouseRelease(windowOf(*form), Qt::LeftButton, {}, to);
        QCOMPARE(form->heard, heard);
    }

    // Without a button held, each control hears the pointer over it; a control moving under a
    // resting pointer raises nothing.
    void movesGoToTheControlUnderThePointer() {
        // The pointer goes from the bare surface onto Under, then onto Top inside it, then onto
        // the picture inside Top. Each move must be heard by the topmost control alone.
        open();
        for (QPoint twips : {QPoint(3600, 2850), QPoint(1200, 1200), QPoint(450, 450), QPoint(615, 615)})
            play::moveTo(*form, play::atTwips(twips.x(), twips.y()));
        QCOMPARE(form->heard, (QStringList{u"form move 3600,2850 0"_s, u"Under move 900,900 0"_s,
                                           u"Top move 150,150 0"_s, u"Icon move 15,15 0"_s}));
        // The pointer rests on the bare surface, and the picture slides under it.
        const QPoint resting = play::atTwips(3600, 2850);
        play::moveTo(*form, resting);
        form->heard.clear();
        // The picture is 240 twips square, so at 3570,2820 it covers the resting point 3600,2850.
        // Its arrival must raise no event until the pointer itself moves.
        form->Icon->move(3570, 2820);
        gui::settle();
        QVERIFY(form->heard.isEmpty());
        play::moveTo(*form, resting + QPoint(1, 0));
        // One pixel right is 15 twips, so the pointer is at 3615,2850. In the picture's
        // coordinates that is 3615-3570 = 45 and 2850-2820 = 30.
        QCOMPARE(form->heard, QStringList{u"Icon move 45,30 0"_s});
    }

    // The second press of a double-click on another control than the first is a press of its own.
    void doubleClickNeedsBothPressesOnOneControl() {
        open();
        int doubleClicks = 0;
        // Count adds one for each double-click event that reaches the client area. It does not
        // consume the event, so the form still handles it.
        struct Count : QObject {
            int& n;
            explicit Count(int& count) : n(count) {}
            bool eventFilter(QObject*, QEvent* e) override {
                n += e->type() == QEvent::MouseButtonDblClick;
                return false;
            }
        } count(doubleClicks);
        form->clientArea()->installEventFilter(&count);
        // Top is 900 twips wide and a pixel is 15 twips, so its last column begins at 885. Column
        // 900 of Under is form twips 1200, just past Top's right edge.
        const QPoint top = inWindow(*form, play::at(form->Top, 885, 450));     // Top's last column
        const QPoint under = inWindow(*form, play::at(form->Under, 900, 450)); // just beside it
        QTest::mouseMove(windowOf(*form), top);
        form->heard.clear();
        // Quick presses, a pixel apart: the window system makes the second a double-click.
        QWindow* w = windowOf(*form);
        // The events are fed straight to the window with timestamps one apart, so the second press
        // falls within the double-click interval. The first move lands where the pointer already
        // rests, and the expected log holds no Top move.
        for (QPoint at : {top, under}) {
            const QPointF global = w->mapToGlobal(QPointF(at));
            qt_handleMouseEvent(w, at, global, {}, Qt::NoButton, QEvent::MouseMove, {},
                                ++QTest::lastMouseTimestamp);
            qt_handleMouseEvent(w, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                                ++QTest::lastMouseTimestamp);
            qt_handleMouseEvent(w, at, global, {}, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                                ++QTest::lastMouseTimestamp);
        }
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval; // no double-click with what follows
        // The window system does deliver one double-click event, but because the two presses met
        // different controls, Under must log a plain down, up and click.
        QCOMPARE(doubleClicks, 1);
        QCOMPARE(form->heard, (QStringList{u"Top down 885,450"_s, u"Top up 885,450"_s, u"Top click"_s,
                                           u"Under move 900,450 0"_s, u"Under down 900,450"_s,
                                           u"Under up 900,450"_s, u"Under click"_s}));
    }

    // A move paints again only the two rectangles it touches; a hidden control paints nothing.
    void moveRepaintsOnlyTheTwoRectanglesItTouches() {
        open();
        // Paints left over from showing the form are let through first, so the spy counts only
        // what the changes below cause.
        gui::settle();
        PaintSpy spy(form->clientArea());
        const QRect before = play::pixels(form->Icon);
        form->Icon->move(2100, 2100);
        gui::settle();
        // Moving the picture must repaint exactly the union of its old and new pixel rectangles,
        // and nothing else on the surface.
        QCOMPARE(spy.painted, QRegion(before) + QRegion(play::pixels(form->Icon)));
        spy.painted = QRegion();
        spy.paints = 0;
        // Moving a hidden label and changing its colour must raise no paint event at all.
        form->Hidden->move(3000, 2400);
        form->Hidden->setBackColor(Qt::black);
        gui::settle();
        QCOMPARE(spy.paints, 0);
        form->Top->setCaption(u"新しい札"_s);
        gui::settle();
        // A new caption repaints only that label's own rectangle.
        QCOMPARE(spy.painted, QRegion(play::pixels(form->Top)));
    }

    // The pointer shows the cursor of the control under it, the form's over the bare surface; a
    // press holds it; a control that comes under a resting pointer brings its own.
    void cursorFollowsTheControlUnderThePointer() {
        // The cursors are set before the form is shown. open() then fetches the form again, and
        // the assertions below expect these settings on it.
        form = &ui::forms().get<Drawn>();
        form->setMouseIcon(QCursor(Qt::CrossCursor));
        form->Top->setMouseIcon(QCursor(Qt::PointingHandCursor));
        form->Icon->setMouseIcon(QCursor(Qt::WaitCursor));
        open();
        const QPoint bare = play::atTwips(3600, 2850);
        const QPoint top = play::atTwips(450, 450);
        QCOMPARE(play::cursorAt(*form, bare).shape(), Qt::CrossCursor);
        QCOMPARE(play::cursorAt(*form, top).shape(), Qt::PointingHandCursor);
        QCOMPARE(play::cursorAt(*form, play::centre(form->Icon)).shape(), Qt::WaitCursor);
        // Under takes none of its own: the form's shows.
        QCOMPARE(play::cursorAt(*form, play::atTwips(1200, 1200)).shape(), Qt::CrossCursor);
        // Held from the label above, over the bare surface.
        QTest::mousePress(windowOf(*form), Qt::LeftButton, {}, inWindow(*form, top));
        // While the press begun on Top is held, the pointer keeps Top's cursor even over the bare
        // surface.
        QCOMPARE(play::cursorAt(*form, bare).shape(), Qt::PointingHandCursor);
        QTest::mouseRelease(windowOf(*form), Qt::LeftButton, {}, inWindow(*form, bare));
        // Once the button is released over the bare surface, the form's cursor returns.
        QCOMPARE(play::cursorAt(*form, bare).shape(), Qt::CrossCursor);
        // The picture comes to the resting pointer.
        form->Icon->move(3450, 2700);
        gui::settle();
        QCOMPARE(form->clientArea()->cursor().shape(), Qt::WaitCursor);
        // When the picture drops its own cursor, the form's cross cursor shows again at once.
        form->Icon->setDefaultMousePointer();
        QCOMPARE(form->clientArea()->cursor().shape(), Qt::CrossCursor);
    }

    void toolTipComesFromTheControlUnderThePointer_data() {
        QTest::addColumn<QPoint>("twips");
        QTest::addColumn<QString>("tip");
        QTest::newRow("the label with a tip") << QPoint(1200, 1200) << u"下の札"_s;
        QTest::newRow("a label above it without one") << QPoint(450, 450) << QString();
        QTest::newRow("a picture above it") << QPoint(615, 615) << u"赤"_s;
        QTest::newRow("the button above it") << QPoint(2700, 1950) << QString();
        QTest::newRow("the bare surface") << QPoint(3600, 2850) << QString();
    }
    // The tips are set after open(), so they must take effect on a form that is already shown.
    void toolTipComesFromTheControlUnderThePointer() {
        QFETCH(QPoint, twips);
        QFETCH(QString, tip);
        open();
        form->Under->setToolTip(u"下の札"_s);
        form->Icon->setToolTip(u"赤"_s);
        QWidget* client = form->clientArea();
        const QPoint at = play::atTwips(twips.x(), twips.y());
        play::moveTo(*form, at);
        // The rest goes to the widget under the pointer and, unanswered, on to the surface beneath.
        QWidget* under = client->childAt(at) ? client->childAt(at) : client;
        const QPoint local = under->mapFrom(client, at);
        QHelpEvent rest(QEvent::ToolTip, local, under->mapToGlobal(local));
        QApplication::sendEvent(under, &rest);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
        // The tip is hidden so it does not carry over into the next row.
        QToolTip::hideText();
    }

    // Every label and picture is a child of the client area for assistive technology, with its
    // role, its text and its rectangle on the screen, after the windowed controls.
    void screenReadersSeeEveryLabelAndPicture() {
        open();
        form->Icon->setToolTip(u"赤い四角"_s);
        QAccessibleInterface* client = QAccessible::queryAccessibleInterface(form->clientArea());
        QVERIFY(client);
        // There are six children: the windowed button first, then the five drawn controls in the
        // order they were added. So drawn control i is child i+1.
        QCOMPARE(client->childCount(), 6);
        QAccessibleInterface* button = client->child(0);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), u"上"_s);
        struct Seen {
            ui::DrawnControl* control;
            QAccessible::Role role;
            QString name;
        };
        const QList<Seen> expected{{form->Icon, QAccessible::Graphic, u"赤い四角"_s},
                                   {form->Top, QAccessible::StaticText, u"上札"_s},
                                   {form->Hidden, QAccessible::StaticText, QString()},
                                   {form->Off, QAccessible::StaticText, QString()},
                                   {form->Under, QAccessible::StaticText, u"下札"_s}};
        for (int i = 0; i < expected.size(); ++i) {
            QAccessibleInterface* child = client->child(i + 1);
            QVERIFY(child && child->isValid());
            const Seen& e = expected[i];
            QCOMPARE(child->object(), static_cast<QObject*>(e.control));
            QCOMPARE(child->role(), e.role);
            QCOMPARE(child->text(QAccessible::Name), e.name);
            QCOMPARE(child->parent()->object(), static_cast<QObject*>(form->clientArea()));
            QCOMPARE(client->indexOfChild(child), i + 1);
            // Hidden must be reported invisible and Off disabled, and each of the others neither.
            QCOMPARE(bool(child->state().invisible), e.control == form->Hidden);
            QCOMPARE(bool(child->state().disabled), e.control == form->Off);
        }
        // A tool tip becomes the accessible description. Top, at child 2, has none, while the
        // picture's is its tip.
        QCOMPARE(client->child(2)->text(QAccessible::Description), QString());
        QCOMPARE(client->child(1)->text(QAccessible::Description), u"赤い四角"_s);
        // What lies at a point of the screen is the topmost there.
        const QPoint onIcon = form->clientArea()->mapToGlobal(play::centre(form->Icon));
        QCOMPARE(client->childAt(onIcon.x(), onIcon.y())->object(), static_cast<QObject*>(form->Icon));
        form->Top->setCaption(u"改名"_s);
        // A caption change must show up in the accessible name without the interface being queried
        // again.
        QCOMPARE(client->child(2)->text(QAccessible::Name), u"改名"_s);

        // The rectangle on the screen is where the control is painted: each alone on the surface,
        // in a colour nothing else there has.
        const QColor marker(0x12, 0x34, 0x56);
        // The button is hidden for the rest of the test. Each pass then shows a single drawn
        // control, so the marker colour can come only from that control.
        form->Button->setVisible(false);
        for (const Seen& e : expected) {
            for (const Seen& other : expected)
                other.control->setVisible(other.control == e.control);
            // Labels take the marker as their back colour. The picture takes a marker-filled
            // square instead.
            if (auto* label = dynamic_cast<ui::Label*>(e.control))
                label->setBackColor(marker);
            else
                static_cast<ui::Image*>(e.control)->setPicture(square(marker));
            const QImage painted = form->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QRect where;
            // The scan grows where to the bounding rectangle of every marker pixel in the grabbed
            // client area.
            for (int y = 0; y < painted.height(); ++y)
                for (int x = 0; x < painted.width(); ++x)
                    if (painted.pixelColor(x, y) == marker)
                        where |= QRect(x, y, 1, 1);
            QVERIFY(!where.isEmpty());
            const QAccessibleInterface* child = QAccessible::queryAccessibleInterface(e.control);
            QVERIFY(child);
            // The accessible rectangle is in screen coordinates, so the painted rectangle's corner
            // is mapped to global before the comparison.
            QCOMPARE(child->rect(), QRect(form->clientArea()->mapToGlobal(where.topLeft()), where.size()));
        }
    }

    // A label looks as Qt's own label looks with the same settings: fill, frame, text, alignment,
    // wrapping, colours, fonts, greyed text.
    void labelsLookAsQtsLabels_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("border");
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("fore");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("points");
        // Two settings in these rows mean "leave as it is": an invalid colour (none) for the fore
        // colour, and 0 points for the font.
        const QColor none;
        const QColor grey(0xc0, 0xc0, 0xc0);
        QTest::newRow("bare") << QString() << 0 << false << false << true << none << grey << false << 0.0;
        QTest::newRow("text") << u"この問題の解き方"_s << 0 << false << false << true << none << grey << false
                              << 0.0;
        QTest::newRow("framed, centred")
            << u"スタート"_s << 2 << true << false << true << none << grey << false << 0.0;
        QTest::newRow("framed, left")
            << u"スタート"_s << 0 << true << false << true << none << grey << false << 0.0;
        QTest::newRow("right") << u"1000"_s << 1 << false << false << true << none << grey << false << 0.0;
        QTest::newRow("wrapped") << u"下のスタートボ夕ンを押してから約3秒後にアイコンが表示されます"_s << 0
                                 << false << false << true << none << grey << false << 0.0;
        QTest::newRow("greyed") << u"未クリア"_s << 2 << false << false << false << none << grey << false
                                << 0.0;
        QTest::newRow("greyed, coloured")
            << u"未クリア"_s << 0 << false << false << false << QColor(Qt::red) << grey << false << 0.0;
        QTest::newRow("colours") << u"Label1"_s << 0 << false << false << true << QColor(Qt::red)
                                 << QColor(0x40, 0x40, 0x40) << false << 0.0;
        QTest::newRow("auto size, big bold")
            << u"7"_s << 2 << false << true << true << none << grey << true << 26.25;
        QTest::newRow("auto size, framed")
            << u"VELDOR"_s << 0 << true << true << true << none << grey << false << 0.0;
    }
    void labelsLookAsQtsLabels() {
        QFETCH(QString, caption);
        QFETCH(int, align);
        QFETCH(bool, border);
        QFETCH(bool, autoSize);
        QFETCH(bool, enabled);
        QFETCH(QColor, fore);
        QFETCH(QColor, back);
        QFETCH(bool, bold);
        QFETCH(double, points);
        // Here a small form of its own holds a single label, with nothing above or beneath it, and
        // every row changes only that label.
        struct One : ui::Form {
            One() : Form(u"one"_s, u"一"_s, {3000, 1500}, {.position = QPoint(1500, 1500)}) {
                Label1 = addLabel({150, 150, 1800, 525});
            }
            ui::Label* Label1;
        };
        auto& f = ui::forms().get<One>();
        ui::Label* l = f.Label1;
        QFont font = f.clientArea()->font();
        // A size above zero replaces the client area's font with the game font at that size.
        // Boldness is applied in either case.
        if (points > 0)
            font = ui::gameFont(points);
        font.setBold(bold);
        l->setFont(font);
        l->setCaption(caption);
        l->setAlignment(ui::Align(align));
        l->setBorder(border);
        l->setAutoSize(autoSize);
        l->setEnabled(enabled);
        if (fore.isValid())
            l->setForeColor(fore);
        l->setBackColor(back);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
        const QRect r = play::pixels(l);
        // Only the label's own pixel rectangle is grabbed, so it can be compared pixel for pixel
        // with the reference.
        const QImage drawn = f.clientArea()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);

        // Qt's own label with the same text, font, frame and wrapping: how a label must look.
        QWidget host;
        // The reference QLabel sits in a host widget carrying the same font as the client area, so
        // any inherited font matches.
        host.setFont(f.clientArea()->font());
        QLabel reference(caption, &host);
        reference.setTextFormat(Qt::PlainText);
        // Align 1 maps to right, 2 to centred and anything else to left, always from the top.
        reference.setAlignment((align == 1   ? Qt::AlignRight
                                : align == 2 ? Qt::AlignHCenter
                                             : Qt::AlignLeft) |
                               Qt::AlignTop);
        // An auto-sized label is expected not to wrap. Otherwise long text wraps within the
        // label's width, as in the "wrapped" row.
        reference.setWordWrap(!autoSize);
        // A bordered label is expected to look like a sunken panel with a one-pixel line.
        if (border) {
            reference.setFrameStyle(QFrame::Panel | QFrame::Sunken);
            reference.setLineWidth(1);
        }
        QPalette p = reference.palette();
        p.setColor(QPalette::Window, back);
        if (fore.isValid())
            p.setColor(QPalette::WindowText, fore);
        reference.setPalette(p);
        reference.setAutoFillBackground(true);
        reference.setFont(font);
        reference.setEnabled(enabled);
        // The reference is given exactly the drawn label's pixel size, so both grabs have the same
        // dimensions.
        reference.setGeometry(QRect(QPoint(0, 0), r.size()));
        host.resize(r.size());
        const QImage qt = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (autoSize)
            QVERIFY(r.width() >= QFontMetrics(font).horizontalAdvance(caption));
        QCOMPARE(drawn.size(), qt.size());
        int differ = 0;
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x)
                differ += drawn.pixel(x, y) != qt.pixel(x, y);
        // Every pixel must match; even one difference fails the row.
        QCOMPARE(differ, 0);
        f.unload();
    }

    // A picture shows at its natural size from its corner, cut off at the control's edges, or
    // stretched over it; never beyond.
    void picturesAreClippedOrStretched_data() {
        QTest::addColumn<bool>("stretch");
        QTest::newRow("natural size") << false;
        QTest::newRow("stretched") << true;
    }
    void picturesAreClippedOrStretched() {
        QFETCH(bool, stretch);
        open();
        // With stretching the 32-pixel picture is scaled onto the 16-pixel control, so its 8-pixel
        // blue corner shrinks to 4. At natural size it stays 8, and the red beyond column and row
        // 15 is cut off.
        QPixmap picture(32, 32); // a blue quarter in the top left corner of red
        picture.fill(Qt::red);
        QPainter(&picture).fillRect(0, 0, 8, 8, Qt::blue);
        form->Icon->setPicture(picture);
        form->Icon->setStretch(stretch);
        gui::settle();
        const QRect r = play::pixels(form->Icon); // 16 x 16, on the grey label
        // The grab reaches 4 pixels past the picture's edges, so anything drawn beyond them would
        // show up in it.
        const QImage shown = form->clientArea()->grab(r.adjusted(0, 0, 4, 4)).toImage();
        const int blue = stretch ? 4 : 8;
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(blue - 1, blue - 1), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(blue, blue - 1), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(15, 15), QColor(Qt::red));
        // Just past the picture's right and bottom edges, the pixel must be Top's back colour,
        // because the picture lies over Top and nothing may be drawn beyond its own edges.
        QCOMPARE(shown.pixelColor(16, 5), form->Top->backColor());
        QCOMPARE(shown.pixelColor(5, 16), form->Top->backColor());
    }
};

RUVO_TEST(DrawnControlsTest)
#include "DrawnControlsTest.moc"
