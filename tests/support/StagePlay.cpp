/*
 * Drives the game's forms the way a player's mouse would: converts twips to client pixels, finds
 * which control the pointer meets there, and sends pointer events through the form's real window
 * so hit-testing and modal blocking apply as they would for a player. The click helpers end with
 * gui::settle() so that the form's reaction has run before the test looks. Pop-up menus are caught
 * by a zero-interval timer that polls while the action that opens them runs. The record checks
 * read data.dat back through the game's own format reader, and require it to write back byte for
 * byte before any field is compared.
 */
#include "StagePlay.h"

#include "core/DataFormat.h"
#include "shell/MainForm.h"
#include "ui/form/Forms.h"
#include "ui/form/Menu.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace play {

namespace {

// Null when the form has no window widget or that widget has no native window yet; each caller
// verifies it before sending anything.
QWindow* windowOf(const ui::Form& form) {
    return form.window() ? form.window()->windowHandle() : nullptr;
}

// QTest's window events take points relative to the top-level widget, so the client pixel is
// shifted past whatever lies between the client area and the window's corner, such as a menu bar.
QPoint inWindow(const ui::Form& form, QPoint clientPixel) {
    return form.clientArea()->mapTo(form.window(), clientPixel);
}

// The QPointer turns null when the widget is destroyed, so an unloaded form and a hidden one both
// read as down.
bool formUp(const QPointer<QWidget>& window) {
    return window && window->isVisible();
}

// Closing one popup can leave its parent menu as the active popup, so this repeats; the cap of 16
// ends the loop if a popup will not close.
void closePopups() {
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        popup->close();
    }
}

// The menu's item with that caption; a mnemonic's "&" may be left out.
QAction* itemCalled(const QMenu* menu, const QString& caption) {
    // The pattern drops each "&" that is not followed by another: "&File" becomes "File", and "&&"
    // becomes "&". A caption matches the raw text or the stripped one; separators and hidden items
    // are skipped.
    for (QAction* a : menu->actions()) {
        QString plain = a->text();
        plain.remove(QRegularExpression(u"&(?!&)"_s));
        if (!a->isSeparator() && a->isVisible() && (a->text() == caption || plain == caption))
            return a;
    }
    return nullptr;
}

// Each entry but the last is hovered to open its submenu, and the last is clicked. A failing
// QVERIFY returns from this function only, which is why callers check QTest::currentTestFailed()
// afterwards.
void pickPath(QMenu* menu, const QStringList& path) {
    QVERIFY2(menu, "no pop-up menu opened");
    QVERIFY(!path.isEmpty());
    for (qsizetype i = 0; i < path.size(); ++i) {
        QAction* item = itemCalled(menu, path[i]);
        // The failure message lists the visible captions, so a typo in the path shows what was
        // there instead.
        QVERIFY2(item,
                 qPrintable(u"no item \"%1\" in the menu (%2)"_s.arg(path[i], captions(menu).join(u", "))));
        const QPoint centre = menu->actionGeometry(item).center();
        QVERIFY(menu->windowHandle());
        // Hovering first makes the item active; for an entry with a submenu it is what opens it.
        QTest::mouseMove(menu->windowHandle(), centre);
        if (i + 1 == path.size()) {
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, centre);
            return;
        }
        QMenu* sub = item->menu();
        QVERIFY2(sub, qPrintable(u"\"%1\" has no submenu"_s.arg(path[i])));
        // The submenu opens after the style's hover delay, a moment of the desktop's own time.
        QTRY_VERIFY_WITH_TIMEOUT(sub->isVisible(), 3000);
        menu = sub;
    }
}

// QToolTip::hideText() lets the tip fade out, and until then it reads as shown; the next control
// would seem to show the last one's tip.
void hideToolTipNow() {
    QToolTip::hideText();
    // Qt's tip is a top-level widget named "qtooltip_label"; hiding it directly skips the fade, so
    // QToolTip::isVisible() turns false at once.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"qtooltip_label"_s)
            w->hide();
}

} // namespace

// Every point the pointer functions take is in client pixels; this is where twips enter that
// space.
QPoint atTwips(int xTwips, int yTwips) {
    return {ui::toPixels(xTwips), ui::toPixels(yTwips)};
}

// Converts point by point; each corner is rounded on its own.
QList<QPoint> atTwips(const QList<QPoint>& twips) {
    QList<QPoint> out;
    for (QPoint p : twips)
        out << atTwips(p.x(), p.y());
    return out;
}

// The offsets are added to the control's left and top in twips before the single conversion, so
// there is one rounding, not two.
QPoint at(const ui::Control* control, int xTwips, int yTwips) {
    return atTwips(control->left() + xTwips, control->top() + yTwips);
}

// Not clipped to the client area; exposed() does the clipping.
QRect pixels(const ui::Control* control) {
    return ui::toPixels(control->rect());
}

// Scans every pixel the control covers inside the client area and keeps the one nearest the middle
// where form.controlAt() gives this control back, so a part under another control or off the
// client area is skipped. The strict "<" keeps the first pixel in row order on a tie. If no pixel
// qualifies, the middle is returned even though it does not meet the control.
QPoint exposed(const ui::Control* control) {
    const ui::Form& form = control->form();
    const QPoint middle = centre(control);
    const QRect shown = pixels(control).intersected(form.clientArea()->rect());
    QPoint best = middle;
    qint64 nearest = -1;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x) {
            // Squared distance in 64 bits: middle (10, 10) and pixel (13, 14) give 9 + 16 = 25.
            const qint64 d =
                qint64(x - middle.x()) * (x - middle.x()) + qint64(y - middle.y()) * (y - middle.y());
            if ((nearest < 0 || d < nearest) && form.controlAt({x, y}) == control) {
                nearest = d;
                best = {x, y};
            }
        }
    return best;
}

// Halves are taken in whole twips, so an odd width rounds down before the conversion.
QPoint centre(const ui::Control* control) {
    return at(control, control->width() / 2, control->height() / 2);
}

// A form without a client area is not asked, and counts as having nothing there.
const ui::Control* controlAt(const ui::Form& form, QPoint clientPixel) {
    return form.clientArea() ? form.controlAt(clientPixel) : nullptr;
}

// A pixel outside the client rect is never bare, even though controlAt() finds nothing there.
bool bareAt(const ui::Form& form, QPoint clientPixel) {
    const QWidget* client = form.clientArea();
    return client && client->rect().contains(clientPixel) && !form.controlAt(clientPixel);
}

// Compares with the control itself, so a sibling on top or a point off the client area gives
// false.
bool reachable(const ui::Control* control, int xTwips, int yTwips) {
    return controlAt(control->form(), at(control, xTwips, yTwips)) == control;
}

// When the window is missing, QVERIFY fails the test and returns before any move.
void moveTo(const ui::Form& form, QPoint clientPixel) {
    QWindow* w = windowOf(form);
    QVERIFY(w);
    QTest::mouseMove(w, inWindow(form, clientPixel));
}

// The press may run code that destroys the window, such as an unload, so the window is held in a
// QPointer and the release is sent only if it still exists.
void pressAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    QPointer<QWindow> w = windowOf(form);
    QVERIFY(w);
    const QPoint at = inWindow(form, clientPixel);
    QTest::mousePress(w, button, mods, at);
    if (w)
        QTest::mouseRelease(w, button, mods, at);
    gui::settle();
}

// The move first lets hover and enter events arrive before the click, as with a real pointer; the
// window may be gone after the move, so the click is guarded.
void clickAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    QPointer<QWindow> w = windowOf(form);
    QVERIFY(w);
    const QPoint at = inWindow(form, clientPixel);
    QTest::mouseMove(w, at);
    if (w)
        QTest::mouseClick(w, button, mods, at);
    gui::settle();
}

// QTest::mouseDClick sends the press, release and double-click events of the second click as one
// call after the move.
void doubleClickAt(const ui::Form& form, QPoint clientPixel, Qt::MouseButton button) {
    QPointer<QWindow> w = windowOf(form);
    QVERIFY(w);
    const QPoint at = inWindow(form, clientPixel);
    QTest::mouseMove(w, at);
    if (w)
        QTest::mouseDClick(w, button, {}, at);
    gui::settle();
}

// Clicks the centre, not exposed(), so a covered middle clicks whatever lies on top of it.
void clickOn(const ui::Control* control, Qt::MouseButton button) {
    QVERIFY(control);
    clickAt(control->form(), centre(control), button);
}

// A form without a window counts as scale 1.
qreal scaleOf(const ui::Form& form) {
    return form.window() ? form.window()->devicePixelRatioF() : 1.0;
}

// At s = 1.5 and p = 3: 4.5 rounds up to 5, and 5 / 1.5 = 3.33 lies in pixel 3 while 4 / 1.5 =
// 2.67 would lie in pixel 2. At s = 2, 6 - 1e-9 rounds up to 6, not 7.
QPoint firstDevicePixel(const ui::Form& form, QPoint clientPixel) {
    const qreal s = scaleOf(form);
    const QPoint p = inWindow(form, clientPixel);
    // The smallest d with d / s >= p; a tiny margin keeps d = p * s exact where it is whole.
    return {int(std::ceil(p.x() * s - 1e-9)), int(std::ceil(p.y() * s - 1e-9))};
}

namespace {
// A pointer event at a device pixel: Qt's test events take logical points, here a fraction of one.
void sendAtDevice(QWindow* w, qreal scale, QPoint devicePixel, QEvent::Type type, Qt::MouseButton button) {
    // The local position is fractional, in logical points, which QTest's integer-point calls
    // cannot express.
    const QPointF local = QPointF(devicePixel) / scale;
    const QPointF global = w->mapToGlobal(local);
    using QTestPrivate::qtestMouseButtons;
    // Presses far apart in time, as QTest's clicks are: never a double-click by chance.
    QTest::lastMouseTimestamp += type == QEvent::MouseButtonPress ? QTest::mouseDoubleClickInterval : 1;
    // QTest's shared button state is kept up to date so that each later event reports the buttons
    // held, as QTest's own calls do.
    if (type == QEvent::MouseButtonPress)
        qtestMouseButtons.setFlag(button, true);
    else if (type == QEvent::MouseButtonRelease)
        qtestMouseButtons.setFlag(button, false);
    // Injected through the platform path with the fractional position; processEvents() delivers it
    // before this returns.
    qt_handleMouseEvent(w, local, global, qtestMouseButtons, button, type, {}, QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
}
} // namespace

// A bare move: no settle follows it.
void moveToDevice(const ui::Form& form, QPoint devicePixel) {
    QWindow* w = windowOf(form);
    QVERIFY(w);
    sendAtDevice(w, scaleOf(form), devicePixel, QEvent::MouseMove, Qt::NoButton);
}

// w is checked before each event because the press may unload the form and destroy its window.
void clickAtDevice(const ui::Form& form, QPoint devicePixel, Qt::MouseButton button) {
    QPointer<QWindow> w = windowOf(form);
    QVERIFY(w);
    const qreal scale = scaleOf(form);
    sendAtDevice(w, scale, devicePixel, QEvent::MouseMove, Qt::NoButton);
    if (w)
        sendAtDevice(w, scale, devicePixel, QEvent::MouseButtonPress, button);
    if (w)
        sendAtDevice(w, scale, devicePixel, QEvent::MouseButtonRelease, button);
    gui::settle();
}

// The step lambda notes the first control under each point before moving there (by controlAt(),
// not by what the form does), moves, runs eachStep, then checks the window; it returns false when
// the walk must stop.
Walk walk(const ui::Form& form, const QList<QPoint>& polyline, const std::function<void(QPoint)>& eachStep,
          Until until) {
    Walk result;
    const QPointer<QWidget> window = form.window();
    auto step = [&](QPoint p) {
        if (!result.touched) {
            if (const ui::Control* there = controlAt(form, p)) {
                result.touched = there;
                result.touchedAt = p;
            }
        }
        moveTo(form, p);
        result.last = p;
        ++result.steps;
        if (eachStep)
            eachStep(p);
        result.formGone = !formUp(window);
        return !result.formGone && !(until == Until::FirstTouch && result.touched);
    };
    // The first point is a step of its own; an empty polyline or a form already down gives a walk
    // of zero steps.
    if (polyline.isEmpty() || !formUp(window) || !step(polyline.first()))
        return result;
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        const QPoint from = polyline[i - 1];
        const QPoint d = polyline[i] - from;
        // n is the longer axis's length, so each step changes each coordinate by at most one
        // pixel; k starts at 1 so a shared corner is not visited twice. From (0, 0) to (3, 1):
        // lround(1/3) = 0, lround(2/3) = 1, giving (1, 0), (2, 1), (3, 1). A zero-length segment
        // adds no step.
        const int n = std::max(std::abs(d.x()), std::abs(d.y()));
        for (int k = 1; k <= n; ++k) {
            const QPoint p(from.x() + int(std::lround(double(d.x()) * k / n)),
                           from.y() + int(std::lround(double(d.y()) * k / n)));
            if (!step(p))
                return result;
        }
    }
    return result;
}

// The popup already active is remembered so it is not taken for the new one. The zero-interval
// timer fires inside whatever event loop action() enters, the menu's own included, which is how
// inside() runs while the menu is up.
void duringPopup(const std::function<void()>& action, const std::function<void(QMenu*)>& inside) {
    QWidget* before = QApplication::activePopupWidget();
    bool opened = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu == before)
            return;
        poll.stop();
        opened = true;
        inside(menu);
        // Whatever inside() did or failed to do, the menu's own loop must end.
        closePopups();
    });
    poll.start();
    action();
    // Stops the timer when no menu opened, so it cannot fire later in another test step.
    poll.stop();
    gui::settle();
    // inside(nullptr) lets the callee report that no menu came up.
    if (!opened)
        inside(nullptr);
}

// The menu is already closed when this returns; callers can read its items but not click them.
QMenu* popupOpenedBy(const std::function<void()>& action) {
    QMenu* seen = nullptr;
    duringPopup(action, [&](QMenu* menu) { seen = menu; });
    return seen;
}

// picked stays false when no menu opened or a check inside pickPath() failed; the final QVERIFY2
// then names the path. The release at (-1, -1) lies outside the menu, so it picks nothing.
void pickFromPopup(const ui::Form& form, QPoint clientPixel, const QStringList& path) {
    bool picked = false;
    duringPopup([&] { clickAt(form, clientPixel, Qt::RightButton); },
                [&](QMenu* menu) {
                    // A hand lets go of the right button before it picks; left held, it would
                    // still be down for whatever the item opens (a modal window would not take
                    // the clicks).
                    if (menu && menu->windowHandle())
                        QTest::mouseRelease(menu->windowHandle(), Qt::RightButton, {}, QPoint(-1, -1));
                    pickPath(menu, path);
                    picked = !QTest::currentTestFailed();
                });
    QVERIFY2(picked, qPrintable(u"could not pick %1"_s.arg(path.join(u" > "))));
}

// Sends no right-button release, since action() need not be a right click.
void pickFromPopup(const std::function<void()>& action, const QStringList& path) {
    bool picked = false;
    duringPopup(action, [&](QMenu* menu) {
        pickPath(menu, path);
        picked = !QTest::currentTestFailed();
    });
    QVERIFY2(picked, qPrintable(u"could not pick %1"_s.arg(path.join(u" > "))));
}

// Both clicks go through real windows; the title's centre is mapped from the bar into the form
// window's coordinates.
void pickFromMenuBar(const ui::Form& form, ui::Menu* top, ui::Menu* item) {
    QVERIFY(top && item);
    QWindow* w = windowOf(form);
    auto* bar = form.window()->findChild<QMenuBar*>();
    QVERIFY(w && bar);
    const QRect title = bar->actionGeometry(top->action());
    QVERIFY2(title.isValid() && top->visible(), "the menu is not on the menu bar");
    const QPoint titleAt = bar->mapTo(form.window(), title.center());
    QTest::mouseMove(w, titleAt);
    QTest::mouseClick(w, Qt::LeftButton, {}, titleAt);
    QMenu* menu = top->menu();
    QVERIFY(menu->isVisible());
    QVERIFY(item->visible() && item->enabled());
    const QPoint itemAt = menu->actionGeometry(item->action()).center();
    QTest::mouseMove(menu->windowHandle(), itemAt);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, itemAt);
    gui::settle();
}

// Gives the raw text, mnemonic "&" included, unlike the comparison itemCalled() makes.
QStringList captions(const QMenu* menu) {
    QStringList out;
    if (!menu)
        return out;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible())
            out << a->text();
    return out;
}

// move() only asks the window system, and the frame may arrive later, so its position is polled
// for up to 3 s; a place the window manager refuses fails the test.
void wmMoveTo(ui::Form& form, QPoint frameTopLeft) {
    QWidget* w = form.window();
    QVERIFY(w && w->isVisible());
    w->move(frameTopLeft);
    gui::settle();
    QTRY_COMPARE_WITH_TIMEOUT(w->frameGeometry().topLeft(), frameTopLeft, 3000);
}

// The offset is taken from the frame's current top-left.
void wmMoveBy(ui::Form& form, QPoint offset) {
    QVERIFY(form.window());
    wmMoveTo(form, form.window()->frameGeometry().topLeft() + offset);
}

// gui::scrollBarPart() gives the part's rectangle in the bar's own coordinates, which is what the
// events here take.
void clickScrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
    const QPoint at = gui::scrollBarPart(bar, part).center();
    QTest::mouseMove(bar, at);
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
}

// Presses on the thumb's centre and moves at most 4 px per axis at a time so the bar tracks each
// move: from (10, 50) to (10, 61) the pointer goes to 54, 58, then 61. A target at the start makes
// no moves.
void dragThumb(QScrollBar* bar, QPoint target, const std::function<void()>& whileHeld) {
    QPoint at = gui::scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mouseMove(bar, at);
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    QVERIFY(bar->isSliderDown());
    constexpr int kStep = 4;
    while (at != target) {
        const QPoint left = target - at;
        at += QPoint(std::clamp(left.x(), -kStep, kStep), std::clamp(left.y(), -kStep, kStep));
        QTest::mouseMove(bar, at);
        if (whileHeld)
            whileHeld();
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
}

// Rests the pointer, by way of a QHelpEvent sent at once, on exposed(control), so the tip comes
// from what the player would actually point at. The tip is hidden before and after so neither an
// earlier tip nor this one carries over.
QString toolTipShown(const ui::Control* control) {
    // The rest goes to the widget under the pointer; one with no tip of its own passes it on to
    // what lies beneath, down to the form's surface.
    QWidget* client = control->form().clientArea();
    const QPoint at = exposed(control);
    QWidget* under = client->childAt(at) ? client->childAt(at) : client;
    const QPoint pos = under->mapFrom(client, at);
    hideToolTipNow();
    QHelpEvent rest(QEvent::ToolTip, pos, under->mapToGlobal(pos));
    QCoreApplication::sendEvent(under, &rest);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    hideToolTipNow();
    return shown;
}

// childAt() takes client coordinates; the cursor is read from the widget after the move, not from
// the screen.
QCursor cursorAt(const ui::Form& form, QPoint clientPixel) {
    moveTo(form, clientPixel);
    const QWidget* client = form.clientArea();
    const QWidget* under = client->childAt(clientPixel);
    // A widget without a cursor of its own shows its parent's.
    return (under ? under : client)->cursor();
}

// The file must have kLines lines with the marker first; the rest is parsed, written back and
// compared with the whole text, so any layout drift fails even when parsing succeeds. On failure
// qFail records it and an empty Progress is returned, so callers go on with default values.
ruvo::Progress savedRecord(const GameFixture& game) {
    const QByteArray text = game.readData();
    const QList<QByteArrayView> lines = ruvo::format::splitLines(text);
    std::optional<ruvo::Progress> record;
    if (lines.size() == ruvo::format::kLines && lines[0] == ruvo::format::kMarker)
        record = ruvo::format::readRecord(lines.mid(1));
    if (!record || ruvo::format::writeRecord(*record) != text) {
        QTest::qFail("data.dat is not a record as the game writes it", __FILE__, __LINE__);
        return {};
    }
    return *record;
}

// The three fields in that order, each int16 widened to int.
QList<int> savedStage(const GameFixture& game, int level, int stage) {
    const ruvo::Progress saved = savedRecord(game);
    return {saved.tryCount[level][stage], saved.clearFlag[level][stage], saved.firstClearTry[level][stage]};
}

// The forms are looked up by name; a try count of 1 means opening the stage counted one try.
void verifyStageOpened(const GameFixture& game, int level, int button, const QString& form,
                       const QString& caption) {
    const ui::Form* stage = ui::forms().find(form);
    QVERIFY2(stage, qPrintable(form));
    QVERIFY(stage->isVisible());
    QCOMPARE(stage->caption(), caption);
    QVERIFY(!ui::forms().find<shell::MainForm>()->isVisible());
    QCOMPARE(ruvo::curLevel, int16_t(level));
    QCOMPARE(ruvo::curStage, int16_t(button));
    QCOMPARE(savedRecord(game).tryCount[level][button], int16_t(1));
}

// The onBox hook is chained so an earlier one still runs, and restored after clickIcon(); each box
// records whether the stage window was up and the main window hidden at that moment. The stage
// window is watched through a QPointer, so its unloading reads as down.
void verifyFirstClear(GameFixture& game, const ui::Form& stage, int level, int button, const QString& message,
                      const std::function<void()>& clickIcon, int boxesAfter) {
    auto* main = ui::forms().find<shell::MainForm>();
    QVERIFY(main);
    const QString stageName = stage.name();
    QVERIFY(ui::forms().find(stageName) == &stage);
    const QPointer<QWidget> stageWindow = stage.window();
    const int clearedBefore = savedRecord(game).clearCount;
    const qsizetype before = game.desktop.boxes.size();
    QList<bool> stageUpAtBox;
    auto previousHook = game.desktop.onBox;
    game.desktop.onBox = [&](const ScriptedDesktop::Box& box) {
        if (previousHook)
            previousHook(box);
        stageUpAtBox << (formUp(stageWindow) && !main->isVisible());
    };
    clickIcon();
    gui::settle();
    game.desktop.onBox = previousHook;

    QVERIFY2(game.desktop.boxes.size() > before, "no box came up");
    const ScriptedDesktop::Box& box = game.desktop.boxes[before];
    QCOMPARE(box.title, u"問題クリア！！"_s);
    QCOMPARE(box.text, message);
    QCOMPARE(box.style, ui::MsgStyle::Info);
    // The clear box plus boxesAfter more: with boxesAfter 1 the list has grown by 2.
    QCOMPARE(game.desktop.boxes.size(), before + 1 + boxesAfter);
    QVERIFY2(!stageUpAtBox.contains(false), "a box came without the stage up or with the main window back");

    QVERIFY(!ui::forms().find(stageName));
    // Only the main form may remain loaded.
    QCOMPARE(ui::forms().count(), 1); // the stage's companions went with it
    QVERIFY(main->isVisible());
    // The combo's index counts from 0, the levels from 1.
    QCOMPARE(main->Combo1->listIndex(), level - 1);

    const ruvo::Progress saved = savedRecord(game);
    QCOMPARE(savedStage(game, level, button), (QList<int>{1, ruvo::kTrue, 1}));
    QCOMPARE(int(saved.clearCount), clearedBefore + 1);
    // Stage buttons 1 to 5 are stageButtons()[0] to [4]; each is bold exactly when the saved clear
    // flag is not False.
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(main->stageButtons()[n - 1]->fontBold(), saved.clearFlag[level][n] != ruvo::kFalse);
}

} // namespace play
